#pragma once

#include "platform/db/rowset.h"

#include <optional>

namespace kavri::db {
class Db;
}

// The rows of the printed list of the chart of accounts: main types, under
// each its sub types, under each sub type its accounts.
namespace kavri::accounts {

// Which part of the chart the list prints: every main type; one main type
// with all its sub types; or one main type with one of its sub types.
struct AccListScope {
    std::optional<int> typeId;
    std::optional<int> level2Id; // only together with typeId
};

// The rows of the list: main types by code, each with its sub types by code
// in the chapter `level2`, each of those with its accounts by code in the
// chapter `level3`. Saved rows only. Throws db::DbError.
db::RowSet accListRows(const db::Db& db, const AccListScope& scope = {});

} // namespace kavri::accounts
