#include "shell/bookdatabase.h"

#include "platform/core/safewrite.h"
#include "platform/db/dialect.h"
#include "platform/db/schemascript.h"
#include "platform/db/sqlitefile.h"
#include "shell/keptsums.h"
#include "shell/linecopies.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QThread>
#include <QVersionNumber>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <thread>

namespace kavri::shell {

namespace {

const QString ProbeTable = QStringLiteral("businessinfo");

// The space of the server's lock that one start at a time holds while it
// makes or brings up to date the book in its schema (the schema's name is
// the key), apart from the spaces of the saves' locks.
constexpr int UpkeepLockSpace = 0x6b617672; // "kavr"

QString resourceText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw db::DbError(db::DbError::Kind::Other, QStringLiteral("Missing resource ") + path);
    return QString::fromUtf8(f.readAll());
}

QString nativeFile(const db::DbConfig& config)
{
    return nativePath(config.file);
}

bool namedOnCommandLine(const db::DbConfig& config)
{
    return config.namedIn == db::DbConfig::NamedIn::CommandLine;
}

bool atDefaultPlace(const db::DbConfig& config)
{
    return config.namedIn == db::DbConfig::NamedIn::DefaultPlace;
}

// A book named as a file that is a folder.
[[noreturn]] void folderGiven(const db::DbConfig& config)
{
    if (namedOnCommandLine(config))
        throw BookProblem(QStringLiteral("The book %1, given on the command line, is a folder, not the file of a book. "
                                         "Give the book's own file. Nothing was changed.")
                              .arg(nativeFile(config)));
    throw BookProblem(QStringLiteral("The book %1 is a folder, not the file of a book. %2 Nothing was changed.")
                          .arg(nativeFile(config), atDefaultPlace(config)
                                                       ? QStringLiteral("It is the default place of a book, as no "
                                                                        "settings name one under [database] as file=: "
                                                                        "name the book's own file there.")
                                                       : QStringLiteral("The settings name it under [database] as "
                                                                        "file=: name the book's own file there.")));
}

[[noreturn]] void missingFile(const db::DbConfig& config)
{
    if (QFileInfo(config.file).isDir())
        folderGiven(config);
    if (atDefaultPlace(config))
        throw BookProblem(QStringLiteral("The book %1 does not exist. It is the default place of a book, as no "
                                         "settings name one under [database] as file=; the program makes a new book "
                                         "there on its first start. If the book was lost, restore your latest back-up "
                                         "to that place with kavri-backup --restore and the back-up's file, or name "
                                         "the book's file in the settings. No new book was made.")
                              .arg(nativeFile(config)));
    if (namedOnCommandLine(config))
        throw BookProblem(QStringLiteral("The book %1, the file given on the command line, does not exist. If it "
                                         "was moved or renamed, give its new place; if it was lost, restore your "
                                         "latest back-up to that place with kavri-backup --restore and the "
                                         "back-up's file. No new book was made.")
                              .arg(nativeFile(config)));
    throw BookProblem(QStringLiteral("The book %1 does not exist. The settings name it under [database] as file=. "
                                     "If it was moved or renamed, put it back or name its new place there; if it "
                                     "was lost, restore your latest back-up to that place with kavri-backup "
                                     "--restore and the back-up's file. No new book was made.")
                          .arg(nativeFile(config)));
}

[[noreturn]] void holdsNoBook(const db::DbConfig& config)
{
    if (atDefaultPlace(config))
        throw BookProblem(QStringLiteral("The file %1 holds no book. It is the default place of a book, as no settings "
                                         "name one under [database] as file=. Restore your latest back-up to that "
                                         "place with kavri-backup --restore and the back-up's file, or name the book's "
                                         "file in the settings. Nothing was changed.")
                              .arg(nativeFile(config)));
    if (namedOnCommandLine(config))
        throw BookProblem(QStringLiteral("The file %1, given on the command line, holds no book. Give the book's "
                                         "own file, or restore your latest back-up to that place with kavri-backup "
                                         "--restore and the back-up's file. Nothing was changed.")
                              .arg(nativeFile(config)));
    throw BookProblem(QStringLiteral("The file %1 holds no book. The settings name it under [database] as file=. "
                                     "Restore your latest back-up to that place with kavri-backup --restore and "
                                     "the back-up's file, or name the right file there. Nothing was changed.")
                          .arg(nativeFile(config)));
}

// What to do about a book that cannot be opened, said of what named it: the
// [database] settings, or the command line with the environment's
// KAVRI_DB_PASSWORD and PGSSLMODE. `tls` where the server refused the
// connection for its encryption.
QString whatToDo(const db::DbConfig& config, bool tls)
{
    const bool commandLine = namedOnCommandLine(config);
    if (config.engine == db::Engine::Sqlite)
        return QStringLiteral("Check that you may read and write the file and its folder. If the file is damaged, "
                              "restore your latest back-up to that place with kavri-backup --restore and the "
                              "back-up's file, or %1.")
            .arg(commandLine ? QStringLiteral("give another book")
                             : QStringLiteral("name another book under [database] as file= in the settings"));
    if (tls && commandLine)
        return QStringLiteral("The environment's PGSSLMODE=%1 asks for an encrypted connection (and PGSSLROOTCERT "
                              "names the server's certificate authority for verify-full): turn ssl on at the "
                              "server, or give the server's certificate authority in PGSSLROOTCERT; then try again.")
            .arg(config.sslMode);
    if (tls)
        return QStringLiteral("The settings ask for an encrypted connection under [database] as sslmode=%1 (and "
                              "sslrootcert= for verify-full): turn ssl on at the server, or give the server's "
                              "certificate authority; then try again.")
            .arg(config.sslMode);
    if (commandLine)
        return QStringLiteral("Check that the server runs and that this computer reaches it, and check the server, "
                              "the user and the schema given on the command line and the environment's "
                              "KAVRI_DB_PASSWORD and PGSSLMODE; then try again.");
    return QStringLiteral("Check that the server runs and that this computer reaches it, and check the [database] "
                          "settings (host, port, name, user, password, sslmode); then try again.");
}

// The PostgreSQL schema the configuration names, which the server may lack
// (the connection's search_path then names nothing, and no lock keyed on
// it can be taken): made where a book may be made, else reported, so that a
// misspelt schema= never starts an empty book beside the shop's.
void haveSchema(db::Db& book, const db::DbConfig& config, NewBook newBook)
{
    const QString schema = config.schema.toLower(); // as the connection's search_path names it
    const auto there = [&] {
        return book.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_namespace WHERE nspname = ?"), {schema}).toInt() > 0;
    };
    if (config.engine != db::Engine::Postgres || schema.isEmpty() || there())
        return;
    if (newBook == NewBook::MustExist)
        throw BookProblem(QStringLiteral("%1 cannot be opened: the database has no schema %2, which %4. Make it on "
                                         "the server first (CREATE SCHEMA %2 AUTHORIZATION %3 in psql), or name the "
                                         "schema that holds the book. No new book was made.")
                              .arg(bookPlace(config), schema, config.user,
                                   namedOnCommandLine(config)
                                       ? QStringLiteral("the command line names (--schema %1)").arg(config.schema)
                                       : QStringLiteral("is named under [database] as schema=%1").arg(schema)));
    try {
        book.exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + schema); // a plain name: the connection checked it
    } catch (const db::DbError&) {
        if (!there()) // else another start made it at the same moment
            throw;
    }
}

