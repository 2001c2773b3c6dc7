#pragma once

#include "documents/common/findwindow.h"

namespace kavri::documents {

// What the find window of sale invoices lists and searches.
FindSpec findSalesSpec();

} // namespace kavri::documents
