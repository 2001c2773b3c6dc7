#pragma once

#include "documents/common/model/itemdocument.h"

namespace kavri::documents {

// An inward gate pass (type 20): goods that arrive from a vendor at one
// stock location, with our purchase order, the vendor's delivery challan,
// the transport and the lines with their serials and packing; no ledger
// lines, no ageing rows. Its lines move stock only when the stock-movement
// setting makes inward gate passes the counting document of the inward side.
// Its total is the sum of the lines' gross amounts, rounded to a whole number
// (halves to the even one); the window does not show it.
class InwardGatePass : public ItemDocument {
public:
    InwardGatePass(db::Db& db, shell::AppState& state);

    // The vendor typed or picked: name, address, telephone and terms from
    // the shared account list.
    void setPartyCode(const QString& code) { edit(u"partyCode", code); }
    // The purchase order number left: the order's date, when the year holds
    // that order and it is not cancelled (PurchaseOrderLookup).
    bool lookUpOrderDate();

    double total() const { return amount(u"total"); }

    // The save's checks in order: number and date, vendor, job, location,
    // and amounts that fit.
    Outcome validate() const override;

    // The grid shows the item, description, quantity, unit and packing; the
    // prices are kept but hidden.
    const QList<ItemGridColumn>& gridColumns() const override;
    bool hasStockBox() const override { return false; }

protected:
    void resetDocument() override;
    void fieldEdited(QStringView member) override;
    void computeTotals() override;

private:
    void showParty();
};

} // namespace kavri::documents
