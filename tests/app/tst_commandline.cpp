// The three programs answer their command line before anything needs a
// display: --help names their options and the settings file they read,
// --version their version, and an option they do not know is refused with
// the usage and exit status 2. Each is run with the tests' offscreen
// platform and with no platform and no display at all, as from a terminal
// with no desktop or from a scheduler, on a fresh home: nothing is written
// there.

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The tests' offscreen platform; no platform and no display; or a display
// named that is not there.
enum class Screen { Offscreen, None, Unreachable };

// An exit code of -1 stands for a run that gave none: it didn't start, took too long or crashed.
// The tests expect 0 or 2, so such a run fails them.
struct Run {
    int exitCode = -1;
    QString out, err;
};

// Starts the program in an environment copied from the test's own, with the display settings
// replaced and the settings and data folders moved under home, then waits and collects both
// streams.
Run run(const QString& program, const QStringList& arguments, Screen screen, const QTemporaryDir& home)
{
    auto env = QProcessEnvironment::systemEnvironment();
    // All three are removed before one is set again. Otherwise a desktop the tests run on would
    // lend its display to the None and Unreachable cases.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    if (screen == Screen::Offscreen)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (screen == Screen::Unreachable)
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":1999"));
    // The program's settings path then becomes config/Kavri/kavri.conf under home, which the help
    // texts are checked against, and whatever it writes in these folders is found by writtenUnder.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    // The wait is in milliseconds, one minute. It also returns false when the program could not be
    // started. The second wait lets a killed process end before the QProcess is destroyed.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // The exit code means nothing after a crash, so it is used only when the process ended
    // normally.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Lists files at any depth, hidden ones included, since programs often keep settings under names
// that begin with a dot. Folders by themselves are not counted.
QStringList writtenUnder(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
    void saysWhenItNeedsADisplayItLacks_data();
    void saysWhenItNeedsADisplayItLacks();
};

