#pragma once

#include "reports/common/reportwindow.h"
#include "reports/ledgers/journalreport.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kavri::reports {

// The journal report window ("Journal Report", `DailyJournal`): the ledger
// lines of a period, their totals, the print (GJ) and the document behind
// each line. The grid stays empty until Display or Print.
class DailyJournal : public ReportWindow {
    Q_OBJECT
public:
    explicit DailyJournal(shell::Session& session, QWidget* parent = nullptr);

    QLabel* Title = nullptr;
    QDateEdit* LedgerDt[2] = {};
    QPushButton* ViewBttn = nullptr;
    QPushButton* PrintBttn = nullptr;
    QLabel* TranType = nullptr;
    QTableView* GJGrid = nullptr;
    QLabel* TtlLbl = nullptr;
    QLineEdit* TotalDr = nullptr;
    QLineEdit* TotalCr = nullptr;

    void ViewBttn_Click() { runCommand(Command::Display); }
    void PrintBttn_Click() { runCommand(Command::Print); }
    void GJGrid_DblClick();

    JournalReport& journal() { return journal_; }
    ReportTableModel& shownGrid() override { return grid_; }
    TotalsStrip* shownTotals() override { return totals_; }
    std::optional<report::Report> print(Progress& progress) override;

protected:
    // ShowJournal.
    bool refresh(Command command) override;
    QString printWait() const override;

private:
    void layOut(QWidget* selection);

    JournalReport journal_;
    ReportTableModel grid_;
    TotalsStrip* totals_ = nullptr;
};

// The start of the printed journal (PeriodReportInit): the business, the
// period line, the captions and totals in the currency, who prints it, over
// the journal's rows.
void JournalReportInit(report::Report& report, const shell::AppState& state, const JournalReport& journal,
                       db::RowSet rows);

} // namespace kavri::reports
