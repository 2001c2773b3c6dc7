#pragma once

#include "platform/core/failure.h"

#include <QString>

namespace kavri::db {
class Db;
}

namespace kavri::shell {

struct AppState;

// The people who may sign in: user 1 the administrator, users 2 to 10 the
// operators. Users are never deleted, so their numbers run from 1 without
// gaps. Passwords are kept only as hashes (HashPassword).
class UserLoginsModel {
public:
    static constexpr int MaxUsers = 10;

    explicit UserLoginsModel(db::Db& db) : db_(db) {}

    static QString listQuery();
    static QString userType(int userId); // "Administrator" or "Operator"

    // The number the next user gets; refused when ten users exist.
    int nextUserId() const;
    Outcome checkAdd() const;
    // Saves a new user (with the empty password) or a new name for one.
    Outcome save(bool adding, int userId, const QString& name);
    // The user signs in with an empty password from now on.
    Outcome resetPassword(int userId);

private:
    db::Db& db_;
};

// A user's own password; the administrator may change anyone's, knowing the
// current one.
class PasswordModel {
public:
    PasswordModel(db::Db& db, const AppState& state) : db_(db), state_(state) {}

    static QString listQuery();
    // Whether the signed-in user may choose another user's password.
    bool mayChooseUser() const;

    // Checks the old password of the user, that the two new ones agree, and
    // stores the hash of the new one.
    Outcome change(int userId, const QString& oldPassword, const QString& newPassword, const QString& retyped);

    static Failure wrongOldPassword();
    static Failure mismatch();

private:
    db::Db& db_;
    const AppState& state_;
};

} // namespace kavri::shell
