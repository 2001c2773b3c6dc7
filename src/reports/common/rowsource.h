#pragma once

#include "platform/db/pagedrows.h"
#include "platform/db/rowset.h"
#include "platform/report/rowbatches.h"
#include "reports/common/columns.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

namespace kavri::reports {

class Progress;

// The rows of one run of a report, read by position: the grid asks for the
// rows it shows, the print and the export read them all in order, a page at a
// time. A source either holds its rows (a balance report: one row per
// account) or reads them from the database a page at a time and keeps only a
// few pages, so a year of the busiest account never sits in memory.
class RowSource {
public:
    virtual ~RowSource() = default;

    virtual QStringList columns() const = 0;
    virtual int count() const = 0;
    // The value of a column in a row; null outside the rows. Reads the row's
    // page when it is not at hand. Throws db::DbError.
    virtual QVariant value(int row, QStringView column) = 0;

    // Every row in order, a page of rows at a time; progress is told after
    // each page. False when progress asked to stop (the visit then saw only
    // the pages before). Throws db::DbError.
    virtual bool forEachPage(const std::function<void(const db::RowSet& page)>& visit, Progress& progress) = 0;

    // All rows in one row set (a print lays every row out); empty and closed
    // when progress asked to stop. Throws db::DbError.
    db::RowSet all(Progress& progress);
};

// A source that holds its rows.
class HeldRows : public RowSource {
public:
    explicit HeldRows(db::RowSet rows = db::RowSet(QStringList{})) : rows_(std::move(rows)) {}

    QStringList columns() const override { return rows_.columns(); }
    int count() const override { return rows_.isOpen() ? rows_.count() : 0; }
    QVariant value(int row, QStringView column) override;
    bool forEachPage(const std::function<void(const db::RowSet& page)>& visit, Progress& progress) override;

    const db::RowSet& rows() const { return rows_; }

private:
    db::RowSet rows_;
};

// A source over rows that the database gives a page at a time
// (db::PagedRows): a report's own pages, or a list read by its key.
class PagedSource : public RowSource {
public:
    static constexpr int PageSize = db::PagedRows::PageSize;
    static constexpr int KeptPages = db::PagedRows::KeptPages;

    QStringList columns() const override { return pages().columns(); }
    int count() const override { return pages().count(); }
    QVariant value(int row, QStringView column) override { return pages().value(row, column); }
    bool forEachPage(const std::function<void(const db::RowSet& page)>& visit, Progress& progress) override;

    // How many pages are kept now (at most KeptPages).
    int keptPages() const { return pages().keptPages(); }

protected:
    virtual db::PagedRows& pages() const = 0;
};

// A source that reads its rows a page at a time: the report gives the
// count of its rows and how to read the page that starts at a position; the
// page before it, when still kept, lets the report go on from where it ended
// instead of counting from the first row.
class PagedRows : public PagedSource {
public:
    PagedRows(QStringList columns, int count);
    ~PagedRows() override;

protected:
    // The rows from `first` on, at most `size` of them; `previous` is the page
    // that ends just before `first` when it is still kept (null otherwise).
    virtual db::RowSet readPage(int first, int size, const db::RowSet* previous) = 0;
    db::PagedRows& pages() const override;

private:
    class Pages;
    std::unique_ptr<Pages> pages_;
};

// A list report's rows, read in the order of its key: each page starts after
// the last row of the page before, so the grid, the print and the export
// read each row once (db::KeysetRows).
class KeysetRows : public PagedSource {
public:
    // Counts the rows. Throws db::DbError.
    KeysetRows(const db::Db& db, db::KeysetQuery query) : rows_(db, std::move(query)) {}

    db::KeysetRows& keyset() { return rows_; }

protected:
    db::PagedRows& pages() const override { return rows_; }

private:
    mutable db::KeysetRows rows_;
};

// The rows a print lays out: the report's columns, read once, a page at a
// time, as stored but for a yes/no, which prints its chosen text (the
// layout's fields take the columns' print formats, bindColumns); empty and
// closed when the progress was cancelled.
db::RowSet printRows(const QList<Column>& columns, RowSource& rows, Progress& progress);

// The same rows a page of the source at a time, read while the print's pages
// are laid out (report::Report::batches), so that the print holds none of
// them. The source outlives the print.
report::RowBatches printBatches(QList<Column> columns, RowSource& rows);
// The source's rows as they stand, a page at a time.
report::RowBatches printBatches(RowSource& rows);
// The print's rows of a list read by its key that also meet `condition` (its
// bound values `params`), read by whole spans of about `rowsPerRead` rows of
// the list, at most `spansPerRead` spans (db::KeysetRows::forEachPageWhere):
// nothing is counted first, and a read that finds none of them is a batch
// without rows, so that the print may stop after any read. A batch's `done`
// counts the condition's rows read so far, its `total` the list's rows. The
// list outlives the print.
report::RowBatches printBatchesWhere(QList<Column> columns, KeysetRows& rows, QString condition, QVariantList params,
                                     int rowsPerRead, int spansPerRead);

} // namespace kavri::reports
