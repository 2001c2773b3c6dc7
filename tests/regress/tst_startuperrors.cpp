// Start-up errors name the file or the server and what to do, never SQL; a
// PostgreSQL server that accepts and never answers is given up within
// seconds instead of hanging the start; a setting the program does not know
// is named, never read as the default.
#include "shell/bookdatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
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

// What the program, the back-up and the check say of a settings file whose
// engine= they do not know.
QString unknownEngine(const QString& settings, const QString& word)
{
    return QStringLiteral("The settings file %1 names engine=%2 under [database], an engine the program does not "
                          "know. It takes engine=sqlite (the default: a book in one file) or engine=postgres (also "
                          "written postgresql: a book on a PostgreSQL server). Correct the setting, then try again; "
                          "nothing was opened or made.")
        .arg(QDir::toNativeSeparators(settings), word);
}

struct Run {
    int exitCode = -1;
    QString output;
};

// One of the programs, without a display, reading its own settings from
// `configHome` and making its default book (were it to) under `dataHome`.
Run runProgram(const QString& program, const QStringList& arguments, const QString& configHome,
               const QString& dataHome)
{
    QProcess run;
    auto env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(program, arguments);
    if (!run.waitForFinished(60000))
        return {};
    return {run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1, QString::fromLocal8Bit(run.readAll())};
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

    // engine=postgresql (the README's word is postgres) was read as SQLite,
    // and so was any word the program does not know. postgresql is taken
    // as postgres; another word is refused, naming the file, the key and
    // the words the program takes.
    void anEngineIsReadAsItIsWritten_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("engine"); // -1 where it is refused
        QTest::newRow("none") << QString() << int(db::Engine::Sqlite);
        QTest::newRow("sqlite") << QStringLiteral("sqlite") << int(db::Engine::Sqlite);
        QTest::newRow("postgres") << QStringLiteral("postgres") << int(db::Engine::Postgres);
        QTest::newRow("postgresql") << QStringLiteral("postgresql") << int(db::Engine::Postgres);
        QTest::newRow("PostgreSQL") << QStringLiteral("PostgreSQL") << int(db::Engine::Postgres);
        QTest::newRow("sqlite3") << QStringLiteral("sqlite3") << -1;
        QTest::newRow("mysql") << QStringLiteral("mysql") << -1;
    }

    void anEngineIsReadAsItIsWritten()
    {
        QFETCH(QString, word);
        QFETCH(int, engine);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("kavri.conf"));
        QSettings settings(file, QSettings::IniFormat);
        if (!word.isEmpty())
            settings.setValue(QStringLiteral("database/engine"), word);
        try {
            QCOMPARE(int(db::DbConfig::fromSettings(settings).engine), engine);
        } catch (const db::SettingProblem& problem) {
            QCOMPARE(problem.text(), unknownEngine(file, word));
            QCOMPARE(engine, -1);
        }
    }

    // The program, the back-up and the check, each on its own settings or
    // on a settings file named on its command line, spoke of the default
    // SQLite book as missing where the settings named engine=mysql: each
    // refuses the word with the same sentence, and makes nothing.
    void everyProgramRefusesAnEngineItDoesNotKnow_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments"); // {settings} the settings file, {place} a folder
        QTest::addColumn<int>("exitCode");
        const QString backup = QStringLiteral(KAVRI_BACKUP_PROGRAM);
        const QString check = QStringLiteral(KAVRI_CHECK_PROGRAM);
        QTest::newRow("kavri") << QStringLiteral("kavri") << QStringList{} << 1;
        QTest::newRow("kavri-backup FOLDER") << backup << QStringList{QStringLiteral("{place}")} << 1;
        QTest::newRow("kavri-backup --restore COPY --settings FILE")
            << backup
            << QStringList{QStringLiteral("--restore"), QStringLiteral("{place}/kavri-20261217-090501.db"),
                           QStringLiteral("--settings"), QStringLiteral("{settings}")}
            << 1;
        QTest::newRow("kavri-check") << check << QStringList{} << 2;
        QTest::newRow("kavri-check --settings FILE")
            << check << QStringList{QStringLiteral("--settings"), QStringLiteral("{settings}")} << 2;
    }

    void everyProgramRefusesAnEngineItDoesNotKnow()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QTemporaryDir config, data, place;
        const QString file = config.filePath(QStringLiteral("Kavri/kavri.conf"));
        {
            QSettings settings(file, QSettings::IniFormat);
            settings.setValue(QStringLiteral("database/engine"), QStringLiteral("mysql"));
        }
        QString said;
        if (program == QLatin1String("kavri")) {
            qputenv("XDG_DATA_HOME", QFile::encodeName(data.path())); // where the default book would be made
            QSettings settings(file, QSettings::IniFormat);
            try {
                shell::openSettingsBook(settings); // as the program starts
            } catch (const shell::BookProblem& problem) {
                said = problem.text();
            }
        } else {
            arguments.replaceInStrings(QStringLiteral("{settings}"), file);
            arguments.replaceInStrings(QStringLiteral("{place}"), place.path());
            const Run run = runProgram(program, arguments, config.path(), data.path());
            QCOMPARE(run.exitCode, exitCode);
            said = run.output.trimmed();
        }
        QCOMPARE(said, unknownEngine(file, QStringLiteral("mysql")));
        QVERIFY(QDir(data.path()).isEmpty());
        QVERIFY(QDir(place.path()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(StartupErrorsTest)
#include "tst_startuperrors.moc"
