#pragma once

#include "reports/common/rowsource.h"

#include <QStringList>

#include <functional>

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

    // A statement of the rows, with its parameters: its first column is the
    // order, then the columns in their order.
    struct Select {
        QString sql;
        QVariantList params;
    };
    // Puts the rows of `select` in place of those held. Throws db::DbError.
    void fill(const Select& select);
    // The rows a page at a time in their order (without `Pos`). Throws
    // db::DbError.
    RowSource& rows();

    // A part of a print's rows: those of some of its keys (its accounts,
    // its items; every key when none), or of one key dated `from` <= date <
    // `to` (ISO dates) when its rows are too many for one part; `last`
    // whether the part ends its keys' rows.
    struct Part {
        QVariantList keys;
        QString from = {};
        QString to = {};
        bool last = true;
    };
    // The keys of a print in their order cut into parts of about `rows` rows
    // each, from how many rows each key stores by month ("PartKey",
    // "PartMonth": "2026-08", or null for the key's rows whatever their
    // month; "PartRows": a key stores at least one): whole keys together,
    // and a key of more rows than a part by months.
    static QList<Part> partsOf(const db::RowSet& keys, int rows);
    // The print's rows stored and read a part at a time: `store` puts a
    // part's rows in place (fill) when they are to be read (the first part
    // at once), so that the first page waits only for its own part and no
    // statement runs over more than one part. `total`: the rows of every
    // part, for the progress. The working rows outlive the print.
    report::RowBatches inParts(QList<Part> parts, std::function<void(const Part& part)> store, int total);

private:
    db::Db& db_;
    QString table_;
    QStringList columns_;
    QStringList names_;
    std::unique_ptr<KeysetRows> rows_;
    bool made_ = false; // the table was made (by the first fill)
};

} // namespace kavri::reports
