/*
 * Ties the sale invoice document type to a factory that makes a new SaleInvoicesSimple for the
 * session given.
 */
#include "documents/sale_invoice/saleinvoicewindows.h"

#include "documents/sale_invoice/saleinvoicessimple.h"
#include "shell/session.h"

namespace kavri::documents {

void registerSaleInvoiceWindows(shell::WindowCatalog& catalog)
{
    registerDocumentWindow(catalog, documentType(tran::SaleInvoice), [](shell::Session& s) { return new SaleInvoicesSimple(s); });
}

} // namespace kavri::documents
