#pragma once

#include "reports/common/reportwindow.h"
#include "reports/common/rowsource.h"
#include "reports/receivables/ageing.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace kavri::reports {

class PartyPicker;

// The ageing windows ("Accounts Receivables Aging", `AgingDebtors`;
// "Accounts Payables Aging", `AgingCreditors`): all parties or one, on the
// receivables side the employee of the customers' accounts, and the bucket
// scheme, which shows the other buckets and their totals without a new
// query. The print (AgingReport10, AgingReport30) is the grid's rows and
// totals. The days count to the day the report stands on.
class AgingWindow : public ReportWindow {
    Q_OBJECT
public:
    AgingWindow(shell::Session& session, Side side, QWidget* parent = nullptr);
    ~AgingWindow() override;

    QLabel* Title = nullptr;
    QRadioButton* AllOpt = nullptr;
    QRadioButton* SelectOpt = nullptr;
    QLineEdit* ACodeTxt = nullptr;
    QLineEdit* Acc = nullptr;
    QCheckBox* SelectionOpt1 = nullptr;  // receivables only
    QComboBox* EmployeeList = nullptr;
    QRadioButton* GapOpt[2] = {};
    QPushButton* ViewBttn = nullptr;
    QPushButton* PrintBttn = nullptr;
    QTableView* Grid = nullptr;    // the 10-day buckets
    QTableView* Grid30 = nullptr;  // the 30-day buckets
    QLabel* TtlLbl = nullptr;
    QLineEdit* T[10] = {};         // T1 to T9; T9 under the 10-day buckets
    QLineEdit* T9Thirty = nullptr; // the balances' total under the 30-day buckets

    void AgingPartyOptClick();
    void SelectionOpt_Click();
    void AgingGapOptClick();
    void ViewBttn_Click() { runCommand(Command::Display); }
    void PrintBttn_Click() { runCommand(Command::Print); }

    Ageing& ageing() { return model_; }
    Ageing::Scheme scheme() const;
    ReportTableModel& shownGrid() override;
    TotalsStrip* shownTotals() override;
    std::optional<report::Report> print(Progress& progress) override;

protected:
    bool check(Command command) override;
    bool refresh(Command command) override;

private:
    Ageing model_;
    std::unique_ptr<PartyPicker> picker_;
    ReportTableModel grids_[2];
    TotalsStrip* strips_[2] = {};
    HeldRows rows_;
};

} // namespace kavri::reports
