#pragma once

#include "platform/db/pagedrows.h"
#include "platform/db/rowset.h"
#include "reports/common/listreport.h"

#include <memory>
#include <optional>

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
}

namespace kavri::reports {

// How the profit of the year's sales is shown: per document
// (`InvoiceProfit`), per item (`ItemSaleProfit`), per party (`PartyProfit`).
enum class ProfitKind { Invoice, Item, Party };

// The items an item-wise profit covers: every stock item (services left
// out), the items of one category, or those of one sub-category; and of one
// brand when a brand is chosen.
struct ItemScope {
    enum class Of { All, Category, SubCategory };
    Of of = Of::All;
    QVariant id; // the category's or sub-category's code
    std::optional<qint64> brand;
};

// The profit of the signed-in year's sales. The lines that count are the item
// lines of sales tax invoices (31), sale invoices with point-of-sale ones
// (32) and sale returns (35) of documents not cancelled, whatever their
// stock-movement flag; a return's quantity and value count negated. A line's
// value is its net value; its cost is its quantity at the item's stored
// cost (ValuationCost2, the current weighted average or the fixed cost, as
// the stock reports value the item), and its profit the value less the
// cost. A line's cost is not known only when the item stores no cost: such a
// line counts in the sales value and is left out of the cost and the profit;
// a row none of whose costs is known reads "Cost not known" in its total
// cost and has an empty profit. Services keep the cost their
// catalogue row holds. Document-level amounts (additional discount,
// carriage) never count.
//
// Every row whose quantity or value is not zero is kept. The invoice-wise
// rows are read a page at a time by their key (date, the document's short
// name, its number as a number); the item-wise and party-wise rows, one per
// item or party, are held.
class ProfitReport : public ListReport {
public:
    ProfitReport(db::Db& db, const shell::AppState& state, ProfitKind kind);

    ProfitKind kind() const { return kind_; }
    static const QList<Column>& columns(ProfitKind kind);
    // Customer (not the party-wise window), employee and period.
    static QList<Filter> filters(ProfitKind kind);

    // ShowProfit: the rows and the totals. `scope` counts for the item-wise
    // rows only. Throws db::DbError.
    void show(const Condition& filters, const ItemScope& scope = {});

    QList<Filter> filters() const override { return filters(kind_); }
    const QList<Column>& gridColumns() const override { return columns(kind_); }
    // The item-wise rows' scope, which the next selection keeps to.
    void setScope(const ItemScope& scope) { scope_ = scope; }
    void select(const Selection& chosen) override { show(chosen.conditions, scope_); }
    bool shown() const override { return rows_ != nullptr; }
    RowSource& rows() override { return *rows_; }
    int rowCount() const { return rows_ ? rows_->count() : 0; }
    // The sales value, the cost and the profit by their columns' fields.
    double total(QStringView field) const override;
    // The totals as the grid shows them: "0.00;(0.00)".
    QString totalText(QStringView field) const override;
    // The item-wise rows printed grouped by sub-category (groupedRows).
    std::optional<PrintFeed> printFeed(Progress& progress) override;
    // ShowTotals: the sales value, the cost and the profit of every row (the
    // item-wise quantity too, which only the print shows).
    double sales() const { return sales_; }
    double costs() const { return costs_; }
    double profit() const { return profit_; }
    double quantity() const { return quantity_; }

    // The item-wise rows grouped for the print: one parent row per
    // sub-category (`SCat`: the category's name, " - " and the
    // sub-category's) in the order of that text, its items by code in the
    // chapter `level3`. The grid lists the items by code.
    // Each item's values as the columns give them, its group's in `SCat`.
    db::RowSet groupedRows(const QList<Column>& columns) const;

private:
    void showInvoices(const Condition& filters);
    void showGrouped(const Condition& filters, const ItemScope& scope);
    void readTotals(const QString& sql, const QVariantList& params);

    db::Db& db_;
    const shell::AppState& state_;
    ProfitKind kind_;
    ItemScope scope_;
    std::unique_ptr<RowSource> rows_;
    double sales_ = 0;
    double costs_ = 0;
    double profit_ = 0;
    double quantity_ = 0;
};

} // namespace kavri::reports
