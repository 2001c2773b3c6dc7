#pragma once

#include "platform/db/rowset.h"
#include "platform/report/report.h"

#include <QString>

namespace kavri::shell {
struct AppState;
struct Session;
} // namespace kavri::shell

// The printed purchase order (layout PurchaseOrder) and inward gate pass
// (layout IGP): the document as its window shows it after the save. The
// order prints its lines' serial, description, quantity, unit, rate and
// amount, the total of the printed amounts, the amount in words and the
// terms and conditions, with the business header or on the business's own
// letterhead below the chosen top margin (POFormat 2, POTopMargin). The gate
// pass prints quantities and packing only, the references, the transport and
// the remarks, always with the business header.
namespace kavri::documents {

class PurchaseOrder;
class InwardGatePass;

// The document's layout, started from the document and bound to the lines
// given; the logo is printed when the file is there and is a picture.
report::Report purchaseOrderReport(const shell::AppState& state, const PurchaseOrder& order, const db::RowSet& lines,
                                   const QString& logoFile);
report::Report inwardGatePassReport(const shell::AppState& state, const InwardGatePass& gatePass,
                                    const db::RowSet& lines, const QString& logoFile);

// Prints the document: PrintTranType becomes its type and PrintRst a copy of
// its kept lines, the preview is shown modally, and PrintRst is released
// when it closes.
void printPurchaseOrder(shell::Session& session, const PurchaseOrder& order);
void printInwardGatePass(shell::Session& session, const InwardGatePass& gatePass);

} // namespace kavri::documents
