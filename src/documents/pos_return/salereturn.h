#pragma once

#include "documents/common/model/ageingfigures.h"
#include "documents/sale_invoice/saledocument.h"

#include <optional>

namespace kavri::documents {

// A sale return (document type 35): a credit note against one earlier sale
// invoice of the customer (a sales tax, sale or point-of-sale invoice), goods
// taken back or a rate allowed on goods kept. It posts the mirror of a sale
// (income and carriage debited, cash and customer credited), brings the
// goods back into stock when its nature and the purchase stock-movement flag
// say so, and lowers the invoice's open receivable by the part credited to
// the customer.
class SaleReturn : public SaleDocument {
public:
    static constexpr qint64 SaleReturnDefaultAcc = 40001002;

    // NoteType: "Sale Return (Increases Inventory)", "Rate Adjustment (No
    // Change in Inventory)".
    enum NoteType { GoodsReturn = 0, RateAdjustment = 1 };
    static const QStringList& noteTypes();

    SaleReturn(db::Db& db, shell::AppState& state);

    int noteType() const;

    // The invoice the return names: a saved invoice of the year, not
    // cancelled, whose number stands in D1; with ofCustomer, one of the
    // customer typed.
    struct SourceInvoice {
        qint64 tranNo = 0;
        qint64 docNo = 0;
        QDate date;
        qint64 party = 0;
    };
    std::optional<SourceInvoice> sourceInvoice(bool ofCustomer) const;
    // ReturnSourceLookup: the date of the invoice numbered in D1 goes into
    // the invoice date. False when there is none; nothing changes then.
    bool ReturnSourceLookup();
    // What is open on the named invoice of the customer besides this
    // return's own share; none while the return names no such invoice.
    std::optional<double> invoiceOpenBalance() const;

    // The save's checks in their order; the first refusal stops the save.
    Outcome validate() const override;

    bool hasStockBox() const override { return false; }

protected:
    void resetDocument() override;
    HeaderRow headerRow() const override;
    QList<LedgerLine> ledgerLines() const override;
    QList<AgeingRow> ageingRows() const override;
    // The invoice named and what is open on it, read again inside the save
    // under the customer's lock.
    void lockForSave(db::Transaction& tx) const override;
    Outcome checkInsideSave() const override;

private:
    Outcome checkLines() const;
    Outcome checkSettlement() const;
    // The cash paid back and the part credited to the customer, as the
    // postings read them: never below zero.
    double refund() const;
    double credited() const;
};

} // namespace kavri::documents
