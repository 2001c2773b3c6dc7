#pragma once

#include "platform/db/rowset.h"
#include "platform/report/report.h"

#include <QString>

namespace kavri::shell {
struct AppState;
struct Session;
} // namespace kavri::shell

// The till receipt of a counter sale (Invoice7, on an 80 mm roll) and the
// credit note of a sale return (SReturn, A4 with the logo), each printed as
// its window shows the document after the save.
namespace kavri::documents {

class PosInvoice;
class SaleReturn;

// The receipt: the sale's lines, its totals with the amount tendered and the
// change; the rows the sale does without (no discount, no carriage, a net
// total equal to the lines' total) close up.
report::Report tillReceipt(const shell::AppState& state, const PosInvoice& sale, const db::RowSet& lines);
// Prints the receipt: PrintTranType becomes 32 and PrintRst a copy of the
// sale's lines; it goes to the printer at once, then shows as a preview;
// PrintRst is released when the preview closes.
void printTillReceipt(shell::Session& session, const PosInvoice& sale);

// The credit note; the logo prints when `logoFile` is a picture.
report::Report creditNoteReport(const shell::AppState& state, const SaleReturn& creditNote, const db::RowSet& lines,
                                const QString& logoFile);
// Shows the credit note as a preview, from which it is printed:
// PrintTranType becomes 35 and PrintRst a copy of the return's lines,
// released when the preview closes.
void printCreditNote(shell::Session& session, const SaleReturn& creditNote);

} // namespace kavri::documents
