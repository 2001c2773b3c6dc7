#pragma once

#include "documents/common/window/gridlinesmodel.h"
#include "documents/common/model/itemlineeditor.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace kavri {
class Messages;
namespace db {
class Db;
}
class KeysTypedOn;
class NumberCells;
class PickList;
class PickListController;
} // namespace kavri

namespace kavri::documents {

// The item lines as a grid shows them, through the document's rules.
class ItemLinesModel : public GridLinesModel {
    Q_OBJECT
public:
    explicit ItemLinesModel(ItemLineEditor& editor, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    ItemLineEditor& editor() { return editor_; }

signals:
    // A value was accepted with a warning (a short balance).
    void warned(const kavri::Failure& warning);

protected:
    const QList<ItemGridColumn>& gridColumns() const override { return editor_.gridColumns(); }

private:
    ItemLineEditor& editor_;
};

// The item grid of a document: cells open only as the document allows,
// Enter moves to the next cell, the item-code cell has a type-ahead pick list
// with a stock box beside it, the description cell a button that opens the
// product-serial panel, and Delete removes the selected line.
class ItemGrid : public QTableView {
    Q_OBJECT
public:
    ItemGrid(ItemLineEditor& editor, db::Db& db, Messages& messages, QWidget* host, QWidget* parent = nullptr);
    ~ItemGrid() override;

    ItemLinesModel& linesModel() { return model_; }
    PickList* itemList() const { return list_; }
    QFrame* stockBox() const { return stockBox_; }
    QFrame* serialPanel() const { return serialTxt_; }
    QPlainTextEdit* serialBox() const { return serialBox_; }

    // Opens the product-serial panel of the current line (its item needed).
    void SerialPanelButtonClick();
    // Moves to the next editable cell, wrapping to the next line (Enter).
    // Tab and Shift+Tab go along the same cells over the filled lines, and
    // leave the grid for the window's next (previous) box from a blank line,
    // after the last cell of the last filled line and before the first cell.
    void moveToNextCell();
    // Selects a whole line (its row header clicked, Shift+Space), and removes
    // a line from the document, the totals following.
    void selectLine(int row);
    void deleteLine(int row);
    // Enter in a cell editor: the value goes in and the next cell follows,
    // unless the value was refused.
    void editorEnter(QLineEdit* editor);
    // Writes what is being typed in a cell, as leaving the cell would; false
    // when the cell holds a text that is no number, which stays in its cell.
    bool commitEdit();
    // The contract of the grid's number columns.
    NumberCells& numberCells() const { return *cells_; }
    // The caption before the selling price in the stock box.
    void setPriceCaption(const QString& caption);
    // Scan and go (the counter): a code typed or scanned into the code cell
    // and Enter, or an item picked from the list, fill the line and move on
    // to the code cell of the next line; the item list opens on F4 (and on
    // a double-click in the code cell), not on typing.
    void setScanAndGo(bool on);
    bool scanAndGo() const { return scanAndGo_; }
    // F4: the item list and the stock box under the current line, the list
    // filled afresh from the code cell when that is the current cell.
    void showItemList();

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ItemGridDelegate;
    void buildPopups(QWidget* host);
    void openItemList();
    // A right-click in a blank line's code cell: the cell opened and its list.
    void listFromTheMouse(const QModelIndex& codeCell);
    void placeItemList();
    void moveToNextLine(int row);
    // Tab (Shift+Tab): the next (previous) cell along the filled lines, or
    // the focus out of the grid.
    void tabAlong(bool forward);
    // A warning of the value just taken (a short balance) is shown; the keys
    // typed on while it is open go into the cell the cursor moves to next.
    void warn(const Failure& warning);
    void typeOnAfterWarning();
    // Tab in a cell editor: the value goes in, as with Enter, and the cursor
    // moves along the cells typed into.
    void editorTab(QLineEdit* editor, bool forward);
    void filterItemList(const QString& text);
    void pickFromList(const QString& code);
    void hideItemList();
    void showStockBox();
    void codeEditorCreated(QLineEdit* editor);
    QRect cellRectIn(QWidget* host, int row, int column) const;

    ItemLineEditor& editor_;
    db::Db& db_;
    Messages& messages_;
    ItemLinesModel model_;
    NumberCells* cells_ = nullptr;
    QPointer<QWidget> host_;
    PickList* list_ = nullptr;
    PickListController* picker_ = nullptr;
    QFrame* stockBox_ = nullptr;
    QLabel* priceLbl_ = nullptr;
    QLabel* catLbl_ = nullptr;
    QLabel* descLbl_ = nullptr;
    QLabel* hisParty_ = nullptr;
    QLabel* stockBalance_ = nullptr;
    QTableView* detailGrid_ = nullptr;
    QFrame* serialTxt_ = nullptr;
    QPlainTextEdit* serialBox_ = nullptr;
    int listRow_ = -1;
    bool scanAndGo_ = false;
    std::unique_ptr<KeysTypedOn> typedOnWarning_;
};

// Paints the description cell's button and hands out the cell editors.
class ItemGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ItemGridDelegate(ItemGrid& grid);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    QRect buttonRect(const QRect& cell) const;
    ItemGrid& grid_;
};

} // namespace kavri::documents
