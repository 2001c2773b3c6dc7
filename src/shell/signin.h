#pragma once

#include "platform/db/rowset.h"
#include "platform/core/failure.h"

#include <QDate>

namespace kavri::db {
class Db;
}

namespace kavri::shell {

struct AppState;

// Signing in: who and for which year, the password test, and the state a
// signed-in program starts from.
class SignIn {
public:
    explicit SignIn(db::Db& db) : db_(db) {}

    db::RowSet users() const;
    db::RowSet years() const;
    // The user and year shown first (the stored defaults); 0 when none.
    int defaultUserId() const;
    int defaultYearId() const;

    // Tests the password of the user; on success replaces a clear stored
    // password by its hash, tidies orphaned catalogue rows and fills the
    // state for the user and year.
    Outcome signIn(int userId, int yearId, const QString& password, AppState& state);
    // Stores the user and year shown first at the next start, once the
    // password of that user was verified.
    Outcome setDefaults(int userId, int yearId, const QString& password);

    // Deletes accounts, sub types, items and sub-categories without a parent
    // code, except those a document, ledger line or catalogue row refers to.
    void removeOrphans();
    // Fills the state from the business row, the year and the user. A stock
    // movement code that is none of the choices is read as the default one.
    void fillState(int userId, int yearId, AppState& state) const;
    // The warning to show after signing in when the stored stock movement
    // code is none of the choices.
    Outcome stockMovementWarning() const;

    static QString phoneLine(const QString& telephones, const QString& fax);
    static QString statusLine(const QDate& start, const QDate& end);

private:
    Outcome verify(int userId, int yearId, const QString& password);

    db::Db& db_;
};

} // namespace kavri::shell
