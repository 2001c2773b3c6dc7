#pragma once

#include <QDate>

namespace kavri::db {
class Db;
}

namespace kavri::shell {

// Recomputes the unit cost (ValuationCost2) of every item valued at weighted
// average (ValuationType true), from the year's stock-in lines up to its last
// day: opening balances (11), purchases (21, 22), production (42) and
// additions (45) of documents that are not cancelled and whose lines move
// stock (InvLedger false). Cost = sum of ItemValue / sum of StockIn, or 0
// when the quantity is not above 0. Services, items valued by hand and items
// without such a line (or without any line value) keep their cost.
// One statement over the lines' copies of their document (see linecopies.h).
void refreshWeightedCosts(db::Db& db, int fyid, const QDate& yearEnd);

} // namespace kavri::shell
