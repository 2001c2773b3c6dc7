/*
 * Lets the administrator through and shows anyone else the refusal text kept with the CompanyInfo
 * menu item, so the wording is held in one place.
 */
#include "documents/common/window/businesssettings.h"

#include "platform/ui/messages.h"
#include "shell/appstate.h"
#include "shell/mainmenus.h"
#include "shell/session.h"

namespace kavri::documents {

bool mayEditBusinessSettings(shell::Session& session)
{
    if (session.state.isAdministrator())
        return true;
    for (const shell::AdminItem& item : shell::adminItems())
        if (item.window == QLatin1String("CompanyInfo"))
            session.messages.information(QStringLiteral("Not Allowed"), item.refusal);
    return false;
}

} // namespace kavri::documents
