#pragma once

#include "platform/core/failure.h"
#include "platform/db/rowset.h"
#include "reports/common/columns.h"
#include "reports/common/filters.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
}

namespace kavri::reports {

// The trial balance (`AccBalances`): the balances of a selection of accounts
// (all, one main type, one sub type, or a range of codes) for a period, in
// six columns (opening balance and side, the period's debits and credits,
// closing balance and side) or in two (the closing balance as a debit or a
// credit). The counted lines are the signed-in year's lines of documents not
// cancelled: the opening is before the first date, the closing on or before
// the last date, the period is the closing less the opening. Both forms come
// from one grouped query over the months the book keeps (AccountMonths) before
// each date's month and the lines of its part month (index SubTransactionsDate).
//
// Every command (Display, Print, Excel) refreshes both forms with the year's
// closing-stock voucher dated the last date (closingstock.h, nothing kept),
// then prints or exports what the grids show.
// Each account's debits and credits of the signed-in year's documents not
// cancelled, before the period's first date (ODebits, OCredits) and on or
// before its last date (CDebits, CCredits), with its name, main type and sub
// type, by code: one row per account with lines up to the last date. `joins`
// and `where` narrow the accounts after the grouping (over `g.AccCode` and
// the account `a`), with their values in `params`. Throws db::DbError.
db::RowSet accountSums(db::Db& db, int fyid, const Period& period, const QString& joins, const QString& where,
                       const QVariantList& params);

// The six-column rows of the accounts' sums (accountSums): opening
// balance and side, the period's debits and credits, closing balance and
// side, for every account with a figure to show, and their totals.
struct SixColumns {
    db::RowSet rows;
    double opening = 0;
    double debits = 0;
    double credits = 0;
    double closing = 0;
};
SixColumns sixColumnRows(const db::RowSet& sums);

class TrialBalance {
public:
    enum class Selection { All, MainType, SubType, Range };
    enum class Form { SixColumn, TwoColumn };
    enum class Command { Display, Print, Excel };

    struct Request {
        Selection selection = Selection::All;
        std::optional<qint64> mainType; // the main type chosen; none when the list's text names none
        std::optional<qint64> subType;
        qint64 codeFrom = 0;            // the range's accounts; 0 while a box holds no valid account
        qint64 codeTo = 0;
        QDate from;                     // BalDt(0)
        QDate to;                       // BalDt(1)
    };

    // The control a refusal sends the focus to.
    enum class Control { MainType, SubType, CodeFrom, CodeTo };
    struct Refusal {
        Failure failure;
        Control control;
    };

    TrialBalance(db::Db& db, const shell::AppState& state);

    static const QList<Column>& columns(Form form);

    // The selection check of the three commands, in order; Print has its own
    // words for the main and the sub type. Neither the dates nor the order of
    // the range's codes are checked.
    static std::optional<Refusal> check(const Request& request, Command command);

    // The main types, each as its name and its nature in brackets, sorted by
    // that text (MainType, TypeID); the sub types of one, by name.
    db::RowSet mainTypes() const;
    db::RowSet subTypes(qint64 typeId) const;

    // Both forms for the request, read with the closing-stock voucher dated
    // the last date at the stored costs in a transaction that keeps nothing.
    // Refused ("Invalid Date") when the last date lies before the first, and
    // when the closing stock is; the forms are left as they were then.
    // Throws db::DbError.
    Outcome refresh(const Request& request);

    const Request& request() const { return request_; }
    // The period the forms count, as the print and the sheet head them:
    // "From", the first date, "To" and the last, `blanks` around the dates.
    QString periodLine(const QString& blanks) const;
    // TrialRst: one row per account with a figure to show, by code.
    const db::RowSet& sixColumnRows() const { return six_; }
    // TrialRst2: one row per account whose closing balance is not zero.
    const db::RowSet& twoColumnRows() const { return two_; }
    const db::RowSet& rows(Form form) const { return form == Form::SixColumn ? six_ : two_; }

    // The totals bars: opening and closing as the amount and its side
    // ("1250.00  Debit ", "80.00 Credit "), the rest as amounts "0.00; (0.00)".
    double openingTotal() const { return openingTotal_; }
    double debitTotal() const { return debitTotal_; }
    double creditTotal() const { return creditTotal_; }
    double closingTotal() const { return closingTotal_; }
    double twoColumnDebit() const { return twoDebit_; }
    double twoColumnCredit() const { return twoCredit_; }
    static QString balanceText(double total); // OpenBalance, CloseBalance
    static QString amountText(double total);  // TotalDr, TotalCr, TDr, TCr

    // What a print lays out: grouped by main type and sub type, each group
    // heading with the closing balance of its accounts, for every selection
    // but a range; the grid's rows, flat, for a range.
    bool printsGrouped() const { return request_.selection != Selection::Range; }
    db::RowSet printRows(Form form) const;
    static QString printLayout(Form form, bool grouped);

private:
    db::RowSet groupedRows(const db::RowSet& accountRows) const;

    db::Db& db_;
    const shell::AppState& state_;
    Request request_;
    db::RowSet accounts_; // every selected account with lines up to the last date, with its four sums
    db::RowSet six_;
    db::RowSet two_;
    double openingTotal_ = 0;
    double debitTotal_ = 0;
    double creditTotal_ = 0;
    double closingTotal_ = 0;
    double twoDebit_ = 0;
    double twoCredit_ = 0;
};

} // namespace kavri::reports
