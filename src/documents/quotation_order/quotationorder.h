#pragma once

#include "documents/common/model/itemdocument.h"
#include "documents/common/model/letterheadsetting.h"

namespace kavri::documents {

// A quotation (type 91) or a sale order (type 93): a priced offer to a
// customer, or the customer's order with his reference, delivery date and
// job. Neither moves stock (InvLedger 1) nor posts to the ledger. The total is
// the sum of the lines' gross amounts, before their discounts: a quotation's
// rounded to a whole number (halves to the even one), a sale order's with its
// cents. A new quotation starts with the business's default terms and
// conditions; each save stamps the business's default location.
class QuotationOrder : public ItemDocument {
public:
    enum class Kind { Quotation, SaleOrder };
    static constexpr qint64 WalkInCustomerAcc = 12001001;

    QuotationOrder(db::Db& db, shell::AppState& state, Kind kind);
    Kind kind() const { return kind_; }
    bool isQuotation() const { return kind_ == Kind::Quotation; }

    // The customer typed or picked: name, address, telephone, contact person
    // (quotations), terms and employee from the shared account list, and his
    // balance in the year. The name box is open for the walk-in customer only.
    void setPartyCode(const QString& code) { edit(u"partyCode", code); }
    bool partyNameLocked() const { return partyNameLocked_; }
    QString partyBalanceShown = QStringLiteral("0.00");

    double total() const { return amount(u"total"); }
    // The amount in words as the window shows it: the currency's name, the
    // words of the total and " only.".
    QString wordsShown() const;

    // The save's checks in order: number and date, (sale orders) the
    // customer's order reference, the customer, (sale orders) the job, the
    // employee, and amounts that fit.
    Outcome validate() const override;
    // A sale order is kept by its customer's order reference: an empty one
    // is refused.
    static Outcome checkCustomerOrderRef(const QString& reference);

    // The grid: item, description, quantity, unit, rate and amount; the
    // discounts, values and packing are kept but hidden.
    const QList<ItemGridColumn>& gridColumns() const override;
    // Only the quotation has the stock box beside its item list.
    bool hasStockBox() const override { return isQuotation(); }

    // The business's default terms and conditions of quotations, which every
    // new quotation starts with; and the conditions shown made the default.
    static QString defaultConditions(const db::Db& db);
    Outcome saveDefaultConditions();

protected:
    void resetDocument() override;
    void readDocument(const db::RowSet& header) override;
    void fieldEdited(QStringView member) override;
    void computeTotals() override;

private:
    void showParty();
    void stampDefaultLocation();
    QString conditionsToKeep(const QString& conditions) const;

    Kind kind_;
    bool partyNameLocked_ = true;
};

// The quotation's print setting: format 1 (the business header) or 11 (the
// business's own letterhead) in QF, its top margin in QTM, read by the
// prints as QuotationFormat and QuotationTopMargin.
LetterheadSetting quotationLetterhead();

} // namespace kavri::documents
