/*
 * Prints the ledgers of many accounts at once, each with its opening and closing balance and a
 * running balance per line. printBatches splits the selection into parts by account and month, and
 * for each part storeBalances fills one working table from the single statement that
 * balancesSelect builds. lines and rows then read that table, so they show what was stored before.
 * Account conditions travel as a piece of SQL with its values, and the order of those values must
 * follow the question marks through every statement they are put into.
 */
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
    // Holds a condition, or a whole SELECT when it comes from accountsOf.
    QString sql;
    // In the order of the question marks in sql; whoever joins two pieces must join their values
    // in the same order.
    QVariantList params;
};

Chosen selected(const ManyLedgers::Request& r, const QString& code)
{
    // The code is passed in as text because each query knows the account under another alias. A
    // missing type becomes 0 here; check refuses such a request beforehand. Range includes both
    // ends, and a start above the end selects no account.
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
    // A condition that is always true, so callers can put the result behind an AND without
    // treating All as a special case.
    return {QStringLiteral("1 = 1"), {}};
}

// The selected accounts, or only those of them named (a part of a print).
Chosen chosen(const ManyLedgers::Request& r, const QString& code, const QVariantList& only = {})
{
    Chosen c = selected(r, code);
    if (only.isEmpty())
        return c;
    // One question mark per named account: three keys give "?,?,?".
    const QString marks = QStringList(only.size(), QStringLiteral("?")).join(QLatin1Char(','));
    c.sql = QStringLiteral("(%1) AND %2 IN (%3)").arg(c.sql, code, marks);
    c.params += only;
    return c;
}

// The selected accounts' codes (AccCode): the chart's, and those of the
// year's listed lines that the chart no longer holds; `named` adds their
// names (AccountName), the chart's or else the lines'.
Chosen accountsOf(const ManyLedgers::Request& r, int year, const QVariantList& only, bool named)
{
    const Chosen inChart = chosen(r, QStringLiteral("a.AccCode"), only);
    const Chosen gone = chosen(r, QStringLiteral("m.AccCode"), only);
    // The NOT EXISTS keeps the two halves apart, so UNION ALL lists no account in both. Main and
    // sub types are looked up in the chart itself, hence accounts gone from the chart turn up only
    // under All and Range. With names the year is bound twice, first for the name lookup in the
    // select list, then for AccountMonths; without names once.
    return {QStringLiteral("SELECT a.AccCode%1 FROM AccLevel3 a WHERE %3"
                           " UNION ALL SELECT m.AccCode%2"
                           " FROM (SELECT DISTINCT AccCode FROM AccountMonths WHERE FYID = ? AND Listed > 0) m"
                           " WHERE NOT EXISTS (SELECT 1 FROM AccLevel3 x WHERE x.AccCode = m.AccCode) AND %4")
                .arg(named ? QStringLiteral(", a.AccName AS AccountName") : QString(),
                     named ? QStringLiteral(", (SELECT MAX(s.AccName) FROM SubTransactions s WHERE s.AccCode = m.AccCode"
                                            " AND s.DocFYID = ?)")
                           : QString(),
                     inChart.sql, gone.sql),
            inChart.params + (named ? QVariantList{year, year} : QVariantList{year}) + gone.params};
}

// The lines a ledger lists: of the year, of documents not cancelled, with a
// debit or a credit.
const QString Listed =
    QStringLiteral("s.DocFYID = ? AND s.DocCancel = 0 AND (s.Debit <> 0 OR s.Credit <> 0)");


} // namespace

// The working table's columns stand in the order in which balancesSelect yields them, behind its
// leading row number. A column added or moved here has to be added or moved there too.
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
    // The field names are those of the working table, since the print reads its rows from there.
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

// Stops at the first choice that is missing and names the control to go back to; std::nullopt
// means the request can be printed. For the account codes 0 stands for nothing chosen.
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

