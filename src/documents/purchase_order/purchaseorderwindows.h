#pragma once

#include "documents/common/model/documenttypes.h"

#include <optional>

namespace kavri::shell {
struct Session;
class WindowCatalog;
}

namespace kavri::documents {

// The vendor's invoice number that a purchase bill made by a conversion
// needs and its source does not hold, asked of the user before the save
// into `number`; false when he cancels or gives none. Nothing is asked for
// a conversion into a gate pass, nor of a cancelled source (its save refuses
// it).
bool askVendorInvoiceNo(shell::Session& session, const Conversion& conversion, bool cancelTicked, QString* number);

// Adds the purchase order and inward gate pass windows to the catalogue.
void registerPurchaseOrderWindows(shell::WindowCatalog& catalog);

} // namespace kavri::documents
