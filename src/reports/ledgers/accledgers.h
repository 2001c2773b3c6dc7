#pragma once

#include "platform/report/report.h"
#include "platform/spreadsheet/workbook.h"
#include "reports/common/reportgrid.h"
#include "reports/ledgers/accountledger.h"

#include <QDate>
#include <QWidget>

#include <optional>

class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kavri::accounts {
class CodeLookup;
}

namespace kavri::shell {
struct AppState;
struct Session;
}

namespace kavri::reports {

class Progress;

// The account ledger window ("Accounts Ledgers"): the ledger of the account
// whose code is typed or picked, for the year or a period, with its print
// (AccLedger), its export and the document behind each line. Another window
// opens it on an account through OpenLedger.
class AccLedgers : public QWidget {
    Q_OBJECT
public:
    explicit AccLedgers(shell::Session& session, QWidget* parent = nullptr);
    ~AccLedgers() override;

    QLabel* Label5 = nullptr;
    QLabel* Label1 = nullptr;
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
    QFrame* LedgerTotals = nullptr;
    QLabel* TtlLbl = nullptr;
    QLineEdit* TotalDr = nullptr;
    QLineEdit* TotalCr = nullptr;
    QLineEdit* Balance = nullptr;
    QLineEdit* Status = nullptr;

    void ViewBttn_Click();
    void PrintBttn_Click();
    void ExcelBttn_Click();
    void MultiBttn_Click();
    void DateOpt_Click();
    void LedgerGrid_DblClick();

    AccountLedger& ledger() { return ledger_; }
    ReportTableModel& gridModel() { return grid_; }
    accounts::CodeLookup& codeLookup() { return *lookup_; }

    // The print and the sheet of the ledger shown, for `today`; nothing when
    // progress was cancelled. Throw db::DbError (and the print
    // report::LayoutError).
    std::optional<report::Report> ledgerReport(const QDate& today, Progress& progress);
    std::optional<spreadsheet::Workbook> ledgerWorkbook(const QDate& today, Progress& progress);

private:
    void layOut();
    // Builds the ledger of the code, mode and dates shown; false (with the
    // refusal shown) when the database refused.
    bool ShowLedger();
    void showTotals();
    void showCurrentRow();

    shell::Session& session_;
    AccountLedger ledger_;
    ReportTableModel grid_;
    accounts::CodeLookup* lookup_ = nullptr;
};

// The start of the printed ledger (LedgerReportInit): the business, the
// account, the period line, the captions in the currency, the brought-forward
// line and the closing balance as the window shows them, and who prints it,
// over the ledger's rows (the window's, read whole).
void LedgerReportInit(report::Report& report, const shell::AppState& state, const AccountLedger& ledger,
                      const QDate& today, const db::RowSet& rows);

} // namespace kavri::reports
