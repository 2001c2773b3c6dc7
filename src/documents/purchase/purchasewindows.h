#pragma once

namespace kavri::shell {
class WindowCatalog;
}

namespace kavri::documents {

// The purchase bill and purchase return windows join the catalogue under the
// names and rights their types give them.
void registerPurchaseWindows(shell::WindowCatalog& catalog);

} // namespace kavri::documents
