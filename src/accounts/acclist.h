#pragma once

#include "accounts/acclistrows.h"
#include "platform/db/rowset.h"
#include "platform/report/report.h"

namespace kavri {
class Messages;
class WindowHost;
}

namespace kavri::shell {
struct AppState;
}

// The printed list of the chart of accounts, AccList: main types, under each
// its sub types, under each sub type its accounts, with code and name.
namespace kavri::accounts {

// AccList loaded and started (ListReportInit) on the main window's AccListRst.
report::Report accListReport(const shell::AppState& state);

// Prints the list: AccListRst is closed if it is open and opened on the scope,
// AccList is shown in its preview until the user closes it, and AccListRst is
// then released (ReportTerminate).
void printAccList(shell::AppState& state, const AccListScope& scope, WindowHost& host, Messages& messages);

// The two "Chart" buttons of the customer, supplier and bank editors, for
// their main type (120, 210, 110): index 1 (type frame) prints the main type
// with every sub type under it, index 2 (party frame) only the current sub
// type `subCode`.
void PrintAccountList(shell::AppState& state, int mainType, int index, int subCode, WindowHost& host,
                      Messages& messages);

} // namespace kavri::accounts
