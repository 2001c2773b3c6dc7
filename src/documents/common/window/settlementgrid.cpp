#include "documents/common/window/settlementgrid.h"

#include <QKeyEvent>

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

void SettlementGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier) {
        emit pendingRequested();
        return;
    }
    LinesGrid::keyPressEvent(event);
}

} // namespace kavri::documents
