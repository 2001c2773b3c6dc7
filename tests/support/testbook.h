#pragma once

#include "platform/db/db.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace kavri::test {

// The engine the database tests run on: KAVRI_TEST_ENGINE=sqlite (default) or
// postgres. PostgreSQL is reached through KAVRI_TEST_PG_HOST, _PORT, _USER and
// _PASSWORD (tools/pg-test-cluster.sh starts a server and prints them).
db::Engine testEngine();

// A new book with its schema and seed rows, for one test: a new SQLite file
// in a temporary folder, or a new schema in the PostgreSQL test database
// (KAVRI_TEST_PG_DATABASE, default kavri_test) that is dropped again when the
// book goes.
class TestBook {
public:
    TestBook();
    ~TestBook();

    db::Db& db() { return *db_; }
    const db::DbConfig& config() const { return config_; }
    db::Engine engine() const { return config_.engine; }
    // A second connection to the same book (another running copy).
    std::unique_ptr<db::Db> openAnother() const;

private:
    void create();
    QTemporaryDir dir_;
    db::DbConfig config_;
    std::unique_ptr<db::Db> db_;
};

// The invariants every book must keep (balanced documents, unique numbers,
// no orphan rows, no over-settlement, dates inside their year, line copies
// equal to their document), checked by the program's own checks
// (shell/bookcheck.h) through the book's own connection, on either engine.
// output names each failing check with its count.
struct ConsistencyResult {
    bool passed = false;
    QString output;
};
ConsistencyResult checkConsistency(TestBook& book);

// Another running copy in the middle of a long save: it holds the write lock
// of the book (SQLite) or an exclusive lock on the given tables (PostgreSQL),
// so that this copy's writes wait and then fail as busy, until it goes.
class HeldWriteLock {
public:
    HeldWriteLock(const TestBook& book, const QStringList& tables);
    ~HeldWriteLock();
    HeldWriteLock(const HeldWriteLock&) = delete;
    HeldWriteLock& operator=(const HeldWriteLock&) = delete;

private:
    std::unique_ptr<db::Db> other_;
    std::unique_ptr<db::Transaction> tx_;
};

// The steps of SQLite's plan of a statement, one line each ("SEARCH s USING
// INDEX ..."), as a book without planner statistics (a shop's) reads it.
QString planSteps(const db::Db& db, const QString& sql, const QVariantList& params);

// The names of a table's indexes, in lower case, on either engine (for the
// tests of what a start gives a book made by an earlier version).
QStringList indexNames(const db::Db& db, const QString& table);

// A book without the sums it keeps (their tables and triggers), as an
// earlier version left it.
void dropKeptSums(db::Db& db);

// A book as an earlier version left it: without its kept sums, the links of
// its conversions and the record of its form, so that a start brings it up
// to date.
void makeEarlierForm(TestBook& book);

// Overwrites where the cells of the first page of a table or an index lie
// in a SQLite file, which still opens: SQLite's check of it finds cells out
// of their page, or rows missing from the index.
void damagePageCells(const QString& file, const QString& tableOrIndex);

// A version of the program newer than this one, whose books this one refuses.
QString newerProgramVersion();

// For the main of a test program: -1 to go on, or the exit code to return
// at once: 77 (skipped) when the tests are to run on PostgreSQL and no server
// is named, 1 when KAVRI_TEST_PG_REQUIRED is set too.
int serverMissingCode();

} // namespace kavri::test

// Runs the consistency checks on a test book; fails with the name and count
// of every check the book does not keep.
#define KAVRI_VERIFY_CONSISTENT(book)                                                        \
    do {                                                                                   \
        const auto kavriCheck = kavri::test::checkConsistency(book);                       \
        QVERIFY2(kavriCheck.passed, qPrintable(kavriCheck.output));                        \
    } while (false)

// The main of a test program without windows / with windows.
#define KAVRI_GUILESS_TEST_MAIN(TestObject)                                   \
    int main(int argc, char* argv[])                                        \
    {                                                                       \
        if (const int code = kavri::test::serverMissingCode(); code >= 0)   \
            return code;                                                    \
        QCoreApplication app(argc, argv);                                   \
        TestObject tc;                                                      \
        QTEST_SET_MAIN_SOURCE_PATH                                          \
        return QTest::qExec(&tc, argc, argv);                               \
    }

// The main of a test program with windows: only where the test links the
// windows (a model test that reaches for one does not compile).
// It runs on the program's own application object, whose last resort for a
// refusal that escaped a window's handler must never be reached: the
// program fails when it was.
#if __has_include(<QApplication>)
#include "platform/ui/application.h"

#include <cstdio>

namespace kavri::test {
inline int failedWhenARefusalEscaped(int code)
{
    if (const int escaped = Application::refusalsReachingTheLoop(); escaped > 0) {
        std::fprintf(stderr, "FAIL: %d refusal(s) of the book escaped a handler to the event loop\n", escaped);
        return code ? code : 1;
    }
    return code;
}
} // namespace kavri::test

#define KAVRI_TEST_MAIN(TestObject)                                           \
    int main(int argc, char* argv[])                                        \
    {                                                                       \
        if (const int code = kavri::test::serverMissingCode(); code >= 0)   \
            return code;                                                    \
        kavri::Application app(argc, argv);                                 \
        TestObject tc;                                                      \
        QTEST_SET_MAIN_SOURCE_PATH                                          \
        return kavri::test::failedWhenARefusalEscaped(QTest::qExec(&tc, argc, argv)); \
    }
#endif
