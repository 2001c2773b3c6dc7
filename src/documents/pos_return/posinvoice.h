#pragma once

#include "documents/sale_invoice/saleinvoice.h"

namespace kavri::documents {

// A point-of-sale invoice: a sale invoice of the counter (type 32 with
// Text12 "0", numbered in the sale-invoice series), always settled on the
// spot. Its whole net total is received into the account debited (a cash or
// bank account); the customer's account is never posted and the receivable
// is written fully paid. What the customer hands over only shows the change:
// it is stored nowhere. A line filled from a code starts with a quantity of 1.
class PosInvoice : public SaleInvoice {
public:
    // PayMode: "Cash", "Cheque", "Credit Card", "Demand Draft", "Pay Order",
    // "Online Transfer", stored by position.
    static const QStringList& payModes();

    PosInvoice(db::Db& db, shell::AppState& state);

    int invoiceType() const override { return 0; }
    int payMode() const;

    // The account debited (ACodeTxt) and its name (Acc).
    void setDebitCode(const QString& code) { edit(u"debitCode", code); }
    QString debitCode() const { return text(u"debitCode"); }
    QString debitName;

    // The amount tendered (Received in the tender panel) and the change
    // (Balance): tendered less net total, negative while short.
    double tendered() const { return tendered_; }
    void setTendered(double amount);
    double change() const;

    // Leaving the customer box: a code that names no account of the chart
    // (or no code at all) becomes the walk-in customer.
    void PartyCodeLostFocus();

    // The save's checks in order; the first refusal stops the save.
    Outcome validate() const override;
    std::optional<Failure> saveQuestion() const override { return std::nullopt; }

    // The stock box beside the item list shows the item's stock in hand, its
    // price, category and description; no history of sales.
    bool showsItemHistory() const override { return false; }
    void pickItem(int row, const QString& itemCode) override;

protected:
    void resetDocument() override;
    void readDocument(const db::RowSet& header) override;
    void fieldEdited(QStringView member) override;
    bool receivesNetTotal() const override { return true; }
    QList<LedgerLine> ledgerLines() const override;

private:
    void showDebitAccount();
    bool debitsCashOrBank() const;

    double tendered_ = 0;
};

} // namespace kavri::documents
