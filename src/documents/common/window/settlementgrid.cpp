#include "documents/common/window/settlementgrid.h"

#include "documents/common/model/settlement.h"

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

// The mouse's way to the picker: a double-click in an Invoice No. cell.
void SettlementGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && at.isValid() && at.column() == SettlementLines::InvoiceNoCol) {
        setCurrentIndex(at);
        emit pendingRequested();
        return;
    }
    LinesGrid::mouseDoubleClickEvent(event);
}

void SettlementGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier) {
        emit pendingRequested();
        return;
    }
    LinesGrid::keyPressEvent(event);
}

} // namespace kavri::documents
