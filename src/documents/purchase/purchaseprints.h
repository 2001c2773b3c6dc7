#pragma once

#include "platform/db/rowset.h"
#include "platform/report/report.h"

#include <QString>

namespace kavri::shell {
struct AppState;
struct Session;
} // namespace kavri::shell

// The printed purchase bill ("PURCHASE INVOICE", layout PurchaseBill) and
// debit note ("DEBIT NOTE", layout PReturn): the saved document's lines with
// its header, totals and amount in words as its window shows them.
namespace kavri::documents {

class PurchaseDocument;

// The layout of a purchase document type: "PurchaseBill" (22), "PReturn" (25).
QString purchaseLayoutName(int tranType);

// The document in its layout, started from the document's values and bound
// to the lines given; the logo is printed when `logoFile` is a picture.
report::Report purchaseReport(const shell::AppState& state, const PurchaseDocument& document,
                              const db::RowSet& lines, const QString& logoFile);

// Prints the document: PrintTranType becomes its type and PrintRst a copy of
// its kept lines, the preview is shown modally, and PrintRst is released when
// it closes.
void printPurchaseDocument(shell::Session& session, const PurchaseDocument& document);

} // namespace kavri::documents
