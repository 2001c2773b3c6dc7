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
// (amounts rounded to the column's decimals and written as numbers in the
// column's number format, dates as dates, codes as whole numbers, a yes/no as
// its chosen text, an empty value as an empty cell). Rows count
// from 0. Returns how many rows were written, or nothing when progress asked
// to stop. Throws db::DbError.
std::optional<int> writeColumns(spreadsheet::Workbook& book, const QList<Column>& columns, int headingRow,
                                int firstRow, RowSource& rows, Progress& progress);

// The totals row of a sheet: its caption (bold) in the first column, and
// each total (bold, in its column's number format) under its column, named
// by field.
void writeTotals(spreadsheet::Workbook& book, const QList<Column>& columns, int row, const QString& caption,
                 const QList<std::pair<QString, double>>& totals);

// The title lines of a report's sheet: bold, in the spreadsheet's blue.
spreadsheet::CellStyle titleStyle();
spreadsheet::CellStyle boldStyle();

} // namespace kavri::reports
