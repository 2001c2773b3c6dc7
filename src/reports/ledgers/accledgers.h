#pragma once

#include "reports/common/reportwindow.h"
#include "reports/ledgers/accountledger.h"

#include <QDate>

#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kavri::accounts {
class CodeLookup;
}

namespace kavri::reports {

// The account ledger window ("Accounts Ledgers"): the ledger of the account
// whose code is typed or picked, for the year or a period, with its print
// (AccLedger), its export and the document behind each line. Another window
// opens it on an account through OpenLedger.
class AccLedgers : public ReportWindow {
    Q_OBJECT
public:
    explicit AccLedgers(shell::Session& session, QWidget* parent = nullptr);
    ~AccLedgers() override;

    QLabel* Label5 = nullptr;
    QLineEdit* ACodeTxt = nullptr;
    QLineEdit* Acc = nullptr;
    QCheckBox* DateOpt = nullptr;
    QDateEdit* LedgerDt[2] = {};
    QPushButton* ViewBttn = nullptr;
    QPushButton* PrintBttn = nullptr;
    QPushButton* ExcelBttn = nullptr;
    QPushButton* MultiBttn = nullptr;
    QLabel* TranType = nullptr;
    QLabel* OBLbl1 = nullptr;
    QLabel* OBLbl2 = nullptr;
    QLabel* OBLbl3 = nullptr;
    QTableView* LedgerGrid = nullptr;
    TotalsStrip* LedgerTotals = nullptr;
    QLabel* TtlLbl = nullptr;
    QLineEdit* TotalDr = nullptr;
    QLineEdit* TotalCr = nullptr;
    QLineEdit* Balance = nullptr;
    QLineEdit* Status = nullptr;

    void ViewBttn_Click() { runCommand(Command::Display); }
    void PrintBttn_Click() { runCommand(Command::Print); }
    void ExcelBttn_Click() { runCommand(Command::Export); }
    void MultiBttn_Click();
    void LedgerGrid_DblClick();

    AccountLedger& ledger() { return ledger_; }
    ReportTableModel& gridModel() { return grid_; }
    accounts::CodeLookup& codeLookup();

    ReportTableModel& shownGrid() override { return grid_; }
    TotalsStrip* shownTotals() override { return LedgerTotals; }
    bool exports() const override { return true; }
    std::optional<report::Report> print(Progress& progress) override;
    std::optional<spreadsheet::Workbook> sheet(Progress& progress) override;

    // The print and the sheet of the ledger shown, for `today`; nothing when
    // progress was cancelled. Throw db::DbError (and the print
    // report::LayoutError).
    std::optional<report::Report> ledgerReport(const QDate& today, Progress& progress);
    std::optional<spreadsheet::Workbook> ledgerWorkbook(const QDate& today, Progress& progress);

protected:
    // Display and Excel ask for an account, Print in its own words.
    bool check(Command command) override;
    // ShowLedger: the ledger of the code, mode and dates shown.
    bool refresh(Command command) override;
    QString sheetName() const override;
    QString printWait() const override;

private:
    void layOut(QWidget* selection);
    void showTotals();

    AccountLedger ledger_;
    ReportTableModel grid_;
};

// The start of the printed ledger (LedgerReportInit): the business, the
// account, the period line, the captions in the currency, the brought-forward
// line and the closing balance as the window shows them, and who prints it,
// over the ledger's rows (the window's, read a page at a time as the print is
// laid out).
void LedgerReportInit(report::Report& report, const shell::AppState& state, const AccountLedger& ledger,
                      const QDate& today, report::RowBatches rows);

} // namespace kavri::reports
