#pragma once

#include "documents/common/window/linesgrid.h"

namespace kavri::documents {

// The settlement grid of a receipt or payment (AgingGrid): the lines grid
// over the voucher's settlement rows, a refused value leaving its cell as it
// was; F4, or a double-click or right-click in an Invoice No. cell, asks
// for the open-document picker.
class SettlementGrid : public LinesGrid {
    Q_OBJECT
public:
    SettlementGrid(LineTable& rows, Messages& messages, QWidget* parent = nullptr);
    // The row a pick fills: the row at the cursor (the first while there is none).
    int cursorRow() const;

signals:
    // F4 was pressed (or the mouse asked): the window opens the picker when
    // a party is chosen.
    void pendingRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Asks for the picker when the mouse is in an Invoice No. cell.
    bool requestAt(QPoint at);
};

} // namespace kavri::documents
