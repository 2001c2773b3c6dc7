#include "reports/ledgers/manyledgers.h"

#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "platform/shaping/shape.h"
#include "reports/common/reportsql.h"
#include "shell/appstate.h"
#include "shell/keptsums.h"

#include <algorithm>
#include <cmath>

namespace kavri::reports {

namespace {

// The selected accounts as a condition over an account code, with its values.
struct Chosen {
    QString sql;
    QVariantList params;
};

Chosen chosen(const ManyLedgers::Request& r, const QString& code)
{
    switch (r.selection) {
    case ManyLedgers::Selection::All:
        break;
    case ManyLedgers::Selection::MainType:
        return {code + QStringLiteral(" IN (SELECT AccCode FROM AccLevel3 WHERE Level1ID = ?)"), {r.mainType.value_or(0)}};
    case ManyLedgers::Selection::SubType:
        return {code + QStringLiteral(" IN (SELECT AccCode FROM AccLevel3 WHERE Level2ID = ?)"), {r.subType.value_or(0)}};
    case ManyLedgers::Selection::Range:
        return {code + QStringLiteral(" >= ? AND ") + code + QStringLiteral(" <= ?"), {r.codeFrom, r.codeTo}};
    }
    return {QStringLiteral("1 = 1"), {}};
}

// The lines a ledger lists: of the year, of documents not cancelled, with a
// debit or a credit.
const QString Listed =
    QStringLiteral("s.DocFYID = ? AND s.DocCancel = 0 AND (s.Debit <> 0 OR s.Credit <> 0)");

QString sideOf(double balance)
{
    return balance < 0 ? QStringLiteral("Credit") : QStringLiteral("Debit");
}

} // namespace

ManyLedgers::ManyLedgers(db::Db& db, const shell::AppState& state) : db_(db), state_(state) {}

const QList<Column>& ManyLedgers::columns()
{
    static const QList<Column> columns = {
        dateColumn(QStringLiteral("TranDate"), QStringLiteral("Date"), 1152),
        textColumn(QStringLiteral("TranRefShort"), QStringLiteral("Tran. No."), 1152, ColumnAlign::Centre),
        textColumn(QStringLiteral("desc"), QStringLiteral("Description"), 3165),
        amountColumn(QStringLiteral("Debit"), QStringLiteral("Debit"), 1440, true),
        amountColumn(QStringLiteral("Credit"), QStringLiteral("Credit"), 1440, true),
        amountColumn(QStringLiteral("Balance"), QStringLiteral("Balance"), 1440),
        textColumn(QStringLiteral("Status"), QStringLiteral("Status"), 570, ColumnAlign::Centre),
    };
    return columns;
}

std::optional<ManyLedgers::Refusal> ManyLedgers::check(const Request& request)
{
    const QString typeTitle = QStringLiteral("Select Account Type");
    const QString codeTitle = QStringLiteral("Select Account Code");
    switch (request.selection) {
    case Selection::All:
        break;
    case Selection::MainType:
        if (!request.mainType)
            return Refusal{{typeTitle, QStringLiteral("Select correct main account type to print ledgers.")},
                           Control::MainType};
        break;
    case Selection::SubType:
        if (!request.subType)
            return Refusal{{typeTitle, QStringLiteral("Select correct sub account type to print ledgers.")},
                           Control::SubType};
        break;
    case Selection::Range:
        if (request.codeFrom == 0)
            return Refusal{{codeTitle, QStringLiteral("Select account code to start from.")}, Control::CodeFrom};
        if (request.codeTo == 0)
            return Refusal{{codeTitle, QStringLiteral("Select account code to end at.")}, Control::CodeTo};
        break;
    }
    return std::nullopt;
}

Outcome ManyLedgers::storeBalances(const Request* selected)
{
    // The running balance of each listed line in its account's order, in
    // cents, written where it differs from the stored one.
    const Chosen accounts = selected ? chosen(*selected, QStringLiteral("s.AccCode")) : Chosen{QStringLiteral("1 = 1"), {}};
    const QString sql =
        QStringLiteral("UPDATE SubTransactions SET Balance = r.Balance, Status = r.Status FROM"
                       " (SELECT Serial, abs(Run) AS Balance, CASE WHEN Run < 0 THEN 'Credit' ELSE 'Debit' END AS Status"
                       " FROM (SELECT s.Serial, ROUND(SUM(COALESCE(s.Debit, 0) - COALESCE(s.Credit, 0))"
                       " OVER (PARTITION BY s.AccCode ORDER BY s.DocDate, s.Serial ROWS UNBOUNDED PRECEDING) * 100) / 100"
                       " AS Run FROM SubTransactions s WHERE %1 AND (%2)) w) r"
                       " WHERE SubTransactions.Serial = r.Serial AND (SubTransactions.Balance IS NULL"
                       " OR SubTransactions.Balance <> r.Balance OR SubTransactions.Status IS NULL"
                       " OR SubTransactions.Status <> r.Status)")
            .arg(Listed, accounts.sql);
    return savedOrRefused(db_, [&] { db_.exec(sql, QVariantList{state_.CurrentFYID} + accounts.params); });
}

db::RowSet ManyLedgers::rows(const Request& request) const
{
    const int year = state_.CurrentFYID;
    const QString fromBound = request.period ? DateBounds::before(request.from) : DateBounds::first();
    const QString toBound = request.period ? DateBounds::through(request.to) : DateBounds::last();
    const QString period = QStringLiteral(" AND s.DocDate >= ? AND s.DocDate < ?");

    // The accounts: the chart's selected ones, and those of the year's lines
    // that the chart no longer holds; the balance brought forward to the
    // first date, and the line each closes on.
    const Chosen inChart = chosen(request, QStringLiteral("a.AccCode"));
    const Chosen gone = chosen(request, QStringLiteral("m.AccCode"));
    const Chosen opened = chosen(request, QStringLiteral("AccCode"));
    const QString accounts =
        QStringLiteral("SELECT p.AccCode, p.AccountName, o.Diff, l.Balance AS LastBalance, l.Status AS LastStatus FROM"
                       " (SELECT a.AccCode, a.AccName AS AccountName FROM AccLevel3 a WHERE %1"
                       " UNION ALL SELECT m.AccCode,"
                       " (SELECT MAX(s.AccName) FROM SubTransactions s WHERE s.AccCode = m.AccCode AND s.DocFYID = ?)"
                       " FROM (SELECT DISTINCT AccCode FROM AccountMonths WHERE FYID = ? AND Listed > 0) m"
                       " WHERE NOT EXISTS (SELECT 1 FROM AccLevel3 x WHERE x.AccCode = m.AccCode) AND %2) p"
                       " LEFT JOIN (SELECT AccCode, SUM(Dif) AS Diff FROM (%3) g GROUP BY AccCode) o ON o.AccCode = p.AccCode"
                       " LEFT JOIN SubTransactions l ON l.Serial = (SELECT s.Serial FROM SubTransactions s"
                       " WHERE s.AccCode = p.AccCode AND %4%5 ORDER BY s.DocDate DESC, s.Serial DESC LIMIT 1)"
                       " ORDER BY p.AccCode")
            .arg(inChart.sql, gone.sql,
                 shell::accountsBefore(QStringLiteral("AccCode, Debit - Credit AS Dif"),
                                       QStringLiteral("AccCode, COALESCE(Debit, 0) - COALESCE(Credit, 0)"), opened.sql),
                 Listed, period);
    const db::RowSet found =
        db_.rows(accounts, inChart.params + QVariantList{year, year} + gone.params
                               + shell::atParams(year, shell::MonthSplit::at(DateBounds::before(request.from)),
                                                 opened.params)
                               + QVariantList{year, fromBound, toBound});

    db::RowSet parents(QStringList{"AccCode", "AccountName", "OpBalance", "OpStatus", "ClBalance", "ClStatus"});
    for (int i = 0; i < found.count(); ++i) {
        const double opening = roundMoney(found.value(i, u"Diff").toDouble());
        const bool closes = !found.value(i, u"LastStatus").isNull();
        parents.addRow({found.value(i, u"AccCode"), found.value(i, u"AccountName"), std::fabs(opening), sideOf(opening),
                        closes ? found.value(i, u"LastBalance") : QVariant(std::fabs(opening)),
                        closes ? found.value(i, u"LastStatus") : QVariant(sideOf(opening))});
    }
    parents.acceptChanges();

    const Chosen lined = chosen(request, QStringLiteral("s.AccCode"));
    const db::RowSet lines = db_.rows(
        QStringLiteral("SELECT s.TranNo, s.DocDate AS TranDate,"
                       " COALESCE(tt.short, '') || ' ' || COALESCE(CAST(s.DocNo AS TEXT), '') AS TranRefShort,"
                       " s.AccCode, s.\"desc\", s.Debit, s.Credit, s.Balance, s.Status, s.Serial,"
                       " s.DocFYID AS FYID, s.DocCancel AS Cancel"
                       " FROM SubTransactions s%1"
                       " WHERE %2%3 AND %4 ORDER BY s.AccCode, s.DocDate, s.Serial")
            .arg(masterJoin(Master::DocumentType, QStringLiteral("tt"), QStringLiteral("s.DocType")), Listed, period,
                 lined.sql),
        QVariantList{year, fromBound, toBound} + lined.params);
    db::RowSet shaped =
        shaping::attach(parents, QStringLiteral("ChildCmd"), QStringLiteral("AccCode"), lines, QStringLiteral("AccCode"));
    shaped.moveFirst();
    return shaped;
}

QString ManyLedgers::periodLine(const Request& request, const shell::AppState& state, const QDate& today,
                                const db::RowSet& rows)
{
    if (request.period)
        return QStringLiteral("Ledger For The Period From  ") + fmt::date(request.from, fmt::PrintDate)
               + QStringLiteral("  To  ") + fmt::date(request.to, fmt::PrintDate);
    QDate endedOn = today > state.FYEndDate ? state.FYEndDate : today;
    for (int i = 0; i < rows.count(); ++i) {
        const db::RowSet lines = shaping::chapter(rows, i, u"ChildCmd");
        if (!lines.isEmpty())
            endedOn = std::max(endedOn, db::sql::dateFrom(lines.value(lines.count() - 1, u"TranDate")));
    }
    return QStringLiteral("Ledger For The Period Ended On  ") + fmt::date(endedOn, fmt::PrintDate);
}

} // namespace kavri::reports
