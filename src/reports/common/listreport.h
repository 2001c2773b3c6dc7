#pragma once

#include "platform/db/pagedrows.h"
#include "reports/common/columns.h"
#include "reports/common/filters.h"
#include "reports/common/rowsource.h"

#include <memory>
#include <optional>

namespace kavri::db {
class Db;
}

namespace kavri::reports {

// What the user chose in a list report's filters: the ticked filters'
// conditions, the period's dates (ticked or not), and every filter's choice.
struct Selection {
    Condition conditions = {};
    Period period = {};
    bool periodTicked = false;
    QList<Choice> choices = {};
};

// A box of a list's totals strip: the total it shows, the design's name of
// the box, and the columns it stands under (first..last); a box under no
// column (first < 0) is hidden, its total kept for the sheet.
struct TotalBox {
    QString field;
    QString name = {};
    int first = -1;
    int last = -1;
};

// The rows a print of a list reads (report::Report's `batches`, `groupKeys`
// and `detailColumn`, or its `data`).
struct PrintFeed {
    report::RowBatches batches = {}; // a page of the list at a time; the list outlives the print
    db::RowSet held = {};            // read where no batches are given
    QStringList groupKeys = {};      // the batches' groups break where these change
    QString detailColumn = {};       // null in a row that only holds its groups
};

// A list report, described once: its filters, its columns (which are
// totalled, and where their boxes go), its rows and its totals. The list
// window (listwindow.h) derives the window, the refresh, the totals strip,
// the print and the sheet from it. Nothing is written.
class ListReport {
public:
    ListReport() = default;
    ListReport(const ListReport&) = default;
    ListReport(ListReport&&) = default;
    ListReport& operator=(const ListReport&) = default;
    ListReport& operator=(ListReport&&) = default;
    virtual ~ListReport() = default;

    virtual QList<Filter> filters() const = 0;
    // The grid's columns, which the print and the sheet take too unless the
    // report says otherwise.
    virtual const QList<Column>& gridColumns() const = 0;
    virtual const QList<Column>& printColumns() const { return gridColumns(); }
    virtual const QList<Column>& sheetColumns() const { return gridColumns(); }
    // The totals' boxes, left to right: one under each totalled column.
    virtual QList<TotalBox> totalBoxes() const;
    // The totals the sheet writes, by field: those of the boxes.
    QStringList totalled() const;

    // The rows and the totals of what was chosen. Throws db::DbError.
    virtual void select(const Selection& chosen) = 0;
    virtual bool shown() const = 0;
    virtual RowSource& rows() = 0;
    virtual double total(QStringView field) const = 0;
    // The rows of the list's print: by default the print columns' values
    // read a page of the list at a time while the pages are laid out, so
    // that the print holds none of them. None when progress was cancelled.
    // Throws db::DbError.
    virtual std::optional<PrintFeed> printFeed(Progress& progress);
    // A total as its box shows it: "#,##0.00; (#,##0.00)", a count "#,##0; (#,##0)".
    virtual QString totalText(QStringView field) const;
};

// A list whose rows one statement reads whole, which the report holds (a
// job's ledger, the ageing).
class HeldList : public ListReport {
public:
    void select(const Selection& chosen) override;
    bool shown() const override { return shown_; }
    RowSource& rows() override { return rows_; }

protected:
    // The rows of what was chosen, in the list's order. Throws db::DbError.
    virtual db::RowSet read(const Selection& chosen) = 0;

private:
    HeldRows rows_;
    bool shown_ = false;
};

// A sum a list's totals statement reads: the field it is named by and its
// SQL ("SUM(t.Received)").
struct Sum {
    QString field;
    QString sql;
};

// A list read by its key (KeysetRows), a page at a time, with its totals in
// one statement over the rows the key's count reads (`countFrom`, `where`),
// or over those `summedRows` names.
class KeysetList : public ListReport {
public:
    explicit KeysetList(db::Db& db) : db_(db) {}

    // Reads the totals, then counts the rows. Throws db::DbError.
    void select(const Selection& chosen) override;
    bool shown() const override { return rows_ != nullptr; }
    RowSource& rows() override { return *rows_; }
    int count() const { return rows_ ? rows_->count() : 0; }
    double total(QStringView field) const override;
    const Selection& chosen() const { return chosen_; }

    // The list of what was chosen, in the list's order.
    virtual db::KeysetQuery query(const Selection& chosen) const = 0;

protected:
    // The sums of the totals; none by default.
    virtual QList<Sum> sums() const { return {}; }
    // What the sums are read from: the tables, the conditions (without
    // WHERE) and their bound values; by default the list's own rows, those
    // its count reads.
    struct SummedRows {
        QString from;
        QString where;
        QVariantList params;
    };
    virtual SummedRows summedRows(const db::KeysetQuery& q) const
    {
        return {q.countFrom.isEmpty() ? q.from : q.countFrom, q.where, q.params};
    }

    db::Db& db_;

private:
    Selection chosen_;
    std::unique_ptr<KeysetRows> rows_;
    QHash<QString, double> totals_;
};

} // namespace kavri::reports
