/*
 * Registers one window factory for each of the three stock document types. Each lambda gets its
 * session as an argument when it is called and captures nothing, so registration itself creates no
 * window.
 */
#include "documents/adjustments/stockwindows.h"

#include "documents/adjustments/adjustmentwindow.h"
#include "documents/adjustments/transferwindow.h"

namespace kavri::documents {

void registerStockDocumentWindows(shell::WindowCatalog& catalog)
{
    registerDocumentWindow(catalog, documentType(tran::AddAdjustment),
                           [](shell::Session& s) { return new AddInventory(s); });
    registerDocumentWindow(catalog, documentType(tran::ReduceAdjustment),
                           [](shell::Session& s) { return new ReduceInventory(s); });
    registerDocumentWindow(catalog, documentType(tran::Transfer),
                           [](shell::Session& s) { return new InventoryTransfers(s); });
}

} // namespace kavri::documents
