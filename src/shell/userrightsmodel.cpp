/*
 * Reads the operators and their rights, flips a right in memory and writes the edited rows back.
 * The caller keeps the rows from rights(), passes them to toggle() any number of times and then to
 * save().
 */
#include "shell/userrightsmodel.h"

#include "platform/db/db.h"
#include "shell/rights.h"

namespace kavri::shell {

db::RowSet UserRightsModel::operators() const
{
    // The same range as isOperator(), so every user listed can be edited.
    return db_.rows(QStringLiteral("SELECT UserID, UserName FROM Users WHERE UserID >= 2 AND UserID <= 10"
                                   " ORDER BY UserName"));
}

db::RowSet UserRightsModel::rights() const
{
    return db_.rows(QStringLiteral("SELECT * FROM userrights ORDER BY RightID"));
}

bool UserRightsModel::toggle(db::RowSet& rights, int row, int userId)
{
    // Refuses before touching the rows, for instance row -1 or user 1.
    if (!isOperator(userId) || row < 0 || row >= rights.count())
        return false;
    const QString column = Rights::operatorColumn(userId);
    const QVariant denied = rights.value(row, column);
    if (denied.isNull())
        return false;
    // Any value but 0 counts as denied and becomes 0; 0 becomes 1.
    rights.setValue(row, column, denied.toInt() != 0 ? 0 : 1);
    return true;
}

Outcome UserRightsModel::save(db::RowSet& rights)
{
    // Names the only columns to be written; RightID serves just to find the row.
    QStringList columns;
    for (int user = 2; user <= 10; ++user)
        columns << Rights::operatorColumn(user);
    // writeBack forgets the changes only once every row is written.
    return savedOrRefused(db_, [&] {
        db_.writeBack(QStringLiteral("userrights"), QStringLiteral("RightID"), rights, columns);
    });
}

} // namespace kavri::shell
