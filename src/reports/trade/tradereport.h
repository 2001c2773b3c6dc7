#pragma once

#include "platform/db/pagedrows.h"
#include "platform/db/rowset.h"
#include "reports/common/listreport.h"
#include "reports/trade/tradesource.h"

#include <memory>

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
}

namespace kavri::reports {

class Progress;
class TradePart;

// The period line of a print and a sheet (periodHeading).
inline QString tradePeriodLine(bool ticked, const Period& period, const shell::AppState& state, const QDate& today)
{
    return periodHeading(ticked, period, state, today);
}


// One of the eight reports: its filters, its columns on screen, on paper and
// in the sheet, and its rows. Returns count negative in the grid, its totals
// and the sheet; the print shows each type's rows and totals as stored and
// only its grand total signed (the item print signs every sum). Nothing is
// written.
//
// The summary and the register are lists read by their key (KeysetRows): the
// year's documents (lines) by date, then number, counted per day once; the
// party and the item summaries are one grouped statement each (HeldRows). A
// party is one row, named by its account (the name stored in its documents
// where the account is gone); an item takes its master's name and unit. A
// document whose party, employee or item row is missing is still counted.
//
// Each view is a part of its own (tradeparts.h: tradesummary.cpp,
// traderegister.cpp, tradeparties.cpp, tradeitems.cpp) over the one reader
// of the side's documents, lines and kept sums (tradesource.h).
class TradeReport : public ListReport {
public:
    TradeReport(db::Db& db, const shell::AppState& state, TradeSide side, TradeView view);
    TradeReport(TradeReport&&) noexcept;
    ~TradeReport() override;

    const Trade& side() const;
    TradeView view() const;

    // The window's name in the catalogue ("SaleReport") and its caption.
    static QString windowName(TradeSide side, TradeView view);
    QString caption() const;
    // The filters of the window, their conditions on this report's columns.
    QList<Filter> filters() const override;

    const QList<Column>& columns() const;               // the grid
    const QList<Column>& sheetColumns() const override; // the export, in its order
    const QList<Column>& printColumns() const override; // every field the layout prints
    const QList<Column>& gridColumns() const override { return columns(); }
    // The boxes under the grid's totalled columns, and a hidden box for each
    // total that only the sheet shows (the summary's TEx), by the design's names.
    QList<TotalBox> totalBoxes() const override;
    QString sheetTitle() const;                // "SALE REPORT"
    QString layoutName() const;                // "SalePurch"
    QString printTitle() const;                // "Sale Report Detail"

    // ShowReport: the rows and totals under the ticked filters' conditions.
    // Throws db::DbError.
    void show(const Condition& filters);
    void select(const Selection& chosen) override { show(chosen.conditions); }
    bool shown() const override;
    RowSource& rows() override;
    // The total of a summed field: the grid's totalled columns and the
    // summary's total after discount (TotExTax), which only the sheet shows.
    double total(QStringView field) const override;

    // The rows the layout prints: the type groups (invoices, then returns),
    // each holding its documents, lines or parties (`Details`); or the
    // categories holding their sub-categories (`level2`) holding their items
    // (`level3`). Empty and closed when progress was cancelled. Throws
    // db::DbError.
    db::RowSet printRows(Progress& progress);

    // The print of the summary and the register reads their rows a page at
    // a time (printBatches), its type groups breaking where TranType
    // changes; the party and item prints hold their grouped rows (printRows).
    std::optional<PrintFeed> printFeed(Progress& progress) override;
    // The summary's and the register's rows a page at a time while the
    // print is laid out, the invoices' then the returns', each row carrying
    // its type (the group's key, `TranType`, and its caption, `TypeName`); a
    // type without rows is one row without a line (`Line` null), so that it
    // prints its heading and a total of 0. Each type is read by the days the
    // list has counted, those of about `rowsPerRead` of its rows a read and
    // a week at most, and nothing is counted for the print: it may stop
    // after any read, whatever the filter. The report outlives the print.
    report::RowBatches printBatches(int rowsPerRead = db::PagedRows::ReadAllRows) const;

private:
    std::unique_ptr<TradePart> part_;
};

} // namespace kavri::reports
