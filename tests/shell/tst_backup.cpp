#include "platform/core/folderlock.h"
#include "platform/core/safewrite.h"
#include "platform/db/db.h"
#include "platform/db/sqlitefile.h"
#include "shell/backup.h"
#include "shell/bookarguments.h"
#include "shell/bookcheck.h"
#include "shell/bookdatabase.h"
#include "shell/restore.h"
#include "support/testbook.h"

#include <QThread>
#include <QtTest>

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <dlfcn.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kavri;

// Every close(2) this test program makes, counted for one descriptor that a
// test watches, then handed on to the system's own.
namespace {
std::atomic<int> watchedDescriptor{-1};
std::atomic<int> watchedCloses{0};
} // namespace

extern "C" int close(int fd)
{
    using Close = int (*)(int);
    static const Close system = reinterpret_cast<Close>(::dlsym(RTLD_NEXT, "close"));
    if (fd >= 0 && fd == watchedDescriptor.load())
        ++watchedCloses;
    return system(fd);
}

namespace {

const QDateTime BackedUp(QDate(2026, 12, 17), QTime(9, 5, 1));
const QDateTime Restored(QDate(2026, 12, 18), QTime(10, 0, 0));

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

QStringList sortedFilesIn(const QString& folder)
{
    QStringList files = filesIn(folder);
    files.sort();
    return files;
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

// A SQLite book of its own, in a folder, that no connection of the test
// holds (a restore locks a book against every connection, and a lock of this
// process goes when any of its descriptors of the file is closed).
db::DbConfig closedBook(const QString& folder)
{
    db::DbConfig config;
    config.file = QDir(folder).filePath(QStringLiteral("kavri.db"));
    auto book = shell::openBook(config, shell::NewBook::MayCreate);
    book->insert(QStringLiteral("StockLocation"), {QStringLiteral("LocationName")}, {QStringLiteral("Saved")});
    return config;
}

// A copy of the program that saved into the book and was killed before it
// closed it: its log beside the book holds the save, which the book's own
// file lacks.
void crashAfterSaving(const QString& file)
{
    const QByteArray path = QFile::encodeName(file);
    const pid_t writer = ::fork();
    if (writer == 0) {
        sqlite3* handle = nullptr;
        const bool saved = sqlite3_open(path.constData(), &handle) == SQLITE_OK
                           && sqlite3_exec(handle,
                                           "PRAGMA wal_autocheckpoint = 0;"
                                           "INSERT INTO Brands (BrandName) VALUES ('saved after the back-up')",
                                           nullptr, nullptr, nullptr)
                                  == SQLITE_OK;
        ::_exit(saved ? 0 : 1); // never closed
    }
    int status = 0;
    QCOMPARE(::waitpid(writer, &status, 0), writer);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QVERIFY(QFileInfo(db::walFile(file)).size() > 0);
    QVERIFY(QFileInfo::exists(db::shmFile(file)));
}

// Every row of every table of a SQLite book, in a total order.
QString contentsOf(const QString& file)
{
    db::DbConfig config;
    config.file = file;
    auto book = db::Db::open(config);
    const db::RowSet tables = book->rows(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    QString out;
    for (int t = 0; t < tables.count(); ++t) {
        const QString table = tables.value(t, 0).toString();
        const db::RowSet rows = book->rows(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
        QStringList lines;
        for (int i = 0; i < rows.count(); ++i) {
            QStringList cells;
            for (int c = 0; c < rows.columns().size(); ++c)
                cells << rows.value(i, c).toString();
            lines << cells.join(QLatin1Char('|'));
        }
        lines.sort();
        out += table + QStringLiteral(":\n") + lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    return out;
}

int brandsSavedAfterTheBackUp(const QString& file)
{
    db::DbConfig config;
    config.file = file;
    return db::Db::open(config)
        ->scalar(QStringLiteral("SELECT COUNT(*) FROM Brands WHERE BrandName = 'saved after the back-up'"))
        .toInt();
}

// Settings of the test's own in `home` whose [database] group names the
// book; the folder the programs take as XDG_CONFIG_HOME to read them.
QString settingsNaming(const QTemporaryDir& home, const db::DbConfig& book)
{
    QSettings settings(home.filePath(QStringLiteral("config/Kavri/kavri.conf")), QSettings::IniFormat);
    book.save(settings);
    settings.sync();
    return home.filePath(QStringLiteral("config"));
}

struct Run {
    int exitCode = -1;
    QString output;
};

// One of the programs run without a display, with the settings of a folder
// of the test's own; as another user where one is named.
Run runProgram(const QString& program, const QStringList& arguments, const QString& configHome = {},
               const QString& user = {})
{
    QProcess run;
    auto env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    if (!configHome.isEmpty())
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    if (user.isEmpty())
        run.start(program, arguments);
    else
        run.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), user, QStringLiteral("--"), program}
                                                 + arguments);
    if (!run.waitForFinished(120000))
        return {};
    return {run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1, QString::fromLocal8Bit(run.readAll())};
}

// kavri-backup as the owner runs it, with the settings of a folder of the test's own.
Run runBackupProgram(const QStringList& arguments, const QString& configHome = {}, const QString& user = {})
{
    return runProgram(QStringLiteral(KAVRI_BACKUP_PROGRAM), arguments, configHome, user);
}

// A copy of one of the programs that another user may run: the build's own
// may lie where that user cannot reach (a clone in a home of mode 0700), so
// it is copied into a folder of its own that every user may enter. The
// programs link the system's libraries only. problem() says why the user
// cannot run the copy either.
class ProgramFor {
public:
    ProgramFor(const QString& program, const QString& user)
    {
        path_ = dir_.filePath(QFileInfo(program).fileName());
        constexpr auto everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                  | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                  | QFileDevice::ExeOther;
        if (!QFile::copy(program, path_) || !QFile::setPermissions(path_, everyone)
            || !QFile::setPermissions(dir_.path(), everyone)) {
            problem_ = QStringLiteral("%1 could not be copied into %2").arg(program, dir_.path());
            return;
        }
        const Run run = runProgram(path_, {QStringLiteral("--version")}, {}, user);
        if (run.exitCode != 0)
            problem_ = QStringLiteral("the user %1 cannot run a copy of the program in %2, which they cannot reach: %3")
                           .arg(user, dir_.path(), run.output.trimmed());
    }

    QString path() const { return path_; }
    QString problem() const { return problem_; }

private:
    QTemporaryDir dir_;
    QString path_;
    QString problem_;
};

QString native(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// A small file system of the test's own, a tmpfs mounted on a folder, to
// fill up or to make read-only. Mounting needs root (as the CI runs);
// problem() says why it is not mounted.
class SmallFileSystem {
public:
    explicit SmallFileSystem(qint64 bytes)
    {
        if (::geteuid() != 0) {
            problem_ = QStringLiteral("mounting a small file system needs root");
            return;
        }
        options_ = "size=" + QByteArray::number(bytes) + ",mode=0755";
        if (::mount("tmpfs", path_.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options_.constData()) != 0)
            problem_ = QStringLiteral("a tmpfs cannot be mounted here: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
        else
            mounted_ = true;
    }
    ~SmallFileSystem()
    {
        if (mounted_)
            ::umount2(path_.constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    QString path() const { return dir_.path(); }
    QString problem() const { return problem_; }

    bool makeReadOnly()
    {
        return ::mount(nullptr, path_.constData(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                       options_.constData())
               == 0;
    }

    qint64 free() const
    {
        struct statvfs fs {};
        return ::statvfs(path_.constData(), &fs) == 0 ? qint64(fs.f_bavail) * qint64(fs.f_frsize) : -1;
    }

    // Fills it with the file `filler` until no more than `left` bytes are free.
    bool fill(qint64 left)
    {
        QFile filler(QDir(path()).filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return false;
        const QByteArray page(4096, 'f');
        while (free() > left)
            if (filler.write(page) != page.size())
                return left == 0;
        return true;
    }

private:
    QTemporaryDir dir_;
    QByteArray path_ = QFile::encodeName(dir_.path());
    QByteArray options_;
    QString problem_;
    bool mounted_ = false;
};

// Another program's database in write-ahead mode, closed as that program
// closes it: its log and shared memory are gone.
void closedWalDatabase(const QString& file)
{
    sqlite3* handle = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(file).constData(), &handle), SQLITE_OK);
    QCOMPARE(sqlite3_exec(handle,
                          "PRAGMA journal_mode = WAL; CREATE TABLE notes (note TEXT);"
                          "INSERT INTO notes VALUES ('kept by another program')",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    QCOMPARE(sqlite3_close(handle), SQLITE_OK);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray header = f.read(20);
    QCOMPARE(header.mid(18, 2), QByteArray("\x02\x02", 2)); // write-ahead mode
    QVERIFY(!QFileInfo::exists(db::walFile(file)) && !QFileInfo::exists(db::shmFile(file)));
}

// A back-up's copy by SQLite into its hidden file, killed half way: the
// partial file and SQLite's journal beside it stay.
void killedWhileCopying(const QString& book, const QString& partial)
{
    QVERIFY(QFile(partial).open(QIODevice::WriteOnly)); // the hidden file the copy fills
    const pid_t copier = ::fork();
    if (copier == 0) {
        sqlite3* handle = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(book).constData(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            ::_exit(1);
        static int steps = 0;
        sqlite3_progress_handler(handle, 100, [](void*) -> int {
            if (++steps == 40)
                ::_exit(0); // killed half way
            return 0;
        }, nullptr);
        const QByteArray into = "VACUUM INTO '" + QFile::encodeName(partial) + "'";
        sqlite3_exec(handle, into.constData(), nullptr, nullptr, nullptr);
        ::_exit(2); // the copy was complete before it could be killed
    }
    int status = 0;
    QCOMPARE(::waitpid(copier, &status, 0), copier);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QVERIFY(QFileInfo::exists(db::journalFile(partial)));
}

// The name of the first back-up of BackedUp, of the engine's kind.
QString backedUpName(db::Engine engine)
{
    return engine == db::Engine::Sqlite ? QStringLiteral("kavri-20261217-090501.db")
                                        : QStringLiteral("kavri-20261217-090501.dump");
}

bool pgDumpMissing()
{
    return test::testEngine() != db::Engine::Sqlite && QStandardPaths::findExecutable(QStringLiteral("pg_dump")).isEmpty();
}

// Each of `runs` on a thread of its own, all let go at the same moment; waits
// for them all.
void atOnce(const std::vector<std::function<void()>>& runs)
{
    std::latch start(std::ptrdiff_t(runs.size()));
    std::vector<std::unique_ptr<QThread>> threads;
    for (const auto& run : runs) {
        threads.emplace_back(QThread::create([&start, &run] {
            start.arrive_and_wait();
            run();
        }));
        threads.back()->start();
    }
    for (const auto& thread : threads)
        thread->wait();
}

// This process acts as another user while it lives (its effective user and
// group): the files it makes are theirs, and folders admit it as them, sticky
// ones too. Needs root, which it takes back at the end.
class AsUser {
public:
    explicit AsUser(const passwd& user) : acting_(::setegid(user.pw_gid) == 0 && ::seteuid(user.pw_uid) == 0) {}
    ~AsUser()
    {
        if (::seteuid(0) != 0 || ::setegid(0) != 0)
            qFatal("the test could not become root again");
    }
    AsUser(const AsUser&) = delete;
    AsUser& operator=(const AsUser&) = delete;
    bool acting() const { return acting_; }

private:
    bool acting_;
};

// A folder every user may write in, inside `place`: of mode 1777 (as /tmp)
// only a file's owner may rename or remove its files from it, of mode 0777
// anyone may.
QString sharedFolder(const QTemporaryDir& place, mode_t mode = 01777)
{
    const QString folder = place.filePath(QStringLiteral("shared"));
    if (!QDir().mkpath(folder) || ::chmod(QFile::encodeName(place.path()).constData(), 0755) != 0
        || ::chmod(QFile::encodeName(folder).constData(), mode) != 0)
        return {};
    return folder;
}

// A user of this computer other than root, by name, where there is one.
std::optional<passwd> otherUser(const char* name)
{
    const passwd* user = ::getpwnam(name);
    if (!user || user->pw_uid == 0)
        return std::nullopt;
    return *user; // its uid and gid; the names point into the system's storage
}

// The test's book as `user` may back it up: a SQLite book is made theirs,
// in `place`; a PostgreSQL book is the server's.
db::DbConfig bookFor(const passwd& user, const test::TestBook& book, const QTemporaryDir& place)
{
    if (book.engine() != db::Engine::Sqlite)
        return book.config();
    const db::DbConfig config = closedBook(place.path());
    for (const QString& path : {place.path(), config.file})
        if (::chown(QFile::encodeName(path).constData(), user.pw_uid, user.pw_gid) != 0)
            return {};
    return config;
}

// Another process holding the lock of a folder that a back-up (or a
// restore) takes, as `user` where one is given, its umask 077 (the files it
// makes its owner's alone), until kill() stops it and kills it (kill -STOP,
// then kill -9), as the owner ends a back-up that hangs.
class LockHolder {
public:
    LockHolder(const QString& folder, const std::optional<passwd>& user)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        holder_ = ::fork();
        if (holder_ == 0) {
            ::close(ready[0]);
            ::umask(077);
            if (user && (::setgid(user->pw_gid) != 0 || ::setuid(user->pw_uid) != 0))
                ::_exit(1);
            const FolderLock lock(folder, FolderLock::Wait::No);
            const char held = lock.held() ? 'y' : 'n';
            if (::write(ready[1], &held, 1) != 1)
                ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char held = 'n';
        holding_ = holder_ > 0 && ::read(ready[0], &held, 1) == 1 && held == 'y';
        ::close(ready[0]);
    }
    ~LockHolder() { kill(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool holding() const { return holding_; }

    void kill()
    {
        if (holder_ <= 0)
            return;
        ::kill(holder_, SIGSTOP);
        ::kill(holder_, SIGKILL);
        ::waitpid(holder_, nullptr, 0);
        holder_ = 0;
    }

private:
    pid_t holder_ = 0;
    bool holding_ = false;
};

// The pages of a table or index of a SQLite file, in order, as SQLite's
// page statistics list them ("leaf" or "internal" pages, or all of them).
QList<qint64> pagesOf(const QString& file, const QString& name, const QString& kind = {})
{
    QList<qint64> pages;
    sqlite3* handle = nullptr;
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = "SELECT pageno FROM dbstat WHERE name = ?1 AND (?2 = '' OR pagetype = ?2) ORDER BY pageno";
    const QByteArray named = name.toUtf8(), kinds = kind.toUtf8();
    if (sqlite3_open(QFile::encodeName(file).constData(), &handle) == SQLITE_OK
        && sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, named.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 2, kinds.constData(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW)
            pages << sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    return pages;
}

qint64 pageSizeOf(const QString& file)
{
    db::DbConfig config;
    config.file = file;
    return db::Db::open(config)->scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
}

// Two thousand accounts more, so that the index of their second level
// spans many pages.
void addAccounts(const db::DbConfig& config)
{
    auto book = db::Db::open(config);
    book->exec(QStringLiteral(
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 2000) "
        "INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID) "
        "SELECT 90000000 + x, 'Account ' || x, a.Level1ID, a.Level2ID FROM n, "
        "(SELECT Level1ID, Level2ID FROM AccLevel3 ORDER BY AccCode LIMIT 1) a"));
}

// The book's file damaged as a disk or a careless hand damages one, with
// `dd ... conv=notrunc`: a leaf page of an index copied over the next leaf
// of the same index ("index"), or every page of a table overwritten with
// bytes that mean nothing ("bytes").
void damageBook(const QString& file, const QString& how)
{
    const qint64 pageSize = pageSizeOf(file);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    if (how == QLatin1String("index")) {
        const QList<qint64> leaves = pagesOf(file, QStringLiteral("AccLevel3Level2"), QStringLiteral("leaf"));
        QVERIFY2(leaves.size() > 2, qPrintable(QString::number(leaves.size())));
        QVERIFY(f.seek((leaves.at(0) - 1) * pageSize));
        const QByteArray page = f.read(pageSize);
        QVERIFY(f.seek((leaves.at(1) - 1) * pageSize));
        QCOMPARE(f.write(page), pageSize);
    } else {
        const QList<qint64> pages = pagesOf(file, QStringLiteral("userrights"));
        QVERIFY(!pages.isEmpty());
        for (const qint64 page : pages) {
            QVERIFY(f.seek((page - 1) * pageSize));
            QCOMPARE(f.write(QByteArray(pageSize, '\x5a')), pageSize);
        }
    }
}

// A kept sum of the book that its rows do not make: a restore refuses a
// copy of it ("it breaks the book's checks").
void breakACheck(db::Db& book)
{
    book.exec(QStringLiteral("INSERT INTO AccountMonths (FYID, AccCode, Month, Debit, Credit, Lines, Listed)"
                             " VALUES (1, 10001001, '2026-08', 5, 0, 1, 1)"));
}

// A pg_dump archive of a PostgreSQL book, written as the back-up writes one
// but without its checks: the archive of a book that breaks them.
QString dumpedWithoutChecks(const db::DbConfig& config, const QString& folder)
{
    const QString archive = QDir(folder).filePath(backedUpName(db::Engine::Postgres));
    QProcess dump;
    dump.setProcessEnvironment(config.clientEnvironment(QProcessEnvironment::systemEnvironment()));
    dump.setProcessChannelMode(QProcess::MergedChannels);
    dump.start(QStringLiteral("pg_dump"),
               {QStringLiteral("--format=custom"), QStringLiteral("--file"), archive, QStringLiteral("--host"),
                config.host, QStringLiteral("--port"), QString::number(config.port), QStringLiteral("--username"),
                config.user, QStringLiteral("--no-password"), QStringLiteral("--schema"), config.schema, config.name});
    if (!dump.waitForFinished(120000) || dump.exitCode() != 0) {
        qWarning("pg_dump: %s", dump.readAll().constData());
        return {};
    }
    return archive;
}

// A program started with its output read as it comes, so that a test can
// wait for a line it says before it ends; killed at the end if it still runs.
class Running {
public:
    Running(const QString& program, const QStringList& arguments, const QString& configHome,
            const QString& pathFirst = {})
    {
        auto env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
        if (!pathFirst.isEmpty())
            env.insert(QStringLiteral("PATH"), pathFirst + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
        process_.setProcessEnvironment(env);
        process_.start(program, arguments);
    }
    ~Running()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(30000);
        }
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    // Waits until its standard error says `text` (true), or it ends first.
    bool says(const QString& text, int ms = 120000)
    {
        QElapsedTimer waited;
        waited.start();
        while (!errors().contains(text)) {
            if (process_.state() == QProcess::NotRunning || waited.elapsed() > ms)
                return errors().contains(text);
            process_.waitForReadyRead(100);
        }
        return true;
    }
    QString errors()
    {
        errors_ += QString::fromLocal8Bit(process_.readAllStandardError());
        return errors_;
    }
    Run finished()
    {
        if (!process_.waitForFinished(120000))
            return {};
        const QString output = QString::fromLocal8Bit(process_.readAllStandardOutput());
        return {process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1, output + errors()};
    }
    void killHard()
    {
        ::kill(pid_t(process_.processId()), SIGKILL);
        process_.waitForFinished(30000);
    }

private:
    QProcess process_;
    QString errors_;
};

// Whether a process has ended (gone, or a zombie that nobody reaped yet).
bool ended(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || line.mid(close + 2, 1) == "Z";
}

// The number a file holds, as a program's first line wrote it: its process.
qint64 numberIn(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
}

// A folder of programs to put first on the PATH, in which `name` is a shell
// script of `body`: a client program that never answers, or one that does
// the real one's work and then hangs.
class FakeProgram {
public:
    FakeProgram(const QString& name, const QString& body)
    {
        real_ = QStandardPaths::findExecutable(name);
        QFile script(dir_.filePath(name));
        if (!script.open(QIODevice::WriteOnly))
            return;
        QString text = QStringLiteral("#!/bin/sh\n") + body;
        script.write(text.replace(QLatin1String("{real}"), real_)
                         .replace(QLatin1String("{dir}"), dir_.path())
                         .toUtf8());
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    ~FakeProgram()
    {
        // What it left running (where its starter did not take it along).
        if (const qint64 pid = numberIn(file(QStringLiteral("pid"))); pid > 0 && !ended(pid))
            ::kill(pid_t(pid), SIGKILL);
    }
    FakeProgram(const FakeProgram&) = delete;
    FakeProgram& operator=(const FakeProgram&) = delete;

    QString folder() const { return dir_.path(); }
    QString real() const { return real_; }
    QString file(const QString& name) const { return dir_.filePath(name); }
    bool waitFor(const QString& name, int ms = 120000) const
    {
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(file(name)) && waited.elapsed() < ms)
            QThread::msleep(20);
        return QFileInfo::exists(file(name));
    }

private:
    QTemporaryDir dir_;
    QString real_;
};

// The server's book restored from BackedUp's archive goes into this
// database; dropped before and after a test.
QString restoredDatabase(const test::TestBook& book)
{
    return book.config().name + QStringLiteral("_20261217_090501");
}

void dropDatabase(test::TestBook& book, const QString& name)
{
    book.db().exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
}

// A server's book, its archive, the database a restore of it loads into
// (dropped first) and a pg_restore that loads the whole archive and then
// hangs, as a restore stopped before its check leaves its work.
struct StoppedServerRestore {
    explicit StoppedServerRestore(test::TestBook& book)
        : book(book), target(restoredDatabase(book)),
          loadsThenHangs(QStringLiteral("pg_restore"), QStringLiteral("echo $$ > {dir}/pid\n{real} \"$@\" || exit $?\n"
                                                                      ": > {dir}/loaded\nexec sleep 300\n"))
    {
        dropDatabase(book, target);
        backup = shell::backUpBook(book.config(), folder.path(), BackedUp);
    }
    ~StoppedServerRestore() { dropDatabase(book, target); }

    // The book of the database restored into.
    db::DbConfig restored() const
    {
        db::DbConfig config = book.config();
        config.name = target;
        return config;
    }

    test::TestBook& book;
    const QString target;
    QTemporaryDir home, folder;
    shell::BackupResult backup;
    FakeProgram loadsThenHangs;
};

bool clientProgramsMissing()
{
    return QStandardPaths::findExecutable(QStringLiteral("pg_dump")).isEmpty()
           || QStandardPaths::findExecutable(QStringLiteral("pg_restore")).isEmpty();
}

// The descriptor of this process that has a folder open, or -1.
int descriptorOf(const QString& folder)
{
    const QByteArray target = QFile::encodeName(QFileInfo(folder).canonicalFilePath());
    const QStringList open = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System
                                                                            | QDir::NoDotAndDotDot);
    for (const QString& fd : open) {
        char link[4096];
        const QByteArray path = QFile::encodeName(QStringLiteral("/proc/self/fd/") + fd);
        const ssize_t size = ::readlink(path.constData(), link, sizeof link);
        if (size > 0 && QByteArray(link, size) == target)
            return fd.toInt();
    }
    return -1;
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

    // A folder that is not there, or a file named as the folder, is refused
    // in words that say which, and nothing is written.
    void aFolderThatIsNotThereOrIsAFileIsRefused_data()
    {
        QTest::addColumn<QString>("given"); // {place} a folder of the test's own
        QTest::addColumn<QString>("said");  // {given} the folder given
        QTest::newRow("not there") << QStringLiteral("{place}/moved")
                                   << QStringLiteral("The folder {given} does not exist.");
        QTest::newRow("a file") << QStringLiteral("{place}/notes.txt")
                                << QStringLiteral("{given} is a file, not a folder. Name the folder to write the "
                                                  "back-up into.");
    }

    void aFolderThatIsNotThereOrIsAFileIsRefused()
    {
        QFETCH(QString, given);
        QFETCH(QString, said);
        test::TestBook book;
        QTemporaryDir place;
        QFile notes(place.filePath(QStringLiteral("notes.txt")));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("not a folder");
        notes.close();
        const QString folder = QString(given).replace(QLatin1String("{place}"), place.path());
        const auto result = shell::backUpBook(book.config(), folder, BackedUp);
        QVERIFY(!result.ok);
        QCOMPARE(result.message, QString(said).replace(QLatin1String("{given}"), native(folder)));
        QCOMPARE(filesIn(place.path()), QStringList{QStringLiteral("notes.txt")});
        QCOMPARE(notes.size(), qint64(12));
    }

    // Two back-ups into one folder in the same second, at once: each copy
    // is there under a name of its own, the second one's numbered, and each
    // says the name it took.
    void twoBackUpsOfOneSecondKeepBothCopies()
    {
        if (pgDumpMissing())
            QSKIP("pg_dump not installed");
        test::TestBook book;
        QTemporaryDir folder;
        shell::BackupResult first, second;
        atOnce({[&] { first = shell::backUpBook(book.config(), folder.path(), BackedUp); },
                [&] { second = shell::backUpBook(book.config(), folder.path(), BackedUp); }});
        QVERIFY2(first.ok, qPrintable(first.message));
        QVERIFY2(second.ok, qPrintable(second.message));
        const QString name = backedUpName(book.engine());
        QStringList both = {name, QFileInfo(freeName(name, 2)).fileName()};
        QStringList said = {QFileInfo(first.file).fileName(), QFileInfo(second.file).fileName()};
        both.sort();
        said.sort();
        QCOMPARE(said, both);
        QCOMPARE(sortedFilesIn(folder.path()), both);
        for (const QString& copy : {first.file, second.file}) {
            QVERIFY(ownerOnly(copy));
            if (book.engine() == db::Engine::Sqlite)
                QCOMPARE(contentsOf(copy), contentsOf(book.config().file));
            else
                QVERIFY(FileState::of(copy).bytes.startsWith("PGDMP"));
        }
    }

    // Two runs of the back-up program into one folder, started at once at
    // the start of a second: each prints the copy it wrote, and both copies
    // are there.
    void twoBackUpProgramsAtOnceEachPrintTheirOwnCopy()
    {
        if (pgDumpMissing())
            QSKIP("pg_dump not installed");
        test::TestBook book;
        QTemporaryDir home, folder;
        const QString configHome = settingsNaming(home, book.config());
        std::vector<std::unique_ptr<QProcess>> runs;
        QThread::msleep(1000 - QTime::currentTime().msec()); // both start early in one second
        for (int i = 0; i < 2; ++i) {
            runs.push_back(std::make_unique<QProcess>());
            auto env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
            env.remove(QStringLiteral("DISPLAY"));
            runs.back()->setProcessEnvironment(env);
            runs.back()->setProcessChannelMode(QProcess::MergedChannels);
            runs.back()->start(QStringLiteral(KAVRI_BACKUP_PROGRAM), {folder.path()});
        }
        QStringList printed;
        for (const auto& run : runs) {
            QVERIFY(run->waitForFinished(120000));
            const QString said = QString::fromLocal8Bit(run->readAll()).trimmed();
            QVERIFY2(run->exitStatus() == QProcess::NormalExit && run->exitCode() == 0, qPrintable(said));
            QVERIFY2(QFileInfo(said).isFile(), qPrintable(said));
            printed << QFileInfo(said).fileName();
        }
        printed.sort();
        QVERIFY2(printed.first() != printed.last(), qPrintable(printed.join(QLatin1Char(' '))));
        QCOMPARE(sortedFilesIn(folder.path()), printed);
    }

    // A name of the second that something else holds (a folder, a link to
    // nowhere, another user's file in a shared sticky folder, which this
    // user may not replace) is left to it: the copy takes the next name.
    void aNameThatAnotherFileHoldsIsLeftToIt_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::newRow("a folder") << QStringLiteral("folder");
        QTest::newRow("a link to nowhere") << QStringLiteral("link");
        QTest::newRow("another user's file in a sticky folder") << QStringLiteral("another user");
    }

    void aNameThatAnotherFileHoldsIsLeftToIt()
    {
        QFETCH(QString, holder);
        if (pgDumpMissing())
            QSKIP("pg_dump not installed");
        const passwd* nobody = ::getpwnam("nobody");
        const bool otherUser = holder == QLatin1String("another user");
        if (otherUser && (::geteuid() != 0 || !nobody))
            QSKIP("a back-up as the user nobody needs root and that user");
        test::TestBook book;
        QTemporaryDir place, own;
        const db::DbConfig config = otherUser ? bookFor(*nobody, book, own) : book.config();
        QVERIFY(book.engine() != db::Engine::Sqlite || !config.file.isEmpty()); // made theirs
        const QString folder = otherUser ? sharedFolder(place) : place.path();
        QVERIFY(!folder.isEmpty());
        const QString held = QDir(folder).filePath(backedUpName(book.engine()));
        if (holder == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(held));
        } else if (holder == QLatin1String("link")) {
            QVERIFY(QFile::link(place.filePath(QStringLiteral("nowhere")), held));
        } else {
            QFile file(held);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("another user's back-up");
        }

        std::optional<AsUser> asNobody;
        if (otherUser)
            QVERIFY(asNobody.emplace(*nobody).acting());
        const auto result = shell::backUpBook(config, folder, BackedUp);
        asNobody.reset();
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(result.file, freeName(held, 2));
        QStringList files = {QFileInfo(result.file).fileName()};
        if (holder == QLatin1String("folder")) {
            QVERIFY(QFileInfo(held).isDir());
        } else if (holder == QLatin1String("link")) {
            QCOMPARE(QFileInfo(held).symLinkTarget(), place.filePath(QStringLiteral("nowhere")));
        } else {
            QCOMPARE(FileState::of(held).bytes, QByteArray("another user's back-up"));
            QCOMPARE(QFileInfo(held).ownerId(), uint(0));
            QCOMPARE(QFileInfo(result.file).ownerId(), uint(nobody->pw_uid));
            files << QFileInfo(held).fileName();
        }
        files.sort();
        QCOMPARE(sortedFilesIn(folder), files); // no hidden copy left either
        QVERIFY(ownerOnly(result.file));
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

    // A PostgreSQL book's back-up needs this computer's pg_dump, of the
    // server's release or newer: one that is not there names the package to
    // install; one older than the server is refused for that before it
    // writes anything.
    void aPgDumpThatCannotCopyTheServerIsNamed_data()
    {
        QTest::addColumn<QString>("program"); // the pg_dump on the PATH; none where empty
        QTest::addColumn<QString>("said");
        QTest::newRow("none") << QString()
                              << QStringLiteral("pg_dump could not be started. Install the PostgreSQL client on this "
                                                "computer (the package postgresql-client), then back up again.");
        QTest::newRow("older") << QStringLiteral("#!/bin/sh\necho 'pg_dump (PostgreSQL) 9.6.24'\n")
                               << QStringLiteral("The pg_dump on this computer is of PostgreSQL 9.6, older than the "
                                                 "server, which runs PostgreSQL %1: it cannot copy the book. Install "
                                                 "the PostgreSQL client of release %1 or newer (the package "
                                                 "postgresql-client-%1), then back up again.");
    }

    void aPgDumpThatCannotCopyTheServerIsNamed()
    {
        QFETCH(QString, program);
        QFETCH(QString, said);
        if (test::testEngine() != db::Engine::Postgres)
            QSKIP("the back-up of a PostgreSQL book");
        test::TestBook book;
        const int release =
            book.db().scalar(QStringLiteral("SELECT current_setting('server_version_num')")).toInt() / 10000;
        QTemporaryDir bin;
        if (!program.isEmpty()) {
            QFile script(bin.filePath(QStringLiteral("pg_dump")));
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write(program.toUtf8());
            script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        QTemporaryDir folder;
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.path().toLocal8Bit());
        const auto result = shell::backUpBook(book.config(), folder.path());
        qputenv("PATH", path);
        QVERIFY(!result.ok);
        QCOMPARE(result.message, said.arg(release));
        QCOMPARE(filesIn(folder.path()), QStringList());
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
                                  QStringLiteral(".kavri-20261201-090000.db.AbC123.part-journal"),
                                  QStringLiteral(".kavri-20261202-090000.dump.x9Y8z7.part")};
        const QStringList others = {QStringLiteral(".notes.part"), QStringLiteral(".notes.part-journal"),
                                    QStringLiteral("kavri-20261130-090000.db")};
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

    // A back-up killed while SQLite wrote its copy leaves the hidden copy
    // and SQLite's journal beside it; the next back-up removes both.
    void aKilledBackUpsLeftoversAreRemovedByTheNext()
    {
        if (test::testEngine() != db::Engine::Sqlite)
            QSKIP("SQLite's copy of a book file; pg_dump leaves only the hidden copy, removed alike");
        QTemporaryDir place, folder;
        const db::DbConfig config = closedBook(place.path());
        const QString partial = QStringLiteral(".kavri-20261201-090000.db.Qw3rTy.part");
        killedWhileCopying(config.file, folder.filePath(partial));
        QCOMPARE(sortedFilesIn(folder.path()), (QStringList{partial, partial + QStringLiteral("-journal")}));
        const auto next = shell::backUpBook(config, folder.path(), BackedUp);
        QVERIFY2(next.ok, qPrintable(next.message));
        QCOMPARE(filesIn(folder.path()), QStringList{QFileInfo(next.file).fileName()});
    }

    // A back-up into a folder whose disk is full (or all but full) says the
    // system's cause, and leaves the book as it was and nothing in the folder.
    void aBackUpOntoAFullDiskNamesTheCause_data()
    {
        QTest::addColumn<qint64>("left"); // bytes left free
        QTest::addColumn<QString>("begins"); // what the message begins with, {folder} the folder
        QTest::addColumn<QString>("ends");
        QTest::newRow("no space at all")
            << qint64(0) << QStringLiteral("The copy could not be written into the folder {folder} (")
            << QStringLiteral("No space left on device); the book is left as it was.");
        QTest::newRow("less than the copy")
            << qint64(16384) << QStringLiteral("The copy could not be written into the folder {folder} (")
            << QStringLiteral("No space left on device); the book is left as it was.");
    }

    void aBackUpOntoAFullDiskNamesTheCause()
    {
        QFETCH(qint64, left);
        QFETCH(QString, begins);
        QFETCH(QString, ends);
        if (test::testEngine() != db::Engine::Sqlite
            && QStandardPaths::findExecutable(QStringLiteral("pg_dump")).isEmpty())
            QSKIP("pg_dump not installed");
        test::TestBook book;
        SmallFileSystem disk(1 << 20);
        if (!disk.problem().isEmpty())
            QSKIP(qPrintable(disk.problem()));
        QVERIFY(disk.fill(left));
        const auto result = shell::backUpBook(book.config(), disk.path(), BackedUp);
        QVERIFY(!result.ok);
        QVERIFY2(result.message.startsWith(QString(begins).replace(QLatin1String("{folder}"), native(disk.path())))
                     && result.message.endsWith(ends),
                 qPrintable(result.message));
        QCOMPARE(filesIn(disk.path()), QStringList{QStringLiteral("filler")});
        KAVRI_VERIFY_CONSISTENT(book);
    }

    // Given a folder, the back-up program runs without a display, as a
    // scheduler starts it.
    void theProgramRunsWithoutADisplay()
    {
        test::TestBook book;
        if (book.engine() != db::Engine::Sqlite && QStandardPaths::findExecutable(QStringLiteral("pg_dump")).isEmpty())
            QSKIP("pg_dump not installed");
        QTemporaryDir home;
        const QString configHome = settingsNaming(home, book.config());
        QTemporaryDir folder;
        QProcess backup;
        auto env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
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

    // A back-up of another user whose umask is 077, killed while it held
    // the lock of a shared folder, held up the next back-up into it for
    // ever: it could not read the lock's file to tell that its holder had
    // gone. The lock goes with its holder, and the next back-up, of a third
    // user, goes on at once; nothing of the killed one stays.
    void aLockOfAKilledBackUpGoesWithIt_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("a sticky shared folder") << 01777;
        QTest::newRow("a shared folder") << 0777;
    }

    void aLockOfAKilledBackUpGoesWithIt()
    {
        QFETCH(int, mode);
        if (pgDumpMissing())
            QSKIP("pg_dump not installed");
        const auto nobody = otherUser("nobody");
        const auto daemon = otherUser("daemon");
        if (::geteuid() != 0 || !nobody || !daemon)
            QSKIP("back-ups of two other users need root and the users nobody and daemon");
        test::TestBook book;
        QTemporaryDir place, own;
        const db::DbConfig config = bookFor(*daemon, book, own);
        QVERIFY(book.engine() != db::Engine::Sqlite || !config.file.isEmpty()); // made theirs
        const QString folder = sharedFolder(place, mode_t(mode));
        QVERIFY(!folder.isEmpty());
        {
            LockHolder killed(folder, nobody);
            QVERIFY(killed.holding());
        }

        shell::BackupResult result;
        {
            const AsUser asDaemon(*daemon);
            QVERIFY(asDaemon.acting());
            result = shell::backUpBook(config, folder, BackedUp);
        }
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(QFileInfo(result.file).ownerId(), uint(daemon->pw_uid));
        QCOMPARE(filesIn(folder), QStringList{QFileInfo(result.file).fileName()});
    }

    // Back-ups of several books into one folder at once, the one that held
    // the folder's lock killed: a waiting back-up was refused ("cannot be
    // removed (it was not removed)") where another waiter had just taken
    // the lock its holder left. Every back-up that waited goes on and
    // writes its own copy. (A waiter whose wait ran out just as the holder
    // was killed found its lock, where another waiter was removing it.)
    void backUpsWaitingForAKilledOneAllGoOn_data()
    {
        QTest::addColumn<int>("killedAfter"); // milliseconds
        for (int ms : {950, 1000, 1050})
            QTest::addRow("killed after %d ms", ms) << ms;
    }

    void backUpsWaitingForAKilledOneAllGoOn()
    {
        QFETCH(int, killedAfter);
        if (pgDumpMissing())
            QSKIP("pg_dump not installed");
        constexpr int Waiting = 8;
        test::TestBook book;
        QTemporaryDir folder;
        std::vector<std::unique_ptr<QTemporaryDir>> places;
        std::vector<db::DbConfig> books;
        for (int i = 0; i < Waiting; ++i) {
            places.push_back(std::make_unique<QTemporaryDir>());
            books.push_back(book.engine() == db::Engine::Sqlite ? closedBook(places.back()->path()) : book.config());
        }
        LockHolder killed(folder.path(), std::nullopt);
        QVERIFY(killed.holding());

        std::vector<shell::BackupResult> results(Waiting);
        std::vector<std::function<void()>> runs;
        for (int i = 0; i < Waiting; ++i)
            runs.emplace_back([&, i] { results[size_t(i)] = shell::backUpBook(books[size_t(i)], folder.path(), BackedUp); });
        runs.emplace_back([&killed, killedAfter] {
            QThread::msleep(unsigned(killedAfter)); // the others wait for the lock by now (or take it as they come)
            killed.kill();
        });
        atOnce(runs);
        QStringList written;
        for (const auto& result : results) {
            QVERIFY2(result.ok, qPrintable(result.message));
            written << QFileInfo(result.file).fileName();
        }
        written.sort();
        QCOMPARE(written.removeDuplicates(), qsizetype(0));
        QCOMPARE(sortedFilesIn(folder.path()), written);
    }

    // A book on a server that refuses the connection, named by the settings
    // (here with a wrong password): the back-up and the restore gave the
    // server's cause with no word of what to check, and the check said to
    // start the program again. Each names the book, the cause and what to
    // check in the settings, then to try again.
    void aServerRefusalSaysWhatToCheck_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments"); // {folder} a folder of the test's own
        QTest::addColumn<int>("exitCode");
        const QString backup = QStringLiteral(KAVRI_BACKUP_PROGRAM);
        QTest::newRow("kavri-backup FOLDER") << backup << QStringList{QStringLiteral("{folder}")} << 1;
        QTest::newRow("kavri-backup --restore COPY")
            << backup << QStringList{QStringLiteral("--restore"), QStringLiteral("{folder}/kavri-20261217-090501.dump")}
            << 1;
        QTest::newRow("kavri-check") << QStringLiteral(KAVRI_CHECK_PROGRAM) << QStringList{} << 2;
    }

    void aServerRefusalSaysWhatToCheck()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        if (test::testEngine() != db::Engine::Postgres)
            QSKIP("a server's refusal; a file's have tests of their own");
        test::TestBook book;
        db::DbConfig refused = book.config();
        refused.password = QStringLiteral("not the password");
        QTemporaryDir home, folder;
        QFile archive(folder.filePath(QStringLiteral("kavri-20261217-090501.dump")));
        QVERIFY(archive.open(QIODevice::WriteOnly));
        archive.write("PGDMP, an archive of pg_dump as far as its first bytes go");
        archive.close();
        arguments.replaceInStrings(QStringLiteral("{folder}"), folder.path());

        const Run run = runProgram(program, arguments, settingsNaming(home, refused));
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.output.startsWith(shell::bookPlace(refused) + QStringLiteral(" cannot be opened: ")),
                 qPrintable(run.output));
        for (const char* said : {"password authentication failed", "Check that the server runs",
                                 "check the [database] settings (host, port, name, user, password, sslmode); then "
                                 "try again."})
            QVERIFY2(run.output.contains(QLatin1String(said)), qPrintable(run.output));
        QVERIFY2(!run.output.contains(QLatin1String("start the program")), qPrintable(run.output));
        QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("kavri-20261217-090501.dump")});
    }

    // Two writers of one new file at the same moment, both complete before
    // either takes its name: each file is there, under a name of its own.
    void twoWritersOfOneNameMakeTwoFiles()
    {
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("kavri-20260102-030405.db"));
        std::latch written(2);
        const auto writer = [&written](const QByteArray& content) {
            return [&written, content](const QString& temporary) {
                QFile f(temporary);
                if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
                    return f.errorString();
                f.close();
                written.arrive_and_wait(); // the other is complete too
                return QString();
            };
        };
        WrittenFile first, second;
        atOnce({[&] { first = writeUnderFreeName(target, writer("first")); },
                [&] { second = writeUnderFreeName(target, writer("second")); }});
        QCOMPARE(first.failure, QString());
        QCOMPARE(second.failure, QString());
        QVERIFY(first.file != second.file);
        QVERIFY(QStringList({target, freeName(target, 2)}).contains(first.file));
        QVERIFY(QStringList({target, freeName(target, 2)}).contains(second.file));
        QCOMPARE(FileState::of(first.file).bytes, QByteArray("first"));
        QCOMPARE(FileState::of(second.file).bytes, QByteArray("second"));
        QCOMPARE(filesIn(folder.path()).size(), 2);
    }

    // The numbered names a new file takes where its own is held.
    void freeNamesAreNumberedBeforeTheSuffix_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::newRow("its own") << QStringLiteral("/srv/kavri-20261217-090501.db") << 1
                                 << QStringLiteral("/srv/kavri-20261217-090501.db");
        QTest::newRow("the second") << QStringLiteral("/srv/kavri-20261217-090501.db") << 2
                                    << QStringLiteral("/srv/kavri-20261217-090501-2.db");
        QTest::newRow("an archive") << QStringLiteral("/srv/kavri-20261217-090501.dump") << 12
                                    << QStringLiteral("/srv/kavri-20261217-090501-12.dump");
        QTest::newRow("no suffix, a dotted folder") << QStringLiteral("/srv/v1.2/notes") << 3
                                                    << QStringLiteral("/srv/v1.2/notes-3");
    }

    void freeNamesAreNumberedBeforeTheSuffix()
    {
        QFETCH(QString, target);
        QFETCH(int, number);
        QFETCH(QString, name);
        QCOMPARE(freeName(target, number), name);
    }

    // A finished file that cannot take its name (the folder's disk made
    // read-only, or the folder closed to the user, while it was written)
    // says which file, in which folder, and the system's cause.
    void aFileThatCannotTakeItsNameSaysWhy_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QString>("cause");
        QTest::newRow("read-only file system") << QStringLiteral("read-only") << QStringLiteral("Read-only file system");
        QTest::newRow("a folder the user cannot write")
            << QStringLiteral("closed") << QStringLiteral("Permission denied");
    }

    void aFileThatCannotTakeItsNameSaysWhy()
    {
        QFETCH(QString, obstacle);
        QFETCH(QString, cause);
        const bool readOnly = obstacle == QLatin1String("read-only");
        if (!readOnly && ::geteuid() == 0)
            QSKIP("root writes into a folder closed to it");
        std::optional<SmallFileSystem> disk;
        QTemporaryDir place;
        QString folder = place.path();
        if (readOnly) {
            disk.emplace(1 << 20);
            if (!disk->problem().isEmpty())
                QSKIP(qPrintable(disk->problem()));
            folder = disk->path();
        }
        const QString target = QDir(folder).filePath(QStringLiteral("kavri-20260102-030405.db"));
        const auto written = writeUnderFreeName(target, [&](const QString& temporary) {
            QFile f(temporary);
            if (!f.open(QIODevice::WriteOnly))
                return f.errorString();
            f.write("complete");
            f.close();
            const bool closed = readOnly ? disk->makeReadOnly()
                                         : QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            return closed ? QString() : QStringLiteral("the folder could not be closed");
        });
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(written.file, QString());
        QCOMPARE(written.failure, QStringLiteral("The file kavri-20260102-030405.db could not take its name in the "
                                                 "folder %1 (%2).")
                                      .arg(native(folder), cause));
        QVERIFY(!QFileInfo::exists(target));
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
        const Run run = runBackupProgram({folder.path()}, settingsNaming(home, shell::fileBook(empty)));
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.output.contains(QLatin1String("holds no book")), qPrintable(run.output));
        QVERIFY(filesIn(folder.path()).isEmpty());
        QVERIFY(FileState::of(empty) == before);
        QCOMPARE(QFileInfo(empty).size(), qint64(0));
        QCOMPARE(filesIn(home.path()), QStringList{QStringLiteral("empty.db")});
    }

