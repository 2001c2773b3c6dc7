#include "reports/ledgers/accountledger.h"

#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "reports/common/reportsql.h"
#include "shell/appstate.h"

#include <algorithm>
#include <cmath>

namespace kavri::reports {

namespace {

const QStringList LedgerColumns = {"TranNo", "TranDate", "TranType", "d1", "TranRefLong", "TranRefShort", "AccCode",
                                   "desc", "Debit", "Credit", "Balance", "Status", "Serial", "FYID", "Cancel"};

// The lines of one account a ledger lists, as bound values: the account,
// the year, and the dates from `fromBound` up to before `toBound`.
struct LedgerLines {
    qint64 accCode = 0;
    int fyid = 0;
    QString fromBound;
    QString toBound;

    static QString condition()
    {
        return QStringLiteral("s.AccCode = ? AND s.DocFYID = ? AND s.DocCancel = 0 AND s.DocDate >= ? AND s.DocDate < ?"
                              " AND (s.Debit <> 0 OR s.Credit <> 0)");
    }
    // From `from` on (a later first date than the ledger's own, so that the
    // index is entered there).
    QVariantList params(const QVariant& from = {}) const
    {
        return {accCode, fyid, from.isNull() ? QVariant(fromBound) : from, toBound};
    }
};

// The listed lines of one day of the ledger: how many, their sums, and the
// row and the running balance they start at.
struct Day {
    QString date;
    int lines = 0;
    double debits = 0;
    double credits = 0;
    int firstRow = 0;
    double before = 0;
};

// The ledger's rows a page at a time, with the running balance and its side
// after each line, counted on from the brought-forward balance. A page goes
// on from the page before it when that is at hand; otherwise it starts at
// its day (the ledger's days, with their first row and the balance before
// them, are known) and sums the lines of that day before its first row.
class LedgerRows : public PagedRows {
public:
    LedgerRows(db::Db& db, LedgerLines lines, QList<Day> days, int count)
        : PagedRows(LedgerColumns, count), db_(db), lines_(std::move(lines)), days_(std::move(days))
    {
    }

protected:
    db::RowSet readPage(int first, int size, const db::RowSet* previous) override
    {
        if (previous && !previous->isEmpty()) {
            const int last = previous->count() - 1;
            const QVariant date = previous->value(last, u"TranDate");
            const QVariantList key = {date, previous->value(last, u"Serial")};
            return withBalances(query(date, QStringLiteral(" AND (s.DocDate, s.Serial) > (?, ?)"), key, size, 0),
                                signedBalance(*previous, last));
        }
        const auto after = std::upper_bound(days_.cbegin(), days_.cend(), first,
                                            [](int row, const Day& d) { return row < d.firstRow; });
        if (after == days_.cbegin())
            return db::RowSet(LedgerColumns);
        const Day& day = *(after - 1);
        const int skip = first - day.firstRow;
        double balance = day.before;
        if (skip > 0) {
            const db::RowSet earlier = db_.rows(
                QStringLiteral("SELECT SUM(Debit) AS Debits, SUM(Credit) AS Credits FROM"
                               " (SELECT s.Debit, s.Credit FROM SubTransactions s WHERE %1"
                               " ORDER BY s.DocDate, s.Serial LIMIT ?) e").arg(LedgerLines::condition()),
                lines_.params(day.date) << skip);
            balance += earlier.value(u"Debits").toDouble() - earlier.value(u"Credits").toDouble();
        }
        return withBalances(query(day.date, QString(), {}, size, skip), balance);
    }

private:
    db::RowSet query(const QVariant& from, const QString& after, const QVariantList& key, int size, int skip) const
    {
        static const QString sql = QStringLiteral(
            "SELECT s.TranNo, s.DocDate AS TranDate, s.DocType AS TranType, t.D1 AS d1,"
            " COALESCE(tt.Name, '') || ' No. ' || COALESCE(CAST(t.DocNo AS TEXT), '') AS TranRefLong,"
            " COALESCE(tt.short, '') || ' ' || COALESCE(CAST(t.DocNo AS TEXT), '') AS TranRefShort,"
            " s.AccCode, s.\"desc\", s.Debit, s.Credit, NULL AS Balance, NULL AS Status, s.Serial,"
            " s.DocFYID AS FYID, s.DocCancel AS Cancel"
            " FROM SubTransactions s"
            " LEFT JOIN Transactions t ON t.TranNo = s.TranNo"
            "%1"
            " WHERE %2%3"
            " ORDER BY s.DocDate, s.Serial LIMIT ? OFFSET ?");
        return db_.rows(sql.arg(masterJoin(Master::DocumentType, QStringLiteral("tt"), QStringLiteral("s.DocType")),
                                LedgerLines::condition(), after),
                        lines_.params(from) + key << size << skip);
    }

