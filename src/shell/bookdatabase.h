#pragma once

#include "platform/db/db.h"

#include <functional>
#include <memory>
#include <stdexcept>

class QSettings;

namespace kavri::shell {

QString schemaScript();
QString seedScript();
// The named views of the documents, one per type.
QString viewsScript();

// Why the book cannot be opened, in words for the user: the file or the
// server, the cause and what to do. Never SQL.
class BookProblem : public std::runtime_error {
public:
    explicit BookProblem(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    QString text() const { return text_; }

private:
    QString text_;
};

// Whether a book that is not there may be made.
enum class NewBook {
    // The first start at the default place, or a tool that writes a book: the
    // file (or the PostgreSQL schema named), its tables and first rows are made.
    MayCreate,
    // A book the settings name: a missing SQLite file, one that holds no book,
    // and a PostgreSQL schema that is not there are reported. An empty
    // PostgreSQL database or schema gets its tables (the first start on a new
    // server).
    MustExist,
};

// Called while a start waits for another start that is making the book or
// bringing it up to date, again every moment it goes on waiting: the window
// says "Another computer is bringing the book up to date…".
using Waiting = std::function<void()>;

// Opens the book the configuration names. A PostgreSQL database without
// tables gets them and the first rows (the first copy that starts on a new
// server); a SQLite file only where newBook allows it. Every opened book is
// kept up (keepUp). Several copies may start on one book at once: one makes
// it or brings it up to date while the others wait (upkeepTransaction).
// Throws BookProblem.
std::unique_ptr<db::Db> openBook(const db::DbConfig& config, NewBook newBook = NewBook::MayCreate,
                                 const QString& connectionName = {}, const Waiting& waiting = {});

// The book the program's settings name, as the program starts. Only when the
// settings name no SQLite file is the book at the default place, made there
// on the first start; from then on the settings name it, so a book that goes
// missing later is reported, never replaced by an empty one. Throws
// BookProblem, which names the settings file too.
std::unique_ptr<db::Db> openSettingsBook(QSettings& settings, const Waiting& waiting = {});

// A refusal of the database while the program starts (opening the book,
// reading it for the sign-in), said for the user. A lock that another copy
// held too long is said as such, never as a damaged book.
BookProblem bookProblem(const db::DbConfig& config, const db::DbError& error);

// The file or server a message names: "the book /home/shop/kavri.db", "the
// book in database "kavri" on the PostgreSQL server 10.0.0.5:5432".
QString bookPlace(const db::DbConfig& config);

// The one transaction in which a start makes a book or brings it up to date,
// holding the one lock of the upkeep: the write lock on SQLite, the server's
// lock of the book's schema on PostgreSQL. A start that finds another holding
// it waits (calling waiting), and tests the book's form again once it has it.
// A lock held longer than a long upkeep takes is reported as busy.
db::Transaction upkeepTransaction(db::Db& book, const Waiting& waiting = {});

// What a start does to a book, in one transaction under the upkeep's lock:
// what an older book lacks (upkeep.sql and, for SQLite, upkeep-sqlite.sql;
// the copies its lines lack of their document, linecopies.h; the links of
// conversions; its indexes on lower() folded as the connection folds), the
// named views of the documents, and the sums the book keeps (keptsums.h),
// made and filled where they are missing. A book that the last start left in
// this form, with all it made still there, is left alone: nothing is
// written and no lock is taken.
void keepUp(db::Db& book, const Waiting& waiting = {});

} // namespace kavri::shell
