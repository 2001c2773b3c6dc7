#pragma once

#include "documents/common/window/goodswindow.h"
#include "documents/purchase_order/purchaseorder.h"

class QPlainTextEdit;

namespace kavri::documents {

// The purchase order window (type 92): the number, date, delivery date,
// terms of payment, job and employee beside the vendor frame (code, balance,
// name, address, telephone), the item grid with the total and its words,
// the terms and conditions with the button that makes them the default, and
// the remarks. It prints, keeps its print settings, and converts into an
// inward gate pass and a purchase bill.
class PurchaseOrders : public GoodsWindow {
    Q_OBJECT
public:
    explicit PurchaseOrders(shell::Session& session, QWidget* parent = nullptr);
    ~PurchaseOrders() override;

    PurchaseOrder& document() { return document_; }

    // Toolbar.
    QPushButton* ConvertBttn2 = nullptr; // "Convert I.G.P."
    QPushButton* ConvertBttn3 = nullptr; // "Convert Purchase"
    // Header.
    QLineEdit* D1Dt = nullptr;
    QComboBox* EmpList = nullptr;
    // The remarks.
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
    PurchaseOrder document_;
    QString vendorInvoiceNo_; // asked before a conversion into a purchase bill
};

} // namespace kavri::documents
