#pragma once

#include "reports/common/reportwindow.h"
#include "reports/common/rowsource.h"
#include "reports/ledgers/trialbalance.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace kavri::accounts {
class CodeLookup;
}

namespace kavri::reports {

// The trial balance window ("Trial Balance", `AccBalances`): the selection
// of accounts (all, one main type, one sub type, a range of codes), the
// period, the six- or two-column form, and the three commands. Each command
// checks the selection, rewrites the year's closing stock for the period's
// last date, refreshes both forms, and then prints or exports what the grid
// shows; a double-click on a row opens that account's ledger.
class AccBalances : public ReportWindow {
    Q_OBJECT
public:
    explicit AccBalances(shell::Session& session, QWidget* parent = nullptr);
    ~AccBalances() override;

    QLabel* Title = nullptr;
    QRadioButton* AllOpt = nullptr;
    QRadioButton* SelectOpt = nullptr;
    QComboBox* Acc = nullptr;
    QCheckBox* SubTypeOpt = nullptr;
    QComboBox* SubList = nullptr;
    QRadioButton* RangeOpt = nullptr;
    QLineEdit* CodeFrom = nullptr;
    QLineEdit* AccFrom = nullptr;
    QLineEdit* CodeTo = nullptr;
    QLineEdit* AccTo = nullptr;
    QDateEdit* BalDt[2] = {};
    QRadioButton* TrialOpt[2] = {}; // "6 Column", "2 Column"
    QPushButton* ViewBttn = nullptr;
    QPushButton* PrintBttn = nullptr;
    QPushButton* ExcelBttn = nullptr;
    QTableView* DetailGrid = nullptr;  // six columns
    QTableView* DetailGrid2 = nullptr; // two columns
    TotalsStrip* LedgerTotals = nullptr;
    TotalsStrip* LedgerTotals2 = nullptr;
    QLabel* TtlLbl = nullptr;
    QLineEdit* OpenBalance = nullptr;
    QLineEdit* TotalDr = nullptr;
    QLineEdit* TotalCr = nullptr;
    QLineEdit* CloseBalance = nullptr;
    QLineEdit* TDr = nullptr;
    QLineEdit* TCr = nullptr;

    void AllOpt_Click();
    void SelectOpt_Click();
    void RangeOpt_Click();
    void SubTypeOpt_Click();
    void Acc_Click();
    void TrialOpt_Click(int index);
    void ViewBttn_Click() { runCommand(Command::Display); }
    void PrintBttn_Click() { runCommand(Command::Print); }
    void ExcelBttn_Click() { runCommand(Command::Export); }
    void DetailGrid_DblClick();
    void DetailGrid2_DblClick();

    TrialBalance& trialBalance() { return model_; }
    ReportTableModel& gridModel(TrialBalance::Form form) { return form == TrialBalance::Form::SixColumn ? six_ : two_; }
    TrialBalance::Form form() const;
    // The selection, period and form the controls hold.
    TrialBalance::Request request() const;

    ReportTableModel& shownGrid() override { return gridModel(form()); }
    TotalsStrip* shownTotals() override;
    bool exports() const override { return true; }
    std::optional<report::Report> print(Progress& progress) override;
    std::optional<spreadsheet::Workbook> sheet(Progress& progress) override;

    // The print and the sheet of what the grids show (the form chosen).
    // Throw report::LayoutError (the print).
    report::Report trialBalanceReport() const;
    std::optional<spreadsheet::Workbook> trialBalanceWorkbook(Progress& progress);

protected:
    // The selection's checks, in their order.
    bool check(Command command) override;
    // The closing stock for the last date, then both forms.
    bool refresh(Command command) override;
    QString sheetName() const override { return QStringLiteral("Trial Balance.xlsx"); }

private:
    void layOut(QWidget* period);
    void loadMainTypes();
    void setCodeBoxesEnabled(bool enabled);
    void setButtonsEnabled(bool enabled);
    void showTotals();

    TrialBalance model_;
    ReportTableModel six_;
    ReportTableModel two_;
    HeldRows sixRows_;
    HeldRows twoRows_;
    accounts::CodeLookup* fromLookup_ = nullptr;
    accounts::CodeLookup* toLookup_ = nullptr;
};

// The start of the printed trial balances (PeriodReportInit): the business,
// the title ("Accounts Balances" for a grouped print of less than all
// accounts), the period line, the totals' caption in the currency, the
// six-column prints' opening and closing totals as the window shows them,
// and who prints it, over the print's rows.
void PeriodReportInit(report::Report& report, const shell::AppState& state, const TrialBalance& model,
                      TrialBalance::Form form);

} // namespace kavri::reports
