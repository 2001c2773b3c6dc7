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

// A few documents of two types with item lines, for a book whose indexes
// hold entries: the lines' copies of their document as the save writes them.
void addLines(db::Db& db, int documents)
{
    for (int no = 1; no <= documents; ++no) {
        const int type = no % 2 ? 32 : 22;
        const QString date = QStringLiteral("2026-08-%1").arg(no % 28 + 1, 2, 10, QLatin1Char('0'));
        const qint64 tranNo = db.insert(QStringLiteral("Transactions"),
                                        {QStringLiteral("DocNo"), QStringLiteral("TranType"), QStringLiteral("FYID"),
                                         QStringLiteral("Cancel"), QStringLiteral("TranDate")},
                                        {no, type, 1, 0, date}, QStringLiteral("TranNo"));
        QList<QVariantList> lines;
        for (int serial = 1; serial <= 3; ++serial)
            lines.append({tranNo, serial, no * serial % 17 + 1.0, 1, date, type, 0, 0});
        db.insertRows(QStringLiteral("StockFlow"),
                      {QStringLiteral("TranNo"), QStringLiteral("Serial"), QStringLiteral("Rate"),
                       QStringLiteral("DocFYID"), QStringLiteral("DocDate"), QStringLiteral("DocType"),
                       QStringLiteral("DocCancel"), QStringLiteral("DocInvLedger")},
                      lines);
    }
}

// A SQLite book's planner statistics of one table, by index.
QStringList statisticsOf(const db::Db& db, const QString& table)
{
    const db::RowSet rows = db.rows(QStringLiteral("SELECT idx, stat FROM sqlite_stat1 WHERE tbl = ? ORDER BY idx"), {table});
    QStringList out;
    for (int i = 0; i < rows.count(); ++i)
        out << rows.value(i, u"idx").toString() + QLatin1Char(' ') + rows.value(i, u"stat").toString();
    return out;
}

// What a refused start must leave as it was: the record of the book's form
// and every table, view and index it holds.
QStringList formOf(const db::Db& db)
{
    QStringList out;
    const db::RowSet forms = db.rows(QStringLiteral("SELECT Part, Digest FROM BookForms ORDER BY Part"));
    for (int i = 0; i < forms.count(); ++i)
        out << forms.value(i, u"Part").toString() + QLatin1Char('=') + forms.value(i, u"Digest").toString();
    const db::RowSet objects = db.rows(db.engine() == db::Engine::Sqlite
                                           ? QStringLiteral("SELECT name FROM sqlite_master ORDER BY name")
                                           : QStringLiteral("SELECT c.relname AS name FROM pg_class c JOIN pg_namespace n"
                                                            " ON n.oid = c.relnamespace WHERE n.nspname = current_schema()"
                                                            " ORDER BY 1"));
    for (int i = 0; i < objects.count(); ++i)
        out << objects.value(i, u"name").toString();
    return out;
}

