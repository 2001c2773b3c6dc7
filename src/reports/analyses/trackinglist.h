#pragma once

#include "reports/analyses/ordertracking.h"
#include "reports/common/listreport.h"

namespace kavri::reports {

// The order tracking as the list window shows it: the order lines of the
// request set before each selection, with no totals.
class TrackingList : public ListReport {
public:
    TrackingList(db::Db& db, const shell::AppState& state, OrderSide side) : tracking_(db, state, side) {}

    OrderTracking& tracking() { return tracking_; }
    // What the next selection is narrowed to.
    void setRequest(const TrackingRequest& request) { request_ = request; }

    QList<Filter> filters() const override { return {}; }
    const QList<Column>& gridColumns() const override { return OrderTracking::columns(tracking_.side()); }
    QList<TotalBox> totalBoxes() const override { return {}; }
    void select(const Selection&) override { tracking_.show(request_); }
    bool shown() const override { return tracking_.shown(); }
    RowSource& rows() override { return tracking_.rows(); }
    double total(QStringView) const override { return 0; }

private:
    OrderTracking tracking_;
    TrackingRequest request_;
};

} // namespace kavri::reports
