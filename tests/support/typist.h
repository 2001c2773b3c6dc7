#pragma once

#include "platform/ui/infront.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <functional>

namespace kavri::test {

// The window in front of every window (a message, a picker), else the
// modal dialog in front, or null.
inline QWidget* dialogInFront()
{
    if (QWidget* front = windowInFront())
        return front;
    return QApplication::activeModalWidget();
}

// What the keyboard types into: the control with the focus in the window in
// front, a message box that has opened above the window as well.
inline QWidget* keyboardTarget()
{
    if (QWidget* front = dialogInFront())
        return front->focusWidget() ? front->focusWidget() : front;
    return QApplication::focusWidget();
}

// Types as a person does: one key at a time, each to what holds the focus
// when it arrives (a message box raised by an earlier key takes the keys
// that follow it, as on a real screen); once the keys are typed, a message
// box still open, or one that opens a moment later (a control's refusal
// waits until the focus has settled), is answered by its default button
// (Enter), as a person reads it and goes on. "\n" types Enter, "\t" Tab.
// Returns when all is typed and answered; a box nobody can answer is
// closed after a while, and the typing fails.
inline void typeAsAPerson(const QString& keys)
{
    constexpr int Tick = 5;        // ms between looks once the keys are typed
    constexpr int QuietLooks = 4;  // looks without a message box before it is over
    constexpr int Patience = 20000;
    int next = 0;
    int quiet = 0;
    int idle = 0;
    bool done = false;
    bool stuck = false;
    std::function<void()> step = [&] {
        if (done)
            return;
        const bool asked = qobject_cast<QMessageBox*>(messageInFront()) != nullptr;
        if (next == keys.size() && !asked) {
            // All typed and answered, unless a message box opens a moment later.
            if (++quiet < QuietLooks)
                QTimer::singleShot(Tick, step);
            else
                done = true;
            return;
        }
        QWidget* target = keyboardTarget();
        if (!target) {
            // A window is coming back to the front after a message box closed.
            if (++idle < 100)
                QTimer::singleShot(10, step);
            else
                done = true;
            return;
        }
        idle = 0;
        quiet = 0;
        QTimer::singleShot(0, step); // the next key arrives also while a message box is open
        if (next == keys.size()) {
            QTest::keyClick(target, Qt::Key_Return);
            return;
        }
        const QChar c = keys.at(next++);
        if (c == QLatin1Char('\n'))
            QTest::keyClick(target, Qt::Key_Return);
        else if (c == QLatin1Char('\t'))
            QTest::keyClick(target, Qt::Key_Tab);
        else
            QTest::keyClick(target, c.toLatin1());
    };
    // A dialog that Enter does not close would hold its own event loop for
    // ever: it is closed, and the typing fails.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        stuck = true;
        done = true;
        if (auto* dialog = qobject_cast<QDialog*>(dialogInFront()))
            dialog->reject(); // one at a time: the next, if any, when its loop has returned
        if (dialogInFront())
            watchdog.start(100);
    });
    watchdog.start(Patience);
    QTimer::singleShot(0, step);
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QVERIFY2(!stuck, "the typing did not end: a dialog stayed open");
}

// A key a person typed while the computer was too busy to read it: queued
// for the window as the window system hands keys over, read only when the
// event loop runs again.
inline void queueKey(QWidget* window, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QWindow* handle = window->window()->windowHandle();
    QCoreApplication::postEvent(handle, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
    QCoreApplication::postEvent(handle, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}

// Keys typed while the computer was too busy to read them, all queued at
// once ("\n" is Enter): the first may raise a message before the others are read.
inline void queueKeys(QWidget* window, const QString& keys)
{
    for (const QChar c : keys) {
        if (c == QLatin1Char('\n'))
            queueKey(window, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        else
            queueKey(window, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    }
}

// Runs the event loop until the keys queued are read, each window in front
// they raised answered (a message, a question, a picker, a find window) and
// the window behind has what came after them; false when a window was still
// in front a while later, the keys having answered none (then it is answered
// here: a message by its default button, any other window as by Escape).
inline bool readQueuedKeys()
{
    bool unanswered = false;
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        auto* front = qobject_cast<QDialog*>(dialogInFront());
        if (!front)
            return;
        unanswered = true;
        auto* box = qobject_cast<QMessageBox*>(front);
        if (QAbstractButton* button = box ? box->defaultButton() : nullptr)
            button->click();
        else
            front->reject();
    });
    watchdog.start(2000);
    QElapsedTimer read;
    read.start();
    while (read.elapsed() < 300 || dialogInFront())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return !unanswered;
}

} // namespace kavri::test
