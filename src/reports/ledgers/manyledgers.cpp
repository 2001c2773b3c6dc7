#include "reports/ledgers/manyledgers.h"

#include "platform/core/format.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "platform/shaping/shape.h"
#include "reports/common/reportsql.h"
#include "shell/appstate.h"
#include "shell/keptsums.h"

#include <algorithm>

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


} // namespace

ManyLedgers::ManyLedgers(db::Db& db, const shell::AppState& state)
    : db_(db), state_(state),
      working_(db, QStringLiteral("Ledgers"),
               {"AccCode INTEGER", "AccountName TEXT", "OpBalance REAL", "OpStatus TEXT", "ClBalance REAL",
                "ClStatus TEXT", "TranNo INTEGER", "TranDate TEXT", "TranRefShort TEXT", "\"desc\" TEXT", "Debit REAL",
                "Credit REAL", "Balance REAL", "Status TEXT", "Serial INTEGER", "FYID INTEGER", "Cancel INTEGER"})
{
}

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

void ManyLedgers::storeBalances(const Request& request)
{
    const int year = state_.CurrentFYID;
    const QString fromBound = request.period ? DateBounds::before(request.from) : DateBounds::first();
    const QString toBound = request.period ? DateBounds::through(request.to) : DateBounds::last();

    // The accounts: the chart's selected ones, and those of the year's lines
    // that the chart no longer holds, with the balance brought forward to
    // the first date.
    const Chosen inChart = chosen(request, QStringLiteral("a.AccCode"));
    const Chosen gone = chosen(request, QStringLiteral("m.AccCode"));
    const Chosen opened = chosen(request, QStringLiteral("AccCode"));
    const QString accounts =
        QStringLiteral("SELECT p.AccCode, p.AccountName, ROUND(COALESCE(o.Diff, 0) * 100) / 100 AS Opening FROM"
                       " (SELECT a.AccCode, a.AccName AS AccountName FROM AccLevel3 a WHERE %1"
                       " UNION ALL SELECT m.AccCode,"
                       " (SELECT MAX(s.AccName) FROM SubTransactions s WHERE s.AccCode = m.AccCode AND s.DocFYID = ?)"
                       " FROM (SELECT DISTINCT AccCode FROM AccountMonths WHERE FYID = ? AND Listed > 0) m"
                       " WHERE NOT EXISTS (SELECT 1 FROM AccLevel3 x WHERE x.AccCode = m.AccCode) AND %2) p"
                       " LEFT JOIN (SELECT AccCode, SUM(Dif) AS Diff FROM (%3) g GROUP BY AccCode) o ON o.AccCode = p.AccCode")
            .arg(inChart.sql, gone.sql,
                 shell::accountsBefore(QStringLiteral("AccCode, Debit - Credit AS Dif"),
                                       QStringLiteral("AccCode, COALESCE(Debit, 0) - COALESCE(Credit, 0)"), opened.sql));
    const QVariantList accountParams =
        inChart.params + QVariantList{year, year} + gone.params
        + shell::atParams(year, shell::MonthSplit::at(DateBounds::before(request.from)), opened.params);

    // The listed lines of the period with the running balance of the year
    // after each (in cents), and the one after the account's last line.
    const Chosen lined = chosen(request, QStringLiteral("s.AccCode"));
    const QString lines =
        QStringLiteral("SELECT r.*, FIRST_VALUE(r.Run) OVER (PARTITION BY r.AccCode ORDER BY r.TranDate DESC, r.Serial DESC)"
                       " AS LastRun FROM (SELECT s.TranNo, s.DocDate AS TranDate,"
                       " COALESCE(tt.short, '') || ' ' || COALESCE(CAST(s.DocNo AS TEXT), '') AS TranRefShort,"
                       " s.AccCode, s.\"desc\", s.Debit, s.Credit, s.Serial, s.DocFYID AS FYID, s.DocCancel AS Cancel,"
                       " ROUND(SUM(COALESCE(s.Debit, 0) - COALESCE(s.Credit, 0)) OVER (PARTITION BY s.AccCode"
                       " ORDER BY s.DocDate, s.Serial ROWS UNBOUNDED PRECEDING) * 100) / 100 AS Run"
                       " FROM SubTransactions s%1 WHERE %2 AND (%3)) r WHERE r.TranDate >= ? AND r.TranDate < ?")
            .arg(masterJoin(Master::DocumentType, QStringLiteral("tt"), QStringLiteral("s.DocType")), Listed, lined.sql);
    const QVariantList lineParams = QVariantList{year} + lined.params + QVariantList{fromBound, toBound};

    const auto side = [](const QString& amount) {
        return QStringLiteral("CASE WHEN %1 < 0 THEN 'Credit' ELSE 'Debit' END").arg(amount);
    };
    working_.fill(QStringLiteral("SELECT ROW_NUMBER() OVER (ORDER BY h.AccCode, w.TranDate, w.Serial), h.AccCode,"
                                 " h.AccountName, ABS(h.Opening), %1, ABS(COALESCE(w.LastRun, h.Opening)), %2, w.TranNo,"
                                 " w.TranDate, w.TranRefShort, w.\"desc\", w.Debit, w.Credit, ABS(w.Run),"
                                 " CASE WHEN w.Run IS NULL THEN NULL ELSE %3 END, w.Serial, w.FYID, w.Cancel"
                                 " FROM (%4) h LEFT JOIN (%5) w ON w.AccCode = h.AccCode")
                      .arg(side(QStringLiteral("h.Opening")), side(QStringLiteral("COALESCE(w.LastRun, h.Opening)")),
                           side(QStringLiteral("w.Run")), accounts, lines),
                  accountParams + lineParams);
}

RowSource& ManyLedgers::lines()
{
    return working_.rows();
}

db::RowSet ManyLedgers::rows() const
{
    const db::RowSet parents = db_.rows(
        QStringLiteral("SELECT AccCode, AccountName, OpBalance, OpStatus, ClBalance, ClStatus FROM %1 w"
                       " WHERE w.Pos = (SELECT MIN(x.Pos) FROM %1 x WHERE x.AccCode = w.AccCode) ORDER BY AccCode")
            .arg(working_.table()));
    const db::RowSet lines = db_.rows(
        QStringLiteral("SELECT TranNo, TranDate, TranRefShort, AccCode, \"desc\", Debit, Credit, Balance, Status, Serial,"
                       " FYID, Cancel FROM %1 WHERE Serial IS NOT NULL ORDER BY Pos")
            .arg(working_.table()));
    db::RowSet shaped =
        shaping::attach(parents, QStringLiteral("ChildCmd"), QStringLiteral("AccCode"), lines, QStringLiteral("AccCode"));
    shaped.moveFirst();
    return shaped;
}

QDate ManyLedgers::lastDate() const
{
    return db::sql::dateFrom(db_.scalar(QStringLiteral("SELECT MAX(TranDate) FROM ") + working_.table()));
}

QString ManyLedgers::periodLine(const Request& request, const shell::AppState& state, const QDate& today,
                                const QDate& lastPrinted)
{
    if (request.period)
        return QStringLiteral("Ledger For The Period From  ") + fmt::date(request.from, fmt::PrintDate)
               + QStringLiteral("  To  ") + fmt::date(request.to, fmt::PrintDate);
    QDate endedOn = today > state.FYEndDate ? state.FYEndDate : today;
    if (lastPrinted.isValid())
        endedOn = std::max(endedOn, lastPrinted);
    return QStringLiteral("Ledger For The Period Ended On  ") + fmt::date(endedOn, fmt::PrintDate);
}

} // namespace kavri::reports
