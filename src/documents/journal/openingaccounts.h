#pragma once

#include "documents/common/model/doubleentrylines.h"
#include "platform/core/failure.h"

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
}

namespace kavri::documents {

// The accounts' opening balances of the signed-in year: the ledger lines of
// the year's opening voucher as its grid edits them, padded to a row for
// every account of the chart and 500 more. A save writes the lines as they
// stand, each described "Balance Brought Forward", in one transaction;
// debits and credits that differ do not stop it, but its warning says by how
// much. The voucher's header is never changed here.
class OpeningAccounts {
public:
    static constexpr qint64 CustomersType = 120;
    static constexpr qint64 VendorsType = 210;

    OpeningAccounts(db::Db& db, shell::AppState& state);

    DoubleEntryLines lines;
    // Hears of every change of the lines, after the model has noted it.
    std::function<void()> changed;

    // The opening voucher's key; 0 while the year has none (a save makes it).
    qint64 voucher() const { return voucher_; }
    bool modified() const { return modified_; }

    // The voucher's lines as stored, padded; the edits go.
    void load();
    // Writes the lines in one transaction; the lines are then read back as
    // stored. The refusal names the cause.
    Outcome save();
    // Saves one line alone, with the amount written on one side of it (the
    // other side emptied), and what `alsoWrite` writes into the voucher, in
    // one transaction: the save of a party's open invoices or bills. The
    // voucher's other lines stay as stored and the other edits of the grid
    // stay unsaved; a refusal puts the line back as it was.
    Outcome saveLine(int row, DoubleEntryLines::Column side, double amount,
                     const std::function<void(qint64 voucher)>& alsoWrite);
    // After a save: the warning that the debits and credits differ, if they do.
    std::optional<Failure> balanceWarning() const;
    QString differenceText() const;

    // Whether a line's open invoices (a customer's, under main type 120) or
    // open bills (a vendor's, under 210) may be given; the refusal otherwise.
    Outcome checkPendingInvoices(int row) const;
    Outcome checkPendingBills(int row) const;

    // The next line after `current` whose account name holds the text,
    // wrapping to the top; -1 when no line does.
    int findNext(const QString& text, int current) const;

private:
    int accountCount() const;
    void writeLines();
    void writeLine(int row);

    db::Db& db_;
    shell::AppState& state_;
    qint64 voucher_ = 0;
    bool modified_ = false;
};

} // namespace kavri::documents
