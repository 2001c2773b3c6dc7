#pragma once

#include "platform/db/rowset.h"

#include <QVariant>
#include "reports/common/columns.h"
#include "reports/common/rowsource.h"

#include <memory>
#include <optional>

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
}

namespace kavri::reports {

// Sale orders (93) tracked against the outward documents that supply them
// (`SaleOrdersTracking`), or purchase orders (92) against the inward
// documents that receive them (`PurchaseOrdersTracking`).
enum class OrderSide { Sale, Purchase };

// What the tracking is narrowed to; none: every order of the year.
struct TrackingRequest {
    std::optional<qint64> party;
    std::optional<QString> order; // the order reference (a sale order's D1, a purchase order's number)
    std::optional<QString> item;  // the item's stored code
};

// How much of each order line of the signed-in year has been supplied. An
// order line belongs to its order's reference, party and item: a sale
// order's reference is the customer's order reference (D1), a purchase
// order's its own number. The supplied quantity of a reference, party and
// item is what the documents of the year that quote the reference (a
// challan's, gate pass's or invoice's D1; a gate pass's or bill's D2) for the
// same party and item delivered or received, of documents not cancelled and
// of the kind that moves stock (InvLedger false), so that a delivery recorded
// twice counts once. References compare as the text typed.
//
// The supplied quantity is shared out across the order lines of one
// reference, party and item in the order of their order date, order number
// and line: each line takes what it ordered while enough is left, and the
// last line takes whatever is left beyond, so a supply beyond all lines
// shows as a negative balance on the last. Cancelled orders take no part.
class OrderTracking {
public:
    OrderTracking(db::Db& db, const shell::AppState& state, OrderSide side);

    OrderSide side() const { return side_; }
    // The order lines (`OrderGrid`, the print) and the supplying lines of one
    // (`DetailGrid`).
    static const QList<Column>& columns(OrderSide side);
    static const QList<Column>& documentColumns(OrderSide side);

    // The orders the order list offers (cancelled ones too): `PODesc` as the
    // list shows it, `Ref` the reference it chooses. Throws db::DbError.
    db::RowSet orderList() const;

    // ShowOrders: one row per order line, by party name, reference, then in
    // the order the supply is shared out.
    // Throws db::DbError.
    void show(const TrackingRequest& request);
    bool shown() const { return shown_; }
    RowSource& rows() { return *rows_; }

    // An order line of the rows shown: its reference, party and item, and
    // its share of their supply (`QtyOut`), which starts after what the lines
    // before it ordered (`SharedFrom`).
    struct OrderLine {
        QVariant reference;
        QVariant party;
        QVariant item;
        double sharedFrom = 0;
        double share = 0;
    };
    static OrderLine orderLine(RowSource& rows, int row);

    // ShowOrderDocuments: the supplying lines of an order line's reference,
    // party and item, by date, each with the part of its quantity that falls
    // in the line's share (its amounts in proportion), so that they add up
    // to the line's supplied quantity; a line that took nothing has none.
    // Throws db::DbError.
    db::RowSet documents(const OrderLine& line) const;

private:
    db::Db& db_;
    const shell::AppState& state_;
    OrderSide side_;
    std::unique_ptr<RowSource> rows_ = std::make_unique<HeldRows>();
    bool shown_ = false;
};

} // namespace kavri::reports
