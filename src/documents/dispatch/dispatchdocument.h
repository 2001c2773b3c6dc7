#pragma once

#include "documents/common/itemdocument.h"

namespace kavri::documents {

// A delivery challan (type 94) or an outward gate pass (type 30): goods sent
// to a customer, with item lines and no ledger lines. Its total is the sum
// of its lines' values; its lines move stock only when the stock-movement
// setting makes its kind the counting one.
class DispatchDocument : public ItemDocument {
public:
    enum class Kind { DeliveryChallan, OutwardGatePass };

    DispatchDocument(db::Db& db, shell::AppState& state, Kind kind);
    Kind kind() const { return kind_; }



protected:
    void computeTotals() override;

private:
    Kind kind_;
};

} // namespace kavri::documents
