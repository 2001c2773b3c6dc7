#pragma once

#include "documents/common/window/documentwindow.h"
#include "documents/quotation_order/quotationorder.h"

#include <QDialog>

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

// The window of a quotation or a sale order: the number, date and the
// document's references beside the customer frame (code, balance, name,
// address, telephone, a quotation's contact person, terms and employee),
// the item grid with the total, the remarks and the amount in words. Both
// print and convert into a sale invoice and a delivery challan; a
// quotation also into a sale order, and it keeps its print settings and
// the default terms and conditions.
class QuotationOrderWindow : public DocumentWindow {
    Q_OBJECT
public:
    QuotationOrderWindow(shell::Session& session, QuotationOrder::Kind kind, QWidget* parent = nullptr);
    ~QuotationOrderWindow() override;

    QuotationOrder& document() { return document_; }

    // Toolbar.
    QPushButton* CA = nullptr;
    QPushButton* CI = nullptr;
    QPushButton* ConvertBttn = nullptr; // quotations: "Convert Order"
    QPushButton* ConvertBttn2 = nullptr;
    QPushButton* ConvertBttn4 = nullptr;
    QPushButton* EditBttn = nullptr;
    QPushButton* SetBttn = nullptr; // quotations only
    // Header.
    QLabel* ConvLbl = nullptr;
    QList<QLabel*> ConvLbls; // ConvLbl1 .. ConvLbl3 (sale orders: two)
    QLineEdit* D1 = nullptr;      // sale orders: the customer's order reference
    QLineEdit* D1Dt = nullptr;    // valid till, or the delivery date
    QLineEdit* Subject = nullptr; // quotations
    QPlainTextEdit* Conditions = nullptr; // quotations
    QPushButton* TermsDef = nullptr;      // quotations
    QComboBox* JobList = nullptr;         // sale orders
    QGroupBox* PartyFrame = nullptr;
    QLineEdit* PartyCodeTxt = nullptr;
    QLineEdit* PartyBal = nullptr;
    QLineEdit* PartyNameTxt = nullptr;
    QPlainTextEdit* PartyAddress = nullptr;
    QLineEdit* PartyTel = nullptr;
    QLineEdit* PartyContact = nullptr; // quotations
    QLineEdit* Terms = nullptr;
    QComboBox* EmpList = nullptr;
    // Lines, total and the rest.
    ItemGrid* Grid = nullptr;
    QLineEdit* TExc = nullptr;
    QPlainTextEdit* Desc = nullptr;
    QLabel* AmtWords = nullptr;

    void ConvertBttn_Click();
    void ConvertBttn2_Click();
    void ConvertBttn4_Click();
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
    bool isQuotation() const { return document_.isQuotation(); }
    void buildToolbar();
    QWidget* buildHeader();
    QWidget* buildCustomer();
    QWidget* buildBottom();
    void bindBoxes();
    void setTabOrder();
    void showParty();
    void showReferences();
    void showTotal();
    void convert(const Conversion& conversion);
    bool askCustomerOrderRef();

    QuotationOrder document_;
    QString customerOrderRef_; // what the last "Convert Order" was given
};

// The quotation window (type 91).
class Quotations : public QuotationOrderWindow {
    Q_OBJECT
public:
    explicit Quotations(shell::Session& session, QWidget* parent = nullptr);
};

// The sale order window (type 93).
class SaleOrders : public QuotationOrderWindow {
    Q_OBJECT
public:
    explicit SaleOrders(shell::Session& session, QWidget* parent = nullptr);
};

// Adds the quotation and sale order windows to the catalogue.
void registerQuotationOrderWindows(shell::WindowCatalog& catalog);

} // namespace kavri::documents
