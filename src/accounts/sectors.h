#pragma once

#include "accounts/sectorsmodel.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace kavri {
class Binder;
class DataSource;
class ListWindowState;
}

namespace kavri::shell {
struct Session;
}

namespace kavri::accounts {

// The business sectors window: the list, the name of the sector shown and
// Add, Save, Cancel (also Escape) and Delete.
class Sectors : public QDialog {
    Q_OBJECT
public:
    explicit Sectors(shell::Session& session, QWidget* parent = nullptr);

    QListWidget* LocList = nullptr;
    QLineEdit* LocName = nullptr;
    QLineEdit* LID = nullptr;
    QPushButton *AddBttn = nullptr, *SaveBttn = nullptr, *CancelBttn = nullptr, *DelBttn = nullptr;

    bool editing() const;

    void AddBttn_Click();
    void SaveBttn_Click();
    void CancelBttn_Click();
    void DelBttn_Click();

private:
    shell::Session& session_;
    SectorsModel model_;
    DataSource* Locations = nullptr;
    Binder* binder_ = nullptr;
    ListWindowState* list_ = nullptr;
};

} // namespace kavri::accounts
