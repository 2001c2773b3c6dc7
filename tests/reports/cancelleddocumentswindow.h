#pragma once

namespace kavri::shell {
class WindowCatalog;
}

namespace kavri::reports {

// Adds the example list of cancelled documents ("CancelledDocuments") to a
// catalogue; no menu names it, so it has no right.
void registerCancelledDocuments(shell::WindowCatalog& catalog);

} // namespace kavri::reports
