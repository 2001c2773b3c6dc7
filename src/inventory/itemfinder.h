#pragma once

#include "platform/db/rowset.h"

#include <QString>

namespace kavri::db {
class Db;
}

// The rows of the item finder and how they are narrowed and sorted.
namespace kavri::inventory {

// The item the user chose in the finder.
struct PickedItem {
    QString catId;
    QString subCatId;
    QString itemCode;
};

// Every item but the services, inactive ones too, with its category,
// sub-category and brand (ItemCode, ItemName, CatID, CatName, SubCatID,
// SubCatName, BrandName), in item-code order. An item whose category,
// sub-category or brand row is missing is still listed.
db::RowSet itemFinderRows(const db::Db& db);

// The rows whose code, name, category name, sub-category name or brand name
// holds the text (literally, without regard to case).
bool finderRowMatches(const db::RowRef& row, const QString& text);

// The sort of a finder column's header click: "itemcode asc" and so on;
// empty for a column that does not sort.
QString finderSortKey(int column);

} // namespace kavri::inventory
