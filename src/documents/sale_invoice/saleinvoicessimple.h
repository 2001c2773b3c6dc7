/*
 * Declares the window that edits one sale invoice, held inside the window itself. The base window
 * works through the overrides, while the private methods are steps of the constructor. The widget
 * pointers are null until those steps have run.
 */
#pragma once

#include "documents/common/window/tradewindow.h"
#include "documents/sale_invoice/saleinvoice.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace kavri::documents {

// The sale invoice window: header, customer, item grid, totals; the
// reference document window.
class SaleInvoicesSimple : public TradeWindow {
    Q_OBJECT
public:
    explicit SaleInvoicesSimple(shell::Session& session, QWidget* parent = nullptr);
    ~SaleInvoicesSimple() override;

    SaleInvoice& invoice() { return invoice_; }

    // Toolbar.
    QPushButton* ConvertBttn2 = nullptr;
    QPushButton* ConvertBttn3 = nullptr;
    // Header.
    QComboBox* InvTypeList = nullptr;
    QLabel* ConvLbl = nullptr;
    QLabel* ConvLbl2 = nullptr;
    // D1 and D1Dt edit the number and date of the purchase order, D2 and D2Dt those of the
    // delivery challan.
    QLineEdit *D1 = nullptr, *D1Dt = nullptr, *D2 = nullptr, *D2Dt = nullptr;

    void SetBttn_Click() override;
    void CustomerOrderLookup();

protected:
    void showDocument() override;
    void printDocument() override;
    Outcome convertSaved(int targetType, ConvertedDocument* made) override;
    FindSpec findSpec() const override;
    QWidget* buildHeader() override;
    void showTotals() override;

private:
    void buildToolbar();
    void bindBoxes();
    void setTabOrder();

    // Destroyed before the base window, so the destructor releases the widgets first.
    SaleInvoice invoice_;
};

} // namespace kavri::documents
