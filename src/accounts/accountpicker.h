#pragma once

#include "platform/db/rowset.h"

namespace kavri::db {
class Db;
}

namespace kavri::accounts {

// The account the user chose in the picker.
struct PickedAccount {
    qint64 accCode = 0;
    int typeId = 0;
    qint64 level2Id = 0;
};

// The rows the picker offers for a mode (1 every account; 110, 120, 210 the
// accounts of that main type; any other value every account): code and name
// of the account, its main type and its sub type.
db::RowSet accountPickerRows(db::Db& db, int mode);

} // namespace kavri::accounts
