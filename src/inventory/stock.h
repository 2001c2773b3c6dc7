#pragma once

#include "platform/db/rowset.h"

#include <QString>

#include <optional>

namespace kavri::db {
class Db;
}

// Stock figures of the catalogue. An item's balance in a year is the sum of
// StockIn less StockOut (an empty quantity counting 0) over the year's lines
// of documents that are not cancelled and whose InvLedger is false, read from
// the months the book keeps of those lines (StockMonths, shell/keptsums.h).
// Services are never stock items; only the item search shows
// their counted lines. Every figure comes from one grouped query, never one
// query per item.
namespace kavri::inventory {

// The derived table of the year's balances, one row per item with counted
// lines: ItemCode, StocksIn, Stocksout, Bal. Its one parameter is the year.
QString yearBalancesSql();

// The counted lines of one item in a year, or nothing when it has none.
struct YearStock {
    double stocksIn = 0;
    double stocksOut = 0;
    double balance = 0;
};
std::optional<YearStock> itemYearStock(const db::Db& db, int fyid, const QString& itemCode);

// The active, non-service items whose balance in the year is at most their
// re-order level, items without a counted line in the year counting 0; with
// nonZeroOnly only those whose level is above 0. Columns ItemCode, ItemName,
// Unit, ReorderLevel, TBal, CatID; in item-code order.
db::RowSet belowReorderRows(const db::Db& db, int fyid, bool nonZeroOnly);
// How many items the list of all items holds, by one query.
qint64 belowReorderCount(const db::Db& db, int fyid);

// Every catalogue row, services and inactive items included, whose code, name,
// category name, sub-category name or brand name holds the text (literally,
// without regard to case), with ItemCode, ItemName, CatName, SubCatName,
// BrandName, Rack, SellingPrice, Unit and SumOfBal, the balance of the year's
// counted lines (a service's too): empty for a row without counted lines in
// the year. In item-code order.
db::RowSet searchItemRows(const db::Db& db, int fyid, const QString& text);

} // namespace kavri::inventory