QString refusal(const db::DbConfig& config)
{
    try {
        shell::openBook(config, shell::NewBook::MustExist, QStringLiteral("older"));
    } catch (const shell::BookProblem& problem) {
        return problem.text();
    }
    return {};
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
        test::makeEarlierForm(book);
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
        test::makeEarlierForm(book);
        db::DbConfig config = book.config();
        config.busyTimeoutMs = 200;
        auto other = book.openAnother();
        auto upkeep = std::make_unique<db::Transaction>(shell::upkeepTransaction(*other));
        std::atomic<int> waits{0};
        std::atomic<bool> opened{false};
        QString refused;
        std::thread start([&] {
            try {
                auto b = shell::openBook(config, shell::NewBook::MustExist, QStringLiteral("waiting"),
                                         [&](shell::StartWork work) {
                                             if (work == shell::StartWork::WaitingForAnother)
                                                 ++waits;
                                         });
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

    // A start that brings a book up to date records the version of the
    // program that did, beside the form it gave it.
    void aStartRecordsTheVersionOfTheForm()
    {
        test::TestBook book;
        QCOMPARE(shell::storedForm(book.db(), QStringLiteral("version")), shell::programVersion());
        test::makeEarlierForm(book);
        auto opened = shell::openBook(book.config(), shell::NewBook::MustExist, QStringLiteral("again"));
        QCOMPARE(shell::storedForm(*opened, QStringLiteral("version")), shell::programVersion());
    }

    // A program older than the book's form refuses it, names the version to
    // install, and changes nothing, also where it would otherwise bring the
    // book up to date (its own form is older than the book's).
    void anOlderProgramIsRefusedByANewerForm_data()
    {
        QTest::addColumn<bool>("formDiffers");
        QTest::newRow("the same form") << false;
        QTest::newRow("a form this version would change") << true;
    }

    void anOlderProgramIsRefusedByANewerForm()
    {
        QFETCH(bool, formDiffers);
        test::TestBook book;
        const QString newer = test::newerProgramVersion();
        shell::storeForm(book.db(), QStringLiteral("version"), newer);
        if (formDiffers)
            shell::storeForm(book.db(), QStringLiteral("start"), QStringLiteral("a newer form"));
        const QStringList before = formOf(book.db());

        const QString refused = refusal(book.config());
        QVERIFY2(refused.contains(QStringLiteral("was brought up to date by version %1 of Kavri Point of Sale").arg(newer)),
                 qPrintable(refused));
        QVERIFY2(refused.contains(QStringLiteral("Install version %1 or later").arg(newer)), qPrintable(refused));
        QVERIFY2(refused.endsWith(QStringLiteral("Nothing was changed.")), qPrintable(refused));
        QVERIFY_THROWS_EXCEPTION(shell::BookProblem, shell::keepUp(book.db()));
        QCOMPARE(formOf(book.db()), before);
    }

    // A book whose statistics some indexes lack (a start was killed after
    // it made them and before it read them, or someone deleted the rows)
    // gets them at the next start, whatever else it finds to do; an index
    // with nothing in it has none to get, and a sound book is left alone.
    void aStartReadsTheStatisticsAnIndexLacks()
    {
        test::TestBook book;
        auto& d = book.db();
        if (d.engine() != db::Engine::Sqlite)
            QSKIP("a server keeps the statistics of its tables");
        addLines(d, 60);
        d.exec(QStringLiteral("ANALYZE"));
        const QStringList sound = statisticsOf(d, QStringLiteral("StockFlow"));
        QVERIFY2(sound.filter(QStringLiteral("StockFlowDay ")).size() == 1, qPrintable(sound.join(u'\n')));
        QVERIFY2(sound.filter(QStringLiteral("StockFlowEmployee")).isEmpty(), qPrintable(sound.join(u'\n')));

        int notes = 0;
        const auto note = [&](shell::StartWork) { ++notes; };
        shell::openBook(book.config(), shell::NewBook::MustExist, QStringLiteral("sound"), note);
        QCOMPARE(notes, 0); // nothing to do, not even for the empty index

        d.exec(QStringLiteral("DELETE FROM sqlite_stat1 WHERE tbl = 'StockFlow'"));
        shell::openBook(book.config(), shell::NewBook::MustExist, QStringLiteral("mended"), note);
        QVERIFY(notes > 0);
        QCOMPARE(statisticsOf(d, QStringLiteral("StockFlow")), sound);
    }

    // A start that gives an analysed book new indexes reads their
    // statistics in the same transaction: no crash after its commit can
    // leave them without.
    void anUpkeepReadsTheStatisticsOfWhatItMakes()
    {
        test::TestBook book;
        auto& d = book.db();
        if (d.engine() != db::Engine::Sqlite)
            QSKIP("a server book's statistics: aServerBookIsVacuumedAfterItsUpkeep");
        addLines(d, 60);
        d.exec(QStringLiteral("DROP INDEX StockFlowDay"));
        d.exec(QStringLiteral("DROP INDEX StockFlowTradeDay"));
        d.exec(QStringLiteral("ANALYZE"));
        shell::keepUp(d);
        const QStringList read = statisticsOf(d, QStringLiteral("StockFlow"));
        QVERIFY2(read.filter(QStringLiteral("StockFlowDay ")).size() == 1, qPrintable(read.join(u'\n')));
        QVERIFY2(read.filter(QStringLiteral("StockFlowTradeDay ")).size() == 1, qPrintable(read.join(u'\n')));
    }

    // A server book is vacuumed once its upkeep commits; a start that finds
    // the vacuum still due (the last one ended before it) runs it.
    void aServerBookIsVacuumedAfterItsUpkeep()
    {
        test::TestBook book;
        auto& d = book.db();
        if (d.engine() != db::Engine::Postgres)
            QSKIP("a SQLite book reads its statistics in the upkeep's own transaction");
        addLines(d, 10);
        test::makeEarlierForm(book);
        shell::keepUp(d);
        QCOMPARE(shell::storedForm(d, QStringLiteral("vacuum")), QString());
        shell::storeForm(d, QStringLiteral("vacuum"), QStringLiteral("due"));
        shell::openBook(book.config(), shell::NewBook::MustExist, QStringLiteral("after a crash"));
        QCOMPARE(shell::storedForm(d, QStringLiteral("vacuum")), QString());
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
