#include "platform/db/sqlitelocks.h"

#include "platform/db/dberror.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace kavri::db {

sqlite3* sqliteHandle(const QSqlDatabase& connection)
{
    const QVariant driverHandle = connection.driver()->handle();
    if (!driverHandle.isValid() || qstrcmp(driverHandle.typeName(), "sqlite3*") != 0)
        throw DbError(DbError::Kind::Other, QStringLiteral("The SQLite driver gave no connection handle."));
    return *static_cast<sqlite3* const*>(driverHandle.constData());
}

// SQLite keeps the system's error of a failed read or write, and of a file
// it could not open. A full disk it says as such and keeps no error for:
// its writes find the disk full when the system says there is no space
// (this program never bounds a book's pages, the other cause SQLite has).
QString systemCauseOf(sqlite3* connection)
{
    const int primary = sqlite3_errcode(connection) & 0xff;
    int cause = 0;
    if (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN)
        cause = sqlite3_system_errno(connection);
    else if (primary == SQLITE_FULL)
        cause = ENOSPC;
    return cause == 0 ? QString() : QString::fromLocal8Bit(std::strerror(cause));
}

qint64 sqlitePagesWritten(const QSqlDatabase& connection)
{
    int written = 0;
    int highest = 0;
    sqlite3_db_status(sqliteHandle(connection), SQLITE_DBSTATUS_CACHE_WRITE, &written, &highest, 0);
    return written;
}

void BusyWait::install(sqlite3* connection, int timeoutMs)
{
    timeoutMs_ = std::max(0, timeoutMs);
    sqlite3_busy_handler(connection, &BusyWait::step, this);
}

// The longer a save has waited, the shorter its steps: of the saves waiting
// when the lock comes free, the one that waited longest most likely asks
// first, so that they take their turns nearly in the order they came.
int BusyWait::step(void* self, int attempt)
{
    auto* wait = static_cast<BusyWait*>(self);
    if (attempt == 0)
        wait->waited_.start();
    const qint64 waited = wait->waited_.elapsed();
    if (waited >= wait->timeoutMs_)
        return 0; // the statement fails as busy
    const qint64 micros = std::clamp<qint64>(40000 / std::max<qint64>(waited, 1), 50, 1000);
    std::this_thread::sleep_for(std::chrono::microseconds(micros));
    return 1;
}

Checkpoints::Checkpoints(sqlite3* connection, const QString& file) : connection_(connection), file_(file)
{
    sqlite3_wal_hook(connection_, &Checkpoints::committed, this);
}

Checkpoints::~Checkpoints()
{
    sqlite3_wal_hook(connection_, nullptr, nullptr);
    {
        const std::lock_guard<std::mutex> held(lock_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

int Checkpoints::done() const
{
    const std::lock_guard<std::mutex> held(lock_);
    return done_;
}

// After every commit of the connection, with the pages its log holds.
int Checkpoints::committed(void* self, sqlite3* connection, const char* schema, int pages)
{
    auto* checkpoints = static_cast<Checkpoints*>(self);
    if (pages < DuePages)
        return SQLITE_OK;
    bool alone = false;
    {
        const std::lock_guard<std::mutex> held(checkpoints->lock_);
        checkpoints->due_ = true;
        if (!checkpoints->thread_.joinable())
            checkpoints->thread_ = std::thread(&Checkpoints::run, checkpoints);
        alone = checkpoints->unopened_;
    }
    checkpoints->wake_.notify_one();
    // A book the thread could not open for its own (never so far) is
    // checkpointed here, as SQLite would.
    if (alone)
        sqlite3_wal_checkpoint_v2(connection, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
}

void Checkpoints::run()
{
    sqlite3* own = nullptr;
    BusyWait busy;
    if (sqlite3_open_v2(file_.toUtf8().constData(), &own, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        // Its copies into the book are synced before the log starts again.
        sqlite3_exec(own, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
        busy.install(own, FinishWaitMs);
    } else {
        sqlite3_close(own);
        own = nullptr;
        const std::lock_guard<std::mutex> held(lock_);
        unopened_ = true;
    }
    std::unique_lock<std::mutex> held(lock_);
    for (;;) {
        wake_.wait(held, [this] { return due_ || stopping_; });
        if (stopping_)
            break;
        due_ = false;
        held.unlock();
        if (own)
            checkpoint(own);
        held.lock();
        ++done_;
    }
    held.unlock();
    sqlite3_close(own);
}

// A passive checkpoint waits for no lock and copies the log as it stands;
// the next writer starts the log again from its beginning only once all of
// it is in the book. Saves that went on meanwhile are copied by the passes
// after, a few milliseconds apart, until the log is all copied (a pause
// between saves) or no pass copies more (readers hold the rest). Counters
// that save without a pause (five at once) leave no moment for that: past
// BoundPages the thread keeps the writers off for the rest of the copy (the
// passes copied most of it), so that the next save starts the log again and
// it never grows without bound; the counters wait that long then, once in
// so many pages of log.
void Checkpoints::checkpoint(sqlite3* own)
{
    // The connection reads the book once, so that it knows the log.
    sqlite3_exec(own, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    int copied = -1;
    int log = 0, inBook = 0;
    for (int pass = 0; pass < MaxPasses; ++pass) {
        if (sqlite3_wal_checkpoint_v2(own, "main", SQLITE_CHECKPOINT_PASSIVE, &log, &inBook) != SQLITE_OK
            || inBook >= log || inBook <= copied)
            break;
        copied = inBook;
        std::unique_lock<std::mutex> held(lock_);
        if (wake_.wait_for(held, std::chrono::milliseconds(PassPauseMs), [this] { return stopping_; }))
            return;
    }
    if (log >= BoundPages && inBook < log)
        sqlite3_wal_checkpoint_v2(own, "main", SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
}

} // namespace kavri::db
