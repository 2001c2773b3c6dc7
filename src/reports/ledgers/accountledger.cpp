#include "reports/ledgers/accountledger.h"

#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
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
    QVariantList params() const { return {accCode, fyid, fromBound, toBound}; }
};

// The ledger's rows a page at a time, with the running balance and its side
// after each line, counted on from the brought-forward balance.
class LedgerRows : public PagedRows {
public:
    LedgerRows(db::Db& db, LedgerLines lines, int count, double broughtForward)
        : PagedRows(LedgerColumns, count), db_(db), lines_(std::move(lines)), broughtForward_(broughtForward)
    {
    }

protected:
    db::RowSet readPage(int first, int size, const db::RowSet* previous) override
    {
        if (first == 0)
            return withBalances(query(QString(), {}, size), broughtForward_);
        if (previous && !previous->isEmpty()) {
            const int last = previous->count() - 1;
            const QVariantList key = {previous->value(last, u"TranDate"), previous->value(last, u"Serial")};
            return withBalances(query(QStringLiteral(" AND (s.DocDate, s.Serial) > (?, ?)"), key, size),
                                signedBalance(*previous, last));
        }
        const db::RowSet start = db_.rows(
            QStringLiteral("SELECT s.DocDate, s.Serial FROM SubTransactions s WHERE %1"
                           " ORDER BY s.DocDate, s.Serial LIMIT 1 OFFSET ?").arg(LedgerLines::condition()),
            lines_.params() << first);
        if (start.isEmpty())
            return db::RowSet(LedgerColumns);
        const QVariantList key = {start.value(0, 0), start.value(0, 1)};
        const double before = db_.scalar(
            QStringLiteral("SELECT SUM(COALESCE(s.Debit, 0) - COALESCE(s.Credit, 0)) FROM SubTransactions s"
                           " WHERE %1 AND (s.DocDate, s.Serial) < (?, ?)").arg(LedgerLines::condition()),
            lines_.params() + key).toDouble();
        return withBalances(query(QStringLiteral(" AND (s.DocDate, s.Serial) >= (?, ?)"), key, size),
                            broughtForward_ + before);
    }

private:
    db::RowSet query(const QString& from, const QVariantList& key, int size) const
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
            " ORDER BY s.DocDate, s.Serial LIMIT ?");
        return db_.rows(sql.arg(masterJoin(Master::DocumentType, QStringLiteral("tt"), QStringLiteral("s.DocType")),
                                LedgerLines::condition(), from),
                        lines_.params() + key << size);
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
    double broughtForward_;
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
    // One pass over the account's lines of the year: those before the period
    // (the brought-forward balance) and those inside it (count and totals).
    // With a first date after the last one, the brought-forward balance still
    // holds every line before the first date.
    static const QString summary = QStringLiteral(
        "SELECT COUNT(CASE WHEN DocDate < ? THEN 1 END) AS Earlier,"
        " SUM(CASE WHEN DocDate < ? THEN COALESCE(Debit, 0) - COALESCE(Credit, 0) ELSE 0 END) AS BroughtForward,"
        " COUNT(CASE WHEN DocDate >= ? AND DocDate < ? AND (Debit <> 0 OR Credit <> 0) THEN 1 END) AS Lines,"
        " SUM(CASE WHEN DocDate >= ? AND DocDate < ? THEN COALESCE(Debit, 0) ELSE 0 END) AS Debits,"
        " SUM(CASE WHEN DocDate >= ? AND DocDate < ? THEN COALESCE(Credit, 0) ELSE 0 END) AS Credits"
        " FROM SubTransactions WHERE AccCode = ? AND DocFYID = ? AND DocCancel = 0 AND DocDate < ?");
    const QString& from = lines.fromBound;
    const QString& to = lines.toBound;
    const db::RowSet s = db_.rows(summary, {from, from, from, to, from, to, from, to, lines.accCode, lines.fyid,
                                            std::max(from, to)});
    broughtForwardShown_ = request.period && s.value(u"Earlier").toInt() > 0;
    broughtForward_ = broughtForwardShown_ ? roundMoney(s.value(u"BroughtForward").toDouble()) : 0.0;
    totalDebit_ = roundMoney(s.value(u"Debits").toDouble());
    totalCredit_ = roundMoney(s.value(u"Credits").toDouble());
    closing_ = roundMoney(broughtForward_ + totalDebit_ - totalCredit_);
    rows_ = std::make_unique<LedgerRows>(db_, lines, s.value(u"Lines").toInt(), broughtForward_);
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
    return std::min(today, state_.FYEndDate);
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
