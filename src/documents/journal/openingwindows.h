#pragma once

#include "documents/journal/openingaccounts.h"
#include "documents/journal/openingdocuments.h"
#include "documents/journal/openingstock.h"
#include "documents/journal/yearimport.h"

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

// One party's open invoices (OBInvoices) or bills (OBBills), opened on a
// line of the accounts' opening balances.
class OpeningDocumentsDialog : public QDialog {
    Q_OBJECT
public:
    OpeningDocumentsDialog(shell::Session& session, SettlementSide side, OpeningAccounts& accounts, int row,
                           QWidget* parent = nullptr);
    ~OpeningDocumentsDialog() override;

    LinesGrid* InvoicesGrid = nullptr;
    QLineEdit* PartyTxt = nullptr;
    QLineEdit* Tot = nullptr;
    QPushButton* SaveBttn = nullptr;
    QPushButton* CancelBttn = nullptr;

    OpeningDocuments& model() { return model_; }
    void TotalValue();
    void SaveBttn_Click();

private:
    shell::Session& session_;
    OpeningDocuments model_;
};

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

// Carrying another year's balances into the signed-in year's opening
// voucher: the accounts (OpeningFYAcc) or the stock (OpeningFYInv).
class YearImportDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Accounts, Stock };
    YearImportDialog(shell::Session& session, Kind kind, QWidget* parent = nullptr);

    QComboBox* FinYearList = nullptr;
    QPushButton* ImportBttn = nullptr;

    void ImportBttn_Click();

private:
    shell::Session& session_;
    Kind kind_;
    YearImport import_;
};

} // namespace kavri::documents
