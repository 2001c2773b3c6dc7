#pragma once

namespace kavri::shell {
class WindowCatalog;
}

namespace kavri::reports {

// The windows of receivables, payables and cash: ageing, balances,
// registers, settlement reports and the job ledger.
void registerReceivableWindows(shell::WindowCatalog& catalog);

} // namespace kavri::reports
