#pragma once

#include "platform/core/failure.h"
#include "platform/db/rowset.h"
#include "reports/common/columns.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
}

namespace kavri::reports {

// The stock balances (`InventoryBalances`): for each item of a selection
// (all items, one category or one of its sub-categories, or a range of
// codes; optionally one brand), at every location or at one, the quantity
// before the period, the quantities in and out during it, the quantity at
// its end, the item's stored cost (ValuationCost2) and the value of that
// closing quantity, with the total value. Services are never stock.
//
// The counted lines are the signed-in year's item lines of documents not
// cancelled whose InvLedger is false: the opening is before the first date,
// the closing on or before the last date, in and out the difference. One
// grouped query reads the months the book keeps (StockMonths) before each
// date's month and the lines of its part month (index StockFlowDay). An
// item is listed when any of its four quantities is not zero, so the totals
// balance. The grid, the prints (grouped by category and sub-category, or
// flat for a range) and the export hold the same rows.
class StockBalances {
public:
    enum class Selection { All, Category, Range };
    enum class Command { Display, Print, Excel };

    struct Request {
        Selection selection = Selection::All;
        bool subCategoryTicked = false;     // SubTypeOpt
        std::optional<QString> category;    // the one chosen; none when the list's text names none
        std::optional<QString> subCategory;
        QString codeFrom;                   // the range's items as the catalogue keeps them; empty
        QString codeTo;                     // while a box names no item
        bool brandTicked = false;           // SelectSub
        std::optional<qint64> brand;
        QString brandName;
        bool locationTicked = false;        // LocationOpt
        std::optional<qint64> location;
        QString locationName;
        QDate from;                         // BalDt(0)
        QDate to;                           // BalDt(1)
    };

    // The control a refusal sends the focus to (None: it stays).
    enum class Control { None, Category, SubCategory, CodeFrom, CodeTo, Brand };
    struct Refusal {
        Failure failure;
        Control control;
    };

    StockBalances(db::Db& db, const shell::AppState& state);

    static const QList<Column>& columns();
    // The checks of the three commands, in order; Print has its own words
    // and does not look at the sub-category. A range whose first code comes
    // after its last is refused. Any period is taken: the figures are those
    // of the signed-in year's lines cut at its dates.
    static std::optional<Refusal> check(const Request& request, Command command);

    // ShowStockBalances and ShowTotals. Throws db::DbError.
    void refresh(const Request& request);

    const Request& request() const { return request_; }
    // BalancesRst: one row per item with a quantity to show, by code.
    const db::RowSet& rows() const { return rows_; }
    double totalValue() const { return totalValue_; }
    static QString totalText(double value); // "0.00; (0.00)"

    // The print of the rows shown: grouped for all items or a category
    // (PrintStockBalancesGrouped: categories, their sub-categories in
    // `level2`, their items in `level3`), flat for a range
    // (PrintStockBalancesRange). Throws db::DbError.
    bool printsGrouped() const { return request_.selection != Selection::Range; }
    db::RowSet printRows() const;
    static QString printLayout(bool values, bool grouped);
    // "From  ... To  ...", "All Brands" or "Brand: " and its name, "All
    // Inventory Locations" or "Inventory Location: " and its name.
    QString printPeriodLine() const;
    QString brandLine() const;
    QString locationLine() const;

private:
    db::RowSet groupedRows() const;

    db::Db& db_;
    const shell::AppState& state_;
    Request request_;
    db::RowSet rows_;
    double totalValue_ = 0;
};

} // namespace kavri::reports
