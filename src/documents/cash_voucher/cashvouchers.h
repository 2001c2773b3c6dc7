#pragma once

#include "documents/cash_voucher/cashvoucher.h"
#include "documents/common/documentwindow.h"
#include "documents/common/pendingdocuments.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;

namespace kavri::shell {
class WindowCatalog;
}

namespace kavri::documents {

class PettyGrid;
class SettlementGrid;

// The cash voucher window, built twice: CashReceipts (type 39) and
// CashPayments (type 29). Settlement mode settles the party's open invoices
// or bills in the settlement grid (F4 opens the picker); petty mode takes
// free ledger lines against the cash account. Print saves and prints the
// receipt or payment note, Voucher saves and prints the ledger voucher.
class CashVouchers : public DocumentWindow, public SettlementCaller {
    Q_OBJECT
public:
    CashVouchers(shell::Session& session, int tranType, QWidget* parent = nullptr);
    ~CashVouchers() override;

    CashVoucher& voucher() { return voucher_; }
    // The window's designed size: 14880 x 9525 twips.
    QSize sizeHint() const override { return {992, 635}; }

    QPushButton* CA = nullptr;
    QPushButton* EditBttn = nullptr;
    QComboBox* JobList = nullptr;
    QComboBox* EmpList = nullptr;
    QList<QRadioButton*> RecOpt;
    QLineEdit* BankCode = nullptr;
    QLineEdit* BankAcc = nullptr;
    QLabel* CashBalLbl = nullptr; // BalLbl(1)
    QLineEdit* CBBalance = nullptr;
    QStackedWidget* Panels = nullptr;
    QWidget* PartyFrame = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* PartyCode = nullptr;
    QLineEdit* PartyAcc = nullptr;
    QLineEdit* PartyBal = nullptr;
    QLabel* TrLbl2 = nullptr;
    QLabel* F4Lbl = nullptr;
    SettlementGrid* AgingGrid = nullptr;
    QLineEdit* AdvTxt = nullptr;
    QLineEdit* AdvTtl = nullptr;
    QLineEdit *Amt = nullptr, *WHTax = nullptr, *AdvAdj = nullptr, *Disc = nullptr, *Amt2Party = nullptr;
    QWidget* PettyFrame = nullptr;
    PettyGrid* Grid = nullptr;
    QLineEdit* TAmt = nullptr;
    QLabel* AmtWords = nullptr;
    QLineEdit* Desc = nullptr;

    void VoucherModeClick(int index);
    void NewAccountClick();
    void EditBttnOpenFind();
    // F4 in the settlement grid: the picker of open invoices (bills) once a party is chosen.
    void PickPendingDocument();
    // The settlement totals and the words shown again.
    void TotalValue2();

    QString partyCodeText() const override;
    QString partyNameText() const override;
    SettlementSide settlementSide() const override { return voucher_.side(); }
    void pickDocument(const db::RowSet& open, int openRow) override;

protected:
    void showDocument() override;
    void collect() override;
    void printDocument() override;
    void saveRefused(const Failure& refusal) override;

private:
    void buildToolbar();
    QWidget* buildHeader();
    QWidget* buildSettlement();
    QWidget* buildPetty();
    QWidget* buildBottom();
    void bindBoxes();
    void setTabOrder();
    void showTotals();

    CashVoucher voucher_;
};

// Adds CashReceipts and CashPayments to the catalogue.
void registerCashVoucherWindows(shell::WindowCatalog& catalog);

} // namespace kavri::documents
