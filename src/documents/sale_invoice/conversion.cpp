/*
 * Makes a delivery challan or gate pass out of a stored invoice. The invoice is loaded, a new
 * target is filled from it and validated, and then one transaction checks again, posts the target,
 * writes its number into the invoice and links the two. A refusal comes back as an Outcome, and a
 * database error inside the transaction is turned into one; an empty Outcome means the conversion
 * was committed.
 */
#include "documents/sale_invoice/conversion.h"

#include "documents/common/model/documentconversion.h"
#include "documents/common/model/goodsdocument.h"
#include "documents/common/model/supplytime.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "platform/core/clock.h"
#include "platform/db/db.h"
#include "shell/appstate.h"

namespace kavri::documents {

namespace {

// The challan or gate pass a person would have typed from the invoice: its
// customer, references, job, location and lines, dated today.
void fill(GoodsDocument& target, const SaleInvoice& invoice)
{
    target.copyFieldsFrom(invoice);
    target.setField(u"supplyTime", timeOfSupplyNow());
    target.lines.copyFrom(invoice.lines);
    // Totals depend on the lines, so they are computed after the copy.
    target.recomputeTotals();
}

// The invoice keeps the challan's number and date as its own challan
// reference, a gate pass as its conversion reference.
void writeBackReference(db::Db& db, const GoodsDocument& target, const BackReference& reference)
{
    QStringList columns = {reference.column};
    QVariantList values = {reference.label + target.docNo};
    if (target.tranType() == tran::DeliveryChallan) {
        columns << QStringLiteral("D2Date");
        values << kavri::today().toString(QStringLiteral("dd-MM-yyyy"));
    }
    db.update(QStringLiteral("Transactions"), columns, values, QStringLiteral("TranNo = ?"), {reference.sourceTranNo});
}

} // namespace

Outcome convertSaleInvoice(db::Db& db, shell::AppState& state, qint64 invoiceTranNo, int targetType,
                           ConvertedDocument* made)
{
    // Loaded by key, so the conversion works from the stored invoice and not from unsaved edits in
    // a window.
    SaleInvoice invoice(db, state);
    if (Outcome missing = invoice.open(invoiceTranNo))
        return missing;
    GoodsDocument target(db, state, documentType(targetType), ItemDocument::Trade::Sale, GoodsDocument::Priced::No,
                         GoodsDocument::Rounding::Whole);
    if (Outcome refused = refuseConversion(invoice, target.tranType()))
        return refused;
    target.newDocument();
    fill(target, invoice);
    if (Outcome refused = target.validate())
        return refused;
    const BackReference reference = backReference(invoice, target.tranType());
    try {
        auto tx = db.transaction();
        // Asked inside the transaction, so that the answer and the writes resting on it belong
        // together.
        Outcome refused = convertibleNow(tx, reference, target.tranType(), state.CurrentFYID);
        if (!refused)
            refused = target.post();
        if (refused) {
            tx.rollback();
            return refused;
        }
        // Needs a successful post(): LastSavedTranNo is then the key of the new document.
        writeBackReference(db, target, reference);
        linkConversion(db, reference.sourceTranNo, target.LastSavedTranNo);
        tx.commit();
    } catch (const db::DbError& e) {
        return cannotSave(e);
    }
    // Filled after the commit, so a refused conversion leaves the caller's record untouched; a
    // null pointer is accepted.
    if (made)
        *made = {target.tranType(), target.LastSavedTranNo, target.docNo};
    return std::nullopt;
}

} // namespace kavri::documents