// Each case is written once and becomes two rows, one on the offscreen platform and one with no
// display, so the same answer is demanded of both.
void CommandLineTest::answersWithoutADisplay_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("onError");      // the answer is on the standard error, else the output
    QTest::addColumn<QStringList>("saying"); // what the answer holds; %1 the settings file
    QTest::addColumn<int>("screen");

    // QStringLiteral takes only a string literal, so each of these macros must expand to a quoted
    // string.
    const QString kavri = QStringLiteral(KAVRI_PROGRAM);
    const QString backup = QStringLiteral(KAVRI_BACKUP_PROGRAM);
    const QString check = QStringLiteral(KAVRI_CHECK_PROGRAM);
    const QString version = QStringLiteral(KAVRI_VERSION);
    // Expected of the help and of the refusals alike, because a refused command line prints the
    // usage along with its reason.
    const QStringList usage{QStringLiteral("Usage:"), QStringLiteral("--help"), QStringLiteral("--version")};
    struct Case {
        const char* name;
        QString program;
        QStringList arguments;
        int exitCode;
        bool onError;
        QStringList saying;
    };
    // In every case exit status 0 goes with an answer on the output and 2 with one on the standard
    // error. A new case needs both values to agree.
    const QList<Case> cases{
        {"kavri --help", kavri, {QStringLiteral("--help")}, 0, false,
         usage + QStringList{QStringLiteral("Settings: %1"), QStringLiteral("engine=postgres")}},
        {"kavri -h", kavri, {QStringLiteral("-h")}, 0, false, usage},
        {"kavri --version", kavri, {QStringLiteral("--version")}, 0, false, {QStringLiteral("kavri ") + version}},
        {"kavri with a Qt option", kavri, {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                                           QStringLiteral("-style"), QStringLiteral("fusion"),
                                           QStringLiteral("--version")}, 0, false,
         {QStringLiteral("kavri ") + version}},
        {"kavri --bogus", kavri, {QStringLiteral("--bogus")}, 2, true,
         usage + QStringList{QStringLiteral("kavri: Unknown option 'bogus'.")}},
        {"kavri with an argument", kavri, {QStringLiteral("book.db")}, 2, true,
         usage + QStringList{QStringLiteral("kavri: Unexpected argument 'book.db'.")}},
        {"kavri-backup --help", backup, {QStringLiteral("--help")}, 0, false,
         usage + QStringList{QStringLiteral("[FOLDER | BOOK]"), QStringLiteral("--restore <COPY>"),
                             QStringLiteral("--settings <FILE>"), QStringLiteral("--server <HOST[:PORT]/DATABASE>"),
                             QStringLiteral("Settings: %1")}},
        {"kavri-backup --version", backup, {QStringLiteral("--version")}, 0, false,
         {QStringLiteral("kavri-backup ") + version}},
        {"kavri-backup --bogus", backup, {QStringLiteral("--bogus"), QStringLiteral("/tmp")}, 2, true,
         usage + QStringList{QStringLiteral("kavri-backup: Unknown option 'bogus'.")}},
        {"kavri-backup with two folders", backup, {QStringLiteral("/tmp/a"), QStringLiteral("/tmp/b")}, 2, true,
         usage + QStringList{QStringLiteral("kavri-backup: Unexpected argument '/tmp/b'.")}},
        {"kavri-backup with a book but no restore", backup, {QStringLiteral("--settings"), QStringLiteral("kavri.conf"),
                                                             QStringLiteral("/tmp")}, 2, true,
         usage + QStringList{QStringLiteral("kavri-backup: --settings, --server, --user and --schema go with --restore.")}},
        {"kavri-backup --restore with two books", backup, {QStringLiteral("--restore"), QStringLiteral("copy.db"),
                                                           QStringLiteral("book.db"), QStringLiteral("--settings"),
                                                           QStringLiteral("kavri.conf")}, 2, true,
         usage + QStringList{QStringLiteral("kavri-backup: Name one book: BOOK, --settings or --server.")}},
        {"kavri-check --help", check, {QStringLiteral("--help")}, 0, false,
         usage + QStringList{QStringLiteral("--rebuild-sums"), QStringLiteral("--settings <FILE>"),
                             QStringLiteral("--server <HOST[:PORT]/DATABASE>"), QStringLiteral("--user <NAME>"),
                             QStringLiteral("--schema <NAME>"), QStringLiteral("[BOOK]"), QStringLiteral("%1")}},
        {"kavri-check --version", check, {QStringLiteral("--version")}, 0, false,
         {QStringLiteral("kavri-check ") + version}},
        {"kavri-check --bogus", check, {QStringLiteral("book.db"), QStringLiteral("--bogus")}, 2, true,
         usage + QStringList{QStringLiteral("kavri-check: Unknown option 'bogus'.")}},
        {"kavri-check with two books", check, {QStringLiteral("book.db"), QStringLiteral("--settings"),
                                               QStringLiteral("kavri.conf")}, 2, true,
         usage + QStringList{QStringLiteral("kavri-check: Name one book: BOOK, --settings or --server.")}},
        {"kavri-check --user alone", check, {QStringLiteral("--user"), QStringLiteral("shop")}, 2, true,
         usage + QStringList{QStringLiteral("kavri-check: --user and --schema go with --server.")}},
        {"kavri-check with a server written wrong", check, {QStringLiteral("--server"), QStringLiteral("shop")}, 2,
         true, usage + QStringList{QStringLiteral("kavri-check: The server is written HOST[:PORT]/DATABASE.")}},
    };
    // The row name joins case and place, as in "kavri --help, no display". The screen travels as
    // an int, because the enum is not declared to Qt's meta-type system, and the test casts it
    // back.
    for (const Case& c : cases)
        for (const auto& [screen, place] : {std::pair{Screen::Offscreen, "offscreen"}, std::pair{Screen::None, "no display"}})
            QTest::addRow("%s, %s", c.name, place)
                << c.program << c.arguments << c.exitCode << c.onError << c.saying << int(screen);
}

