#pragma once

#include "documents/common/model/goodsdocument.h"
#include "documents/common/model/letterheadsetting.h"

namespace kavri::documents {

// A delivery challan (type 94) or an outward gate pass (type 30): goods sent
// to a customer from one stock location, with the customer's order, the
// transport and the lines with their serials. Its lines move stock only when
// the stock-movement setting makes its kind the counting one; a document
// saved again keeps the setting it was first saved under. Its stock box and
// the stock in hand of its lines are the item's balance at its location.
// A new one is checked and saved as the goods document it is (a sale
// invoice's conversion saves its challan as one): a check of its own
// belongs in GoodsDocument.
class DispatchDocument : public GoodsDocument {
public:
    enum class Kind { DeliveryChallan, OutwardGatePass };

    DispatchDocument(db::Db& db, shell::AppState& state, Kind kind);
    static const DocumentType& typeOf(Kind kind);
    Kind kind() const { return kind_; }
    bool isChallan() const { return kind_ == Kind::DeliveryChallan; }

    // A line's stock in hand: the item's counted balance at the document's
    // location, without this document as saved, less what the document's
    // other lines of the item take.
    double ItemStockInHand(int row) const override;
    // The stock box: the same balance less every line of the item.
    ItemHistory itemHistory(const QString& itemCode) const override;

protected:
    void resetDocument() override;
    void readDocument(const db::RowSet& header) override;
    HeaderRow headerRow() const override;

private:
    double documentQuantity(const QString& itemCode, int exceptRow) const;

    Kind kind_;
    int storedInvLedger_ = 0;
};

// The challan's print setting: format 1 (the business header) or 2 (the
// business's own letterhead) in DCF, its top margin in DCTM, read by the
// prints as DCFormat and DCTopMargin.
LetterheadSetting challanLetterhead();

} // namespace kavri::documents
