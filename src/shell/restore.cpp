#include "shell/restore.h"

#include "platform/core/folderlock.h"
#include "platform/core/safewrite.h"
#include "platform/db/db.h"
#include "platform/db/sqlitefile.h"
#include "shell/bookcheck.h"
#include "shell/bookdatabase.h"
#include "shell/clientprogram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include <unistd.h>

namespace kavri::shell {

namespace {

const QString ProbeTable = QStringLiteral("businessinfo");

RestoreResult refused(const QString& why)
{
    return {false, why + QStringLiteral(" Nothing was changed.")};
}

RestoreResult notRestored(const QString& copy, const QString& why)
{
    return refused(QStringLiteral("The back-up %1 was not restored: %2.").arg(nativePath(copy), why));
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// SQLite ---------------------------------------------------------------------------------------

// The files SQLite keeps beside a database file that hold part of it: its
// log and its rollback journal. Its shared memory holds nothing the log
// does not.
QStringList ownFiles(const QString& file)
{
    return {db::walFile(file), db::journalFile(file)};
}

// How many names the replaced book tries: its own and the numbered ones.
constexpr int MostKeptNames = 1000;

// The name the book a restore replaces keeps beside the restored one, dated:
// kavri.db becomes kavri-replaced-20261217-090501.db.
QString datedName(const QString& book, const QDateTime& when)
{
    const QFileInfo info(book);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return info.absoluteDir().filePath(
        QStringLiteral("%1-replaced-%2%3").arg(base, when.toString(QStringLiteral("yyyyMMdd-HHmmss")), suffix));
}

// The dated name, or where a file (or its log) holds it, the first free
// numbered one, kavri-replaced-20261217-090501-2.db, as the back-ups' names
// take. Chosen under the lock of the book's folder, which every restore of
// a book there holds. Empty when none is free.
QString keptName(const QString& dated)
{
    const auto taken = [](const QString& path) { return QFileInfo(path).exists() || QFileInfo(path).isSymLink(); };
    for (int number = 1; number <= MostKeptNames; ++number) {
        const QString name = freeName(dated, number);
        if (!taken(name) && !taken(ownFiles(name).at(0)) && !taken(ownFiles(name).at(1)))
            return name;
    }
    return {};
}

QString copyFile(const QString& from, const QString& to)
{
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return out.errorString();
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    std::vector<char> chunk(1 << 20);
    for (;;) {
        const qint64 read = in.read(chunk.data(), qint64(chunk.size()));
        if (read < 0)
            return in.errorString();
        if (read == 0)
            return {};
        if (const QString failed = writeWhole(out, chunk.data(), read); !failed.isEmpty())
            return failed;
    }
}

// The back-up copied to the temporary file beside the book (with its log,
// should it have one), checked there, its log written into it and synced,
// so that it stands alone. The back-up itself is only read, as a file: no
// connection opens it. Returns why it is no sound book.
QString preparedCopy(const QString& copy, const QString& temporary)
{
    QString failed = copyFile(copy, temporary);
    if (failed.isEmpty() && QFileInfo::exists(db::walFile(copy)))
        failed = copyFile(db::walFile(copy), db::walFile(temporary));
    if (!failed.isEmpty())
        return QStringLiteral("it cannot be copied beside the book (%1)").arg(failed);
    try {
        db::DbConfig config;
        config.file = temporary;
        auto book = db::Db::open(config);
        if (const QString why = whyCopyRefused(*book); !why.isEmpty())
            return why;
        book->exec(QStringLiteral("PRAGMA journal_mode = DELETE")); // its log into it, and gone
    } catch (const db::DbError& e) {
        return QStringLiteral("it cannot be read as a book (%1)").arg(e.message());
    }
    QFile::remove(db::shmFile(temporary));
    if (QFileInfo::exists(db::walFile(temporary)) || !syncToDisk(temporary))
        return QStringLiteral("its copy beside the book could not be written to the disk");
    return {};
}

// Gives the book's name to the checked copy. The book that was there steps
// aside first under the kept name, with its log and journal, and its shared
// memory goes; where the folder allows a second name of a file, the book
// keeps its own name until the copy takes it. A step that fails undoes
// those before it. Returns why it failed.
QString putInPlace(const QString& temporary, const QString& book, const QString& kept)
{
    const auto name = [](const QString& path) { return QFile::encodeName(path); };
    std::vector<std::pair<QString, QString>> renamed;
    bool linked = false;
    const auto undo = [&] {
        for (auto it = renamed.rbegin(); it != renamed.rend(); ++it)
            ::rename(name(it->second).constData(), name(it->first).constData());
        if (linked)
            ::unlink(name(kept).constData());
    };
    const auto move = [&](const QString& from, const QString& to) {
        if (::rename(name(from).constData(), name(to).constData()) != 0)
            return false;
        renamed.emplace_back(from, to);
        return true;
    };
    const auto failed = [&](const QString& path) {
        const QString why = QStringLiteral("%1: %2").arg(nativePath(path), systemError());
        undo();
        return why;
    };
    if (QFileInfo::exists(book)) {
        linked = ::link(name(book).constData(), name(kept).constData()) == 0;
        if (!linked && !move(book, kept))
            return failed(book);
    }
    const QStringList own = ownFiles(book);
    const QStringList keptOwn = ownFiles(kept);
    for (int i = 0; i < own.size(); ++i)
        if (QFileInfo::exists(own[i]) && !move(own[i], keptOwn[i]))
            return failed(own[i]);
    if (QFileInfo::exists(db::shmFile(book)) && ::unlink(name(db::shmFile(book)).constData()) != 0)
        return failed(db::shmFile(book));
    if (!move(temporary, book))
        return failed(temporary);
    syncToDisk(QFileInfo(book).absolutePath());
    return {};
}

// The hidden copies that restores stopped half way (killed, or the
// computer switched off) left beside the book, with their logs. Called while
// this restore holds the lock of the book's folder.
void removePartialCopies(const QString& book)
{
    const QFileInfo info(book);
    const QString name = QRegularExpression::escape(info.fileName());
    const QRegularExpression partial(QStringLiteral("^\\.%1\\.\\w{6}\\.part(-wal|-shm|-journal)?$").arg(name));
    const QDir dir = info.absoluteDir();
    for (const QString& file : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (partial.match(file).hasMatch())
            QFile::remove(dir.filePath(file));
}

// Why the lock of the book's folder was not taken: another restore (or a
// back-up into the folder) holds it, or the folder may not be read.
QString whyNotLocked(const FolderLock& lock, const QString& book)
{
    if (lock.busy())
        return QStringLiteral("Another restore of the book %1, or a back-up into its folder, is under way.")
            .arg(nativePath(book));
    return QStringLiteral("The folder of the book %1 cannot be locked for the restore (%2).")
        .arg(nativePath(book), lock.problem());
}

// Why the back-up cannot take the book's place, as the files stand: the
// back-up is not there, the back-up or the book is a folder, the back-up is
// the book, or every name the replaced book could keep is taken. Empty when
// it can.
QString whyNotThere(const QString& book, const QString& copy, const QString& dated, const QString& kept)
{
    const QFileInfo bookInfo(book);
    if (QFileInfo(copy).isDir())
        return QStringLiteral("The back-up %1 is a folder, not a back-up's file.").arg(nativePath(copy));
    if (!QFileInfo(copy).isFile())
        return QStringLiteral("The back-up %1 does not exist.").arg(nativePath(copy));
    if (bookInfo.isDir())
        return QStringLiteral("The book %1 is a folder, not the file of a book: name the book's own file.")
            .arg(nativePath(book));
    if (bookInfo.exists() && QFileInfo(copy).canonicalFilePath() == bookInfo.canonicalFilePath())
        return QStringLiteral("%1 is the book itself, not a back-up of it.").arg(nativePath(copy));
    if (kept.isEmpty())
        return QStringLiteral("No name is free beside the book %1 for the book the restore would replace: "
                              "%2 and the next %3 numbered ones are taken.")
            .arg(nativePath(book), nativePath(dated), QString::number(MostKeptNames - 1));
    return {};
}

RestoreResult restoreFileBook(const QString& book, const QString& copy, const QDateTime& when)
{
    const QFileInfo bookInfo(book);
    const QDir folder = bookInfo.absoluteDir();
    if (!folder.exists())
        return refused(QStringLiteral("The folder %1 of the book %2 does not exist: make it (mkdir -p %1), then "
                                      "restore again.")
                           .arg(nativePath(bookInfo.absolutePath()), nativePath(book)));
    // One restore at a time, under the lock of the book's folder, which goes
    // with its holder however that ends; the copy is made beside the book.
    // What a restore stopped half way left there goes first, whatever this
    // one then finds.
    const FolderLock restoring(folder.path(), FolderLock::Wait::No);
    if (!restoring.held())
        return refused(whyNotLocked(restoring, book));
    removePartialCopies(book);
    const QString dated = datedName(book, when);
    const QString kept = keptName(dated);
    if (const QString why = whyNotThere(book, copy, dated, kept); !why.isEmpty())
        return refused(why);
    QTemporaryFile temporary(folder.filePath(QStringLiteral(".%1.XXXXXX.part").arg(bookInfo.fileName())));
    if (!temporary.open())
        return refused(noFileCanBeMadeIn(folder.path()));
    temporary.close();
    const db::SqliteFileLock closed(book);
    if (!closed.held())
        return refused(closed.problem().isEmpty()
                           ? QStringLiteral("The book %1 is open in a copy of the program (or in another program). "
                                            "Close every copy that uses it and restore again.")
                                 .arg(nativePath(book))
                           : QStringLiteral("The book %1 cannot be locked for the restore (%2).")
                                 .arg(nativePath(book), closed.problem()));
    const auto removeLeftovers = [&temporary] {
        for (const QString& file : {db::walFile(temporary.fileName()), db::shmFile(temporary.fileName()),
                                    db::journalFile(temporary.fileName())})
            QFile::remove(file);
    };
    if (const QString why = preparedCopy(copy, temporary.fileName()); !why.isEmpty()) {
        removeLeftovers();
        return notRestored(copy, why);
    }
    if (const QString why = putInPlace(temporary.fileName(), book, kept); !why.isEmpty())
        return notRestored(copy, QStringLiteral("the book could not take its place (%1)").arg(why));
    temporary.setAutoRemove(false);
    const QString done = QStringLiteral("The book %1 was restored from the back-up %2 and keeps every check.")
                             .arg(nativePath(book), nativePath(copy));
    return {true, done + (QFileInfo::exists(kept)
                              ? QStringLiteral(" The book it replaced is kept as %1.").arg(nativePath(kept))
                              : QString())};
}

// PostgreSQL -----------------------------------------------------------------------------------

// The new database: the book's database and the date the archive's name
// gives (kavri-20261217-090501.dump), with the number of a second back-up of
// that second (kavri-20261217-090501-2.dump: kavri_20261217_090501_2), else
// the restore's: kavri_20261217_090501.
QString newDatabaseName(const db::DbConfig& config, const QString& copy, const QDateTime& when)
{
    static const QRegularExpression dated(QStringLiteral("(\\d{8})-(\\d{6})(-\\d+)?"));
    const auto m = dated.match(QFileInfo(copy).fileName());
    const QString date = m.hasMatch()
        ? m.captured(1) + QLatin1Char('_') + m.captured(2) + m.captured(3).replace(QLatin1Char('-'), QLatin1Char('_'))
        : when.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    return (config.name + QLatin1Char('_') + date).toLower().left(63);
}

bool isArchive(const QString& copy)
{
    QFile f(copy);
    return f.open(QIODevice::ReadOnly) && f.read(5) == "PGDMP";
}

// What is said while pg_restore has read and written nothing for a while.
QString restoreQuiet(const db::DbConfig& target, std::chrono::seconds quiet)
{
    return QStringLiteral("Waiting for the PostgreSQL server %1:%2: pg_restore has read and written nothing for %3 s "
                          "while loading the database \"%4\" (the server is busy with a long step, such as an index of "
                          "a large table, waits for a lock another holds, or does not answer). The restore waits on; "
                          "stop it (Ctrl+C) to give up, and a restore run again finishes the job.")
        .arg(target.host)
        .arg(target.port)
        .arg(quiet.count())
        .arg(target.name);
}

// What the README's steps do by hand: the archive loaded into a database
// with pg_restore, its objects owned by the book's user, all or nothing.
// pg_restore connects as the restore's own connection does: with the
// password, the connect timeout and the TLS of the book named, so that it
// checks the server alike. It ends with the restore (its load, one
// transaction, then goes with it).
QString runPgRestore(const db::DbConfig& target, const QString& copy, const WaitNotes& notes)
{
    QProcessEnvironment environment;
    try {
        environment = target.clientEnvironment(QProcessEnvironment::systemEnvironment());
    } catch (const db::DbError& e) {
        return e.message();
    }
    const ClientRun run = runClientProgram(
        QStringLiteral("pg_restore"),
        {QStringLiteral("--host"), target.host, QStringLiteral("--port"), QString::number(target.port),
         QStringLiteral("--username"), target.user, QStringLiteral("--no-password"), QStringLiteral("--dbname"),
         target.name, QStringLiteral("--no-owner"), QStringLiteral("--single-transaction"),
         QStringLiteral("--exit-on-error"), copy},
        environment, notes, [&target](auto quiet) { return restoreQuiet(target, quiet); });
    if (!run.started)
        return QStringLiteral("pg_restore could not be started; install the PostgreSQL client on this computer (the "
                              "package postgresql-client), then restore again");
    if (run.succeeded)
        return {};
    return run.errors.isEmpty() ? QStringLiteral("pg_restore stopped before the archive was loaded") : run.errors;
}

QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The space of the server's lock that a restore holds, on its connection to
// the book's database, from before it makes or clears the new database
// until it has checked it (the new database's name is the key), apart from
// the spaces of the saves' locks and of a start's upkeep. The server lets
// go of it however the restore ends.
constexpr int RestoreLockSpace = 0x6b727374; // "krst"

// What a restore writes on the new database (its comment) from before it
// loads it until it has checked it. A database that still says so while no
// restore holds its lock is what a restore stopped before its end left: a
// load that nothing checked, whose name no setting was told.
const QString LoadingNote = QStringLiteral("kavri-backup --restore is loading this database and has not checked it");

bool bearsLoadingNote(db::Db& server, const QString& database)
{
    return server
               .scalar(QStringLiteral("SELECT shobj_description(oid, 'pg_database') FROM pg_database WHERE datname = ?"),
                       {database})
               .toString()
           == LoadingNote;
}

// Writes the note on the database, or takes it off. A database this user
// does not own keeps no note: a restore stopped while loading it is then
// not known as such, and its database is left as a book is.
void noteLoading(db::Db& server, const QString& database, bool loading)
{
    try {
        server.exec(QStringLiteral("COMMENT ON DATABASE %1 IS %2")
                        .arg(quoted(database), loading ? QLatin1Char('\'') + LoadingNote + QLatin1Char('\'')
                                                       : QStringLiteral("NULL")));
    } catch (const db::DbError&) {
        // not the owner
    }
}

bool mayMakeDatabases(db::Db& server)
{
    return server.scalar(QStringLiteral("SELECT rolcreatedb OR rolsuper FROM pg_roles WHERE rolname = current_user"))
        .toBool();
}

// What a restore stopped before its end loaded into the new database goes,
// the database with it, where this user may make it again; else the
// administrator is asked to. Returns why it did not go.
QString dropLeftLoad(db::Db& server, const db::DbConfig& target)
{
    if (!mayMakeDatabases(server))
        return QStringLiteral("the database \"%1\" holds what a restore stopped before its end loaded, unchecked, and "
                              "this user may not make it again; drop it and make it again as the server's "
                              "administrator (sudo -u postgres dropdb %1; sudo -u postgres createdb -O %2 %1), then "
                              "restore again")
            .arg(target.name, target.user);
    try {
        server.exec(QStringLiteral("DROP DATABASE %1").arg(quoted(target.name)));
    } catch (const db::DbError& e) {
        return QStringLiteral("the database \"%1\", which a restore stopped before its end left unchecked, cannot be "
                              "dropped (%2); restore again once nothing uses it")
            .arg(target.name, e.message());
    }
    return {};
}

// Makes the new database, unless the server's administrator made it (empty)
// for a user who may not make databases; what a restore stopped half way
// left in it goes first (an empty database is loaded into as it is). One
// that holds a book no restore is loading is left alone. Called under the
// restores' lock of the database. Returns why there is none to load into;
// made says whether this restore made it.
QString makeDatabase(db::Db& server, const db::DbConfig& target, bool& made)
{
    made = false;
    const QString named = QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?");
    if (server.scalar(named, {target.name}).toInt() > 0) {
        if (!db::Db::open(target)->tableExists(ProbeTable))
            return {};
        if (!bearsLoadingNote(server, target.name))
            return QStringLiteral("the database \"%1\" on the server already holds a book").arg(target.name);
        if (const QString why = dropLeftLoad(server, target); !why.isEmpty())
            return why;
    }
    try {
        server.exec(QStringLiteral("CREATE DATABASE %1").arg(quoted(target.name)));
    } catch (const db::DbError& e) {
        return QStringLiteral("the database \"%1\" cannot be made (%2); make it as the server's administrator "
                              "(sudo -u postgres createdb -O %3 %1) and restore again")
            .arg(target.name, e.message(), target.user);
    }
    made = true;
    return {};
}

// Why the loaded database is no sound book, as a back-up's check finds it.
QString whyLoadRefused(const db::DbConfig& target)
{
    try {
        auto book = db::Db::open(target);
        return whyCopyRefused(*book);
    } catch (const db::DbError& e) {
        return QStringLiteral("it cannot be read as a book (%1)").arg(e.message());
    } catch (const BookProblem& problem) {
        return QStringLiteral("it cannot be read as a book (%1)").arg(problem.text());
    }
}

RestoreResult restoreServerBook(const db::DbConfig& config, const QString& copy, const QDateTime& when,
                                const WaitNotes& notes)
{
    if (!QFileInfo(copy).isFile())
        return refused(QStringLiteral("The back-up %1 does not exist.").arg(nativePath(copy)));
    if (!isArchive(copy))
        return notRestored(copy, QStringLiteral("it is no archive of pg_dump"));
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plainName.match(config.name).hasMatch())
        return notRestored(copy, QStringLiteral("the database name \"%1\" is not a plain name").arg(config.name));
    db::DbConfig target = config;
    target.name = newDatabaseName(config, copy, when);
    std::unique_ptr<db::Db> server;
    try {
        server = db::Db::open(config);
    } catch (const db::DbError& e) {
        return refused(bookProblem(config, e).text());
    }
    try {
        // Held on this connection until the restore ends, however it ends.
        if (!server->scalar(QStringLiteral("SELECT pg_try_advisory_lock(CAST(? AS INTEGER), hashtext(?))"),
                            {RestoreLockSpace, target.name})
                 .toBool())
            return refused(QStringLiteral("Another restore into the database \"%1\" on the PostgreSQL server %2:%3 is "
                                          "under way.")
                               .arg(target.name, target.host)
                               .arg(target.port));
        bool made = false;
        if (const QString why = makeDatabase(*server, target, made); !why.isEmpty())
            return notRestored(copy, why);
        noteLoading(*server, target.name, true);
        QString why = runPgRestore(target, copy, notes);
        if (why.isEmpty())
            why = whyLoadRefused(target);
        if (!why.isEmpty()) {
            if (made)
                server->exec(QStringLiteral("DROP DATABASE %1").arg(quoted(target.name)));
            return notRestored(copy, why);
        }
        noteLoading(*server, target.name, false);
    } catch (const db::DbError& e) {
        return notRestored(copy, QStringLiteral("the server refused (%1)").arg(e.message()));
    }
    return {true, QStringLiteral("The back-up %1 was restored into the new database \"%2\" on the PostgreSQL server "
                                 "%3:%4 and keeps every check; the book in database \"%5\" is left as it was. To work "
                                 "on the restored book, set name=%2 under [database] in the settings of every counter.")
                      .arg(nativePath(copy), target.name, target.host)
                      .arg(target.port)
                      .arg(config.name)};
}

} // namespace

RestoreResult restoreBook(const db::DbConfig& config, const QString& copy, const QDateTime& when,
                          const WaitNotes& notes)
{
    if (config.engine == db::Engine::Sqlite)
        return restoreFileBook(config.file, copy, when);
    return restoreServerBook(config, copy, when, notes);
}

} // namespace kavri::shell
