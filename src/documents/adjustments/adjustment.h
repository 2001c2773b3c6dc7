#pragma once

#include "documents/adjustments/stockdocument.h"

namespace kavri::documents {

// An inventory adjustment: stock added (type 45) or reduced (type 47) at one
// location, and optionally for one job, without a sale or a purchase. Its
// lines are valued at cost: a line's rate starts at the item's cost. The
// direction of its lines (StockIn or StockOut) is the only thing the two
// kinds do differently, besides the sides of their two ledger lines between
// purchases and the cost of inventory adjusted, each for the total. A reduce
// adjustment may take out more than the stock in hand.
class Adjustment : public StockDocument {
public:
    enum class Kind { Add, Reduce };
    static constexpr qint64 PurchasesAcc = 50001002;
    static constexpr qint64 AdjustedAcc = 50001005;

    Adjustment(db::Db& db, shell::AppState& state, Kind kind);
    Kind kind() const { return kind_; }

    // The save's checks in order: number and date, location, job, employee;
    // then amounts that fit and a total not below zero, so that what is
    // posted balances.
    Outcome validate() const override;

protected:
    void writeLines(qint64 tranNo, const shell::LineCopies& copies) override;
    QList<LedgerLine> ledgerLines() const override;

private:
    Kind kind_;
};

} // namespace kavri::documents
