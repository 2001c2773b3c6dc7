/*
 * Moves the cursor between the cells of a document's lines and gives the models of those lines
 * their shared columns, headings and change signals. typedCellBeside looks at columns alone;
 * tabStopBeside starts from its answer and adds the rule about blank lines, which it asks of the
 * caller's function. One column number serves the model, the view and the ItemGridColumn list, so
 * the three must keep the same order.
 */
#include "documents/common/window/gridlinesmodel.h"

#include "platform/ui/editing.h"

#include <QKeyEvent>
#include <QTableView>

namespace kavri::documents {

NumberCells* numberColumns(QAbstractItemView* grid, Messages& messages, const QList<ItemGridColumn>& columns)
{
    auto* cells = new NumberCells(grid, messages);
    for (int i = 0; i < columns.size(); ++i) {
        const ItemGridColumn::Entry reading = columns[i].reading();
        // simplified() drops the blanks a caption is padded with, so "     Rate" is named "Rate"
        // in the rule.
        if (reading == ItemGridColumn::Entry::Number || reading == ItemGridColumn::Entry::NumberOrEmpty)
            cells->setColumn(i, NumberRule{columns[i].caption.simplified(), std::nullopt,
                                           reading == ItemGridColumn::Entry::NumberOrEmpty, columns[i].largest});
    }
    return cells;
}

QModelIndex typedCellBeside(const QTableView& grid, const QList<ItemGridColumn>& columns, const QModelIndex& from,
                            bool forward)
{
    const QAbstractItemModel* model = grid.model();
    if (!from.isValid() || !model)
        return {};
    const int columnCount = model->columnCount();
    int row = from.row(), col = from.column();
    // The step comes before the test, so the starting cell is never the answer. With five columns,
    // going forward from row 3, column 4 makes col 5, which wraps to row 4, column 0. A grid with
    // no open column still ends the loop, because the rows run out.
    do {
        col += forward ? 1 : -1;
        if (col >= columnCount || col < 0) {
            col = forward ? 0 : columnCount - 1;
            row += forward ? 1 : -1;
            if (row >= model->rowCount() || row < 0)
                return {};
        }
    } while (grid.isColumnHidden(col) || !columns.value(col).editable);
    return model->index(row, col);
}

namespace {

// The first (last) cell typed into of a line.
QModelIndex endCellOf(const QTableView& grid, const QList<ItemGridColumn>& columns, int row, bool first)
{
    const int columnCount = grid.model()->columnCount();
    for (int i = 0; i < columnCount; ++i) {
        const int col = first ? i : columnCount - 1 - i;
        if (!grid.isColumnHidden(col) && columns.value(col).editable)
            return grid.model()->index(row, col);
    }
    return {};
}

// The nearest filled line from `row` on, going down (up); -1 for none.
int filledLineFrom(int row, int rowCount, bool down, const std::function<bool(int)>& blank)
{
    for (; row >= 0 && row < rowCount; row += down ? 1 : -1)
        if (!blank(row))
            return row;
    return -1;
}

} // namespace

QModelIndex tabStopBeside(const QTableView& grid, const QList<ItemGridColumn>& columns, const QModelIndex& from,
                          bool forward, const std::function<bool(int)>& blank)
{
    // Only the forward way stops at a blank line: Shift+Tab from the blank line under the last
    // entry must still get back to that entry.
    if (!from.isValid() || (forward && blank(from.row())))
        return {};
    const QModelIndex next = typedCellBeside(grid, columns, from, forward);
    if (!next.isValid() || next.row() == from.row())
        return next;
    // Onto another line: the nearest filled one that way, at its end nearest to where the cursor comes from.
    const int row = filledLineFrom(next.row(), grid.model()->rowCount(), forward, blank);
    // `forward` also picks the end: going forward enters a line at its first open cell, going back
    // at its last.
    return row < 0 ? QModelIndex() : endCellOf(grid, columns, row, forward);
}

std::optional<bool> tabAlongCells(const QKeyEvent& event)
{
    const int key = event.key();
    if ((key != Qt::Key_Tab && key != Qt::Key_Backtab) || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return std::nullopt;
    return key == Qt::Key_Tab && !(event.modifiers() & Qt::ShiftModifier);
}

int GridLinesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(gridColumns().size());
}

QVariant GridLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return gridColumns().value(section).caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags GridLinesModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

void GridLinesModel::reset()
{
    // A reset also clears the view's current cell, so a caller that wants the cursor kept must set
    // it again.
    beginResetModel();
    endResetModel();
}

void GridLinesModel::rowChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

} // namespace kavri::documents
