/*
 * Asks for the vendor's invoice number ahead of a conversion and registers the purchase order and
 * gate pass windows with the catalogue, each with a function that creates its window for a
 * session.
 */
#include "documents/purchase_order/purchaseorderwindows.h"

#include "documents/purchase/purchasedocument.h"
#include "documents/purchase_order/gatepassesin.h"
#include "documents/purchase_order/purchaseconversions.h"
#include "documents/purchase_order/purchaseorders.h"
#include "platform/ui/messages.h"
#include "shell/session.h"

namespace kavri::documents {

bool askVendorInvoiceNo(shell::Session& session, const Conversion& conversion, bool cancelTicked, QString* number)
{
    if (conversion.targetType != tran::PurchaseBill || cancelTicked)
        return true;
    // Caption and length come from the purchase bill's own field, so the question follows any
    // change made there. The field must exist under this name, as the result is used at once.
    const HeaderField* field = documentType(tran::PurchaseBill).field(u"vendorInvoiceNo");
    const std::optional<QString> typed =
        session.messages.askText(QStringLiteral("Vendor Invoice No."), field->caption, field->length);
    if (!typed)
        return false;
    // A blank number is refused before anything is saved: the document stays
    // on the screen for the next try.
    if (typed->trimmed().isEmpty()) {
        session.messages.show(PurchaseDocument::noVendorInvoiceNo());
        return false;
    }
    *number = *typed;
    return true;
}

void registerPurchaseOrderWindows(shell::WindowCatalog& catalog)
{
    registerDocumentWindow(catalog, documentType(tran::PurchaseOrder),
                           [](shell::Session& s) { return new PurchaseOrders(s); });
    registerDocumentWindow(catalog, documentType(tran::InwardGatePass),
                           [](shell::Session& s) { return new GatePassesIn(s); });
}

} // namespace kavri::documents
