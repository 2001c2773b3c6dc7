/*
 * Keeps a list widget, a row source and bound boxes in step. A list selection moves the source,
 * while the source's signals refill or reselect the list with the list's own signals blocked, so a
 * change is not echoed back.
 */
#include "platform/ui/listwindow.h"

#include "platform/ui/binder.h"
#include "platform/ui/datasource.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace kavri {

ListWindowState::ListWindowState(DataSource& source, Binder& binder, QListWidget* list,
                                 const QString& displayColumn, QList<QWidget*> actions, QObject* parent)
    : QObject(parent), source_(source), binder_(binder), list_(list), displayColumn_(displayColumn)
{
    for (QWidget* w : actions)
        actions_ << w;
    connect(&source_, &DataSource::rowsReset, this, &ListWindowState::fillList);
    connect(&source_, &DataSource::currentChanged, this, &ListWindowState::showCurrentInList);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 means no selection, which is no position to move to.
        if (!editing_ && row >= 0)
            source_.moveToPosition(row);
    });
    connect(&binder_, &Binder::edited, this, [this](QWidget* box) {
        // An edit that the binder does not count as a change leaves the window viewing.
        if (binder_.changed(box))
            edit();
    });
    // The signals connected above report later changes only, so rows already in the source are
    // listed here.
    fillList();
    view();
}

void ListWindowState::view()
{
    editing_ = false;
    list_->setEnabled(true);
    for (auto& w : actions_)
        if (w)
            w->setEnabled(true);
}

void ListWindowState::edit()
{
    editing_ = true;
    list_->setEnabled(false);
    for (auto& w : actions_)
        if (w)
            w->setEnabled(false);
}

void ListWindowState::add()
{
    // Editing is set first, so a row change in the list while the source adds cannot move the
    // source.
    edit();
    source_.addNew();
}

void ListWindowState::cancel()
{
    source_.refresh();
    view();
}

void ListWindowState::saved(const QString& keyColumn, const QVariant& key)
{
    source_.refresh();
    source_.moveTo(keyColumn, key);
    view();
}

void ListWindowState::fillList()
{
    const QSignalBlocker block(list_);
    list_->clear();
    const auto& rows = source_.rows();
    for (int i = 0; i < rows.count(); ++i)
        list_->addItem(rows.value(i, displayColumn_).toString());
}

void ListWindowState::showCurrentInList()
{
    const QSignalBlocker block(list_);
    if (source_.isAdding())
        list_->setCurrentRow(-1);
    else
        list_->setCurrentRow(source_.hasCurrent() ? source_.position() : -1);
}

} // namespace kavri
