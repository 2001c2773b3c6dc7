// Start-up errors name the file or the server and what to do, never SQL; a
// PostgreSQL server that accepts and never answers is given up within
// seconds instead of hanging the start.
#include "shell/bookdatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

using namespace kavri;

namespace {

QString problemOpening(const db::DbConfig& config, shell::NewBook newBook)
{
    try {
        shell::openBook(config, newBook);
    } catch (const shell::BookProblem& problem) {
        return problem.text();
    }
    return {};
}

} // namespace

class StartupErrorsTest : public QObject {
    Q_OBJECT

private slots:
    // A damaged book stopped the start with a message full of SQL that named no file.
    void aDamagedBookIsNamedWithoutSql_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("newBook");
        QTest::newRow("not a database, named") << QByteArray(8192, 'x') << int(shell::NewBook::MustExist);
        QTest::newRow("not a database, at the default place") << QByteArray(8192, 'x') << int(shell::NewBook::MayCreate);
        QByteArray header("SQLite format 3");
        header.append('\0').append(QByteArray(4096, '\x7f'));
        QTest::newRow("a damaged header") << header << int(shell::NewBook::MustExist);
    }

    void aDamagedBookIsNamedWithoutSql()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, newBook);
        QTemporaryDir dir;
        db::DbConfig config;
        config.file = dir.filePath(QStringLiteral("kavri.db"));
        QFile f(config.file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        const QString problem = problemOpening(config, shell::NewBook(newBook));
        QVERIFY2(problem.contains(QDir::toNativeSeparators(config.file)), qPrintable(problem));
        QVERIFY(problem.contains(QLatin1String("back-up")));
        for (const char* sql : {"PRAGMA", "journal_mode", "SELECT ", "CREATE TABLE", "INSERT INTO"})
            QVERIFY2(!problem.contains(QLatin1String(sql), Qt::CaseInsensitive), qPrintable(problem));
        QCOMPARE(QFileInfo(config.file).size(), qint64(content.size())); // left as it was
    }

    // A database server that never answered left the program starting for ever.
    void aServerThatNeverAnswersIsGivenUpWithinSeconds()
    {
        QTcpServer silent; // accepts connections and never says a word
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        db::DbConfig config;
        config.engine = db::Engine::Postgres;
        config.host = QStringLiteral("127.0.0.1");
        config.port = silent.serverPort();
        config.name = QStringLiteral("shopbook");
        config.user = QStringLiteral("kavri");
        config.password = QStringLiteral("secret-password");
        config.connectTimeoutSeconds = 2;
        QElapsedTimer clock;
        clock.start();
        const QString problem = problemOpening(config, shell::NewBook::MustExist);
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(problem.contains(QStringLiteral("127.0.0.1:%1").arg(config.port)), qPrintable(problem));
        QVERIFY(problem.contains(QLatin1String("\"shopbook\"")));
        QVERIFY(problem.contains(QLatin1String("server runs")));
        QVERIFY(!problem.contains(config.password));
    }

    // How long the start waits for the server could not be changed in the settings.
    void connectTimeoutIsASetting()
    {
        QTemporaryDir dir;
        QSettings settings(dir.filePath(QStringLiteral("kavri.conf")), QSettings::IniFormat);
        QCOMPARE(db::DbConfig::fromSettings(settings).connectTimeoutSeconds, 10);
        settings.setValue(QStringLiteral("database/connect_timeout"), 4);
        settings.setValue(QStringLiteral("database/busy_timeout"), 2500);
        const auto config = db::DbConfig::fromSettings(settings);
        QCOMPARE(config.connectTimeoutSeconds, 4);
        QCOMPARE(config.busyTimeoutMs, 2500);
    }
};

QTEST_GUILESS_MAIN(StartupErrorsTest)
#include "tst_startuperrors.moc"
