#include "platform/db/db.h"
#include "shell/bookcheck.h"
#include "shell/bookdatabase.h"
#include "shell/keptsums.h"
#include "support/testbook.h"

#include <QtTest>

#include <atomic>
#include <mutex>
#include <thread>

using namespace kavri;

namespace {

constexpr int Starts = 3;

// What the starts made of it: how many opened the book, and why the others
// did not.
struct Started {
    int opened = 0;
    QStringList refused;
};

// Several copies of the program starting on one book at the same moment.
Started startAtOnce(const db::DbConfig& config, shell::NewBook newBook)
{
    std::atomic<int> ready{0};
    std::atomic<int> opened{0};
    QStringList refused;
    std::mutex refusedLock;
    std::vector<std::thread> starts;
    for (int i = 0; i < Starts; ++i) {
        starts.emplace_back([&, i] {
            ++ready;
            while (ready < Starts)
                std::this_thread::yield();
            try {
                auto book = shell::openBook(config, newBook, QStringLiteral("start-%1").arg(i));
                if (book->scalar(QStringLiteral("SELECT COUNT(*) FROM userrights")).toInt() == 83
                    && shell::failedChecks(*book).isEmpty())
                    ++opened;
            } catch (const std::exception& e) {
                const std::lock_guard<std::mutex> hold(refusedLock);
                refused << QString::fromUtf8(e.what());
            }
        });
    }
    for (auto& s : starts)
        s.join();
    return {opened, refused};
}

// A book as an earlier version left it: without its kept sums, the links of
// its conversions and the record of its form, so that a start brings it up
// to date.
void makeOlder(test::TestBook& book)
{
    db::Db& db = book.db();
    for (const shell::KeptSum& sum : shell::keptSums()) {
        for (const char* event : {"Added", "Removed", "Changed"})
            db.exec(book.engine() == db::Engine::Sqlite
                        ? QStringLiteral("DROP TRIGGER %1%2").arg(sum.table, QLatin1String(event))
                        : QStringLiteral("DROP TRIGGER %1%2 ON %3").arg(sum.table, QLatin1String(event), sum.source));
        db.exec(QStringLiteral("DROP TABLE %1").arg(sum.table));
    }
    db.exec(QStringLiteral("DROP TABLE ConversionLinks"));
    db.exec(QStringLiteral("DROP TABLE BookForms"));
}

} // namespace

// Copies of the program that start on one book at once: one makes the book
// or brings it up to date under the upkeep's one lock, the others wait for
// it and find it done.
class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void severalStartsOnANewBook()
    {
        test::TestBook server; // the test's folder or schema
        db::DbConfig config = server.config();
        if (server.engine() == db::Engine::Sqlite) {
            config.file = QFileInfo(config.file).dir().filePath(QStringLiteral("new.db"));
        } else {
            config.schema += QStringLiteral("_new");
            server.db().exec(QStringLiteral("CREATE SCHEMA %1").arg(config.schema));
        }
        const Started started = startAtOnce(config, shell::NewBook::MayCreate);
        if (server.engine() == db::Engine::Postgres)
            server.db().exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(config.schema));
        QVERIFY2(started.refused.isEmpty(), qPrintable(started.refused.join(QLatin1Char('\n'))));
        QCOMPARE(started.opened, Starts);
    }

    // A PostgreSQL schema that is not there: a tool that writes a book
    // (several at once) makes it; a book named by the settings is reported,
    // with the schema and what to do, and nothing is made. Neither waits for
    // a lock keyed on a schema that is none.
    void aSchemaThatIsNotThereIsMadeOnlyWhereABookMayBe()
    {
        if (test::testEngine() != db::Engine::Postgres)
            QSKIP("a schema of a PostgreSQL database");
        test::TestBook server;
        db::DbConfig config = server.config();
        config.schema += QStringLiteral("_Absent");
        const QString schema = config.schema.toLower();
        const auto schemas = [&] {
            return server.db().scalar(QStringLiteral("SELECT COUNT(*) FROM pg_namespace WHERE nspname = ?"), {schema}).toInt();
        };
        QString refused;
        try {
            shell::openBook(config, shell::NewBook::MustExist);
        } catch (const shell::BookProblem& problem) {
            refused = problem.text();
        }
        QVERIFY2(refused.contains(QStringLiteral("has no schema %1, which is named under [database] as schema=%1").arg(schema)),
                 qPrintable(refused));
        QVERIFY2(refused.contains(QStringLiteral("CREATE SCHEMA %1 AUTHORIZATION").arg(schema)), qPrintable(refused));
        QCOMPARE(schemas(), 0);

        const Started started = startAtOnce(config, shell::NewBook::MayCreate);
        const int made = schemas();
        server.db().exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
        QVERIFY2(started.refused.isEmpty(), qPrintable(started.refused.join(QLatin1Char('\n'))));
        QCOMPARE(started.opened, Starts);
        QCOMPARE(made, 1);
    }

    void severalStartsOnAnOlderBook()
    {
        test::TestBook book;
        makeOlder(book);
        const Started started = startAtOnce(book.config(), shell::NewBook::MustExist);
        QVERIFY2(started.refused.isEmpty(), qPrintable(started.refused.join(QLatin1Char('\n'))));
        QCOMPARE(started.opened, Starts);
        KAVRI_VERIFY_CONSISTENT(book);
    }

    // A start that finds another bringing the book up to date waits for it,
    // longer than a save waits for a lock, and says so; then it opens the
    // book as the other left it.
    void aStartWaitsForAnotherStartsUpkeep()
    {
        test::TestBook book;
        makeOlder(book);
        db::DbConfig config = book.config();
        config.busyTimeoutMs = 200;
        auto other = book.openAnother();
        auto upkeep = std::make_unique<db::Transaction>(shell::upkeepTransaction(*other));
        std::atomic<int> waits{0};
        std::atomic<bool> opened{false};
        QString refused;
        std::thread start([&] {
            try {
                auto b = shell::openBook(config, shell::NewBook::MustExist, QStringLiteral("waiting"), [&] { ++waits; });
                opened = b->tableExists(QStringLiteral("AccountMonths"));
            } catch (const std::exception& e) {
                refused = QString::fromUtf8(e.what());
            }
        });
        QElapsedTimer clock;
        clock.start();
        while (waits == 0 && refused.isEmpty() && clock.elapsed() < 20000)
            QThread::msleep(20);
        QThread::msleep(3 * config.busyTimeoutMs); // it outwaits a save's timeout
        const bool stillWaiting = !opened && refused.isEmpty();
        upkeep->rollback();
        start.join();
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
        QVERIFY(waits > 0);
        QVERIFY(stillWaiting);
        QVERIFY(opened);
        KAVRI_VERIFY_CONSISTENT(book);
    }

    // A lock is a busy book, never a damaged one.
    void aLockIsNeverCalledDamage()
    {
        db::DbConfig config;
        config.file = QStringLiteral("/shop/kavri.db");
        const QString text =
            shell::bookProblem(config, db::DbError(db::DbError::Kind::Busy, QStringLiteral("database is locked"))).text();
        QVERIFY2(text.contains(QLatin1String("is busy")), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String("damaged")) && !text.contains(QLatin1String("restore")), qPrintable(text));
    }
};

KAVRI_GUILESS_TEST_MAIN(StartupTest)
#include "tst_startup.moc"
