#include "accounts/codelookup.h"

#include "platform/db/db.h"
#include "platform/db/dialect.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace kavri::accounts {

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

CodeLookup::CodeLookup(db::Db& db, const db::RowSet& shared, LookupClass c, QLineEdit* codeBox, QLineEdit* nameBox,
                       QWidget* window)
    : QObject(codeBox), db_(db), shared_(shared), class_(c), codeBox_(codeBox), nameBox_(nameBox),
      list_(new PickList(window))
{
    listTimer_.setInterval(200);
    connect(&listTimer_, &QTimer::timeout, this, [this] {
        if (!listFocus_) {
            hideList();
            listTimer_.stop();
        }
    });
    codeBox_->installEventFilter(this);
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);
    connect(codeBox_, &QLineEdit::textChanged, this, &CodeLookup::textChanged);
}

int CodeLookup::sharedRow() const
{
    return isItemClass(class_) ? findItem(shared_, codeBox_->text()) : findAccount(shared_, codeBox_->text());
}

bool CodeLookup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == codeBox_)
        return codeBoxEvent(event);
    if (watched == list_ || watched == list_->viewport())
        return listEvent(event);
    return false;
}

bool CodeLookup::codeBoxEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        listFocus_ = true;
        QTimer::singleShot(0, codeBox_, [box = codeBox_] { if (box) box->selectAll(); });
        return false;
    case QEvent::FocusOut:
        lostFocus();
        return false;
    case QEvent::KeyRelease:
        keyReleased();
        return false;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Down || key == Qt::Key_Up) && list_->isVisible()) {
            list_->setFocus();
            if (!list_->currentItem() && list_->count() > 0)
                list_->setCurrentRow(0);
            return true;
        }
        if (key == Qt::Key_Escape) {
            codeBox_->clear();
            hideList();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (nameBox_)
                nameBox_->setFocus();
            hideList();
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

bool CodeLookup::listEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        listFocus_ = true;
        return false;
    case QEvent::FocusOut:
        listFocus_ = false;
        hideList();
        return false;
    case QEvent::MouseButtonDblClick:
        pick(false);
        return true;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter) {
            pick(true);
            return true;
        }
        if (key == Qt::Key_Escape) {
            codeBox_->clear();
            codeBox_->setFocus();
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

void CodeLookup::keyReleased()
{
    const QString text = codeBox_->text();
    if (text.isEmpty()) {
        hideList();
        return;
    }
    try {
        const bool items = isItemClass(class_);
        list_->setRows(lookupRows(db_, class_, text), items ? QStringLiteral("ItemCode") : QStringLiteral("AccCode"),
                       items ? QStringLiteral("InvItem") : QStringLiteral("Account"));
    } catch (const db::DbError&) {
        return; // the list keeps the rows it had
    }
    list_->showUnder(codeBox_);
}

void CodeLookup::lostFocus()
{
    const QString text = codeBox_->text();
    const bool loaded = shared_.isOpen() && shared_.count() > 0;
    if (isItemClass(class_)) {
        const int row = findItem(shared_, text);
        const QString stored = row < 0 ? QString() : shared_.value(row, u"ItemCode").toString();
        if (text != stored)
            codeBox_->setText(stored); // nothing, or "p1" written as the item's "P1"
    } else if (!isPlainNumber(text)) {
        codeBox_->clear();
    } else if (loaded && findAccount(shared_, text) < 0) {
        codeBox_->clear();
    }
    listFocus_ = false;
    listTimer_.start();
}

void CodeLookup::pick(bool toNameBox)
{
    if (list_->currentItem())
        codeBox_->setText(list_->currentCode());
    else if (!toNameBox)
        codeBox_->clear();
    if (toNameBox && nameBox_)
        nameBox_->setFocus();
    else
        codeBox_->setFocus();
    hideList();
}

void CodeLookup::textChanged()
{
    const QString text = codeBox_->text();
    const bool items = isItemClass(class_);
    const bool loaded = shared_.isOpen() && shared_.count() > 0;
    if (!items && isPlainNumber(text) && !loaded) {
        emit codeChanged(-2); // the shared list is not loaded yet: keep what is shown
        return;
    }
    const int row = items ? findItem(shared_, text) : findAccount(shared_, text);
    if (nameBox_)
        nameBox_->setText(row < 0 ? QString()
                                  : shared_.value(row, items ? u"ItemName" : u"AccName").toString());
    emit codeChanged(row);
}

void CodeLookup::hideList()
{
    list_->hide();
}

} // namespace kavri::accounts
