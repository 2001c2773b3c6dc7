#pragma once

#include "reports/common/listwindow.h"
#include "reports/ledgers/journalreport.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;

namespace kavri::reports {

// The journal report window ("Journal Report", `DailyJournal`): the ledger
// lines of a period, their totals, the print (GJ) and the document behind
// each line. The grid stays empty until Display or Print.
class DailyJournal : public ListWindow {
    Q_OBJECT
public:
    explicit DailyJournal(shell::Session& session, QWidget* parent = nullptr);

    QLabel* Title = nullptr;
    QDateEdit* LedgerDt[2] = {};
    QLabel* TranType = nullptr;
    QLabel* TotalsNote = nullptr; // why the totals leave out cancelled documents
    QTableView* GJGrid = nullptr;
    QLabel* TtlLbl = nullptr;
    QLineEdit* TotalDr = nullptr;
    QLineEdit* TotalCr = nullptr;

    void GJGrid_DblClick() { DetailGrid_DblClick(); }

    JournalReport& journal() { return static_cast<JournalReport&>(listReport()); }

protected:
    QString printWait() const override;
    // PeriodReportInit: the period line, the totals as labels.
    void afterPrint(report::Report& printed) override;
};

} // namespace kavri::reports
