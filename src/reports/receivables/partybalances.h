#pragma once

#include "reports/common/listreport.h"

namespace kavri::shell {
struct AppState;
}

namespace kavri::reports {

// The balances of one class of accounts for a period (`CustomerBalances`,
// `VendorBalances`, `CashBalances`): per account its opening balance at the
// period's first date, the period's debits and credits and its closing
// balance at the last date, from the signed-in year's documents not
// cancelled. Every account of the class with any of those figures is listed,
// a party settled to nothing included, so that the totals balance; the
// filters (a type, and for customers the employee, sector, regions and the
// department of the account's employee) narrow the accounts. By code.
class PartyBalances : public ListReport {
public:
    enum class Kind { Customers, Vendors, Cash };

    PartyBalances(db::Db& db, const shell::AppState& state, Kind kind);

    // The filters of the kind's window, in the order of its panel.
    static QList<Filter> filters(Kind kind);
    static const QList<Column>& columns();

    QList<Filter> filters() const override { return filters(kind_); }
    const QList<Column>& gridColumns() const override { return columns(); }
    // OpenBalance under the opening balance and its status, TotalDr, TotalCr,
    // CloseBalance under the closing balance and its status.
    QList<TotalBox> totalBoxes() const override;
    // The balances with their side ("600.00  Debit "), the amounts "#,##0.00".
    QString totalText(QStringView field) const override;

    // ShowBalances: the accounts that the ticked filters keep. Throws db::DbError.
    void show(const Period& period, const Condition& filtered);
    void select(const Selection& chosen) override { show(chosen.period, chosen.conditions); }

    Kind kind() const { return kind_; }
    const Period& period() const { return period_; }
    bool shown() const override { return true; }
    HeldRows& rows() override { return rows_; }
    // The print takes the rows held, every column of them.
    std::optional<PrintFeed> printFeed(Progress& progress) override;
    // OBalance, Debits, Credits, CBalance by field.
    double total(QStringView field) const override;
    double openingTotal() const { return opening_; }
    double debitTotal() const { return debits_; }
    double creditTotal() const { return credits_; }
    double closingTotal() const { return closing_; }

private:
    db::Db& db_;
    const shell::AppState& state_;
    Kind kind_;
    Period period_;
    HeldRows rows_;
    double opening_ = 0;
    double debits_ = 0;
    double credits_ = 0;
    double closing_ = 0;
};

} // namespace kavri::reports
