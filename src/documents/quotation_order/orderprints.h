#pragma once

#include "platform/db/rowset.h"
#include "platform/report/report.h"

#include <QString>

namespace kavri::shell {
struct AppState;
struct Session;
} // namespace kavri::shell

// The printed quotation (layout Quotation) and sale order (layout
// SaleOrder): the document as its window shows it after the save, its
// lines' serial, description, quantity, unit, rate and amount, the total and
// the amount in words of that one total. The quotation prints the business
// header, or leaves its place to the business's own letterhead below the
// chosen top margin (QuotationFormat 11, QuotationTopMargin), and its terms
// and conditions; the sale order always prints the header.
namespace kavri::documents {

class QuotationOrder;

// The document's layout, started from the document and bound to the lines
// given; the logo is printed when the file is there and is a picture.
report::Report quotationOrderReport(const shell::AppState& state, const QuotationOrder& document,
                                    const db::RowSet& lines, const QString& logoFile);

// Prints the document: PrintTranType becomes its type and PrintRst a copy of
// its kept lines, the preview is shown modally, and PrintRst is released
// when it closes.
void printQuotationOrder(shell::Session& session, const QuotationOrder& document);

} // namespace kavri::documents
