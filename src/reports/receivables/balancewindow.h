#pragma once

#include "reports/common/listwindow.h"
#include "reports/receivables/partybalances.h"

class QDateEdit;
class QLabel;
class QLineEdit;

namespace kavri::reports {

// The balance windows of one class of accounts ("Customer Balances",
// `CustomerBalances`; "Vendor Balances", `VendorBalances`; "Cash & Bank
// Balances -- Liquidity Report", `CashBalances`): the filters of the class,
// the period (the year's first day to today, or to the year's last day once
// it has ended), the balances and their totals, the print, and the ledger of
// the account of a row (its shape's drill).
class BalanceWindow : public ListWindow {
    Q_OBJECT
public:
    BalanceWindow(shell::Session& session, PartyBalances::Kind kind, QWidget* parent = nullptr);

    QLabel* Title = nullptr;
    QDateEdit* BalDt[2] = {};
    TotalsStrip* LedgerTotals = nullptr;
    QLabel* TtlLbl = nullptr;
    QLineEdit* OpenBalance = nullptr;
    QLineEdit* TotalDr = nullptr;
    QLineEdit* TotalCr = nullptr;
    QLineEdit* CloseBalance = nullptr;

    PartyBalances& balances() { return static_cast<PartyBalances&>(listReport()); }

protected:
    // "From  ...  To  ...".
    QString heading() const override;
    // The window's title and name column, the balances as shown.
    void afterPrint(report::Report& printed) override;
};

} // namespace kavri::reports
