/*
 * Describes the list as one shape of three levels, main types at the top with level2 and level3
 * appended in that order, and needs the database only for the final rows call.
 */
#include "accounts/acclistrows.h"

#include "platform/db/db.h"
#include "platform/shaping/shape.h"

namespace kavri::accounts {

namespace {

shaping::Shape mainTypes(const AccListScope& scope)
{
    if (scope.typeId)
        return shaping::Shape(QStringLiteral("SELECT * FROM AccLevel1 WHERE TypeID = ?"), {*scope.typeId});
    return shaping::Shape(QStringLiteral("SELECT * FROM AccLevel1 ORDER BY TypeID"));
}

} // namespace

db::RowSet accListRows(const db::Db& db, const AccListScope& scope)
{
    shaping::Shape shape = mainTypes(scope);
    // A level2Id without a typeId is ignored, and the sub types are then not narrowed.
    if (scope.typeId && scope.level2Id)
        shape.append(QStringLiteral("level2"), QStringLiteral("SELECT * FROM AccLevel2 WHERE Level2ID = ?"),
                     {*scope.level2Id}, QStringLiteral("TypeID"), QStringLiteral("TypeID"));
    else
        shape.append(QStringLiteral("level2"), QStringLiteral("SELECT * FROM AccLevel2 ORDER BY Level2ID"), {},
                     QStringLiteral("TypeID"), QStringLiteral("TypeID"));
    // The scope adds no filter here: the Level2ID link alone ties accounts to the sub types, so
    // {120, 5} leaves those of sub type 5.
    shape.append(QStringLiteral("level3"), QStringLiteral("SELECT * FROM AccLevel3 ORDER BY AccCode"), {},
                 QStringLiteral("Level2ID"), QStringLiteral("Level2ID"));
    return shape.rows(db);
}

} // namespace kavri::accounts
