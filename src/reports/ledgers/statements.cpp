/*
 * Builds the balance sheet and the income statement of a year from the balances of the main
 * account types. Each build() turns the requested period into date bounds, then works inside
 * atCutOff, where the closing stock is in place. There typeBalances gives one signed amount per
 * type, FSID decides which statement and side the type belongs to, and withLines hangs the lines
 * under the components of their side. The results reach the members only after that work has
 * succeeded, so a refused build leaves the previous rows, totals and date line as they were.
 */
#include "reports/ledgers/statements.h"

#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "platform/shaping/shape.h"
#include "reports/common/filters.h"
#include "reports/common/reportsql.h"
#include "reports/ledgers/closingstock.h"
#include "shell/appstate.h"
#include "shell/keptsums.h"

#include <functional>

namespace kavri::reports {

namespace {

// The work of a statement: its own rows read with the closing stock at the
// cut-off at the costs of the cut-off, in a transaction that keeps nothing.
Outcome atCutOff(db::Db& db, const shell::AppState& state, const QString& title, const QDate& cutOff,
                 const std::function<void()>& statement)
{
    // Database errors from the closing stock or from the statement itself end here as a Failure
    // under the statement's title. An empty Outcome means success, and the callers test for that
    // before they keep any result.
    try {
        return WithClosingStock(db, state, cutOff, ClosingCosts::AtCutOff, statement);
    } catch (const db::DbError& e) {
        return Failure{title, db::plainWords(e)};
    }
}

// The statement's sides, each with its components in `chapter`.
db::RowSet sidesWithComponents(db::Db& db, int firstSide, int lastSide, const QString& chapter)
{
    // The side bounds are given twice because each of the two queries has its own placeholders;
    // both need the same range, so that components and sides match on FSID.
    return shaping::Shape(QStringLiteral("SELECT FSID, FSType FROM FS WHERE FSID >= ? AND FSID <= ? ORDER BY FSID"),
                          {firstSide, lastSide})
        .append(chapter,
                QStringLiteral("SELECT NatureID, FSID, AccNatureTop FROM FSNature WHERE FSID >= ? AND FSID <= ?"
                               " ORDER BY NatureID"),
                {firstSide, lastSide}, QStringLiteral("FSID"), QStringLiteral("FSID"))
        .rows(db);
}

// Hangs `lines` (by NatureID) under the components of each side.
db::RowSet withLines(const db::RowSet& sides, const QString& components, const QString& chapter,
                     const db::RowSet& lines)
{
    // Works on a clone, so the caller's sides stay unchanged. For each side, the chapter of
    // components is replaced by one in which every component carries the lines of its NatureID.
    db::RowSet out = sides.clone();
    for (int i = 0; i < out.count(); ++i)
        out.setValue(i, components,
                     QVariant::fromValue(shaping::attach(shaping::chapter(out, i, components), chapter,
                                                         QStringLiteral("NatureID"), lines, QStringLiteral("NatureID"))));
    out.acceptChanges();
    out.moveFirst();
    return out;
}

QString printed(const QDate& day)
{
    return fmt::date(day, fmt::PrintDate);
}

} // namespace

// Gives one row per main type, with credit counted as positive. The closing part adds Credit -
// Debit up to toBound and the opening part adds Debit - Credit up to fromBound, so their sum is
// the movement between the bounds. With credits of 500 and debits of 200 up to the end, and 100
// and 40 before the start, Dif is 300 - 60 = 240.
db::RowSet typeBalances(db::Db& db, int fyid, const QString& fromBound, const QString& toBound)
{
    // The lines up to the last bound less those before the first, summed per
    // account in the months the book keeps and the part months, then per type.
    static const QString sql = [] {
        // COALESCE turns a null amount into 0; otherwise the whole difference would be null and
        // SUM would leave the line out.
        const QString closing = shell::accountsBefore(QStringLiteral("AccCode, Credit - Debit AS Dif"),
                                                      QStringLiteral("AccCode, COALESCE(Credit, 0) - COALESCE(Debit, 0)"));
        const QString opening = shell::accountsBefore(QStringLiteral("AccCode, Debit - Credit"),
                                                      QStringLiteral("AccCode, COALESCE(Debit, 0) - COALESCE(Credit, 0)"));
        // UNION ALL keeps equal rows, which a plain UNION would merge and so lose from the sum.
        // The LEFT JOIN keeps types without any lines, with a Dif of 0.
        return QStringLiteral("SELECT t.TypeID, t.Type, t.NatureID, n.FSID, COALESCE(b.Dif, 0) AS Dif"
                              " FROM AccLevel1 t JOIN FSNature n ON n.NatureID = t.NatureID"
                              " LEFT JOIN (SELECT a.Level1ID, SUM(g.Dif) AS Dif FROM (%1 UNION ALL %2) g"
                              " JOIN AccLevel3 a ON a.AccCode = g.AccCode GROUP BY a.Level1ID) b"
                              " ON b.Level1ID = t.TypeID"
                              " ORDER BY t.TypeID")
            .arg(closing, opening);
    }();
    // The parameters follow the order of the two parts in the SQL: closing with toBound first,
    // then opening with fromBound. Swapped, every movement would change its sign.
    db::RowSet rows = db.rows(sql, shell::atParams(fyid, shell::MonthSplit::at(toBound))
                                       + shell::atParams(fyid, shell::MonthSplit::at(fromBound)));
    // Each type is rounded before the callers add it up, so the totals are made from the same
    // amounts as the lines.
    for (int i = 0; i < rows.count(); ++i)
        rows.setValue(i, u"Dif", roundMoney(rows.value(i, u"Dif").toDouble()));
    rows.acceptChanges();
    rows.moveFirst();
    return rows;
}

BalanceSheetModel::BalanceSheetModel(db::Db& db, const shell::AppState& state) : db_(db), state_(state) {}

Outcome BalanceSheetModel::build(const Request& request, const QDate& today)
{
    const bool toDate = request.period == Period::ToDate;
    const QDate asOn = toDate ? reportDay(state_, today) : request.on;
    const QString toBound = DateBounds::through(asOn);
    db::RowSet rows;
    double profit = 0;
    const Outcome refused = atCutOff(db_, state_, QStringLiteral("Balance Sheet"), asOn, [&] {
        const db::RowSet types = typeBalances(db_, state_.CurrentFYID, DateBounds::first(), toBound);
        // TempBS is emptied first so that rows already in it cannot mix with those of this
        // statement.
        db_.exec(QStringLiteral("DELETE FROM TempBS"));
        QList<QVariantList> scratch;
        for (int i = 0; i < types.count(); ++i) {
            const int side = types.value(i, u"FSID").toInt();
            const double dif = types.value(i, u"Dif").toDouble();
            // Types of side 3 and above belong to the income statement and only add to the profit.
            // Side 1 has its sign turned so that debit balances print as positive: a Dif of -500
            // becomes 500 there, while a Dif of 300 on side 2 stays 300. A type with a side below
            // 1 is left out.
            if (side >= 3)
                profit += dif;
            else if (side >= 1)
                scratch << QVariantList{types.value(i, u"TypeID"), types.value(i, u"NatureID"), types.value(i, u"Type"),
                                        side == 1 ? -dif : dif};
        }
        profit = roundMoney(profit);
        // The profit is no account type, so it gets a row of its own with fixed ids. NatureID 30
        // decides the component it hangs under, and TypeID 9999 sorts it after the types with
        // smaller ids.
        scratch.prepend({9999, 30, ProfitCaption, profit});
        db_.insertRows(QStringLiteral("TempBS"),
                       {QStringLiteral("TypeID"), QStringLiteral("NatureID"), QStringLiteral("Type"), QStringLiteral("Balance")},
                       scratch);
        // The rows are read back inside the lambda because the transaction keeps nothing: once
        // atCutOff returns, what was written to TempBS is gone.
        rows = withLines(sidesWithComponents(db_, 1, 2, QStringLiteral("NatureCmd")), QStringLiteral("NatureCmd"),
                         QStringLiteral("DetailCmd"),
                         db_.rows(QStringLiteral("SELECT TypeID, NatureID, Type, Balance FROM TempBS"
                                                 " ORDER BY TypeID, TempBSID")));
    });
    if (refused)
        return refused;
    rows_ = rows;
    profit_ = profit;
    dateLine_ = QStringLiteral("As On  ") + printed(asOn);
    return std::nullopt;
}

IncomeStatementModel::IncomeStatementModel(db::Db& db, const shell::AppState& state) : db_(db), state_(state) {}

// Only a period with two dates can be out of order; the other periods have a single end date and
// are never refused here.
Outcome IncomeStatementModel::check(const Request& request)
{
    if (request.period == Period::FromTo)
        return periodInOrder(request.from, request.to);
    return std::nullopt;
}

Outcome IncomeStatementModel::build(const Request& request, const QDate& today)
{
    if (Outcome refused = check(request))
        return refused;
    // Starts with the bounds of a statement to date; Upto then replaces the end, and FromTo both
    // ends. For 1 to 31 March the lower bound lies before 1 March, so lines of that day count in
    // the period and only earlier ones are taken off.
    QDate cutOff = reportDay(state_, today);
    QString fromBound = DateBounds::first();
    QString toBound = DateBounds::through(cutOff);
    if (request.period == Period::Upto) {
        cutOff = request.upto;
        toBound = DateBounds::through(request.upto);
    } else if (request.period == Period::FromTo) {
        cutOff = request.to;
        fromBound = DateBounds::before(request.from);
        toBound = DateBounds::through(request.to);
    }
    db::RowSet rows;
    double net = 0;
    double opening = 0;
    const Outcome refused = atCutOff(db_, state_, QStringLiteral("Income Statement"), cutOff, [&] {
        db::RowSet types = typeBalances(db_, state_.CurrentFYID, fromBound, toBound);
        // Stays null unless the period has a start date, and while it is null no type is adjusted
        // in the loop below.
        QVariant stockCostType;
        if (request.period == Period::FromTo) {
            opening = roundMoney(StockValueAtCosts(db_, state_, request.from, false));
            stockCostType = db_.scalar(QStringLiteral("SELECT Level1ID FROM AccLevel3 WHERE AccCode = ?"),
                                       {ClosingInventoryCostAcc});
        }
        db::RowSet lines(QStringList{"TypeID", "Type", "NatureID", "Diff"});
        for (int i = 0; i < types.count(); ++i) {
            // Sides 1 and 2 belong to the balance sheet, so their types add neither a line nor an
            // amount to the net profit.
            if (types.value(i, u"FSID").toInt() < 3)
                continue;
            double diff = types.value(i, u"Dif").toDouble();
            // Only the type that holds the closing inventory cost account gives up the value of
            // the stock at the start of the period. With a Dif of 900 and an opening value of 250
            // its line shows 650, and net adds the same 650.
            if (!stockCostType.isNull() && types.value(i, u"TypeID") == stockCostType)
                diff = roundMoney(diff - opening);
            net += diff;
            lines.addRow({types.value(i, u"TypeID"), types.value(i, u"Type"), types.value(i, u"NatureID"), diff});
        }
        lines.acceptChanges();
        rows = withLines(sidesWithComponents(db_, 3, 4, QStringLiteral("Heads")), QStringLiteral("Heads"),
                         QStringLiteral("ChildCmd"), lines);
    });
    if (refused)
        return refused;
    rows_ = rows;
    // The lines are already rounded, but adding doubles can leave a tiny remainder, so the total
    // is rounded once more.
    netProfit_ = roundMoney(net);
    openingStock_ = opening;
    switch (request.period) {
    case Period::ToDate:
        dateLine_ = QStringLiteral("For The Period Ended On  ") + printed(reportDay(state_, today));
        break;
    case Period::Upto:
        dateLine_ = QStringLiteral("For The Period Ended On  ") + printed(request.upto);
        break;
    case Period::FromTo:
        dateLine_ = QStringLiteral("For The Period From  ") + printed(request.from) + QStringLiteral("  To  ")
                    + printed(request.to);
        break;
    }
    return std::nullopt;
}

} // namespace kavri::reports
