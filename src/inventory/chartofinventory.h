#pragma once

#include "inventory/itemfinder.h"
#include "platform/ui/rowsetmodel.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;

namespace kavri {
class Messages;
}

namespace kavri::db {
class Db;
}

namespace kavri::inventory {

// The item finder: narrow the items by typing, sort by a header click, and
// choose one with a double-click; the item editor then shows it.
class ChartofInventory : public QDialog {
    Q_OBJECT
public:
    ChartofInventory(db::Db& db, Messages& messages, QWidget* parent = nullptr);

    QLineEdit* SearchBox = nullptr;
    QPushButton* RefBttn = nullptr;
    QTableView* InvGrid = nullptr;
    QLineEdit* InvCode = nullptr; // hidden: the code of the current row

    void SearchBox_KeyUp();
    void RefBttn_Click();
    void InvGrid_HeadClick(int column);
    void InvGrid_DblClick();
    int visibleRows() const { return model_.rowCount(); }

signals:
    void chosen(const kavri::inventory::PickedItem& item);

private:
    void showRows(db::RowSet rows);
    void followCurrentRow();

    db::Db& db_;
    Messages& messages_;
    RowSetTableModel model_;
};

} // namespace kavri::inventory
