/*
 * Reads the item finder's rows once through a joined query, then offers a text test and a sort key
 * that work on the columns of those rows.
 */
#include "inventory/itemfinder.h"

#include "inventory/catalogue.h"
#include "platform/db/db.h"

namespace kavri::inventory {

db::RowSet itemFinderRows(const db::Db& db)
{
    return db.rows(QStringLiteral(
        "SELECT i.ItemCode, i.ItemName, i.CatID, c.CatName, i.SubCatID, s.SubCatName, b.BrandName"
        " FROM StockLevel3 i"
        " LEFT JOIN StockLevel1 c ON c.CatID = i.CatID"
        " LEFT JOIN StockLevel2 s ON s.SubCatID = i.SubCatID"
        " LEFT JOIN Brands b ON b.BrandID = i.BrandID"
        " WHERE %1 ORDER BY i.ItemCode").arg(notServiceSql(QStringLiteral("i."))));
}

bool finderRowMatches(const db::RowRef& row, const QString& text)
{
    // Each column is tested by itself, so a text that runs across code and name finds nothing. An
    // empty text matches every row.
    for (const auto name : {u"ItemCode", u"ItemName", u"CatName", u"SubCatName", u"BrandName"}) {
        if (row[name].toString().contains(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString finderSortKey(int column)
{
    // The numbers are positions in the SELECT of itemFinderRows(): 3 is CatName because CatID
    // takes 2. Reordering that list means changing these cases.
    switch (column) {
    case 0: return QStringLiteral("itemcode asc");
    case 1: return QStringLiteral("itemname asc");
    case 3: return QStringLiteral("catname asc, itemcode asc");
    default: return {};
    }
}

} // namespace kavri::inventory
