#pragma once

#include "shell/signin.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kavri {
class Messages;
}

namespace kavri::shell {

struct AppState;

// The first window: who signs in, for which year, and the password.
// Accepted once the state is filled; rejected by Exit.
class LoginForm : public QDialog {
    Q_OBJECT
public:
    LoginForm(db::Db& db, AppState& state, Messages& messages, QWidget* parent = nullptr);

    QLineEdit* PWD = nullptr;
    QPushButton* OkBttn = nullptr;
    QComboBox* UserCombo = nullptr;
    QComboBox* FYear = nullptr;
    QPushButton* SetDefault = nullptr;
    QPushButton* ExitBttn = nullptr;

    void OkBttn_Click();
    void SetDefault_Click();
    void ExitBttn_Click();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Form_Load();
    void refused(const Failure& failure);
    int chosenUser() const;
    int chosenYear() const;

    SignIn model_;
    AppState& state_;
    Messages& messages_;
};

} // namespace kavri::shell
