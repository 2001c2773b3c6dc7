#pragma once

#include "documents/common/model/documentmodel.h"
#include "platform/core/failure.h"

namespace kavri::documents {

// Turns a saved sale invoice into a delivery challan or an outward gate
// pass (the target type) dated today: the customer, references, job,
// location and lines of the invoice, saved through the challan's (or gate
// pass's) own checks, and the back-reference written into the invoice, all
// in one transaction. A cancelled invoice, or one already converted into
// that kind, is refused. made receives the new document's type, key and
// number.
Outcome convertSaleInvoice(db::Db& db, shell::AppState& state, qint64 invoiceTranNo, int targetType,
                           ConvertedDocument* made);

} // namespace kavri::documents
