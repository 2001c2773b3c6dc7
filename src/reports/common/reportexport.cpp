#include "reports/common/reportexport.h"

#include "reports/common/rowsource.h"

namespace kavri::reports {

std::optional<int> writeColumns(spreadsheet::Workbook& book, const QList<Column>& columns, int headingRow,
                                int firstRow, RowSource& rows, Progress& progress)
{
    for (int c = 0; c < columns.size(); ++c) {
        if (columns[c].sheetWidth > 0)
            book.setColumnWidth(spreadsheet::columnName(c), columns[c].sheetWidth);
        book.set(headingRow, c, columns[c].heading(), boldStyle());
    }
    int row = firstRow;
    const bool done = rows.forEachPage(
        [&](const db::RowSet& page) {
            for (int i = 0; i < page.count(); ++i, ++row)
                for (int c = 0; c < columns.size(); ++c) {
                    const QVariant value = columns[c].value(page.value(i, columns[c].field));
                    if (!value.isNull())
                        book.set(row, c, value);
                }
        },
        progress);
    if (!done)
        return std::nullopt;
    return row - firstRow;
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
