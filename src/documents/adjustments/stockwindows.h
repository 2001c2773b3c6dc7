#pragma once

namespace kavri::shell {
class WindowCatalog;
}

namespace kavri::documents {

// Adds the add and reduce adjustment windows and the transfer window to the
// catalogue, each under the right its type names.
void registerStockDocumentWindows(shell::WindowCatalog& catalog);

} // namespace kavri::documents
