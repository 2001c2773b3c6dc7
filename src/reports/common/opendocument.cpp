/*
 * Leads from a report to the window behind a row or a code. A row's key and type become a drill
 * target, opened as a document or, for opening balances, directly through the session; a code
 * reopens a ledger window. Opening balances and ledgers pass their request through the session's
 * shared state, so it is written before the window opens.
 */
#include "reports/common/opendocument.h"

#include "documents/common/window/documentwindow.h"
#include "platform/ui/windowhost.h"
#include "reports/common/reportwindow.h"
#include "shell/appstate.h"
#include "shell/session.h"

namespace kavri::reports {

void OpenDocumentFromReport(shell::Session& session, qint64 tranNo, int tranType, LineSide side)
{
    if (tranNo == 0)
        return;
    const std::optional<DrillTarget> target = drillTarget(tranType, side);
    if (!target)
        return;
    if (!target->openingBalances) {
        documents::openDocument(session, target->window, target->viewRight, tranNo,
                                documents::VariantOpens::InTheNamedWindow);
        return;
    }
    if (!session.guard(target->viewRight) || !session.catalog.has(target->window))
        return;
    // The row's key is not passed on: the opening-balance window opens with no current document
    // and none pending.
    session.state.CurrentTranNo = 0;
    session.state.OpenTranPending = false;
    session.open(target->window, target->viewRight);
}

namespace {

// A ledger window asked for on a code: after the window's own right, it
// closes if it is open and opens again on that code.
void openLedgerOn(shell::Session& session, const QString& ledger, QString shell::AppState::*asked, const QString& code)
{
    // The catalogue is asked before the right, so a ledger the program lacks ends quietly, with no
    // refusal shown.
    if (code.isEmpty() || !session.catalog.has(ledger) || !session.guard(rightOf(session, ledger)))
        return;
    session.windows.closeChild(ledger);
    session.state.*asked = code;
    session.state.OpenLedgerRequest = true;
    session.open(ledger);
}

} // namespace

void OpenLedger(shell::Session& session, const QString& accCode)
{
    openLedgerOn(session, QStringLiteral("AccLedgers"), &shell::AppState::LedgerAccCode, accCode);
}

void OpenItemLedger(shell::Session& session, const QString& itemCode)
{
    openLedgerOn(session, QStringLiteral("InventoryLedgers"), &shell::AppState::LedgerItemCode, itemCode);
}

} // namespace kavri::reports
