#include "reports/reportwindows.h"

#include "reports/analyses/analysiswindows.h"
#include "reports/ledgers/ledgerwindows.h"
#include "reports/receivables/receivablewindows.h"
#include "reports/trade/tradewindow.h"
#include "reports/stock/stocktools.h"

namespace kavri::reports {

void registerReportWindows(shell::WindowCatalog& catalog)
{
    registerLedgerWindows(catalog);
    registerReceivableWindows(catalog);
    registerTradeWindows(catalog);
    registerAnalysisWindows(catalog);
    registerStockWindows(catalog);
}

} // namespace kavri::reports
