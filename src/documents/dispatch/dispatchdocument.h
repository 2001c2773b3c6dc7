#pragma once

#include "documents/common/model/itemdocument.h"
#include "documents/common/model/letterheadsetting.h"

namespace kavri::documents {

// A delivery challan (type 94) or an outward gate pass (type 30): goods sent
// to a customer from one stock location, with the customer's order, the
// transport and the lines with their serials; no ledger lines, no ageing
// rows. Its lines move stock only when the stock-movement setting makes its
// kind the counting one; a document saved again keeps the setting it was
// first saved under. Its total is the sum of the lines' gross amounts,
// rounded to a whole number (halves to the even one).
class DispatchDocument : public ItemDocument {
public:
    enum class Kind { DeliveryChallan, OutwardGatePass };
    static constexpr qint64 WalkInCustomerAcc = 12001001;

    DispatchDocument(db::Db& db, shell::AppState& state, Kind kind);
    Kind kind() const { return kind_; }
    bool isChallan() const { return kind_ == Kind::DeliveryChallan; }

    // The customer typed or picked: name, address, telephone and terms from
    // the shared account list; the name box is open for the walk-in customer
    // only.
    void setPartyCode(const QString& code) { edit(u"partyCode", code); }
    bool partyNameLocked() const { return partyNameLocked_; }
    // The customer's order number left: its date from the year's sale
    // order of that number, when there is one (CustomerOrderLookup).
    void lookUpOrderDate();

    double total() const { return amount(u"total"); }

    // The save's checks in order: number and date, customer, job, location,
    // and amounts that fit.
    Outcome validate() const override;

    // The grid shows the item, description, quantity, unit and packing; the
    // prices are kept but hidden.
    const QList<ItemGridColumn>& gridColumns() const override;
    // A line's stock in hand: the item's counted balance at the document's
    // location, without this document as saved, less what the document's
    // other lines of the item take.
    double ItemStockInHand(int row) const override;
    // The stock box: the same balance less every line of the item.
    ItemHistory itemHistory(const QString& itemCode) const override;

protected:
    void resetDocument() override;
    void readDocument(const db::RowSet& header) override;
    void fieldEdited(QStringView member) override;
    void computeTotals() override;
    HeaderRow headerRow() const override;

private:
    void showParty();
    double documentQuantity(const QString& itemCode, int exceptRow) const;

    Kind kind_;
    bool partyNameLocked_ = true;
    int storedInvLedger_ = 0;
};

// The challan's print setting: format 1 (the business header) or 2 (the
// business's own letterhead) in DCF, its top margin in DCTM, read by the
// prints as DCFormat and DCTopMargin.
LetterheadSetting challanLetterhead();

} // namespace kavri::documents
