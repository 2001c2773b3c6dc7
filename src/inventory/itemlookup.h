#pragma once

#include "accounts/accountlookup.h"

namespace kavri::inventory {

// Which items a code box's pick list offers.
enum class ItemClass {
    StockItems, // items, services left out
    Services,
};

// The row of the shared item list (ItemsRst) whose code is the typed text,
// letter case aside: "p1" finds "P1"; % and _ are characters like any other.
// An item the list lacks is read from the book.
int findItem(shell::AppState& state, const QString& typed);

// What an item code box looks up (accounts::CodeLookup), and the rows of its
// pick list (accounts::lookupRows).
accounts::CodeList itemCodes(ItemClass c);

} // namespace kavri::inventory
