#pragma once

#include "platform/db/rowset.h"
#include "platform/ui/rowsetmodel.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;

namespace kavri::db {
class Db;
}

namespace kavri::inventory {

// The item the user chose in the finder.
struct PickedItem {
    QString catId;
    QString subCatId;
    QString itemCode;
};

// Every item but the services, inactive ones too, with its category,
// sub-category and brand (ItemCode, ItemName, CatID, CatName, SubCatID,
// SubCatName, BrandName), in item-code order. An item whose category,
// sub-category or brand row is missing is still listed.
db::RowSet itemFinderRows(const db::Db& db);

// The rows whose code, name, category name, sub-category name or brand name
// holds the text (literally, without regard to case).
bool finderRowMatches(const db::RowRef& row, const QString& text);

// The sort of a finder column's header click: "itemcode asc" and so on;
// empty for a column that does not sort.
QString finderSortKey(int column);

// The item finder: narrow the items by typing, sort by a header click, and
// choose one with a double-click; the item editor then shows it.
class ChartofInventory : public QDialog {
    Q_OBJECT
public:
    explicit ChartofInventory(db::Db& db, QWidget* parent = nullptr);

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
    RowSetTableModel model_;
};

} // namespace kavri::inventory
