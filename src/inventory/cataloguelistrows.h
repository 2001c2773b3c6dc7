#pragma once

#include "platform/db/rowset.h"

#include <QString>
#include <QVariant>

namespace kavri::db {
class Db;
}

// The rows of the catalogue's printed lists: items and prices by category,
// the bar-code labels, a brand's price list, the service rates and the items
// below their re-order level.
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

} // namespace kavri::inventory
