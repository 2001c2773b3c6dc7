#pragma once

#include "platform/db/rowset.h"
#include "reports/common/columns.h"
#include "reports/common/filters.h"

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
}

namespace kavri::reports {

// The balances of one class of accounts for a period (`CustomerBalances`,
// `VendorBalances`, `CashBalances`): per account its opening balance at the
// period's first date, the period's debits and credits and its closing
// balance at the last date, from the signed-in year's documents not
// cancelled. Every account of the class with any of those figures is listed,
// a party settled to nothing included, so that the totals balance; the
// filters (a type, and for customers the employee, sector, regions and the
// department of the account's employee) narrow the accounts. By code.
class PartyBalances {
public:
    enum class Kind { Customers, Vendors, Cash };

    PartyBalances(db::Db& db, const shell::AppState& state, Kind kind);

    // The filters of the kind's window, in the order of its panel.
    static QList<Filter> filters(Kind kind);
    static const QList<Column>& columns();

    // ShowBalances: the accounts that the ticked filters keep. Throws db::DbError.
    void show(const Period& period, const Condition& filtered);

    Kind kind() const { return kind_; }
    const Period& period() const { return period_; }
    const db::RowSet& rows() const { return rows_; }
    double openingTotal() const { return opening_; }
    double debitTotal() const { return debits_; }
    double creditTotal() const { return credits_; }
    double closingTotal() const { return closing_; }

private:
    db::Db& db_;
    const shell::AppState& state_;
    Kind kind_;
    Period period_;
    db::RowSet rows_;
    double opening_ = 0;
    double debits_ = 0;
    double credits_ = 0;
    double closing_ = 0;
};

} // namespace kavri::reports
