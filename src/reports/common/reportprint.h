#pragma once

#include "platform/report/report.h"
#include "reports/common/columns.h"

namespace kavri::shell {
struct AppState;
}

namespace kavri::reports {

// Binds a printed layout to the report's columns: every field of its detail
// section prints a column of the list (named by the field's column, any
// case), in that column's print format and alignment, and a sum over a
// listed column without a format of its own takes the column's print format
// (a layout may print its totals without separators). A detail field that names
// no column of the list is refused (report::LayoutError): a print shows the
// grid's figures with the grid's decimals, and nothing else.
void bindColumns(report::Layout& layout, const QList<Column>& columns);

// The labels every report layout starts with, where it has them: the
// business name in "CoName", "Printed By: " and the signed-in user in
// "PrintByLbl", "Totals  " and the currency code in "TtlLbl".
void reportHeadings(report::Layout& layout, const shell::AppState& state);

} // namespace kavri::reports
