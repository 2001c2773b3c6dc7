/*
 * Turns a saved quotation or sale order into a new document of another type. The source is opened
 * by its number and checked for a refusal, then a new target model is filled from it and handed to
 * saveConverted() with the back-reference to the source. The fill functions share one order:
 * customer, copied fields, fields special to the target, lines and last the totals. An Outcome
 * that tests true is a refusal and ends the work early.
 */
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
    // A quotation is not a customer's order, so the target's orderDate is left alone.
    if (!order.isQuotation())
        target.setField(u"orderDate", orderDateText(order.date));
}

void fillInvoice(SaleInvoice& invoice, const QuotationOrder& source)
{
    invoice.setPartyCode(source.text(u"partyCode"));
    // The copied fields follow the party code, so what the source holds wins over anything that
    // setting the code may have filled in.
    invoice.copyFieldsFrom(source);
    takeOrderDate(invoice, source);
    invoice.lines.copyFrom(source.lines);
    // Totals come last because they depend on the lines just copied.
    invoice.ComputeTotals();
}

// A challan made from a sale order keeps the order's number and date beside
// the customer's order reference.
void fillChallan(DispatchDocument& challan, const QuotationOrder& source)
{
    challan.setPartyCode(source.text(u"partyCode"));
    challan.copyFieldsFrom(source);
    takeOrderDate(challan, source);
    if (!source.isQuotation()) {
        challan.setField(u"saleOrderNo", source.docNo.trimmed());
        challan.setField(u"saleOrderDate", orderDateText(source.date));
    }
    challan.lines.copyFrom(source.lines);
    challan.recomputeTotals();
}

void fillOrder(QuotationOrder& order, const QuotationOrder& quotation, const QString& customerOrderRef)
{
    order.setPartyCode(quotation.text(u"partyCode"));
    order.copyFieldsFrom(quotation);
    // Set after the copy, so that the reference the user gave is the one that stays.
    order.setField(u"orderNo", customerOrderRef);
    order.lines.copyFrom(quotation.lines);
    order.recomputeTotals();
}

} // namespace

Outcome conversionRefusal(const QuotationOrder& source, int targetType)
{
    return refuseConversion(source, targetType);
}

Outcome convertQuotationOrder(db::Db& db, shell::AppState& state, qint64 sourceTranNo, QuotationOrder::Kind kind,
                              int targetType, const ConversionInput& input, ConvertedDocument* made)
{
    QuotationOrder source(db, state, kind);
    // Both checks run before a target model is created, so a missing or refused source leaves
    // nothing half made.
    if (Outcome missing = source.open(sourceTranNo))
        return missing;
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
    // Any target other than the two above becomes a sale order, so a new target type needs a case
    // of its own. Only this branch uses customerOrderRef.
    default: {
        QuotationOrder order(db, state, QuotationOrder::Kind::SaleOrder);
        order.newDocument();
        fillOrder(order, source, input.customerOrderRef);
        return saveConverted(order, reference, input.answer, made);
    }
    }
}

} // namespace kavri::documents
