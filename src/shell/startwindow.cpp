/*
 * Puts up a window with a message and a moving bar while a start is busy. The start gets a
 * callable from noteFunction() and calls it again and again as it works. Each call runs note(),
 * which sets the text for the kind of work, shows the window on the first call and lets Qt draw
 * it.
 */
#include "shell/startwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace kavri::shell {

StartWindow::StartWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , MsgLbl(new QLabel(this))
{
    setObjectName(QStringLiteral("StartWindow"));
    setWindowTitle(QStringLiteral("Kavri Point of Sale"));
    MsgLbl->setObjectName(QStringLiteral("MsgLbl"));
    MsgLbl->setWordWrap(true);
    MsgLbl->setMinimumWidth(420);
    auto* busy = new QProgressBar(this);
    busy->setObjectName(QStringLiteral("BusyBar"));
    busy->setRange(0, 0); // no end is known: a bar that moves
    busy->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MsgLbl);
    layout->addWidget(busy);
}

QString StartWindow::text(StartWork work)
{
    if (work == StartWork::WaitingForAnother)
        return QStringLiteral("Another copy of the program is bringing the book up to date\u2026\n\n"
                              "It may be running on this computer or on another one. This happens once, after "
                              "the program is updated; this copy goes on as soon as it is done. Do not turn the "
                              "computer off.");
    return QStringLiteral("Bringing the book up to date for this version of the program\u2026\n\n"
                          "This happens once, after the program is updated, and takes a minute or two on a "
                          "large book. Do not turn the computer off or end the program until it is done.");
}

void StartWindow::note(StartWork work)
{
    const QString said = text(work);
    // The same note comes many times, so the label is set, and laid out again, only when the text
    // differs.
    if (MsgLbl->text() != said)
        MsgLbl->setText(said);
    // shown_ is not reset here, so once the window was hidden a late note does not bring it back.
    if (!shown_) {
        shown_ = true;
        show();
        raise();
    }
    // The work keeps the event loop from running, so without this the window would stay undrawn
    // and the bar would stand still.
    QCoreApplication::processEvents();
}

StartNote StartWindow::noteFunction()
{
    // The callable holds a bare pointer to this window and must not be called after the window is
    // gone.
    return [this](StartWork work) { note(work); };
}

void StartWindow::closeEvent(QCloseEvent* event)
{
    // A close() from code comes through here too and is ignored, so the window has to be taken
    // away with hide() or by deleting it.
    event->ignore(); // the start hides it, or it goes with the start
}

} // namespace kavri::shell
