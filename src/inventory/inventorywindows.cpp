/*
 * Ties the inventory windows to the names by which the rest of the program opens them.
 * registerWindows() stores a factory for each name, and the window itself is made only when its
 * factory runs. The item search can be reached in two ways: by its catalogue name, which takes the
 * text from the dashboard, or through showSearchItem(), which is given the text.
 */
#include "inventory/inventorywindows.h"

#include "inventory/bulksettingswindows.h"
#include "inventory/catalogueeditor.h"
#include "inventory/searchitem.h"
#include "inventory/invbelowreorder.h"
#include "inventory/masterlistwindows.h"
#include "platform/ui/windowhost.h"
#include "shell/session.h"

#include <QLineEdit>

namespace kavri::inventory {

namespace {

// The text of the welcome dashboard's search box, when the dashboard is open.
QString dashboardSearchText(shell::Session& session)
{
    // The box is found by its object name, at any depth inside the dashboard. If the dashboard or
    // the box is missing, the result is an empty string and not a failure, so renaming either one
    // would quietly lose the search text.
    QWidget* dashboard = session.windows.child(QStringLiteral("Navigation"));
    const auto* box = dashboard ? dashboard->findChild<QLineEdit*>(QStringLiteral("SearchBox")) : nullptr;
    return box ? box->text() : QString();
}

} // namespace

void registerWindows(shell::WindowCatalog& catalog)
{
    using shell::Session;
    using shell::WindowKind;
    catalog.add(QStringLiteral("ModifyInventory"), WindowKind::Modal, [](Session& s) { return new ModifyInventory(s); });
    catalog.add(QStringLiteral("ModifyServices"), WindowKind::Modal, [](Session& s) { return new ModifyServices(s); });
    catalog.add(QStringLiteral("InvLocations"), WindowKind::Modal, [](Session& s) { return new InvLocations(s); });
    catalog.add(QStringLiteral("InvBrands"), WindowKind::Modal, [](Session& s) { return new InvBrands(s); });
    catalog.add(QStringLiteral("InvPrices"), WindowKind::Modal, [](Session& s) { return new InvPrices(s); });
    catalog.add(QStringLiteral("InvReorderSettings"), WindowKind::Modal,
                [](Session& s) { return new InvReorderSettings(s); });
    catalog.add(QStringLiteral("InvValuation"), WindowKind::Modal, [](Session& s) { return new InvValuation(s); });
    // The one window registered as a Child; the others here are Modal. Its showEvent() looks for
    // an MDI frame around it.
    catalog.add(QStringLiteral("InvBelowReorder"), WindowKind::Child, [](Session& s) { return new InvBelowReorder(s); });
    catalog.add(QStringLiteral("SearchItem"), WindowKind::Modal,
                [](Session& s) { return new SearchItem(s, dashboardSearchText(s)); });
}

void openItemEditor(shell::Session& session)
{
    session.open(QStringLiteral("ModifyInventory"), 22);
}

void showSearchItem(shell::Session& session, const QString& text)
{
    // The text is copied into the factory, so it does not depend on the caller's string. The
    // session is held by reference and must still exist when the factory runs.
    session.windows.openModal(QStringLiteral("SearchItem"), [&session, text] { return new SearchItem(session, text); });
}

} // namespace kavri::inventory
