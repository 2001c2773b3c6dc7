#pragma once

#include "documents/common/model/goodsdocument.h"

namespace kavri::documents {

// An inward gate pass (type 20): goods that arrive from a vendor at one
// stock location, with our purchase order, the vendor's delivery challan,
// the transport and the lines with their serials and packing. Its lines move
// stock only when the stock-movement setting makes inward gate passes the
// counting document of the inward side. The window does not show its total.
class InwardGatePass : public GoodsDocument {
public:
    InwardGatePass(db::Db& db, shell::AppState& state);

    bool hasStockBox() const override { return false; }
};

} // namespace kavri::documents
