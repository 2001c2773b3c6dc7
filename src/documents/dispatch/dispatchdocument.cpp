#include "documents/dispatch/dispatchdocument.h"

#include "documents/common/amountinwords.h"

namespace kavri::documents {

DispatchDocument::DispatchDocument(db::Db& db, shell::AppState& state, Kind kind)
    : ItemDocument(db, state, documentType(kind == Kind::DeliveryChallan ? tran::DeliveryChallan : tran::OutwardGatePass)),
      kind_(kind)
{
}

void DispatchDocument::computeTotals()
{
    const double total = lineTotals().net;
    setField(u"total", total);
    setField(u"words", AmountInWords(std::max(total, 0.0)) + QStringLiteral(" only."));
}

} // namespace kavri::documents
