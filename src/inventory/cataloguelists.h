#pragma once

#include "inventory/cataloguelistrows.h"
#include "platform/db/rowset.h"
#include "platform/report/report.h"

#include <QString>

namespace kavri {
class Messages;
class WindowHost;
}

namespace kavri::shell {
struct AppState;
}

// The catalogue's printed lists: the item list StockList1 and price list
// StockList2, the brand price list StockList3, the service rate list
// StockList4, the bar-code labels BarCodesPrint and BarCodesPrint2, and the
// items below their re-order level, InvBelowReorderRep. Each print fills the
// row set its window owns, shows the layout in a preview and releases the
// rows when the preview closes.
namespace kavri::inventory {

// The layouts, loaded and started on their rows.
enum class CatalogueLayout { StockList1, StockList2, StockList3, StockList4, BarCodesPrint, BarCodesPrint2,
                             InvBelowReorderRep };
report::Report catalogueReport(CatalogueLayout layout, const shell::AppState& state, const db::RowSet& rows);

// Prints: listRst is closed if it is open, filled with the rows, the layout
// is shown in its preview until the user closes it, and listRst is released.
void printCatalogue(CatalogueLayout layout, db::RowSet& listRst, db::RowSet rows, const shell::AppState& state,
                    WindowHost& host, Messages& messages);

} // namespace kavri::inventory
