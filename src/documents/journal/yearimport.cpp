/*
 * Carries an earlier year's closing position into the signed-in year's opening voucher.
 * checkSource guards both imports, and the two question methods tell the user beforehand what
 * would be replaced. importAccounts rewrites the ledger lines and open invoices and bills, while
 * importStock rewrites the stock lines. Both value stock through yearEndStock. Each import clears
 * its own rows of the voucher before writing, so it can be repeated without doubling them.
 */
#include "documents/journal/yearimport.h"

#include "documents/common/model/documentrows.h"
#include "documents/common/model/documenttypes.h"
#include "documents/journal/openingvoucher.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "shell/appstate.h"
#include "shell/costrefresh.h"
#include "shell/linecopies.h"

#include <QHash>

namespace kavri::documents {

namespace {

Failure financialYear(const QString& text)
{
    return {QStringLiteral("Financial Year"), text};
}

// One carried ledger line: a debit when the amount is 0 or above, else a credit.
LedgerLine balanceLine(qint64 code, const QString& name, double balance)
{
    // Rounding comes before the sign test, so a residue such as -0.004 becomes a zero debit and
    // not a credit of nothing. A balance of -250.50 becomes a credit of 250.50.
    const double amount = roundMoney(balance);
    return amount >= 0 ? LedgerLine::debit(code, name, QString(), amount)
                       : LedgerLine::credit(code, name, QString(), -amount);
}

// "1 balance", "5 balances".
QString counted(int n, const char* one, const char* many)
{
    return n == 1 ? QStringLiteral("1 %1").arg(QLatin1String(one)) : QStringLiteral("%1 %2").arg(n).arg(QLatin1String(many));
}

// "a, b and c".
QString joinedAsList(QStringList parts)
{
    // The list must not be empty, since takeLast() needs an element; stockQuestion calls this only
    // with two or more places.
    const QString last = parts.takeLast();
    return parts.isEmpty() ? last : parts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

} // namespace

YearImport::YearImport(db::Db& db, const shell::AppState& state) : db_(db), state_(state)
{
    // Read once, so yearStart() and checkSource() work on the years as they were when this object
    // was made.
    years_ = db_.rows(QStringLiteral("SELECT FYID, Abbreviation, FinancialYearStart, FinancialYearEnd FROM FinancialYear "
                                     "ORDER BY Abbreviation"));
}

QString YearImport::yearStart(int fyid) const
{
    // Returns the first ten characters, the date part of an ISO value, or an empty string for an
    // unknown year, which checkSource treats as no valid choice.
    for (int i = 0; i < years_.count(); ++i)
        if (years_.value(i, u"FYID").toInt() == fyid)
            return years_.value(i, u"FinancialYearStart").toString().left(10);
    return {};
}

Outcome YearImport::checkSource(std::optional<int> fyid) const
{
    if (!fyid || yearStart(*fyid).isEmpty())
        return financialYear(QStringLiteral("Select correct financial year."));
    // Tested before the date comparison, which would also refuse this year but with a less exact
    // message.
    if (*fyid == state_.CurrentFYID)
        return financialYear(QStringLiteral("Opening balances cannot be imported to the same financial year."));
    // ISO dates sort as text in calendar order, so a plain string comparison is enough:
    // "2023-07-01" is below "2024-07-01".
    if (yearStart(*fyid) >= db::sql::isoDate(state_.FYStartDate))
        return financialYear(QStringLiteral("Opening balances can only be imported from an earlier financial year."));
    return std::nullopt;
}

Failure YearImport::accountsQuestion() const
{
    QString text = QStringLiteral("Are you sure, you want to import accounts balances?");
    const qint64 voucher = openingVoucherOf(db_, state_.CurrentFYID);
    const int balances = db_.scalar(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"), {voucher}).toInt();
    // Receivable and payable documents are counted together, as the import replaces both. With 5
    // ledger lines and 2 documents the question speaks of "5 balances and 2 open invoices and
    // bills".
    const int open = db_.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?)"
                                               " + (SELECT COUNT(*) FROM AgingCr WHERE TranNo = ?)"),
                                {voucher, voucher})
                         .toInt();
    QStringList held;
    if (balances > 0)
        held << counted(balances, "balance", "balances");
    if (open > 0)
        held << counted(open, "open invoice or bill", "open invoices and bills");
    if (!held.isEmpty())
        text += QStringLiteral("\n\nThis replaces the %1 already entered in this year's opening balances.")
                    .arg(held.join(QStringLiteral(" and ")));
    return {QStringLiteral("Import Confirmation"), text};
}

