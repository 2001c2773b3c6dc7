#pragma once

#include "documents/adjustments/stockdocument.h"

namespace kavri::documents {

// An inventory transfer (type 43): goods moved out of one location and job
// and into another, valued at their purchase price. Every line typed is an
// out-line at the from-location and from-job; each save writes for it an
// in-line with the same line number, item, quantity, prices and serials at
// the to-location and to-job (its packing stays on the out-line). So stock
// by location or by job sees the goods leave one place and arrive at the
// other, while an item's stock over every place stays as it was. A transfer
// posts no ledger lines and may be saved without lines, between the same
// location (two jobs of it), never with a line below zero (it moves stock
// one way: stock goes back by a transfer the other way).
class Transfer : public StockDocument {
public:
    Transfer(db::Db& db, shell::AppState& state);

    // The save's checks in order: number and date, both locations, both
    // jobs, employee, amounts that fit, no line below zero, a total not
    // below zero.
    Outcome validate() const override;

protected:
    Outcome checkOneWay() const;
    void writeLines(qint64 tranNo, const shell::LineCopies& copies) override;
};

} // namespace kavri::documents
