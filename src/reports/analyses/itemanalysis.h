#pragma once

#include "platform/db/dbconfig.h"
#include "reports/common/listreport.h"

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
}

namespace kavri::reports {

// Which lines an item analysis lists: the sale lines of an inventory item
// (`InventorySaleAnalysis`), its purchase lines (`InventoryPurchAnalysis`),
// or the sale lines of a service (`ServicesAnalysis`). The number is the
// print's variant (ReportVariant).
enum class AnalysisKind { Purchase = 1, Sale = 3, Services = 5 };

// The lines of one item in the signed-in year: sale invoices (31, 32) and
// sale returns (35), or purchases (21, 22) and purchase returns (25), of
// documents not cancelled, whatever their stock-movement flag; a return's
// quantity and amounts negated, its rate unsigned. The item is the one code
// chosen, matched exactly (no pattern). Parties, employees and regions are
// reached with LEFT JOINs, so a line whose party or employee row is gone is
// still listed. The lines are read a page at a time by their key.
class ItemAnalysis : public KeysetList {
public:
    ItemAnalysis(db::Db& db, const shell::AppState& state, AnalysisKind kind);

    AnalysisKind kind() const { return kind_; }

    // The grid's columns (`DetailGrid`), which the print takes too.
    static const QList<Column>& columns(AnalysisKind kind);
    // The filters of the window: customer, regions, sector, department,
    // employee and period for the sale lines; vendor, employee and period
    // for the purchase lines.
    static QList<Filter> filters(AnalysisKind kind);
    // The lines of an item (its stored code) in a year, in the analysis's
    // order: by date, then the document's reference (its short name, then its
    // number as a number) for the sale lines; by date, then the vendor's
    // invoice number for the purchase lines; by reference, then date, for a
    // service.
    static db::KeysetQuery query(AnalysisKind kind, db::Engine engine, int fyid, const QString& itemCode,
                                 const Condition& filters);

    QList<Filter> filters() const override { return filters(kind_); }
    const QList<Column>& gridColumns() const override { return columns(kind_); }
    db::KeysetQuery query(const Selection& chosen) const override;
    // The totals as the grid shows them: "0.00;(0.00)".
    QString totalText(QStringView field) const override;

    // The stored code of the item a typed code names (letter case aside);
    // empty when none. Throws db::DbError.
    QString storedCode(const QString& typed) const;
    // The item whose lines the next selection lists (its stored code).
    void setItem(const QString& itemCode) { item_ = itemCode; }

    // ShowAnalysis: the lines and their totals. Throws db::DbError.
    void show(const QString& itemCode, const Condition& filters)
    {
        setItem(itemCode);
        select({filters});
    }
    int lineCount() const { return count(); }
    // ShowTotals: `QTtl`, `GTtl`, `DTtl`, `ExTtl`.
    double quantity() const { return total(u"Quantity"); }
    double gross() const { return total(u"GrossAmount"); }
    double discount() const { return total(u"DiscAmount"); }
    double net() const { return total(u"AmtExclTax"); }

protected:
    QList<Sum> sums() const override;

private:
    const shell::AppState& state_;
    AnalysisKind kind_;
    QString item_;
};

} // namespace kavri::reports
