#include "platform/db/sqlitefile.h"

#include "platform/db/dberror.h"
#include "platform/db/sqlitelocks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace kavri::db {

namespace {

// SQLite's locks of a database file: the pending, reserved and shared bytes
// one gigabyte into the file, and the byte of a write-ahead log's shared
// memory that every connection holds while it has the database open.
constexpr qint64 PendingByte = 0x40000000;
constexpr qint64 SharedBytes = 510; // after the pending and the reserved byte
constexpr qint64 LockBytes = 2 + SharedBytes;
constexpr qint64 OpenConnectionsByte = 128;

QByteArray nativePath(const QString& file)
{
    return QFile::encodeName(file);
}

// What the first bytes of a database file say of it: whether it is a SQLite
// database, and whether it is kept in write-ahead mode (its read and write
// versions, bytes 18 and 19, are 2).
struct Header {
    bool sqlite = false;
    bool writeAhead = false;
};

Header readHeader(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(DbError::Kind::Other, f.errorString()); // the caller names the file
    static const QByteArray magic("SQLite format 3", 16); // with its closing zero byte
    const QByteArray header = f.read(20);
    Header said;
    said.sqlite = header.startsWith(magic);
    said.writeAhead = said.sqlite && header.size() == 20 && (header.at(18) == 2 || header.at(19) == 2);
    return said;
}

// The file as SQLite names a file that nothing changes while it is read:
// read without locks, its log and the log's shared memory neither looked for
// nor made.
QByteArray immutableUri(const QString& file)
{
    return QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toEncoded() + "?immutable=1";
}

// A write lock of a range of a file that no other holder of a lock there
// allows, this process's own connections among them (a lock of the open
// file, not of the process), else a lock of the process.
bool tryWriteLock(int fd, qint64 start, qint64 length)
{
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = start;
    range.l_len = length;
    if (::fcntl(fd, F_OFD_SETLK, &range) == 0)
        return true;
    if (errno != EINVAL)
        return false;
    range.l_pid = 0;
    return ::fcntl(fd, F_SETLK, &range) == 0;
}

// Whether the file SQLite opens so holds the table. Throws DbError.
bool holdsTable(const QByteArray& opened, int flags, const QString& table, int busyTimeoutMs)
{
    sqlite3* handle = nullptr;
    sqlite3_stmt* statement = nullptr;
    const auto closed = [&handle, &statement] {
        sqlite3_finalize(statement);
        sqlite3_close(handle);
    };
    const auto fail = [&handle, &closed]() {
        QString why = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QStringLiteral("out of memory");
        if (const QString cause = handle ? systemCauseOf(handle) : QString(); !cause.isEmpty())
            why += QStringLiteral(": ") + cause;
        const int code = handle ? sqlite3_errcode(handle) : SQLITE_NOMEM;
        closed();
        auto kind = DbError::Kind::Other;
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            kind = DbError::Kind::Busy;
        else if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
            kind = DbError::Kind::Damaged;
        return DbError(kind, why); // the caller names the file
    };
    if (sqlite3_open_v2(opened.constData(), &handle, flags, nullptr) != SQLITE_OK)
        throw fail();
    sqlite3_busy_timeout(handle, busyTimeoutMs);
    const QByteArray name = table.toLower().toUtf8();
    if (sqlite3_prepare_v2(handle, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = ?", -1,
                           &statement, nullptr)
            != SQLITE_OK
        || sqlite3_bind_text(statement, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT) != SQLITE_OK
        || sqlite3_step(statement) != SQLITE_ROW)
        throw fail();
    const bool holds = sqlite3_column_int(statement, 0) > 0;
    closed();
    return holds;
}

// What tells a file changed: its inode, size and time of its last write.
struct FileMark {
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    bool operator==(const FileMark& other) const
    {
        return inode == other.inode && size == other.size && modified.tv_sec == other.modified.tv_sec
               && modified.tv_nsec == other.modified.tv_nsec;
    }
};

FileMark markOf(const QString& file)
{
    struct stat st {};
    if (::stat(nativePath(file).constData(), &st) != 0)
        return {};
    return {st.st_ino, st.st_size, st.st_mtim};
}

} // namespace

// A connection to a database in write-ahead mode makes its log and the log's
// shared memory beside it, and one that may only read never removes them. A
// file in that mode whose log is not there (no program has it open, and none
// left its saves in a log) holds all it has, and is read as a file that
// nothing changes. Should a program open and change it meanwhile, which a
// read without locks does not see coming, it is read again as a connection
// reads it, as is a file that has its log or keeps a rollback journal. A
// read that fails while nothing changed the file (one cut short after its
// first page, or damaged) failed on the file as it is: its failure stands,
// and no connection makes a log and shared memory beside it.
bool sqliteFileHolds(const QString& file, const QString& table, int busyTimeoutMs)
{
    const Header header = readHeader(file);
    if (!header.sqlite)
        return false;
    if (header.writeAhead && !QFileInfo::exists(walFile(file))) {
        const FileMark before = markOf(file);
        try {
            return holdsTable(immutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, table, busyTimeoutMs);
        } catch (const DbError&) {
            if (!QFileInfo::exists(walFile(file)) && markOf(file) == before)
                throw;
            // changed meanwhile: read again below, with the locks
        }
    }
    return holdsTable(nativePath(file), SQLITE_OPEN_READONLY, table, busyTimeoutMs);
}

bool heldAgainstReaders(const QString& file)
{
    struct stat st {};
    if (::stat(nativePath(file).constData(), &st) != 0)
        return false;
    // The locks of every process, one a line, as the system lists them:
    // "2: OFDLCK ADVISORY WRITE -1 fe:00:5407087 1073741824 1073742335";
    // a lock to the end of the file ends in EOF.
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QString device = QStringLiteral("%1:%2:%3")
                               .arg(::major(st.st_dev), 2, 16, QLatin1Char('0'))
                               .arg(::minor(st.st_dev), 2, 16, QLatin1Char('0'))
                               .arg(quint64(st.st_ino));
    constexpr qint64 firstShared = PendingByte + 2;
    constexpr qint64 lastShared = firstShared + SharedBytes - 1;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // A blocked request ("1: -> POSIX ...") holds nothing.
        if (fields.size() < 8 || fields.at(1) == "->" || fields.at(3) != "WRITE" || fields.at(5) != device.toLatin1())
            continue;
        const qint64 start = fields.at(6).toLongLong();
        const qint64 end = fields.at(7) == "EOF" ? std::numeric_limits<qint64>::max() : fields.at(7).toLongLong();
        if (start <= lastShared && end >= firstShared)
            return true;
    }
    return false;
}

QString walFile(const QString& file)
{
    return file + QStringLiteral("-wal");
}

QString shmFile(const QString& file)
{
    return file + QStringLiteral("-shm");
}

QString journalFile(const QString& file)
{
    return file + QStringLiteral("-journal");
}

SqliteFileLock::SqliteFileLock(const QString& file)
{
    held_ = lock(file, PendingByte, LockBytes, database_) && lock(shmFile(file), OpenConnectionsByte, 1, sharedMemory_);
}

SqliteFileLock::~SqliteFileLock()
{
    for (int fd : {sharedMemory_, database_})
        if (fd >= 0)
            ::close(fd);
}

// A file that is not there has no connection; one that cannot be opened
// cannot be held.
bool SqliteFileLock::lock(const QString& path, qint64 start, qint64 length, int& fd)
{
    fd = ::open(nativePath(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return true;
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        problem_ = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why);
        return false;
    }
    return tryWriteLock(fd, start, length);
}

} // namespace kavri::db
