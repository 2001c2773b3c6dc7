#include "reports/ledgers/journalreport.h"

#include "platform/core/format.h"
#include "reports/common/reportsql.h"
#include "shell/appstate.h"

namespace kavri::reports {

namespace {

// The lines a journal lists: the year's lines dated in the period that
// carry an amount, cancelled or not.
const QString Lines = QStringLiteral("s.DocFYID = ? AND s.DocDate >= ? AND s.DocDate < ? AND (s.Debit <> 0 OR s.Credit <> 0)");

// The same days kept (JournalDays), with the same values.
const QString KeptDays = QStringLiteral("k.FYID = ? AND k.Day >= ? AND k.Day < ?");

QVariantList linesParams(int fyid, const Period& period)
{
    return {fyid, DateBounds::before(period.from), DateBounds::through(period.to)};
}

} // namespace

JournalReport::JournalReport(db::Db& db, const shell::AppState& state) : KeysetList(db), state_(state) {}

const QList<Column>& JournalReport::columns()
{
    static const QList<Column> columns = {
        textColumn(QStringLiteral("TranRefShort"), QStringLiteral("   Tran. No."), 1200, ColumnAlign::Centre),
        dateColumn(QStringLiteral("TranDate"), QStringLiteral("      Date"), 1005),
        numberColumn(QStringLiteral("AccCode"), QStringLiteral("Account Code"), 1320, ColumnAlign::Centre),
        textColumn(QStringLiteral("AccName"), QStringLiteral("Account Name"), 3000),
        textColumn(QStringLiteral("desc"), QStringLiteral("Description"), 3800),
        amountColumn(QStringLiteral("Debit"), QStringLiteral("          Debit"), 1500, true),
        amountColumn(QStringLiteral("Credit"), QStringLiteral("          Credit"), 1500, true),
        yesNoColumn(QStringLiteral("Cancel"), QStringLiteral("   Cancel"), 1000, QStringLiteral("Cancelled")),
    };
    return columns;
}

db::KeysetQuery JournalReport::query(int fyid, const Period& period)
{
    db::KeysetQuery q;
    q.columns = QStringLiteral(
        "s.TranNo, s.DocDate AS TranDate, s.DocType AS TranType,"
        " COALESCE(tt.Name, '') || ' No. ' || COALESCE(CAST(s.DocNo AS TEXT), '') AS TranRefLong,"
        " COALESCE(tt.short, '') || ' ' || COALESCE(CAST(s.DocNo AS TEXT), '') AS TranRefShort,"
        " s.AccCode, s.AccName, s.\"desc\", s.Debit, s.Credit, s.DocFYID AS FYID, s.DocCancel AS Cancel, s.Serial");
    q.from = QStringLiteral("FROM SubTransactions s")
             + masterJoin(Master::DocumentType, QStringLiteral("tt"), QStringLiteral("s.DocType"));
    q.countFrom = QStringLiteral("FROM SubTransactions s");
    q.where = Lines;
    q.params = linesParams(fyid, period);
    // The day, the document (its short name, its number as a number, its
    // type and key where those tie), then its debit lines before its credit
    // lines, each side largest first, an empty amount after every value.
    q.key = {{QStringLiteral("s.DocDate")},
             {QStringLiteral("COALESCE(tt.short, '')")},
             {numeric(QStringLiteral("COALESCE(s.DocNo, 0)"))},
             {QStringLiteral("s.DocType")},
             {QStringLiteral("s.TranNo")},
             {QStringLiteral("CASE WHEN s.Debit IS NULL THEN 1 ELSE 0 END")},
             {QStringLiteral("COALESCE(s.Debit, 0)"), true},
             {QStringLiteral("CASE WHEN s.Credit IS NULL THEN 1 ELSE 0 END")},
             {QStringLiteral("COALESCE(s.Credit, 0)"), true},
             {QStringLiteral("s.Serial")}};
    q.spans = true;
    // The days and their totals come from those the book keeps, not from
    // the year's lines.
    q.spanCounts = QStringLiteral("SELECT k.Day AS Span, k.Lines %1 AND k.Lines > 0 ORDER BY k.Day")
                       .arg(QStringLiteral("FROM JournalDays k WHERE ") + KeptDays);
    q.spanParams = q.params;
    return q;
}

QList<Filter> JournalReport::filters() const
{
    return {{FilterKind::Period, -1, QStringLiteral("For Period From"), {}}};
}

db::KeysetQuery JournalReport::query(const Selection& chosen) const
{
    return query(state_.CurrentFYID, chosen.period);
}

QString JournalReport::totalText(QStringView field) const
{
    return fmt::number(total(field), fmt::GridAmount);
}

QList<Sum> JournalReport::sums() const
{
    return {{QStringLiteral("Debit"), QStringLiteral("SUM(k.Debit)")}, {QStringLiteral("Credit"), QStringLiteral("SUM(k.Credit)")}};
}

JournalReport::SummedRows JournalReport::summedRows(const db::KeysetQuery& q) const
{
    return {QStringLiteral("FROM JournalDays k"), KeptDays, q.spanParams};
}

} // namespace kavri::reports
