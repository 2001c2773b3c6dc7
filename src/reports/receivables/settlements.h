#pragma once

#include "reports/common/listreport.h"
#include "reports/receivables/ageing.h"

#include <memory>

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
}

namespace kavri::reports {

// The settlement of each receivable or supplier invoice of the signed-in year
// (`SaleActivityReportInvoice`, `PurchaseActivityReportInvoice`): every
// document's own row (an opening balance, an invoice, a bill) whose document
// is not cancelled, settled or not, with the sums the book keeps of all the
// ageing rows of its whole key (number, date, party, year, and a bill's
// vendor invoice number), so that two bills with one vendor invoice number
// stay two rows; and, for the document chosen, each ageing row of that key:
// its own row and every document that settled it. The filters test the
// party (its code, and its type by the first five digits), the employee of
// the document and its date; settlements count whatever their date. Rows by
// date, then the (vendor's) number, read a page at a time by key (index
// AgingDrDocuments, AgingCrDocuments).
class InvoiceSettlement : public ListReport {
public:
    InvoiceSettlement(db::Db& db, const shell::AppState& state, Side side);

    static QList<Filter> filters(Side side);
    static const QList<Column>& columns(Side side);
    static const QList<Column>& detailColumns(Side side);
    static db::KeysetQuery query(Side side, int fyid, const Condition& filtered);

    Side side() const { return side_; }
    QList<Filter> filters() const override { return filters(side_); }
    const QList<Column>& gridColumns() const override { return columns(side_); }
    // The boxes' totals: "0.00; (0.00)".
    QString totalText(QStringView field) const override;

    // ShowInvoices. Throws db::DbError.
    void show(const Condition& filtered);
    void select(const Selection& chosen) override { show(chosen.conditions); }
    // ShowSettlements: the rows of the document of one row of the list.
    // Throws db::DbError.
    void showSettlements(int row);

    bool shown() const override { return rows_ != nullptr; }
    RowSource& rows() override { return *rows_; }
    const db::RowSet& settlements() const { return settlements_; }
    // The totals of the list (InvTxt ... BalTxt) and of the settlements
    // (InvTxt2 ... DisTxt2), by field.
    double total(QStringView field) const override;
    double settlementTotal(QStringView field) const;

private:
    db::Db& db_;
    const shell::AppState& state_;
    Side side_;
    std::unique_ptr<KeysetRows> rows_;
    db::RowSet totals_;
    db::RowSet settlements_;
};

// The settlement of the signed-in year's ageing rows per party
// (`SaleActivityReportParty`: per customer, with the employee of the
// customer's account; `PurchaseActivityReportParty`: per supplier and
// employee of the documents that wrote the rows): the amounts raised,
// received or paid, returned, withheld, adjusted and discounted, the total
// settled and the balance, over every row whose document is not cancelled
// (within the period by the writing document's date). One party is one row
// (by its code, its name from the account); by name.
class PartySettlement : public ListReport {
public:
    PartySettlement(db::Db& db, const shell::AppState& state, Side side);

    static QList<Filter> filters(Side side);
    static const QList<Column>& columns(Side side);

    Side side() const { return side_; }
    QList<Filter> filters() const override { return filters(side_); }
    const QList<Column>& gridColumns() const override { return columns(side_); }
    // The boxes' totals: "0.00; (0.00)".
    QString totalText(QStringView field) const override;

    // ShowReport for the panel's choices. Throws db::DbError.
    void show(const QList<Choice>& choices);
    void select(const Selection& chosen) override { show(chosen.choices); }

    bool shown() const override { return shown_; }
    RowSource& rows() override { return rows_; }
    double total(QStringView field) const override;

private:
    db::Db& db_;
    const shell::AppState& state_;
    Side side_;
    HeldRows rows_;
    bool shown_ = false;
};

} // namespace kavri::reports
