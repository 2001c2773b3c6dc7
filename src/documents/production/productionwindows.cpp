/*
 * Enters both document windows in the catalogue. Each entry pairs a document type with a function
 * that creates a new window for the session it is given.
 */
#include "documents/production/productionwindows.h"

#include "documents/production/billofmaterialwindow.h"
#include "documents/production/productionwindow.h"

namespace kavri::documents {

void registerProductionWindows(shell::WindowCatalog& catalog)
{
    registerDocumentWindow(catalog, documentType(tran::Production),
                           [](shell::Session& s) { return new ProductionWindow(s); });
    registerDocumentWindow(catalog, documentType(tran::BillOfMaterial),
                           [](shell::Session& s) { return new BillOfMaterialWindow(s); });
}

} // namespace kavri::documents
