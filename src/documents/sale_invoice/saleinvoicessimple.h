#pragma once

#include "documents/common/documentwindow.h"
#include "documents/dispatch/dispatchdocument.h"
#include "documents/sale_invoice/saleinvoice.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace kavri::documents {

class ItemGrid;

// The sale invoice window: header, customer, item grid, totals; the
// reference document window.
class SaleInvoicesSimple : public DocumentWindow {
    Q_OBJECT
public:
    explicit SaleInvoicesSimple(shell::Session& session, QWidget* parent = nullptr);
    ~SaleInvoicesSimple() override;

    SaleInvoice& invoice() { return invoice_; }

    // Toolbar.
    QPushButton* CA = nullptr;
    QPushButton* CI = nullptr;
    QPushButton* ConvertBttn2 = nullptr;
    QPushButton* ConvertBttn3 = nullptr;
    QPushButton* EditBttn = nullptr;
    QPushButton* SetBttn = nullptr;
    // Header.
    QComboBox* InvTypeList = nullptr;
    QLabel* ConvLbl = nullptr;
    QLabel* ConvLbl2 = nullptr;
    QLineEdit *D1 = nullptr, *D1Dt = nullptr, *D2 = nullptr, *D2Dt = nullptr;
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

    void ConvertBttn2_Click();
    void ConvertBttn3_Click();
    void EditBttnOpenFind();
    void SetBttn_Click();
    void NewAccountClick();
    void NewItemClick();
    void CustomerOrderLookup();

protected:
    void showDocument() override;
    void collect() override;
    void printDocument() override;
    void convertSaved(int afterSaveAction) override;

private:
    void buildToolbar();
    QWidget* buildHeader();
    QWidget* buildCustomer();
    QWidget* buildBottom();
    void bindBoxes();
    void setTabOrder();
    void showParty();
    void showTotals();

    SaleInvoice invoice_;
};

} // namespace kavri::documents
