#include "reports/ledgers/accountledger.h"

#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "reports/common/reportsql.h"
#include "shell/appstate.h"
#include "shell/keptsums.h"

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
    // The lines from `from` up to before `to` (the ledger's own dates when
    // not given).
    QVariantList params(const QString& from = {}, const QString& to = {}) const
    {
        return {accCode, fyid, from.isNull() ? fromBound : from, to.isNull() ? toBound : to};
    }
};

// A stretch of the ledger's dates whose listed lines are counted together: a
// whole month as the book keeps it (AccountMonths), or the part of a month
// at either end of the ledger's dates, counted from the lines. With its
// first row and the running balance before it.
struct Stretch {
    QString from; // the first date bound of its lines
    QString to;   // the bound after them
    int lines = 0;
    double debits = 0;
    double credits = 0;
    int firstRow = 0;
    double before = 0;
};

bool startsMonth(const QString& bound)
{
    return bound.mid(7) == QLatin1String("-01");
}

// "2027-04" after "2027-03".
QString monthAfter(const QString& month)
{
    return QDate::fromString(month + QStringLiteral("-01"), Qt::ISODate).addMonths(1).toString(QStringLiteral("yyyy-MM"));
}

// The ledger's stretches that hold listed lines, in date order, without
// their first rows and balances: at most two part months read from the
// lines, and the whole months between them as the book keeps them.
QList<Stretch> stretchesOf(db::Db& db, const LedgerLines& lines)
{
    QList<Stretch> out;
    const auto part = [&](const QString& from, const QString& to) {
        if (from >= to)
            return;
        const db::RowSet r = db.rows(
            QStringLiteral("SELECT COUNT(*) AS Lines, SUM(s.Debit) AS Debits, SUM(s.Credit) AS Credits"
                           " FROM SubTransactions s WHERE %1").arg(LedgerLines::condition()),
            lines.params(from, to));
        if (r.value(u"Lines").toInt() > 0)
            out << Stretch{from, to, r.value(u"Lines").toInt(), r.value(u"Debits").toDouble(),
                           r.value(u"Credits").toDouble(), 0, 0};
    };
    const QString fromMonth = lines.fromBound.left(7);
    const QString toMonth = lines.toBound.left(7);
    if (fromMonth >= toMonth) {
        part(lines.fromBound, lines.toBound);
        return out;
    }
    QString firstWhole = fromMonth;
    if (!startsMonth(lines.fromBound)) {
        firstWhole = monthAfter(fromMonth);
        part(lines.fromBound, firstWhole + QStringLiteral("-01"));
    }
    const db::RowSet months = db.rows(
        QStringLiteral("SELECT Month, Listed, Debit, Credit FROM AccountMonths"
                       " WHERE FYID = ? AND AccCode = ? AND Month >= ? AND Month < ? AND Listed > 0 ORDER BY Month"),
        {lines.fyid, lines.accCode, firstWhole, toMonth});
    for (int i = 0; i < months.count(); ++i) {
        const QString month = months.value(i, u"Month").toString();
        out << Stretch{month + QStringLiteral("-01"), monthAfter(month) + QStringLiteral("-01"),
                       months.value(i, u"Listed").toInt(), months.value(i, u"Debit").toDouble(),
                       months.value(i, u"Credit").toDouble(), 0, 0};
    }
    part(toMonth + QStringLiteral("-01"), lines.toBound);
    return out;
}

// The date of the last line the stretch lists.
QDate lastDateIn(db::Db& db, const LedgerLines& lines, const Stretch& stretch)
{
    return db::sql::dateFrom(db.scalar(QStringLiteral("SELECT s.DocDate FROM SubTransactions s WHERE %1"
                                                      " ORDER BY s.DocDate DESC, s.Serial DESC LIMIT 1")
                                           .arg(LedgerLines::condition()),
                                       lines.params(stretch.from, stretch.to)));
}

