#pragma once

#include "documents/common/model/itemdocument.h"

namespace kavri::documents {

// The item grid of an order, a challan or a gate pass: wide columns, the
// quantity in the column the document stores it in (StockIn, StockOut). An
// order shows its rate and amount; a challan or gate pass shows the packing
// instead. The discount columns are kept but never shown.
QList<ItemGridColumn> goodsGridColumns(const QString& quantityColumn, bool priced);

// A document of goods for a party on one side of trade, with no ledger lines
// and no ageing rows: the quotation and the sale order, the purchase order,
// the delivery challan and the gate passes. The party's details come from
// the shared account list as his code is typed; the name box is open for the
// walk-in customer only; a document that shows the party's balance in the
// year keeps it as shown. A new challan or gate pass starts with the time of
// supply set to now. The total is the sum of the lines' gross amounts,
// rounded to a whole number (halves to the even one) or to the cent, with its
// words. The lines go out on the sale side and in on the purchase side.
class GoodsDocument : public ItemDocument {
public:
    // The quotation and the orders are priced; a challan's or gate pass's
    // prices are kept but not shown.
    enum class Priced { No, Yes };
    // A total rounded to a whole number (halves to the even one), or to the cent.
    enum class Rounding { Whole, Cents };
    // A new challan or outward gate pass is this document of the sale side,
    // unpriced, its total a whole number: its checks and its save are these,
    // and a conversion into one (the sale invoice's) fills and saves one so.
    GoodsDocument(db::Db& db, shell::AppState& state, const DocumentType& type, Trade trade, Priced priced,
                  Rounding rounding);

    // The party typed or picked.
    void setPartyCode(const QString& code) { edit(u"partyCode", code); }

    double total() const { return amount(u"total"); }
    // A quotation or an order: its grid shows the rate and amount, its party
    // frame the balance, its window the total.
    bool priced() const { return priced_ == Priced::Yes; }
    // The amount in words as the window shows it: the currency's name, the
    // words of the total and " only.".
    QString wordsShown() const;
    // The order number left: its date from the year's order of that number
    // (the customer's sale order on the sale side, the business's purchase
    // order on the purchase side), when there is one. False when none.
    bool lookUpOrderDate();
    // The conditions shown made those every new document of the type starts
    // with, where the type keeps default terms and conditions (the quotation,
    // the purchase order).
    virtual Outcome saveDefaultConditions() { return std::nullopt; }

    // The save's checks in order: number and date, the type's own
    // reference (checkReference), the party, the job, the location where it
    // is picked (a challan's or gate pass's), the employee where the type
    // keeps one, and amounts that fit.
    Outcome validate() const override;

    // The grid: the item, description, quantity and unit, with the rate and
    // amount (priced documents) or the packing (the others); the rest is kept
    // but hidden.
    const QList<ItemGridColumn>& gridColumns() const override;

protected:
    void resetDocument() override;
    void readDocument(const db::RowSet& header) override;
    void fieldEdited(QStringView member) override;
    void computeTotals() override;

    virtual Outcome checkReference() const { return std::nullopt; }

private:
    Outcome checkParty() const;
    Outcome checkJob() const;
    Outcome checkLocation() const;
    Outcome checkEmployee() const;
    Outcome checkAmountsFit() const;
    void showParty();
    void showBalance(const QString& code);

    Priced priced_;
    Rounding rounding_;
};

} // namespace kavri::documents
