#include "platform/ui/picklist.h"

#include "platform/ui/behaviours.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTimer>

namespace kavri {

namespace {

// After a click has picked and closed a list, the second click of a
// double-click lands on whatever lay under the list: it is eaten, so that a
// double-click picks as a click does and does nothing more. Only a second
// click where the first one was, within the double-click time, is eaten.
class SecondClickEater : public QObject {
public:
    SecondClickEater(QPointF at, QObject* owner) : QObject(owner), at_(at)
    {
        qApp->installEventFilter(this);
        QTimer::singleShot(QApplication::doubleClickInterval(), this, &QObject::deleteLater);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        const bool here = (event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::MouseButtonRelease)
                          && sameSpot(static_cast<QMouseEvent*>(event)->globalPosition());
        if (event->type() == QEvent::MouseButtonDblClick && here) {
            eaten_ = true; // and the release that ends it
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && eaten_ && here) {
            deleteLater();
            return true;
        }
        return false;
    }

private:
    bool sameSpot(QPointF at) const
    {
        return (at - at_).manhattanLength() <= QGuiApplication::styleHints()->mouseDoubleClickDistance();
    }

    QPointF at_;
    bool eaten_ = false;
};

} // namespace

PickList::PickList(QWidget* parent) : QListWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus); // not a tab stop
    setVisible(false);
}

void PickList::setRows(const db::RowSet& rows, const QString& codeColumn, const QString& displayColumn)
{
    clear();
    for (int i = 0; i < rows.count(); ++i) {
        auto* item = new QListWidgetItem(rows.value(i, displayColumn).toString(), this);
        item->setData(Qt::UserRole, rows.value(i, codeColumn).toString());
    }
    if (count() > 0)
        setCurrentRow(0);
}

QString PickList::currentCode() const
{
    const QListWidgetItem* item = currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

bool PickList::selectCode(const QString& code)
{
    for (int i = 0; i < count(); ++i) {
        if (item(i)->data(Qt::UserRole).toString().compare(code, Qt::CaseInsensitive) == 0) {
            setCurrentRow(i);
            return true;
        }
    }
    return false;
}

void PickList::showUnder(QWidget* box)
{
    QWidget* host = parentWidget();
    const QPoint at = box->mapTo(host, QPoint(0, box->height()));
    const int width = qMax(box->width() * 2, 420);
    setGeometry(at.x(), at.y(), qMin(width, host->width() - at.x()), 200);
    raise();
    show();
}

PickListController::PickListController(PickList* list, QObject* parent)
    : QObject(parent), list_(list), viewport_(list->viewport())
{
    timer_.setInterval(200);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (focusInside())
            return;
        timer_.stop();
        close();
    });
    list_->installEventFilter(this);
    viewport_->installEventFilter(this);
    place = [](PickList& l, QLineEdit& box) { l.showUnder(&box); };
}

void PickListController::serveCells(QAbstractItemView* grid, int column)
{
    keeper_ = grid;
    gridColumn = column;
    connect(grid->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
                if (hint == QAbstractItemDelegate::RevertModelCache && editor && editor == box_)
                    close();
            });
}

void PickListController::attach(QLineEdit* box)
{
    if (box_)
        box_->removeEventFilter(this);
    box_ = box;
    if (box_)
        box_->installEventFilter(this);
}

bool PickListController::focusInside() const
{
    const QWidget* f = QApplication::focusWidget();
    if (!f)
        return false;
    if (f == box_ || f == list_ || list_->isAncestorOf(f))
        return true;
    return keeper_ && (f == keeper_ || keeper_->isAncestorOf(f));
}

void PickListController::open()
{
    if (!box_)
        return;
    if (filter && !filter(box_->text())) {
        close();
        return;
    }
    if (place)
        place(*list_, *box_);
    list_->raise();
    list_->show();
}

void PickListController::close()
{
    if (!list_->isVisible())
        return;
    list_->hide();
    emit closed();
}

void PickListController::pick(bool moveOn)
{
    const QString code = list_->currentItem() ? list_->currentCode() : QString();
    close();
    emit picked(code, moveOn);
}

// A box or list on its way out (a cell editor the grid deletes) still sends
// events, its Destroy last, while it is no longer the widget it was made as:
// the kind of event and of object are checked before either is read as more.
bool PickListController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Destroy)
        return false;
    if (isWatchedBox(watched, box_))
        return boxEvent(event);
    if (watched == viewport_ && event->type() == QEvent::MouseButtonRelease)
        return clicked(static_cast<QMouseEvent*>(event));
    if (watched == viewport_ || (watched == list_ && qobject_cast<PickList*>(watched)))
        return listEvent(event);
    return false;
}

bool PickListController::boxEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusOut:
        if (QApplication::focusWidget() != list_)
            emit boxLeft();
        timer_.start();
        return false;
    case QEvent::MouseButtonDblClick:
        // The mouse's way to the list that typing opens.
        if (!list_->isVisible())
            open();
        return false;
    case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool navigation = key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_Tab || key == Qt::Key_Backtab
                                || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
        if (!navigation && (opensOnTyping || list_->isVisible()))
            open();
        return false;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Down || key == Qt::Key_Up) && list_->isVisible()) {
            list_->setFocus();
            if (!list_->currentItem() && list_->count() > 0)
                list_->setCurrentRow(0);
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

// A click on an entry picks it, as a double-click or Enter does.
bool PickListController::clicked(QMouseEvent* mouse)
{
    QListWidgetItem* item = list_->itemAt(mouse->position().toPoint());
    if (mouse->button() != Qt::LeftButton || !item || !list_->isVisible())
        return false;
    list_->setCurrentItem(item);
    pick(false);
    new SecondClickEater(mouse->globalPosition(), this);
    return true;
}

bool PickListController::listEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusOut:
        timer_.start();
        return false;
    case QEvent::MouseButtonDblClick:
        if (list_->isVisible())
            pick(false);
        return true;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter) {
            pick(true);
            return true;
        }
        if (key == Qt::Key_Escape) {
            emit escaped(); // the cursor back first, so that hiding the list hands it to nobody else
            close();
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

} // namespace kavri
