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
// source, in one transaction. A bill takes the vendor's invoice number
// that the source does not hold (vendorInvoiceNo, asked of the user) and is
// refused as its own window refuses it when that is empty. made receives the
// new document's type, key and number.
Outcome convertPurchaseDocument(db::Db& db, shell::AppState& state, int sourceType, qint64 sourceTranNo,
                                int targetType, ConvertedDocument* made, const QString& vendorInvoiceNo = {});

} // namespace kavri::documents
