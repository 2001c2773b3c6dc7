#include "reports/reportwindows.h"

#include "reports/ledgers/ledgerwindows.h"

namespace kavri::reports {

void registerReportWindows(shell::WindowCatalog& catalog)
{
    registerLedgerWindows(catalog);
}

} // namespace kavri::reports
