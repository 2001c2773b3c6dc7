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
// Accepted once the state is filled; rejected by Exit. Signed in, it stays
// up with the keyboard until the main window takes over from it (handOver),
// so that what is typed with the Continue's Enter reaches the main window.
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

    // Shows the sign-in in front until it is answered: whether signed in.
    bool run();

    void OkBttn_Click();
    void SetDefault_Click();
    void ExitBttn_Click();

    void done(int result) override;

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
