#pragma once

#include "documents/common/model/goodsdocument.h"
#include "documents/common/model/letterheadsetting.h"

namespace kavri::documents {

// A quotation (type 91) or a sale order (type 93): a priced offer to a
// customer, or the customer's order with his reference, delivery date and
// job. Neither moves stock (InvLedger 1) nor posts to the ledger. The total is
// the sum of the lines' gross amounts, before their discounts: a quotation's
// rounded to a whole number (halves to the even one), a sale order's with its
// cents. A new quotation starts with the business's default terms and
// conditions; each save stamps the business's default location.
class QuotationOrder : public GoodsDocument {
public:
    enum class Kind { Quotation, SaleOrder };

    QuotationOrder(db::Db& db, shell::AppState& state, Kind kind);
    static const DocumentType& typeOf(Kind kind);
    Kind kind() const { return kind_; }
    bool isQuotation() const { return kind_ == Kind::Quotation; }

    // A sale order is kept by its customer's order reference: an empty one
    // is refused.
    static Outcome checkCustomerOrderRef(const QString& reference);

    // Only the quotation has the stock box beside its item list.
    bool hasStockBox() const override { return isQuotation(); }

    // The business's default terms and conditions of quotations, which every
    // new quotation starts with; and the conditions shown made the default.
    static QString defaultConditions(const db::Db& db);
    Outcome saveDefaultConditions() override;

protected:
    // A sale order's check before the customer's: its customer's order reference.
    Outcome checkReference() const override;
    void resetDocument() override;
    void readDocument(const db::RowSet& header) override;

private:
    QString conditionsToKeep(const QString& conditions) const;

    Kind kind_;
};

// The quotation's print setting: format 1 (the business header) or 11 (the
// business's own letterhead) in QF, its top margin in QTM, read by the
// prints as QuotationFormat and QuotationTopMargin.
LetterheadSetting quotationLetterhead();

} // namespace kavri::documents
