#pragma once

#include "documents/common/model/itemlineeditor.h"

#include <QAbstractTableModel>

#include <functional>
#include <optional>

class QAbstractItemView;
class QKeyEvent;
class QTableView;

namespace kavri {
class Messages;
class NumberCells;
} // namespace kavri

namespace kavri::documents {

// Puts the editing contract on a grid's number columns (those whose cells
// read a number), each named by its caption.
NumberCells* numberColumns(QAbstractItemView* grid, Messages& messages, const QList<ItemGridColumn>& columns);

// The cell typed into after (before) `from`, where Enter and Tab move:
// hidden columns and those nobody types into are passed over, and the end of
// a row wraps to the next (previous) one; invalid past the grid's end.
QModelIndex typedCellBeside(const QTableView& grid, const QList<ItemGridColumn>& columns, const QModelIndex& from,
                            bool forward);

// Where Tab (forward) or Shift+Tab goes from `from` in a grid of lines: along
// the cells typed into, as Enter goes, but over the filled lines only (blank
// lines between them passed over). Nowhere, an invalid index, from a blank
// line going forward, past the last cell of the last filled line and before
// the first cell of the first one: there the focus leaves the grid for the
// window's next (previous) box. `blank` tells a line without an entry.
QModelIndex tabStopBeside(const QTableView& grid, const QList<ItemGridColumn>& columns, const QModelIndex& from,
                          bool forward, const std::function<bool(int)>& blank);

// Whether a key moves along the cells typed into, forward (Tab) or back
// (Shift+Tab); none for any other key, or with Ctrl or Alt held.
std::optional<bool> tabAlongCells(const QKeyEvent& event);

// What the grid models of document lines share (item lines, settlement rows,
// petty and journal lines): a column for each of the document's grid
// columns under its caption, every cell open to typing (the document refuses
// what it must), and telling the views when the rows changed.
class GridLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The rows changed outside the grid (a new or opened document, a pick).
    void reset();
    void rowChanged(int row);

signals:
    // A value was taken, a line removed or the totals asked for again: the
    // totals need showing again.
    void linesChanged();

protected:
    virtual const QList<ItemGridColumn>& gridColumns() const = 0;
};

} // namespace kavri::documents
