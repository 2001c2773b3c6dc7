/*
 * Lets a user replace a password in a small fixed dialog. The constructor builds the boxes, lists
 * the users and preselects the signed-in one; the model decides whether another may be chosen.
 * Saving hands the chosen user's ID and the three texts to the model, whose answer either closes
 * the dialog or decides which boxes are emptied before the refusal is shown.
 */
#include "shell/password.h"

#include "platform/db/db.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "shell/appstate.h"
#include "shell/dialogparts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri::shell {

Password::Password(db::Db& db, const AppState& state, Messages& messages, QWidget* parent)
    : QDialog(parent), model_(db, state), messages_(messages)
{
    setUpDialog(this, QStringLiteral("Password Settings"));
    UserCombo = new QComboBox(this);
    OldPwd = passwordBox();
    NewPwd = passwordBox();
    NewPwd2 = passwordBox();
    ChangePwd = new QPushButton(QStringLiteral("Save"), this);
    ChangePwd->setToolTip(QStringLiteral("Save New Password"));
    CancelBttn = new QPushButton(QStringLiteral("Cancel"), this);
    layOut();
    noDefaultButton(this);

    const auto users = db.rows(PasswordModel::listQuery());
    // Each entry carries its UserID as data, which is what the save uses; the name is only for
    // display.
    for (int i = 0; i < users.count(); ++i)
        UserCombo->addItem(users.value(i, u"UserName").toString(), users.value(i, u"UserID"));
    // If the signed-in user is not in the list, findData() gives -1 and nothing is selected.
    UserCombo->setCurrentIndex(UserCombo->findData(state.CurrentUserID));
    UserCombo->setEnabled(model_.mayChooseUser());

    // Guarded, so that an error while saving is reported through messages_.
    connectGuarded(ChangePwd, &QPushButton::clicked, this, messages_, [this] { ChangePwd_Click(); });
    connect(CancelBttn, &QPushButton::clicked, this, &QDialog::reject);
    escapePresses(this, CancelBttn); // Cancel is the window's Escape button
    OldPwd->setFocus();
}

QLineEdit* Password::passwordBox()
{
    auto* box = new QLineEdit(this);
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*"
    // Longer typed or pasted text is cut at 20 characters.
    box->setMaxLength(20);
    return box;
}

void Password::layOut()
{
    auto* heading = headingLabel(QStringLiteral("Password Settings"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Software User "), UserCombo);
    form->addRow(QStringLiteral("Old Password "), OldPwd);
    form->addRow(QStringLiteral("New Password "), NewPwd);
    form->addRow(QStringLiteral("Re-Type New Password "), NewPwd2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ChangePwd);
    buttons->addWidget(CancelBttn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);
    // At 15 twips to a pixel, 6240 / 15 = 416 and 4455 / 15 = 297.
    setFixedSize(416, 297); // 6240 x 4455 twips

    // Each call links one pair, so together they must form an unbroken chain in this order.
    setTabOrder(UserCombo, OldPwd);
    setTabOrder(OldPwd, NewPwd);
    setTabOrder(NewPwd, NewPwd2);
    setTabOrder(NewPwd2, ChangePwd);
    setTabOrder(ChangePwd, CancelBttn);
}

void Password::clearBoxes()
{
    OldPwd->clear();
    NewPwd->clear();
    NewPwd2->clear();
}

void Password::ChangePwd_Click()
{
    // An empty result means the change was made; otherwise it holds the message to show. With no
    // user selected the ID passed is 0.
    const Outcome refused =
        model_.change(UserCombo->currentData().toInt(), OldPwd->text(), NewPwd->text(), NewPwd2->text());
    if (!refused) {
        clearBoxes();
        accept();
        return;
    }
    // When only the two new entries differ, the old password is kept and just those are retyped.
    // Any other refusal empties all three boxes and starts again at the old one.
    if (*refused == PasswordModel::mismatch()) {
        NewPwd->clear();
        NewPwd2->clear();
        NewPwd->setFocus();
    } else {
        clearBoxes();
        OldPwd->setFocus();
    }
    // Shown last, so the boxes are already cleared and the focus set while the message is up.
    messages_.show(*refused);
}

} // namespace kavri::shell
