/*
 * Makes a sale invoice from a saved challan or gate pass. The source is opened and checked before
 * an empty invoice is filled and saved with the back reference, and the caller's answer is passed
 * to that save.
 */
#include "documents/dispatch/invoicing.h"

#include "documents/dispatch/conversions.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "platform/core/format.h"

namespace kavri::documents {

namespace {

void fillInvoice(SaleInvoice& invoice, const DispatchDocument& source)
{
    // Comes before the copy because it brings in the account's details, which the document's own
    // fields must then replace.
    invoice.setPartyCode(source.text(u"partyCode"));
    invoice.copyFieldsFrom(source);
    // For a gate pass, the challan reference copied from it stands.
    if (source.isChallan()) {
        invoice.setField(u"challanNo", source.docNo);
        invoice.setField(u"challanDate", fmt::date(source.date, QStringLiteral("dd-MM-yyyy")));
    }
    invoice.lines.copyFrom(source.lines);
    invoice.ComputeTotals();
}

} // namespace

Outcome convertIntoSaleInvoice(db::Db& db, shell::AppState& state, qint64 sourceTranNo, DispatchDocument::Kind kind,
                               const SaveQuestionAnswer& answer, ConvertedDocument* made)
{
    DispatchDocument source(db, state, kind);
    if (Outcome missing = source.open(sourceTranNo))
        return missing;
    if (Outcome refused = conversionRefusal(source, tran::SaleInvoice))
        return refused;
    SaleInvoice invoice(db, state);
    invoice.newDocument();
    fillInvoice(invoice, source);
    return saveConverted(invoice, backReference(source, tran::SaleInvoice), answer, made);
}

} // namespace kavri::documents
