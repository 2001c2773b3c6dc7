#pragma once

#include "shell/stockmovement.h"

#include <QDialog>

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace kavri {
class Messages;
}

namespace kavri::shell {

// Inventory movement settings: the inward and the outward documents that
// move stock; the other kinds are kept and printed but count in no stock.
class InventorySettings : public QDialog {
    Q_OBJECT
public:
    InventorySettings(db::Db& db, AppState& state, Messages& messages, QWidget* parent = nullptr);

    QRadioButton* InvIn[3] = {};  // 1 and 2
    QRadioButton* InvOut[4] = {}; // 1 to 3
    QPushButton* SaveBttn = nullptr;
    QPushButton* CancelBttn = nullptr;

    void SaveBttn_Click();

private:
    void layOut();
    void load();

    StockMovementModel model_;
    Messages& messages_;
    QButtonGroup* inward_ = nullptr;
    QButtonGroup* outward_ = nullptr;
};

} // namespace kavri::shell
