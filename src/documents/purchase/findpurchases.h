#pragma once

#include "documents/common/window/findwindow.h"

namespace kavri::documents {

// FindPurchasesSimple ("Find Purchases"): the year's purchase bills.
FindSpec findPurchasesSpec();
// FindPReturns ("Find Purchase Returns"): the year's purchase returns.
FindSpec findPReturnsSpec();

} // namespace kavri::documents
