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

// What a code box looks up, accounts or items (inventory::itemCodes): the
// table and the rows of it that its pick list offers, the columns of their
// code and name, the text the list shows of a row (display, an expression
// over the table's columns, given the name of shownColumn); the row of the
// shared list that a typed code names (-1 for none), and that list. Account
// codes are numbers: a code that is no number names nothing, and while the
// shared list is not loaded the boxes keep what they show. An item code is a
// text, written as the catalogue stores it ("p1" becomes "P1").
struct CodeList {
    QString table, condition;
    QString codeColumn, nameColumn, shownColumn, display;
    std::function<int(shell::AppState& state, const QString& typed)> find;
    std::function<const db::RowSet&(const shell::AppState& state)> shared;
    bool numbers = true;
};
// The list's rows: the rows it offers whose shown text holds the typed text
// anywhere (every row it offers when the text is empty), in the order of
// their codes. The text is matched literally.
db::RowSet lookupRows(db::Db& db, const CodeList& list, const QString& typed);
// The accounts of a class, and the rows of their pick list.
CodeList accountCodes(LookupClass c);
db::RowSet lookupRows(db::Db& db, LookupClass c, const QString& typed);

// A code as the user typed it: digits only. A sign, a decimal point, a
// separator or an exponent makes it no code.
bool isPlainNumber(const QString& typed);
// The row of the shared account list (AccountsRst) whose code is the typed
// text; -1 when the text is no plain number or names no account. An account
// the list lacks is read from the book (another counter may have added it).
int findAccount(shell::AppState& state, const QString& typed);

} // namespace kavri::accounts
