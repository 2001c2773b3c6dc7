#include "inventory/stock.h"

#include "inventory/catalogue.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"

namespace kavri::inventory {

namespace {

// The year's counted lines, as the book keeps them by month (StockMonths).
const QString CountedLines = QStringLiteral("FYID = ?");

const QString Sums = QStringLiteral("SUM(QtyIn) AS StocksIn, SUM(QtyOut) AS Stocksout, SUM(QtyIn - QtyOut) AS Bal");

} // namespace

QString yearBalancesSql()
{
    return QStringLiteral("SELECT ItemCode, %1 FROM StockMonths WHERE %2 GROUP BY ItemCode HAVING SUM(Lines) > 0")
        .arg(Sums, CountedLines);
}

std::optional<YearStock> itemYearStock(const db::Db& db, int fyid, const QString& itemCode)
{
    const db::RowSet r = db.rows(
        QStringLiteral("SELECT SUM(Lines) AS Lines, %1 FROM StockMonths WHERE %2 AND ItemCode = ?").arg(Sums, CountedLines),
        {fyid, itemCode});
    if (r.isEmpty() || r.value(u"Lines").toLongLong() == 0)
        return std::nullopt;
    return YearStock{r.value(u"StocksIn").toDouble(), r.value(u"Stocksout").toDouble(), r.value(u"Bal").toDouble()};
}

namespace {

// The items the re-order list holds: FROM and WHERE over StockLevel3 i and
// the year's balances m; its one parameter is the year.
QString belowReorderFrom(bool nonZeroOnly)
{
    // A balance counts as at the level when it rounds to it in cents.
    QString sql = QStringLiteral(
        " FROM StockLevel3 i LEFT JOIN (%1) m ON m.ItemCode = i.ItemCode"
        " WHERE %2 AND COALESCE(i.Status, 0) = 0"
        " AND COALESCE(m.Bal, 0) < COALESCE(i.ReorderLevel, 0) + 0.005")
                      .arg(yearBalancesSql(), notServiceSql(QStringLiteral("i.")));
    if (nonZeroOnly)
        sql += QStringLiteral(" AND i.ReorderLevel > 0");
    return sql;
}

} // namespace

db::RowSet belowReorderRows(const db::Db& db, int fyid, bool nonZeroOnly)
{
    return db.rows(QStringLiteral("SELECT i.ItemCode, i.ItemName, i.Unit, i.ReorderLevel, COALESCE(m.Bal, 0) AS TBal,"
                                  " i.CatID%1 ORDER BY i.ItemCode")
                       .arg(belowReorderFrom(nonZeroOnly)),
                   {fyid});
}

qint64 belowReorderCount(const db::Db& db, int fyid)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*)") + belowReorderFrom(false), {fyid}).toLongLong();
}

db::RowSet searchItemRows(const db::Db& db, int fyid, const QString& text)
{
    // The balances are summed only for the items found, services too (their
    // own counted lines), through the index of the year's lines by item.
    const QString sql = QStringLiteral(
        "WITH found AS ("
        " SELECT i.ItemCode, i.ItemName, c.CatName, s.SubCatName, b.BrandName, i.Rack, i.SellingPrice, i.Unit"
        " FROM StockLevel3 i"
        " LEFT JOIN StockLevel1 c ON c.CatID = i.CatID"
        " LEFT JOIN StockLevel2 s ON s.SubCatID = i.SubCatID AND s.CatID = i.CatID"
        " LEFT JOIN Brands b ON b.BrandID = i.BrandID"
        " WHERE %1 OR %2 OR %3 OR %4 OR %5)"
        " SELECT f.ItemCode, f.ItemName, f.CatName, f.SubCatName, f.BrandName, f.Rack, f.SellingPrice, f.Unit,"
        " m.Bal AS SumOfBal"
        " FROM found f LEFT JOIN ("
        "  SELECT ItemCode, SUM(QtyIn - QtyOut) AS Bal FROM StockMonths"
        "  WHERE %6 AND ItemCode IN (SELECT ItemCode FROM found)"
        "  GROUP BY ItemCode HAVING SUM(Lines) > 0) m ON m.ItemCode = f.ItemCode"
        " ORDER BY f.ItemCode")
                            .arg(db::sql::containsClause(QStringLiteral("i.ItemCode")),
                                 db::sql::containsClause(QStringLiteral("i.ItemName")),
                                 db::sql::containsClause(QStringLiteral("c.CatName")),
                                 db::sql::containsClause(QStringLiteral("s.SubCatName")),
                                 db::sql::containsClause(QStringLiteral("b.BrandName")), CountedLines);
    const QString pattern = db::sql::containsPattern(text);
    return db.rows(sql, {pattern, pattern, pattern, pattern, pattern, fyid});
}

} // namespace kavri::inventory
