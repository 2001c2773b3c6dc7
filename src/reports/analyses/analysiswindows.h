#pragma once

namespace kavri::shell {
class WindowCatalog;
}

namespace kavri::reports {

// The analyses, the profit windows and order tracking, in the catalogue.
void registerAnalysisWindows(shell::WindowCatalog& catalog);

} // namespace kavri::reports