    // The owner's restore over a book whose log a crashed copy of the
    // program left: the log belongs to the book it replaces, which keeps it,
    // and is never read into the restored book.
    void aBackUpRestoredOverACrashedWritersLogIsTheBackUp()
    {
        if (test::testEngine() != db::Engine::Sqlite)
            QSKIP("a book file; the server's restore has a test of its own");
        QTemporaryDir place, backups;
        const db::DbConfig config = closedBook(place.path());
        const auto backup = shell::backUpBook(config, backups.path(), BackedUp);
        QVERIFY2(backup.ok, qPrintable(backup.message));
        crashAfterSaving(config.file);

        const auto restored = shell::restoreBook(config, backup.file, Restored);
        QVERIFY2(restored.ok, qPrintable(restored.message));
        const QString kept = place.filePath(QStringLiteral("kavri-replaced-20261218-100000.db"));
        QVERIFY2(restored.message.contains(QDir::toNativeSeparators(kept)), qPrintable(restored.message));
        // Nothing of the book it replaced beside the restored one: its log went with it.
        QCOMPARE(sortedFilesIn(place.path()), (QStringList{QStringLiteral("kavri-replaced-20261218-100000.db"),
                                                           QStringLiteral("kavri-replaced-20261218-100000.db-wal"),
                                                           QStringLiteral("kavri.db")}));
        QVERIFY(ownerOnly(config.file));
        QCOMPARE(contentsOf(config.file), contentsOf(backup.file));
        QCOMPARE(brandsSavedAfterTheBackUp(config.file), 0);
        QCOMPARE(brandsSavedAfterTheBackUp(kept), 1); // the replaced book, whole with its log
        auto book = shell::openBook(config, shell::NewBook::MustExist);
        QCOMPARE(book->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        const auto failed = shell::failedChecks(*book);
        QVERIFY2(failed.isEmpty(), qPrintable(failed.isEmpty() ? QString() : failed.first().name));
        QCOMPARE(book->scalar(QStringLiteral("SELECT COUNT(*) FROM StockLocation WHERE LocationName = 'Saved'")).toInt(), 1);
    }

    // While a copy of the program has the book open, the restore changes
    // nothing; once it is closed, the restore goes through.
    void aRestoreWhileTheBookIsOpenIsRefusedAndChangesNothing()
    {
        if (test::testEngine() != db::Engine::Sqlite)
            QSKIP("a book file");
        QTemporaryDir place, backups;
        const db::DbConfig config = closedBook(place.path());
        const auto backup = shell::backUpBook(config, backups.path(), BackedUp);
        QVERIFY2(backup.ok, qPrintable(backup.message));
        auto open = db::Db::open(config); // the program, signed in and idle
        QCOMPARE(open->scalar(QStringLiteral("SELECT COUNT(*) FROM StockLocation WHERE LocationName = 'Saved'")).toInt(), 1);
        dateBack(config.file);
        const FileState before = FileState::of(config.file);
        const QStringList files = sortedFilesIn(place.path());

        const Run run = runBackupProgram({QStringLiteral("--restore"), backup.file, config.file});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.output.contains(QLatin1String("is open in a copy of the program")), qPrintable(run.output));
        QVERIFY2(run.output.contains(QLatin1String("Nothing was changed.")), qPrintable(run.output));
        QVERIFY(FileState::of(config.file) == before);
        QCOMPARE(sortedFilesIn(place.path()), files);

        open.reset();
        const Run closed = runBackupProgram({QStringLiteral("--restore"), backup.file, config.file});
        QVERIFY2(closed.exitCode == 0, qPrintable(closed.output));
        QVERIFY2(closed.output.contains(QLatin1String("was restored from the back-up")), qPrintable(closed.output));
    }

