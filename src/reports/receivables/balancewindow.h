#pragma once

#include "reports/common/reportwindow.h"
#include "reports/common/rowsource.h"
#include "reports/receivables/partybalances.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kavri::reports {

// The balance windows of one class of accounts ("Customer Balances",
// `CustomerBalances`; "Vendor Balances", `VendorBalances`; "Cash & Bank
// Balances -- Liquidity Report", `CashBalances`): the filters of the class,
// the period (the year's first day to today, or to the year's last day once
// it has ended), the balances and their totals, the print, and the ledger of
// the account of a row.
class BalanceWindow : public ReportWindow {
    Q_OBJECT
public:
    BalanceWindow(shell::Session& session, PartyBalances::Kind kind, QWidget* parent = nullptr);

    QLabel* Title = nullptr;
    QDateEdit* BalDt[2] = {};
    QPushButton* ViewBttn = nullptr;
    QPushButton* PrintBttn = nullptr;
    QTableView* DetailGrid = nullptr;
    TotalsStrip* LedgerTotals = nullptr;
    QLabel* TtlLbl = nullptr;
    QLineEdit* OpenBalance = nullptr;
    QLineEdit* TotalDr = nullptr;
    QLineEdit* TotalCr = nullptr;
    QLineEdit* CloseBalance = nullptr;

    void ViewBttn_Click() { runCommand(Command::Display); }
    void PrintBttn_Click() { runCommand(Command::Print); }
    void DetailGrid_DblClick();

    PartyBalances& balances() { return model_; }
    ReportTableModel& shownGrid() override { return grid_; }
    TotalsStrip* shownTotals() override { return LedgerTotals; }
    std::optional<report::Report> print(Progress& progress) override;

protected:
    // ShowBalances.
    bool refresh(Command command) override;

private:
    PartyBalances model_;
    ReportTableModel grid_;
    HeldRows rows_;
};

} // namespace kavri::reports
