#pragma once

#include "platform/core/failure.h"
#include "shell/costrefresh.h"

#include <QDate>

#include <functional>

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
}

// The value of the stock in hand enters the books through the year's
// closing-stock voucher (type 51): debit 13001001 "Closing Inventory", credit
// 50001006. A trial balance, balance sheet or income statement reads its
// balances with the voucher dated its own cut-off and holding the stock of
// that day, inside a transaction of its own that is rolled back afterwards:
// what the book keeps (the voucher, the kept month sums, the journal) is the
// same whatever report ran before.
namespace kavri::reports {

inline constexpr qint64 ClosingInventoryAcc = 13001001;
inline constexpr qint64 ClosingInventoryCostAcc = 50001006;

// The value of the stock in hand at the cut-off, at the stored item costs:
// per item (services left out), stock in less stock out of the signed-in
// year's lines of documents not cancelled whose lines move stock, dated on
// or before the cut-off (inclusive) or before it, times the item's cost
// column. Every document type counts; an item below zero lowers the value.
// One grouped statement over the months the book keeps before the cut-off's
// month and the lines of its part month. Not rounded.
double ComputeStockValue(db::Db& db, const shell::AppState& state, const QDate& cutOff, bool inclusive,
                         shell::CostTarget cost = shell::CostTarget::ValuationCost2);

// The costs a closing-stock value takes: the costs the items have stored, or
// the costs of the cut-off (StockValueAtCosts), computed without storing them.
enum class ClosingCosts { Stored, AtCutOff };

// Runs `read` with the year's closing-stock voucher re-dated to the cut-off
// and holding the stock value at the cut-off (rounded to cents) as the debit
// of its 13001001 line and the credit of its 50001006 line, the lines'
// copies of their document included, inside one transaction that is rolled
// back when `read` returns: `read` sees the closing stock of the cut-off, the
// book keeps what it held. Refused when the cut-off lies outside the
// signed-in year and when the year has no closing-stock voucher; `read` does
// not run then. Throws db::DbError (nothing is kept either way).
Outcome WithClosingStock(db::Db& db, const shell::AppState& state, const QDate& cutOff, ClosingCosts costs,
                         const std::function<void()>& read);

// The value of the stock held on or before a day (inclusive) or before it,
// at the costs of that day, computed without storing them: an item valued at
// weighted average with stock-in lines in that time at the weighted cost of
// those lines (as RefreshWeightedCosts would store it), every other item at
// its stored cost (ValuationCost2). Not rounded.
double StockValueAtCosts(db::Db& db, const shell::AppState& state, const QDate& day, bool inclusive);

} // namespace kavri::reports
