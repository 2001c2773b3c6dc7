#include "platform/db/db.h"
#include "platform/core/safewrite.h"
#include "shell/backup.h"
#include "support/testbook.h"

#include <QtTest>

using namespace kavri;

namespace {

// Every file in a folder, hidden ones too.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

bool ownerOnly(const QString& file)
{
    const auto perms = QFileInfo(file).permissions();
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                        | QFileDevice::WriteOther;
    return (perms & QFileDevice::ReadOwner) && !(perms & others);
}

// What a file holds and when it was last written.
struct FileState {
    QByteArray bytes;
    QDateTime modified;
    bool operator==(const FileState&) const = default;

    static FileState of(const QString& path)
    {
        QFile f(path);
        return {f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), QFileInfo(path).lastModified()};
    }
};

// Dates a file back, so that any write to it shows in its time.
void dateBack(const QString& path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(8, 0)), QFileDevice::FileModificationTime));
}

struct Run {
    int exitCode = -1;
    QString output;
};

// kavri-backup as the owner runs it, with the settings of a folder of the test's own.
Run runBackupProgram(const QStringList& arguments, const QString& configHome = {})
{
    QProcess backup;
    auto env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    if (!configHome.isEmpty())
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    backup.setProcessEnvironment(env);
    backup.setProcessChannelMode(QProcess::MergedChannels);
    backup.start(QStringLiteral(KAVRI_BACKUP_PROGRAM), arguments);
    if (!backup.waitForFinished(120000))
        return {};
    return {backup.exitStatus() == QProcess::NormalExit ? backup.exitCode() : -1,
            QString::fromLocal8Bit(backup.readAll())};
}

} // namespace

class BackupTest : public QObject {
    Q_OBJECT

private slots:
    void copyOfAnOpenBookIsCompleteAndOpens()
    {
        if (test::testEngine() != db::Engine::Sqlite && QStandardPaths::findExecutable(QStringLiteral("pg_dump")).isEmpty())
            QSKIP("pg_dump not installed");
        test::TestBook book;
        book.db().insert(QStringLiteral("StockLocation"), {QStringLiteral("LocationName")}, {QStringLiteral("Saved")});
        auto writer = book.openAnother();
        auto tx = writer->transaction(); // another copy is in the middle of a save
        writer->insert(QStringLiteral("Brands"), {QStringLiteral("BrandName")}, {QStringLiteral("not yet saved")});

        QTemporaryDir folder;
        const auto result = shell::backUpBook(book.config(), folder.path(), QDateTime(QDate(2026, 12, 17), QTime(9, 5, 1)));
        tx.rollback();
        QVERIFY2(result.ok, qPrintable(result.message));
        QVERIFY(result.file.contains(QLatin1String("kavri-20261217-090501")));
        QCOMPARE(filesIn(folder.path()), QStringList{QFileInfo(result.file).fileName()}); // no temporary left
        QVERIFY(ownerOnly(result.file));
        if (book.engine() != db::Engine::Sqlite)
            return; // a pg_dump archive; pg_restore reads it
        db::DbConfig copy;
        copy.file = result.file;
        auto restored = db::Db::open(copy);
        QCOMPARE(restored->scalar(QStringLiteral("SELECT COUNT(*) FROM StockLocation")).toInt(), 2);
        QCOMPARE(restored->scalar(QStringLiteral("SELECT COUNT(*) FROM Brands")).toInt(), 1);
        QCOMPARE(restored->scalar(QStringLiteral("SELECT COUNT(*) FROM userrights")).toInt(), 83);
    }

    void refusesAMissingFolderOrAnExistingFile()
    {
        test::TestBook book;
        QVERIFY(!shell::backUpBook(book.config(), QStringLiteral("/nonexistent/folder")).ok);
        if (book.engine() != db::Engine::Sqlite)
            return;
        QTemporaryDir folder;
        const QDateTime when(QDate(2026, 1, 2), QTime(3, 4, 5));
        QVERIFY(shell::backUpBook(book.config(), folder.path(), when).ok);
        const auto again = shell::backUpBook(book.config(), folder.path(), when);
        QVERIFY(!again.ok);
        QVERIFY(again.message.contains(QLatin1String("already exists")));
    }

