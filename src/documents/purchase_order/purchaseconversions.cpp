/*
 * Converts a saved purchase order or gate pass by loading it into its own model, filling a new
 * target model from it and saving that through saveConverted(). The checks run from cheap to
 * costly: source type and permitted target first, then opening the source, then the refusals that
 * need its loaded state. An Outcome that tests true is a refusal and ends the conversion.
 */
#include "documents/purchase_order/purchaseconversions.h"

#include "documents/common/model/orderlookup.h"
#include "documents/purchase/purchasebill.h"
#include "documents/purchase_order/inwardgatepass.h"
#include "documents/purchase_order/purchaseorder.h"

#include <memory>
#include <stdexcept>

namespace kavri::documents {

namespace {

std::unique_ptr<ItemDocument> sourceModel(db::Db& db, shell::AppState& state, int sourceType)
{
    if (sourceType == tran::PurchaseOrder)
        return std::make_unique<PurchaseOrder>(db, state);
    if (sourceType == tran::InwardGatePass)
        return std::make_unique<InwardGatePass>(db, state);
    // A wrong source type is a programming error and throws, while refusals a user can meet come
    // back as an Outcome.
    throw std::invalid_argument("no purchase conversion from type " + std::to_string(sourceType));
}

// The order a document stands for: an order itself by its own number and
// date, a gate pass by the order it names.
void takeOrder(DocumentModel& target, const DocumentModel& source)
{
    // A gate pass leaves here with nothing set, so its own DocNo isn't taken for an order number.
    if (source.tranType() != tran::PurchaseOrder)
        return;
    target.setField(u"orderNo", source.docNo.trimmed());
    target.setField(u"orderDate", orderDateText(source.date));
}

Outcome saveBill(db::Db& db, shell::AppState& state, const ItemDocument& source, const BackReference& reference,
                 ConvertedDocument* made, const QString& vendorInvoiceNo)
{
    PurchaseBill bill(db, state);
    bill.newDocument();
    bill.setPartyCode(source.text(u"partyCode"));
    // The order of steps matters: fields copied from the source come after the party code and have
    // the last word over it, and takeOrder() comes after the copy so that an order's own number
    // and date stand.
    bill.copyFieldsFrom(source);
    takeOrder(bill, source);
    // Trimming turns an invoice number of blanks into an empty one.
    bill.setField(u"vendorInvoiceNo", vendorInvoiceNo.trimmed());
    bill.lines.copyFrom(source.lines);
    // Totals are worked out after the lines are in place.
    bill.ComputeTotals();
    return saveConverted(bill, reference, {}, made);
}

Outcome saveGatePass(db::Db& db, shell::AppState& state, const ItemDocument& order, const BackReference& reference,
                     ConvertedDocument* made)
{
    InwardGatePass gatePass(db, state);
    gatePass.newDocument();
    gatePass.setPartyCode(order.text(u"partyCode"));
    gatePass.copyFieldsFrom(order);
    takeOrder(gatePass, order);
    gatePass.lines.copyFrom(order.lines);
    gatePass.recomputeTotals();
    return saveConverted(gatePass, reference, {}, made);
}

} // namespace

Outcome purchaseConversionRefusal(const DocumentModel& source, int targetType)
{
    return refuseConversion(source, targetType);
}

Outcome convertPurchaseDocument(db::Db& db, shell::AppState& state, int sourceType, qint64 sourceTranNo,
                                int targetType, ConvertedDocument* made, const QString& vendorInvoiceNo)
{
    const std::unique_ptr<ItemDocument> source = sourceModel(db, state, sourceType);
    documentType(sourceType).conversionInto(targetType); // throws for a conversion the type does not allow
    if (Outcome missing = source->open(sourceTranNo))
        return missing;
    if (Outcome refused = purchaseConversionRefusal(*source, targetType))
        return refused;
    const BackReference reference = backReference(*source, targetType);
    if (targetType == tran::PurchaseBill)
        return saveBill(db, state, *source, reference, made, vendorInvoiceNo);
    // What remains is the gate pass, as conversionInto() has already thrown for a target the
    // source type doesn't allow.
    return saveGatePass(db, state, *source, reference, made);
}

} // namespace kavri::documents
