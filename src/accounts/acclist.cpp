#include "accounts/acclist.h"

#include "accounts/listreport.h"
#include "layouts/layouts.h"
#include "platform/db/db.h"
#include "platform/report/preview.h"
#include "platform/shaping/shape.h"
#include "shell/appstate.h"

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
    if (scope.typeId && scope.level2Id)
        shape.append(QStringLiteral("level2"), QStringLiteral("SELECT * FROM AccLevel2 WHERE Level2ID = ?"),
                     {*scope.level2Id}, QStringLiteral("TypeID"), QStringLiteral("TypeID"));
    else
        shape.append(QStringLiteral("level2"), QStringLiteral("SELECT * FROM AccLevel2 ORDER BY Level2ID"), {},
                     QStringLiteral("TypeID"), QStringLiteral("TypeID"));
    shape.append(QStringLiteral("level3"), QStringLiteral("SELECT * FROM AccLevel3 ORDER BY AccCode"), {},
                 QStringLiteral("Level2ID"), QStringLiteral("Level2ID"));
    return shape.rows(db);
}

report::Report accListReport(const shell::AppState& state)
{
    report::Report report = layouts::load(QStringLiteral("accounts"), QStringLiteral("AccList"));
    ListReportInit(report, state, state.AccListRst);
    return report;
}

void printAccList(shell::AppState& state, const AccListScope& scope, WindowHost& host, Messages& messages)
{
    if (state.AccListRst.isOpen())
        state.AccListRst.close();
    state.AccListRst = accListRows(*state.KRVTconn, scope);
    const ReleaseAfterPrint release(state.AccListRst);
    report::showPreview(host, accListReport(state), messages);
}

void PrintAccountList(shell::AppState& state, int mainType, int index, int subCode, WindowHost& host,
                      Messages& messages)
{
    AccListScope scope{mainType, std::nullopt};
    if (index == 2)
        scope.level2Id = subCode;
    printAccList(state, scope, host, messages);
}

} // namespace kavri::accounts
