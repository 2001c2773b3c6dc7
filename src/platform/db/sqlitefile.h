#pragma once

#include <QString>

namespace kavri::db {

// Whether a SQLite file holds the table, found without writing a byte to the
// file or making one beside it: a file without SQLite's header (an empty one
// among them) holds nothing; a database in write-ahead mode without its log
// beside it is read as a file that nothing changes, so that no log or shared
// memory is made for it; any other is read through a read-only connection,
// which waits as long as a write of another connection may keep it from
// reading. A file cut short or damaged is never given a log or shared
// memory either. Throws DbError when the file cannot be read (Damaged for a
// file that is no database, or a damaged one).
bool sqliteFileHolds(const QString& file, const QString& table, int busyTimeoutMs);

// Whether another holds a SQLite database file against every connection, as
// a restore holds the book it replaces (SqliteFileLock) and as nothing else
// of the program does longer than a moment: a write lock of the bytes that
// a reader's lock takes, in any process, as the system lists them. Nothing
// opens the file to find it out, so that no lock of this process's own
// connections to it goes.
bool heldAgainstReaders(const QString& file);

// The names SQLite gives the files of a database file: its write-ahead log,
// the log's shared memory and a rollback journal.
QString walFile(const QString& file);
QString shmFile(const QString& file);
QString journalFile(const QString& file);

// A SQLite database file held against every connection, in any process: it
// is held only when no connection has the file open, and while it is held
// none can open it (a connection that tries waits as for a lock another
// connection holds, and then fails as busy). It is taken through SQLite's
// own locks: every open connection to a database in write-ahead mode holds
// a shared lock of the file and of its shared memory, so the files a
// crashed program left, whose locks went with it, do not count as open. A
// file that does not exist is held at once.
//
// Closing any descriptor of a file gives up every record lock this process
// holds on it, so a process that holds this lock has no connection of its
// own to the file.
class SqliteFileLock {
public:
    explicit SqliteFileLock(const QString& file);
    ~SqliteFileLock();
    SqliteFileLock(const SqliteFileLock&) = delete;
    SqliteFileLock& operator=(const SqliteFileLock&) = delete;

    bool held() const { return held_; }
    // Why it is not held, when that is not a connection: the file could not
    // be opened to lock it. Empty while it is held or a connection has it.
    QString problem() const { return problem_; }

private:
    bool lock(const QString& path, qint64 start, qint64 length, int& fd);
    bool held_ = false;
    QString problem_;
    int database_ = -1;
    int sharedMemory_ = -1;
};

} // namespace kavri::db
