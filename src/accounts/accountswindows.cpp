#include "accounts/accountswindows.h"

#include "accounts/modifyaccounts.h"
#include "shell/session.h"

namespace kavri::accounts {

void registerWindows(shell::WindowCatalog& catalog)
{
    catalog.add(QStringLiteral("ModifyAccounts"), shell::WindowKind::Modal,
                [](shell::Session& s) { return new ModifyAccounts(s); });
}

} // namespace kavri::accounts
