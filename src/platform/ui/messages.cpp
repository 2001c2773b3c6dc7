#include "platform/ui/messages.h"

#include "platform/ui/editing.h"
#include "platform/ui/infront.h"
#include "platform/ui/keystypedon.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace kavri {

bool guarded(Messages& messages, const std::function<void()>& action, const QString& title)
{
    try {
        action();
        return true;
    } catch (const db::DbError& e) {
        messages.show(Failure{title, db::plainWords(e)});
        return false;
    }
}

namespace {

// The Add button a refusal sends the user to: the nearest one around the
// control the window named (else the one with the focus), in its window.
QWidget* addButtonNear(QWidget* from)
{
    for (QWidget* around = from; around; around = around->isWindow() ? nullptr : around->parentWidget()) {
        for (QPushButton* b : around->findChildren<QPushButton*>())
            if (b->text().remove(QLatin1Char('&')) == QLatin1String("Add") && takesCursor(b))
                return b;
    }
    return from;
}

// The width a dialog needs for its title bar to show its title whole: the
// title in the bold type of title bars, with room on either side for the
// window's icon and its buttons (the title stands in the middle).
int widthForTitle(const QWidget& dialog)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(dialog.windowTitle()) + 9 * metrics.height();
}

// A message keeps the size of what it says: it has no maximise button.
void sizedToItsText(QDialog& message)
{
    if (QLayout* layout = message.layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The depth in front at which a refusal raised by an edit is being shown
// (-1: none): the message shown there names the control to mend. A message a
// timer raises over it stands deeper, and names none.
int namingAt = -1;

} // namespace

void Messages::refuse(const Failure& failure, QWidget* control)
{
    const int outer = std::exchange(namingAt, windowsInFront());
    show(failure);
    namingAt = outer;
    putCursor(control);
}

bool Messages::refused(const Outcome& outcome, QWidget* focus)
{
    if (!outcome)
        return false;
    if (outcome->field == AddButtonField)
        focus = addButtonNear(focus ? focus : QApplication::focusWidget());
    refuse(*outcome, focus);
    return true;
}

QWidget* QtMessages::owner() const
{
    if (QWidget* front = windowInFront())
        return front;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return parent_;
}

namespace {

// The messages shown now, by title and text: one raised again while it is
// up is not shown twice.
QList<std::pair<QString, QString>>& messagesUp()
{
    static QList<std::pair<QString, QString>> up;
    return up;
}

// Shows an information box in front until it is answered. A digit or a
// letter typed on it never answers it: the characters are kept (see
// KeysTypedOn) by the edit that raised it, or for the control a refusal
// names, and dropped where the message names none.
void runMessage(QMessageBox& box)
{
    std::optional<KeysTypedOn> own;
    KeysTypedOn* keys = KeysTypedOn::current();
    const bool named = namingAt == windowsInFront();
    if (!keys)
        keys = &own.emplace();
    box.setEscapeButton(QMessageBox::Ok);
    sizedToItsText(box);
    runInFront(box, {TypedOn::Kept, [keys](const TypedKey& k) { keys->keep(k); }});
    if (own && named)
        typeFirst(own->take());
}

// Shows a question in front until it is answered: by its buttons'
// underlined letters, Enter (the default button), Escape or a click.
QMessageBox::StandardButton runQuestion(QMessageBox& box)
{
    for (const auto& [button, text] : {std::pair{QMessageBox::Yes, "&Yes"}, {QMessageBox::No, "&No"},
                                       {QMessageBox::Cancel, "&Cancel"}}) {
        if (QAbstractButton* b = box.button(button))
            b->setText(QString::fromLatin1(text));
    }
    sizedToItsText(box);
    runInFront(box, {TypedOn::Answers, {}});
    return box.standardButton(box.clickedButton());
}

} // namespace

QWidget* messageInFront()
{
    QWidget* front = windowInFront();
    return qobject_cast<QMessageBox*>(front) || qobject_cast<QInputDialog*>(front) ? front : nullptr;
}

void QtMessages::information(const QString& title, const QString& text)
{
    const std::pair<QString, QString> message(title, text);
    if (messagesUp().contains(message))
        return;
    messagesUp().append(message);
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, owner());
    runMessage(box);
    messagesUp().removeOne(message);
}

bool QtMessages::confirm(const QString& title, const QString& text, Icon icon)
{
    QMessageBox box(icon == Icon::None ? QMessageBox::NoIcon : QMessageBox::Question, title, text,
                    QMessageBox::Yes | QMessageBox::No, owner());
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return runQuestion(box) == QMessageBox::Yes;
}

Messages::Answer QtMessages::yesNoCancel(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    owner());
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    const QMessageBox::StandardButton b = runQuestion(box);
    return b == QMessageBox::Yes ? Answer::Yes : (b == QMessageBox::No ? Answer::No : Answer::Cancel);
}

std::optional<QString> QtMessages::askText(const QString& title, const QString& label, int maxLength)
{
    QInputDialog dialog(owner());
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setInputMode(QInputDialog::TextInput);
    if (auto* box = dialog.findChild<QLineEdit*>()) {
        box->setMaxLength(maxLength);
        // The dialog takes its size from its contents: the box is as wide as
        // the title needs, less the dialog's margins.
        const QMargins margins = dialog.layout() ? dialog.layout()->contentsMargins() : QMargins();
        box->setMinimumWidth(widthForTitle(dialog) - margins.left() - margins.right());
    }
    sizedToItsText(dialog);
    runInFront(dialog); // what is typed while it opens is the answer's
    if (dialog.result() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void MessageRecorder::information(const QString& title, const QString& text)
{
    shown_.append({Shown::Kind::Information, title, text});
    if (boxes_)
        QtMessages().information(title, text);
}

bool MessageRecorder::confirm(const QString& title, const QString& text, Icon icon)
{
    shown_.append({Shown::Kind::Confirm, title, text, icon});
    if (boxes_)
        return QtMessages().confirm(title, text, icon);
    return next() == Answer::Yes;
}

Messages::Answer MessageRecorder::yesNoCancel(const QString& title, const QString& text)
{
    shown_.append({Shown::Kind::YesNoCancel, title, text});
    if (boxes_)
        return QtMessages().yesNoCancel(title, text);
    return next();
}

std::optional<QString> MessageRecorder::askText(const QString& title, const QString& label, int maxLength)
{
    shown_.append({Shown::Kind::Text, title, label});
    if (boxes_)
        return QtMessages().askText(title, label, maxLength);
    if (texts_.isEmpty())
        return std::nullopt;
    return texts_.takeFirst().left(maxLength);
}

Messages::Answer MessageRecorder::next()
{
    return script_.isEmpty() ? Answer::Yes : script_.takeFirst();
}

} // namespace kavri
