#include "documents/purchase_order/purchaseorderwindows.h"

#include "documents/common/model/documentmodel.h"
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
    return session.messages.askText(QStringLiteral("Vendor Invoice No."), field->caption, field->length);
}

void registerPurchaseOrderWindows(shell::WindowCatalog& catalog)
{
    registerDocumentWindow(catalog, documentType(tran::PurchaseOrder),
                           [](shell::Session& s) { return new PurchaseOrders(s); });
    registerDocumentWindow(catalog, documentType(tran::InwardGatePass),
                           [](shell::Session& s) { return new GatePassesIn(s); });
}

} // namespace kavri::documents
