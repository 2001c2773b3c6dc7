/*
 * Makes the throw-away books the tests run on, and the helpers that inspect, lock, damage or age
 * them. Environment variables choose the engine: a SQLite file in the book's own folder, or a
 * schema of its own in a shared PostgreSQL database. TestBook keeps the configuration it was
 * created with, and openAnother, HeldWriteLock and the destructor reach the same book through it.
 */
#include "support/testbook.h"

#include "platform/db/schemascript.h"
#include "shell/bookcheck.h"
#include "shell/bookdatabase.h"
#include "shell/keptsums.h"

#include <QAtomicInt>
#include <QFile>
#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QVersionNumber>

#include <cstdio>
#include <stdexcept>

namespace kavri::test {

namespace {

// The fallback serves only a variable that is not set; one set to nothing comes back empty.
QString env(const char* name, const QString& fallback = {})
{
    return QProcessEnvironment::systemEnvironment().value(QString::fromLatin1(name), fallback);
}

// Only the port must be named; the other settings have defaults. The schema is left unset, for
// create to fill in.
db::DbConfig serverConfig(const QString& database)
{
    if (env("KAVRI_TEST_PG_PORT").isEmpty())
        throw std::runtime_error("KAVRI_TEST_ENGINE=postgres needs KAVRI_TEST_PG_HOST, _PORT, _USER and _PASSWORD "
                                 "(see tools/pg-test-cluster.sh)");
    db::DbConfig c;
    c.engine = db::Engine::Postgres;
    c.host = env("KAVRI_TEST_PG_HOST", QStringLiteral("127.0.0.1"));
    c.port = env("KAVRI_TEST_PG_PORT").toInt();
    c.user = env("KAVRI_TEST_PG_USER", QStringLiteral("kavri"));
    c.password = env("KAVRI_TEST_PG_PASSWORD", db::DbConfig::defaultPassword());
    c.name = database;
    return c;
}

// The process number keeps test programs running side by side apart, the counter the books of one
// program: process 4711 makes book_4711_1, then book_4711_2.
QString freshSchemaName()
{
    static QAtomicInt counter;
    return QStringLiteral("book_%1_%2")
        .arg(QCoreApplication::applicationPid())
        .arg(counter.fetchAndAddRelaxed(1) + 1);
}

QString testDatabase()
{
    return env("KAVRI_TEST_PG_DATABASE", QStringLiteral("kavri_test"));
}

// Uses a short-lived connection outside any book's schema, since that schema is not there yet when
// it is created and is going when it is dropped.
void onServer(const QString& statement)
{
    auto admin = db::Db::open(serverConfig(testDatabase()));
    admin->exec(statement);
}

} // namespace

// Any value other than postgres, in whatever case, means SQLite, and so does none.
db::Engine testEngine()
{
    return env("KAVRI_TEST_ENGINE").compare(QLatin1String("postgres"), Qt::CaseInsensitive) == 0
               ? db::Engine::Postgres
               : db::Engine::Sqlite;
}

ConsistencyResult checkConsistency(TestBook& book)
{
    ConsistencyResult result{true, {}};
    for (const shell::FailedCheck& failed : shell::failedChecks(book.db())) {
        result.passed = false;
        result.output += QStringLiteral("%1: %2\n").arg(failed.name).arg(failed.violations);
    }
    return result;
}

HeldWriteLock::HeldWriteLock(const TestBook& book, const QStringList& tables) : other_(book.openAnother())
{
    tx_ = std::make_unique<db::Transaction>(other_->transaction()); // SQLite: BEGIN IMMEDIATE takes the write lock
    // SQLite's lock covers the whole book, so the tables matter on PostgreSQL alone, where the
    // list must not be empty. This mode holds up writers and lets plain reads through.
    if (book.engine() == db::Engine::Postgres)
        other_->exec(QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(tables.join(QStringLiteral(", "))));
}

HeldWriteLock::~HeldWriteLock()
{
    tx_->rollback();
}

// SQLite's syntax only; the statement is planned and not run. Each step's text takes a line.
QString planSteps(const db::Db& db, const QString& sql, const QVariantList& params)
{
    const db::RowSet plan = db.rows(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
    QString steps;
    for (int i = 0; i < plan.count(); ++i)
        steps += plan.value(i, u"detail").toString() + QLatin1Char('\n');
    return steps;
}

// Names are compared and returned in lower case, as PostgreSQL folds unquoted names and SQLite
// keeps them as written. The schema condition leaves out the other books in the same database.
QStringList indexNames(const db::Db& db, const QString& table)
{
    const db::RowSet rows = db.rows(db.engine() == db::Engine::Sqlite
                                        ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'"
                                                         " AND lower(tbl_name) = lower(?)")
                                        : QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()"
                                                         " AND tablename = lower(?)"),
                                    {table});
    QStringList names;
    for (int i = 0; i < rows.count(); ++i)
        names << rows.value(i, 0).toString().toLower();
    return names;
}

