#pragma once

#include "documents/common/window/findwindow.h"

namespace kavri::documents {

// What the find window of sale invoices lists and searches.
FindSpec findSalesSpec();

} // namespace kavri::documents
