#pragma once

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace kavri::test {

// What the keyboard types into: the control with the focus in the window in
// front, a message box that has opened above the window as well.
inline QWidget* keyboardTarget()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal->focusWidget() ? modal->focusWidget() : modal;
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
        const bool asked = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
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
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject(); // one at a time: the next, if any, when its loop has returned
        if (QApplication::activeModalWidget())
            watchdog.start(100);
    });
    watchdog.start(Patience);
    QTimer::singleShot(0, step);
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QVERIFY2(!stuck, "the typing did not end: a dialog stayed open");
}

} // namespace kavri::test
