#pragma once

#include "documents/adjustments/adjustment.h"
#include "documents/adjustments/stockdocumentwindow.h"

namespace kavri::documents {

// The window of an inventory adjustment, built twice: AddInventory (type 45)
// and ReduceInventory (type 47). The number, date and location on the left,
// the cancel tick, job and employee on the right, over the stock grid; Print
// saves and prints the adjustment, Voucher saves and prints its accounting
// voucher. Opening it recomputes the items' costs once.
class AdjustmentWindow : public StockDocumentWindow {
    Q_OBJECT
public:
    AdjustmentWindow(shell::Session& session, Adjustment::Kind kind, QWidget* parent = nullptr);
    ~AdjustmentWindow() override;

    Adjustment& document() { return adjustment_; }

    QComboBox* LocationList = nullptr;
    QComboBox* JobList = nullptr;

private:
    QWidget* buildHeader();

    Adjustment adjustment_;
};

class AddInventory : public AdjustmentWindow {
    Q_OBJECT
public:
    explicit AddInventory(shell::Session& session, QWidget* parent = nullptr);
};

class ReduceInventory : public AdjustmentWindow {
    Q_OBJECT
public:
    explicit ReduceInventory(shell::Session& session, QWidget* parent = nullptr);
};

} // namespace kavri::documents
