#pragma once

#include "platform/core/failure.h"
#include "platform/db/rowset.h"
#include "reports/common/columns.h"
#include "reports/common/workingrows.h"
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
// debit or a credit) prints the running balance of its account after it,
// counted from the account's first line of the year in date and line order,
// as an absolute amount (`Balance`) beside its side (`Status`: "Debit" when
// zero or above, else "Credit"). The print stores them, with the lines and
// their accounts' headings, as its own working rows (a temporary table of
// this connection, made again by each print), so that nothing any other
// report reads changes, and reads them back a page at a time.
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

    // Stores the print's working rows, in one statement: for each selected
    // account by code its heading (AccCode, AccountName, OpBalance, OpStatus,
    // ClBalance, ClStatus: the balance brought forward to the first date and
    // the one after its last line printed, else the brought-forward one) on
    // each of its listed lines of the period, by date and line (TranNo,
    // TranDate, TranRefShort, desc, Debit, Credit, Balance, Status, Serial,
    // FYID, Cancel), or on one row without a line (Serial null) where it
    // has none. An account that has left the chart but has lines in the year
    // is printed under the name its lines carry. `part`: only the rows of
    // that part of the print (every row by default). Throws db::DbError.
    void storeBalances(const Request& request, const WorkingRows::Part& part = {});
    // The statement storeBalances runs, for reading its plan.
    WorkingRows::Select balancesSelect(const Request& request, const WorkingRows::Part& part = {}) const;

    // What the print reads, a page at a time: the working rows of the
    // selected accounts in code order, stored a part of about `partRows`
    // rows at a time just before they are read, so that its first page
    // waits only for the accounts on it. The ledgers outlive the print.
    // Throws db::DbError.
    static constexpr int PartRows = 2000;
    report::RowBatches printBatches(const Request& request, int partRows = PartRows);

    // The working rows stored last, a page at a time in their order (what
    // the print reads). Throws db::DbError.
    RowSource& lines();
    // The same held: one row per account with its lines in `ChildCmd`.
    // Throws db::DbError.
    db::RowSet rows() const;
    // The last date of the year that a selected account lists a line on,
    // read from the book (a print stores its working rows a part at a
    // time), or none. Throws db::DbError.
    QDate lastDate(const Request& request) const;

    // The period line of an account's heading: the period, or the day a
    // whole-year print ends on (today, the year's last day once the year has
    // ended, or the last date printed when later).
    static QString periodLine(const Request& request, const shell::AppState& state, const QDate& today,
                              const QDate& lastPrinted);

private:
    db::Db& db_;
    const shell::AppState& state_;
    WorkingRows working_;
};

} // namespace kavri::reports
