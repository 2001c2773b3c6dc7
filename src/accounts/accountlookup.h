#pragma once

#include "platform/db/rowset.h"

#include <QString>

namespace kavri::db {
class Db;
}
namespace kavri::shell {
struct AppState;
}

namespace kavri::accounts {

// Which rows a code box's pick list offers.
enum class LookupClass {
    Parties,           // customers and suppliers (main types 120 and 210)
    AllAccounts,
    Banks,             // 110
    Cash,              // 100
    CashAndBanks,      // 100 and 110
    Income,            // 400
    PurchasesAndCosts, // 500
    Customers,         // 120
    StockItems,        // items, services left out
    Services,
};

bool isItemClass(LookupClass c);
// The list's rows: the class's rows whose code or name holds the typed text
// anywhere (every row of the class when the text is empty). The text is
// matched literally.
db::RowSet lookupRows(db::Db& db, LookupClass c, const QString& typed);

// A code as the user typed it: digits only. A sign, a decimal point, a
// separator or an exponent makes it no code.
bool isPlainNumber(const QString& typed);
// The row of the shared account list (AccountsRst) whose code is the typed
// text; -1 when the text is no plain number or names no account. An account
// the list lacks is read from the book (another counter may have added it).
int findAccount(shell::AppState& state, const QString& typed);
// The row of the shared item list (ItemsRst) whose code is the typed text,
// letter case aside: "p1" finds "P1"; % and _ are characters like any other.
// An item the list lacks is read from the book.
int findItem(shell::AppState& state, const QString& typed);

} // namespace kavri::accounts
