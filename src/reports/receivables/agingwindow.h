#pragma once

#include "reports/common/listwindow.h"
#include "reports/receivables/ageing.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace kavri::reports {

class PartyPicker;

// The ageing windows ("Accounts Receivables Aging", `AgingDebtors`;
// "Accounts Payables Aging", `AgingCreditors`): all parties or one, on the
// receivables side the employee of the customers' accounts, and the bucket
// scheme, which shows the other buckets and their totals without a new
// query. The print (AgingReport10, AgingReport30) is the grid's rows and
// totals. The days count to the day the report stands on.
class AgingWindow : public ListWindow {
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
    QTableView* Grid = nullptr;    // the 10-day buckets
    QTableView* Grid30 = nullptr;  // the 30-day buckets
    QLabel* TtlLbl = nullptr;
    QLineEdit* T[10] = {};         // T1 to T9; T9 under the 10-day buckets
    QLineEdit* T9Thirty = nullptr; // the balances' total under the 30-day buckets

    void AgingPartyOptClick();
    void SelectionOpt_Click();
    void AgingGapOptClick();

    Ageing& ageing() { return list().ageing(); }
    Ageing::Scheme scheme() const;
    ReportTableModel& shownGrid() override;
    TotalsStrip* shownTotals() override;

protected:
    bool check(Command command) override;
    // ShowAging: the rows in both grids, the totals of both schemes.
    bool refresh(Command command) override;
    // The payables print the vendors' invoice numbers; the titles and the
    // buckets' totals are the scheme's.
    void beforePrint(report::Layout& layout) override;
    void afterPrint(report::Report& printed) override;
    QString layoutName() const override;

private:
    AgeingList& list() { return static_cast<AgeingList&>(listReport()); }
    const AgeingList& list() const { return static_cast<const AgeingList&>(listReport()); }
    void chooseParties(bool receivables);
    void addThirtyDays();

    std::unique_ptr<PartyPicker> picker_;
    ReportTableModel thirty_;
    TotalsStrip* thirtyTotals_ = nullptr;
};

} // namespace kavri::reports
