#pragma once

#include "platform/spreadsheet/workbook.h"
#include "reports/common/columns.h"

#include <optional>

namespace kavri::reports {

class Progress;
class RowSource;

// Writes a report's rows into a sheet by its columns: each column's width,
// its heading (bold) in `headingRow`, and from `firstRow` on one row per row
// of the source, a page of rows at a time, each value as the column gives it
// (amounts rounded to the column's decimals and written as numbers, dates as
// dates, codes as whole numbers, an empty value as an empty cell). Rows count
// from 0. Returns how many rows were written, or nothing when progress asked
// to stop. Throws db::DbError.
std::optional<int> writeColumns(spreadsheet::Workbook& book, const QList<Column>& columns, int headingRow,
                                int firstRow, RowSource& rows, Progress& progress);

// The title lines of a report's sheet: bold, in the spreadsheet's blue.
spreadsheet::CellStyle titleStyle();
spreadsheet::CellStyle boldStyle();

} // namespace kavri::reports
