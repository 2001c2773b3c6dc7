#pragma once

#include "platform/core/failure.h"
#include "platform/db/rowset.h"

#include <optional>

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
}

namespace kavri::documents {

// Carries what an earlier financial year ended with into the signed-in
// year's opening voucher, each import in one transaction. An import replaces
// what the voucher held on its side, so carrying a year twice gives one set
// of balances, not two. The source year is only read.
//
// Accounts: the balance of every balance-sheet account (13001001 "Closing
// Inventory" carried as 50001001 "Opening Inventory"), the year's profit as a
// credit (a loss as a debit) of 32001001 "Accumulated Profit & Loss", made
// when the chart lacks it, and every invoice and bill the year left open
// with what is open of it. The closing stock is valued at the source year's
// year-end cost, so that the opening inventory and the carried stock agree.
//
// Stock: per item and location that moved in the source year (services and
// items no longer in the catalogue left out), the quantity it ended with,
// zero and below zero too, at that year-end cost.
class YearImport {
public:
    YearImport(db::Db& db, const shell::AppState& state);

    // Every financial year: FYID, Abbreviation, FinancialYearStart, by abbreviation.
    const db::RowSet& years() const { return years_; }

    // The year chosen must be one of the list, and earlier than the signed-in one.
    Outcome checkSource(std::optional<int> fyid) const;
    // The questions before an import, each naming what it replaces: the
    // balances and open invoices and bills already in the signed-in year's
    // opening voucher, typed or carried; its opening stock at every location.
    Failure accountsQuestion() const;
    Failure stockQuestion() const;

    Outcome importAccounts(int sourceYear);
    Outcome importStock(int sourceYear);

private:
    QString yearStart(int fyid) const;
    void ensureProfitAccount();
    void carryAccounts(int sourceYear, qint64 voucher);
    void carryOpenDocuments(int sourceYear, qint64 voucher);
    void carryStock(int sourceYear, qint64 voucher);
    db::RowSet yearEndStock(int sourceYear) const;

    db::Db& db_;
    const shell::AppState& state_;
    db::RowSet years_;
};

} // namespace kavri::documents