Failure YearImport::stockQuestion() const
{
    QString text = QStringLiteral("Are you sure, you want to import items balances?");
    // The left join keeps lines whose location has no master row, so they are still counted; such
    // a place is shown by its id, as in "location 4".
    const db::RowSet held = db_.rows(
        QStringLiteral("SELECT s.LocationID, l.LocationName, COUNT(*) AS Lines FROM StockFlow s"
                       " LEFT JOIN StockLocation l ON l.LocationID = s.LocationID WHERE s.TranNo = ?"
                       " GROUP BY s.LocationID, l.LocationName ORDER BY l.LocationName, s.LocationID"),
        {openingVoucherOf(db_, state_.CurrentFYID)});
    int lines = 0;
    QStringList names, places;
    for (int i = 0; i < held.count(); ++i) {
        const int n = held.value(i, u"Lines").toInt();
        QString name = held.value(i, u"LocationName").toString();
        if (name.isEmpty())
            name = QStringLiteral("location %1").arg(held.value(i, u"LocationID").toLongLong());
        lines += n;
        names << name;
        places << QStringLiteral("%1 at %2").arg(n).arg(name);
    }
    // One location is named in the sentence itself. Several are listed after the total: 5 lines at
    // one place and 2 at another give "7 item lines", followed by "5 at" the first and "2 at" the
    // second. With no lines held, the plain question stands alone.
    const QString what = counted(lines, "item line", "item lines") + QStringLiteral(" of opening stock already entered");
    if (held.count() == 1)
        text += QStringLiteral("\n\nThis replaces the %1 at %2.").arg(what, names.first());
    else if (held.count() > 1)
        text += QStringLiteral("\n\nThis replaces the %1: %2.").arg(what, joinedAsList(places));
    return {QStringLiteral("Import Confirmation"), text};
}

Outcome YearImport::importAccounts(int sourceYear)
{
    if (Outcome refused = checkSource(sourceYear))
        return refused;
    // The voucher must exist before anything is keyed to it, and the profit account before a
    // ledger line names it. Old rows go before new ones are written, and the line copies are
    // refreshed last, when the new lines are in place.
    return savedOrRefused(db_, [&] {
        const qint64 voucher = ensureOpeningVoucher(db_, state_);
        ensureProfitAccount();
        db_.remove(QStringLiteral("SubTransactions"), QStringLiteral("TranNo = ?"), {voucher});
        db_.remove(QStringLiteral("AgingDr"), QStringLiteral("TranNo = ?"), {voucher});
        db_.remove(QStringLiteral("AgingCr"), QStringLiteral("TranNo = ?"), {voucher});
        carryAccounts(sourceYear, voucher);
        carryOpenDocuments(sourceYear, voucher);
        shell::refreshLineCopies(db_, voucher);
    });
}

Outcome YearImport::importStock(int sourceYear)
{
    if (Outcome refused = checkSource(sourceYear))
        return refused;
    return savedOrRefused(db_, [&] {
        const qint64 voucher = ensureOpeningVoucher(db_, state_);
        // Clears the voucher's stock lines at every location, not just one, because carryStock
        // writes all locations again. Ledger lines and open documents are left alone.
        db_.remove(QStringLiteral("StockFlow"), QStringLiteral("TranNo = ?"), {voucher});
        carryStock(sourceYear, voucher);
        shell::refreshLineCopies(db_, voucher);
    });
}

