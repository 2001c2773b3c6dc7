#include "reports/reportwindows.h"

#include "reports/ledgers/ledgerwindows.h"
#include "reports/stock/stocktools.h"

namespace kavri::reports {

void registerReportWindows(shell::WindowCatalog& catalog)
{
    registerLedgerWindows(catalog);
    registerStockWindows(catalog);
}

} // namespace kavri::reports
