#pragma once

#include "reports/common/reportwindow.h"
#include "reports/common/rowsource.h"
#include "reports/receivables/jobledger.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kavri::reports {

// The job ledger window ("Job Ledgers", `JobLedgers`): the job chosen with
// its details, its income and cost lines of the year with the running profit
// or loss, their totals, the print (JobLedger) and the document behind a
// line. Nothing is shown until Display or Print.
class JobLedgers : public ReportWindow {
    Q_OBJECT
public:
    explicit JobLedgers(shell::Session& session, QWidget* parent = nullptr);

    QLabel* Title = nullptr;
    QComboBox* JobList = nullptr;
    QLineEdit* JobTxt[4] = {}; // customer, employee in charge, estimated cost, value of work
    QPushButton* ViewBttn = nullptr;
    QPushButton* PrintBttn = nullptr;
    QLabel* TranType = nullptr;
    QTableView* LedgerGrid = nullptr;
    TotalsStrip* LedgerTotals = nullptr;
    QLabel* TtlLbl = nullptr;
    QLineEdit* TotalDr = nullptr;
    QLineEdit* TotalCr = nullptr;
    QLineEdit* Balance = nullptr;

    // The chosen job's details.
    void JobList_Click();
    void ViewBttn_Click() { runCommand(Command::Display); }
    void PrintBttn_Click() { runCommand(Command::Print); }
    void LedgerGrid_DblClick() { openDocumentOfRow(LedgerGrid, grid_, LineSide::Ledger); }

    JobLedger& ledger() { return model_; }
    ReportTableModel& shownGrid() override { return grid_; }
    TotalsStrip* shownTotals() override { return LedgerTotals; }
    std::optional<report::Report> print(Progress& progress) override;

protected:
    bool check(Command command) override;
    // ShowJobLedger.
    bool refresh(Command command) override;

private:
    JobLedger model_;
    ReportTableModel grid_;
    HeldRows rows_;
    db::RowSet jobs_;
    QString shownJob_; // the job whose ledger the grid shows
};

} // namespace kavri::reports