// A name of the book's own catalogue, quoted for a statement.
QString quotedName(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The views, tables and indexes a script makes, by name in lower case.
QStringList madeBy(const QString& script)
{
    static const QRegularExpression made(
        QStringLiteral("CREATE\\s+(?:UNIQUE\\s+)?(?:VIEW|INDEX|TABLE)\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (auto m = made.globalMatch(script); m.hasNext();)
        out << m.next().captured(1).toLower();
    return out;
}

// The names of the book's tables, views, indexes and triggers, in lower case.
QSet<QString> bookObjects(const db::Db& book)
{
    const QString sql = book.engine() == db::Engine::Sqlite
        ? QStringLiteral("SELECT lower(name) FROM sqlite_master")
        : QStringLiteral("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
                         " WHERE n.nspname = current_schema()"
                         " UNION ALL SELECT g.tgname FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid"
                         " JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema()");
    const db::RowSet rows = book.rows(sql);
    QSet<QString> out;
    for (int i = 0; i < rows.count(); ++i)
        out.insert(rows.value(i, 0).toString().toLower());
    return out;
}

const QString RecipeIndex = QStringLiteral("TransactionsRecipeProduct");

// One bill of material per product is held by a unique index. A book from
// before it may hold two recipes of one product: it gets the index at the
// first start after one of them is deleted; until then the save refuses a
// recipe of a product that another recipe names, so no third one comes.
void keepOneRecipePerProduct(db::Db& book)
{
    const QVariant twice = book.scalar(QStringLiteral("SELECT lower(Text1) FROM Transactions WHERE TranType = 95"
                                                      " GROUP BY lower(Text1) HAVING COUNT(*) > 1 LIMIT 1"));
    if (twice.isNull())
        book.exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON Transactions"
                                 " (lower(Text1)) WHERE TranType = 95").arg(RecipeIndex));
}

// The book's connections fold case as Unicode does (a SQLite connection's
// lower() is replaced by one that folds every alphabet). A SQLite book whose
// indexes on lower() were made before holds them folded as ASCII alone: they
// are made again.
const QString CaseFold = QStringLiteral("lower() folds every alphabet");

void refoldCaseIndexes(db::Db& book)
{
    if (book.engine() != db::Engine::Sqlite)
        return;
    const db::RowSet folded = book.rows(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'index' AND lower(sql) LIKE '%lower(%' ORDER BY name"));
    for (int i = 0; i < folded.count(); ++i)
        book.exec(QStringLiteral("REINDEX ") + quotedName(folded.value(i, u"name").toString()));
}

// The documents a conversion made from a document, by key: the source stands
// while one of them stands, and counts as converted into its kind. A book
// from before keeps, in BookForms, the first key a link may name: the
// references of its older conversions name a number only, and count for the
// documents that were there before it had links.
const QString ConversionLinks = QStringLiteral("ConversionLinks");

void keepConversionLinks(db::Db& book)
{
    if (book.tableExists(ConversionLinks))
        return;
    book.runScript(db::sql::translateScript(QStringLiteral(
        "CREATE TABLE ConversionLinks ("
        " SourceTranNo INTEGER NOT NULL REFERENCES Transactions (TranNo) ON DELETE CASCADE,"
        " TargetTranNo INTEGER NOT NULL REFERENCES Transactions (TranNo) ON DELETE CASCADE,"
        " PRIMARY KEY (SourceTranNo, TargetTranNo));"
        "CREATE INDEX ConversionLinksTarget ON ConversionLinks (TargetTranNo)"), book.engine()));
    const qint64 next = book.scalar(QStringLiteral("SELECT COALESCE(MAX(TranNo), 0) + 1 FROM Transactions")).toLongLong();
    storeForm(book, ConversionLinks, QString::number(next));
}

// What a start gives a book: the statements and the names of what they make.
struct StartForm {
    QString upkeep; // upkeep.sql and, for SQLite, upkeep-sqlite.sql
    QString views;
    QString digest;
    QStringList objects;
};

StartForm startForm(const db::Db& book)
{
    QString upkeep = resourceText(QStringLiteral(":/shell/upkeep.sql"));
    if (book.engine() == db::Engine::Sqlite)
        upkeep += resourceText(QStringLiteral(":/shell/upkeep-sqlite.sql"));
    // The current help topics in place of those an earlier version shipped.
    upkeep += resourceText(QStringLiteral(":/shell/helptopics.sql"));
    const QString views = viewsScript();
    // The copies a line carries are part of the form: a book whose lines
    // lack one is given it (addMissingCopies).
    QString statements = upkeep + views + LineCopies::ledgerColumns().join(u',') + LineCopies::stockColumns().join(u',')
        + CaseFold;
    QStringList objects = madeBy(upkeep) + madeBy(views);
    for (const KeptSum& sum : keptSums())
        statements += keptSumDefinition(sum, book);
    for (const QString& name : keptSumObjects())
        objects << name.toLower();
    objects << RecipeIndex.toLower(); // until an older book's two recipes of a product are one
    objects << ConversionLinks.toLower();
    return {upkeep, views, formDigest(statements), objects};
}

// The version of the program that last changed the book's form. A program
// older than it would make again what the newer one dropped, and the newer
// one drop it again at its next start, at every start the two take in turn.
const QString FormVersion = QStringLiteral("version");

// Whether the last start gave the book this form (and recorded the version
// that did) and it still has all it made.
bool hasForm(db::Db& book, const StartForm& form)
{
    if (storedForm(book, QStringLiteral("start")) != form.digest || storedForm(book, FormVersion).isEmpty())
        return false;
    const QSet<QString> present = bookObjects(book);
    for (const QString& name : form.objects)
        if (!present.contains(name))
            return false;
    return true;
}

// The condition of a partial index, from the statement that made it: what
// follows WHERE after its list of columns; empty for a whole index.
QString partialCondition(const QString& statement)
{
    int depth = 0;
    QChar quote;
    for (qsizetype i = statement.indexOf(QLatin1Char('(')); i >= 0 && i < statement.size(); ++i) {
        const QChar c = statement[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')') && --depth == 0) {
            const QString rest = statement.mid(i + 1).trimmed();
            return rest.startsWith(QLatin1String("WHERE"), Qt::CaseInsensitive) ? rest.mid(5).trimmed() : QString();
        }
    }
    return {};
}

// Whether an index holds an entry. A partial one is read through itself,
// under its own condition (the book's own catalogue, never typed text), so
// that an index of a few rows of a large table is not tested by reading the
// table.
bool holdsEntries(const db::Db& book, const QString& index, const QString& table, const QString& statement)
{
    const QString condition = partialCondition(statement);
    const QString probe = condition.isEmpty()
        ? QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(quotedName(table))
        : QStringLiteral("SELECT 1 FROM %1 INDEXED BY %2 WHERE %3 LIMIT 1").arg(quotedName(table), quotedName(index), condition);
    return !book.scalar(probe).isNull();
}

// The indexes of a SQLite book whose planner statistics were gathered once
// (the large generated books are; any book someone analysed) that have none
// of their own though they hold entries: the planner takes an index without
// them for a cheap one, and a year's report or a save's number query reads
// a year of lines through the wrong index (a report of 30 ms took minutes).
// An index with nothing in it has nothing to count, and ANALYZE gives it no
// row. A book that never had statistics keeps the planner's plain
// estimates: the statements that those would mislead name their index.
QStringList indexesWithoutStatistics(const db::Db& book)
{
    if (book.engine() != db::Engine::Sqlite
        || book.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'")).toInt() == 0)
        return {};
    const db::RowSet unread = book.rows(QStringLiteral(
        "SELECT name, tbl_name, sql FROM sqlite_master WHERE type = 'index'"
        " AND name NOT IN (SELECT idx FROM sqlite_stat1 WHERE idx IS NOT NULL) ORDER BY name"));
    QStringList out;
    for (int i = 0; i < unread.count(); ++i) {
        const QString name = unread.value(i, u"name").toString();
        if (holdsEntries(book, name, unread.value(i, u"tbl_name").toString(), unread.value(i, u"sql").toString()))
            out << name;
    }
    return out;
}

// Each index read whole (a sample misleads the planner as much as none).
void gatherStatistics(db::Db& book, const QStringList& indexes)
{
    for (const QString& name : indexes)
        book.exec(QStringLiteral("ANALYZE ") + quotedName(name));
}

// A PostgreSQL book that a start gives new indexes, copies or kept sums has
// its statistics read in the same transaction, and is vacuumed as soon as it
// is committed, rather than when the server's autovacuum comes to it: until
// then its new indexes are read row by row through the table (their pages
// not yet known to be visible to all) and the planner guesses their size. A
// vacuum cannot run inside a transaction: the book records that one is due,
// and a start that finds it due (the last one ended before it) runs it. A
// book without documents has nothing to read.
const QString VacuumDue = QStringLiteral("vacuum");

QStringList serverTables(const db::Db& book)
{
    const db::RowSet tables = book.rows(QStringLiteral(
        "SELECT quote_ident(tablename) AS name FROM pg_tables WHERE schemaname = current_schema() ORDER BY tablename"));
    QStringList names;
    for (int i = 0; i < tables.count(); ++i)
        names << tables.value(i, u"name").toString();
    return names;
}

void analyseServerBook(db::Db& book)
{
    if (book.scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions")).toLongLong() <= 2)
        return;
    book.exec(QStringLiteral("ANALYZE ") + serverTables(book).join(QStringLiteral(", ")));
    storeForm(book, VacuumDue, QStringLiteral("due"));
}

bool vacuumDue(db::Db& book)
{
    return book.engine() == db::Engine::Postgres && !storedForm(book, VacuumDue).isEmpty();
}

void vacuumIfDue(db::Db& book)
{
    if (!vacuumDue(book))
        return;
    book.exec(QStringLiteral("VACUUM ") + serverTables(book).join(QStringLiteral(", ")));
    book.exec(QStringLiteral("DELETE FROM BookForms WHERE Part = ?"), {VacuumDue});
}

void refuseNewerForm(db::Db& book)
{
    const QString stored = newerFormVersion(book);
    if (stored.isEmpty())
        return;
    throw BookProblem(QStringLiteral("%1 was brought up to date by version %2 of Kavri Point of Sale, and this "
                                     "computer has version %3, which cannot use it. Install version %2 or later "
                                     "here: every computer that works on one book moves to a new version together. "
                                     "Nothing was changed.")
                          .arg(bookPlace(book.config()), stored, programVersion()));
}

// What a start changes in a book of an older form, inside the upkeep's
// transaction.
void bringUpToDate(db::Db& book, const StartForm& form)
{
    addMissingCopies(book);
    keepConversionLinks(book);
    book.runScript(form.upkeep);
    refoldCaseIndexes(book);
    keepOneRecipePerProduct(book);
    book.runScript(form.views);
    keepSums(book);
    storeForm(book, QStringLiteral("start"), form.digest);
    storeForm(book, FormVersion, programVersion());
    if (book.engine() == db::Engine::Postgres)
        analyseServerBook(book);
}

bool needsUpkeep(db::Db& book, const StartForm& form)
{
    return !hasForm(book, form) || !indexesWithoutStatistics(book).isEmpty() || vacuumDue(book);
}

// What a connection may use while it brings a large book up to date, and
// gives back afterwards: the sorter's threads of a new index (SQLite's one
// thread, a server's two workers take about twice as long on a book of a
// million documents) and more memory for its sort and pages.
class UpkeepResources {
public:
    explicit UpkeepResources(db::Db& book) : book_(book)
    {
        const int threads = std::clamp(QThread::idealThreadCount(), 1, 4);
        if (book.engine() == db::Engine::Postgres) {
            book.exec(QStringLiteral("SET maintenance_work_mem = '256MB'"));
            book.exec(QStringLiteral("SET max_parallel_maintenance_workers = %1").arg(threads));
            return;
        }
        threads_ = book.scalar(QStringLiteral("PRAGMA threads")).toInt();
        cachePages_ = book.scalar(QStringLiteral("PRAGMA cache_size")).toInt();
        book.scalar(QStringLiteral("PRAGMA threads = %1").arg(threads));
        book.scalar(QStringLiteral("PRAGMA cache_size = -65536")); // 64 MB
    }
    ~UpkeepResources()
    {
        try {
            if (book_.engine() == db::Engine::Postgres) {
                book_.exec(QStringLiteral("RESET maintenance_work_mem"));
                book_.exec(QStringLiteral("RESET max_parallel_maintenance_workers"));
                return;
            }
            book_.scalar(QStringLiteral("PRAGMA threads = %1").arg(threads_));
            book_.scalar(QStringLiteral("PRAGMA cache_size = %1").arg(cachePages_));
        } catch (const db::DbError&) {
            // a connection that failed keeps what it had; it is closed after a failed start
        }
    }
    UpkeepResources(const UpkeepResources&) = delete;
    UpkeepResources& operator=(const UpkeepResources&) = delete;

private:
    db::Db& book_;
    int threads_ = 0;
    int cachePages_ = 0;
};

// The upkeep itself, under its lock: the form, and the planner's statistics
// of every index that lacks them, committed together; then the vacuum a
// server book is due.
void upkeep(db::Db& book, const StartForm& form, const StartNote& tell)
{
    {
        const UpkeepResources resources(book);
        auto tx = upkeepTransaction(book, [&] {
            if (tell)
                tell(StartWork::WaitingForAnother);
        });
        if (tell)
            tell(StartWork::BringingUpToDate);
        refuseNewerForm(book); // a newer start may have done it while this one waited
        if (!hasForm(book, form))
            bringUpToDate(book, form);
        gatherStatistics(book, indexesWithoutStatistics(book));
        tx.commit();
    }
    vacuumIfDue(book);
}

// A new book, made with its whole form in one transaction: a start never
// has to bring a book it has just made up to date.
void makeBook(db::Db& book, const StartNote& note)
{
    auto tx = upkeepTransaction(book, [&] {
        if (note)
            note(StartWork::WaitingForAnother);
    });
    if (db::createIfEmpty(book, schemaScript(), seedScript(), ProbeTable)) // unless another start made it
        bringUpToDate(book, startForm(book));
    tx.commit();
}

// Runs a start's upkeep on a connection and a thread of its own, telling
// the note on this thread, every moment until it ends, what it is doing, so
// that the window that says so stays drawn; a failure is thrown here.
void upkeepAside(const db::DbConfig& config, const StartForm& form, const StartNote& note)
{
    using namespace std::chrono_literals;
    std::atomic<StartWork> doing{StartWork::BringingUpToDate};
    std::atomic<bool> done{false};
    std::exception_ptr failure;
    note(doing);
    std::thread worker([&] {
        try {
            auto own = db::Db::open(config);
            upkeep(*own, form, [&](StartWork work) { doing = work; });
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    });
    while (!done) {
        note(doing);
        std::this_thread::sleep_for(50ms);
    }
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

BookProblem bookProblem(const db::DbConfig& config, const db::DbError& error)
{
    const QString cause = error.message().trimmed();
    if (error.isBusy()) // a lock another copy holds: the book is sound
        return BookProblem(QStringLiteral("%1 is busy: another copy of the program kept it locked longer than this one "
                                          "waits (%2). Nothing is wrong with the book; try again in a moment.")
                               .arg(bookPlace(config), cause));
    const bool tls = config.engine == db::Engine::Postgres && error.kind() == db::DbError::Kind::Lost
                     && (cause.contains(QLatin1String("SSL"), Qt::CaseInsensitive)
                         || cause.contains(QLatin1String("certificate"), Qt::CaseInsensitive));
    return BookProblem(
        QStringLiteral("%1 cannot be opened: %2. %3").arg(bookPlace(config), cause, whatToDo(config, tls)));
}

db::Transaction upkeepTransaction(db::Db& book, const std::function<void()>& waiting)
{
    // How long one try waits, and how long a start waits in all for another
    // start's upkeep (a large book's takes a minute or two) before it says
    // the book is busy.
    constexpr int TryMs = 250;
    constexpr qint64 LongestWaitMs = 15 * 60 * 1000;
    QElapsedTimer waited;
    waited.start();
    const bool sqlite = book.engine() == db::Engine::Sqlite;
    const int usual = book.config().busyTimeoutMs;
    for (;;) {
        const bool last = waited.elapsed() > LongestWaitMs;
        try {
            if (sqlite) { // the write lock, tried for a moment
                book.setBusyTimeout(last ? usual : TryMs);
                auto tx = book.transaction();
                book.setBusyTimeout(usual);
                return tx;
            }
            auto tx = book.transaction();
            if (book.scalar(QStringLiteral("SELECT pg_try_advisory_xact_lock(CAST(? AS INTEGER), hashtext(current_schema()))"),
                            {UpkeepLockSpace})
                    .toBool())
                return tx;
            if (last)
                throw db::DbError(db::DbError::Kind::Busy, QStringLiteral("another start is bringing the book up to date"));
        } catch (const db::DbError& e) {
            if (sqlite)
                book.setBusyTimeout(usual);
            if (!e.isBusy() || last)
                throw;
        }
        if (waiting)
            waiting();
        QThread::msleep(TryMs);
    }
}

QString schemaScript()
{
    return resourceText(QStringLiteral(":/shell/schema.sql"));
}

QString seedScript()
{
    return resourceText(QStringLiteral(":/shell/seed.sql")) + resourceText(QStringLiteral(":/shell/helptopics.sql"));
}

QString viewsScript()
{
    return resourceText(QStringLiteral(":/shell/views.sql"));
}

QString bookPlace(const db::DbConfig& config)
{
    if (config.engine == db::Engine::Postgres)
        return QStringLiteral("The book in database \"%1\" on the PostgreSQL server %2:%3")
            .arg(config.name, config.host)
            .arg(config.port);
    return QStringLiteral("The book %1").arg(nativeFile(config));
}

std::unique_ptr<db::Db> openBook(const db::DbConfig& config, NewBook newBook, const QString& connectionName,
                                 const StartNote& note)
{
    const bool sqlite = config.engine == db::Engine::Sqlite;
    const bool mayCreate = !sqlite || newBook == NewBook::MayCreate;
    if (sqlite && !mayCreate && !QFileInfo(config.file).isFile())
        missingFile(config);
    try {
        // Tested before the driver opens it for writing, which would give a
        // file that holds no book (an empty one) the start of an empty one.
        if (sqlite && !mayCreate && !db::sqliteFileHolds(config.file, ProbeTable, config.busyTimeoutMs))
            holdsNoBook(config);
        auto book = db::Db::open(config, connectionName,
                                 mayCreate ? db::Db::MissingFile::Create : db::Db::MissingFile::Refuse);
        haveSchema(*book, config, newBook);
        if (!mayCreate && !book->tableExists(ProbeTable))
            holdsNoBook(config);
        if (!book->tableExists(ProbeTable))
            makeBook(*book, note);
        keepUp(*book, note);
        return book;
    } catch (const db::DbError& e) {
        throw bookProblem(config, e);
    }
}

std::unique_ptr<db::Db> openSettingsBook(QSettings& settings, const StartNote& note)
{
    db::DbConfig config;
    try {
        config = db::DbConfig::fromSettings(settings);
    } catch (const db::SettingProblem& problem) {
        throw BookProblem(problem.text());
    }
    const QString fileKey = QStringLiteral("database/file");
    const bool atDefaultPlace = config.engine == db::Engine::Sqlite && !settings.contains(fileKey);
    std::unique_ptr<db::Db> book;
    try {
        book = openBook(config, atDefaultPlace ? NewBook::MayCreate : NewBook::MustExist, {}, note);
    } catch (const BookProblem& problem) {
        throw BookProblem(problem.text() + QStringLiteral(" The settings are in %1.")
                                               .arg(QDir::toNativeSeparators(settings.fileName())));
    }
    if (atDefaultPlace) {
        settings.setValue(fileKey, config.file);
        saveSettingsPrivately(settings);
    }
    return book;
}

QString programVersion()
{
    return QStringLiteral(KAVRI_VERSION);
}

QString newerFormVersion(db::Db& book)
{
    const QString stored = storedForm(book, FormVersion);
    if (stored.isEmpty() || QVersionNumber::fromString(stored) <= QVersionNumber::fromString(programVersion()))
        return {};
    return stored;
}

void keepUp(db::Db& book, const StartNote& note)
{
    refuseNewerForm(book);
    const StartForm form = startForm(book);
    if (!needsUpkeep(book, form))
        return;
    if (note)
        upkeepAside(book.config(), form, note);
    else
        upkeep(book, form, {});
}

} // namespace kavri::shell
