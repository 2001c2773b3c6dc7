#pragma once

#include "platform/core/failure.h"
#include "platform/db/rowset.h"
#include "reports/common/columns.h"
#include "reports/ledgers/trialbalance.h"

#include <QDate>

#include <optional>

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
}

namespace kavri::reports {

// The ledgers of many accounts printed at once (`PrintLedgers`): every
// account of the chart, the accounts of one main type or one sub type, or a
// range of codes, for the whole signed-in year or a period.
//
// Each line of the year that a ledger lists (a document not cancelled, a
// debit or a credit) keeps the running balance of its account after it,
// counted from the account's first line of the year in date and line order,
// as an absolute amount (`Balance`) beside its side (`Status`: "Debit" when
// zero or above, else "Credit"). The window stores them when it opens and
// again for the accounts it prints, so that a line saved meanwhile by
// another user prints its balance too; the print takes each line's balance
// and each account's closing balance from them.
class ManyLedgers {
public:
    using Selection = TrialBalance::Selection;
    using Control = TrialBalance::Control;
    using Refusal = TrialBalance::Refusal;

    struct Request {
        Selection selection = Selection::All;
        std::optional<qint64> mainType; // none when the list's text names none
        std::optional<qint64> subType;
        qint64 codeFrom = 0;            // 0 while a box holds no known account
        qint64 codeTo = 0;
        bool period = false;            // "For Period From"
        QDate from;                     // LedgerDt(0): also the brought-forward date without a period
        QDate to;                       // LedgerDt(1)
    };

    ManyLedgers(db::Db& db, const shell::AppState& state);

    // The columns of the printed lines.
    static const QList<Column>& columns();

    // The checks of Print, in order.
    static std::optional<Refusal> check(const Request& request);

    // Stores the running balances of the year's listed lines of every
    // account (none given) or of the selected ones, in one statement and one
    // transaction; only lines whose figures change are written. The refusal
    // of the database, or nothing.
    Outcome storeBalances(const Request* selected = nullptr);

    // The print's rows: one per selected account by code (AccCode,
    // AccountName, OpBalance, OpStatus, ClBalance, ClStatus), each with its
    // listed lines of the period in `ChildCmd` by date and line (TranNo,
    // TranDate, TranRefShort, AccCode, desc, Debit, Credit, Balance, Status,
    // Serial, FYID, Cancel). An account that has left the chart but has
    // lines in the year is printed under the name its lines carry. Throws
    // db::DbError.
    db::RowSet rows(const Request& request) const;

    // The period line of an account's heading: the period, or the day a
    // whole-year print ends on (today, the year's last day once the year has
    // ended, or the last date printed when later).
    static QString periodLine(const Request& request, const shell::AppState& state, const QDate& today,
                              const db::RowSet& rows);

private:
    db::Db& db_;
    const shell::AppState& state_;
};

} // namespace kavri::reports
