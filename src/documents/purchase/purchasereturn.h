#pragma once

#include "documents/common/model/ageingfigures.h"
#include "documents/purchase/purchasedocument.h"

#include <optional>

namespace kavri::documents {

// A purchase return (document type 25): a debit note against one earlier
// purchase bill of the vendor, goods sent back or a rate adjustment on goods
// kept. It posts the mirror of a bill (vendor and cash debited, expense and
// carriage credited), takes the goods out of stock when its nature and the
// purchase stock-movement flag say so, and lowers the bill's open payable.
class PurchaseReturn : public PurchaseDocument {
public:
    // NoteType: "Purchase Return (Reduces Inventory)", "Rate Adjustment (No
    // Change in Inventory)".
    enum NoteType { GoodsReturn = 0, RateAdjustment = 1 };

    PurchaseReturn(db::Db& db, shell::AppState& state);

    int noteType() const;

    // The purchase the return names: a saved bill of the year, not cancelled,
    // whose number stands in D2; with ofVendor, one of the vendor typed.
    struct SourceBill {
        qint64 tranNo = 0;
        qint64 docNo = 0;
        QDate date;
        QString vendorInvNo;
        QString vendorInvDate;
        qint64 party = 0;
    };
    std::optional<SourceBill> sourceBill(bool ofVendor) const;
    // ReturnSourceLookup: the vendor's invoice number and date and the bill's
    // own date of the purchase numbered in D2. False when there is none;
    // nothing changes then.
    bool ReturnSourceLookup();
    // What is open on the named bill of the vendor besides this return's own
    // share; none while the return names no such bill.
    std::optional<double> billOpenBalance() const;

    bool hasStockBox() const override { return false; }

protected:
    void resetDocument() override;
    Outcome checkReference() const override;
    Outcome checkReferenceParty() const override;
    Outcome checkSettlement() const override;
    void lockForSave(db::Transaction& tx) const override;
    HeaderRow headerRow() const override;
    QList<LedgerLine> ledgerLines() const override;
    QList<AgeingRow> ageingRows() const override;

private:
    static AgeingKey keyOf(const SourceBill& bill, int fyid);
};

} // namespace kavri::documents
