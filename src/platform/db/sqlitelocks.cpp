#include "platform/db/sqlitelocks.h"

#include "platform/db/dberror.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>

namespace kavri::db {

sqlite3* sqliteHandle(const QSqlDatabase& connection)
{
    const QVariant driverHandle = connection.driver()->handle();
    if (!driverHandle.isValid() || qstrcmp(driverHandle.typeName(), "sqlite3*") != 0)
        throw DbError(DbError::Kind::Other, QStringLiteral("The SQLite driver gave no connection handle."));
    return *static_cast<sqlite3* const*>(driverHandle.constData());
}

void BusyWait::install(sqlite3* connection, int timeoutMs)
{
    timeoutMs_ = std::max(0, timeoutMs);
    sqlite3_busy_handler(connection, &BusyWait::step, this);
}

int BusyWait::step(void* self, int attempt)
{
    auto* wait = static_cast<BusyWait*>(self);
    if (attempt == 0)
        wait->waited_.start();
    if (wait->waited_.elapsed() >= wait->timeoutMs_)
        return 0; // the statement fails as busy
    std::this_thread::sleep_for(std::chrono::microseconds(500));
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
    if (pages >= BoundPages)
        sqlite3_wal_checkpoint_v2(connection, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    else if (pages >= DuePages) {
        {
            const std::lock_guard<std::mutex> held(checkpoints->lock_);
            checkpoints->due_ = true;
            if (!checkpoints->thread_.joinable())
                checkpoints->thread_ = std::thread(&Checkpoints::run, checkpoints);
        }
        checkpoints->wake_.notify_one();
    }
    return SQLITE_OK;
}

void Checkpoints::run()
{
    sqlite3* own = nullptr;
    if (sqlite3_open_v2(file_.toUtf8().constData(), &own, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        // Its copies into the book are synced before the log starts again.
        sqlite3_exec(own, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    } else {
        sqlite3_close(own);
        own = nullptr; // the committing connection checkpoints at the bound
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

// A passive checkpoint waits for no lock: what readers still use stays in
// the log for the next one.
void Checkpoints::checkpoint(sqlite3* own)
{
    // The connection reads the book once, so that it knows the log.
    sqlite3_exec(own, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    sqlite3_wal_checkpoint_v2(own, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

} // namespace kavri::db
