#pragma once

#include "platform/db/rowset.h"
#include "platform/report/report.h"

namespace kavri::shell {
struct AppState;
struct Session;
} // namespace kavri::shell

namespace kavri::documents {

class StockDocument;

// The printed adjustment (AddInvAdjustment, RedInvAdjustment) or transfer
// (InvTransfer) of a saved document: the business header beside the logo,
// the number, date and location(s), "CANCELLED" on a cancelled document, the
// lines, the total of their amounts, the amount in words as the window shows
// it, the remarks and the signed-in user under "Prepared By".
report::Report stockDocumentReport(const shell::AppState& state, const StockDocument& document, const db::RowSet& lines,
                                   const QString& logoFile);

// Prints the document just saved: its lines as PrintRst, the preview modal.
void printStockDocument(shell::Session& session, const StockDocument& document);

} // namespace kavri::documents
