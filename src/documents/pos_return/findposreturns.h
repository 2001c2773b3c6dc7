#pragma once

#include "documents/common/window/findwindow.h"

namespace kavri::documents {

// What the find windows of point-of-sale invoices (FindSalesPOS) and of sale
// returns (FindSReturns) list and search.
FindSpec findSalesPOSSpec();
FindSpec findSReturnsSpec();

} // namespace kavri::documents