    static double signedBalance(const db::RowSet& rows, int pos)
    {
        const double balance = rows.value(pos, u"Balance").toDouble();
        return rows.value(pos, u"Status").toString() == QLatin1String("Credit") ? -balance : balance;
    }

    static db::RowSet withBalances(db::RowSet rows, double balance)
    {
        balance = roundMoney(balance);
        for (int i = 0; i < rows.count(); ++i) {
            balance = roundMoney(balance + rows.value(i, u"Debit").toDouble() - rows.value(i, u"Credit").toDouble());
            rows.setValue(i, u"Balance", std::fabs(balance));
            rows.setValue(i, u"Status", AccountLedger::side(balance));
        }
        rows.acceptChanges();
        return rows;
    }

    db::Db& db_;
    LedgerLines lines_;
    QList<Day> days_;
};

Column ledgerColumn(Column c, const QString& sheetCaption, double sheetWidth)
{
    c.sheetCaption = sheetCaption;
    c.sheetWidth = sheetWidth;
    return c;
}

} // namespace

AccountLedger::AccountLedger(db::Db& db, const shell::AppState& state) : db_(db), state_(state) {}

AccountLedger::~AccountLedger() = default;

const QList<Column>& AccountLedger::columns()
{
    static const QList<Column> columns = {
        ledgerColumn(dateColumn(QStringLiteral("TranDate"), QStringLiteral("      Date"), 1005), QStringLiteral("Date"), 12),
        ledgerColumn(textColumn(QStringLiteral("TranRefShort"), QStringLiteral("    Tran. No."), 1200, ColumnAlign::Centre),
                     QStringLiteral("Tran No"), 10),
        ledgerColumn(textColumn(QStringLiteral("d1"), QStringLiteral("   Reference No."), 1500, ColumnAlign::Centre),
                     QStringLiteral("Reference No."), 12),
        ledgerColumn(textColumn(QStringLiteral("desc"), QStringLiteral("Description"), 5595), QStringLiteral("Description"),
                     50),
        ledgerColumn(amountColumn(QStringLiteral("Debit"), QStringLiteral("         Debit"), 1410, true),
                     QStringLiteral("Debit"), 10),
        ledgerColumn(amountColumn(QStringLiteral("Credit"), QStringLiteral("         Credit"), 1410, true),
                     QStringLiteral("Credit"), 10),
        ledgerColumn(amountColumn(QStringLiteral("Balance"), QStringLiteral("       Balance"), 1410),
                     QStringLiteral("Balance"), 10),
        ledgerColumn(textColumn(QStringLiteral("Status"), QStringLiteral("  Status"), 795, ColumnAlign::Centre),
                     QStringLiteral("Status"), 10),
    };
    return columns;
}

Outcome AccountLedger::checkAccount(const QString& accName, Command command)
{
    if (!accName.isEmpty())
        return std::nullopt;
    return Failure{QStringLiteral("Select Account"), command == Command::Print
                                                         ? QStringLiteral("Select a valid account to print ledger.")
                                                         : QStringLiteral("Select a valid account to view ledger.")};
}

std::pair<QDate, QDate> AccountLedger::defaultPeriod(const shell::AppState& state, const QDate& today)
{
    if (today >= state.FYStartDate && today <= state.FYEndDate)
        return {today, today};
    return {state.FYStartDate, state.FYEndDate};
}

void AccountLedger::show(const Request& request)
{
    request_ = request;
    rows_.reset();
    LedgerLines lines{request.accCode, state_.CurrentFYID, DateBounds::first(), DateBounds::last()};
    if (request.period) {
        lines.fromBound = DateBounds::before(request.from);
        lines.toBound = DateBounds::through(request.to);
    }
    // The year's lines before the period: the balance brought forward. With a
    // first date after the last one it still holds every line before the
    // first date.
    broughtForwardShown_ = false;
    broughtForward_ = 0;
    if (request.period) {
        const db::RowSet earlier = db_.rows(
            QStringLiteral("SELECT COUNT(*) AS Lines, SUM(Debit) AS Debits, SUM(Credit) AS Credits FROM SubTransactions"
                           " WHERE AccCode = ? AND DocFYID = ? AND DocCancel = 0 AND DocDate < ?"),
            {lines.accCode, lines.fyid, lines.fromBound});
        broughtForwardShown_ = earlier.value(u"Lines").toInt() > 0;
        broughtForward_ = roundMoney(earlier.value(u"Debits").toDouble() - earlier.value(u"Credits").toDouble());
    }
    // The period's lines day by day, in one pass over the account's index:
    // the count and the totals, and where each day starts.
    const db::RowSet perDay = db_.rows(
        QStringLiteral("SELECT s.DocDate, COUNT(*) AS Lines, SUM(s.Debit) AS Debits, SUM(s.Credit) AS Credits"
                       " FROM SubTransactions s WHERE %1 GROUP BY s.DocDate ORDER BY s.DocDate")
            .arg(LedgerLines::condition()),
        lines.params());
    QList<Day> days;
    int count = 0;
    double debits = 0, credits = 0;
    for (int i = 0; i < perDay.count(); ++i) {
        Day d{perDay.value(i, 0).toString(), perDay.value(i, 1).toInt(), perDay.value(i, 2).toDouble(),
              perDay.value(i, 3).toDouble(), count, roundMoney(broughtForward_ + debits - credits)};
        count += d.lines;
        debits += d.debits;
        credits += d.credits;
        days << d;
    }
    totalDebit_ = roundMoney(debits);
    totalCredit_ = roundMoney(credits);
    closing_ = roundMoney(broughtForward_ + totalDebit_ - totalCredit_);
    lastListed_ = days.isEmpty() ? QDate() : db::sql::dateFrom(days.last().date);
    rows_ = std::make_unique<LedgerRows>(db_, lines, days, count);
}

int AccountLedger::lineCount() const
{
    return rows_ ? rows_->count() : 0;
}

QString AccountLedger::broughtForwardCaption() const
{
    return broughtForwardShown_ ? QStringLiteral("Balance Brought Forward  ") : QString();
}

QString AccountLedger::broughtForwardAmount() const
{
    return broughtForwardShown_ ? fmt::number(std::fabs(broughtForward_), QStringLiteral("0.00")) : QString();
}

QString AccountLedger::broughtForwardSide() const
{
    return broughtForwardShown_ ? side(broughtForward_) : QString();
}

QString AccountLedger::closingSide() const
{
    return lineCount() > 0 ? side(closing_) : QString();
}

QString AccountLedger::amountText(double value)
{
    return fmt::number(value, fmt::GridAmount);
}

QDate AccountLedger::endedOn(const QDate& today) const
{
    const QDate shownDay = std::min(today, state_.FYEndDate);
    return lastListed_.isValid() && lastListed_ > shownDay ? lastListed_ : shownDay;
}

QString AccountLedger::printPeriodLine(const QDate& today) const
{
    if (!request_.period)
        return QStringLiteral("Ledger For The Period Ended On  ") + fmt::date(endedOn(today), fmt::PrintDate);
    return QStringLiteral("Ledger For The Period From  ") + fmt::date(request_.from, fmt::PrintDate)
           + QStringLiteral("  To  ") + fmt::date(request_.to, fmt::PrintDate);
}

QString AccountLedger::sheetPeriodLine(const QDate& today) const
{
    if (!request_.period)
        return QStringLiteral("Ledger For The Period Ended On ") + fmt::date(endedOn(today), fmt::PrintDate);
    return QStringLiteral("Ledger For The Period From ") + fmt::date(request_.from, fmt::PrintDate)
           + QStringLiteral(" To ") + fmt::date(request_.to, fmt::PrintDate);
}

} // namespace kavri::reports
