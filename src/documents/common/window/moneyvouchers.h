#pragma once

#include "documents/common/window/documentwindow.h"
#include "documents/common/window/findwindow.h"
#include "documents/common/model/moneyvoucher.h"
#include "documents/common/window/pendingdocuments.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;

namespace kavri::accounts {
enum class LookupClass;
}

namespace kavri::documents {

class PettyGrid;
class SettlementGrid;

// What a money voucher window has of its own beyond its direction: the
// caption and the pick list of its money box, its find window, and where
// Tab reaches the advance. The cheque boxes come with the type's fields
// (chequeNo, drawnOn, chequeDate).
struct MoneyWindowFace {
    QString moneyCaption;                 // "Cash Account", "Bank Account"
    accounts::LookupClass moneyAccounts;  // the accounts the money box's list offers
    std::function<FindSpec(int tranType)> findSpec;
    bool advanceAfterGrid = false;        // Tab reaches the advance after the settlement grid, else last
};

// The search entries of a money voucher's find window: number, date, party,
// the money account under its caption and field ("Cash Account" and
// "cashName", "Bank" and "bankName"), the cheque
// number where the type has cheques, and the amounts.
QList<FindEntry> moneyVoucherFindEntries(bool receipt, const QString& moneyCaption, const QString& moneyName,
                                         bool withCheque);

// The window of a receipt or payment of money (cash and bank vouchers).
// Settlement mode settles the party's open invoices or bills in the
// settlement grid (F4 opens the picker); petty mode takes free ledger lines
// against the money account. Print saves and prints the receipt or payment
// note, Voucher saves and prints the ledger voucher.
class MoneyVouchers : public DocumentWindow, public SettlementCaller {
    Q_OBJECT
public:
    MoneyVouchers(shell::Session& session, std::unique_ptr<MoneyVoucher> voucher, MoneyWindowFace face,
                  QWidget* parent = nullptr);
    ~MoneyVouchers() override;

    MoneyVoucher& voucher() { return *voucher_; }
    QSize sizeHint() const override;

    QPushButton* CA = nullptr;
    QPushButton* EditBttn = nullptr;
    QComboBox* JobList = nullptr;
    QComboBox* EmpList = nullptr;
    QList<QRadioButton*> RecOpt;
    QLineEdit* BankCode = nullptr; // the money account
    QLineEdit* BankAcc = nullptr;
    QLabel* BalLbl1 = nullptr;     // BalLbl(1)
    QLineEdit* CBBalance = nullptr;
    // The cheque: number, drawee bank and date, where the type keeps them.
    QLineEdit* ChqNo = nullptr;
    QLineEdit* ChqBank = nullptr;
    QLineEdit* ChqDt = nullptr;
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
    SettlementSide settlementSide() const override { return voucher_->side(); }
    void pickDocument(const db::RowSet& open, int openRow) override;
    bool settlesAlready(const db::RowSet& open, int openRow) const override;

protected:
    void showDocument() override;
    void collect() override;
    void printDocument() override;
    void saveRefused(const Failure& refusal) override;

private:
    void buildToolbar();
    QWidget* buildHeader();
    QLayout* buildCheque(QWidget* parent);
    QWidget* buildSettlement();
    QWidget* buildPetty();
    QWidget* buildBottom();
    void bindBoxes();
    void setTabOrder();
    void showTotals();

    std::unique_ptr<MoneyVoucher> voucher_;
    MoneyWindowFace face_;
};

} // namespace kavri::documents
