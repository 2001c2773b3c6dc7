#pragma once

namespace kavri::shell {
class WindowCatalog;
}

namespace kavri::documents {

// The production window and the bill of material window join the catalogue.
void registerProductionWindows(shell::WindowCatalog& catalog);

} // namespace kavri::documents
