#pragma once

#include "platform/ui/rowsetmodel.h"
#include "shell/userrightsmodel.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QTableView;

namespace kavri {
class Messages;
}

namespace kavri::shell {

// Grants and denies the operators' rights: choose an operator, double-click
// a right to change it, Save writes every change at once.
class UserRights : public QDialog {
    Q_OBJECT
public:
    UserRights(db::Db& db, Messages& messages, QWidget* parent = nullptr);

    QComboBox* LoginList = nullptr;
    QTableView* RightsGrid = nullptr;
    QPushButton* SaveBttn = nullptr;
    QPushButton* CancelBttn = nullptr;

    void LoginList_Change();
    void RightsGrid_DblClick(int row);
    void SaveBttn_Click();
    void CancelBttn_Click();

    int chosenOperator() const;
    RowSetTableModel& rightsRst() { return RightsRst; }

private:
    void layOut();
    void setUpGrid();

    UserRightsModel model_;
    Messages& messages_;
    RowSetTableModel RightsRst;
};

} // namespace kavri::shell
