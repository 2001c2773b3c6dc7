#pragma once

#include "documents/common/model/goodsdocument.h"
#include "documents/common/model/letterheadsetting.h"

namespace kavri::documents {

// A purchase order (type 92): what the business orders from a vendor, with
// the delivery date, the terms of payment, a job, an employee and the terms
// and conditions printed on it. It never moves stock (InvLedger 1) and posts
// nothing to the ledger. Its total is the sum of the lines' amounts to the
// cent, the figure its print adds up. A new order starts with the business's
// default terms and conditions; each save stamps the business's default
// location.
class PurchaseOrder : public GoodsDocument {
public:
    PurchaseOrder(db::Db& db, shell::AppState& state);

    bool hasStockBox() const override { return false; }
    // An order line has no product serials.
    bool hasProductSerials() const override { return false; }

    // The business's default terms and conditions of purchase orders, which
    // every new order starts with; and the conditions shown made the default.
    static QString defaultConditions(const db::Db& db);
    Outcome saveDefaultConditions() override;

protected:
    void resetDocument() override;
    void readDocument(const db::RowSet& header) override;
};

// The purchase order's print setting: format 1 (the business header) or 2
// (the business's own letterhead) in POF, its top margin in POTM, read by
// the print as POFormat and POTopMargin.
LetterheadSetting purchaseOrderLetterhead();

} // namespace kavri::documents
