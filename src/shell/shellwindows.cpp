#include "shell/shellwindows.h"

#include "shell/about.h"
#include "shell/session.h"

namespace kavri::shell {

void registerWindows(WindowCatalog& catalog)
{
    catalog.add(QStringLiteral("About"), WindowKind::Modal, [](Session&) { return new About; });
}

} // namespace kavri::shell
