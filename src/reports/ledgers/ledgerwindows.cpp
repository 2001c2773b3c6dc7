#include "reports/ledgers/ledgerwindows.h"

#include "reports/ledgers/accbalances.h"
#include "reports/ledgers/accledgers.h"
#include "reports/ledgers/dailyjournal.h"

namespace kavri::reports {

void registerLedgerWindows(shell::WindowCatalog& catalog)
{
    registerReport(catalog, QStringLiteral("AccLedgers"), [](shell::Session& s) { return new AccLedgers(s); });
    registerReport(catalog, QStringLiteral("AccBalances"), [](shell::Session& s) { return new AccBalances(s); });
    registerReport(catalog, QStringLiteral("DailyJournal"), [](shell::Session& s) { return new DailyJournal(s); });
}

} // namespace kavri::reports
