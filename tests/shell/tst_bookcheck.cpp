#include "platform/db/db.h"
#include "shell/bookcheck.h"
#include "support/testbook.h"

#include <QProcess>
#include <QtTest>

using namespace kavri;

namespace {

struct Run {
    int exitCode = -1;
    QString output;
};

// kavri-check run on the test book as the owner would run it: a SQLite file,
// or the server, database and schema of a PostgreSQL book with its password
// in the environment.
Run runCheck(const test::TestBook& book, const QStringList& options = {})
{
    const db::DbConfig& c = book.config();
    QStringList arguments = c.engine == db::Engine::Sqlite
        ? QStringList{c.file}
        : QStringList{QStringLiteral("--server"), QStringLiteral("%1:%2/%3").arg(c.host).arg(c.port).arg(c.name),
                      QStringLiteral("--user"), c.user, QStringLiteral("--schema"), c.schema};
    QProcess check;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KAVRI_DB_PASSWORD"), c.password);
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // it needs no display
    env.remove(QStringLiteral("DISPLAY"));
    check.setProcessEnvironment(env);
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(QStringLiteral(KAVRI_CHECK_PROGRAM), arguments + options);
    if (!check.waitForFinished(120000))
        return {};
    return {check.exitStatus() == QProcess::NormalExit ? check.exitCode() : -1,
            QString::fromLocal8Bit(check.readAll())};
}

} // namespace

// The owner's check of a book: the invariants the tests check, each broken
// one printed with its count; the kept sums filled again on request.
class BookCheckTest : public QObject {
    Q_OBJECT

private slots:
    void aSoundBookPasses()
    {
        test::TestBook book;
        const Run run = runCheck(book);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.output.contains(QLatin1String("The book keeps every check.")), qPrintable(run.output));
    }

    void aDamagedBookIsReportedAndItsSumsRebuilt()
    {
        test::TestBook book;
        // A month of an account kept by hand, for lines that are not there.
        book.db().exec(QStringLiteral("INSERT INTO AccountMonths (FYID, AccCode, Month, Debit, Credit, Lines, Listed)"
                                      " VALUES (1, 10001001, '2026-08', 5, 0, 1, 1)"));
        const Run damaged = runCheck(book);
        QCOMPARE(damaged.exitCode, 1);
        QVERIFY2(damaged.output.contains(
                     QLatin1String("months of accounts (AccountMonths) that differ from their ledger lines: 1")),
                 qPrintable(damaged.output));
        QCOMPARE(shell::failedChecks(book.db()).size(), 1);

        const Run rebuilt = runCheck(book, {QStringLiteral("--rebuild-sums")});
        QCOMPARE(rebuilt.exitCode, 0);
        QVERIFY2(rebuilt.output.contains(QLatin1String("The book keeps every check.")), qPrintable(rebuilt.output));
        KAVRI_VERIFY_CONSISTENT(book);
    }

    void aBookThatIsNotThereIsReported()
    {
        if (test::testEngine() != db::Engine::Sqlite)
            QSKIP("a file that is not there");
        QProcess check;
        check.start(QStringLiteral(KAVRI_CHECK_PROGRAM), {QStringLiteral("/nonexistent/kavri.db")});
        QVERIFY(check.waitForFinished(60000));
        QCOMPARE(check.exitCode(), 2);
        QVERIFY(QString::fromLocal8Bit(check.readAllStandardError()).contains(QLatin1String("does not exist")));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/nonexistent/kavri.db")));
    }

    // An empty file, as a killed copy may leave, is refused; it was left
    // 4,096 bytes long, the start of an empty book.
    void aFileThatHoldsNoBookIsLeftAsItIs()
    {
        if (test::testEngine() != db::Engine::Sqlite)
            QSKIP("a file");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("empty.db"));
        {
            QFile empty(file);
            QVERIFY(empty.open(QIODevice::WriteOnly));
            QVERIFY(empty.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(8, 0)), QFileDevice::FileModificationTime));
        }
        const QDateTime modified = QFileInfo(file).lastModified();
        QProcess check;
        check.start(QStringLiteral(KAVRI_CHECK_PROGRAM), {file});
        QVERIFY(check.waitForFinished(60000));
        QCOMPARE(check.exitCode(), 2);
        const QString said = QString::fromLocal8Bit(check.readAllStandardError());
        QVERIFY2(said.contains(QLatin1String("holds no book")), qPrintable(said));
        QCOMPARE(QFileInfo(file).size(), qint64(0));
        QCOMPARE(QFileInfo(file).lastModified(), modified);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("empty.db")});
    }
};

KAVRI_GUILESS_TEST_MAIN(BookCheckTest)
#include "tst_bookcheck.moc"