// Gives -1 when the tests can run, otherwise the code to exit with: 1 where a server is required,
// 77 for a skip.
int serverMissingCode()
{
    if (testEngine() != db::Engine::Postgres || !env("KAVRI_TEST_PG_PORT").isEmpty())
        return -1;
    if (!env("KAVRI_TEST_PG_REQUIRED").isEmpty()) {
        fprintf(stderr, "no PostgreSQL server named (KAVRI_TEST_PG_PORT)\n");
        return 1;
    }
    fprintf(stdout, "skipped: no PostgreSQL server named (see tools/pg-test-cluster.sh)\n");
    return 77;
}

TestBook::TestBook()
{
    try {
        create();
    } catch (const db::DbError& e) {
        qCritical("cannot create the test book: %s", e.what());
        throw;
    } catch (const std::exception& e) {
        qCritical("cannot create the test book: %s", e.what());
        throw;
    }
}

void TestBook::create()
{
    if (testEngine() == db::Engine::Postgres) {
        // Each book is a schema of its own in the test database: much quicker
        // to make and drop than a database.
        config_ = serverConfig(testDatabase());
        config_.schema = freshSchemaName();
        onServer(QStringLiteral("CREATE SCHEMA %1").arg(config_.schema));
    } else {
        config_.engine = db::Engine::Sqlite;
        config_.file = dir_.filePath(QStringLiteral("book.db"));
    }
    // The schema must exist by now, as this connection already works inside it.
    db_ = shell::openBook(config_);
}

TestBook::~TestBook()
{
    // Closed first, so that no lock this connection still holds makes the DROP wait.
    db_.reset();
    if (config_.engine == db::Engine::Postgres) {
        // An exception leaving a destructor would end the test program.
        try {
            onServer(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(config_.schema));
        } catch (...) {
            // a database left behind goes with the throw-away server
        }
    }
}

std::unique_ptr<db::Db> TestBook::openAnother() const
{
    return db::Db::open(config_);
}

void damagePageCells(const QString& file, const QString& tableOrIndex)
{
    qint64 page = 0, pageSize = 0;
    {
        // The connection lives in this block only, so that it is closed before the file's bytes
        // are changed beneath it.
        db::DbConfig config;
        config.file = file;
        auto book = db::Db::open(config);
        page = book->scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {tableOrIndex})
                   .toLongLong();
        pageSize = book->scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    }
    QFile f(file);
    // A name not found gives page 0, and page 1 starts with the file's own header. A failed
    // QVERIFY only returns from here, so the caller's test runs on.
    QVERIFY(page > 1 && f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek((page - 1) * pageSize));
    const char kind = f.read(1).at(0);
    const bool leaf = kind == 0x0d || kind == 0x0a; // of a table, of an index
    // Pages count from 1, and the cell pointers follow a header of 8 bytes on a leaf, 12 on an
    // inner page. With pages of 4096 bytes, page 5 starts at 16384 and a leaf's pointers at 16392.
    QVERIFY(f.seek((page - 1) * pageSize + (leaf ? 8 : 12)));
    // Overwrites the room of eight two-byte pointers and leaves the header whole; each then reads
    // 0x5a5a, or 23130, beyond the end of a 4096-byte page.
    f.write(QByteArray(16, '\x5a'));
}

// Raises the major number alone, which outranks any minor one: 3.2.1 gives 4.0.
QString newerProgramVersion()
{
    const QVersionNumber ours = QVersionNumber::fromString(shell::programVersion());
    return QVersionNumber(ours.majorVersion() + 1, 0).toString();
}

void dropKeptSums(db::Db& db)
{
    for (const shell::KeptSum& sum : shell::keptSums()) {
        // PostgreSQL names a trigger together with its table, here the source the sum is kept
        // from, so dropping the sum's table would not remove it.
        for (const char* event : {"Added", "Removed", "Changed"})
            db.exec(db.engine() == db::Engine::Sqlite
                        ? QStringLiteral("DROP TRIGGER %1%2").arg(sum.table, QLatin1String(event))
                        : QStringLiteral("DROP TRIGGER %1%2 ON %3").arg(sum.table, QLatin1String(event), sum.source));
        db.exec(QStringLiteral("DROP TABLE %1").arg(sum.table));
    }
}

// Works once on a book: the drops have no IF EXISTS, so a second call fails.
void makeEarlierForm(TestBook& book)
{
    db::Db& db = book.db();
    dropKeptSums(db);
    db.exec(QStringLiteral("DROP TABLE ConversionLinks"));
    db.exec(QStringLiteral("DROP TABLE BookForms"));
}

} // namespace kavri::test
