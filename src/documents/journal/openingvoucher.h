#pragma once

#include <QtGlobal>

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
}

// The opening voucher of a year (type 11, number 1, dated the day before the
// year's first day), which the financial-years window makes for every year:
// its ledger lines are the accounts' opening balances, its ageing rows the
// open invoices and bills the year starts with, its item lines the opening
// stock per location.
namespace kavri::documents {

inline constexpr qint64 OpeningInventoryAcc = 50001001;
inline constexpr qint64 ClosingInventoryAcc = 13001001;
inline constexpr qint64 ClosingInventoryCostAcc = 50001006;
inline constexpr qint64 AccumulatedProfitLossAcc = 32001001;

// The year's opening voucher: the first type-11 document of the year in
// number order; 0 when the year has none.
qint64 openingVoucherOf(db::Db& db, int fyid);

// The signed-in year's opening voucher, made as the financial-years window
// makes it when the year has none (a book that lost it). Part of the
// caller's transaction.
qint64 ensureOpeningVoucher(db::Db& db, const shell::AppState& state);

} // namespace kavri::documents
