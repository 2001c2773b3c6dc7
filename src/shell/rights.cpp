/*
 * Decides whether the signed-in user may use a numbered right. User 1 passes without a query,
 * users 2 to 10 are looked up in userrights, and everyone else is refused. allowed() only reduces
 * the answer of check() to a bool.
 */
#include "shell/rights.h"

#include "platform/db/db.h"
#include "shell/appstate.h"

namespace kavri::shell {

namespace {

// Who is no operator, and a right the book does not list, get this answer.
Failure notAllowed()
{
    return {QStringLiteral("Not Allowed"), QStringLiteral("You do not have access to this action.")};
}

} // namespace

QString Rights::operatorColumn(int userId)
{
    return QStringLiteral("Operator%1").arg(userId - 1);
}

bool Rights::allowed(int right) const
{
    return !check(right).has_value();
}

Outcome Rights::check(int right) const
{
    const int user = state_.CurrentUserID;
    if (user == 1)
        return std::nullopt;
    if (user < 2 || user > 10)
        return notAllowed();
    // A placeholder binds values, not column names, so the column goes into the text; the range
    // test limits it to Operator1 to Operator9.
    const auto row = db_.rows(QStringLiteral("SELECT RightType, %1 AS Denied FROM userrights WHERE RightID = ?")
                                  .arg(operatorColumn(user)),
                              {right});
    if (row.isEmpty())
        return notAllowed();
    if (row.value(u"Denied").toInt() == 0)
        return std::nullopt;
    return Failure{QStringLiteral("Not Allowed"),
                   QStringLiteral("You do not have access to ") + row.value(u"RightType").toString()};
}

} // namespace kavri::shell
