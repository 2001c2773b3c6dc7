#pragma once

#include "platform/db/rowset.h"
#include "platform/core/failure.h"

namespace kavri::db {
class Db;
}

namespace kavri::shell {

// The rights of the nine operators: one row of userrights per right, one
// yes/no column per operator (Operator1 for user 2 ... Operator9 for user 10;
// true: denied). Only the operator columns are ever written; the
// administrator has none.
class UserRightsModel {
public:
    explicit UserRightsModel(db::Db& db) : db_(db) {}

    // The operators (users 2 to 10) by name.
    db::RowSet operators() const;
    // Every right by number, to edit in memory until save().
    db::RowSet rights() const;

    static bool isOperator(int userId) { return userId >= 2 && userId <= 10; }
    // Denies a granted right or grants a denied one for the operator, in the
    // rows only. An empty value stays empty. True when the row changed.
    static bool toggle(db::RowSet& rights, int row, int userId);
    // Writes every changed row, in one transaction. The rights check reads
    // them at its next call. A refusal of the database writes nothing and
    // keeps the changes in the rows.
    Outcome save(db::RowSet& rights);

private:
    db::Db& db_;
};

} // namespace kavri::shell