// Builds the statement for one part: accounts with three balances (h), their lines joined to them,
// and an outer select that turns signed amounts into an absolute value and a side. Values are
// bound in the order accounts, lines, heading condition, as these pieces appear in the text.
WorkingRows::Select ManyLedgers::balancesSelect(const Request& request, const WorkingRows::Part& part) const
{
    const int year = state_.CurrentFYID;
    // Bounds are texts that sort by date, the lower one inclusive and the upper one exclusive,
    // which lets std::max and std::min cut a part down to the print's period. A part starting on 1
    // February in a print from 10 February reads from 10 February.
    const QString fromBound = request.period ? DateBounds::before(request.from) : DateBounds::first();
    const QString toBound = request.period ? DateBounds::through(request.to) : DateBounds::last();
    // The part's lines: those of its dates within the print's.
    const QString linesFrom = part.from.isEmpty() ? fromBound : std::max(part.from, fromBound);
    const QString linesTo = part.to.isEmpty() ? toBound : std::min(part.to, toBound);

    // The accounts with their balances from the months the book keeps: the
    // one brought forward to the first date (also without a period), the
    // closing one (after the last line printed) and the one the part's
    // lines run on from.
    const Chosen listed = accountsOf(request, year, part.keys, true);
    const Chosen opened = chosen(request, QStringLiteral("AccCode"), part.keys);
    // One grouped select used three times below, under the aliases o, c and f. Only the date bound
    // differs between the uses, so balanceAt supplies one set of values for each.
    const QString balance =
        QStringLiteral("SELECT AccCode, SUM(Dif) AS Diff FROM (%1) g GROUP BY AccCode")
            .arg(shell::accountsBefore(QStringLiteral("AccCode, Debit - Credit AS Dif"),
                                       QStringLiteral("AccCode, COALESCE(Debit, 0) - COALESCE(Credit, 0)"), opened.sql));
    const auto balanceAt = [&](const QString& bound) {
        return shell::atParams(year, shell::MonthSplit::at(bound), opened.params);
    };
    // Opening and closing are rounded to cents for printing. RunsFrom stays unrounded, because the
    // lines are still added to it and the running balance is rounded only after that. An account
    // without earlier lines has no row in the joined balances and starts from 0.
    const QString accounts =
        QStringLiteral("SELECT p.AccCode, p.AccountName, ROUND(COALESCE(o.Diff, 0) * 100) / 100 AS Opening,"
                       " ROUND(COALESCE(c.Diff, 0) * 100) / 100 AS Closing, COALESCE(f.Diff, 0) AS RunsFrom FROM (%1) p"
                       " LEFT JOIN (%2) o ON o.AccCode = p.AccCode LEFT JOIN (%2) c ON c.AccCode = p.AccCode"
                       " LEFT JOIN (%2) f ON f.AccCode = p.AccCode")
            .arg(listed.sql, balance);
    // Follows the text: the account list, then o, c and f.
    const QVariantList accountParams = listed.params + balanceAt(DateBounds::before(request.from)) + balanceAt(toBound)
                                       + balanceAt(linesFrom);

    // The part's listed lines, each with what the lines before it in the
    // part move its account by. Each account's lines are read through the
    // index of its lines, the join on the table itself: joined as a query of
    // their own, a book without statistics read every line of the part once
    // for each account.
    const Chosen lined = chosen(request, QStringLiteral("s.AccCode"), part.keys);
    // The conditions belong in the ON clause. In a WHERE they would drop accounts without a
    // matching line, whose headings still have to print.
    const QString lines =
        QStringLiteral("LEFT JOIN SubTransactions s ON s.AccCode = h.AccCode AND %1 AND (%2) AND s.DocDate >= ?"
                       " AND s.DocDate < ?%3")
            .arg(Listed, lined.sql, masterJoin(Master::DocumentType, QStringLiteral("tt"), QStringLiteral("s.DocType")));
    const QVariantList lineParams = QVariantList{year} + lined.params + QVariantList{linesFrom, linesTo};

    // An account without lines prints its heading alone: in its one part,
    // or in the last of its parts when none of them holds a line.
    QString alone = QStringLiteral("1 = 1");
    QVariantList aloneParams;
    // An undivided account needs no test, as the LEFT JOIN gives a row without a line only when
    // nothing matched. In a divided one, earlier parts drop such rows and the last part keeps one
    // only if the whole print has no line for the account. With three parts and lines only in the
    // second, the first and third add nothing.
    if (!part.from.isEmpty() && !part.last) {
        alone = QStringLiteral("1 = 0");
    } else if (!part.from.isEmpty()) {
        // The inner s hides the joined s, so this looks at the table afresh.
        alone = QStringLiteral("NOT EXISTS (SELECT 1 FROM SubTransactions s WHERE s.AccCode = h.AccCode AND %1"
                               " AND s.DocDate >= ? AND s.DocDate < ?)")
                    .arg(Listed);
        // The print's bounds, not the part's: a last part that is empty itself must still see
        // lines of earlier parts.
        aloneParams = {year, fromBound, toBound};
    }

    // A balance of exactly zero counts as Debit.
    const auto side = [](const QString& amount) {
        return QStringLiteral("CASE WHEN %1 < 0 THEN 'Credit' ELSE 'Debit' END").arg(amount);
    };
    // Both expressions wrapped with this use COALESCE and would give a value even for a heading
    // without a line, so they are tied to the line's Serial.
    const auto ofLine = [](const QString& value) { return ofJoinedRow(QStringLiteral("s.Serial"), value); };
    // The running sum and the row number use the same order, date then Serial within an account,
    // so balances follow the printed lines. With RunsFrom 100, a debit of 50 and a credit of 200
    // give 150 Debit and then 50 Credit; a following part starts again from -50, read from the
    // kept balances.
    return {QStringLiteral("SELECT ROW_NUMBER() OVER (ORDER BY x.AccCode, x.TranDate, x.Serial), x.AccCode,"
                           " x.AccountName, ABS(x.Opening), %1, ABS(x.Closing), %2, x.TranNo, x.TranDate,"
                           " x.TranRefShort, x.\"desc\", x.Debit, x.Credit, ABS(x.Run),"
                           " CASE WHEN x.Run IS NULL THEN NULL ELSE %3 END, x.Serial, x.FYID, x.Cancel"
                           " FROM (SELECT h.AccCode, h.AccountName, h.Opening, h.Closing, s.TranNo,"
                           " s.DocDate AS TranDate, %4 AS TranRefShort, s.\"desc\", s.Debit, s.Credit, s.Serial,"
                           " s.DocFYID AS FYID, s.DocCancel AS Cancel, %5 AS Run FROM (%6) h %7"
                           " WHERE s.Serial IS NOT NULL OR %8) x")
                .arg(side(QStringLiteral("x.Opening")), side(QStringLiteral("x.Closing")),
                     side(QStringLiteral("x.Run")),
                     ofLine(QStringLiteral("COALESCE(tt.short, '') || ' ' || COALESCE(CAST(s.DocNo AS TEXT), '')")),
                     ofLine(QStringLiteral("ROUND((h.RunsFrom + SUM(COALESCE(s.Debit, 0) - COALESCE(s.Credit, 0))"
                                           " OVER (PARTITION BY h.AccCode ORDER BY s.DocDate, s.Serial"
                                           " ROWS UNBOUNDED PRECEDING)) * 100) / 100")),
                     accounts, lines, alone),
            accountParams + lineParams + aloneParams};
}

