/*
 * Fills the catalogue it is given, passing it to each report area in turn and, by a separate call,
 * adding the welcome screen.
 */
#include "reports/reportwindows.h"

#include "reports/analyses/analysiswindows.h"
#include "reports/dashboard/navigation.h"
#include "reports/ledgers/ledgerwindows.h"
#include "reports/receivables/receivablewindows.h"
#include "reports/stock/stocktools.h"
#include "reports/trade/tradewindow.h"
#include "shell/session.h"

namespace kavri::reports {

void registerReportWindows(shell::WindowCatalog& catalog)
{
    registerLedgerWindows(catalog);
    registerReceivableWindows(catalog);
    registerTradeWindows(catalog);
    registerAnalysisWindows(catalog);
    registerStockWindows(catalog);
}

void registerDashboard(shell::WindowCatalog& catalog)
{
    // Only the way to build the window is registered; a Navigation is created when this function
    // is called with a session.
    catalog.add(QStringLiteral("Navigation"), shell::WindowKind::Child,
                [](shell::Session& s) { return new Navigation(s); });
}

} // namespace kavri::reports
