/*
 * Counts what SQLite does for a book through three of its own hooks: a VFS for file syncs, the
 * commit hook and the profile trace. The sync side rests on state shared by the whole program: the
 * constructor copies the default VFS, swaps in its own open function and registers the copy as
 * default, and each file opened through it is wrapped so that its syncs are counted by thread and
 * kind of file. The commit and step counters attach to one connection and detach in their
 * destructors, so that connection must outlive them. planAsAMillionDocuments uses no hook and
 * rewrites the planner's statistics instead.
 */
#include "support/sqlitecounters.h"

#include "platform/db/db.h"
#include "platform/db/sqlitelocks.h"

#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace kavri::test {

namespace {

// A file of the counting layer: SQLite's own file follows it in memory.
struct CountedFile {
    // Must stay the first member: SQLite knows the file only by a pointer to this base, and the
    // casts back to CountedFile need both to share one address.
    sqlite3_file base;
    bool log;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* real(sqlite3_file* f)
{
    return reinterpret_cast<CountedFile*>(f)->real();
}

// The counts are atomic because a saving thread and a checkpointing one may sync at the same time.
struct Counts {
    std::thread::id owner;
    std::atomic<int> ownLog{0}, ownBook{0}, otherLog{0}, otherBook{0};
};

Counts counts;
// Null while no SyncCounter lives, which is also how the constructor notices a second one.
sqlite3_vfs* underlying = nullptr;
sqlite3_vfs layer;
// One table for all counted files, filled at the first open that yields methods and kept for later
// counters; an iVersion of 0 means not filled yet.
sqlite3_io_methods methods;

// Adds to one of four counts before passing the call on, so a sync that fails is counted too.
int countedSync(sqlite3_file* f, int flags)
{
    const bool own = std::this_thread::get_id() == counts.owner;
    const bool log = reinterpret_cast<CountedFile*>(f)->log;
    (own ? (log ? counts.ownLog : counts.ownBook) : (log ? counts.otherLog : counts.otherBook))++;
    return real(f)->pMethods->xSync(real(f), flags);
}

// Closes the real file only; the memory of both belongs to SQLite, which allocated it as one
// block.
int countedClose(sqlite3_file* f)
{
    return real(f)->pMethods->xClose(real(f));
}

int countedOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    auto* counted = reinterpret_cast<CountedFile*>(f);
    // SQLite calls xClose on a file whose pMethods is set, even after a failed open, so it stays
    // null until the real file has methods of its own.
    counted->base.pMethods = nullptr;
    // Only the write-ahead log is opened with this flag; any other file, a rollback journal or
    // temporary one included, counts as the book's.
    counted->log = (flags & SQLITE_OPEN_WAL) != 0;
    const int rc = underlying->xOpen(underlying, name, counted->real(), flags, outFlags);
    // Tests the methods and not rc: a failed open that still set them leaves a file that SQLite
    // must close through the layer.
    if (counted->real()->pMethods) {
        if (methods.iVersion == 0) {
            // Every call passes through, the sync counted on its way.
            const sqlite3_io_methods* own = counted->real()->pMethods;
            // Copying keeps iVersion, which tells SQLite which methods it may call. The function
            // pointers must then be replaced, since the originals would take the CountedFile for
            // their own kind of file.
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
            // The shared-memory methods, which the write-ahead log's index uses, exist from
            // version 2 of the table, and the memory-mapped reads below from version 3.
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
    // The functions not replaced, such as deleting a file or telling the time, run as the
    // underlying VFS has them.
    layer = *underlying;
    layer.zName = "kavri-counted";
    // SQLite allocates this many bytes for a file, so both parts must fit. With a CountedFile of
    // 16 bytes and an underlying size of 120, it is 136 and the real file starts at byte 16.
    layer.szOsFile = int(sizeof(CountedFile)) + underlying->szOsFile;
    layer.xOpen = countedOpen;
    layer.pNext = nullptr;
    // The owner and the zeroed counts must be in place before registering, as files may pass
    // through the layer from then on.
    counts.owner = std::this_thread::get_id();
    reset();
    // The 1 makes the layer the default, so connections that name no VFS use it; those already
    // open keep the one they have.
    sqlite3_vfs_register(&layer, 1);
}

// Close the books opened under the counter first: their connections still point at the layer, and
// countedOpen needs underlying.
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
    // A connection has a single commit hook, so a second CommitCounter on it would take the place
    // of the first.
    sqlite3_commit_hook(connection_, &CommitCounter::committed, this);
}

CommitCounter::~CommitCounter()
{
    sqlite3_commit_hook(connection_, nullptr, nullptr);
}

StepCounter::StepCounter(db::Db& db) : connection_(db::sqliteHandle(db.handle()))
{
    // The profile event comes when a statement's run ends, with its steps already counted. A
    // connection holds one trace callback, so one StepCounter at a time.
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
    // The final 1 sets the statement's step count back to zero, so a prepared statement run twice
    // at 40 steps is kept as 40 and 40, not 40 and 80. The text is the SQL as prepared, with its
    // placeholders and not the bound values.
    counter->runs_.append({QString::fromUtf8(sqlite3_sql(s)), sqlite3_stmt_status(s, SQLITE_STMTSTATUS_VM_STEP, 1)});
    return 0;
}

// Takes the highest single run, not the sum: matching runs of 40, 900 and 12 steps give 900. The
// match is case-sensitive.
int StepCounter::mostSteps(const QString& part) const
{
    int most = -1;
    for (const auto& [sql, steps] : runs_)
        if (sql.contains(part))
            most = std::max(most, steps);
    return most;
}

void planAsAMillionDocuments(db::Db& db)
{
    struct Statistic {
        const char* table;
        const char* index;
        // The rows in the index, then the average rows that share a value of its first column, of
        // its first two, and so on: "110438 22088 61 1 1 1" means 110438 rows, about 22088 to one
        // first value and 61 to one pair.
        const char* stat;
    };
    // As ANALYZE read them on a generated book of a million documents over five years.
    static const Statistic large[] = {
        {"AgingCr", "AgingCrDocuments", "110438 22088 61 1 1 1"},
        {"AgingCr", "AgingCrOpen", "170649 34130 146 2 2"},
        {"AgingCr", "AgingCrTranNo", "170649 1"},
        {"AgingDr", "AgingDrDocuments", "470564 94113 258 1 1"},
        {"AgingDr", "AgingDrOpen", "599882 119977 245 2 2"},
        {"AgingDr", "AgingDrTranNo", "599882 1"},
        {"PayableBalances", "PayableBalances", "110778 22156 95 1 1 1"},
        {"PayableBalances", "PayableBalancesOpen", "56195 11239 49"},
        {"ReceivableBalances", "ReceivableBalances", "471744 94349 193 1 1"},
        {"ReceivableBalances", "ReceivableBalancesOpen", "125666 25134 52"},
        {"SaleDocuments", "SaleDocuments", "501698 100340 50170 138 1"},
        {"StockFlow", "StockFlowDay", "7438077 1487616 743808 371904 1021 1 1 1 1 1 1 1"},
        {"StockFlow", "StockFlowItem", "7438077 1583 317 2"},
        {"StockFlow", "StockFlowLedger", "7438077 1583 317 291 211 2 1 1 1 1"},
        {"StockFlow", "StockFlowParty", "7438077 8358 1672 1371 1370 89 89 2"},
        {"StockFlow", "StockFlowPurchaseRates", "1178579 235716 93 65"},
        {"StockFlow", "StockFlowSaleRates", "4562675 912535 208 208"},
        {"StockFlow", "StockFlowTradeDay", "7438077 1487616 104762 91829 256 1 1 1 1 1 1 1 1"},
        {"StockFlow", "StockFlowTranNo", "7438077 10"},
        {"TradeDays", "TradeDays", "256982 51397 12850 65 1 1"},
        {"TradeDocuments", "TradeDocuments", "256982 51397 12850 65 1 1"},
        {"TradeMonths", "TradeMonths", "664470 132894 33224 19 10 1 1"},
        {"Transactions", "TransactionsBomNo", "50 1"},
        {"Transactions", "TransactionsDate", "1000060 548"},
        {"Transactions", "TransactionsEmp", "1000060 1000060"},
        {"Transactions", "TransactionsParty", "1000060 1946"},
        {"Transactions", "TransactionsParty2", "1000060 1122"},
        {"Transactions", "TransactionsPartyDays", "1000060 1122 225 184 183 3 2 2"},
        {"Transactions", "TransactionsPaymentSums", "60216 12044 102 102 102 102 101 101"},
        {"Transactions", "TransactionsPayments", "60216 12044 2 1 1"},
        {"Transactions", "TransactionsPurchaseQuotes", "130706 130706 26142 13071 96"},
        {"Transactions", "TransactionsReceiptSums", "99424 19885 100 100 100 100 100 100"},
        {"Transactions", "TransactionsReceipts", "99424 19885 2 1 1"},
        {"Transactions", "TransactionsRecipeProduct", "50 1"},
        {"Transactions", "TransactionsSaleQuotes", "530532 530532 106107 35369 180"},
        {"Transactions", "TransactionsSeries", "1000060 45458 9435 1"},
        {"Transactions", "TransactionsTrade", "1000060 200012 9435 8265 25 3 2 2 2"},
        {"Transactions", "TransactionsUserAdded", "1000060 1000060"},
        {"Transactions", "TransactionsUserEdited", "1000060 1000060"},
        {"Transactions", "TransactionsVariant", "1000060 250015 43481 9010 1"},
    };
    // Creates sqlite_stat1 where the book has none yet and gives the tables not listed above their
    // real figures.
    db.exec(QStringLiteral("ANALYZE"));
    QSet<QString> tables;
    for (const Statistic& s : large)
        tables.insert(QLatin1String(s.table));
    // Clears a table's rows whole, those of indexes not listed included, so that figures of the
    // small book never stand beside the large ones.
    for (const QString& table : tables)
        db.exec(QStringLiteral("DELETE FROM sqlite_stat1 WHERE tbl = ?"), {table});
    for (const Statistic& s : large)
        db.exec(QStringLiteral("INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES (?, ?, ?)"),
                {QLatin1String(s.table), QLatin1String(s.index), QLatin1String(s.stat)});
    db.exec(QStringLiteral("ANALYZE sqlite_master")); // the planner reads them again
}

// SQLite runs this while the transaction is committing; a non-zero result would turn the commit
// into a rollback.
int CommitCounter::committed(void* self)
{
    ++static_cast<CommitCounter*>(self)->commits_;
    return 0; // the commit goes on
}

} // namespace kavri::test
