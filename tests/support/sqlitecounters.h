#pragma once

#include <QString>
#include <QList>
#include <QPair>

#include <atomic>

struct sqlite3;

namespace kavri::db {
class Db;
}

namespace kavri::test {

// SQLite's own count of what a connection writes, for the tests of what a
// save costs the disk.
//
// Syncs: while one lives, every SQLite file opened in this program goes
// through a layer over SQLite's own files that counts their syncs, the
// write-ahead log's apart from the book's, those of the thread that made
// the counter (the saving one) apart from every other (a thread that
// checkpoints). Make it before the book it counts is opened; one at a time.
class SyncCounter {
public:
    SyncCounter();
    ~SyncCounter();
    SyncCounter(const SyncCounter&) = delete;
    SyncCounter& operator=(const SyncCounter&) = delete;

    struct Syncs {
        int log = 0;  // of the -wal file
        int book = 0; // of the book's file itself (a checkpoint's)
    };
    Syncs ownThread() const;
    Syncs otherThreads() const;
    void reset();
};

// Commits: SQLite's commit hook on a book's connection counts every
// transaction the connection commits, its own and each statement that ran
// outside one.
class CommitCounter {
public:
    explicit CommitCounter(db::Db& db);
    ~CommitCounter();
    CommitCounter(const CommitCounter&) = delete;
    CommitCounter& operator=(const CommitCounter&) = delete;
    int commits() const { return commits_; }
    void reset() { commits_ = 0; }

private:
    static int committed(void* self);
    sqlite3* connection_;
    std::atomic<int> commits_{0};
};

// The steps SQLite's virtual machine takes for each statement a book's
// connection runs: a count that grows with the rows a statement visits, to
// prove that a read takes its own rows and not a year's.
class StepCounter {
public:
    explicit StepCounter(db::Db& db);
    ~StepCounter();
    StepCounter(const StepCounter&) = delete;
    StepCounter& operator=(const StepCounter&) = delete;
    // The most steps one run took of the statements whose text holds
    // `part`; -1 when none ran.
    int mostSteps(const QString& part) const;

private:
    static int traced(unsigned event, void* self, void* statement, void* nanoseconds);
    sqlite3* connection_;
    QList<QPair<QString, int>> runs_;
};

// A SQLite book planned as one of a million documents: its own statistics
// (ANALYZE), but for those of its documents, lines, ageing rows and kept
// sums of trade and ageing, which are those of such a book, and which the
// planner takes as they stand. A test then deletes some, as a book whose
// statistics cover some indexes and not others, and proves a plan does not
// hang on them.
void planAsAMillionDocuments(db::Db& db);

} // namespace kavri::test
