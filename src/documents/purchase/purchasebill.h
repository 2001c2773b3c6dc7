#pragma once

#include "documents/common/model/ageingfigures.h"
#include "documents/purchase/purchasedocument.h"

namespace kavri::documents {

// A purchase bill (document type 22): goods bought from a vendor. Its lines
// come into stock as the purchase stock-movement flag says; it posts the
// expense, carriage, cash and vendor lines and becomes an open payable.
class PurchaseBill : public PurchaseDocument {
public:
    PurchaseBill(db::Db& db, shell::AppState& state);

    // PurchaseOrderLookup: the date of the purchase order of the year, not
    // cancelled, whose number stands in D2, into its date (D2Date). False when
    // there is none; nothing changes then.
    bool PurchaseOrderLookup();

    // What returns and payments have settled of the bill shown (0 while adding).
    double settledByOthers() const;

protected:
    void readDocument(const db::RowSet& header) override;
    Outcome checkSettlement() const override;
    void lockForSave(db::Transaction& tx) const override;
    QList<LedgerLine> ledgerLines() const override;
    QList<AgeingRow> ageingRows() const override;

private:
    AgeingKey key() const;
    SettledDocument settledDocument() const;
    AgeingKey storedKey_;
};

} // namespace kavri::documents
