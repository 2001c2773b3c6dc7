#pragma once

#include "reports/analyses/trackinglist.h"
#include "reports/common/listwindow.h"

#include <memory>

class QCheckBox;
class QComboBox;

namespace kavri::reports {

class PartyPicker;

// The order tracking windows: "Sale Orders Tracking" (`SaleOrdersTracking`)
// and "Purchase Orders Tracking" (`PurchaseOrdersTracking`). The order lines
// with what was supplied of each and the balance; below them the supplying
// lines of the current order line, whose document a click opens; the print
// (SOTrack, POTrack). No totals.
class TrackingWindow : public ListWindow {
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
    QTableView* OrderGrid = nullptr;
    QLabel* Label2 = nullptr;
    // The supplying lines' grid, which the design names so; the order
    // lines' grid is the list's (OrderGrid).
    QTableView* DetailGrid = nullptr;

    // TrackingOptClick: a box's controls follow its tick.
    void TrackingOpt_Click(int box);
    OrderTracking& tracking() { return list().tracking(); }
    ReportTableModel& documentGrid() { return documents_; }

protected:
    // ValidateTrackingFilters.
    bool check(Command command) override;
    // ShowOrders, then the documents of the first line.
    bool refresh(Command command) override;

private:
    TrackingList& list() { return static_cast<TrackingList&>(listReport()); }
    void chooseOrders();
    void addDocuments();
    // ShowOrderDocuments of the current order line.
    void showDocuments();

    ReportTableModel documents_;
    HeldRows documentRows_;
    std::unique_ptr<PartyPicker> picker_;
};

} // namespace kavri::reports
