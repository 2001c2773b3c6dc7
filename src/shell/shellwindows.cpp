/*
 * Registers the shell's dialogs in the catalogue as factories that run at each opening, so they
 * read the session as it is then. Administration windows go through a wrapper that tests for the
 * administrator before it calls the real factory. The wrapper's entry names no right.
 */
#include "shell/shellwindows.h"

#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"
#include "shell/about.h"
#include "shell/appstate.h"
#include "shell/companyinfo.h"
#include "shell/currencysettings.h"
#include "shell/financialyears.h"
#include "shell/helpform.h"
#include "shell/inventorysettings.h"
#include "shell/logo.h"
#include "shell/logosetting.h"
#include "shell/mainmenus.h"
#include "shell/password.h"
#include "shell/session.h"
#include "shell/userlogins.h"
#include "shell/userrights.h"

#include <QMdiArea>

namespace kavri::shell {

namespace {

// Dialogs open over the main window.
QWidget* owner(Session& s)
{
    // Null when there is no MDI area; the dialogs are then made without a parent.
    return s.windows.area() ? s.windows.area()->window() : nullptr;
}

constexpr int RightInventoryMovement = 38;

} // namespace

void registerAdministrationWindow(WindowCatalog& catalog, const QString& name, WindowCatalog::Factory make)
{
    // The lambda outlives this call, so it holds its own copy of the name and takes over the
    // factory. The test sits inside it and therefore runs at each opening, whichever right the
    // caller passed to open().
    catalog.add(name, WindowKind::Modal, [name, make = std::move(make)](Session& s) -> QWidget* {
        if (s.state.isAdministrator())
            return make(s);
        // The refusal text comes from the menu item with the same window name; a name that no item
        // bears is refused without a message.
        for (const AdminItem& item : adminItems()) {
            if (item.window == name)
                s.messages.information(QStringLiteral("Not Allowed"), item.refusal);
        }
        return nullptr;
    });
}

void registerWindows(WindowCatalog& catalog)
{
    catalog.add(QStringLiteral("About"), WindowKind::Modal, [](Session&) { return new About; });
    // The topic is read from the state when the window is made, so it must be set before HelpForm
    // is opened.
    catalog.add(QStringLiteral("HelpForm"), WindowKind::Modal,
                [](Session& s) { return new HelpForm(s.db, s.state.HelpTopic, owner(s)); });
    catalog.add(QStringLiteral("Password"), WindowKind::Modal, [](Session& s) {
        return new Password(s.db, s.state, s.messages, owner(s));
    });
    catalog.add(QStringLiteral("InventorySettings"), WindowKind::Modal, [](Session& s) -> QWidget* {
        // Tested here and not named in the entry, because a right passed to open() would replace
        // the entry's and this one would go untested.
        if (!s.guard(RightInventoryMovement))
            return nullptr;
        return new InventorySettings(s.db, s.state, s.messages, owner(s));
    });
    registerAdministrationWindow(catalog, QStringLiteral("CompanyInfo"), [](Session& s) {
        auto* w = new CompanyInfo(s.db, s.state, s.messages, owner(s));
        // The main window's title and the welcome screen show the name saved.
        QObject::connect(w, &QDialog::accepted, w, [&s] { s.refresh.requestDashboard(); });
        return w;
    });
    registerAdministrationWindow(catalog, QStringLiteral("LogoSetting"),
                      [](Session& s) { return new LogoSetting(s.messages, logoPath(), owner(s)); });
    registerAdministrationWindow(catalog, QStringLiteral("UserLogins"),
                      [](Session& s) { return new UserLogins(s.db, s.messages, owner(s)); });
    registerAdministrationWindow(catalog, QStringLiteral("UserRights"),
                      [](Session& s) { return new UserRights(s.db, s.messages, owner(s)); });
    registerAdministrationWindow(catalog, QStringLiteral("FinancialYears"),
                      [](Session& s) { return new FinancialYears(s.db, s.state, s.messages, owner(s)); });
    registerAdministrationWindow(catalog, QStringLiteral("CurrencySettings"),
                      [](Session& s) { return new CurrencySettings(s.db, s.state, s.messages, owner(s)); });
}

} // namespace kavri::shell
