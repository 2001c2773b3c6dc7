#pragma once

#include "reports/common/listreport.h"

namespace kavri::shell {
struct AppState;
}

namespace kavri::reports {

// The register of money received or paid (`ReceiptReport`, `PaymentReport`):
// one row per cash and bank receipt (39, 38) or payment (29, 28) of the
// signed-in year that is not cancelled, settlement and petty vouchers alike,
// with the amount, the withholding tax, the advance adjusted and the discount
// it settled; by number as a number, the cash and the bank voucher of one
// number side by side. The filters test the voucher's party (its code, and
// its type by the code's first five digits), its employee and its date. The
// rows are read a page at a time by key (index TransactionsReceipts or
// TransactionsPayments); the totals in one statement.
class MoneyRegister : public KeysetList {
public:
    enum class Kind { Receipts, Payments };

    MoneyRegister(db::Db& db, const shell::AppState& state, Kind kind);

    static QList<Filter> filters(Kind kind);
    static const QList<Column>& columns(Kind kind);
    static db::KeysetQuery query(Kind kind, int fyid, const Condition& filtered);

    QList<Filter> filters() const override { return filters(kind_); }
    const QList<Column>& gridColumns() const override { return columns(kind_); }
    db::KeysetQuery query(const Selection& chosen) const override;

    // ShowReport. Throws db::DbError.
    void show(const Condition& filtered) { select({filtered}); }

protected:
    // TRec, TWH, TAdv, TDis by field.
    QList<Sum> sums() const override;

private:
    const shell::AppState& state_;
    Kind kind_;
};

} // namespace kavri::reports
