#include "platform/ui/messages.h"

#include "platform/ui/editing.h"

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
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return parent_;
}

void QtMessages::information(const QString& title, const QString& text)
{
    QMessageBox::information(owner(), title, text);
}

bool QtMessages::confirm(const QString& title, const QString& text)
{
    return QMessageBox::question(owner(), title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

Messages::Answer QtMessages::yesNoCancel(const QString& title, const QString& text)
{
    const auto b = QMessageBox::question(owner(), title, text,
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                         QMessageBox::Yes);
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
    if (dialog.exec() != QDialog::Accepted)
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
