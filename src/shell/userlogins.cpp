/*
 * Shows the users in a list beside a small form, and adds, renames and resets them. UsersRst holds
 * the rows, binder_ ties the boxes to the current row, and list_ switches between viewing and
 * adding. Each button first asks model_, and a refusal is shown with the list left as it was.
 * SetPwd is off while a user is being added and comes back through viewing().
 */
#include "shell/userlogins.h"

#include "platform/ui/behaviours.h"
#include "platform/ui/binder.h"
#include "platform/ui/datasource.h"
#include "platform/ui/listwindow.h"
#include "platform/ui/messages.h"
#include "shell/dialogparts.h"
#include "shell/textcolumns.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri::shell {

UserLogins::UserLogins(db::Db& db, Messages& messages, QWidget* parent)
    : QDialog(parent), model_(db), messages_(messages)
{
    setUpDialog(this, QStringLiteral("User Logins"));
    UserList = new QListWidget(this);
    UserType = new QLabel(this);
    LoginTxt = new QLineEdit(this);
    LoginTxt->setAlignment(Qt::AlignCenter);
    selectAllOnFocus(LoginTxt);
    UserID = new QLineEdit(this);
    // Never shown: it is bound to UserID, so the handlers read from it which user is current.
    UserID->hide();
    AddBttn = new QPushButton(QStringLiteral("Add"), this);
    SaveBttn = new QPushButton(QStringLiteral("Save"), this);
    CancelBttn = new QPushButton(QStringLiteral("Cancel"), this);
    SetPwd = new QPushButton(QStringLiteral("Reset Password"), this);
    // Needs all the widgets above to exist, since it places them and chains their tab order.
    layOut();
    noDefaultButton(this);

    UsersRst = new DataSource(db, UserLoginsModel::listQuery(), {}, this);
    UsersRst->refresh();
    binder_ = new Binder(*UsersRst, this);
    // Limits what the boxes take to what the table keeps: 20 characters for UserName.
    binder_->keepLengths(textLengths(QStringLiteral("Users")));
    binder_->bind(LoginTxt, QStringLiteral("UserName"));
    binder_->bind(UserID, QStringLiteral("UserID"));
    list_ = new ListWindowState(*UsersRst, *binder_, UserList, QStringLiteral("UserName"), {AddBttn}, this);
    // Connected before the move to the first row, so that a change signalled by that move already
    // reaches showUserType().
    connectGuarded(UsersRst, &DataSource::currentChanged, this, messages_, &UserLogins::showUserType);
    UsersRst->moveToPosition(0);

    connectGuarded(AddBttn, &QPushButton::clicked, this, messages_, [this] { AddBttn_Click(); });
    connectGuarded(SaveBttn, &QPushButton::clicked, this, messages_, [this] { SaveBttn_Click(); });
    connectGuarded(CancelBttn, &QPushButton::clicked, this, messages_, [this] { CancelBttn_Click(); });
    escapePresses(this, CancelBttn); // Cancel is the window's Escape button
    connectGuarded(SetPwd, &QPushButton::clicked, this, messages_, [this] { SetPwd_Click(); });
}

void UserLogins::layOut()
{
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("User Type"), UserType);
    form->addRow(QStringLiteral("Login Name"), LoginTxt);
    auto* side = new QVBoxLayout;
    side->addLayout(form);
    side->addStretch();
    side->addWidget(SetPwd);
    auto* body = new QHBoxLayout;
    body->addWidget(UserList, 1);
    body->addLayout(side, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(AddBttn);
    buttons->addWidget(SaveBttn);
    buttons->addWidget(CancelBttn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    // At 15 twips a pixel: 6135 / 15 = 409 and 5460 / 15 = 364.
    setFixedSize(409, 364); // 6135 x 5460 twips

    setTabOrder(UserList, AddBttn);
    setTabOrder(AddBttn, LoginTxt);
    setTabOrder(LoginTxt, SaveBttn);
    setTabOrder(SaveBttn, CancelBttn);
    setTabOrder(CancelBttn, SetPwd);
}

void UserLogins::showUserType()
{
    // With no current user the box is empty and the label keeps what it showed.
    if (!UserID->text().isEmpty())
        UserType->setText(UserLoginsModel::userType(UserID->text().toInt()));
}

void UserLogins::viewing()
{
    SetPwd->setEnabled(true);
    showUserType();
}

void UserLogins::AddBttn_Click()
{
    // Asked before the list enters adding, so a refusal has nothing to undo.
    if (const Outcome refused = model_.checkAdd()) {
        messages_.show(*refused);
        return;
    }
    // The new row is begun first, and only then does the hidden box get its number; before that
    // the box belongs to the user shown until now.
    list_->add();
    SetPwd->setEnabled(false);
    UserID->setText(QString::number(model_.nextUserId()));
    // Called directly because writing into the box is not a change of the current row.
    showUserType();
    LoginTxt->setFocus();
}

void UserLogins::SaveBttn_Click()
{
    // Taken before the save, as the same number is needed afterwards to name the saved row to
    // list_.
    const int userId = UserID->text().toInt();
    // isAdding() tells the model whether this is a new user or a rename. After a refusal the typed
    // name stays in the box to be corrected.
    if (const Outcome refused = model_.save(UsersRst->isAdding(), userId, LoginTxt->text())) {
        messages_.show(*refused);
        return;
    }
    list_->saved(QStringLiteral("UserID"), userId);
    viewing();
}

void UserLogins::CancelBttn_Click()
{
    list_->cancel();
    viewing();
}

void UserLogins::SetPwd_Click()
{
    // A user still being added has no stored row yet, so there is no password to reset.
    if (!UsersRst->isAdding() && !UserID->text().isEmpty())
        messages_.refused(model_.resetPassword(UserID->text().toInt()));
}

} // namespace kavri::shell
