#pragma once

#include "platform/core/failure.h"
#include "reports/common/columns.h"
#include "reports/common/rowsource.h"

#include <QDate>
#include <QString>

#include <memory>
#include <utility>

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
}

namespace kavri::reports {

// The account ledger (`AccLedgers`): the ledger lines of one account in the
// signed-in year, for the whole year or for a period with the balance brought
// forward from the year's earlier lines, with the running balance and its
// side after each line and the totals. Lines of cancelled documents and
// lines without an amount are left out; nothing is written to the book.
//
// The rows (`ListRst`) are read a page at a time: the grid asks for the
// pages it shows, the print and the export read them all in order. Each
// page is one query over the account's lines in date and line order (index
// SubTransactionsLedger), starting from the page before it when that is at
// hand, else from the line at its position with the balance of the lines
// before it summed in the index.
class AccountLedger {
public:
    struct Request {
        qint64 accCode = 0;
        QString accName;
        bool period = false; // DateOpt ticked: only the lines from `from` to `to`
        QDate from;
        QDate to;
    };
    enum class Command { View, Print };

    AccountLedger(db::Db& db, const shell::AppState& state);
    ~AccountLedger();

    // The grid's columns, which the print and the export take too.
    static const QList<Column>& columns();

    // Display and Excel ask for an account; Print with its own words.
    static Outcome checkAccount(const QString& accName, Command command);
    // The period a new window proposes: today for both dates inside the
    // signed-in year, else the year's first and last day.
    static std::pair<QDate, QDate> defaultPeriod(const shell::AppState& state, const QDate& today);

    // ShowLedger: the lines, the brought-forward balance and the totals of
    // the request. Throws db::DbError.
    void show(const Request& request);

    const Request& request() const { return request_; }
    bool shown() const { return rows_ != nullptr; }
    RowSource& rows() { return *rows_; }
    int lineCount() const;

    // The brought-forward line (`OBLbl1` to `OBLbl3`): shown with a period
    // that has lines of the year before it; empty texts otherwise.
    bool broughtForwardShown() const { return broughtForwardShown_; }
    double broughtForward() const { return broughtForward_; }
    QString broughtForwardCaption() const;
    QString broughtForwardAmount() const; // "0.00", without sign
    QString broughtForwardSide() const;

    // The totals (`TotalDr`, `TotalCr`) never hold the brought-forward
    // balance; the closing balance (`Balance`, `Status`) does. The side is
    // empty when no line is shown.
    double totalDebit() const { return totalDebit_; }
    double totalCredit() const { return totalCredit_; }
    double closingBalance() const { return closing_; }
    QString closingSide() const;
    static QString amountText(double value); // "0.00;(0.00)"

    // The heading line of the print ("Ledger For The Period From  ...") and
    // of the export (one blank where the print has two). A whole-year ledger
    // is "ended on" today, or on the year's last day once the year has ended,
    // or on the last date it lists when it lists lines dated after that.
    QString printPeriodLine(const QDate& today) const;
    QString sheetPeriodLine(const QDate& today) const;

    static QString side(double balance) { return balance < 0 ? QStringLiteral("Credit") : QStringLiteral("Debit"); }

private:
    // The day a whole-year ledger is "ended on".
    QDate endedOn(const QDate& today) const;

    db::Db& db_;
    const shell::AppState& state_;
    Request request_;
    std::unique_ptr<RowSource> rows_;
    bool broughtForwardShown_ = false;
    double broughtForward_ = 0;
    double totalDebit_ = 0;
    double totalCredit_ = 0;
    double closing_ = 0;
    QDate lastListed_;
};

} // namespace kavri::reports
