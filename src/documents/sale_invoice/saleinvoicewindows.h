#pragma once

namespace kavri::shell {
class WindowCatalog;
}

namespace kavri::documents {

// Adds the sale invoice windows to the catalogue.
void registerSaleInvoiceWindows(shell::WindowCatalog& catalog);

} // namespace kavri::documents
