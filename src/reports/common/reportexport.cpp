/*
 * Turns a row source into a workbook: title lines first, then headings, an optional line above,
 * the rows page by page, and the totals. The number of rows written decides where the totals go
 * and whether there are any. A stop asked for through progress comes back as an empty result at
 * each level, and the unfinished book is dropped.
 */
#include "reports/common/reportexport.h"

#include "reports/common/rowsource.h"

namespace kavri::reports {

std::optional<int> writeColumns(spreadsheet::Workbook& book, const QList<Column>& columns, int headingRow,
                                int firstRow, RowSource& rows, Progress& progress)
{
    for (int c = 0; c < columns.size(); ++c) {
        // A width of zero or less leaves the sheet's own column width.
        if (columns[c].sheetWidth > 0)
            book.setColumnWidth(spreadsheet::columnName(c), columns[c].sheetWidth);
        book.set(headingRow, c, columns[c].heading(), boldStyle());
    }
    // Runs on across pages: from first row 4, pages of 100 and 30 rows leave it at 134, and 130 is
    // returned.
    int row = firstRow;
    const bool done = rows.forEachPage(
        [&](const db::RowSet& page) {
            // Field positions are looked up once for each page, not for each cell.
            QList<int> at;
            for (const Column& c : columns)
                at << page.columnIndex(c.field);
            for (int i = 0; i < page.count(); ++i, ++row)
                for (int c = 0; c < columns.size(); ++c) {
                    const QVariant value = columns[c].value(page.value(i, at[c]));
                    if (!value.isNull())
                        book.set(row, c, value, spreadsheet::CellStyle().withFormat(columns[c].sheetFormat()));
                }
        },
        progress);
    // The rows written before the stop are still in the book, so the caller must discard it.
    if (!done)
        return std::nullopt;
    return row - firstRow;
}

void writeTotals(spreadsheet::Workbook& book, const QList<Column>& columns, int row, const QString& caption,
                 const QList<std::pair<QString, double>>& totals)
{
    book.set(row, 0, caption, boldStyle());
    for (const auto& [field, total] : totals) {
        // The field is matched without regard to case; a total whose field has no column is left
        // out, and one shown in two columns is written under both.
        for (int c = 0; c < columns.size(); ++c)
            if (columns[c].field.compare(field, Qt::CaseInsensitive) == 0)
                book.set(row, c, total, boldStyle().withFormat(columns[c].sheetFormat()));
    }
}

std::optional<spreadsheet::Workbook> reportSheet(const QString& title, const QString& period,
                                                 const QList<Column>& columns, RowSource& rows, Progress& progress,
                                                 const SheetLine& totals, const SheetLine& above)
{
    spreadsheet::Workbook book;
    book.set(u"A1", title, titleStyle());
    book.set(u"A2", period, titleStyle());
    const int headings = 3;
    int first = headings + 1;
    // The line above takes row 4 and moves the first data row to 5; without it the data starts at
    // 4.
    if (above)
        above(book, first++);
    const auto written = writeColumns(book, columns, headings, first, rows, progress);
    if (!written)
        return std::nullopt;
    // With data from row 4 and 10 rows, rows 4 to 13 are filled, 14 stays empty and the totals go
    // in 15, counted from 0.
    if (*written > 0)
        totals(book, first + *written + 1);
    return book;
}

spreadsheet::CellStyle titleStyle()
{
    return spreadsheet::CellStyle().inBold().inColour(spreadsheet::Blue);
}

spreadsheet::CellStyle boldStyle()
{
    return spreadsheet::CellStyle().inBold();
}

} // namespace kavri::reports
