#pragma once

#include "accounts/accountlookup.h"

namespace kavri::inventory {

// Which items a code box's pick list offers.
enum class ItemClass {
    StockItems, // items, services left out
    Services,
};

// The list's rows: the class's items whose code or name holds the typed
// text anywhere (every item of the class when the text is empty). The text
// is matched literally.
db::RowSet itemLookupRows(db::Db& db, ItemClass c, const QString& typed);

// The row of the shared item list (ItemsRst) whose code is the typed text,
// letter case aside: "p1" finds "P1"; % and _ are characters like any other.
// An item the list lacks is read from the book.
int findItem(shell::AppState& state, const QString& typed);

// What an item code box looks up (accounts::CodeLookup).
accounts::CodeList itemCodes(ItemClass c);

} // namespace kavri::inventory
