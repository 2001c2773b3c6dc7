#pragma once

#include "documents/common/model/documenttypes.h"

#include <optional>

namespace kavri::shell {
struct Session;
class WindowCatalog;
}

namespace kavri::documents {

class DocumentModel;

// A convert button of a purchase window: its right, then what would refuse
// the conversion after the save (a cancelled document is refused by the
// save's own click): nothing is saved for a conversion that cannot follow.
bool mayConvert(shell::Session& session, const DocumentModel& document, bool cancelTicked, const Conversion& conversion);

// The vendor's invoice number a purchase bill made by a conversion needs and
// its source does not hold, asked of the user; nothing when he cancels.
std::optional<QString> askVendorInvoiceNo(shell::Session& session);

// Adds the purchase order and inward gate pass windows to the catalogue.
void registerPurchaseOrderWindows(shell::WindowCatalog& catalog);

} // namespace kavri::documents
