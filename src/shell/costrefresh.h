#pragma once

#include <QDate>

namespace kavri::db {
class Db;
}

namespace kavri::shell {

// The item cost a refresh writes: ValuationCost2, the cost at a cut-off from
// the lines dated on or before it (the cost timer, the statements), or
// ValuationCost1, the cost on the day before a period from the lines dated
// before its first day (the income statement of a period).
enum class CostTarget { ValuationCost2, ValuationCost1 };

// Recomputes the unit cost of every item valued at weighted average
// (ValuationType true), from the year's stock-in lines up to the cut-off:
// opening balances (11), purchases (21, 22), production (42) and additions
// (45) of documents that are not cancelled and whose lines move stock
// (InvLedger false). Cost = sum of ItemValue / sum of StockIn, or 0 when the
// quantity is not above 0. Services, items valued by hand and items without
// such a line (or without any line value) keep their cost.
// One statement over the months the book keeps and the part month's lines.
void refreshWeightedCosts(db::Db& db, int fyid, const QDate& cutOff,
                          CostTarget target = CostTarget::ValuationCost2);

// The weighted-average cost that refresh computes, as a statement of
// ItemCode and Cost, one row per item with counted stock-in lines, from the
// months the book keeps and the lines of the part month (keptsums.h); its
// values are weightedCostParams: the year and the first day the cost no
// longer counts (the day after its cut-off). What reads it decides which
// items it applies to.
const QString& weightedCostSql();
QVariantList weightedCostParams(int fyid, const QDate& bound);

} // namespace kavri::shell
