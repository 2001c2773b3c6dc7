#include "reports/reportwindows.h"

#include "reports/analyses/analysiswindows.h"
#include "reports/ledgers/ledgerwindows.h"

namespace kavri::reports {

void registerReportWindows(shell::WindowCatalog& catalog)
{
    registerLedgerWindows(catalog);
    registerAnalysisWindows(catalog);
}

} // namespace kavri::reports
