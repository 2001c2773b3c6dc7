#pragma once

#include "documents/common/window/tradewindow.h"
#include "documents/dispatch/dispatchdocument.h"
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
    QPushButton* SetBttn = nullptr;
    // Header.
    QComboBox* InvTypeList = nullptr;
    QLabel* ConvLbl = nullptr;
    QLabel* ConvLbl2 = nullptr;
    QLineEdit *D1 = nullptr, *D1Dt = nullptr, *D2 = nullptr, *D2Dt = nullptr;

    void ConvertBttn2_Click();
    void ConvertBttn3_Click();
    void EditBttnOpenFind();
    void SetBttn_Click();
    void NewAccountClick();
    void CustomerOrderLookup();

protected:
    void showDocument() override;
    void printDocument() override;
    void convertSaved(int afterSaveAction) override;
    QWidget* buildHeader() override;
    QWidget* buildParty() override;
    void showTotals() override;

private:
    void buildToolbar();
    void bindBoxes();
    void setTabOrder();
    void showParty();

    SaleInvoice invoice_;
};

} // namespace kavri::documents
