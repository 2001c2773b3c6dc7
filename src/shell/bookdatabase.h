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

// What a start is doing while the person at the counter waits for it.
enum class StartWork {
    // This start brings the book up to date for this version of the program
    // (or reads the planner's statistics that some of its indexes lack).
    BringingUpToDate,
    // Another copy of the program, on this computer or another, holds the
    // upkeep's lock: this start waits for it.
    WaitingForAnother,
};

// Called on the starting thread while a start works on the book or waits
// for another, again every moment it goes on, so that a window can say
// which. Given a note, a start does its upkeep on a connection and a thread
// of its own, and the starting thread is free to keep that window drawn.
using StartNote = std::function<void(StartWork)>;

// The version of this program, which a book it brings up to date records as
// the version of its form.
QString programVersion();

// The version of the program that gave the book its form, where it is newer
// than this one (which then cannot use the book); else empty.
QString newerFormVersion(db::Db& book);

// Opens the book the configuration names. A PostgreSQL database without
// tables gets them and the first rows (the first copy that starts on a new
// server); a SQLite file only where newBook allows it. Every opened book is
// kept up (keepUp). Several copies may start on one book at once: one makes
// it or brings it up to date while the others wait (upkeepTransaction).
// Throws BookProblem.
std::unique_ptr<db::Db> openBook(const db::DbConfig& config, NewBook newBook = NewBook::MayCreate,
                                 const QString& connectionName = {}, const StartNote& note = {});

// The book the program's settings name, as the program starts. Only when the
// settings name no SQLite file is the book at the default place, made there
// on the first start; from then on the settings name it, so a book that goes
// missing later is reported, never replaced by an empty one. Throws
// BookProblem, which names the settings file too.
std::unique_ptr<db::Db> openSettingsBook(QSettings& settings, const StartNote& note = {});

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
db::Transaction upkeepTransaction(db::Db& book, const std::function<void()>& waiting = {});

// What a start does to a book, in one transaction under the upkeep's lock:
// what an older book lacks (upkeep.sql and, for SQLite, upkeep-sqlite.sql;
// the copies its lines lack of their document, linecopies.h; the links of
// conversions; its indexes on lower() folded as the connection folds), the
// named views of the documents, the sums the book keeps (keptsums.h), made
// and filled where they are missing, the version of the program that gave
// the book this form, and the planner's statistics of what it made, so that
// a crash at any moment leaves the old form or the whole new one. A book
// whose statistics (SQLite's, where someone gathered them) lack an index
// with rows gets them, whatever else the start finds to do. A book that the
// last start left in this form, with all it made still there, is left
// alone: nothing is written and no lock is taken. A book whose form a newer
// version of the program gave it is refused (BookProblem), and nothing is
// changed.
void keepUp(db::Db& book, const StartNote& note = {});

} // namespace kavri::shell
