#include "support/sqlitecounters.h"

#include "platform/db/db.h"
#include "platform/db/sqlitelocks.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace kavri::test {

namespace {

// A file of the counting layer: SQLite's own file follows it in memory.
struct CountedFile {
    sqlite3_file base;
    bool log;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* real(sqlite3_file* f)
{
    return reinterpret_cast<CountedFile*>(f)->real();
}

struct Counts {
    std::thread::id owner;
    std::atomic<int> ownLog{0}, ownBook{0}, otherLog{0}, otherBook{0};
};

Counts counts;
sqlite3_vfs* underlying = nullptr;
sqlite3_vfs layer;
sqlite3_io_methods methods;

int countedSync(sqlite3_file* f, int flags)
{
    const bool own = std::this_thread::get_id() == counts.owner;
    const bool log = reinterpret_cast<CountedFile*>(f)->log;
    (own ? (log ? counts.ownLog : counts.ownBook) : (log ? counts.otherLog : counts.otherBook))++;
    return real(f)->pMethods->xSync(real(f), flags);
}

int countedClose(sqlite3_file* f)
{
    return real(f)->pMethods->xClose(real(f));
}

int countedOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    auto* counted = reinterpret_cast<CountedFile*>(f);
    counted->base.pMethods = nullptr;
    counted->log = (flags & SQLITE_OPEN_WAL) != 0;
    const int rc = underlying->xOpen(underlying, name, counted->real(), flags, outFlags);
    if (counted->real()->pMethods) {
        if (methods.iVersion == 0) {
            // Every call passes through, the sync counted on its way.
            const sqlite3_io_methods* own = counted->real()->pMethods;
            methods = *own;
            methods.xClose = countedClose;
            methods.xSync = countedSync;
            methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); };
            methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xWrite(real(f), b, n, o); };
            methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) { return real(f)->pMethods->xTruncate(real(f), s); };
            methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); };
            methods.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
            methods.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
            methods.xCheckReservedLock = [](sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); };
            methods.xFileControl = [](sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); };
            methods.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
            methods.xDeviceCharacteristics = [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); };
            if (own->iVersion >= 2) {
                methods.xShmMap = [](sqlite3_file* f, int p, int s, int e, void volatile** m) { return real(f)->pMethods->xShmMap(real(f), p, s, e, m); };
                methods.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); };
                methods.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
                methods.xShmUnmap = [](sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); };
            }
            if (own->iVersion >= 3) {
                methods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return real(f)->pMethods->xFetch(real(f), o, n, p); };
                methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); };
            }
        }
        counted->base.pMethods = &methods;
    }
    return rc;
}

} // namespace

SyncCounter::SyncCounter()
{
    if (underlying)
        throw std::logic_error("one SyncCounter at a time");
    underlying = sqlite3_vfs_find(nullptr);
    layer = *underlying;
    layer.zName = "kavri-counted";
    layer.szOsFile = int(sizeof(CountedFile)) + underlying->szOsFile;
    layer.xOpen = countedOpen;
    layer.pNext = nullptr;
    counts.owner = std::this_thread::get_id();
    reset();
    sqlite3_vfs_register(&layer, 1);
}

SyncCounter::~SyncCounter()
{
    sqlite3_vfs_unregister(&layer);
    underlying = nullptr;
}

SyncCounter::Syncs SyncCounter::ownThread() const
{
    return {counts.ownLog.load(), counts.ownBook.load()};
}

SyncCounter::Syncs SyncCounter::otherThreads() const
{
    return {counts.otherLog.load(), counts.otherBook.load()};
}

void SyncCounter::reset()
{
    counts.ownLog = counts.ownBook = counts.otherLog = counts.otherBook = 0;
}

CommitCounter::CommitCounter(db::Db& db) : connection_(db::sqliteHandle(db.handle()))
{
    sqlite3_commit_hook(connection_, &CommitCounter::committed, this);
}

CommitCounter::~CommitCounter()
{
    sqlite3_commit_hook(connection_, nullptr, nullptr);
}

StepCounter::StepCounter(db::Db& db) : connection_(db::sqliteHandle(db.handle()))
{
    sqlite3_trace_v2(connection_, SQLITE_TRACE_PROFILE, &StepCounter::traced, this);
}

StepCounter::~StepCounter()
{
    sqlite3_trace_v2(connection_, 0, nullptr, nullptr);
}

int StepCounter::traced(unsigned, void* self, void* statement, void*)
{
    auto* counter = static_cast<StepCounter*>(self);
    auto* s = static_cast<sqlite3_stmt*>(statement);
    counter->runs_.append({QString::fromUtf8(sqlite3_sql(s)), sqlite3_stmt_status(s, SQLITE_STMTSTATUS_VM_STEP, 1)});
    return 0;
}

int StepCounter::mostSteps(const QString& part) const
{
    int most = -1;
    for (const auto& [sql, steps] : runs_)
        if (sql.contains(part))
            most = std::max(most, steps);
    return most;
}

int CommitCounter::committed(void* self)
{
    ++static_cast<CommitCounter*>(self)->commits_;
    return 0; // the commit goes on
}

} // namespace kavri::test
