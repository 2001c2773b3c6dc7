#pragma once

namespace kavri::shell {
class WindowCatalog;
}

namespace kavri::reports {

// Adds the account ledger, the trial balance and the journal report to the
// catalogue, each under the right its menu item checks.
void registerLedgerWindows(shell::WindowCatalog& catalog);

} // namespace kavri::reports
