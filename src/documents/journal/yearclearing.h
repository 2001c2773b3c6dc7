#pragma once

#include "platform/core/failure.h"

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
}

namespace kavri::documents {

// Clearing the signed-in year, so that it can be entered again from
// scratch: every document of the year goes with its lines, ledger lines and
// ageing rows, and so do the year's ageing rows, except the year's
// closing-stock voucher and the bills of material, which serve every year;
// the year gets a new, empty opening voucher. One transaction: all of it, or
// nothing. Masters, the year itself and other years stay as they are.
Failure clearTransactionsQuestion();
Outcome clearYear(db::Db& db, const shell::AppState& state);

} // namespace kavri::documents
