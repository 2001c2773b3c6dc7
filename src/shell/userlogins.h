/*
 * Declares the dialog that edits sign-in names, with its widgets and button handlers public so
 * that other code can reach the boxes and run a click directly.
 */
#pragma once

#include "shell/usersmodel.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kavri {
class Binder;
class DataSource;
class ListWindowState;
class Messages;
} // namespace kavri

namespace kavri::shell {

// The sign-in names: add up to ten users, rename them, reset a password.
class UserLogins : public QDialog {
    Q_OBJECT
public:
    UserLogins(db::Db& db, Messages& messages, QWidget* parent = nullptr);

    // The constructor creates the widgets with the dialog as parent, which deletes them.
    QListWidget* UserList = nullptr;
    QLabel* UserType = nullptr;
    QLineEdit* LoginTxt = nullptr;
    // Hidden; carries the number of the current or new user.
    QLineEdit* UserID = nullptr;
    QPushButton* AddBttn = nullptr;
    QPushButton* SaveBttn = nullptr;
    QPushButton* CancelBttn = nullptr;
    QPushButton* SetPwd = nullptr;

    void AddBttn_Click();
    void SaveBttn_Click();
    void CancelBttn_Click();
    void SetPwd_Click();

private:
    void layOut();
    void showUserType();
    void viewing();

    UserLoginsModel model_;
    // Held by reference, so it must outlive the dialog.
    Messages& messages_;
    // This and the two below are children of the dialog, created in this order because each is
    // built on the ones before it.
    DataSource* UsersRst = nullptr;
    Binder* binder_ = nullptr;
    ListWindowState* list_ = nullptr;
};

} // namespace kavri::shell
