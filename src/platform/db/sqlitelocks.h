#pragma once

#include <QElapsedTimer>
#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

struct sqlite3;
class QSqlDatabase;

namespace kavri::db {

// The SQLite connection under one of the book's Qt connections; throws
// DbError when the driver gives none.
sqlite3* sqliteHandle(const QSqlDatabase& connection);

// The system's cause ("No space left on device") of the last failed read or
// write of a file by a SQLite connection, which SQLite's own message ("disk
// I/O error", "unable to open database file", "database or disk is full")
// leaves out; empty when the last error was of another kind.
QString systemCauseOf(sqlite3* connection);

// How many pages the SQLite connection under one of the book's Qt
// connections has written to its files since it opened: in write-ahead
// mode, the log's pages its commits wrote (a checkpoint's are its own
// connection's). What a commit costs the disk is about these pages.
qint64 sqlitePagesWritten(const QSqlDatabase& connection);

// How a SQLite connection waits for another copy's write lock: in steps of
// a millisecond at most, for up to its timeout, so that a waiting save takes
// its turn within a millisecond of the lock being free. SQLite's own busy
// timeout sleeps in growing steps of up to 100 ms, and of five counters
// saving at once the unlucky one slept through several others' saves.
class BusyWait {
public:
    // Installs the wait on the connection; the object outlives the connection.
    void install(sqlite3* connection, int timeoutMs);

private:
    static int step(void* self, int attempt);
    int timeoutMs_ = 0;
    QElapsedTimer waited_;
};

// The checkpoints of a SQLite book's write-ahead log, in a thread of their
// own with a connection of their own, so that a save never waits for the
// copy of the log into the book and its syncs: a commit then syncs the log
// once. SQLite would run them in the connection that committed, inside the
// save, whenever the log passed a thousand pages. How the log is kept
// within its bound when counters save without a pause: checkpoint().
class Checkpoints {
public:
    static constexpr int DuePages = 4000;   // a checkpoint is asked for past this many pages of log
    static constexpr int BoundPages = 40000; // past this the thread holds the writers off to finish
    static constexpr int MaxPasses = 50;     // passes of one checkpoint, PassPauseMs apart
    static constexpr int PassPauseMs = 2;
    static constexpr int FinishWaitMs = 500; // how long it waits for the writer and readers then

    // Takes over the checkpoints of `connection`, on the book `file`, until
    // it goes (before the connection closes).
    Checkpoints(sqlite3* connection, const QString& file);
    ~Checkpoints();
    Checkpoints(const Checkpoints&) = delete;
    Checkpoints& operator=(const Checkpoints&) = delete;

    // How many checkpoints the thread has run (for the tests).
    int done() const;

private:
    static int committed(void* self, sqlite3* connection, const char* schema, int pages);
    void run();
    void checkpoint(sqlite3* own);

    sqlite3* connection_;
    QString file_;
    mutable std::mutex lock_;
    std::condition_variable wake_;
    bool due_ = false;
    bool stopping_ = false;
    bool unopened_ = false; // the thread could not open the book: the committing connection checkpoints
    int done_ = 0;
    std::thread thread_;
};

} // namespace kavri::db
