#pragma once

namespace kavri::shell {
class WindowCatalog;
}

namespace kavri::accounts {

// Adds the windows of the chart of accounts and parties to the catalogue.
void registerWindows(shell::WindowCatalog& catalog);

} // namespace kavri::accounts
