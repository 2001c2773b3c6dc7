#pragma once

#include "platform/db/db.h"

#include <QApplication>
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
// no orphan rows, no over-settlement, dates inside their year), checked by
// the project's consistency script on a SQLite book. Not available on
// PostgreSQL, or without the script or the sqlite3 shell.
struct ConsistencyResult {
    bool available = false;
    bool passed = false;
    QString output;
};
ConsistencyResult checkConsistency(const TestBook& book);

// For the main of a test program: -1 to go on, or the exit code to return
// at once: 77 (skipped) when the tests are to run on PostgreSQL and no server
// is named, 1 when KAVRI_TEST_PG_REQUIRED is set too.
int serverMissingCode();

} // namespace kavri::test

// Runs the consistency script on a test book (skipped where it cannot run).
#define KAVRI_VERIFY_CONSISTENT(book)                                                        \
    do {                                                                                   \
        const auto kavriCheck = kavri::test::checkConsistency(book);                       \
        if (!kavriCheck.available)                                                         \
            QSKIP("the consistency check runs on SQLite with the script and sqlite3");     \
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

#define KAVRI_TEST_MAIN(TestObject)                                           \
    int main(int argc, char* argv[])                                        \
    {                                                                       \
        if (const int code = kavri::test::serverMissingCode(); code >= 0)   \
            return code;                                                    \
        QApplication app(argc, argv);                                       \
        TestObject tc;                                                      \
        QTEST_SET_MAIN_SOURCE_PATH                                          \
        return QTest::qExec(&tc, argc, argv);                               \
    }
