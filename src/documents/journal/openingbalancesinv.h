#pragma once

#include "documents/journal/openingstock.h"

#include <QDialog>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kavri::shell {
struct Session;
}

namespace kavri::documents {

class ItemGrid;
class LinesGrid;
class PettyGrid;

// The opening stock of the signed-in year at one location.
class OpeningBalancesInv : public QWidget {
    Q_OBJECT
public:
    explicit OpeningBalancesInv(shell::Session& session, QWidget* parent = nullptr);
    ~OpeningBalancesInv() override;
    QSize sizeHint() const override { return {992, 640}; }

    QComboBox* LocationList = nullptr;
    ItemGrid* Grid = nullptr;
    QLineEdit* TInc = nullptr;
    // Says that the last save wrote the lines shown; empty once they change.
    QLabel* SavedLbl = nullptr;
    QLineEdit* SearchBox = nullptr;
    QPushButton* FindBttn = nullptr;
    QPushButton* CI = nullptr;
    QPushButton* SaveBttn = nullptr;
    QPushButton* CancelBttn = nullptr;
    QPushButton* ImportBal = nullptr;
    QPushButton* ImportBttn = nullptr;
    QPushButton* PrintBill = nullptr;
    db::RowSet ListRst;

    OpeningStock& model() { return model_; }
    void TotalValue();
    // Saves the location's lines; false when refused.
    bool SaveBttn_Click();
    void PrintBill_Click();
    void CancelBttn_Click();
    void ImportBttn_Click();
    void ImportBal_Click();
    void FindBttn_Click();

private:
    void locationChosen();
    void reloaded();

    shell::Session& session_;
    OpeningStock model_;
};

} // namespace kavri::documents
