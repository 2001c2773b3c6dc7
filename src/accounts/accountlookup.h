#pragma once

#include "platform/db/rowset.h"

#include <QString>

#include <functional>

namespace kavri::db {
class Db;
}
namespace kavri::shell {
struct AppState;
}

namespace kavri::accounts {

// Which accounts a code box's pick list offers.
enum class LookupClass {
    Parties,           // customers and suppliers (main types 120 and 210)
    AllAccounts,
    Banks,             // 110
    Cash,              // 100
    CashAndBanks,      // 100 and 110
    Income,            // 400
    PurchasesAndCosts, // 500
    Customers,         // 120
};

// The list's rows: the class's accounts whose code or name holds the typed
// text anywhere (every account of the class when the text is empty). The
// text is matched literally.
db::RowSet lookupRows(db::Db& db, LookupClass c, const QString& typed);

// What a code box looks up, accounts or items (inventory::itemCodes): the
// rows its pick list offers for a typed text, with the columns of their code,
// their name and what the list shows of them; the row of the shared list
// that a typed code names (-1 for none), and that list. Account codes are
// numbers: a code that is no number names nothing, and while the shared list
// is not loaded the boxes keep what they show. An item code is a text,
// written as the catalogue stores it ("p1" becomes "P1").
struct CodeList {
    std::function<db::RowSet(db::Db& db, const QString& typed)> rows;
    QString codeColumn, nameColumn, shownColumn;
    std::function<int(shell::AppState& state, const QString& typed)> find;
    std::function<const db::RowSet&(const shell::AppState& state)> shared;
    bool numbers = true;
};
CodeList accountCodes(LookupClass c);

// A code as the user typed it: digits only. A sign, a decimal point, a
// separator or an exponent makes it no code.
bool isPlainNumber(const QString& typed);
// The row of the shared account list (AccountsRst) whose code is the typed
// text; -1 when the text is no plain number or names no account. An account
// the list lacks is read from the book (another counter may have added it).
int findAccount(shell::AppState& state, const QString& typed);

} // namespace kavri::accounts
