#pragma once

#include "documents/common/window/documentwindow.h"
#include "documents/purchase_order/purchaseorder.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace kavri::shell {
class WindowCatalog;
}

namespace kavri::documents {

class ItemGrid;

// The purchase order window (type 92): the number, date, delivery date,
// terms of payment, job and employee beside the vendor frame (code, balance,
// name, address, telephone), the item grid with the total and its words,
// the terms and conditions with the button that makes them the default, and
// the remarks. It prints, keeps its print settings, and converts into an
// inward gate pass and a purchase bill.
class PurchaseOrders : public DocumentWindow {
    Q_OBJECT
public:
    explicit PurchaseOrders(shell::Session& session, QWidget* parent = nullptr);
    ~PurchaseOrders() override;

    PurchaseOrder& document() { return document_; }

    // Toolbar.
    QPushButton* CA = nullptr;
    QPushButton* CI = nullptr;
    QPushButton* ConvertBttn2 = nullptr; // "Convert I.G.P."
    QPushButton* ConvertBttn3 = nullptr; // "Convert Purchase"
    QPushButton* EditBttn = nullptr;
    QPushButton* SetBttn = nullptr;
    // Header.
    QLabel* ConvLbl = nullptr;
    QLabel* ConvLbl1 = nullptr;
    QLabel* ConvLbl2 = nullptr;
    QLineEdit* D1Dt = nullptr;
    QLineEdit* Terms = nullptr;
    QComboBox* JobList = nullptr;
    QComboBox* EmpList = nullptr;
    QGroupBox* PartyFrame = nullptr;
    QLineEdit* PartyCodeTxt = nullptr;
    QLineEdit* PartyBal = nullptr;
    QLineEdit* PartyNameTxt = nullptr;
    QPlainTextEdit* PartyAddress = nullptr;
    QLineEdit* PartyTel = nullptr;
    // Lines, total and the rest.
    ItemGrid* Grid = nullptr;
    QLineEdit* TExc = nullptr;
    QLabel* AmtWords = nullptr;
    QPlainTextEdit* Conditions = nullptr;
    QPushButton* TermsDef = nullptr;
    QPlainTextEdit* Desc = nullptr;

    void ConvertBttn2_Click();
    void ConvertBttn3_Click();
    void EditBttnOpenFind();
    void SetBttn_Click();
    void TermsDef_Click();
    void NewAccountClick();
    void NewItemClick();

protected:
    void showDocument() override;
    void collect() override;
    void printDocument() override;
    void convertSaved(int afterSaveAction) override;

private:
    void buildToolbar();
    QWidget* buildHeader();
    QWidget* buildVendor();
    QWidget* buildBottom();
    void bindBoxes();
    void setTabOrder();
    void showParty();
    void showReferences();
    void showTotal();
    void convert(int targetType);

    PurchaseOrder document_;
    QString vendorInvoiceNo_; // asked before a conversion into a purchase bill
};

} // namespace kavri::documents
