/*
 * Values the stock in hand on a day and lends that value to a report through the year's
 * closing-stock voucher. WithClosingStock checks the day, opens a transaction, has writeVoucher
 * re-date and fill the voucher, runs the caller's read and rolls back, so the figures exist only
 * while read runs. The amount comes from ComputeStockValue at stored item costs or from
 * StockValueAtCosts at the costs of the day; both leave the rounding to writeVoucher.
 */
#include "reports/ledgers/closingstock.h"

#include "platform/core/money.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "reports/common/reportsql.h"
#include "shell/appstate.h"
#include "shell/keptsums.h"
#include "shell/linecopies.h"

#include <functional>

namespace kavri::reports {

namespace {

constexpr qint64 ClosingVoucherType = 51;

const QString ClosingStockTitle = QStringLiteral("Closing Stock");

Outcome outsideTheYear(const shell::AppState& state, const QDate& day)
{
    // Both ends of the year count as inside; std::nullopt means there is no objection.
    if (day >= state.FYStartDate && day <= state.FYEndDate)
        return std::nullopt;
    return Failure{ClosingStockTitle,
                   QStringLiteral("The closing stock is valued on a day of the financial year. Choose a date from %1 "
                                  "to %2.")
                       .arg(state.FYStartDate.toString(QStringLiteral("dd-MM-yyyy")),
                            state.FYEndDate.toString(QStringLiteral("dd-MM-yyyy")))};
}

Failure noVoucher()
{
    return Failure{ClosingStockTitle,
                   QStringLiteral("This financial year has no closing-stock voucher. Open Financial Years and save "
                                  "the year once to make it again.")};
}

// The year's closing-stock voucher (the first one, should there be several).
qint64 closingVoucher(db::Db& db, int fyid)
{
    // MIN over no rows gives NULL, which toLongLong turns into 0; writeVoucher takes that 0 for a
    // missing voucher.
    return db.scalar(QStringLiteral("SELECT MIN(TranNo) FROM Transactions WHERE TranType = ? AND FYID = ?"),
                     {ClosingVoucherType, fyid})
        .toLongLong();
}

// Writes the voucher for the cut-off in the caller's transaction.
Outcome writeVoucher(db::Db& db, const shell::AppState& state, const QDate& date,
                     const std::function<double()>& amount)
{
    const qint64 voucher = closingVoucher(db, state.CurrentFYID);
    if (voucher == 0)
        return noVoucher();
    db.exec(QStringLiteral("UPDATE Transactions SET TranDate = ? WHERE TranNo = ?"), {db::sql::isoDate(date), voucher});
    // Rounded once, before either line is written, so that debit and credit carry the same figure:
    // a stock value of 1234.567 goes into both lines as 1234.57.
    const double value = roundMoney(amount());
    db.exec(QStringLiteral("UPDATE SubTransactions SET Debit = ? WHERE TranNo = ? AND AccCode = ?"),
            {value, voucher, ClosingInventoryAcc});
    db.exec(QStringLiteral("UPDATE SubTransactions SET Credit = ? WHERE TranNo = ? AND AccCode = ?"),
            {value, voucher, ClosingInventoryCostAcc});
    // The lines hold copies of their document's date, which reports filter on. Without this step
    // they would still carry the date the voucher had before.
    shell::refreshLineCopies(db, voucher);
    return std::nullopt;
}

} // namespace

double ComputeStockValue(db::Db& db, const shell::AppState& state, const QDate& cutOff, bool inclusive,
                         shell::CostTarget cost)
{
    // The months before the cut-off's month as the book keeps them and the
    // lines of its part month, grouped per item; the items' costs are joined
    // to the groups.
    static const QString sql =
        QStringLiteral("SELECT SUM(q.Quantity * COALESCE(i.%1, 0)) FROM"
                       " (SELECT ItemCode, SUM(Quantity) AS Quantity FROM (%2) m GROUP BY ItemCode) q"
                       " JOIN StockLevel3 i ON i.ItemCode = q.ItemCode"
                       " WHERE lower(COALESCE(i.CatID, '')) <> lower(?)")
            .arg(QStringLiteral("%1"),
                 shell::stockBefore(QStringLiteral("ItemCode, QtyIn - QtyOut AS Quantity"),
                                    QStringLiteral("ItemCode, COALESCE(StockIn, 0) - COALESCE(StockOut, 0)")));
    // A column name cannot be a bound parameter, so the static text keeps a %1 of its own, filled
    // here on each call with one of two fixed names.
    const QString column = cost == shell::CostTarget::ValuationCost2 ? QStringLiteral("ValuationCost2")
                                                                     : QStringLiteral("ValuationCost1");
    const QString bound = inclusive ? DateBounds::through(cutOff) : DateBounds::before(cutOff);
    return db.scalar(sql.arg(column),
                     shell::atParams(state.CurrentFYID, shell::MonthSplit::at(bound)) << QStringLiteral("Service"))
        .toDouble();
}

Outcome WithClosingStock(db::Db& db, const shell::AppState& state, const QDate& cutOff, ClosingCosts costs,
                         const std::function<void()>& read)
{
    if (Outcome refused = outsideTheYear(state, cutOff))
        return refused;
    auto tx = db.transaction();
    // Reports of the closing stock wait for each other on the voucher.
    tx.serialize(ClosingVoucherType);
    // Runs after serialize, so a second report cannot change the voucher between this write and
    // the read. The amount is passed as a function and is not computed at all when the voucher is
    // missing.
    const Outcome refused = writeVoucher(db, state, cutOff, [&] {
        return costs == ClosingCosts::Stored ? ComputeStockValue(db, state, cutOff, true)
                                             : StockValueAtCosts(db, state, cutOff, true);
    });
    if (!refused)
        read();
    // Reached after a refusal as well as after a read; neither path commits.
    tx.rollback();
    return refused;
}

double StockValueAtCosts(db::Db& db, const shell::AppState& state, const QDate& day, bool inclusive)
{
    // An item with a non-zero ValuationType and a weighted cost of 4.50 counts 10 pieces as 45.00;
    // with no weighted cost the LEFT JOIN leaves w.Cost NULL and the stored cost applies.
    static const QString sql =
        QStringLiteral("SELECT SUM(q.Quantity * CASE WHEN i.ValuationType <> 0 AND w.Cost IS NOT NULL THEN w.Cost"
                       " ELSE COALESCE(i.ValuationCost2, 0) END) FROM"
                       " (SELECT ItemCode, SUM(Quantity) AS Quantity FROM (%1) m GROUP BY ItemCode) q"
                       " JOIN StockLevel3 i ON i.ItemCode = q.ItemCode"
                       " LEFT JOIN (%2) w ON w.ItemCode = q.ItemCode"
                       " WHERE lower(COALESCE(i.CatID, '')) <> lower(?)")
            .arg(shell::stockBefore(QStringLiteral("ItemCode, QtyIn - QtyOut AS Quantity"),
                                    QStringLiteral("ItemCode, COALESCE(StockIn, 0) - COALESCE(StockOut, 0)")),
                 shell::weightedCostSql());
    // The bound is exclusive: 31 March inclusive becomes 1 April, otherwise it stays 31 March.
    const QDate bound = inclusive ? day.addDays(1) : day;
    // The plus binds tighter than the shift, so "Service" lands behind both parameter lists, where
    // the last question mark expects it.
    return db.scalar(sql, shell::atParams(state.CurrentFYID, shell::MonthSplit::at(db::sql::isoDate(bound)))
                              + shell::weightedCostParams(state.CurrentFYID, bound) << QStringLiteral("Service"))
        .toDouble();
}

} // namespace kavri::reports
