#pragma once

#include "documents/common/window/goodswindow.h"
#include "documents/quotation_order/quotationorder.h"

#include <QDialog>

class QPlainTextEdit;

namespace kavri::shell {
class WindowCatalog;
}

namespace kavri::documents {

// The window of a quotation or a sale order: the number, date and the
// document's references beside the customer frame (code, balance, name,
// address, telephone, a quotation's contact person, terms and employee),
// the item grid with the total, the remarks and the amount in words. Both
// print and convert into a sale invoice and a delivery challan; a
// quotation also into a sale order, and it keeps its print settings and
// the default terms and conditions.
class QuotationOrderWindow : public GoodsWindow {
    Q_OBJECT
public:
    QuotationOrderWindow(shell::Session& session, QuotationOrder::Kind kind, QWidget* parent = nullptr);
    ~QuotationOrderWindow() override;

    QuotationOrder& document() { return document_; }

    // Toolbar.
    QPushButton* ConvertBttn = nullptr; // quotations: "Convert Order"
    QPushButton* ConvertBttn2 = nullptr;
    QPushButton* ConvertBttn4 = nullptr;
    // Header.
    QLineEdit* D1 = nullptr;      // sale orders: the customer's order reference
    QLineEdit* D1Dt = nullptr;    // valid till, or the delivery date
    QLineEdit* Subject = nullptr; // quotations
    QLineEdit* PartyContact = nullptr; // quotations
    QComboBox* EmpList = nullptr;
    // The rest.
    QPlainTextEdit* Desc = nullptr;

protected:
    void printDocument() override;
    FindSpec findSpec() const override;
    bool askBeforeConversion(const Conversion& conversion) override;
    Outcome convertSaved(int targetType, ConvertedDocument* made) override;

    void buildToolbar() override;
    QWidget* buildHeader() override;
    QWidget* buildParty() override;
    QWidget* buildBottom() override;
    void bindBoxes() override;
    void setTabOrder() override;

private:
    bool isQuotation() const { return document_.isQuotation(); }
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
