#pragma once

#include "reports/common/reportwindow.h"
#include "reports/receivables/registers.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kavri::reports {

// The registers of money received and paid ("Receovery / Receipt Report",
// `ReceiptReport`; "Payment Report", `PaymentReport`): the party's type, the
// party, the employee and the period, the vouchers and their totals, the
// print (RecReport, PayReport) and the voucher behind a row.
class RegisterWindow : public ReportWindow {
    Q_OBJECT
public:
    RegisterWindow(shell::Session& session, MoneyRegister::Kind kind, QWidget* parent = nullptr);

    QLabel* Label5 = nullptr;
    QPushButton* ViewBttn = nullptr;
    QPushButton* PrintBttn = nullptr;
    QTableView* DetailGrid = nullptr;
    TotalsStrip* DetailTotals = nullptr;
    QLabel* TotLbl = nullptr;
    QLineEdit* TRec = nullptr;
    QLineEdit* TWH = nullptr;
    QLineEdit* TAdv = nullptr;
    QLineEdit* TDis = nullptr;

    void ViewBttn_Click() { runCommand(Command::Display); }
    void PrintBttn_Click() { runCommand(Command::Print); }
    void DetailGrid_DblClick() { openDocumentOfRow(DetailGrid, grid_, LineSide::Ledger); }

    MoneyRegister& money() { return model_; }
    ReportTableModel& shownGrid() override { return grid_; }
    TotalsStrip* shownTotals() override { return DetailTotals; }
    std::optional<report::Report> print(Progress& progress) override;

protected:
    // ShowReport.
    bool refresh(Command command) override;

private:
    MoneyRegister::Kind kind_;
    MoneyRegister model_;
    ReportTableModel grid_;
};

} // namespace kavri::reports
