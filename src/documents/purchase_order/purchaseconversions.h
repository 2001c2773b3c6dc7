#pragma once

#include "documents/common/model/documentconversion.h"

namespace kavri::documents {

// Why a purchase order or an inward gate pass is not converted into the
// target type: a cancelled one, one already converted into that kind, or a
// conversion dated today when today lies outside the signed-in year.
Outcome purchaseConversionRefusal(const DocumentModel& source, int targetType);

// Turns a saved purchase order into an inward gate pass or a purchase bill,
// or a saved inward gate pass into a purchase bill: the document a person
// would have typed from it, dated today, filled into the target's own model
// (the vendor as typed, his terms, the employee, job and remarks, the order's
// number and date, the lines at the source's location) and saved through the
// target's own checks and postings, with the back-reference written into the
// source, in one transaction. A bill made this way waits for the vendor's
// invoice number, which the user types in the bill's window; its payable
// stays apart from every other bill by its own number. made receives the new
// document's type, key and number.
Outcome convertPurchaseDocument(db::Db& db, shell::AppState& state, int sourceType, qint64 sourceTranNo,
                                int targetType, ConvertedDocument* made);

} // namespace kavri::documents
