#pragma once

namespace kavri::shell {
class WindowCatalog;
}

namespace kavri::documents {

// Adds the journal voucher, the opening balances, carrying a year forward,
// clearing a year and printing vouchers by range to the catalogue.
void registerJournalWindows(shell::WindowCatalog& catalog);

} // namespace kavri::documents
