/*
 * Registers eight modal windows with the catalogue, each as a name and a factory that builds the
 * window from the session it is given. No window is built here.
 */
#include "accounts/accountswindows.h"

#include "accounts/employees.h"
#include "accounts/jobs.h"
#include "accounts/modifyaccounts.h"
#include "accounts/modifycustomers.h"
#include "accounts/partyeditor.h"
#include "accounts/regions.h"
#include "accounts/sectors.h"
#include "shell/session.h"

namespace kavri::accounts {

void registerWindows(shell::WindowCatalog& catalog)
{
    // The reference to catalog is held by this helper alone, which ends with the function. The
    // factories capture nothing, so the catalogue can keep them after that.
    const auto modal = [&catalog](const char* name, shell::WindowCatalog::Factory make) {
        catalog.add(QString::fromLatin1(name), shell::WindowKind::Modal, std::move(make));
    };
    modal("ModifyAccounts", [](shell::Session& s) { return new ModifyAccounts(s); });
    modal("ModifyCustomers", [](shell::Session& s) { return new ModifyCustomers(s); });
    modal("ModifySuppliers", [](shell::Session& s) { return new ModifySuppliers(s); });
    modal("ModifyBanks", [](shell::Session& s) { return new ModifyBanks(s); });
    modal("Regions", [](shell::Session& s) { return new Regions(s); });
    modal("Sectors", [](shell::Session& s) { return new Sectors(s); });
    modal("Employees", [](shell::Session& s) { return new Employees(s); });
    modal("Jobs", [](shell::Session& s) { return new Jobs(s); });
}

} // namespace kavri::accounts
