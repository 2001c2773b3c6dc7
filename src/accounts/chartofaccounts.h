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

namespace kavri::accounts {

// The account the user chose in the picker.
struct PickedAccount {
    qint64 accCode = 0;
    int typeId = 0;
    qint64 level2Id = 0;
};

// The rows the picker offers for a mode (1 every account; 110, 120, 210 the
// accounts of that main type; any other value every account): code and name
// of the account, its main type and its sub type.
db::RowSet accountPickerRows(db::Db& db, int mode);

// The account picker: find an account by code or name in the chart and
// choose it with a double-click; the calling editor then shows it.
class ChartofAccounts : public QDialog {
    Q_OBJECT
public:
    ChartofAccounts(db::Db& db, int mode, QWidget* parent = nullptr);

    QLineEdit* SearchBox = nullptr;
    QPushButton* RefBttn = nullptr;
    QTableView* InvGrid = nullptr;

    void PickerSearch();
    void PickerRefresh();
    void PickerChoose();
    int visibleRows() const { return model_.rowCount(); }

signals:
    void chosen(const kavri::accounts::PickedAccount& account);

private:
    db::Db& db_;
    int mode_;
    RowSetTableModel model_;
};

} // namespace kavri::accounts
