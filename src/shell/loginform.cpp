/*
 * Shows the sign-in dialog and passes its answers to the sign-in model. The constructor builds and
 * connects the widgets, then Form_Load fills both lists from the model and selects the saved
 * defaults. Continue and Set as Default hand the model the chosen ids and the typed password; a
 * refusal comes back as an Outcome and goes through refused(). A sign-in that succeeds reaches
 * done() through accept(), which announces the result without hiding the window.
 */
#include "shell/loginform.h"

#include "platform/ui/behaviours.h"
#include "platform/ui/infront.h"
#include "platform/ui/messages.h"
#include "shell/appstate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri::shell {

LoginForm::LoginForm(db::Db& db, AppState& state, Messages& messages, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), model_(db), state_(state), messages_(messages)
{
    setObjectName(QStringLiteral("LoginForm"));
    setWindowTitle(QStringLiteral("Kavri Point of Sale"));
    // At 15 twips to the pixel, 9105 / 15 = 607 and 6105 / 15 = 407. The margins below and the
    // panel in paintEvent are set in pixels for this size.
    setFixedSize(607, 407); // 9105 x 6105 twips

    PWD = new QLineEdit(this);
    maskTyping(PWD, QLatin1Char('x'));
    PWD->setMaxLength(20);
    OkBttn = new QPushButton(QStringLiteral("Continue"), this);
    OkBttn->setDefault(true);
    UserCombo = new QComboBox(this);
    FYear = new QComboBox(this);
    SetDefault = new QPushButton(QStringLiteral("Set as Default"), this);
    SetDefault->setToolTip(QStringLiteral("Set as Defualt Financial Year"));
    ExitBttn = new QPushButton(QStringLiteral("Exit"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Login"), UserCombo);
    form->addRow(QStringLiteral("Financial Year"), FYear);
    form->addRow(QStringLiteral("Password"), PWD);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBttn);
    buttons->addWidget(SetDefault);
    buttons->addWidget(ExitBttn);
    auto* panel = new QVBoxLayout(this);
    // Keeps the widgets 20 pixels inside the pale panel that paintEvent draws from (230, 150);
    // move the two together.
    panel->setContentsMargins(250, 170, 40, 40);
    panel->addLayout(form);
    panel->addStretch();
    panel->addLayout(buttons);

    // Tab goes from the password straight to Continue, and only then to the two lists above it.
    setTabOrder(PWD, OkBttn);
    setTabOrder(OkBttn, UserCombo);
    setTabOrder(UserCombo, FYear);
    setTabOrder(FYear, SetDefault);
    setTabOrder(SetDefault, ExitBttn);
    escapeDoesNothing(this); // no cancel button: only Exit ends the program

    connectGuarded(OkBttn, &QPushButton::clicked, this, messages_, [this] { OkBttn_Click(); });
    connectGuarded(SetDefault, &QPushButton::clicked, this, messages_, [this] { SetDefault_Click(); });
    connectGuarded(ExitBttn, &QPushButton::clicked, this, messages_, [this] { ExitBttn_Click(); });
    // Must come after the widgets are made: it fills the lists and gives PWD the focus.
    Form_Load();
}

void LoginForm::Form_Load()
{
    const auto users = model_.users();
    for (int i = 0; i < users.count(); ++i)
        UserCombo->addItem(users.value(i, u"UserName").toString(), users.value(i, u"UserID"));
    const auto years = model_.years();
    for (int i = 0; i < years.count(); ++i)
        FYear->addItem(years.value(i, u"Abbreviation").toString(), years.value(i, u"FYID"));
    // findData gives -1 for a default that is not in the list; the box then shows no choice and
    // chosenUser() returns 0. The year below works alike.
    UserCombo->setCurrentIndex(UserCombo->findData(model_.defaultUserId()));
    FYear->setCurrentIndex(FYear->findData(model_.defaultYearId()));
    PWD->setFocus();
}

int LoginForm::chosenUser() const
{
    return UserCombo->currentIndex() < 0 ? 0 : UserCombo->currentData().toInt();
}

int LoginForm::chosenYear() const
{
    return FYear->currentIndex() < 0 ? 0 : FYear->currentData().toInt();
}

// Only a wrong password empties the box; after another refusal the typed text stays for the next
// try. The test is on the title's text, so the model's wording and this one must stay equal.
void LoginForm::refused(const Failure& failure)
{
    if (failure.title == QLatin1String("Wrong Password")) {
        PWD->clear();
        PWD->setFocus();
    }
    messages_.show(failure);
}

void LoginForm::OkBttn_Click()
{
    const Outcome refusal = model_.signIn(chosenUser(), chosenYear(), PWD->text(), state_);
    if (refusal) {
        refused(*refusal);
        return;
    }
    // The form stays open after sign-in, so the password must not be left in its box.
    PWD->clear();
    // A warning does not stop the sign-in: accept() follows either way.
    if (const Outcome warning = model_.stockMovementWarning())
        messages_.show(*warning);
    accept();
}

void LoginForm::SetDefault_Click()
{
    if (const Outcome refusal = model_.setDefaults(chosenUser(), chosenYear(), PWD->text()))
        refused(*refusal);
}

void LoginForm::ExitBttn_Click()
{
    reject();
}

bool LoginForm::run()
{
    return runInFront(*this) == QDialog::Accepted;
}

// Signed in, the form stays up (see handOver).
void LoginForm::done(int result)
{
    // QDialog::done would hide the window, so an accepted result skips it and the lines below set
    // the result and emit the two signals in its place.
    if (result != QDialog::Accepted) {
        QDialog::done(result);
        return;
    }
    setResult(result);
    emit accepted();
    emit finished(result);
}

void LoginForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, QColor(0x1f, 0x3a, 0x5f));
    fill.setColorAt(1, QColor(0x0b, 0x1a, 0x2e));
    p.fillRect(rect(), fill);
    // In the 607 x 407 window this covers x 230 to 587 and y 150 to 387, 20 pixels beyond the
    // layout on each side.
    p.fillRect(QRect(230, 150, width() - 250, height() - 170), QColor(255, 255, 255, 235));
    p.setPen(Qt::white);
    QFont title(QStringLiteral("Liberation Sans"), 22, QFont::Bold);
    p.setFont(title);
    p.drawText(QRect(30, 30, width() - 60, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Kavri Point of Sale"));
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 11));
    p.drawText(QRect(30, 80, width() - 60, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Accounts, inventory and the counter of your business"));
}

} // namespace kavri::shell
