#pragma once

namespace kavri::shell {
class WindowCatalog;
}

namespace kavri::reports {

// Adds the account ledger and the trial balance to the catalogue, under the
// rights that open them (240 and 248).
void registerLedgerWindows(shell::WindowCatalog& catalog);

} // namespace kavri::reports
