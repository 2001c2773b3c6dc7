/*
 * Registers a factory for each of the two purchase windows; a window is constructed when its
 * factory is called with a session, and it starts without a parent.
 */
#include "documents/purchase/purchasewindows.h"

#include "documents/purchase/purchasewindow.h"
#include "shell/session.h"

namespace kavri::documents {

void registerPurchaseWindows(shell::WindowCatalog& catalog)
{
    registerDocumentWindow(catalog, documentType(tran::PurchaseBill),
                           [](shell::Session& s) { return new PurchaseBillsSimple(s); });
    registerDocumentWindow(catalog, documentType(tran::PurchaseReturn),
                           [](shell::Session& s) { return new PurchaseReturns(s); });
}

} // namespace kavri::documents