void ManyLedgers::storeBalances(const Request& request, const WorkingRows::Part& part)
{
    working_.fill(balancesSelect(request, part));
}

report::RowBatches ManyLedgers::printBatches(const Request& request, int partRows)
{
    // Each account with the lines it lists by month, from the months the
    // book keeps (those the period touches); an account without any, once.
    const int year = state_.CurrentFYID;
    // Only the codes are needed to plan the parts, so the name lookup is left out.
    const Chosen accounts = accountsOf(request, year, {}, false);
    // The month limits sit in the ON clause, so an account with nothing listed stays as one row
    // with a NULL month. Months compare as text: 2024-03-15 is cut to 2024-03, and the two fixed
    // limits enclose every month when no period is set.
    const db::RowSet keys = db_.rows(
        QStringLiteral("SELECT p.AccCode AS PartKey, n.Month AS PartMonth, COALESCE(n.Listed, 0) AS PartRows FROM (%1) p"
                       " LEFT JOIN AccountMonths n ON n.AccCode = p.AccCode AND n.FYID = ? AND n.Listed > 0"
                       " AND n.Month >= ? AND n.Month <= ? ORDER BY p.AccCode, n.Month")
            .arg(accounts.sql),
        accounts.params
            + QVariantList{year, request.period ? db::sql::isoDate(request.from).left(7) : QStringLiteral("0000-00"),
                           request.period ? db::sql::isoDate(request.to).left(7) : QStringLiteral("9999-99")});
    const QList<WorkingRows::Part> parts = WorkingRows::partsOf(keys, partRows);
    int total = 0;
    // An account without a month counts as one row, its heading: months of 40 and 25 lines and one
    // empty account make 66. A month the period covers only in part counts with all its listed
    // lines.
    for (int i = 0; i < keys.count(); ++i)
        total += keys.value(i, u"PartMonth").isNull() ? 1 : keys.value(i, u"PartRows").toInt();
    // The request is captured by copy, but this object only by pointer, so it must outlive the use
    // of the batches.
    return working_.inParts(parts, [this, request](const WorkingRows::Part& part) { storeBalances(request, part); },
                            total);
}