void CommandLineTest::answersWithoutADisplay()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(bool, onError);
    QFETCH(QStringList, saying);
    QFETCH(int, screen);
    QTemporaryDir home;
    // Built from the same config folder that run passes in XDG_CONFIG_HOME; if one changes, the
    // other has to follow.
    const QString settings = home.filePath(QStringLiteral("config/Kavri/kavri.conf"));
    const Run r = run(program, arguments, Screen(screen), home);
    const QString answer = onError ? r.err : r.out;
    // Passing both texts in one arg call fills the two places in a single pass, so a %1 or %2
    // inside the program's own output is left as it is.
    const QString said = QStringLiteral("out: %1\nerr: %2").arg(r.out, r.err);
    QVERIFY2(r.exitCode == exitCode, qPrintable(said));
    // The stream not meant to answer has to be silent too: a usage text that also appeared on the
    // output, or a stray warning beside the version, fails the row.
    QVERIFY2(!answer.isEmpty() && (onError ? r.out : r.err).isEmpty(), qPrintable(said));
    // Only texts holding %1 go through arg, which warns when there is no place to fill. "Settings:
    // %1" becomes "Settings: " followed by the path under home.
    for (const QString& text : saying)
        QVERIFY2(answer.contains(text.contains(QLatin1String("%1")) ? text.arg(settings) : text), qPrintable(text));
    // Compared as a list and not as a count, so a failure can name a file that was written.
    QCOMPARE(writtenUnder(home.path()), QStringList());
}

// What needs a window (the program itself, the back-up asking for its
// folder) finds no display, none being set or the one set not there: it says
// so and what to do, on the standard error, and exits 2 as for a refused
// command line, where Qt would abort it.
void CommandLineTest::saysWhenItNeedsADisplayItLacks_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("saying");
    QTest::addColumn<int>("screen");
    const QString kavri = QStringLiteral(KAVRI_PROGRAM);
    const QString backup = QStringLiteral(KAVRI_BACKUP_PROGRAM);
    // These are the full messages, each with the program's name in front, because the two programs
    // give different advice: one to set a display, the other to name a folder.
    const QString program = QStringLiteral("kavri: There is no display to show the program's windows on. Start it on "
                                           "the desktop, or with DISPLAY naming the display to use.");
    const QString folder = QStringLiteral("kavri-backup: There is no display to ask for the folder on. Name the "
                                          "folder to write the back-up into: kavri-backup FOLDER");
    // Offscreen is left out, since that platform needs no display and the refusal would have no
    // reason to come.
    for (const auto& [screen, place] :
         {std::pair{Screen::None, "no display"}, std::pair{Screen::Unreachable, "a display not there"}}) {
        QTest::addRow("kavri, %s", place) << kavri << program << int(screen);
        QTest::addRow("kavri-backup without a folder, %s", place) << backup << folder << int(screen);
    }
}

void CommandLineTest::saysWhenItNeedsADisplayItLacks()
{
    QFETCH(QString, program);
    QFETCH(QString, saying);
    QFETCH(int, screen);
    QTemporaryDir home;
    // The empty argument list is what makes a window necessary: with an option such as --version
    // the program would answer and end before needing one.
    const Run r = run(program, {}, Screen(screen), home);
    const QString said = QStringLiteral("out: %1\nerr: %2").arg(r.out, r.err);
    QVERIFY2(r.exitCode == 2, qPrintable(said));
    QVERIFY2(r.out.isEmpty(), qPrintable(said));
    // Only the end of the error text is compared, after trimming the final line break, so lines
    // printed ahead of the message, for instance by Qt, don't fail the test.
    QVERIFY2(r.err.trimmed().endsWith(saying), qPrintable(said));
    QCOMPARE(writtenUnder(home.path()), QStringList());
}

// The guiless main creates a QCoreApplication, so the test itself runs without a display and only
// the programs it starts are put to the question.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
