#pragma once

#include "shell/usersmodel.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kavri {
class Messages;
}

namespace kavri::shell {

// Password settings: the signed-in user changes his own password; the
// administrator may choose any user.
class Password : public QDialog {
    Q_OBJECT
public:
    Password(db::Db& db, const AppState& state, Messages& messages, QWidget* parent = nullptr);

    QComboBox* UserCombo = nullptr;
    QLineEdit* OldPwd = nullptr;
    QLineEdit* NewPwd = nullptr;
    QLineEdit* NewPwd2 = nullptr;
    QPushButton* ChangePwd = nullptr;
    QPushButton* CancelBttn = nullptr;

    void ChangePwd_Click();

private:
    void layOut();
    QLineEdit* passwordBox();
    void clearBoxes();

    PasswordModel model_;
    Messages& messages_;
};

} // namespace kavri::shell
