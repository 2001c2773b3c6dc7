#pragma once

#include "reports/common/listwindow.h"
#include "reports/receivables/jobledger.h"

class QComboBox;

namespace kavri::reports {

// The job ledger window ("Job Ledgers", `JobLedgers`): the job chosen with
// its details, its income and cost lines of the year with the running profit
// or loss, their totals, the print (JobLedger) and the document behind a
// line. Nothing is shown until Display or Print.
class JobLedgers : public ListWindow {
    Q_OBJECT
public:
    explicit JobLedgers(shell::Session& session, QWidget* parent = nullptr);

    QLabel* Title = nullptr;
    QComboBox* JobList = nullptr;
    QLineEdit* JobTxt[4] = {}; // customer, employee in charge, estimated cost, value of work
    QLabel* TranType = nullptr;
    QTableView* LedgerGrid = nullptr;
    TotalsStrip* LedgerTotals = nullptr;
    QLabel* TtlLbl = nullptr;
    QLineEdit* TotalDr = nullptr;
    QLineEdit* TotalCr = nullptr;
    QLineEdit* Balance = nullptr;

    // The chosen job's details.
    void JobList_Click();

    JobLedger& ledger() { return list().ledger(); }

protected:
    // A job must be chosen.
    bool check(Command command) override;
    // ShowJobLedger, of the job chosen.
    bool refresh(Command command) override;
    // The title names the job; the total is the profit or loss shown.
    void afterPrint(report::Report& printed) override;

private:
    JobLedgerList& list() { return static_cast<JobLedgerList&>(listReport()); }
    void pickJob();

    db::RowSet jobs_;
    QString shownJob_; // the job whose ledger the grid shows
};

} // namespace kavri::reports
