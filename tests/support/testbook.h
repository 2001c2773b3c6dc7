#pragma once

#include "platform/db/db.h"

#include <QTemporaryDir>

#include <memory>

namespace kavri::test {

// A new book with its schema and seed rows, for one test. The engine is the
// one KAVRI_TEST_ENGINE names: "sqlite" (default) or "postgres".
class TestBook {
public:
    TestBook();
    ~TestBook();

    db::Db& db() { return *db_; }
    const db::DbConfig& config() const { return config_; }
    // A second connection to the same book (another running copy).
    std::unique_ptr<db::Db> openAnother() const;

private:
    QTemporaryDir dir_;
    db::DbConfig config_;
    std::unique_ptr<db::Db> db_;
};

} // namespace kavri::test
