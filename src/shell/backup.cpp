#include "shell/backup.h"

#include "platform/core/folderlock.h"
#include "platform/core/safewrite.h"
#include "platform/db/db.h"
#include "platform/db/sqlitefile.h"
#include "shell/bookdatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

namespace kavri::shell {

namespace {

QString stamp(const QDateTime& when)
{
    return when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

// The book to copy, opened without ever making one: a missing file or a
// database without a book is refused.
QString checkBook(const db::DbConfig& config)
{
    const bool sqlite = config.engine == db::Engine::Sqlite;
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
        return bookProblem(config, e).text();
    }
    return {};
}

// Why the copy is not there, with what is left as it was.
QString copyNotWritten(const QString& temporary, const QString& why)
{
    return QStringLiteral("The copy could not be written into the folder %1 (%2); the book is left as it was.")
        .arg(nativePath(QFileInfo(temporary).absolutePath()), why);
}

QString copySqlite(const db::DbConfig& config, const QString& temporary)
{
    try {
        auto book = db::Db::open(config);
        // VACUUM INTO writes a consistent snapshot, whatever other
        // connections are doing meanwhile.
        book->exec(QStringLiteral("VACUUM INTO ?"), {temporary});
    } catch (const db::DbError& e) {
        return copyNotWritten(temporary, e.message());
    }
    return {};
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

// pg_dump connects as the program does: to the same server as the same
// user, with the settings' TLS, so that its connection checks the server
// alike.
QString dumpPostgres(const db::DbConfig& config, const QString& temporary)
{
    if (const QString refused = checkDumpProgram(config); !refused.isEmpty())
        return refused;
    QProcess dump;
    try {
        dump.setProcessEnvironment(config.clientEnvironment(QProcessEnvironment::systemEnvironment()));
    } catch (const db::DbError& e) {
        return e.message();
    }
    QStringList args = {QStringLiteral("--format=custom"), QStringLiteral("--file"), temporary,
                        QStringLiteral("--host"), config.host, QStringLiteral("--port"), QString::number(config.port),
                        QStringLiteral("--username"), config.user, QStringLiteral("--no-password")};
    if (!config.schema.isEmpty())
        args << QStringLiteral("--schema") << config.schema;
    args << config.name;
    dump.start(DumpProgram, args);
    if (dump.waitForFinished(-1) && dump.exitStatus() == QProcess::NormalExit && dump.exitCode() == 0)
        return {};
    if (dump.error() == QProcess::FailedToStart)
        return dumpNotStarted();
    const QString why = QString::fromLocal8Bit(dump.readAllStandardError()).trimmed();
    return copyNotWritten(temporary,
                          why.isEmpty() ? QStringLiteral("pg_dump stopped before the copy was complete") : why);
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

} // namespace

BackupResult backUpBook(const db::DbConfig& config, const QString& folder, const QDateTime& when)
{
    if (const QString refused = whyNoFolder(folder); !refused.isEmpty())
        return {false, {}, refused};
    const QDir dir(folder);
    const bool sqlite = config.engine == db::Engine::Sqlite;
    if (const QString refused = checkBook(config); !refused.isEmpty())
        return {false, {}, refused};
    // One back-up into a folder at a time, the others waiting; the lock goes
    // with its holder, however that ends.
    const FolderLock folderLock(folder, FolderLock::Wait::WhileHeld);
    if (!folderLock.held())
        return {false, {}, QStringLiteral("The folder %1 cannot be locked for the back-up (%2).")
                               .arg(nativePath(folder), folderLock.problem())};
    removePartialCopies(dir);
    // The copy takes its name as it is finished, never another file's: a
    // second back-up of the same second (or a file of another user with the
    // name) gives it the next free one, kavri-20261217-090501-2.db.
    const QString target = dir.filePath(QStringLiteral("kavri-%1.%2").arg(stamp(when), sqlite ? "db" : "dump"));
    const WrittenFile written = writeUnderFreeName(target, [&config, sqlite](const QString& temporary) {
        return sqlite ? copySqlite(config, temporary) : dumpPostgres(config, temporary);
    });
    if (!written.failure.isEmpty()) {
        removePartialCopies(dir); // what the failed copy left beside its hidden file
        return {false, {}, written.failure};
    }
    return {true, written.file, {}};
}

} // namespace kavri::shell
