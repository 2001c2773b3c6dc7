#include "shell/costrefresh.h"

#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "shell/keptsums.h"

namespace kavri::shell {

// The whole months before the bound's month as the book keeps them
// (StockMonths), and the stock-in lines of its part month.
const QString& weightedCostSql()
{
    static const QString sql =
        QStringLiteral("SELECT ItemCode,"
                       " CASE WHEN SUM(Qty) > 0 THEN SUM(Amount) / SUM(Qty) ELSE 0 END AS Cost"
                       " FROM (%1) c GROUP BY ItemCode HAVING SUM(Valued) > 0")
            .arg(stockBefore(QStringLiteral("ItemCode, CostQty AS Qty, CostValue AS Amount, CostValued AS Valued"),
                             QStringLiteral("ItemCode, StockIn, COALESCE(ItemValue, 0),"
                                            " CASE WHEN ItemValue IS NOT NULL THEN 1 ELSE 0 END"),
                             {}, QStringLiteral("StockIn IS NOT NULL AND DocType IN (11, 21, 22, 42, 45)")));
    return sql;
}

QVariantList weightedCostParams(int fyid, const QDate& bound)
{
    return atParams(fyid, MonthSplit::at(db::sql::isoDate(bound)));
}

void refreshWeightedCosts(db::Db& db, int fyid, const QDate& cutOff, CostTarget target)
{
    // The date bound of ValuationCost2 is the day after the cut-off, so that a
    // date stored with a time of day still counts on its day.
    const bool current = target == CostTarget::ValuationCost2;
    const QDate bound = current ? cutOff.addDays(1) : cutOff;
    const QString column = current ? QStringLiteral("ValuationCost2") : QStringLiteral("ValuationCost1");
    db.exec(QStringLiteral("UPDATE StockLevel3 SET %1 = c.Cost"
                           " FROM (%2) AS c"
                           " WHERE StockLevel3.ItemCode = c.ItemCode AND StockLevel3.ValuationType <> 0"
                           " AND NOT (lower(StockLevel3.CatID) = lower(?))")
                .arg(column, weightedCostSql()),
            weightedCostParams(fyid, bound) << QStringLiteral("Service"));
}

} // namespace kavri::shell
