/*
 * Reads the catalogue for printing as nested row sets: parent rows, with the rows that share their
 * key attached as a named chapter such as level3. Most functions describe the nesting as a Shape,
 * one query per level, and run it at the end, while labelRows returns flat rows and
 * belowReorderPrintRows attaches rows that another function has read. Values passed in are bound
 * to ? marks, and %1 takes only column names and conditions made in code.
 */
#include "inventory/cataloguelistrows.h"

#include "inventory/catalogue.h"
#include "inventory/stock.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "platform/shaping/shape.h"

namespace kavri::inventory {

namespace {

// The %1 takes the column that ties an item to its parent row, so the child rows carry the key
// they are matched on. A null Status counts as 0, that is active. The text ends inside its WHERE
// clause, so callers can add further AND conditions and the ORDER BY.
const QString ActiveItems =
    QStringLiteral("SELECT ItemCode, ItemName, SellingPrice, %1 FROM StockLevel3 WHERE COALESCE(Status, 0) = 0");

shaping::Shape categories(const StockListScope& scope)
{
    if (scope.catId.isEmpty())
        return shaping::Shape(QStringLiteral("SELECT * FROM StockLevel1 WHERE %1 ORDER BY CatID").arg(notServiceSql()));
    return shaping::Shape(QStringLiteral("SELECT * FROM StockLevel1 WHERE CatID = ?"), {scope.catId});
}

// A price as the database writes a number as text: no grouping, no
// trailing zeros ("1250", "12.5").
QString plainNumber(const QVariant& v)
{
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 gives "0.3". From 1e15
    // upwards the 'g' format changes to exponent notation. A null price gives an empty text, not
    // "0".
    return v.isNull() ? QString() : QString::number(v.toDouble(), 'g', 15);
}

} // namespace

db::RowSet stockListRows(const db::Db& db, const StockListScope& scope)
{
    shaping::Shape shape = categories(scope);
    // A sub-category given without a category is ignored: the last branch runs and everything is
    // listed. With both given, the child rows are still matched on CatID, so the sub-category has
    // to belong to that category to appear under it.
    if (!scope.catId.isEmpty() && !scope.subCatId.isEmpty())
        shape.append(QStringLiteral("level2"), QStringLiteral("SELECT * FROM StockLevel2 WHERE SubCatID = ?"),
                     {scope.subCatId}, QStringLiteral("CatID"), QStringLiteral("CatID"));
    else if (!scope.catId.isEmpty())
        shape.append(QStringLiteral("level2"),
                     QStringLiteral("SELECT * FROM StockLevel2 WHERE CatID = ? ORDER BY SubCatID"), {scope.catId},
                     QStringLiteral("CatID"), QStringLiteral("CatID"));
    else
        shape.append(QStringLiteral("level2"),
                     QStringLiteral("SELECT * FROM StockLevel2 WHERE %1 ORDER BY SubCatID").arg(notServiceSql()), {},
                     QStringLiteral("CatID"), QStringLiteral("CatID"));
    // This query is not narrowed by the scope. Matching on SubCatID puts each item under its
    // sub-category, so this level has to be appended after level2.
    shape.append(QStringLiteral("level3"),
                 QStringLiteral("SELECT * FROM StockLevel3 WHERE %1 ORDER BY ItemCode").arg(notServiceSql()), {},
                 QStringLiteral("SubCatID"), QStringLiteral("SubCatID"));
    return shape.rows(db);
}

db::RowSet labelRows(const db::Db& db, const QString& itemCode, const QString& currencyCode)
{
    // SPrice is selected as an empty text so that the column exists for the loop below to fill.
    db::RowSet rows = db.rows(QStringLiteral("SELECT '*' || ItemCode || '*' AS ItemBarCode, ItemCode, ItemName,"
                                             " Description, SellingPrice, '' AS SPrice"
                                             " FROM StockLevel3 WHERE %1")
                                  .arg(db::sql::textEquals(QStringLiteral("ItemCode"))),
                              {itemCode});
    // With currency code "USD" and a price of 12.50, SPrice becomes "USD 12.5"; a null price
    // leaves the code and the blank. The loop does nothing when no item matched.
    for (int pos = 0; pos < rows.count(); ++pos)
        rows.setValue(pos, u"SPrice", currencyCode + QLatin1Char(' ') + plainNumber(rows.value(pos, u"SellingPrice")));
    rows.acceptChanges();
    return rows;
}

db::RowSet brandPriceRows(const db::Db& db, const QVariant& brandId)
{
    // The brand is bound twice, once for each query, so the item query reads this brand's items
    // alone. A null brandId equals nothing in SQL and gives no brand row.
    return shaping::Shape(QStringLiteral("SELECT * FROM Brands WHERE BrandID = ?"), {brandId})
        .append(QStringLiteral("level3"),
                ActiveItems.arg(QStringLiteral("BrandID")) + QStringLiteral(" AND BrandID = ? ORDER BY ItemCode"),
                {brandId}, QStringLiteral("BrandID"), QStringLiteral("BrandID"))
        .rows(db);
}

db::RowSet serviceRateRows(const db::Db& db, const QString& subCatId)
{
    QString parents = QStringLiteral("SELECT * FROM StockLevel2 WHERE %1").arg(isServiceSql());
    QVariantList params;
    // The condition and its parameter are added together so that the ? marks and the values stay
    // equal in number. ORDER BY is joined on later because it has to follow this condition.
    if (!subCatId.isEmpty()) {
        parents += QStringLiteral(" AND SubCatID = ?");
        params << subCatId;
    }
    return shaping::Shape(parents + QStringLiteral(" ORDER BY SubCatID"), params)
        .append(QStringLiteral("level3"),
                ActiveItems.arg(QStringLiteral("SubCatID")) + QStringLiteral(" AND %1 ORDER BY ItemCode").arg(isServiceSql()),
                {}, QStringLiteral("SubCatID"), QStringLiteral("SubCatID"))
        .rows(db);
}

db::RowSet belowReorderPrintRows(const db::Db& db, int fyid, bool nonZeroOnly)
{
    const db::RowSet parents =
        db.rows(QStringLiteral("SELECT * FROM StockLevel1 WHERE %1 ORDER BY CatID").arg(notServiceSql()));
    // The items are already read, so they are attached to the categories by CatID instead of being
    // queried through a Shape.
    return shaping::attach(parents, QStringLiteral("level3"), QStringLiteral("CatID"),
                           belowReorderRows(db, fyid, nonZeroOnly), QStringLiteral("CatID"));
}

} // namespace kavri::inventory
