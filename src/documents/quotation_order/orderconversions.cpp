#include "documents/quotation_order/orderconversions.h"

#include "documents/common/model/orderlookup.h"
#include "documents/dispatch/dispatchdocument.h"
#include "documents/sale_invoice/saleinvoice.h"

#include <stdexcept>

namespace kavri::documents {

namespace {

// A sale order's own date is the date of the customer's order its
// reference names.
void takeOrderDate(DocumentModel& target, const QuotationOrder& order)
{
    if (!order.isQuotation())
        target.setField(u"orderDate", orderDateText(order.date));
}

void fillInvoice(SaleInvoice& invoice, const QuotationOrder& source)
{
    invoice.setPartyCode(source.text(u"partyCode"));
    invoice.copyFieldsFrom(source);
    takeOrderDate(invoice, source);
    invoice.lines.copyFrom(source.lines);
    invoice.ComputeTotals();
}

void fillChallan(DispatchDocument& challan, const QuotationOrder& source)
{
    challan.setPartyCode(source.text(u"partyCode"));
    challan.copyFieldsFrom(source);
    takeOrderDate(challan, source);
    challan.lines.copyFrom(source.lines);
    challan.recomputeTotals();
}

void fillOrder(QuotationOrder& order, const QuotationOrder& quotation, const QString& customerOrderRef)
{
    order.setPartyCode(quotation.text(u"partyCode"));
    order.copyFieldsFrom(quotation);
    order.setField(u"orderNo", customerOrderRef);
    order.lines.copyFrom(quotation.lines);
    order.recomputeTotals();
}

} // namespace

BackReference backReference(const QuotationOrder& source, int targetType)
{
    const HeaderField* field = source.type().field(source.referenceMember(targetType));
    return {source.tranNo(), field ? field->column : QString(), source.referenceLabel(targetType)};
}

Outcome conversionRefusal(const QuotationOrder& source, int targetType)
{
    return refuseConversion(source, targetType, backReference(source, targetType));
}

Outcome convertQuotationOrder(db::Db& db, shell::AppState& state, qint64 sourceTranNo, QuotationOrder::Kind kind,
                              int targetType, const ConversionInput& input, ConvertedDocument* made)
{
    QuotationOrder source(db, state, kind);
    if (Outcome missing = source.open(sourceTranNo))
        return missing;
    if (source.referenceMember(targetType).isEmpty())
        throw std::invalid_argument("no such conversion: " + std::to_string(targetType));
    if (Outcome refused = conversionRefusal(source, targetType))
        return refused;
    const BackReference reference = backReference(source, targetType);
    switch (targetType) {
    case tran::SaleInvoice: {
        SaleInvoice invoice(db, state);
        invoice.newDocument();
        fillInvoice(invoice, source);
        return saveConverted(invoice, reference, input.answer, made);
    }
    case tran::DeliveryChallan: {
        DispatchDocument challan(db, state, DispatchDocument::Kind::DeliveryChallan);
        challan.newDocument();
        fillChallan(challan, source);
        return saveConverted(challan, reference, input.answer, made);
    }
    default: {
        QuotationOrder order(db, state, QuotationOrder::Kind::SaleOrder);
        order.newDocument();
        fillOrder(order, source, input.customerOrderRef);
        return saveConverted(order, reference, input.answer, made);
    }
    }
}

} // namespace kavri::documents
