/*
 * Turns F4 and two mouse gestures into one signal asking for the open documents. Both mouse
 * handlers go through requestAt, which moves the cursor before it emits, so that cursorRow already
 * names the clicked row when the signal is handled.
 */
#include "documents/common/window/settlementgrid.h"

#include "documents/common/model/settlement.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace kavri::documents {

SettlementGrid::SettlementGrid(LineTable& rows, Messages& messages, QWidget* parent)
    : LinesGrid(rows, messages, Refused::Revert, parent)
{
    setObjectName(QStringLiteral("AgingGrid"));
}

int SettlementGrid::cursorRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : 0;
}

// The mouse's way to the picker: a double-click or a right-click in an
// Invoice No. cell.
bool SettlementGrid::requestAt(QPoint at)
{
    const QModelIndex cell = indexAt(at);
    if (!cell.isValid() || cell.column() != SettlementLines::InvoiceNoCol)
        return false;
    setCurrentIndex(cell);
    emit pendingRequested();
    return true;
}

void SettlementGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && requestAt(event->position().toPoint()))
        return;
    LinesGrid::mouseDoubleClickEvent(event);
}

void SettlementGrid::contextMenuEvent(QContextMenuEvent* event)
{
    // A menu opened from the keyboard has no mouse position to judge by and goes to the base grid.
    if (event->reason() == QContextMenuEvent::Mouse && requestAt(event->pos()))
        return;
    LinesGrid::contextMenuEvent(event);
}

void SettlementGrid::keyPressEvent(QKeyEvent* event)
{
    // Works in any column, but only without modifiers, which leaves Alt+F4 alone.
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier) {
        emit pendingRequested();
        return;
    }
    LinesGrid::keyPressEvent(event);
}

} // namespace kavri::documents
