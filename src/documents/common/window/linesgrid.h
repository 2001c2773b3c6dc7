#pragma once

#include "documents/common/window/gridlinesmodel.h"
#include "documents/common/model/linetable.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

class QLineEdit;

namespace kavri {
class Messages;
class NumberCells;
} // namespace kavri

namespace kavri::documents {

// A line table as a grid model shows it: values in their columns' formats,
// typed values handed to the table.
class LineTableModel : public GridLinesModel {
    Q_OBJECT
public:
    explicit LineTableModel(LineTable& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    LineTable& table() { return table_; }

protected:
    const QList<ItemGridColumn>& gridColumns() const override { return table_.columns(); }

private:
    LineTable& table_;
};

// The grid of a line table: a cell opens only as the table allows (showing
// its message when it refuses), Enter takes the value and moves to the next
// cell that is typed into, wrapping to the next row; Tab and Shift+Tab move
// along the same cells over the filled lines, and leave the grid for the
// window's next (previous) box from a blank line, after the last cell of
// the last filled line and before the first cell; Escape recomputes the
// totals (and, while no line is typed, passes on to the window, which a
// dialog closes), and a selected line (its row header clicked, Shift+Space) goes with
// Delete, or with Ctrl+Delete from any of its cells. A text that is no number
// in a number column is refused by the editing contract and keeps its cell;
// another refused value either leaves the cell as it was or keeps it in
// editing with what was typed.
class LinesGrid : public QTableView {
    Q_OBJECT
public:
    enum class Refused { Revert, KeepEditing };

    LinesGrid(LineTable& table, Messages& messages, Refused refused, QWidget* parent = nullptr);
    ~LinesGrid() override;

    LineTableModel& linesModel() { return model_; }
    void moveToNextCell();
    void selectLine(int row);
    void deleteLine(int row);
    // Writes what is being typed in a cell, as leaving the cell would; false
    // when the cell holds a text that is no number, which stays in its cell.
    bool commitEdit();
    void keyboardSearch(const QString& search) override;
    // The contract of the grid's number columns.
    NumberCells& numberCells() const { return *cells_; }
    // Enter in a cell editor: the value goes in and the next cell follows,
    // unless the value was refused.
    void editorEnter(QLineEdit* editor);
    bool focusWithin() const { return focusWithin_; }

signals:
    // The focus came into the grid (or a cell editor of it), or left it.
    void focusWithinChanged(bool inside);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    // A cell editor was made (the petty grid attaches its pick list).
    virtual void editorCreated(QLineEdit* /*editor*/, const QModelIndex& /*index*/) {}
    // A cell editor opened (after the table allowed it).
    virtual void editorOpened(const QModelIndex& /*index*/) {}
    // An editor's focus is about to leave it; true keeps it in editing (the
    // focus went into the grid's pick list).
    virtual bool keepsEditorOnFocusOut() const { return false; }

private:
    friend class LinesGridDelegate;
    void focusMoved(QWidget* now);
    // The last line that is not blank; -1 when every line is.
    int lastFilledLine() const;
    // The cell typed into after (before) the current one, wrapping to the
    // next (previous) row; invalid at the grid's end.
    QModelIndex typedCell(bool forward) const;
    // Tab (Shift+Tab): the next (previous) cell along the filled lines, or
    // the focus out of the grid.
    void tabAlong(bool forward);
    // Tab in a cell editor: the value goes in, as with Enter, and the cursor
    // moves along the cells typed into.
    void editorTab(QLineEdit* editor, bool forward);
    bool cursorToNamedCell(const QModelIndex& index, const CellRefusal& refusal, EditTrigger trigger, QEvent* event);

    LineTable& table_;
    Messages& messages_;
    Refused refused_;
    LineTableModel model_;
    NumberCells* cells_ = nullptr;
    bool focusWithin_ = false;
    bool lastRefused_ = false;
    QMetaObject::Connection focusWatch_;
};

// Hands out the grid's cell editors and keeps refused values as the grid says.
class LinesGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit LinesGridDelegate(LinesGrid& grid);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    // Shows the table's words for a refused value; true when the cell then
    // keeps what was typed.
    bool wordedRefusal(const QModelIndex& index, const QString& text) const;

    LinesGrid& grid_;
};

// Lays boxes under columns of a grid: each box as wide as its column and
// following it when the columns move or change their widths.
class ColumnStrip : public QWidget {
    Q_OBJECT
public:
    ColumnStrip(QTableView* grid, QWidget* parent = nullptr);
    // A widget under a column (a box), or spanning from the grid's left edge to a column (a caption).
    void under(QWidget* widget, int column);
    void before(QWidget* widget, int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void place();
    QTableView* grid_;
    QList<std::pair<QWidget*, int>> under_;
    QList<std::pair<QWidget*, int>> before_;
};

} // namespace kavri::documents
