#pragma once

#include "documents/adjustments/stockdocumentwindow.h"
#include "documents/adjustments/transfer.h"

namespace kavri::documents {

// The transfer window (InventoryTransfers, type 43): the side the goods
// leave on the left, the side they enter on the right, over the stock grid
// whose rates start at the purchase price; Print saves and prints the
// transfer. There is no accounting voucher.
class InventoryTransfers : public StockDocumentWindow {
    Q_OBJECT
public:
    explicit InventoryTransfers(shell::Session& session, QWidget* parent = nullptr);
    ~InventoryTransfers() override;

    Transfer& document() { return transfer_; }

    QComboBox* LocationList1 = nullptr;
    QComboBox* LocationList2 = nullptr;
    QComboBox* JobList1 = nullptr;
    QComboBox* JobList2 = nullptr;

private:
    QWidget* buildHeader();

    Transfer transfer_;
};

} // namespace kavri::documents
