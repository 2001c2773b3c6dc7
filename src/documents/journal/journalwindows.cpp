/*
 * Enters five windows into the shell's catalogue, each with a function that makes the window for a
 * given session, so none is built here. The journal goes in by its document type and the clearing
 * of a year as an administration window; the other three are added directly by name and kind.
 */
#include "documents/journal/journalwindows.h"

#include "documents/journal/generaljournal.h"
#include "documents/journal/openingbalancesacc.h"
#include "documents/journal/openingbalancesinv.h"
#include "documents/journal/cleartransactions.h"
#include "documents/journal/printvouchers.h"
#include "shell/session.h"
#include "shell/shellwindows.h"

namespace kavri::documents {

void registerJournalWindows(shell::WindowCatalog& catalog)
{
    // The makers capture nothing, so the catalogue can keep them after this call.
    registerDocumentWindow(catalog, documentType(tran::Journal),
                           [](shell::Session& s) { return new GeneralJournal(s); });
    catalog.add(QStringLiteral("OpeningBalancesAcc"), shell::WindowKind::Child,
                [](shell::Session& s) { return new OpeningBalancesAcc(s); }, 14);
    catalog.add(QStringLiteral("OpeningBalancesInv"), shell::WindowKind::Child,
                [](shell::Session& s) { return new OpeningBalancesInv(s); }, 24);
    catalog.add(QStringLiteral("PrintVouchers"), shell::WindowKind::Modal,
                [](shell::Session& s) { return new PrintVouchers(s); }, 184);
    shell::registerAdministrationWindow(catalog, QStringLiteral("ClearTransactions"),
                                        [](shell::Session& s) { return new ClearTransactions(s); });
}

} // namespace kavri::documents
