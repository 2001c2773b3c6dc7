#pragma once

#include "documents/common/window/tradewindow.h"
#include "documents/pos_return/salereturn.h"

class QComboBox;
class QDateEdit;
class QLineEdit;

namespace kavri::documents {

// The sale return window ("Sale Returns / Credit Notes"): the invoice the
// goods came back from, the nature of the note, the customer with his
// balance, the income account, the item grid and the totals with the cash
// paid back; it prints the credit note and its accounting voucher.
class SaleReturns : public TradeWindow {
    Q_OBJECT
public:
    explicit SaleReturns(shell::Session& session, QWidget* parent = nullptr);
    ~SaleReturns() override;

    SaleReturn& creditNote() { return return_; }

    // Header.
    QLineEdit* D1 = nullptr;
    QDateEdit* D1Dt = nullptr;
    QComboBox* NoteType = nullptr;

    void ReturnSourceLookup();

protected:
    void showDocument() override;
    void printDocument() override;
    FindSpec findSpec() const override;
    QWidget* buildHeader() override;
    void showTotals() override;

private:
    void bindBoxes();
    void setTabOrder();

    SaleReturn return_;
};

} // namespace kavri::documents
