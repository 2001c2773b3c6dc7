#pragma once

#include "documents/common/documentwindow.h"
#include "documents/pos_return/salereturn.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace kavri::documents {

class ItemGrid;

// The sale return window ("Sale Returns / Credit Notes"): the invoice the
// goods came back from, the nature of the note, the customer with his
// balance, the income account, the item grid and the totals with the cash
// paid back; it prints the credit note and its accounting voucher.
class SaleReturns : public DocumentWindow {
    Q_OBJECT
public:
    explicit SaleReturns(shell::Session& session, QWidget* parent = nullptr);
    ~SaleReturns() override;

    SaleReturn& creditNote() { return return_; }

    // Toolbar.
    QPushButton* CA = nullptr;
    QPushButton* CI = nullptr;
    QPushButton* EditBttn = nullptr;
    // Header.
    QLineEdit* D1 = nullptr;
    QDateEdit* D1Dt = nullptr;
    QComboBox* NoteType = nullptr;
    QLineEdit* Terms = nullptr;
    QLineEdit* IncomeCode = nullptr;
    QLineEdit* IncomeAcc = nullptr;
    QGroupBox* PartyFrame = nullptr;
    QLineEdit* PartyCodeTxt = nullptr;
    QLineEdit* PartyBal = nullptr;
    QLineEdit* PartyNameTxt = nullptr;
    QPlainTextEdit* PartyAddress = nullptr;
    QLineEdit* PartyTel = nullptr;
    // Lines and totals.
    ItemGrid* Grid = nullptr;
    QLineEdit *GrTot = nullptr, *Disc = nullptr, *TExc = nullptr;
    QComboBox* LocationList = nullptr;
    QComboBox* JobList = nullptr;
    QComboBox* EmpList = nullptr;
    QPlainTextEdit* Desc = nullptr;
    QLabel* AmtWords = nullptr;
    QLineEdit *Discount = nullptr, *GTotal = nullptr, *Carriage = nullptr, *NetTotal = nullptr, *Received = nullptr,
              *Balance = nullptr;

    void ReturnSourceLookup();
    void EditBttnOpenFind();
    void NewAccountClick();
    void NewItemClick();

protected:
    void showDocument() override;
    void collect() override;
    void printDocument() override;

private:
    void buildToolbar();
    QWidget* buildHeader();
    QWidget* buildCustomer();
    QWidget* buildBottom();
    void bindBoxes();
    void setTabOrder();
    void showParty();
    void showTotals();

    SaleReturn return_;
};

} // namespace kavri::documents
