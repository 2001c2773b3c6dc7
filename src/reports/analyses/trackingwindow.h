#pragma once

#include "reports/analyses/ordertracking.h"
#include "reports/common/reportwindow.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kavri::reports {

class PartyPicker;

// The order tracking windows: "Sale Orders Tracking" (`SaleOrdersTracking`)
// and "Purchase Orders Tracking" (`PurchaseOrdersTracking`). The order lines
// with what was supplied of each and the balance; below them the supplying
// lines of the current order line, whose document a click opens; the print
// (SOTrack, POTrack). No totals.
class TrackingWindow : public ReportWindow {
    Q_OBJECT
public:
    TrackingWindow(shell::Session& session, OrderSide side, QWidget* parent = nullptr);
    ~TrackingWindow() override;

    QLabel* Label3 = nullptr;
    QCheckBox* POOpt[3] = {}; // party, order, item
    QComboBox* OrderList = nullptr;
    QLineEdit* ACodeTxt = nullptr;
    QLineEdit* Acc = nullptr;
    QLineEdit* ICode = nullptr;
    QLineEdit* IName = nullptr;
    QPushButton* ViewBttn = nullptr;
    QPushButton* PrintBttn = nullptr;
    QTableView* OrderGrid = nullptr;
    QLabel* Label2 = nullptr;
    QTableView* DetailGrid = nullptr;

    // TrackingOptClick: a box's controls follow its tick.
    void TrackingOpt_Click(int box);
    OrderTracking& tracking() { return tracking_; }
    ReportTableModel& shownGrid() override { return orders_; }
    ReportTableModel& documentGrid() { return documents_; }
    TotalsStrip* shownTotals() override { return nullptr; }
    std::optional<report::Report> print(Progress& progress) override;

protected:
    // ValidateTrackingFilters.
    bool check(Command command) override;
    // ShowOrders, then the documents of the first line.
    bool refresh(Command command) override;

private:
    void layOut();
    // ShowOrderDocuments of the current order line.
    void showDocuments();

    OrderTracking tracking_;
    ReportTableModel orders_;
    ReportTableModel documents_;
    HeldRows documentRows_;
    std::unique_ptr<PartyPicker> picker_;
};

} // namespace kavri::reports
