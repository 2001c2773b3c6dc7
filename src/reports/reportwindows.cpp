#include "reports/reportwindows.h"

#include "reports/dashboard/navigation.h"
#include "reports/ledgers/ledgerwindows.h"
#include "shell/session.h"

namespace kavri::reports {

void registerReportWindows(shell::WindowCatalog& catalog)
{
    registerLedgerWindows(catalog);
    catalog.add(QStringLiteral("Navigation"), shell::WindowKind::Child,
                [](shell::Session& s) { return new Navigation(s); });
}

} // namespace kavri::reports