    // A restore that cannot take the lock of the book's folder says why:
    // another restore holds it, or no file can be made in the folder (the
    // system's cause). Nothing is changed either way.
    void aRestoreThatCannotLockTheBookSaysWhy_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QString>("said"); // {book} the book, {folder} its folder
        QTest::newRow("another restore") << QStringLiteral("restore")
                                         << QStringLiteral("Another restore of the book {book}, or a back-up into its "
                                                           "folder, is under way.");
        QTest::newRow("read-only file system")
            << QStringLiteral("read-only")
            << QStringLiteral("No file can be made in the folder {folder} (Read-only file system).");
        QTest::newRow("a folder the user cannot write")
            << QStringLiteral("nobody")
            << QStringLiteral("No file can be made in the folder {folder} (Permission denied).");
    }

    void aRestoreThatCannotLockTheBookSaysWhy()
    {
        QFETCH(QString, obstacle);
        QFETCH(QString, said);
        if (test::testEngine() != db::Engine::Sqlite)
            QSKIP("a book file; the server's restore makes no file beside the book");
        const bool otherUser = obstacle == QLatin1String("nobody");
        if (otherUser && (::geteuid() != 0 || !::getpwnam("nobody")))
            QSKIP("running the restore as the user nobody needs root and that user");
        QTemporaryDir place, backups;
        std::optional<SmallFileSystem> disk;
        QString folder = place.path();
        if (obstacle == QLatin1String("read-only")) {
            disk.emplace(4 << 20);
            if (!disk->problem().isEmpty())
                QSKIP(qPrintable(disk->problem()));
            folder = disk->path();
        }
        const db::DbConfig config = closedBook(folder);
        const auto backup = shell::backUpBook(config, backups.path(), BackedUp);
        QVERIFY2(backup.ok, qPrintable(backup.message));
        // The user nobody may read the copy and see the book, and write neither folder.
        for (const QString& path : {place.path(), backups.path()})
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                    | QFileDevice::ReadOther | QFileDevice::ExeOther));
        QVERIFY(QFile::setPermissions(backup.file, QFileDevice::ReadOwner | QFileDevice::ReadOther));
        dateBack(config.file);
        std::optional<FolderLock> otherRestore;
        if (obstacle == QLatin1String("restore"))
            QVERIFY(otherRestore.emplace(folder, FolderLock::Wait::No).held());
        if (disk)
            QVERIFY(disk->makeReadOnly());
        const FileState before = FileState::of(config.file);
        const QStringList files = sortedFilesIn(folder);

        std::optional<ProgramFor> program;
        if (otherUser && !program.emplace(QStringLiteral(KAVRI_BACKUP_PROGRAM), QStringLiteral("nobody")).problem().isEmpty())
            QSKIP(qPrintable(program->problem()));
        const Run run = otherUser ? runProgram(program->path(), {QStringLiteral("--restore"), backup.file, config.file},
                                               {}, QStringLiteral("nobody"))
                                  : runBackupProgram({QStringLiteral("--restore"), backup.file, config.file});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.output.trimmed(),
                 QString(said)
                         .replace(QLatin1String("{book}"), native(config.file))
                         .replace(QLatin1String("{folder}"), native(folder))
                     + QStringLiteral(" Nothing was changed."));
        QVERIFY(FileState::of(config.file) == before);
        QCOMPARE(sortedFilesIn(folder), files);
    }

    // A book lost with its folder (the advice of a missing book is to
    // restore the latest back-up to its place): the restore said only that
    // the folder does not exist. It says to make it, and makes nothing.
    void aRestoreToAFolderThatIsGoneSaysToMakeIt()
    {
        if (test::testEngine() != db::Engine::Sqlite)
            QSKIP("a book file; the server's restore makes a database of its own");
        QTemporaryDir place, backups;
        const auto backup = shell::backUpBook(closedBook(place.path()), backups.path(), BackedUp);
        QVERIFY2(backup.ok, qPrintable(backup.message));
        const QString gone = place.filePath(QStringLiteral("books"));
        const auto restored = shell::restoreBook(shell::fileBook(gone + QStringLiteral("/kavri.db")), backup.file);
        QVERIFY(!restored.ok);
        QCOMPARE(restored.message, QStringLiteral("The folder %1 of the book %1/kavri.db does not exist: make it "
                                                  "(mkdir -p %1), then restore again. Nothing was changed.")
                                       .arg(native(gone)));
        QVERIFY(!QFileInfo::exists(gone));
    }

    // A restore of another user whose umask is 077, killed while it held
    // the restores' lock of a book in a shared folder, left a lock that the
    // book's owner could not read: their restore was refused, another one
    // said to be under way, for ever. The lock goes with its holder, and
    // the owner's restore goes on.
    void aLockOfAKilledRestoreGoesWithIt()
    {
        if (test::testEngine() != db::Engine::Sqlite)
            QSKIP("a book file; the server's restore makes no file beside the book");
        const auto nobody = otherUser("nobody");
        const auto daemon = otherUser("daemon");
        if (::geteuid() != 0 || !nobody || !daemon)
            QSKIP("restores of two other users need root and the users nobody and daemon");
        QTemporaryDir place, backups;
        const QString folder = sharedFolder(place);
        QVERIFY(!folder.isEmpty());
        const db::DbConfig config = closedBook(folder);
        const auto backup = shell::backUpBook(config, backups.path(), BackedUp);
        QVERIFY2(backup.ok, qPrintable(backup.message));
        QCOMPARE(::chown(QFile::encodeName(config.file).constData(), daemon->pw_uid, daemon->pw_gid), 0);
        QCOMPARE(::chmod(QFile::encodeName(backups.path()).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(backup.file).constData(), 0644), 0);
        {
            LockHolder killed(folder, nobody);
            QVERIFY(killed.holding());
        }

        shell::RestoreResult restored;
        {
            const AsUser asDaemon(*daemon);
            QVERIFY(asDaemon.acting());
            restored = shell::restoreBook(config, backup.file, Restored);
        }
        QVERIFY2(restored.ok, qPrintable(restored.message));
        QCOMPARE(QFileInfo(config.file).ownerId(), uint(daemon->pw_uid));
    }

    // A restore onto a disk that is full, or that cannot take the checked
    // copy beside the book, names the system's cause, and the book, its
    // folder and the copy stay as they were.
    void aRestoreOntoAFullDiskNamesTheCauseAndChangesNothing_data()
    {
        QTest::addColumn<double>("share"); // of the copy's size left free
        QTest::addColumn<qint64>("more");  // bytes left free beyond that
        QTest::newRow("no space at all") << 0.0 << qint64(0);
        QTest::newRow("a quarter of the copy") << 0.25 << qint64(0);
        QTest::newRow("the copy but not its check") << 1.0 << qint64(8192);
    }

    void aRestoreOntoAFullDiskNamesTheCauseAndChangesNothing()
    {
        QFETCH(double, share);
        QFETCH(qint64, more);
        if (test::testEngine() != db::Engine::Sqlite)
            QSKIP("a book file; a server's restore writes on the server");
        SmallFileSystem disk(2 << 20);
        if (!disk.problem().isEmpty())
            QSKIP(qPrintable(disk.problem()));
        QTemporaryDir backups;
        const db::DbConfig config = closedBook(disk.path());
        const auto backup = shell::backUpBook(config, backups.path(), BackedUp);
        QVERIFY2(backup.ok, qPrintable(backup.message));
        QVERIFY(disk.fill(qint64(share * double(QFileInfo(backup.file).size())) + more));
        dateBack(config.file);
        const FileState book = FileState::of(config.file);
        const FileState copied = FileState::of(backup.file);
        const QStringList files = sortedFilesIn(disk.path());

        const auto restored = shell::restoreBook(config, backup.file, Restored);
        QVERIFY(!restored.ok);
        QVERIFY2(restored.message.contains(QLatin1String("(No space left on device)"))
                     || restored.message.contains(QLatin1String(": No space left on device)")),
                 qPrintable(restored.message));
        QVERIFY2(restored.message.endsWith(QLatin1String("Nothing was changed.")), qPrintable(restored.message));
        QVERIFY(FileState::of(config.file) == book);
        QCOMPARE(sortedFilesIn(disk.path()), files);
        QVERIFY(FileState::of(backup.file) == copied);
    }

    // Another program's database in write-ahead mode, closed, is tested by
    // each of the three programs without a log or shared memory made beside
    // it, and keeps its bytes and its time: the program's start, the
    // back-up (of it, and from it as a copy) and the check.
    void anotherProgramsClosedDatabaseGetsNoFileBesideIt_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("kavri") << QStringLiteral("kavri");
        QTest::newRow("kavri-backup") << QStringLiteral("kavri-backup");
        QTest::newRow("kavri-backup --restore") << QStringLiteral("kavri-backup --restore");
        QTest::newRow("kavri-check") << QStringLiteral("kavri-check");
    }

    void anotherProgramsClosedDatabaseGetsNoFileBesideIt()
    {
        QFETCH(QString, program);
        if (test::testEngine() != db::Engine::Sqlite)
            QSKIP("a file");
        QTemporaryDir home, place, folder;
        const QString notes = place.filePath(QStringLiteral("notes.db"));
        closedWalDatabase(notes);
        dateBack(notes);
        const FileState before = FileState::of(notes);
        const QString configHome = settingsNaming(home, shell::fileBook(notes));

        QString said;
        if (program == QLatin1String("kavri")) {
            QSettings settings(configHome + QStringLiteral("/Kavri/kavri.conf"), QSettings::IniFormat);
            try {
                shell::openSettingsBook(settings); // as the program starts
            } catch (const shell::BookProblem& problem) {
                said = problem.text();
            }
        } else if (program == QLatin1String("kavri-backup")) {
            const Run run = runBackupProgram({folder.path()}, configHome);
            QCOMPARE(run.exitCode, 1);
            said = run.output;
        } else if (program == QLatin1String("kavri-backup --restore")) {
            const db::DbConfig config = closedBook(folder.path());
            const Run run = runBackupProgram({QStringLiteral("--restore"), notes, config.file});
            QCOMPARE(run.exitCode, 1);
            said = run.output;
        } else {
            const Run run = runProgram(QStringLiteral(KAVRI_CHECK_PROGRAM), {notes});
            QCOMPARE(run.exitCode, 2);
            said = run.output;
        }
        QVERIFY2(said.contains(QLatin1String("holds no book")), qPrintable(said));
        QCOMPARE(filesIn(place.path()), QStringList{QStringLiteral("notes.db")});
        QVERIFY(FileState::of(notes) == before);
    }

    // A copy that is no sound book is refused before anything is replaced:
    // the book, its folder and the copy stay as they were.
    void aCopyThatIsNoSoundBookIsRefusedAndChangesNothing_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("breaking a check") << QStringLiteral("check")
                                          << QStringLiteral("it breaks the book's checks (months of accounts "
                                                            "(AccountMonths) that differ from their ledger lines: 1)");
        QTest::newRow("damaged") << QStringLiteral("pages") << QStringLiteral("was not restored: it ");
        QTest::newRow("damaged in a table") << QStringLiteral("cells")
                                            << QStringLiteral("was not restored: it is damaged (On tree page ");
        QTest::newRow("empty") << QStringLiteral("empty") << QStringLiteral("was not restored: it holds no book.");
        QTest::newRow("not there") << QStringLiteral("missing") << QStringLiteral("does not exist.");
        QTest::newRow("of a newer version") << QStringLiteral("newer")
                                            << QStringLiteral("was not restored: it was written by version %1 of Kavri "
                                                              "Point of Sale, newer than this one (%2); restore it with "
                                                              "version %1 or later.")
                                                   .arg(test::newerProgramVersion(), shell::programVersion());
    }

    void aCopyThatIsNoSoundBookIsRefusedAndChangesNothing()
    {
        if (test::testEngine() != db::Engine::Sqlite)
            QSKIP("a book file; the server's restore has a test of its own");
        QFETCH(QString, damage);
        QFETCH(QString, refusal);
        QTemporaryDir place, backups;
        const db::DbConfig config = closedBook(place.path());
        auto backup = shell::backUpBook(config, backups.path(), BackedUp);
        QVERIFY2(backup.ok, qPrintable(backup.message));
        db::DbConfig copy;
        copy.file = backup.file;
        if (damage == QLatin1String("check")) {
            db::Db::open(copy)->exec(QStringLiteral("INSERT INTO AccountMonths (FYID, AccCode, Month, Debit, Credit, Lines,"
                                                    " Listed) VALUES (1, 10001001, '2026-08', 5, 0, 1, 1)"));
        } else if (damage == QLatin1String("pages")) {
            QFile f(backup.file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.size() > 3 * 4096);
            QVERIFY(f.seek(4096));
            f.write(QByteArray(2 * 4096, '\x5a'));
        } else if (damage == QLatin1String("cells")) {
            test::damagePageCells(backup.file, QStringLiteral("userrights"));
        } else if (damage == QLatin1String("newer")) {
            db::Db::open(copy)->exec(QStringLiteral("UPDATE BookForms SET Digest = ? WHERE Part = 'version'"), {test::newerProgramVersion()});
        } else if (damage == QLatin1String("empty")) {
            QVERIFY(QFile(backup.file).open(QIODevice::WriteOnly | QIODevice::Truncate));
        } else {
            QVERIFY(QFile::remove(backup.file));
        }
        dateBack(config.file);
        const FileState book = FileState::of(config.file);
        const FileState copied = FileState::of(backup.file);
        const QStringList files = sortedFilesIn(place.path());
        const QStringList backupFiles = sortedFilesIn(backups.path());

        const auto restored = shell::restoreBook(config, backup.file, Restored);
        QVERIFY(!restored.ok);
        QVERIFY2(restored.message.contains(refusal), qPrintable(restored.message));
        QVERIFY2(restored.message.endsWith(QLatin1String("Nothing was changed.")), qPrintable(restored.message));
        QVERIFY2(!restored.message.contains(QLatin1Char('\n')), qPrintable(restored.message)); // one paragraph
        QVERIFY(FileState::of(config.file) == book);
        QCOMPARE(sortedFilesIn(place.path()), files);
        QVERIFY(FileState::of(backup.file) == copied);
        QCOMPARE(sortedFilesIn(backups.path()), backupFiles);
    }

    // A server's back-up goes into a new database of the server, checked
    // there; the book's own database is left as it was, and the settings'
    // name= is named. A back-up that breaks a check leaves no database.
    void aServerBackUpIsRestoredIntoANewDatabase()
    {
        if (test::testEngine() != db::Engine::Postgres)
            QSKIP("a server's book; a file's restore has tests of its own");
        if (QStandardPaths::findExecutable(QStringLiteral("pg_dump")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("pg_restore")).isEmpty())
            QSKIP("pg_dump or pg_restore not installed");
        test::TestBook book;
        book.db().insert(QStringLiteral("StockLocation"), {QStringLiteral("LocationName")}, {QStringLiteral("Saved")});
        const QString target = book.config().name + QStringLiteral("_20261217_090501");
        const auto drop = [&] { book.db().exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(target)); };
        drop();
        QTemporaryDir backups;
        const auto backup = shell::backUpBook(book.config(), backups.path(), BackedUp);
        QVERIFY2(backup.ok, qPrintable(backup.message));

        const auto restored = shell::restoreBook(book.config(), backup.file, Restored);
        QVERIFY2(restored.ok, qPrintable(restored.message));
        QVERIFY2(restored.message.contains(QStringLiteral("set name=%1 under [database]").arg(target)),
                 qPrintable(restored.message));
        db::DbConfig restoredBook = book.config();
        restoredBook.name = target;
        {
            auto copy = db::Db::open(restoredBook);
            QCOMPARE(copy->scalar(QStringLiteral("SELECT COUNT(*) FROM StockLocation")).toInt(), 2);
            QCOMPARE(copy->scalar(QStringLiteral("SELECT COUNT(*) FROM userrights")).toInt(), 83);
            QCOMPARE(shell::failedChecks(*copy).size(), 0);
        }
        drop();

        breakACheck(book.db());
        QVERIFY(QFile::remove(backup.file));
        const QString damaged = dumpedWithoutChecks(book.config(), backups.path()); // the back-up refuses to write it
        QVERIFY(!damaged.isEmpty());
        const auto refused = shell::restoreBook(book.config(), damaged, Restored);
        QVERIFY(!refused.ok);
        QVERIFY2(refused.message.contains(QLatin1String("it breaks the book's checks")), qPrintable(refused.message));
        QVERIFY2(refused.message.endsWith(QLatin1String("Nothing was changed.")), qPrintable(refused.message));
        QCOMPARE(book.db().scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {target}).toInt(), 0);
    }

    // Two back-ups of a server's book in one second are restored into two
    // new databases, the second one's numbered as its archive is.
    void aSecondBackUpOfASecondIsRestoredIntoItsOwnDatabase()
    {
        if (test::testEngine() != db::Engine::Postgres)
            QSKIP("a server's book");
        if (QStandardPaths::findExecutable(QStringLiteral("pg_dump")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("pg_restore")).isEmpty())
            QSKIP("pg_dump or pg_restore not installed");
        test::TestBook book;
        const QString first = book.config().name + QStringLiteral("_20261217_090501");
        const QString second = first + QStringLiteral("_2");
        const auto drop = [&] {
            for (const QString& name : {first, second})
                book.db().exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
        };
        drop();
        QTemporaryDir backups;
        const auto one = shell::backUpBook(book.config(), backups.path(), BackedUp);
        const auto two = shell::backUpBook(book.config(), backups.path(), BackedUp);
        QVERIFY2(one.ok, qPrintable(one.message));
        QVERIFY2(two.ok, qPrintable(two.message));
        QCOMPARE(QFileInfo(two.file).fileName(), QStringLiteral("kavri-20261217-090501-2.dump"));

        const auto restoredOne = shell::restoreBook(book.config(), one.file, Restored);
        const auto restoredTwo = shell::restoreBook(book.config(), two.file, Restored);
        drop();
        QVERIFY2(restoredOne.ok, qPrintable(restoredOne.message));
        QVERIFY2(restoredTwo.ok, qPrintable(restoredTwo.message));
        QVERIFY2(restoredOne.message.contains(QStringLiteral("set name=%1 under").arg(first)),
                 qPrintable(restoredOne.message));
        QVERIFY2(restoredTwo.message.contains(QStringLiteral("set name=%1 under").arg(second)),
                 qPrintable(restoredTwo.message));
    }

    // A server's restore on a computer without pg_restore names the package
    // to install, as the back-up does for pg_dump, and makes no database.
    void aPgRestoreThatIsNotThereIsNamed()
    {
        if (test::testEngine() != db::Engine::Postgres)
            QSKIP("a server's book");
        if (QStandardPaths::findExecutable(QStringLiteral("pg_dump")).isEmpty())
            QSKIP("pg_dump not installed");
        test::TestBook book;
        const QString target = book.config().name + QStringLiteral("_20261217_090501");
        book.db().exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(target));
        QTemporaryDir backups, bin;
        const auto backup = shell::backUpBook(book.config(), backups.path(), BackedUp);
        QVERIFY2(backup.ok, qPrintable(backup.message));
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.path().toLocal8Bit());
        const auto restored = shell::restoreBook(book.config(), backup.file, Restored);
        qputenv("PATH", path);
        QVERIFY(!restored.ok);
        QCOMPARE(restored.message,
                 QStringLiteral("The back-up %1 was not restored: pg_restore could not be started; install the "
                                "PostgreSQL client on this computer (the package postgresql-client), then restore "
                                "again. Nothing was changed.")
                     .arg(native(backup.file)));
        QCOMPARE(book.db().scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {target}).toInt(), 0);
    }

    // A back-up of a damaged book was reported made (exit 0, its copy
    // printed) where its restore refused the copy: a leaf page of an index
    // copied over another of the same index, or a book that breaks a check;
    // and a book whose pages SQLite could not read was said to be refused
    // by the folder. The back-up checks its copy as the restore does,
    // names the book and what was found, leaves no copy and exits 1.
    void aBackUpOfADamagedBookIsRefusedAndNamesTheDamage_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("said"); // what follows the book's place
        QTest::addColumn<QString>("found");
        QTest::newRow("an index page copied over another")
            << QStringLiteral("index")
            << QStringLiteral(" was not backed up, for a restore would refuse its copy: it is damaged (")
            << QStringLiteral("missing from index AccLevel3Level2");
        QTest::newRow("a table's pages overwritten")
            << QStringLiteral("bytes")
            << QStringLiteral(" is damaged: SQLite cannot read it to copy it (database disk image is malformed). No "
                              "back-up was made, and the book is left as it was; kavri-check names the damage.")
            << QString();
        QTest::newRow("a check it breaks")
            << QStringLiteral("check")
            << QStringLiteral(" was not backed up, for a restore would refuse its copy: it breaks the book's checks "
                              "(months of accounts (AccountMonths) that differ from their ledger lines: 1). The copy "
                              "was removed, and the book is left as it was; kavri-check names what it finds.")
            << QString();
    }

    void aBackUpOfADamagedBookIsRefusedAndNamesTheDamage()
    {
        QFETCH(QString, damage);
        QFETCH(QString, said);
        QFETCH(QString, found);
        const bool pages = damage != QLatin1String("check");
        if (pages && test::testEngine() != db::Engine::Sqlite)
            QSKIP("a book file's pages; a server keeps its own");
        if (pgDumpMissing())
            QSKIP("pg_dump not installed");
        test::TestBook book;
        QTemporaryDir home, place, folder;
        db::DbConfig config = book.config();
        if (pages) {
            config = closedBook(place.path());
            addAccounts(config);
            damageBook(config.file, damage);
        } else {
            breakACheck(book.db());
        }
        const FileState before = pages ? FileState::of(config.file) : FileState();

        const Run run = runBackupProgram({folder.path()}, settingsNaming(home, config));
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.output.startsWith(shell::bookPlace(config) + said), qPrintable(run.output));
        QVERIFY2(run.output.contains(found), qPrintable(run.output));
        QVERIFY2(!run.output.contains(QLatin1String("folder")), qPrintable(run.output));
        QCOMPARE(filesIn(folder.path()), QStringList());
        if (pages)
            QVERIFY(FileState::of(config.file) == before);
    }

    // A book's file cut short after its header (head -c 60 BOOK >
    // dir/book.db) was refused by the check and the back-up, which left a
    // log and shared memory beside it (book.db-wal, book.db-shm). Each of
    // the programs refuses it and leaves its folder as it was.
    void aCutBookGetsNoFileBesideIt_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("kavri") << QStringLiteral("kavri") << 0;
        QTest::newRow("kavri-backup") << QStringLiteral(KAVRI_BACKUP_PROGRAM) << 1;
        QTest::newRow("kavri-check") << QStringLiteral(KAVRI_CHECK_PROGRAM) << 2;
    }

    void aCutBookGetsNoFileBesideIt()
    {
        QFETCH(QString, program);
        QFETCH(int, exitCode);
        if (test::testEngine() != db::Engine::Sqlite)
            QSKIP("a file");
        QTemporaryDir place, cut, home, folder;
        const QString whole = closedBook(place.path()).file;
        const QString file = cut.filePath(QStringLiteral("book.db"));
        {
            QFile from(whole), to(file);
            QVERIFY(from.open(QIODevice::ReadOnly) && to.open(QIODevice::WriteOnly));
            to.write(from.read(60));
        }
        QCOMPARE(FileState::of(file).bytes.mid(18, 2), QByteArray("\x02\x02", 2)); // a book in write-ahead mode
        dateBack(file);
        const FileState before = FileState::of(file);
        const QString configHome = settingsNaming(home, shell::fileBook(file));

        QString said;
        if (program == QLatin1String("kavri")) {
            QSettings settings(configHome + QStringLiteral("/Kavri/kavri.conf"), QSettings::IniFormat);
            QVERIFY_THROWS_EXCEPTION(shell::BookProblem, shell::openSettingsBook(settings));
        } else {
            const Run run = runProgram(program, program.endsWith(QLatin1String("kavri-check")) ? QStringList{file}
                                                                                           : QStringList{folder.path()},
                                       configHome);
            QCOMPARE(run.exitCode, exitCode);
            QVERIFY2(run.output.contains(native(file)), qPrintable(run.output));
        }
        QCOMPARE(filesIn(cut.path()), QStringList{QStringLiteral("book.db")});
        QVERIFY(FileState::of(file) == before);
        QCOMPARE(filesIn(folder.path()), QStringList());
    }

    // A back-up into a folder another back-up (or a restore) holds waited
    // without a word, for ever where that one hung. It says within a few
    // seconds that it waits, and for what, and goes on when the other ends.
    void aBackUpWaitingForTheFolderSaysSo()
    {
        if (pgDumpMissing())
            QSKIP("pg_dump not installed");
        test::TestBook book;
        QTemporaryDir home, folder;
        LockHolder other(folder.path(), std::nullopt);
        QVERIFY(other.holding());
        Running backup(QStringLiteral(KAVRI_BACKUP_PROGRAM), {folder.path()}, settingsNaming(home, book.config()));
        const QString waiting = QStringLiteral("Waiting for the folder %1: another back-up into it, or a restore of a "
                                               "book in it, holds it. This back-up goes on as soon as that one ends.")
                                    .arg(native(folder.path()));
        QVERIFY2(backup.says(waiting), qPrintable(backup.errors()));
        other.kill();
        const Run run = backup.finished();
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QCOMPARE(filesIn(folder.path()).size(), 1);
    }

    // A back-up of a book a restore was replacing waited 15 s without a
    // word, then said the folder refused the copy ("database is locked").
    // It says it waits for the book, which a restore holds, and copies the
    // book once the restore lets go.
    void aBackUpOfABookARestoreHoldsWaitsForItAndSaysSo()
    {
        if (test::testEngine() != db::Engine::Sqlite)
            QSKIP("a book file; a server's restore loads a database of its own");
        QTemporaryDir place, home, folder;
        const db::DbConfig config = closedBook(place.path());
        std::optional<db::SqliteFileLock> restoring(std::in_place, config.file); // as a restore holds the book
        QVERIFY(restoring->held());
        QVERIFY(db::heldAgainstReaders(config.file));
        Running backup(QStringLiteral(KAVRI_BACKUP_PROGRAM), {folder.path()}, settingsNaming(home, config));
        const QString waiting = QStringLiteral("Waiting for the book %1: a restore holds it while it puts a back-up in "
                                               "its place. This back-up goes on as soon as the restore ends.")
                                    .arg(native(config.file));
        QVERIFY2(backup.says(waiting), qPrintable(backup.errors()));
        restoring.reset();
        QVERIFY(!db::heldAgainstReaders(config.file));
        const Run run = backup.finished();
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QVERIFY2(!run.output.contains(QLatin1String("could not be written")), qPrintable(run.output));
        QCOMPARE(filesIn(folder.path()).size(), 1);
    }

    // A pg_dump whose server stopped answering (or that waits for a lock
    // another holds there) was waited for without a word and without end.
    // It is still never cut short (a large book's dump takes long), but
    // once it has read and written nothing for a while the back-up says it
    // waits for the server, and goes on when the server does.
    void aQuietPgDumpIsSaidAndWaitedFor()
    {
        if (test::testEngine() != db::Engine::Postgres)
            QSKIP("the back-up of a PostgreSQL book");
        if (pgDumpMissing())
            QSKIP("pg_dump not installed");
        test::TestBook book;
        QTemporaryDir folder;
        auto holder = book.openAnother();
        std::optional<db::Transaction> locking(holder->transaction());
        holder->exec(QStringLiteral("LOCK TABLE Brands IN ACCESS EXCLUSIVE MODE")); // pg_dump waits for it

        std::mutex guard;
        QStringList said;
        shell::WaitNotes notes;
        notes.quietAfter = std::chrono::seconds(1);
        notes.say = [&](const QString& text) {
            const std::lock_guard lock(guard);
            said << text;
        };
        shell::BackupResult result;
        std::unique_ptr<QThread> backup(
            QThread::create([&] { result = shell::backUpBook(book.config(), folder.path(), BackedUp, notes); }));
        backup->start();
        const QString waiting = QStringLiteral("Waiting for the PostgreSQL server %1:%2: pg_dump has read and written "
                                               "nothing for ")
                                    .arg(book.config().host)
                                    .arg(book.config().port);
        const auto saidWaiting = [&] {
            const std::lock_guard lock(guard);
            return !said.isEmpty() && said.first().startsWith(waiting);
        };
        QTRY_VERIFY_WITH_TIMEOUT(saidWaiting(), 60000);
        locking->rollback();
        locking.reset();
        QVERIFY(backup->wait(120000));
        QVERIFY2(result.ok, qPrintable(result.message));
        QVERIFY2(said.first().endsWith(QLatin1String("The back-up waits on; stop it (Ctrl+C) to give up, which leaves "
                                                     "nothing behind.")),
                 qPrintable(said.first()));
    }

    // A killed back-up's pg_dump and a killed restore's pg_restore went on
    // after their starter was gone. They end with it.
    void aServerProgramEndsWithTheProgramThatStartedIt_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("pg_dump of a back-up") << QStringLiteral("pg_dump");
        QTest::newRow("pg_restore of a restore") << QStringLiteral("pg_restore");
    }

    void aServerProgramEndsWithTheProgramThatStartedIt()
    {
        QFETCH(QString, program);
        if (test::testEngine() != db::Engine::Postgres)
            QSKIP("the back-up and restore of a PostgreSQL book");
        if (clientProgramsMissing())
            QSKIP("pg_dump or pg_restore not installed");
        test::TestBook book;
        dropDatabase(book, restoredDatabase(book));
        QTemporaryDir home, folder;
        const auto backup = shell::backUpBook(book.config(), folder.path(), BackedUp);
        QVERIFY2(backup.ok, qPrintable(backup.message));
        // Answers for its version, as the back-up asks first; else hangs.
        FakeProgram hanging(program, QStringLiteral("[ \"$1\" = --version ] && exec {real} --version\n"
                                                    "echo $$ > {dir}/pid\nexec sleep 300\n"));
        const QStringList arguments = program == QLatin1String("pg_dump")
                                          ? QStringList{folder.path()}
                                          : QStringList{QStringLiteral("--restore"), backup.file};
        Running started(QStringLiteral(KAVRI_BACKUP_PROGRAM), arguments, settingsNaming(home, book.config()),
                        hanging.folder());
        QVERIFY2(hanging.waitFor(QStringLiteral("pid")), qPrintable(started.errors()));
        const qint64 pid = numberIn(hanging.file(QStringLiteral("pid")));
        QVERIFY(pid > 0 && !ended(pid));
        started.killHard();
        QTRY_VERIFY_WITH_TIMEOUT(ended(pid), 30000);
        dropDatabase(book, restoredDatabase(book));
    }

    // A restore killed once pg_restore had loaded the whole book, before it
    // was checked, left a database that held it: a restore of the same
    // archive run again was refused ("already holds a book"). The restore
    // run again finishes the job: it knows the database a stopped restore
    // loaded, loads it anew and checks it.
    void aRestoreRunAgainAfterAKilledOneFinishesTheJob()
    {
        if (test::testEngine() != db::Engine::Postgres)
            QSKIP("the restore of a PostgreSQL book; a file's has tests of its own");
        if (clientProgramsMissing())
            QSKIP("pg_dump or pg_restore not installed");
        test::TestBook book;
        StoppedServerRestore r(book);
        QVERIFY2(r.backup.ok, qPrintable(r.backup.message));
        // The whole archive loaded, then the restore killed before its check.
        {
            Running killed(QStringLiteral(KAVRI_BACKUP_PROGRAM), {QStringLiteral("--restore"), r.backup.file},
                           settingsNaming(r.home, book.config()), r.loadsThenHangs.folder());
            QVERIFY2(r.loadsThenHangs.waitFor(QStringLiteral("loaded")), qPrintable(killed.errors()));
            killed.killHard();
        }
        QVERIFY(db::Db::open(r.restored())->tableExists(QStringLiteral("businessinfo")));

        const auto again = shell::restoreBook(book.config(), r.backup.file, Restored);
        QVERIFY2(again.ok, qPrintable(again.message));
        QVERIFY2(again.message.contains(QStringLiteral("set name=%1 under [database]").arg(r.target)),
                 qPrintable(again.message));
        {
            auto copy = db::Db::open(r.restored());
            QCOMPARE(copy->scalar(QStringLiteral("SELECT COUNT(*) FROM userrights")).toInt(), 83);
            QCOMPARE(shell::failedChecks(*copy).size(), 0);
        }
        QVERIFY(book.db()
                    .scalar(QStringLiteral("SELECT shobj_description(oid, 'pg_database') FROM pg_database "
                                           "WHERE datname = ?"),
                            {r.target})
                    .isNull());
    }

    // What a restore run again clears is only what a stopped restore left:
    // a database a finished restore checked, and one another restore is
    // loading now, are left as they are, and the restore says which.
    void aRestoreLeavesADatabaseThatHoldsABook_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("said"); // {database} the new database, {server} host:port
        QTest::newRow("a finished restore")
            << QStringLiteral("finished")
            << QStringLiteral("was not restored: the database \"{database}\" on the server already holds a book. "
                              "Nothing was changed.");
        QTest::newRow("a restore under way")
            << QStringLiteral("under way")
            << QStringLiteral("Another restore into the database \"{database}\" on the PostgreSQL server {server} is "
                              "under way. Nothing was changed.");
    }

    void aRestoreLeavesADatabaseThatHoldsABook()
    {
        QFETCH(QString, holder);
        QFETCH(QString, said);
        if (test::testEngine() != db::Engine::Postgres)
            QSKIP("the restore of a PostgreSQL book");
        if (clientProgramsMissing())
            QSKIP("pg_dump or pg_restore not installed");
        test::TestBook book;
        StoppedServerRestore r(book);
        QVERIFY2(r.backup.ok, qPrintable(r.backup.message));
        std::optional<Running> underWay;
        if (holder == QLatin1String("finished")) {
            const auto first = shell::restoreBook(book.config(), r.backup.file, Restored);
            QVERIFY2(first.ok, qPrintable(first.message));
        } else {
            underWay.emplace(QStringLiteral(KAVRI_BACKUP_PROGRAM), QStringList{QStringLiteral("--restore"), r.backup.file},
                             settingsNaming(r.home, book.config()), r.loadsThenHangs.folder());
            QVERIFY2(r.loadsThenHangs.waitFor(QStringLiteral("loaded")), qPrintable(underWay->errors()));
        }

        const auto again = shell::restoreBook(book.config(), r.backup.file, Restored);
        QVERIFY(!again.ok);
        QVERIFY2(again.message.endsWith(
                     QString(said)
                         .replace(QLatin1String("{database}"), r.target)
                         .replace(QLatin1String("{server}"),
                                  QStringLiteral("%1:%2").arg(book.config().host).arg(book.config().port))),
                 qPrintable(again.message));
        QCOMPARE(db::Db::open(r.restored())->scalar(QStringLiteral("SELECT COUNT(*) FROM userrights")).toInt(), 83);
        underWay.reset();
    }

    // Two restores of one book in the same second: the second was refused,
    // the replaced book's dated name being taken. It takes the next number,
    // as a second back-up of a second does.
    void aSecondRestoreOfASecondKeepsTheReplacedBookUnderANumber()
    {
        if (test::testEngine() != db::Engine::Sqlite)
            QSKIP("a book file");
        QTemporaryDir place, backups;
        const db::DbConfig config = closedBook(place.path());
        const auto backup = shell::backUpBook(config, backups.path(), BackedUp);
        QVERIFY2(backup.ok, qPrintable(backup.message));
        const auto first = shell::restoreBook(config, backup.file, Restored);
        QVERIFY2(first.ok, qPrintable(first.message));
        const auto second = shell::restoreBook(config, backup.file, Restored);
        QVERIFY2(second.ok, qPrintable(second.message));
        const QString kept = place.filePath(QStringLiteral("kavri-replaced-20261218-100000-2.db"));
        QVERIFY2(second.message.endsWith(QStringLiteral("The book it replaced is kept as %1.").arg(native(kept))),
                 qPrintable(second.message));
        QCOMPARE(sortedFilesIn(place.path()), (QStringList{QStringLiteral("kavri-replaced-20261218-100000-2.db"),
                                                           QStringLiteral("kavri-replaced-20261218-100000.db"),
                                                           QStringLiteral("kavri.db")}));
    }

    // The partial copy a killed restore left beside the book stayed when
    // the next restore was refused. It goes, whatever the restore then finds.
    void aKilledRestoresPartialCopyGoesEvenWhenTheNextIsRefused()
    {
        if (test::testEngine() != db::Engine::Sqlite)
            QSKIP("a book file");
        QTemporaryDir place;
        const db::DbConfig config = closedBook(place.path());
        for (const char* name : {".kavri.db.Qw3rTy.part", ".kavri.db.Qw3rTy.part-journal"}) {
            QFile partial(place.filePath(QLatin1String(name)));
            QVERIFY(partial.open(QIODevice::WriteOnly));
            partial.write("half a copy");
        }
        const auto refused = shell::restoreBook(config, place.filePath(QStringLiteral("gone.db")), Restored);
        QVERIFY(!refused.ok);
        QVERIFY2(refused.message.contains(QLatin1String("does not exist")), qPrintable(refused.message));
        QCOMPARE(filesIn(place.path()), QStringList{QStringLiteral("kavri.db")});
    }

    // A folder users may write into but not read (mode 1733, a drop box)
    // was refused as one that "cannot be locked for the back-up". The
    // refusal says the back-up needs to read it, and why.
    void aFolderTheUserMayNotReadIsNamedAsSuch()
    {
        if (pgDumpMissing())
            QSKIP("pg_dump not installed");
        const auto nobody = otherUser("nobody");
        if (::geteuid() != 0 || !nobody)
            QSKIP("a back-up as the user nobody needs root and that user");
        test::TestBook book;
        QTemporaryDir place, own;
        const db::DbConfig config = bookFor(*nobody, book, own);
        QVERIFY(book.engine() != db::Engine::Sqlite || !config.file.isEmpty());
        const QString dropBox = sharedFolder(place, 01733);
        QVERIFY(!dropBox.isEmpty());
        shell::BackupResult result;
        {
            const AsUser asNobody(*nobody);
            QVERIFY(asNobody.acting());
            result = shell::backUpBook(config, dropBox, BackedUp);
        }
        QVERIFY(!result.ok);
        QCOMPARE(result.message, QStringLiteral("The back-up needs to read the folder %1, and this user may not "
                                                "(Permission denied): it locks the folder while it writes into it, "
                                                "and clears what an interrupted back-up left there. Name a folder this "
                                                "user may read and write.")
                                     .arg(native(dropBox)));
        QCOMPARE(filesIn(dropBox), QStringList());
    }

    // A user who may read the book but not write its folder could not back
    // it up, and the refusal blamed the folder of the copy ("attempt to
    // write a readonly database"). It names the book and what it needs.
    void aBookInAFolderTheUserMayNotWriteIsNamed()
    {
        if (test::testEngine() != db::Engine::Sqlite)
            QSKIP("a book file");
        const auto nobody = otherUser("nobody");
        if (::geteuid() != 0 || !nobody)
            QSKIP("a back-up as the user nobody needs root and that user");
        QTemporaryDir place, backups;
        const db::DbConfig config = closedBook(place.path());
        QCOMPARE(::chmod(QFile::encodeName(place.path()).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(config.file).constData(), 0644), 0);
        const QString folder = sharedFolder(backups);
        QVERIFY(!folder.isEmpty());
        const FileState before = FileState::of(config.file);
        shell::BackupResult result;
        {
            const AsUser asNobody(*nobody);
            QVERIFY(asNobody.acting());
            result = shell::backUpBook(config, folder, BackedUp);
        }
        QVERIFY(!result.ok);
        QVERIFY2(result.message.startsWith(
                     QStringLiteral("The book %1 cannot be read for the back-up by this user: every reader of a book "
                                    "keeps SQLite's log and shared memory beside it, in the folder %2, and this user "
                                    "may not write there (")
                         .arg(native(config.file), native(place.path()))),
                 qPrintable(result.message));
        QVERIFY2(result.message.endsWith(QLatin1String("Back up as a user who may write that folder, such as the "
                                                       "book's owner; nothing was copied.")),
                 qPrintable(result.message));
        QCOMPARE(filesIn(folder), QStringList());
        QCOMPARE(filesIn(place.path()), QStringList{QStringLiteral("kavri.db")});
        QVERIFY(FileState::of(config.file) == before);
    }

    // The folder lock's descriptor closed twice went through every test:
    // the second close may take a descriptor another thread has just opened
    // (its own lock of the folder, say). It is closed once, however the lock
    // was taken or refused.
    void aFolderLockClosesItsDescriptorOnce_data()
    {
        QTest::addColumn<QString>("taken");
        QTest::newRow("held") << QStringLiteral("held");
        QTest::newRow("busy") << QStringLiteral("busy");
        QTest::newRow("waited for") << QStringLiteral("waited for");
    }

    void aFolderLockClosesItsDescriptorOnce()
    {
        QFETCH(QString, taken);
        QTemporaryDir folder;
        std::optional<LockHolder> other;
        if (taken != QLatin1String("held"))
            QVERIFY(other.emplace(folder.path(), std::nullopt).holding());
        std::unique_ptr<QThread> ending;
        if (taken == QLatin1String("waited for")) {
            ending.reset(QThread::create([&other] {
                QThread::msleep(200);
                other->kill();
            }));
            ending->start();
        }
        int descriptor = -1;
        {
            const FolderLock lock(folder.path(), taken == QLatin1String("busy") ? FolderLock::Wait::No
                                                                             : FolderLock::Wait::WhileHeld);
            QCOMPARE(lock.held(), taken != QLatin1String("busy"));
            descriptor = descriptorOf(folder.path());
            QVERIFY(descriptor >= 0);
            watchedCloses = 0;
            watchedDescriptor = descriptor;
        }
        // The number, taken at once by another file, stays that file's.
        QFile next(folder.filePath(QStringLiteral("next")));
        QVERIFY(next.open(QIODevice::WriteOnly));
        watchedDescriptor = -1;
        QCOMPARE(watchedCloses.load(), 1);
        QVERIFY(::fcntl(next.handle(), F_GETFD) != -1);
        if (ending)
            ending->wait();
    }
};

KAVRI_GUILESS_TEST_MAIN(BackupTest)
#include "tst_backup.moc"
