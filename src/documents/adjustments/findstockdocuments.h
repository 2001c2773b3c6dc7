#pragma once

#include "documents/common/window/findwindow.h"

namespace kavri::documents {

// The find windows of the stock documents: FindAddAdjustments,
// FindReduceAdjustments and FindTransfers, one design for the three types,
// by serial number, date, remarks or amount. A transfer lists both its
// locations.
FindSpec findStockDocumentsSpec(const DocumentType& type);

} // namespace kavri::documents
