#include "documents/purchase_order/purchaseorderwindows.h"

#include "documents/common/model/documentmodel.h"
#include "documents/purchase/purchasedocument.h"
#include "documents/purchase_order/gatepassesin.h"
#include "documents/purchase_order/purchaseconversions.h"
#include "documents/purchase_order/purchaseorders.h"
#include "platform/ui/messages.h"
#include "shell/session.h"

namespace kavri::documents {

bool mayConvert(shell::Session& session, const DocumentModel& document, bool cancelTicked, const Conversion& conversion)
{
    if (!session.guard(conversion.right))
        return false;
    return cancelTicked || !session.messages.refused(purchaseConversionRefusal(document, conversion.targetType));
}

std::optional<QString> askVendorInvoiceNo(shell::Session& session)
{
    const HeaderField* field = documentType(tran::PurchaseBill).field(u"vendorInvoiceNo");
    const std::optional<QString> number =
        session.messages.askText(QStringLiteral("Vendor Invoice No."), field->caption, field->length);
    // A blank number is refused before anything is saved: the document stays
    // on the screen for the next try.
    if (number && number->trimmed().isEmpty()) {
        session.messages.show(PurchaseDocument::noVendorInvoiceNo());
        return std::nullopt;
    }
    return number;
}

void registerPurchaseOrderWindows(shell::WindowCatalog& catalog)
{
    registerDocumentWindow(catalog, documentType(tran::PurchaseOrder),
                           [](shell::Session& s) { return new PurchaseOrders(s); });
    registerDocumentWindow(catalog, documentType(tran::InwardGatePass),
                           [](shell::Session& s) { return new GatePassesIn(s); });
}

} // namespace kavri::documents
