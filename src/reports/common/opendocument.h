#pragma once

#include "reports/common/drilldown.h"

#include <QString>

namespace kavri::shell {
struct Session;
}

namespace kavri::reports {

// Opens the document behind a report's row (its key and type) in its own
// window, under the view right of its type: the drill-down of every report
// grid that lists documents (OpenDocumentFromReport). A row without a key,
// or of a type that opens nothing, does nothing; a denied right shows its
// refusal and opens nothing. The year's opening voucher brings up the
// opening-balance window of the row's side, which shows the voucher itself,
// when the program has that window.
void OpenDocumentFromReport(shell::Session& session, qint64 tranNo, int tranType, LineSide side);

// The ledger of an account, asked for from a balance window (OpenLedger):
// after the right to view ledgers (the ledger window's own), the account
// ledger window closes if it is open and opens again on that account, for
// the whole year.
void OpenLedger(shell::Session& session, const QString& accCode);

} // namespace kavri::reports
