#pragma once

#include <QApplication>
#include <QElapsedTimer>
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
// box still open is answered by its default button (Enter), as a person
// reads it and goes on. "\n" types Enter, "\t" Tab. Returns when all is typed
// and answered.
inline void typeAsAPerson(const QString& keys)
{
    int next = 0;
    int idle = 0;
    bool done = false;
    std::function<void()> step = [&] {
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
        if (next < keys.size()) {
            const QChar c = keys.at(next++);
            QTimer::singleShot(0, step); // the next key arrives also while a message box is open
            if (c == QLatin1Char('\n'))
                QTest::keyClick(target, Qt::Key_Return);
            else if (c == QLatin1Char('\t'))
                QTest::keyClick(target, Qt::Key_Tab);
            else
                QTest::keyClick(target, c.toLatin1());
            return;
        }
        if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            QTimer::singleShot(0, step);
            QTest::keyClick(target, Qt::Key_Return);
            return;
        }
        done = true;
    };
    QTimer::singleShot(0, step);
    QElapsedTimer waited;
    waited.start();
    while (!done && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QVERIFY2(done, "the typing did not end");
}

} // namespace kavri::test