// The ledger's rows a page at a time, with the running balance and its side
// after each line, counted on from the brought-forward balance. A page goes
// on from the page before it when that is at hand; otherwise it starts in
// its stretch (whose first row and the balance before it are known) after
// the lines of the stretch before its first row, summed in the index.
class LedgerRows : public PagedRows {
public:
    LedgerRows(db::Db& db, LedgerLines lines, QList<Stretch> stretches, int count)
        : PagedRows(LedgerColumns, count), db_(db), lines_(std::move(lines)), stretches_(std::move(stretches))
    {
    }

protected:
    db::RowSet readPage(int first, int size, const db::RowSet* previous) override
    {
        if (previous && !previous->isEmpty()) {
            const int last = previous->count() - 1;
            const QVariant date = previous->value(last, u"TranDate");
            return withBalances(query(date.toString(), {date, previous->value(last, u"Serial")}, size),
                                signedBalance(*previous, last));
        }
        const auto after = std::upper_bound(stretches_.cbegin(), stretches_.cend(), first,
                                            [](int row, const Stretch& s) { return row < s.firstRow; });
        if (after == stretches_.cbegin())
            return db::RowSet(LedgerColumns);
        const Stretch& stretch = *(after - 1);
        const int skip = first - stretch.firstRow;
        if (skip == 0)
            return withBalances(query(stretch.from, {}, size), stretch.before);
        // The lines of the stretch before the page: their sums, and the key
        // of the last of them, which the page goes on from.
        const QString earlier = QStringLiteral("SELECT s.DocDate, s.Serial, s.Debit, s.Credit FROM SubTransactions s"
                                               " WHERE %1 ORDER BY s.DocDate, s.Serial")
                                    .arg(LedgerLines::condition());
        const QVariantList params = lines_.params(stretch.from, stretch.to);
        const db::RowSet sums = db_.rows(
            QStringLiteral("SELECT SUM(e.Debit) AS Debits, SUM(e.Credit) AS Credits FROM (%1 LIMIT ?) e").arg(earlier),
            QVariantList(params) << skip);
        const db::RowSet key = db_.rows(earlier + QStringLiteral(" LIMIT 1 OFFSET ?"), QVariantList(params) << skip - 1);
        const double balance = stretch.before + sums.value(u"Debits").toDouble() - sums.value(u"Credits").toDouble();
        return withBalances(query(stretch.from, {key.value(u"DocDate"), key.value(u"Serial")}, size), balance);
    }

private:
    // The page of lines from `from` on, after the line of `key` (date and
    // serial) when one is given.
    db::RowSet query(const QString& from, const QVariantList& key, int size) const
    {
        static const QString sql = QStringLiteral(
            "SELECT s.TranNo, s.DocDate AS TranDate, s.DocType AS TranType, s.DocD1 AS d1,"
            " COALESCE(%1, '') || ' No. ' || COALESCE(CAST(s.DocNo AS TEXT), '') AS TranRefLong,"
            " COALESCE(%2, '') || ' ' || COALESCE(CAST(s.DocNo AS TEXT), '') AS TranRefShort,"
            " s.AccCode, s.\"desc\", s.Debit, s.Credit, NULL AS Balance, NULL AS Status, s.Serial,"
            " s.DocFYID AS FYID, s.DocCancel AS Cancel"
            " FROM SubTransactions s"
            " WHERE %3%4"
            " ORDER BY s.DocDate, s.Serial LIMIT ?");
        const QString after = key.isEmpty() ? QString() : QStringLiteral(" AND (s.DocDate, s.Serial) > (?, ?)");
        const QString type = QStringLiteral("s.DocType");
        return db_.rows(sql.arg(masterValue(Master::DocumentType, QStringLiteral("Name"), type),
                                masterValue(Master::DocumentType, QStringLiteral("short"), type),
                                LedgerLines::condition(), after),
                        lines_.params(from) + key << size);
    }

    static double signedBalance(const db::RowSet& rows, int pos)
    {
        const double balance = rows.value(pos, u"Balance").toDouble();
        return rows.value(pos, u"Status").toString() == QLatin1String("Credit") ? -balance : balance;
    }

    static db::RowSet withBalances(db::RowSet rows, double balance)
    {
        static const int debit = int(LedgerColumns.indexOf(QStringLiteral("Debit")));
        static const int credit = int(LedgerColumns.indexOf(QStringLiteral("Credit")));
        static const int shown = int(LedgerColumns.indexOf(QStringLiteral("Balance")));
        static const int status = int(LedgerColumns.indexOf(QStringLiteral("Status")));
        static const QVariant sides[] = {AccountLedger::side(-1), AccountLedger::side(1)};
        balance = roundMoney(balance);
        for (int i = 0; i < rows.count(); ++i) {
            balance = roundMoney(balance + rows.value(i, debit).toDouble() - rows.value(i, credit).toDouble());
            rows.setValue(i, shown, std::fabs(balance));
            rows.setValue(i, status, sides[balance < 0 ? 0 : 1]);
        }
        rows.acceptChanges();
        return rows;
    }

    db::Db& db_;
    LedgerLines lines_;
    QList<Stretch> stretches_;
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
            QStringLiteral("SELECT SUM(b.Lines) AS Lines, SUM(b.Debit) AS Debits, SUM(b.Credit) AS Credits FROM (%1) b")
                .arg(shell::accountsBefore(QStringLiteral("Lines, Debit, Credit"),
                                           QStringLiteral("1, COALESCE(Debit, 0), COALESCE(Credit, 0)"),
                                           QStringLiteral("AccCode = ?"))),
            shell::atParams(lines.fyid, shell::MonthSplit::at(lines.fromBound), {lines.accCode}));
        broughtForwardShown_ = earlier.value(u"Lines").toLongLong() > 0;
        broughtForward_ = roundMoney(earlier.value(u"Debits").toDouble() - earlier.value(u"Credits").toDouble());
    }
    // The period's stretches: how many lines each lists, their totals, and
    // the row and the balance each starts at.
    QList<Stretch> stretches = stretchesOf(db_, lines);
    int count = 0;
    double debits = 0, credits = 0;
    for (Stretch& s : stretches) {
        s.firstRow = count;
        s.before = roundMoney(broughtForward_ + debits - credits);
        count += s.lines;
        debits += s.debits;
        credits += s.credits;
    }
    totalDebit_ = roundMoney(debits);
    totalCredit_ = roundMoney(credits);
    closing_ = roundMoney(broughtForward_ + totalDebit_ - totalCredit_);
    lastListed_ = stretches.isEmpty() ? QDate() : lastDateIn(db_, lines, stretches.last());
    rows_ = std::make_unique<LedgerRows>(db_, lines, stretches, count);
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
