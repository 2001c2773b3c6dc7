/*
 * Turns a scope into rows, keeps them in the shared state as AccListRst and builds the report from
 * there, so the row set must be filled before accListReport runs.
 */
#include "accounts/acclist.h"

#include "accounts/listreport.h"
#include "layouts/layouts.h"
#include "platform/db/db.h"
#include "platform/report/preview.h"
#include "shell/appstate.h"

namespace kavri::accounts {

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
    // Declared before the preview, so its destructor runs once showPreview has returned or thrown.
    const ReleaseAfterPrint release(state.AccListRst);
    report::showPreview(host, accListReport(state), messages);
}

void PrintAccountList(shell::AppState& state, int mainType, int index, int subCode, WindowHost& host,
                      Messages& messages)
{
    AccListScope scope{mainType, std::nullopt};
    // Any index but 2 ignores subCode: 120 with index 1 prints all of main type 120.
    if (index == 2)
        scope.level2Id = subCode;
    printAccList(state, scope, host, messages);
}

} // namespace kavri::accounts
