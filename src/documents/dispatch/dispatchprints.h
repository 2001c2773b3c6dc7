#pragma once

#include "platform/db/rowset.h"
#include "platform/report/report.h"

#include <QString>

namespace kavri::shell {
struct AppState;
struct Session;
} // namespace kavri::shell

// The printed delivery challan (layout DeliveryChallan) and outward gate pass
// (layout OGP): the document as its window shows it after the save, its
// lines' serial, description, quantity, unit and packing, no prices. The
// challan prints the business header, or leaves its place to the business's
// own letterhead below the chosen top margin (DCFormat 2, DCTopMargin); the
// gate pass always prints the header.
namespace kavri::documents {

class DispatchDocument;

// The document's layout, started from the document and bound to the lines
// given; the logo is printed when the file is there and is a picture.
report::Report dispatchReport(const shell::AppState& state, const DispatchDocument& document, const db::RowSet& lines,
                              const QString& logoFile);

// Prints the document: PrintTranType becomes its type and PrintRst a copy of
// its kept lines, the preview is shown modally, and PrintRst is released
// when it closes.
void printDispatch(shell::Session& session, const DispatchDocument& document);

} // namespace kavri::documents
