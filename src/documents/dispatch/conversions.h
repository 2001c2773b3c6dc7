#pragma once

#include "documents/common/model/documentconversion.h"
#include "documents/dispatch/dispatchdocument.h"

namespace kavri::documents {

// Why a saved challan or gate pass is not converted into a document of the
// target type: a cancelled one, one already converted into that kind (its
// reference still names a saved document), or a conversion dated today when
// today lies outside the signed-in year. Asked before the source is saved
// for a conversion, and again by the conversion itself.
Outcome conversionRefusal(const DispatchDocument& source, int targetType);

// Turns a saved delivery challan into the outward gate pass a person would
// have typed from it, dated today: the customer, references, transport, job,
// location and lines of the challan (the lines at the challan's location),
// with the challan's number and date as the gate pass's challan reference,
// saved through the gate pass's own checks and posting, and "O.G.P. No. "
// with the gate pass's number written into the challan, in one transaction.
Outcome convertChallanToGatePass(db::Db& db, shell::AppState& state, qint64 challanTranNo, ConvertedDocument* made);

} // namespace kavri::documents
