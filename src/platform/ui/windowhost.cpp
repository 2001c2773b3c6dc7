/*
 * Finds child windows by their object name: the name set on a widget when it is made is what
 * child() searches for, and openChild() and closeChild() both start from that search. With an
 * area, a new widget is wrapped in a sub-window; without one it is shown by itself. Dialogs skip
 * the search and live only for the call that runs them.
 */
#include "platform/ui/windowhost.h"

#include "platform/ui/infront.h"

#include <QMdiSubWindow>

#include <memory>

namespace kavri {

namespace {

// A child window with a fixed single border and no minimise or maximise
// button, at the top-left corner of the main window's area.
void frameFixed(QMdiSubWindow* sub)
{
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                        | Qt::WindowCloseButtonHint);
    // Taken before adjustSize(), which may resize the widget too. The frame is what the sub-window
    // adds around it: designed 400 x 300, then a sub-window of 410 x 335 round a widget of 402 x
    // 305 gives 8 x 30, so the size is fixed at 408 x 330.
    const QSize designed = sub->widget()->size().expandedTo(sub->widget()->minimumSizeHint());
    sub->adjustSize();
    const QSize frame = sub->size() - sub->widget()->size();
    sub->setFixedSize(designed + frame);
    sub->move(0, 0);
}

} // namespace

QWidget* WindowHost::child(const QString& name) const
{
    // A QPointer, so this test also covers an area that has been deleted.
    if (!area_)
        return nullptr;
    for (QMdiSubWindow* sub : area_->subWindowList()) {
        if (sub->widget() && sub->widget()->objectName() == name)
            return sub->widget();
    }
    return nullptr;
}

QWidget* WindowHost::openChild(const QString& name, const ChildFactory& make)
{
    if (QWidget* existing = child(name)) {
        auto* sub = qobject_cast<QMdiSubWindow*>(existing->parentWidget());
        if (sub) {
            sub->show();
            area_->setActiveSubWindow(sub);
        }
        existing->show();
        return existing;
    }
    QWidget* w = make();
    if (!w)
        return nullptr;
    w->setObjectName(name);
    w->setAttribute(Qt::WA_DeleteOnClose);
    noteOpened(name);
    if (area_) {
        QMdiSubWindow* sub = area_->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        if (w->property(FixedFrame).toBool())
            frameFixed(sub);
        sub->show();
        area_->setActiveSubWindow(sub);
    } else {
        w->show();
    }
    return w;
}

void WindowHost::closeChild(const QString& name)
{
    if (QWidget* w = child(name)) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            sub->close();
        else
            w->close();
    }
}

int WindowHost::openModal(const QString& name, const DialogFactory& make)
{
    std::unique_ptr<QDialog> dialog(make());
    if (!dialog)
        return QDialog::Rejected;
    dialog->setObjectName(name);
    noteOpened(name);
    return runner_ ? runner_(*dialog) : runInFront(*dialog);
}

void WindowHost::noteOpened(const QString& name)
{
    // Dropped before the append, so the list stays at 100: the 101st name pushes out the first.
    if (opened_.size() == OpenedKept)
        opened_.removeFirst();
    opened_ << name;
}

} // namespace kavri
