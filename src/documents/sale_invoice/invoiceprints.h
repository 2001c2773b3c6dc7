#pragma once

#include "platform/db/rowset.h"
#include "platform/report/report.h"

#include <QString>

namespace kavri::shell {
struct AppState;
struct Session;
} // namespace kavri::shell

// The printed sale invoice in the layout that the invoice print setting
// (InvoiceFormat) chooses: A4 with or without the discount columns, A5
// landscape or portrait, or the 80 mm receipt; 10 more means the same layout
// on the business's own letterhead, which the A4 and A5 layouts leave room
// for. The layouts print the invoice as its window shows it after the save.
namespace kavri::documents {

class SaleInvoice;

// The layout of a print format: "Invoice" (1, 11), "Invoice0" (2, 12),
// "Invoice01" (3, 13), "Invoice02" (4, 14), "Invoice6" (6, 7, 16, 17); empty
// for a format without a layout.
QString invoiceLayoutName(int invoiceFormat);

// The lines an invoice prints: a copy of its kept lines, in line order.
db::RowSet invoicePrintLines(const SaleInvoice& invoice);

// The invoice in the layout of state.InvoiceFormat, started from the
// invoice's values and bound to a copy of its kept lines; the logo is
// shell::logoPath(), printed when the file is there and is a picture.
// Throws std::invalid_argument for a format without a layout (ask
// invoiceLayoutName first).
report::Report invoiceReport(const shell::AppState& state, const SaleInvoice& invoice);
// The same with the logo file named and the lines given.
report::Report invoiceReport(const shell::AppState& state, const SaleInvoice& invoice, const db::RowSet& lines,
                             const QString& logoFile);

// Prints the invoice in its layout: PrintTranType becomes 32 and PrintRst a
// copy of the invoice's lines, the preview is shown modally, and PrintRst is
// released when it closes. A format without a layout prints nothing.
void printInvoice(shell::Session& session, const SaleInvoice& invoice);

} // namespace kavri::documents
