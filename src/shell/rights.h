#pragma once

#include "platform/core/failure.h"

namespace kavri::db {
class Db;
}

namespace kavri::shell {

struct AppState;

// The one test of an operator's numbered rights. The administrator (user 1)
// is never tested; an operator's answer is read from the database at every
// call, so a right the administrator changes applies at the next attempt.
// Nobody else passes: no user signed in (0), a user number that is no
// operator's, and a right that the book does not list are all refused.
class Rights {
public:
    Rights(db::Db& db, const AppState& state) : db_(db), state_(state) {}

    // The quiet form: allowed or not, nothing shown.
    bool allowed(int right) const;
    // The guarding form: the refusal to show when the right is denied.
    Outcome check(int right) const;

    // The userrights column of an operator: Operator1 for user 2 ... Operator9 for user 10.
    static QString operatorColumn(int userId);

private:
    db::Db& db_;
    const AppState& state_;
};

} // namespace kavri::shell
