/*
 * Reads and writes the Users table: it lists the logins, gives out their numbers, adds and renames
 * them, and stores their passwords. An empty Outcome means done; otherwise the Failure inside
 * carries the title and text for the user. checkAdd can refuse before a new login is filled in,
 * and save tests the number again because it comes from the caller. Resetting and changing a
 * password both end in storePassword, which writes only the hash.
 */
#include "shell/usersmodel.h"

#include "platform/db/db.h"
#include "shell/appstate.h"
#include "shell/passwords.h"

namespace kavri::shell {

namespace {

// Counted in QString units; save cuts a longer name to this length without refusing it.
constexpr int NameLength = 20;

Outcome storePassword(db::Db& db, int userId, const QString& password)
{
    return savedOrRefused(db, [&] {
        db.update(QStringLiteral("Users"), {QStringLiteral("Password")}, {HashPassword(password)},
                  QStringLiteral("UserID = ?"), {userId});
    });
}

Failure limitReached()
{
    return {QStringLiteral("Cannot Add"),
            QStringLiteral("You have already created maximum number of user logins allowed.")};
}

} // namespace

QString UserLoginsModel::listQuery()
{
    return QStringLiteral("SELECT UserID, UserName FROM Users ORDER BY UserID");
}

QString UserLoginsModel::userType(int userId)
{
    return userId == 1 ? QStringLiteral("Administrator") : QStringLiteral("Operator");
}

int UserLoginsModel::nextUserId() const
{
    // An empty table gives 0 + 1 = 1, the administrator's number. With users 1 to 10 it gives 11,
    // which is above MaxUsers and makes checkAdd refuse.
    return db_.scalar(QStringLiteral("SELECT COALESCE(MAX(UserID), 0) + 1 FROM Users")).toInt();
}

Outcome UserLoginsModel::checkAdd() const
{
    if (nextUserId() > MaxUsers)
        return limitReached();
    return std::nullopt;
}

Outcome UserLoginsModel::save(bool adding, int userId, const QString& name)
{
    if (name.isEmpty())
        return Failure{QStringLiteral("Cannot Save"), QStringLiteral("Give login name to save record.")};
    const QString cut = name.left(NameLength);
    if (!adding) {
        return savedOrRefused(db_, [&] {
            db_.update(QStringLiteral("Users"), {QStringLiteral("UserName")}, {cut}, QStringLiteral("UserID = ?"),
                       {userId});
        });
    }
    if (userId < 1 || userId > MaxUsers)
        return limitReached();
    try {
        db_.insert(QStringLiteral("Users"),
                   {QStringLiteral("UserID"), QStringLiteral("UserName"), QStringLiteral("Password"),
                    QStringLiteral("Notes")},
                   {userId, cut, HashPassword(QString()), QStringLiteral("")});
    } catch (const db::DbError& e) {
        // Two sessions may both have been given number 4 by nextUserId; the later insert then
        // meets a taken key. Other database errors go to cannotSave.
        if (!e.isUniqueViolation())
            return cannotSave(e);
        return Failure{QStringLiteral("Cannot Save"),
                       QStringLiteral("Another user login was added meanwhile. Cancel, then add the user again.")};
    }
    return std::nullopt;
}

Outcome UserLoginsModel::resetPassword(int userId)
{
    return storePassword(db_, userId, QString());
}

QString PasswordModel::listQuery()
{
    return QStringLiteral("SELECT UserID, UserName FROM Users ORDER BY UserName");
}

bool PasswordModel::mayChooseUser() const
{
    return state_.isAdministrator();
}

Failure PasswordModel::wrongOldPassword()
{
    return {QStringLiteral("Wrong Password"), QStringLiteral("The old password provided is incorrect! Please try again!")};
}

Failure PasswordModel::mismatch()
{
    return {QStringLiteral("Password Mismatch"), QStringLiteral("Please re-type your new password!")};
}

Outcome PasswordModel::change(int userId, const QString& oldPassword, const QString& newPassword,
                              const QString& retyped)
{
    if (userId != state_.CurrentUserID && !mayChooseUser())
        return Failure{QStringLiteral("Not Allowed"), QStringLiteral("You can change only your own password.")};
    const auto user = db_.rows(QStringLiteral("SELECT Password FROM Users WHERE UserID = ?"), {userId});
    // No such user and a wrong password get the same answer. The empty test must come first, as
    // there is no row to read a hash from.
    if (user.isEmpty() || !VerifyPassword(oldPassword, user.value(u"Password")).matches)
        return wrongOldPassword();
    if (newPassword != retyped)
        return mismatch();
    return storePassword(db_, userId, newPassword);
}

} // namespace kavri::shell
