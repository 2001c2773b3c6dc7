#pragma once

#include "documents/common/window/findwindow.h"

namespace kavri::documents {

// The find window of purchase orders (FindPO): by serial number, date,
// vendor or amount.
FindSpec findPurchaseOrdersSpec();
// The find window of inward gate passes (FindIGP): by serial number, date,
// purchase order number, vendor, vehicle or driver.
FindSpec findInwardGatePassesSpec();

} // namespace kavri::documents
