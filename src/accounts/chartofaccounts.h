#pragma once

#include "accounts/accountpicker.h"
#include "platform/ui/rowsetmodel.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;
class QTableView;

namespace kavri {
class Messages;
}

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct Session;
}

namespace kavri::accounts {

// The account picker: find an account by code or name in the chart and
// choose it with a double-click; the calling editor then shows it.
class ChartofAccounts : public QDialog {
    Q_OBJECT
public:
    ChartofAccounts(db::Db& db, Messages& messages, int mode, QWidget* parent = nullptr);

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
    Messages& messages_;
    int mode_;
    RowSetTableModel model_;
};

// Opens the picker of the accounts of a mode over `parent`, as an editor's
// Find does; the account chosen goes to `chosen`. The picker lists the
// accounts as it opens, and the account chosen is read to be shown: a
// refusal of the book is an opening refused.
void findAccount(shell::Session& session, int mode, QWidget* parent,
                 std::function<void(const PickedAccount&)> chosen);

} // namespace kavri::accounts
