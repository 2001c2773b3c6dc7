#pragma once

namespace kavri::shell {
class WindowCatalog;
}

namespace kavri::documents {

// The point-of-sale and sale return windows join the catalogue under the
// names and rights their types give them.
void registerPosReturnWindows(shell::WindowCatalog& catalog);

} // namespace kavri::documents