RowSource& ManyLedgers::lines()
{
    return working_.rows();
}

// Shapes the stored rows into accounts with their lines below them; storeBalances has to run
// first.
db::RowSet ManyLedgers::rows() const
{
    // The working table repeats the account's balances on each of its rows, so the row with the
    // lowest Pos serves as the parent.
    const db::RowSet parents = db_.rows(
        QStringLiteral("SELECT AccCode, AccountName, OpBalance, OpStatus, ClBalance, ClStatus FROM %1 w"
                       " WHERE w.Pos = (SELECT MIN(x.Pos) FROM %1 x WHERE x.AccCode = w.AccCode) ORDER BY AccCode")
            .arg(working_.table()));
    // Rows without a Serial are headings of accounts that list nothing and must not appear as
    // lines.
    const db::RowSet lines = db_.rows(
        QStringLiteral("SELECT TranNo, TranDate, TranRefShort, AccCode, \"desc\", Debit, Credit, Balance, Status, Serial,"
                       " FYID, Cancel FROM %1 WHERE Serial IS NOT NULL ORDER BY Pos")
            .arg(working_.table()));
    db::RowSet shaped =
        shaping::attach(parents, QStringLiteral("ChildCmd"), QStringLiteral("AccCode"), lines, QStringLiteral("AccCode"));
    shaped.moveFirst();
    return shaped;
}

QDate ManyLedgers::lastDate(const Request& request) const
{
    // The last month the selected accounts list a line in, then its lines.
    const int year = state_.CurrentFYID;
    const Chosen months = chosen(request, QStringLiteral("AccCode"));
    // Finding the month in the kept sums first means that only lines from that month on are
    // searched: 2024-05 leads to a search from 2024-05-01. The request's period plays no part
    // here.
    const QString month =
        db_.scalar(QStringLiteral("SELECT MAX(Month) FROM AccountMonths WHERE FYID = ? AND Listed > 0 AND (%1)").arg(months.sql),
                   QVariantList{year} + months.params)
            .toString();
    // A null date tells periodLine that there is no listed line to take into account.
    if (month.isEmpty())
        return {};
    const Chosen lines = chosen(request, QStringLiteral("s.AccCode"));
    return db::sql::dateFrom(
        db_.scalar(QStringLiteral("SELECT MAX(s.DocDate) FROM SubTransactions s WHERE %1 AND s.DocDate >= ? AND (%2)")
                       .arg(Listed, lines.sql),
                   QVariantList{year, month + QStringLiteral("-01")} + lines.params));
}

QString ManyLedgers::periodLine(const Request& request, const shell::AppState& state, const QDate& today,
                                const QDate& lastPrinted)
{
    if (request.period)
        return QStringLiteral("Ledger For The Period From  ") + fmt::date(request.from, fmt::PrintDate)
               + QStringLiteral("  To  ") + fmt::date(request.to, fmt::PrintDate);
    // With a year ending on 31 December, a print made on 5 February after it says 31 December.
    QDate endedOn = today > state.FYEndDate ? state.FYEndDate : today;
    // Lines may be dated after today: printed on 10 June with a last line on 30 June, the heading
    // says 30 June.
    if (lastPrinted.isValid())
        endedOn = std::max(endedOn, lastPrinted);
    return QStringLiteral("Ledger For The Period Ended On  ") + fmt::date(endedOn, fmt::PrintDate);
}

} // namespace kavri::reports
