/*
 * Connects six window names to the code that builds each window. The names are the keys the
 * catalogue gets, so a renamed key must be changed wherever the window is asked for by name.
 */
#include "reports/ledgers/ledgerwindows.h"

#include "reports/ledgers/accbalances.h"
#include "reports/ledgers/accledgers.h"
#include "reports/ledgers/dailyjournal.h"
#include "reports/ledgers/printledgers.h"
#include "reports/ledgers/statementwindows.h"

namespace kavri::reports {

void registerLedgerWindows(shell::WindowCatalog& catalog)
{
    // The lambdas capture nothing and take the session as an argument, so registering creates no
    // window; each call makes a new one.
    registerReport(catalog, QStringLiteral("AccLedgers"), [](shell::Session& s) { return new AccLedgers(s); });
    registerReport(catalog, QStringLiteral("AccBalances"), [](shell::Session& s) { return new AccBalances(s); });
    registerReport(catalog, QStringLiteral("DailyJournal"), [](shell::Session& s) { return new DailyJournal(s); });
    registerPrintDialog(catalog, QStringLiteral("PrintLedgers"), [](shell::Session& s) { return new PrintLedgers(s); });
    registerPrintDialog(catalog, QStringLiteral("BalanceSheet"), [](shell::Session& s) { return new BalanceSheet(s); });
    registerPrintDialog(catalog, QStringLiteral("IncomeStatement"),
                        [](shell::Session& s) { return new IncomeStatement(s); });
}

} // namespace kavri::reports
