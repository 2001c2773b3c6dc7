#include "shell/backup.h"

#include "platform/core/folderlock.h"
#include "platform/core/safewrite.h"
#include "platform/db/db.h"
#include "platform/db/sqlitefile.h"
#include "shell/bookcheck.h"
#include "shell/bookdatabase.h"
#include "shell/clientprogram.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace kavri::shell {

namespace {

QString stamp(const QDateTime& when)
{
    return when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

// A book SQLite cannot read to copy it: its pages are damaged.
QString bookDamaged(const db::DbConfig& config, const QString& why)
{
    return QStringLiteral("%1 is damaged: SQLite cannot read it to copy it (%2). No back-up was made, and the book is "
                          "left as it was; kavri-check names the damage. Restore your latest back-up in its place with "
                          "kavri-backup --restore.")
        .arg(bookPlace(config), why);
}

// The book to copy, opened without ever making one: a missing file or a
// database without a book is refused.
QString checkBook(const db::DbConfig& config)
{
    const bool sqlite = config.engine == db::Engine::Sqlite;
    if (sqlite && QFileInfo(config.file).isDir())
        return QStringLiteral("%1 is a folder, not the file of a book; there is nothing to back up. Name the book's own "
                              "file under [database] as file= in the settings.")
            .arg(bookPlace(config));
    if (sqlite && !QFileInfo(config.file).isFile())
        return QStringLiteral("%1 does not exist; there is nothing to back up.").arg(bookPlace(config));
    const QString probe = QStringLiteral("businessinfo");
    try {
        // A file is read without writing to it: one that holds no book is left as it is.
        const bool holds = sqlite ? db::sqliteFileHolds(config.file, probe, config.busyTimeoutMs)
                                  : db::Db::open(config)->tableExists(probe);
        if (!holds)
            return QStringLiteral("%1 holds no book; there is nothing to back up.").arg(bookPlace(config));
    } catch (const db::DbError& e) {
        return e.isDamaged() ? bookDamaged(config, e.message()) : bookProblem(config, e).text();
    }
    return {};
}

// Why the copy is not there, with what is left as it was.
QString copyNotWritten(const QString& temporary, const QString& why)
{
    return QStringLiteral("The copy could not be written into the folder %1 (%2); the book is left as it was.")
        .arg(nativePath(QFileInfo(temporary).absolutePath()), why);
}

// Why a copy that was written is not kept: it is one its restore refuses
// (whyCopyRefused), or the book has the form of a newer program, whose
// back-ups that program makes. Throws DbError and BookProblem.
QString whyCopyNotKept(const db::DbConfig& config, db::Db& copy)
{
    if (const QString newer = newerFormVersion(copy); !newer.isEmpty())
        return QStringLiteral("%1 was written by version %2 of Kavri Point of Sale, newer than this one (%3): back it "
                              "up with version %2 or later. No back-up was made, and the book is left as it was.")
            .arg(bookPlace(config), newer, programVersion());
    if (const QString why = whyCopyRefused(copy); !why.isEmpty())
        return QStringLiteral("%1 was not backed up, for a restore would refuse its copy: %2. The copy was removed, "
                              "and the book is left as it was; kavri-check names what it finds.")
            .arg(bookPlace(config), why);
    return {};
}

// A restore holds the book while it puts a back-up in its place (a lock
// against every reader, which nothing else of the program holds longer than
// a moment): the copy waits for it, saying so, and is then of the restored
// book.
void waitWhileRestoring(const QString& book, const WaitNotes& notes)
{
    QElapsedTimer waited;
    waited.start();
    bool said = false;
    while (db::heldAgainstReaders(book)) {
        if (!said && waited.elapsed() >= notes.lockAfter.count()) {
            notes(QStringLiteral("Waiting for the book %1: a restore holds it while it puts a back-up in its place. "
                                 "This back-up goes on as soon as the restore ends.")
                      .arg(nativePath(book)));
            said = true;
        }
        QThread::msleep(50);
    }
}

// Whether this user may write into a folder, as the system answers for the
// user this process acts as.
bool mayWrite(const QString& folder)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

// Why SQLite's copy of the book failed, said of what refused it: the book
// (damaged, locked by another, or in a folder this user may not write,
// where every reader keeps SQLite's log and shared memory), else the
// folder of the copy.
QString whyNotCopied(const db::DbConfig& config, const QString& temporary, const db::DbError& e)
{
    if (e.isDamaged())
        return bookDamaged(config, e.message());
    if (e.isBusy())
        return QStringLiteral("%1 was kept locked by another program longer than the back-up waits (%2), and was not "
                              "copied; the book is left as it was. Back up again in a moment.")
            .arg(bookPlace(config), e.message());
    const QString folder = QFileInfo(config.file).absolutePath();
    if (!mayWrite(folder))
        return QStringLiteral("%1 cannot be read for the back-up by this user: every reader of a book keeps SQLite's "
                              "log and shared memory beside it, in the folder %2, and this user may not write there "
                              "(%3). Back up as a user who may write that folder, such as the book's owner; nothing "
                              "was copied.")
            .arg(bookPlace(config), nativePath(folder), e.message());
    return copyNotWritten(temporary, e.message());
}

// The copy checked as its restore will check it, then made to stand alone:
// its log written into it and gone.
QString checkedSqliteCopy(const db::DbConfig& config, const QString& temporary)
{
    try {
        db::DbConfig written;
        written.file = temporary;
        auto copy = db::Db::open(written);
        if (const QString why = whyCopyNotKept(config, *copy); !why.isEmpty())
            return why;
        copy->exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
    } catch (const db::DbError& e) {
        return copyNotWritten(temporary, e.message());
    } catch (const BookProblem& problem) {
        return problem.text();
    }
    QFile::remove(db::shmFile(temporary));
    if (QFileInfo::exists(db::walFile(temporary)))
        return copyNotWritten(temporary, QStringLiteral("its log could not be written into it"));
    return {};
}

QString copySqlite(const db::DbConfig& config, const QString& temporary, const WaitNotes& notes)
{
    for (;;) {
        waitWhileRestoring(config.file, notes);
        try {
            auto book = db::Db::open(config);
            // VACUUM INTO writes a consistent snapshot, whatever other
            // connections are doing meanwhile.
            book->exec(QStringLiteral("VACUUM INTO ?"), {temporary});
            break;
        } catch (const db::DbError& e) {
            if (!e.isBusy() || !db::heldAgainstReaders(config.file))
                return whyNotCopied(config, temporary, e);
        }
        // A restore took the book as the copy began: the copy starts again
        // once it is done, from an empty file.
        QFile::resize(temporary, 0);
        QFile::remove(db::journalFile(temporary));
    }
    return checkedSqliteCopy(config, temporary);
}

// A PostgreSQL release, as its version number gives it (server_version_num,
// or one made alike from a program's version), in one order: 150006 (15)
// is 1500, 90624 (9.6) is 906.
int releaseOf(int versionNumber)
{
    return versionNumber >= 100000 ? versionNumber / 10000 * 100 : versionNumber / 100;
}

QString releaseName(int versionNumber)
{
    return versionNumber >= 100000 ? QString::number(versionNumber / 10000)
                                   : QStringLiteral("%1.%2").arg(versionNumber / 10000).arg(versionNumber / 100 % 100);
}

// The version number of what `pg_dump --version` says ("pg_dump (PostgreSQL)
// 15.6 (Debian 15.6-0+deb12u1)", "... 9.6.24"), or 0.
int dumpVersion(const QString& said)
{
    static const QRegularExpression version(QStringLiteral("\\(PostgreSQL\\)\\s+(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const auto m = version.match(said);
    if (!m.hasMatch())
        return 0;
    const int major = m.captured(1).toInt();
    if (major >= 10)
        return major * 10000 + m.captured(2).toInt();
    return major * 10000 + m.captured(2).toInt() * 100 + m.captured(3).toInt();
}

const QString DumpProgram = QStringLiteral("pg_dump");

QString dumpNotStarted()
{
    return QStringLiteral("pg_dump could not be started. Install the PostgreSQL client on this computer (the package "
                          "postgresql-client), then back up again.");
}

// This computer's pg_dump, which must be there and of the server's release
// or newer: an older one refuses to copy a newer server's database.
QString checkDumpProgram(const db::DbConfig& config)
{
    QProcess program;
    endWithStarter(program);
    program.start(DumpProgram, {QStringLiteral("--version")});
    program.waitForFinished(30000);
    if (program.error() == QProcess::FailedToStart)
        return dumpNotStarted();
    const int client = dumpVersion(QString::fromLocal8Bit(program.readAllStandardOutput()));
    int server = 0;
    try {
        auto book = db::Db::open(config);
        server = book->scalar(QStringLiteral("SELECT current_setting('server_version_num')")).toInt();
    } catch (const db::DbError& e) {
        return bookProblem(config, e).text();
    }
    if (client == 0 || releaseOf(client) >= releaseOf(server))
        return {}; // a pg_dump that does not say its version says for itself what it cannot copy
    return QStringLiteral("The pg_dump on this computer is of PostgreSQL %1, older than the server, which runs "
                          "PostgreSQL %2: it cannot copy the book. Install the PostgreSQL client of release %2 or "
                          "newer (the package postgresql-client-%2), then back up again.")
        .arg(releaseName(client), releaseName(server));
}

// What is said while pg_dump has read and written nothing for a while.
QString dumpQuiet(const db::DbConfig& config, std::chrono::seconds quiet)
{
    return QStringLiteral("Waiting for the PostgreSQL server %1:%2: pg_dump has read and written nothing for %3 s (the "
                          "server is busy with a long step, waits for a lock another holds, or does not answer). The "
                          "back-up waits on; stop it (Ctrl+C) to give up, which leaves nothing behind.")
        .arg(config.host)
        .arg(config.port)
        .arg(quiet.count());
}

// Why pg_dump stopped, said of what refused it: the folder of the copy
// (its output file), else the book's server.
QString whyNotDumped(const db::DbConfig& config, const QString& temporary, const QString& errors)
{
    if (errors.isEmpty())
        return copyNotWritten(temporary, QStringLiteral("pg_dump stopped before the copy was complete"));
    if (errors.contains(QLatin1String("output file")))
        return copyNotWritten(temporary, errors);
    return QStringLiteral("%1 could not be copied: pg_dump stopped (%2); the book is left as it was.")
        .arg(bookPlace(config), errors);
}

// pg_dump connects as the program does: to the same server as the same
// user, with the settings' TLS, so that its connection checks the server
// alike. It copies the snapshot of a transaction of the back-up's own, in
// which the book is then checked as a restore checks the copy loaded on a
// server: the rows checked are the rows copied. What the checks would bring
// up to this program's form there is rolled back.
QString dumpPostgres(const db::DbConfig& config, const QString& temporary, const WaitNotes& notes)
{
    if (const QString refused = checkDumpProgram(config); !refused.isEmpty())
        return refused;
    QProcessEnvironment environment;
    try {
        environment = config.clientEnvironment(QProcessEnvironment::systemEnvironment());
    } catch (const db::DbError& e) {
        return e.message();
    }
    try {
        auto book = db::Db::open(config);
        auto snapshot = book->transaction();
        book->exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
        const QString exported = book->scalar(QStringLiteral("SELECT pg_export_snapshot()")).toString();
        QStringList args = {QStringLiteral("--format=custom"), QStringLiteral("--file"), temporary,
                            QStringLiteral("--snapshot"), exported, QStringLiteral("--host"), config.host,
                            QStringLiteral("--port"), QString::number(config.port), QStringLiteral("--username"),
                            config.user, QStringLiteral("--no-password")};
        if (!config.schema.isEmpty())
            args << QStringLiteral("--schema") << config.schema;
        args << config.name;
        const ClientRun run = runClientProgram(DumpProgram, args, environment, notes, [&config](auto quiet) {
            return dumpQuiet(config, quiet);
        });
        if (!run.started)
            return dumpNotStarted();
        if (!run.succeeded)
            return whyNotDumped(config, temporary, run.errors);
        const QString why = whyCopyNotKept(config, *book);
        snapshot.rollback();
        return why;
    } catch (const db::DbError& e) {
        return bookProblem(config, e).text();
    } catch (const BookProblem& problem) {
        return problem.text();
    }
}

// The hidden partial copies that back-ups stopped half way (killed, or the
// computer switched off) left in a folder, with the journal SQLite keeps
// beside a copy while it writes it. Called while this back-up holds the
// folder's lock, so that none of them is being written.
void removePartialCopies(const QDir& dir)
{
    static const QRegularExpression partial(
        QStringLiteral("^\\.kavri-\\d{8}-\\d{6}\\.(db|dump)\\.\\w+\\.part(-journal|-wal|-shm)?$"));
    const QStringList hidden = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : hidden)
        if (partial.match(name).hasMatch())
            QFile::remove(dir.filePath(name));
}

// Why the back-up cannot be written into the folder it was given: it is not
// there, or it is a file.
QString whyNoFolder(const QString& folder)
{
    const QFileInfo info(folder);
    const QString named = nativePath(folder);
    if (info.isDir())
        return {};
    if (info.exists())
        return QStringLiteral("%1 is a file, not a folder. Name the folder to write the back-up into.").arg(named);
    return QStringLiteral("The folder %1 does not exist.").arg(named);
}

// Why the folder's lock could not be taken: a folder this user may write
// into but not read (a drop box) is named as such.
QString whyNotLocked(const QString& folder, const FolderLock& lock)
{
    if (lock.error() == EACCES)
        return QStringLiteral("The back-up needs to read the folder %1, and this user may not (%2): it locks the "
                              "folder while it writes into it, and clears what an interrupted back-up left there. Name "
                              "a folder this user may read and write.")
            .arg(nativePath(folder), lock.problem());
    return QStringLiteral("The folder %1 cannot be locked for the back-up (%2).").arg(nativePath(folder), lock.problem());
}

} // namespace

BackupResult backUpBook(const db::DbConfig& config, const QString& folder, const QDateTime& when,
                        const WaitNotes& notes)
{
    if (const QString refused = whyNoFolder(folder); !refused.isEmpty())
        return {false, {}, refused};
    const QDir dir(folder);
    const bool sqlite = config.engine == db::Engine::Sqlite;
    if (const QString refused = checkBook(config); !refused.isEmpty())
        return {false, {}, refused};
    // One back-up into a folder at a time, the others waiting; the lock goes
    // with its holder, however that ends.
    const auto waiting = [&notes, &folder] {
        notes(QStringLiteral("Waiting for the folder %1: another back-up into it, or a restore of a book in it, holds "
                             "it. This back-up goes on as soon as that one ends.")
                  .arg(nativePath(folder)));
    };
    const FolderLock folderLock(folder, FolderLock::Wait::WhileHeld, waiting, notes.lockAfter);
    if (!folderLock.held())
        return {false, {}, whyNotLocked(folder, folderLock)};
    removePartialCopies(dir);
    // The copy takes its name as it is finished, never another file's: a
    // second back-up of the same second (or a file of another user with the
    // name) gives it the next free one, kavri-20261217-090501-2.db.
    const QString target = dir.filePath(QStringLiteral("kavri-%1.%2").arg(stamp(when), sqlite ? "db" : "dump"));
    const WrittenFile written = writeUnderFreeName(target, [&config, &notes, sqlite](const QString& temporary) {
        return sqlite ? copySqlite(config, temporary, notes) : dumpPostgres(config, temporary, notes);
    });
    if (!written.failure.isEmpty()) {
        removePartialCopies(dir); // what the failed copy left beside its hidden file
        return {false, {}, written.failure};
    }
    return {true, written.file, {}};
}

} // namespace kavri::shell
