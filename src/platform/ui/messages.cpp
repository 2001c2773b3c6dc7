#include "platform/ui/messages.h"

#include "platform/ui/editing.h"
#include "platform/ui/keystypedon.h"

#include <QApplication>
#include <QEventLoop>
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

} // namespace

bool Messages::refused(const Outcome& outcome, QWidget* focus)
{
    if (!outcome)
        return false;
    show(*outcome);
    if (outcome->field == AddButtonField)
        focus = addButtonNear(focus ? focus : QApplication::focusWidget());
    putCursor(focus);
    return true;
}

QWidget* QtMessages::owner() const
{
    if (QWidget* message = messageInFront())
        return message;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return parent_;
}

namespace {

// A message box in front of every window of the program, until it is
// answered. It holds the windows behind it as a modal window does, but it
// also takes the keys on their way to them: a key typed while the box was
// opening (before the window system gave it the keyboard, or typed on a slow
// computer that reads it only once the box is up) would go to a window the
// box blocks, and be lost. So every key typed anywhere is the box's, and the
// clicks and the closing of other windows wait until it is answered.
class MessageInFront : public QObject {
public:
    explicit MessageInFront(QWidget* box) : box_(box)
    {
        previous_ = std::exchange(inFront(), box);
        qApp->installEventFilter(this);
    }
    ~MessageInFront() override
    {
        qApp->removeEventFilter(this);
        inFront() = previous_;
    }

    static QPointer<QWidget>& inFront()
    {
        static QPointer<QWidget> box;
        return box;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!box_ || !box_->isVisible() || aimedAt(watched, box_))
            return false;
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            event->accept(); // no shortcut of a window behind runs
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (QWidget* control = box_->focusWidget() ? box_->focusWidget() : box_.data())
                QCoreApplication::sendEvent(control, event);
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
            box_->raise();
            box_->activateWindow();
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            return true;
        case QEvent::Close:
            event->ignore();
            return true;
        default:
            return false;
        }
    }

private:
    QPointer<QWidget> box_;
    QPointer<QWidget> previous_;
};

// Runs a dialog in front of every window until it is answered; then the
// window that was active has the keyboard again.
void runInFront(QDialog& dialog)
{
    const QPointer<QWidget> before = QApplication::activeWindow();
    MessageInFront front(&dialog);
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog.setWindowModality(Qt::NonModal); // a message box is modal unless told: it would block the keys
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    if (dialog.isVisible())
        loop.exec(QEventLoop::DialogExec);
    dialog.hide();
    if (before && before != &dialog && before->isVisible())
        before->activateWindow();
}

// Shows a message box in front until it is answered; the answer. The keys
// typed on it are kept (see KeysTypedOn), by the control that raised it or
// else for the control the message puts the cursor in.
QMessageBox::StandardButton runMessage(QMessageBox& box)
{
    std::optional<KeysTypedOn> own;
    KeysTypedOn* keys = KeysTypedOn::current();
    if (!keys)
        keys = &own.emplace();
    keys->messageOpens(&box);
    // Closed as soon as it is answered: the keys typed after the answer may
    // come before the box's loop has returned.
    QObject::connect(&box, &QDialog::finished, keys, [keys] { keys->messageClosed(); });
    runInFront(box);
    keys->messageClosed();
    if (own)
        own->handOnAll();
    return box.standardButton(box.clickedButton());
}

} // namespace

QWidget* messageInFront()
{
    QWidget* box = MessageInFront::inFront();
    return box && box->isVisible() ? box : nullptr;
}

void QtMessages::information(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, owner());
    runMessage(box);
}

bool QtMessages::confirm(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, owner());
    box.setDefaultButton(QMessageBox::No);
    return runMessage(box) == QMessageBox::Yes;
}

Messages::Answer QtMessages::yesNoCancel(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    owner());
    box.setDefaultButton(QMessageBox::Yes);
    const QMessageBox::StandardButton b = runMessage(box);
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

bool MessageRecorder::confirm(const QString& title, const QString& text)
{
    shown_.append({Shown::Kind::Confirm, title, text});
    if (boxes_)
        return QtMessages().confirm(title, text);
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