// The built-in account the year's result is carried to, under its sub type.
void YearImport::ensureProfitAccount()
{
    // An existing account is left as it is, so a repeated import neither duplicates it nor
    // overwrites its details.
    if (db_.scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel3 WHERE AccCode = ?"), {AccumulatedProfitLossAcc}).toInt() > 0)
        return;
    const QString empty;
    db_.insert(QStringLiteral("AccLevel3"),
               {"AccCode", "AccName", "Level1ID", "Level2ID", "Contact", "Address", "Branch", "AccountTitle",
                "AccountNo", "Phone", "Mobile", "Fax", "EMail", "Website", "SalesTaxRegnNo", "NTN", "CreditLimit",
                "CreditTerms", "Remarks", "default"},
               {AccumulatedProfitLossAcc, QStringLiteral("Accumulated Profit & Loss"), 320, 32001, empty, empty, empty,
                empty, empty, empty, empty, empty, empty, empty, empty, empty, 0.0, empty, empty, 1});
}

// What each item ended the source year with, per location, at the year-end
// cost: the weighted-average cost of the year for the items valued so, the
// stored cost for the others. The rate is kept to cents and the value is
// the quantity times that rate, as the stock grid computes it.
db::RowSet YearImport::yearEndStock(int sourceYear) const
{
    // Movements are netted per item and location, without cancelled documents and those marked
    // DocInvLedger. Items whose movements cancel out stay in the result with quantity 0, and
    // service items are left out. An item valued by average but absent from the cost query falls
    // back to its stored cost.
    const QString sql = QStringLiteral(
        "SELECT q.ItemCode, i.ItemName, i.Unit, q.LocationID, q.Quantity,"
        " CASE WHEN COALESCE(i.ValuationType, 0) <> 0 AND c.ItemCode IS NOT NULL THEN c.Cost"
        " ELSE COALESCE(i.ValuationCost2, 0) END AS Cost"
        " FROM (SELECT ItemCode, LocationID, COALESCE(SUM(StockIn), 0) - COALESCE(SUM(StockOut), 0) AS Quantity"
        "  FROM StockFlow WHERE DocFYID = ? AND DocCancel = 0 AND DocInvLedger = 0"
        "  GROUP BY ItemCode, LocationID) q"
        " JOIN StockLevel3 i ON i.ItemCode = q.ItemCode"
        " LEFT JOIN (%1) c ON c.ItemCode = q.ItemCode"
        " WHERE lower(COALESCE(i.CatID, '')) <> lower(?)"
        " ORDER BY q.ItemCode, q.LocationID")
                            .arg(shell::weightedCostSql());
    const QString end = db_.scalar(QStringLiteral("SELECT FinancialYearEnd FROM FinancialYear WHERE FYID = ?"),
                                   {sourceYear})
                            .toString()
                            .left(10);
    const QString dayAfter = db::sql::isoDate(QDate::fromString(end, Qt::ISODate).addDays(1));
    // The values follow the placeholders in the text: the year for the movements, then year and
    // end date for the inserted cost query, then the category. Moving a subquery means reordering
    // this list.
    db::RowSet rows = db_.rows(sql, {sourceYear, sourceYear, dayAfter, QStringLiteral("Service")});
    for (int i = 0; i < rows.count(); ++i) {
        const double rate = roundMoney(rows.value(i, u"Cost").toDouble());
        rows.setValue(i, u"Cost", rate);
    }
    return rows;
}

void YearImport::carryAccounts(int sourceYear, qint64 voucher)
{
    // The closing-stock voucher of the source year is left out: its stock is
    // valued here, at the year-end cost, on both of its sides.
    double closingStock = 0;
    // Each line's value is rounded before it is added, so the total is a sum of money amounts and
    // not one late rounding.
    const db::RowSet stock = yearEndStock(sourceYear);
    for (int i = 0; i < stock.count(); ++i)
        closingStock += roundMoney(stock.value(i, u"Quantity").toDouble() * stock.value(i, u"Cost").toDouble());
    closingStock = roundMoney(closingStock);

    // Both queries below share this text and differ only in the FSID condition, so balances and
    // result are drawn from the same rows. A filter changed for one alone would leave the
    // voucher's debits and credits apart.
    const QString statement = QStringLiteral(
        " FROM SubTransactions s JOIN AccLevel3 a ON a.AccCode = s.AccCode"
        " JOIN AccLevel1 t ON t.TypeID = a.Level1ID JOIN FSNature n ON n.NatureID = t.NatureID"
        " WHERE s.DocFYID = ? AND s.DocCancel = 0 AND s.DocType <> ? AND a.Level1ID > 0 AND n.FSID %1");
    const db::RowSet balances = db_.rows(
        QStringLiteral("SELECT s.AccCode, a.AccName, SUM(COALESCE(s.Debit, 0)) - SUM(COALESCE(s.Credit, 0)) AS Balance")
            + statement.arg(QStringLiteral("IN (1, 2)")) + QStringLiteral(" GROUP BY s.AccCode, a.AccName ORDER BY s.AccCode"),
        {sourceYear, tran::ClosingBalance});
    // Credits less debits of the accounts with FSID 3 and above, plus the stock. With credits of
    // 1000, debits of 700 and stock of 200 the result is 500; the same 200 is debited as opening
    // inventory, which keeps the two sides level. With no such rows the sum is null and counts as
    // 0.
    const double result =
        db_.scalar(QStringLiteral("SELECT SUM(COALESCE(s.Credit, 0)) - SUM(COALESCE(s.Debit, 0))")
                       + statement.arg(QStringLiteral(">= 3")),
                   {sourceYear, tran::ClosingBalance})
            .toDouble()
        + closingStock;

    QList<LedgerLine> lines;
    bool stockCarried = false;
    // Captures closingStock by reference, so an amount added in the loop before the call is
    // included in the line.
    const auto carryStockLine = [&] {
        lines << balanceLine(OpeningInventoryAcc, QStringLiteral("Opening Inventory"), closingStock);
        stockCarried = true;
    };
    for (int i = 0; i < balances.count(); ++i) {
        const qint64 code = balances.value(i, u"AccCode").toLongLong();
        const double balance = balances.value(i, u"Balance").toDouble();
        // Accounts arrive in code order, and the stock line goes in where ClosingInventoryAcc
        // stands or would stand. A balance already on that account is merged into it: stock of 200
        // and a balance of 50 give one line of 250, and the account gets no line of its own.
        if (code >= ClosingInventoryAcc && !stockCarried) {
            if (code == ClosingInventoryAcc)
                closingStock = roundMoney(closingStock + balance);
            carryStockLine();
            if (code == ClosingInventoryAcc)
                continue;
        }
        lines << balanceLine(code, balances.value(i, u"AccName").toString(), balance);
    }
    // No account reached that code, so the stock line comes after all the others. It is written
    // even when the stock is worth 0.
    if (!stockCarried)
        carryStockLine();
    const double profit = roundMoney(result);
    const QString name = QStringLiteral("Accumulated Profit & Loss");
    // A profit is credited and a loss debited as a positive amount. A result of exactly 0 still
    // gets a line, with no side. This line is added to any the loop wrote for the same account.
    if (profit > 0)
        lines << LedgerLine::credit(AccumulatedProfitLossAcc, name, QString(), profit);
    else if (profit < 0)
        lines << LedgerLine::debit(AccumulatedProfitLossAcc, name, QString(), -profit);
    else
        lines << LedgerLine{AccumulatedProfitLossAcc, name, QString(), LedgerLine::Side::None, 0.0};
    replaceLedgerLines(db_, voucher, lines);
}

// What each invoice and bill of the source year left open: its whole key
// (number, date, party, and a bill's vendor invoice number) over the rows of
// documents not cancelled, its own row and every row settling it.
void YearImport::carryOpenDocuments(int sourceYear, qint64 voucher)
{
    // An invoice of 1000 with 400 settled is carried as 600. The count in HAVING drops groups that
    // hold only settlements, and the 0.005 limit drops settled or overpaid documents along with
    // rounding residue.
    const QString sql = QStringLiteral(
        "SELECT x.DocNo, %1x.TranDate, x.PartyCode,"
        " SUM(COALESCE(x.TrAmount, 0)) - SUM(COALESCE(x.TotPayment, 0)) AS Open"
        " FROM %2 x JOIN Transactions t ON t.TranNo = x.TranNo"
        " WHERE COALESCE(t.Cancel, 0) = 0 AND x.FYID = ?"
        " GROUP BY x.DocNo, %3x.TranDate, x.PartyCode"
        " HAVING SUM(CASE WHEN x.TranType IN (%4) THEN 1 ELSE 0 END) > 0"
        " AND SUM(COALESCE(x.TrAmount, 0)) - SUM(COALESCE(x.TotPayment, 0)) > 0.005"
        " ORDER BY x.TranDate, %5");
    // Invoices come from AgingDr and bills from AgingCr. Bills also group by vendor invoice
    // number, with null read as empty so that both fall into one group.
    for (const bool bills : {false, true}) {
        const db::RowSet open = db_.rows(
            sql.arg(bills ? QStringLiteral("COALESCE(x.VendorInvNo, '') AS VendorInvNo, ") : QString(),
                    bills ? QStringLiteral("AgingCr") : QStringLiteral("AgingDr"),
                    bills ? QStringLiteral("COALESCE(x.VendorInvNo, ''), ") : QString(),
                    bills ? QStringLiteral("11, 21, 22") : QStringLiteral("11, 31, 32"),
                    bills ? QStringLiteral("COALESCE(x.VendorInvNo, ''), x.DocNo") : QStringLiteral("x.DocNo")),
            {sourceYear});
        QList<AgeingRow> rows;
        for (int i = 0; i < open.count(); ++i) {
            AgeingRow r;
            r.payable = bills;
            // The original number, date and party are kept, so the document is still recognised
            // and aged from its first day. Only the open part becomes its amount, and it now
            // belongs to the signed-in year.
            r.docNo = r.docNo2 = open.value(i, u"DocNo").toLongLong();
            r.vendorInvNo = bills ? open.value(i, u"VendorInvNo").toString() : QString();
            r.tranDate = r.tranDate2 = db::sql::dateFrom(open.value(i, u"TranDate"));
            r.partyCode = open.value(i, u"PartyCode").toLongLong();
            r.tranType = tran::OpeningBalance;
            r.trAmount = open.value(i, u"Open").toDouble();
            r.whTaxRate = 0.0;
            r.fyid = state_.CurrentFYID;
            rows << r;
        }
        addAgeingRows(db_, voucher, rows);
    }
}

void YearImport::carryStock(int sourceYear, qint64 voucher)
{
    const db::RowSet stock = yearEndStock(sourceYear);
    QList<QVariantList> lines;
    QHash<qint64, int> serials; // line numbers run per location
    for (int i = 0; i < stock.count(); ++i) {
        const qint64 location = stock.value(i, u"LocationID").toLongLong();
        // Quantity is rounded first, then multiplied by the rate already rounded in yearEndStock:
        // 12.5 at 8.40 gives 105.00. No discount is carried, so gross amount and item value are
        // equal.
        const double quantity = roundMoney(stock.value(i, u"Quantity").toDouble());
        const double rate = stock.value(i, u"Cost").toDouble();
        const double value = roundMoney(quantity * rate);
        // A location not seen before starts at 0 in the hash, so its first line gets serial 1. The
        // values must stay in the order of the column names given to insertRows below.
        lines << QVariantList{voucher, ++serials[location], stock.value(i, u"ItemCode"), stock.value(i, u"ItemName"),
                              quantity, stock.value(i, u"Unit"), rate, value, 0.0, 0.0, value, 1, 1,
                              stock.value(i, u"LocationID"), 0};
    }
    db_.insertRows(QStringLiteral("StockFlow"),
                   {"TranNo", "Serial", "ItemCode", "ItemName", "StockIn", "Unit", "Rate", "GrossAmt", "DiscRate",
                    "DiscAmt", "ItemValue", "Packs", "PackPcs", "LocationID", "JobID"},
                   lines);
}

} // namespace kavri::documents
