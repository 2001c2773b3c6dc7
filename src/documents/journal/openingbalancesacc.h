#pragma once

#include "documents/common/model/settlement.h"
#include "documents/journal/openingaccounts.h"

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

// The accounts' opening balances of the signed-in year: the opening
// voucher's ledger lines in the ledger grid of the journal, their totals and
// difference, a search on the account names, a party's open invoices or
// bills, and carrying another year's balances in. A save that leaves the
// debits and credits apart says so.
class OpeningBalancesAcc : public QWidget {
    Q_OBJECT
public:
    explicit OpeningBalancesAcc(shell::Session& session, QWidget* parent = nullptr);
    ~OpeningBalancesAcc() override;
    QSize sizeHint() const override { return {992, 640}; }

    PettyGrid* Grid = nullptr;
    QLineEdit* DTot = nullptr;
    QLineEdit* CTot = nullptr;
    QLabel* DiffLbl = nullptr;
    QLineEdit* SearchBox = nullptr;
    QPushButton* FindBttn = nullptr;
    QPushButton* CA = nullptr;
    QPushButton* ImportBal = nullptr;
    QPushButton* PInvoices = nullptr;
    QPushButton* PBills = nullptr;
    QPushButton* SaveBttn = nullptr;
    QPushButton* CancelBttn = nullptr;
    QPushButton* PrintBill = nullptr;
    // The rows the printed balances bind while they are shown.
    db::RowSet ListRst;

    OpeningAccounts& model() { return model_; }
    void TotalValue();
    void SaveBttn_Click();
    // Saves, then shows the printed balances.
    void PrintBill_Click();
    void CancelBttn_Click();
    void FindBttn_Click();
    void PendingClick(SettlementSide side);
    void ImportBal_Click();

private:
    void reloaded();
    int currentLine() const;

    shell::Session& session_;
    OpeningAccounts model_;
};

} // namespace kavri::documents
