#pragma once

#include "platform/db/rowset.h"
#include "platform/report/report.h"

#include <QString>

namespace kavri {
class Messages;
class WindowHost;
}

namespace kavri::db {
class Db;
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

// Which part of the catalogue an item or price list prints: every category
// but the services'; one category with all its sub-categories; or one
// category with one of its sub-categories. Inactive items are listed too.
struct StockListScope {
    QString catId;    // empty: every category
    QString subCatId; // only with catId
};

// Categories by code, each with its sub-categories by code in the chapter
// `level2`, each of those with its items by code in `level3`.
db::RowSet stockListRows(const db::Db& db, const StockListScope& scope);

// One label row for the item whose code is the text, letter case aside:
// ItemBarCode ("*" + the stored code + "*"), ItemCode, ItemName, Description
// and SPrice (the currency code, a blank and the selling price as a plain
// number). No row for a code no item has.
db::RowSet labelRows(const db::Db& db, const QString& itemCode, const QString& currencyCode);

// The brand with its active items (code, name, selling price) in `level3`.
db::RowSet brandPriceRows(const db::Db& db, const QVariant& brandId);

// Service categories by code (every one, or the one named), each with its
// active services in `level3`.
db::RowSet serviceRateRows(const db::Db& db, const QString& subCatId = {});

// Categories other than services by code, each with its items at or below
// their re-order level in `level3` (belowReorderRows).
db::RowSet belowReorderPrintRows(const db::Db& db, int fyid, bool nonZeroOnly);

// The layouts, loaded and started on their rows.
enum class CatalogueLayout { StockList1, StockList2, StockList3, StockList4, BarCodesPrint, BarCodesPrint2,
                             InvBelowReorderRep };
report::Report catalogueReport(CatalogueLayout layout, const shell::AppState& state, const db::RowSet& rows);

// Prints: listRst is closed if it is open, filled with the rows, the layout
// is shown in its preview until the user closes it, and listRst is released.
void printCatalogue(CatalogueLayout layout, db::RowSet& listRst, db::RowSet rows, const shell::AppState& state,
                    WindowHost& host, Messages& messages);

} // namespace kavri::inventory
