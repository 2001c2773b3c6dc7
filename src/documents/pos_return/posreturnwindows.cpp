/*
 * Registers two factories with the window catalogue, one for counter sales (sale invoice variant
 * "0") and one for sale returns, each building a new window for the session it receives.
 */
#include "documents/pos_return/posreturnwindows.h"

#include "documents/pos_return/saleinvoicespos.h"
#include "documents/pos_return/salereturns.h"
#include "shell/session.h"

namespace kavri::documents {

void registerPosReturnWindows(shell::WindowCatalog& catalog)
{
    registerDocumentWindow(catalog, documentVariant(tran::SaleInvoice, u"0"),
                           [](shell::Session& s) { return new SaleInvoicesPOS(s); });
    registerDocumentWindow(catalog, documentType(tran::SaleReturn), [](shell::Session& s) { return new SaleReturns(s); });
}

} // namespace kavri::documents
