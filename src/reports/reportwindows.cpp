#include "reports/reportwindows.h"

#include "reports/ledgers/ledgerwindows.h"
#include "reports/receivables/receivablewindows.h"

namespace kavri::reports {

void registerReportWindows(shell::WindowCatalog& catalog)
{
    registerLedgerWindows(catalog);
    registerReceivableWindows(catalog);
}

} // namespace kavri::reports