    // The back-up copies a book; it never makes one, and says so.
    void aBookThatIsNotThereIsNotBackedUp()
    {
        test::TestBook book;
        QTemporaryDir folder;
        db::DbConfig config = book.config();
        if (book.engine() == db::Engine::Sqlite) {
            config.file = folder.filePath(QStringLiteral("moved/kavri.db"));
        } else {
            book.db().exec(QStringLiteral("CREATE SCHEMA %1_empty").arg(config.schema));
            config.schema += QStringLiteral("_empty");
        }
        const auto missing = shell::backUpBook(config, folder.path());
        QVERIFY(!missing.ok);
        QVERIFY2(missing.message.contains(book.engine() == db::Engine::Sqlite ? QLatin1String("does not exist")
                                                                             : QLatin1String("holds no book")),
                 qPrintable(missing.message));
        QVERIFY(filesIn(folder.path()).isEmpty());
        if (book.engine() == db::Engine::Sqlite) {
            QVERIFY(!QFileInfo::exists(config.file)); // and none was made
            QFile empty(config.file = folder.filePath(QStringLiteral("empty.db")));
            QVERIFY(empty.open(QIODevice::WriteOnly));
            empty.close();
            const auto noBook = shell::backUpBook(config, folder.path());
            QVERIFY(!noBook.ok);
            QVERIFY2(noBook.message.contains(QLatin1String("holds no book")), qPrintable(noBook.message));
            QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("empty.db")});
        } else {
            book.db().exec(QStringLiteral("DROP SCHEMA %1").arg(config.schema));
        }
    }

    // A back-up stopped half way (killed, or the power gone) leaves its
    // hidden partial copy behind; the next back-up into the folder removes
    // it, and leaves every other file alone.
    void partialCopiesOfEarlierBackUpsAreRemoved()
    {
        if (test::testEngine() != db::Engine::Sqlite)
            QSKIP("the partial files are the same for either engine");
        test::TestBook book;
        QTemporaryDir folder;
        const QStringList left = {QStringLiteral(".kavri-20261201-090000.db.AbC123.part"),
                                  QStringLiteral(".kavri-20261202-090000.dump.x9Y8z7.part")};
        const QStringList others = {QStringLiteral(".notes.part"), QStringLiteral("kavri-20261130-090000.db")};
        for (const QString& name : left + others) {
            QFile f(folder.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("half a copy");
        }
        const auto result = shell::backUpBook(book.config(), folder.path(), QDateTime(QDate(2026, 12, 3), QTime(9, 0)));
        QVERIFY2(result.ok, qPrintable(result.message));
        QStringList expected = others + QStringList{QFileInfo(result.file).fileName()};
        expected.sort();
        QStringList found = filesIn(folder.path());
        found.sort();
        QCOMPARE(found, expected);
    }

    // Given a folder, the back-up program runs without a display, as a
    // scheduler starts it.
    void theProgramRunsWithoutADisplay()
    {
        test::TestBook book;
        if (book.engine() != db::Engine::Sqlite && QStandardPaths::findExecutable(QStringLiteral("pg_dump")).isEmpty())
            QSKIP("pg_dump not installed");
        QTemporaryDir home;
        QSettings settings(home.filePath(QStringLiteral("config/Kavri/kavri.conf")), QSettings::IniFormat);
        book.config().save(settings);
        settings.sync();
        QTemporaryDir folder;
        QProcess backup;
        auto env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        backup.setProcessEnvironment(env);
        backup.start(QStringLiteral(KAVRI_BACKUP_PROGRAM), {folder.path()});
        QVERIFY(backup.waitForFinished(120000));
        const QString said = QString::fromLocal8Bit(backup.readAllStandardOutput() + backup.readAllStandardError());
        QVERIFY2(backup.exitStatus() == QProcess::NormalExit && backup.exitCode() == 0, qPrintable(said));
        const QStringList written = filesIn(folder.path());
        QCOMPARE(written.size(), 1);
        QVERIFY2(said.contains(written.first()), qPrintable(said));
    }

    // While a copy is written it stands under a hidden, owner-only name; it
    // takes its own name only when it is complete.
    void aCopyTakesItsNameOnlyWhenComplete()
    {
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("kavri-20260102-030405.db"));
        QString temporary;
        bool targetWhileWriting = true, hidden = false, privateWhileWriting = false;
        const QString written = writeThroughTemporary(target, [&](const QString& path) {
            temporary = path;
            targetWhileWriting = QFileInfo::exists(target);
            hidden = QFileInfo(path).fileName().startsWith(QLatin1Char('.'));
            privateWhileWriting = ownerOnly(path);
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write("complete");
            return QString();
        });
        QCOMPARE(written, QString());
        QVERIFY(!targetWhileWriting);
        QVERIFY(hidden && privateWhileWriting);
        QVERIFY(!QFileInfo::exists(temporary));
        QVERIFY(ownerOnly(target));
        QCOMPARE(QFileInfo(target).size(), qint64(8));

        const QString stopped = folder.filePath(QStringLiteral("kavri-20260102-030406.db"));
        const QString why = writeThroughTemporary(stopped, [](const QString& path) {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write("half");
            return QStringLiteral("The copy stopped.");
        });
        QCOMPARE(why, QStringLiteral("The copy stopped."));
        QCOMPARE(filesIn(folder.path()), QStringList{QFileInfo(target).fileName()});
    }

    // A file that holds no book (an empty one, as a killed copy may leave
    // under the book's name) is refused and keeps its bytes and its time.
    void aFileThatHoldsNoBookIsLeftAsItIs()
    {
        if (test::testEngine() != db::Engine::Sqlite)
            QSKIP("a file");
        QTemporaryDir home, folder;
        const QString empty = home.filePath(QStringLiteral("empty.db"));
        QVERIFY(QFile(empty).open(QIODevice::WriteOnly));
        dateBack(empty);
        const FileState before = FileState::of(empty);
        QSettings settings(home.filePath(QStringLiteral("config/Kavri/kavri.conf")), QSettings::IniFormat);
        db::DbConfig config;
        config.file = empty;
        config.save(settings);
        settings.sync();
        const Run run = runBackupProgram({folder.path()}, home.filePath(QStringLiteral("config")));
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.output.contains(QLatin1String("holds no book")), qPrintable(run.output));
        QVERIFY(filesIn(folder.path()).isEmpty());
        QVERIFY(FileState::of(empty) == before);
        QCOMPARE(QFileInfo(empty).size(), qint64(0));
        QCOMPARE(filesIn(home.path()), QStringList{QStringLiteral("empty.db")});
    }
};

KAVRI_GUILESS_TEST_MAIN(BackupTest)
#include "tst_backup.moc"
