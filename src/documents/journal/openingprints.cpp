/*
 * Reads a year's opening balances into nested row sets and fits them to the printed layouts. Each
 * rows function builds a parent SELECT with child chapters matched on a key column and runs it;
 * each report function loads its layout and fills in the captions that depend on the year, the
 * currency or the location. The caller reads the rows first and hands the same set to the matching
 * report function.
 */
#include "documents/journal/openingprints.h"

#include "accounts/listreport.h"
#include "documents/common/model/documenttypes.h"
#include "layouts/layouts.h"
#include "platform/core/format.h"
#include "platform/shaping/shape.h"
#include "shell/appstate.h"

namespace kavri::documents {

namespace {

// The figures of a group of opening lines: the sums, the net and its side.
const QString Figures = QStringLiteral(
    " SUM(s.Debit) AS Debits, SUM(s.Credit) AS Credits,"
    " COALESCE(SUM(s.Debit), 0) AS Drs, COALESCE(SUM(s.Credit), 0) AS Crs,"
    " COALESCE(SUM(s.Debit), 0) - COALESCE(SUM(s.Credit), 0) AS Diff,"
    " ABS(COALESCE(SUM(s.Debit), 0) - COALESCE(SUM(s.Credit), 0)) AS Bal,"
    " CASE WHEN COALESCE(SUM(s.Debit), 0) - COALESCE(SUM(s.Credit), 0) < 0 THEN 'Credit' ELSE 'Debit' END AS Status"
    " FROM SubTransactions s JOIN Transactions x ON x.TranNo = s.TranNo"
    " JOIN AccLevel3 a3 ON a3.AccCode = s.AccCode JOIN AccLevel1 t ON t.TypeID = a3.Level1ID");

// Takes the year's first day from the state, not the voucher's own date.
QString asOn(const shell::AppState& state)
{
    return QStringLiteral("As On ") + fmt::date(state.FYStartDate, QStringLiteral("mmm dd, yyyy"));
}

} // namespace

db::RowSet accountsOpeningRows(const db::Db& db, const shell::AppState& state, qint64 voucher)
{
    // Bound twice, to the main types and to the sub types, so both levels add up the same set of
    // opening lines.
    const QVariantList year = {state.CurrentFYID, tran::OpeningBalance};
    // Figures carries its own FROM and joins, so a level's own columns go before it and further
    // joins and the WHERE after it. Debits of 500 and credits of 800 give Diff -300, Bal 300 and
    // Status Credit; equal sums give Bal 0 and Status Debit. Debits and Credits stay null when a
    // group holds only null amounts, where Drs and Crs become 0. Level2ID is a column of the
    // level2 rows and not of the top ones, so level3 hangs below level2.
    return shaping::Shape(QStringLiteral("SELECT a3.Level1ID, t.Type,") + Figures
                              + QStringLiteral(" WHERE x.FYID = ? AND x.TranType = ? GROUP BY a3.Level1ID, t.Type"
                                               " ORDER BY a3.Level1ID"),
                          year)
        .append(QStringLiteral("level2"),
                QStringLiteral("SELECT a3.Level2ID, a3.Level1ID, l2.L2AccName,") + Figures
                    + QStringLiteral(" JOIN AccLevel2 l2 ON l2.Level2ID = a3.Level2ID WHERE x.FYID = ? AND x.TranType = ?"
                                     " GROUP BY a3.Level2ID, a3.Level1ID, l2.L2AccName ORDER BY a3.Level2ID"),
                year, QStringLiteral("Level1ID"), QStringLiteral("Level1ID"))
        .append(QStringLiteral("level3"),
                QStringLiteral("SELECT a3.AccCode, a3.AccName, s.Debit, s.Credit, a3.Level2ID FROM SubTransactions s"
                               " JOIN AccLevel3 a3 ON a3.AccCode = s.AccCode WHERE s.TranNo = ? ORDER BY a3.AccCode, s.Serial"),
                {voucher}, QStringLiteral("Level2ID"), QStringLiteral("Level2ID"))
        .rows(db);
}

db::RowSet stockOpeningRows(const db::Db& db, const shell::AppState& state, qint64 voucher, qint64 location)
{
    // The GROUP BY folds a category's many stock lines into one parent row; without it the level3
    // lines would repeat under each duplicate. Each level3 line selects CatID because the chapter
    // is matched on it. The inner joins drop lines whose item or category is gone from the
    // catalogue.
    return shaping::Shape(QStringLiteral("SELECT s3.CatID, l1.CatName FROM Transactions x"
                                         " JOIN StockFlow f ON f.TranNo = x.TranNo"
                                         " JOIN StockLevel3 s3 ON s3.ItemCode = f.ItemCode"
                                         " JOIN StockLevel1 l1 ON l1.CatID = s3.CatID"
                                         " WHERE x.FYID = ? AND x.TranType = ? AND f.LocationID = ?"
                                         " GROUP BY s3.CatID, l1.CatName ORDER BY s3.CatID"),
                          {state.CurrentFYID, tran::OpeningBalance, location})
        .append(QStringLiteral("level3"),
                QStringLiteral("SELECT f.ItemCode, f.ItemName, f.StockIn, f.Unit, f.Rate, f.ItemValue, s3.CatID"
                               " FROM StockFlow f JOIN StockLevel3 s3 ON s3.ItemCode = f.ItemCode"
                               " WHERE f.TranNo = ? AND f.LocationID = ? ORDER BY f.ItemCode, f.Serial"),
                {voucher, location}, QStringLiteral("CatID"), QStringLiteral("CatID"))
        .rows(db);
}

// The rows are those of accountsOpeningRows. With the currency code USD, the column captions read
// "Debit USD" and "Credit USD".
report::Report accountsOpeningReport(const shell::AppState& state, const db::RowSet& rows)
{
    report::Report r = layouts::load(QStringLiteral("journal"), QStringLiteral("AccOB"));
    accounts::ListReportInit(r, state, rows,
                             {{QStringLiteral("ReportDate"), asOn(state)},
                              {QStringLiteral("TtlLbl"), QStringLiteral("Totals  ") + state.CurrencyCode},
                              {QStringLiteral("Lbl1"), QStringLiteral("Debit ") + state.CurrencyCode},
                              {QStringLiteral("Lbl2"), QStringLiteral("Credit ") + state.CurrencyCode}});
    return r;
}

// The location name is only printed and filters nothing: the caller must pass the name of the
// location whose id it gave to stockOpeningRows. The caption keys are lower case here, unlike
// those of AccOB.
report::Report stockOpeningReport(const shell::AppState& state, const db::RowSet& rows, const QString& locationName)
{
    report::Report r = layouts::load(QStringLiteral("journal"), QStringLiteral("InvOB"));
    accounts::ListReportInit(
        r, state, rows,
        {{QStringLiteral("reportdate"), asOn(state)},
         {QStringLiteral("loclbl"), QStringLiteral("Inventory Location: ") + locationName},
         {QStringLiteral("vlbl"), QStringLiteral("Amount ") + state.CurrencyCode},
         {QStringLiteral("clbl"), QStringLiteral("Cost ") + state.CurrencyCode},
         {QStringLiteral("ttllbl"), QStringLiteral("Total Value of Opening Inventory  ") + state.CurrencyCode}});
    return r;
}

} // namespace kavri::documents
