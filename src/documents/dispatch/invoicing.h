#pragma once

#include "documents/common/model/documentconversion.h"
#include "documents/dispatch/dispatchdocument.h"

namespace kavri::documents {

// Turns a saved delivery challan or outward gate pass into the sale invoice a
// person would have typed from it, dated today: the customer as typed (his
// account's details, then the document's own name, address, telephone and
// terms), the customer's order, the challan reference (a challan's own
// number and date, a gate pass's challan reference), the remarks, job,
// location and lines, saved through the invoice's own checks, question
// (answered by `answer`; No writes nothing and leaves made empty) and
// postings, with "Invoice No. " and the invoice's number written into the
// source, in one transaction.
Outcome convertIntoSaleInvoice(db::Db& db, shell::AppState& state, qint64 sourceTranNo, DispatchDocument::Kind kind,
                               const SaveQuestionAnswer& answer, ConvertedDocument* made);

} // namespace kavri::documents
