#include "shell/costrefresh.h"

#include "platform/db/db.h"
#include "platform/db/dialect.h"

namespace kavri::shell {

// The grouped lines read one covering index (StockFlowYear) in item order.
const QString& weightedCostSql()
{
    static const QString sql = QStringLiteral(
        "SELECT ItemCode,"
        " CASE WHEN SUM(StockIn) > 0 THEN SUM(ItemValue) / SUM(StockIn) ELSE 0 END AS Cost"
        " FROM StockFlow"
        " WHERE DocFYID = ? AND DocCancel = 0 AND DocInvLedger = 0 AND StockIn IS NOT NULL"
        " AND DocType IN (11, 21, 22, 42, 45) AND DocDate < ?"
        " GROUP BY ItemCode"
        " HAVING COUNT(ItemValue) > 0");
    return sql;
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
            {fyid, db::sql::isoDate(bound), QStringLiteral("Service")});
}

} // namespace kavri::shell
