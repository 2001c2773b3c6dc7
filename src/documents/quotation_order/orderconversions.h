#pragma once

#include "documents/common/model/documentconversion.h"
#include "documents/quotation_order/quotationorder.h"

namespace kavri::documents {

// Why a quotation or sale order is not converted into the target type: a
// cancelled one, one already converted into that kind, or a conversion
// dated today when today lies outside the signed-in year.
Outcome conversionRefusal(const QuotationOrder& source, int targetType);

// What a person adds when he turns a document into another: a sale order
// needs the customer's order reference, which a quotation does not hold; the
// answer to the target's save question (the invoice's credit limit).
struct ConversionInput {
    QString customerOrderRef;
    SaveQuestionAnswer answer;
};

// Turns a saved quotation into a sale order, a delivery challan or a sale
// invoice, or a saved sale order into a delivery challan or a sale invoice:
// the document a person would have typed from it, dated today, filled into
// the target's own model (the customer as typed, his terms, employee and
// remarks, a sale order's reference, date and job, the lines at the
// source's location) and saved through the target's own checks, question
// and postings, with the back-reference written into the source, in one
// transaction. made receives the new document's type, key and number (empty
// when the question was answered No).
Outcome convertQuotationOrder(db::Db& db, shell::AppState& state, qint64 sourceTranNo, QuotationOrder::Kind kind,
                              int targetType, const ConversionInput& input, ConvertedDocument* made);

} // namespace kavri::documents
