#pragma once

#include "platform/spreadsheet/workbook.h"
#include "reports/common/columns.h"

#include <functional>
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

// A line a report's sheet writes beside its rows, in the row it is given
// (rows count from 0).
using SheetLine = std::function<void(spreadsheet::Workbook& book, int row)>;

// A report's sheet: its title in A1 and its period in A2 (bold, blue), the
// columns' headings in row 4 and the rows from row 5 (writeColumns), or from
// row 6 under the line `above` writes in row 5 (a brought-forward line), and
// where there are rows, one empty row and then the row `totals` writes.
// Nothing when progress asked to stop. Throws db::DbError.
std::optional<spreadsheet::Workbook> reportSheet(const QString& title, const QString& period,
                                                 const QList<Column>& columns, RowSource& rows, Progress& progress,
                                                 const SheetLine& totals, const SheetLine& above = {});

// The title lines of a report's sheet: bold, in the spreadsheet's blue.
spreadsheet::CellStyle titleStyle();
spreadsheet::CellStyle boldStyle();

} // namespace kavri::reports
