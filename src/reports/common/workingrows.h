#pragma once

#include "reports/common/rowsource.h"

#include <QStringList>

#include <memory>

namespace kavri::db {
class Db;
}

namespace kavri::reports {

// The working rows of one print (the running balances of many ledgers, say):
// a temporary table of this connection alone, so that nothing another report
// or another user reads changes, filled again by one statement each time the
// print is made and read back in its order a page at a time. Gone with the
// print.
class WorkingRows {
public:
    // `columns` as the table declares them ("AccCode INTEGER", ...); the rows'
    // order (`Pos`) comes first.
    WorkingRows(db::Db& db, const QString& kind, QStringList columns);
    ~WorkingRows();
    WorkingRows(const WorkingRows&) = delete;
    WorkingRows& operator=(const WorkingRows&) = delete;

    const QString& table() const { return table_; }
    // The columns' names, in their order.
    const QStringList& names() const { return names_; }

    // Puts the rows of `select` in place of those held: its first column is
    // the order, then the columns in their order. Throws db::DbError.
    void fill(const QString& select, const QVariantList& params);
    // The rows a page at a time in their order (without `Pos`). Throws
    // db::DbError.
    RowSource& rows();

private:
    db::Db& db_;
    QString table_;
    QStringList columns_;
    QStringList names_;
    std::unique_ptr<KeysetRows> rows_;
};

} // namespace kavri::reports
