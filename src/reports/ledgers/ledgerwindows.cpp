#include "reports/ledgers/ledgerwindows.h"

#include "reports/common/opendocument.h"
#include "reports/ledgers/accbalances.h"
#include "reports/ledgers/accledgers.h"
#include "shell/session.h"

namespace kavri::reports {

void registerLedgerWindows(shell::WindowCatalog& catalog)
{
    using shell::Session;
    using shell::WindowKind;
    catalog.add(QStringLiteral("AccLedgers"), WindowKind::Child,
                [](Session& session) { return new AccLedgers(session); }, RightAccountLedgers);
    catalog.add(QStringLiteral("AccBalances"), WindowKind::Child,
                [](Session& session) { return new AccBalances(session); }, 248);
}

} // namespace kavri::reports
