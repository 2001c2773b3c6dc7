/*
 * Builds the two settlement lists, one row per document or one per party, with the columns and
 * filters that go with them. The side picks the tables, captions and extra SQL terms, so
 * receivables and payables run through the same methods. For documents, query() describes the
 * list; show() pages through it and sums it in the database, and showSettlements() then reads the
 * detail of one listed row, so show() must come first. For parties, show() groups the ageing rows
 * in the database and holds the whole result, and the totals are added up from those held rows.
 */
#include "reports/receivables/settlements.h"

#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "reports/common/reportsql.h"
#include "shell/appstate.h"

namespace kavri::reports {

namespace {

bool payables(Side side)
{
    return side == Side::Payables;
}

// The name goes into SQL text that both sides share, so the two tables need the same column names.
// VendorInvNo is the exception: it is read only where the text is built for payables.
QString ageingTable(Side side)
{
    return payables(side) ? QStringLiteral("AgingCr") : QStringLiteral("AgingDr");
}

// The sums the book keeps per receivable or payable, by its whole key.
QString balancesTable(Side side)
{
    return payables(side) ? QStringLiteral("PayableBalances") : QStringLiteral("ReceivableBalances");
}

// The four filters of the settlement windows, testing the party's code, the
// employee and the date of these columns.
QList<Filter> settlementFilters(Side side, const QString& party, const QString& employee, const QString& date)
{
    const bool customers = !payables(side);
    // The type is tested on the party's code divided by 1000: on an integer column the division
    // drops the last three digits, so 12345678 gives 12345. The column names go into the
    // conditions as they stand, so their aliases must exist in the query that takes the
    // conditions.
    return {{customers ? FilterKind::CustomerType : FilterKind::VendorType, 2,
             customers ? QStringLiteral("Customer Type") : QStringLiteral("Vendor Type"), party + QStringLiteral(" / 1000")},
            {FilterKind::Party, 0, customers ? QStringLiteral("Customer") : QStringLiteral("Vendor"), party},
            {FilterKind::Employee, 1, QStringLiteral("Employee"), employee},
            {FilterKind::Period, 3, QStringLiteral("Period From"), date}};
}

// Each field here must be a name that query() selects. A sale shows DocNo as a number, a bill
// shows VendorInvNo as text, since a vendor's number need not be numeric.
QList<Column> invoiceColumns(Side side)
{
    const bool sale = !payables(side);
    return {
        sale ? numberColumn(QStringLiteral("DocNo"), QStringLiteral("   Invoice No."), 1200, ColumnAlign::Centre)
             : textColumn(QStringLiteral("VendorInvNo"), QStringLiteral("   Invoice No."), 1200, ColumnAlign::Centre),
        dateColumn(QStringLiteral("TranDate"), QStringLiteral("  Invoice Date"), 1305, ColumnAlign::Centre,
                   QStringLiteral("dd-MM-yyyy")),
        textColumn(QStringLiteral("AccName"), sale ? QStringLiteral("Customer") : QStringLiteral("Vendor"), 2295),
        amountColumn(QStringLiteral("TrAmounts"), QStringLiteral("  Invoice Amount"), 1500, true),
        amountColumn(QStringLiteral("Payments"), sale ? QStringLiteral("   Amount Rec.") : QStringLiteral("  Amount Paid"),
                     1305, true),
        amountColumn(QStringLiteral("Returns"), sale ? QStringLiteral("  Sale Returns") : QStringLiteral("   Pur. Returns"),
                     1305, true),
        amountColumn(QStringLiteral("WHTaxs"), QStringLiteral("     W.H. Tax"), 1305, true),
        amountColumn(QStringLiteral("AdvAdjs"), QStringLiteral("  Adv. Adjusted"), 1305, true),
        amountColumn(QStringLiteral("Discounts"), QStringLiteral("     Discount"), 1305, true),
        amountColumn(QStringLiteral("BalAmt"), QStringLiteral("  Balance Amount"), 1500, true),
    };
}

// InvoiceSettlementWindow places its total boxes by position, 3 for TrAmount to 8 for Discount. A
// column added or moved before the last one shifts the boxes under the wrong amounts unless those
// numbers change with it.
QList<Column> settlementColumns(Side side)
{
    const bool sale = !payables(side);
    return {
        textColumn(QStringLiteral("Name"), QStringLiteral("Transaction Type"), 2505),
        numberColumn(QStringLiteral("DocNo2"), QStringLiteral("Voucher No."), 1305, ColumnAlign::Centre),
        dateColumn(QStringLiteral("TranDate2"), QStringLiteral("         Date"), 1305, ColumnAlign::Centre,
                   QStringLiteral("dd-MM-yyyy")),
        amountColumn(QStringLiteral("TrAmount"), QStringLiteral("   Invoice Amount"), 1605, true),
        amountColumn(QStringLiteral("Payment"), sale ? QStringLiteral(" Amount Received") : QStringLiteral("     Amount Paid"),
                     1605, true),
        amountColumn(QStringLiteral("Return"), sale ? QStringLiteral("    Sale Returns") : QStringLiteral("Purchase Returns"),
                     1500, true),
        amountColumn(QStringLiteral("WHTax"), QStringLiteral(" With-Holding Tax"), 1500, true),
        amountColumn(QStringLiteral("AdvAdj"), QStringLiteral("Advance Adjusted"), 1500, true),
        amountColumn(QStringLiteral("Discount"), QStringLiteral("       Discount"), 1500, true),
    };
}

// The amounts are the aliases of RowSums; TotBalance and the two names come from the outer query
// of PartySettlement::show(). A field renamed in one place must be renamed in the other.
QList<Column> partyColumns(Side side)
{
    const bool sale = !payables(side);
    return {
        textColumn(QStringLiteral("AccName"), sale ? QStringLiteral("Customer") : QStringLiteral("Vendor"), 3090),
        textColumn(QStringLiteral("EmpName"), QStringLiteral("Employee"), 1995),
        amountColumn(QStringLiteral("TrAmounts"), sale ? QStringLiteral("   Total Sales") : QStringLiteral("Total Purchase"),
                     1305, true),
        amountColumn(QStringLiteral("Payments"), sale ? QStringLiteral(" Amt. Received") : QStringLiteral("     Amt. Paid"),
                     1305, true),
        amountColumn(QStringLiteral("Returns"), sale ? QStringLiteral("Sale Return") : QStringLiteral("Pur. Return"), 1005,
                     true),
        amountColumn(QStringLiteral("WHTaxs"), QStringLiteral("  W.H. Tax"), 1005, true),
        amountColumn(QStringLiteral("AdvAdjs"), QStringLiteral("   Adv. Adj."), 1005, true),
        amountColumn(QStringLiteral("Discounts"), QStringLiteral("  Discount"), 1005, true),
        amountColumn(QStringLiteral("TotPayments"), QStringLiteral(" Total Realized"), 1305, true),
        amountColumn(QStringLiteral("TotBalance"), QStringLiteral("      Balance"), 1305, true),
    };
}

// The employee of an invoice's document `t`, by which its list is filtered.
const QString DocumentEmployee = QStringLiteral("t.EmpID");

// The sums of the ageing rows `r`, one per amount.
const QString RowSums = QStringLiteral(
    "SUM(COALESCE(r.TrAmount, 0)) AS TrAmounts, SUM(COALESCE(r.\"return\", 0)) AS Returns,"
    " SUM(COALESCE(r.Payment, 0)) AS Payments, SUM(COALESCE(r.WHTax, 0)) AS WHTaxs,"
    " SUM(COALESCE(r.AdvAdj, 0)) AS AdvAdjs, SUM(COALESCE(r.Discount, 0)) AS Discounts,"
    " SUM(COALESCE(r.TotPayment, 0)) AS TotPayments");

double totalOf(const db::RowSet& totals, QStringView field)
{
    return totals.isOpen() && totals.count() > 0 ? roundMoney(totals.value(0, field).toDouble()) : 0.0;
}

} // namespace

InvoiceSettlement::InvoiceSettlement(db::Db& db, const shell::AppState& state, Side side)
    : db_(db), state_(state), side_(side)
{
    // Settlements start as a set with the fields of the SELECT in showSettlements() but no rows,
    // so the detail can be read, and totals 0, before a document is chosen. Keep the two lists of
    // names in step.
    settlements_ = db::RowSet(QStringList{"TranNo", "TranType", "Name", "DocRef", "DocNo2", "TranDate2", "TrAmount",
                                          "Return", "Payment", "WHTax", "AdvAdj", "Discount", "TotPayment"});
}

// The date tested is the document's own, TranDate, while PartySettlement tests TranDate2. The
// employee must stay DocumentEmployee to the letter, because query() and show() search the
// condition for that text.
QList<Filter> InvoiceSettlement::filters(Side side)
{
    return settlementFilters(side, QStringLiteral("r.PartyCode"), DocumentEmployee, QStringLiteral("r.TranDate"));
}

// Both lists are built on the first call and live as long as the program, so the returned
// reference stays valid for models that keep it.
const QList<Column>& InvoiceSettlement::columns(Side side)
{
    static const QList<Column> sale = invoiceColumns(Side::Receivables);
    static const QList<Column> purchase = invoiceColumns(Side::Payables);
    return payables(side) ? purchase : sale;
}

const QList<Column>& InvoiceSettlement::detailColumns(Side side)
{
    static const QList<Column> sale = settlementColumns(Side::Receivables);
    static const QList<Column> purchase = settlementColumns(Side::Payables);
    return payables(side) ? purchase : sale;
}

// Describes the list without running it. The ageing rows of the document types are matched to the
// kept sums of the same year, party, number and date, and for bills the vendor's number too. NULL
// equals nothing in SQL, so that number is compared through COALESCE; a bill without one would
// otherwise drop out of the list.
db::KeysetQuery InvoiceSettlement::query(Side side, int fyid, const Condition& filtered)
{
    const bool bills = payables(side);
    db::KeysetQuery q;
    // Sales select NULL as VendorInvNo so that both sides give the same fields. The balance is
    // worked out per row: TrAmounts 1000 with TotPayments 700 gives BalAmt 300.
    q.columns = QStringLiteral(
        "r.TranNo, r.TranType, r.DocNo, %1 AS VendorInvNo, r.TranDate, r.PartyCode, b.TrAmounts, b.Returns, b.Payments,"
        " b.WHTaxs, b.AdvAdjs, b.Discounts, b.TotPayments, b.TrAmounts - b.TotPayments AS BalAmt, a.AccName, e.EmpName")
                    .arg(bills ? QStringLiteral("r.VendorInvNo") : QStringLiteral("NULL"));
    // The document's sums: those of its whole key. The rows are counted and
    // summed over these alone (with the document when its employee filters
    // them): the names joined to a row add no rows.
    // The year's documents in their order first, then each one's sums by
    // their key: SQLite keeps the tables of a CROSS JOIN in their order (a
    // server plans it as any join), so a book whose statistics lack those
    // of the kept sums does not read the year's sums first and look up each
    // one's documents (ten times as long).
    const QString document = QStringLiteral(" LEFT JOIN Transactions t ON t.TranNo = r.TranNo");
    // The terms that tie `b` to `r` stand in q.where, not here; this FROM used without them would
    // pair each ageing row with every kept sum.
    q.countFrom = QStringLiteral("FROM %1 r CROSS JOIN %2 b").arg(ageingTable(side), balancesTable(side));
    q.from = q.countFrom + document + masterJoin(Master::Account, QStringLiteral("a"), QStringLiteral("r.PartyCode"))
             + QStringLiteral(" LEFT JOIN Employees e ON e.EmpID = t.EmpID");
    // A condition on the employee names the alias `t`, which the count lacks until the document is
    // joined. The test is a plain text search for DocumentEmployee.
    if (filtered.sql.contains(DocumentEmployee))
        q.countFrom += document;
    // The very terms of the index's condition.
    q.where = QStringLiteral("r.FYID = ? AND r.TranType IN %1 AND r.DocCancel = 0"
                             " AND b.FYID = r.FYID AND b.PartyCode = r.PartyCode AND b.DocNo = r.DocNo"
                             " AND b.TranDate = r.TranDate%2")
                  .arg(bills ? QStringLiteral("(11, 21, 22)") : QStringLiteral("(11, 31, 32)"),
                       bills ? QStringLiteral(" AND b.VendorKey = COALESCE(r.VendorInvNo, '')") : QString())
              + filtered.sql;
    // Values are bound in the order of their question marks: the year comes first in q.where, then
    // those of the appended filters.
    q.params = QVariantList{fyid} + filtered.params;
    // Paging by key resumes after the last key read, so the key must order the rows without ties,
    // or rows at a page's edge could be skipped or repeated. NULL cannot be compared, hence the
    // COALESCE in the vendor's number.
    q.key = {{QStringLiteral("r.TranDate")}};
    if (bills)
        q.key << db::KeyPart{QStringLiteral("COALESCE(r.VendorInvNo, '')")};
    // Documents may share a date and a number, so the party follows, and AgingID comes last to
    // part rows that agree in everything before it.
    q.key << db::KeyPart{QStringLiteral("r.DocNo")} << db::KeyPart{QStringLiteral("r.PartyCode")}
          << db::KeyPart{QStringLiteral("r.AgingID")};
    q.spans = true;
    return q;
}

// The old rows go first and the new ones are set last, so an error in between leaves shown() false
// and showSettlements() without effect. rows() dereferences the pointer, so it may be called only
// while shown() is true. The settlements of the document chosen before are not touched.
void InvoiceSettlement::show(const Condition& filtered)
{
    rows_.reset();
    const db::KeysetQuery q = query(side_, state_.CurrentFYID, filtered);
    // The sums of each listed row's key. Unless the document's employee
    // filters the rows, the kept sums alone: a key's sums as many times as it
    // has rows listed, its documents that stand.
    const auto sums = [](const QString& times) {
        // A key with TrAmounts 100, TotPayments 40 and Documents 3 is listed three times, so it
        // adds 300 to the total and 180 to the balance. The brackets round the difference matter:
        // without them only TotPayments would be multiplied, giving 100 - 120 = -20.
        return QStringLiteral("SUM(b.TrAmounts%1) AS TrAmounts, SUM(b.Returns%1) AS Returns,"
                              " SUM(b.Payments%1) AS Payments, SUM(b.WHTaxs%1) AS WHTaxs, SUM(b.AdvAdjs%1) AS AdvAdjs,"
                              " SUM(b.Discounts%1) AS Discounts, SUM((b.TrAmounts - b.TotPayments)%1) AS BalAmt")
            .arg(times);
    };
    // The filters name the key's columns as those of the rows `r`.
    const QString sql =
        filtered.sql.contains(DocumentEmployee)
            ? QStringLiteral("SELECT %1 %2 WHERE %3").arg(sums({}), q.countFrom, q.where)
            : QStringLiteral("SELECT %1 FROM (SELECT r.* FROM %2 r WHERE r.FYID = ? AND r.Documents > 0%3) b")
                  .arg(sums(QStringLiteral(" * b.Documents")), balancesTable(side_), filtered.sql);
    // The same values fit both texts, since each asks for the year first and then for the filters'
    // values in their order.
    totals_ = db_.rows(sql, q.params);
    rows_ = std::make_unique<KeysetRows>(db_, q);
}

// Finds the detail by the key read from the listed row rather than by its TranNo. There is no test
// of TranType as in query(), which is how payments and returns come in beside the document's own
// row.
void InvoiceSettlement::showSettlements(int row)
{
    // A row from outside the list, or a call before show() has succeeded, leaves the former
    // settlements in place.
    if (!rows_ || row < 0 || row >= rows_->count())
        return;
    const bool bills = payables(side_);
    QVariantList params{state_.CurrentFYID, rows_->value(row, u"PartyCode"), rows_->value(row, u"DocNo"),
                        rows_->value(row, u"TranDate")};
    // The fifth value goes with the vendor's number term, which is added to the text for bills
    // only; the two tests must change together.
    if (bills)
        params << rows_->value(row, u"VendorInvNo").toString();
    settlements_ = db_.rows(
        QStringLiteral("SELECT r.TranNo, r.TranType, tt.Name,"
                       " COALESCE(tt.short, '') || ' ' || COALESCE(CAST(r.DocNo2 AS TEXT), '') AS DocRef, r.DocNo2,"
                       " r.TranDate2, r.TrAmount, r.\"return\", r.Payment, r.WHTax, r.AdvAdj, r.Discount, r.TotPayment"
                       " FROM %1 r%2"
                       " WHERE r.FYID = ? AND r.PartyCode = ? AND r.DocNo = ? AND r.TranDate = ?%3 AND r.DocCancel = 0"
                       " ORDER BY r.TranDate2, r.TranNo, r.AgingID")
            .arg(ageingTable(side_), masterJoin(Master::DocumentType, QStringLiteral("tt"), QStringLiteral("r.TranType")),
                 bills ? QStringLiteral(" AND COALESCE(r.VendorInvNo, '') = ?") : QString()),
        params);
}

// Comes from the database's sums over the whole list, so it does not depend on which pages have
// been read. Only the aliases summed in show() can be asked for, so TotPayments is not among them.
double InvoiceSettlement::total(QStringView field) const
{
    return totalOf(totals_, field);
}

// The settlements of one document are held in full, so they are added up here. Rounding once, at
// the end, keeps the rounding of single amounts from building up.
double InvoiceSettlement::settlementTotal(QStringView field) const
{
    double sum = 0;
    for (int i = 0; i < settlements_.count(); ++i)
        sum += settlements_.value(i, field).toDouble();
    return roundMoney(sum);
}

PartySettlement::PartySettlement(db::Db& db, const shell::AppState& state, Side side)
    : db_(db), state_(state), side_(side)
{
}

// The aliases decide where each filter can stand: `r` exists only inside the grouped query of
// show(), `g` and `m` only outside it.
QList<Filter> PartySettlement::filters(Side side)
{
    // Customers by the employee of their account, suppliers by the employee
    // of the documents.
    return settlementFilters(side, QStringLiteral("g.PartyCode"),
                             payables(side) ? QStringLiteral("g.EmpID") : QStringLiteral("m.EmpID"),
                             QStringLiteral("r.TranDate2"));
}

const QList<Column>& PartySettlement::columns(Side side)
{
    static const QList<Column> sale = partyColumns(Side::Receivables);
    static const QList<Column> purchase = partyColumns(Side::Payables);
    return payables(side) ? purchase : sale;
}

// Sums the ageing rows in an inner query and joins names to the finished groups, so the joins for
// names work on one row per group instead of on each ageing row.
void PartySettlement::show(const QList<Choice>& choices)
{
    const bool suppliers = payables(side_);
    // The period narrows the rows before they are summed, the other
    // filters the parties after.
    QList<Filter> period, others;
    // Splitting by kind is needed because the period names `r.TranDate2`, a column that is gone
    // once the rows are grouped.
    for (const Filter& f : filters(side_))
        (f.kind == FilterKind::Period ? period : others) << f;
    const Condition dated = filterConditions(period, choices);
    const Condition kept = filterConditions(others, choices);
    // For suppliers the employee joins both the SELECT and the GROUP BY through %1: one with bills
    // of 100 by one employee and 50 by another gets two rows, of 100 and 50. RowSums turns NULL
    // into 0, so the balance taken from the sums outside is never NULL.
    const QString grouped =
        QStringLiteral("SELECT r.PartyCode%1, %2 FROM %3 r%4 WHERE r.FYID = ? AND r.DocCancel = 0%5 GROUP BY r.PartyCode%1")
            .arg(suppliers ? QStringLiteral(", t.EmpID") : QString(), RowSums, ageingTable(side_),
                 suppliers ? QStringLiteral(" LEFT JOIN Transactions t ON t.TranNo = r.TranNo") : QString(), dated.sql);
    // The inner query's question marks come before the outer ones in the text, so the year and the
    // period's values are bound ahead of the other filters'. The party's code, and for suppliers
    // the employee, settle the order among equal names.
    rows_ = HeldRows(db_.rows(
        QStringLiteral("SELECT g.*, g.TrAmounts - g.TotPayments AS TotBalance, m.AccName, e.EmpName FROM (%1) g%2"
                       " LEFT JOIN Employees e ON e.EmpID = %3 WHERE g.PartyCode > 0%4"
                       " ORDER BY COALESCE(m.AccName, ''), g.PartyCode%5")
            .arg(grouped, masterJoin(Master::Account, QStringLiteral("m"), QStringLiteral("g.PartyCode")),
                 suppliers ? QStringLiteral("g.EmpID") : QStringLiteral("m.EmpID"), kept.sql,
                 suppliers ? QStringLiteral(", COALESCE(g.EmpID, 0)") : QString()),
        QVariantList{state_.CurrentFYID} + dated.params + kept.params));
    // Set only once the query has succeeded. It is not cleared later, so after a failed repeat the
    // earlier rows stay and still count as shown.
    shown_ = true;
}

QString InvoiceSettlement::totalText(QStringView field) const
{
    return fmt::number(total(field), fmt::BoxAmount);
}

QString PartySettlement::totalText(QStringView field) const
{
    return fmt::number(total(field), fmt::BoxAmount);
}

// All rows are held in memory, so the total needs no second query and always agrees with what the
// list shows.
double PartySettlement::total(QStringView field) const
{
    const db::RowSet& held = rows_.rows();
    double sum = 0;
    for (int i = 0; i < rows_.count(); ++i)
        sum += held.value(i, field).toDouble();
    return roundMoney(sum);
}

} // namespace kavri::reports
