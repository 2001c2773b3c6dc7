/*
 * Builds the one query behind the item analyses and the totals that go with it. figures() gives
 * the signed expressions to both the listed columns and sums(), so the totals add up what the rows
 * show. The item travels by state: setItem() stores its code, and the query of a selection reads
 * it together with the session's current year, so the item has to be set before selecting.
 */
#include "reports/analyses/itemanalysis.h"

#include "platform/core/format.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "reports/common/reportsql.h"
#include "shell/appstate.h"

namespace kavri::reports {

namespace {

// Services count as sales here: they share the sale document types, signs and grid columns, and
// differ in the order of the lines.
bool purchase(AnalysisKind kind)
{
    return kind == AnalysisKind::Purchase;
}

// The line's figures by field, a return's negated.
QList<Sum> figures(AnalysisKind kind)
{
    // The factor for the amounts, which a return holds in the same columns as an invoice: a sale
    // return (35) with GrossAmt 500 lists as -500.
    const QString sign = purchase(kind) ? QStringLiteral("CASE WHEN s.DocType = 25 THEN -1 ELSE 1 END")
                                        : QStringLiteral("CASE WHEN s.DocType = 35 THEN -1 ELSE 1 END");
    // A return moves stock the other way, so its quantity is read from the opposite column as well
    // as negated: a sale invoice with StockOut 3 lists as 3, a sale return with StockIn 3 as -3.
    const QString quantity = purchase(kind)
                                 ? QStringLiteral("CASE WHEN s.DocType = 25 THEN -s.StockOut ELSE s.StockIn END")
                                 : QStringLiteral("CASE WHEN s.DocType = 35 THEN -s.StockIn ELSE s.StockOut END");
    // These names tie the parts together: the query's result columns, the grid's columns and the
    // fields total() is asked for all use them, so a name changed here has to change there too.
    return {{QStringLiteral("Quantity"), quantity},
            {QStringLiteral("GrossAmount"), sign + QStringLiteral(" * s.GrossAmt")},
            {QStringLiteral("DiscAmount"), sign + QStringLiteral(" * s.DiscAmt")},
            {QStringLiteral("AmtExclTax"), sign + QStringLiteral(" * s.ItemValue")}};
}

// An item's lines of a year, through the index of an item's lines by year
// and date, named: a SQLite planner whose statistics lack the year's index
// of lines by day takes it for a cheap way to the year's lines in their
// order and reads every sale of the year for one item's.
QString from(db::Engine engine)
{
    // The transaction is an inner join, so a line without its document is not listed. The aliases
    // s, t, e and a are also used by the filters' expressions and the query's columns and key.
    return QStringLiteral("FROM StockFlow s%1 JOIN Transactions t ON t.TranNo = s.TranNo"
                          " LEFT JOIN TranType tt ON tt.TranType = s.DocType"
                          " LEFT JOIN Employees e ON e.EmpID = t.EmpID"
                          " LEFT JOIN AccLevel3 a ON a.AccCode = t.PartyCode2")
        .arg(db::sql::indexedBy(engine, QStringLiteral("StockFlowItem")));
}

// The item and the year are the first two placeholders, which fixes the order of the parameters in
// query(). Services are told from goods by the item code alone, as both take the sale types.
QString lines(AnalysisKind kind)
{
    return QStringLiteral("s.ItemCode = ? AND s.DocFYID = ? AND s.DocCancel = 0 AND s.DocType IN (%1)")
        .arg(purchase(kind) ? QStringLiteral("21, 22, 25") : QStringLiteral("31, 32, 35"));
}

} // namespace

ItemAnalysis::ItemAnalysis(db::Db& db, const shell::AppState& state, AnalysisKind kind)
    : KeysetList(db), state_(state), kind_(kind)
{
}

const QList<Column>& ItemAnalysis::columns(AnalysisKind kind)
{
    const auto make = [](const Column& first, const QString& date, const QString& party, const QString& quantity) {
        return QList<Column>{
            first,
            dateColumn(QStringLiteral("TranDate"), date, 1305, ColumnAlign::Centre, QStringLiteral("dd/MM/yyyy")),
            textColumn(QStringLiteral("Text1"), party, 3990),
            amountColumn(QStringLiteral("Quantity"), quantity, 1305, true),
            textColumn(QStringLiteral("Unit"), QStringLiteral("  Unit"), 600, ColumnAlign::Centre),
            amountColumn(QStringLiteral("Rate"), QStringLiteral("         Rate"), 1305),
            amountColumn(QStringLiteral("GrossAmount"), QStringLiteral("    Gross Amount"), 1605, true),
            amountColumn(QStringLiteral("DiscAmount"), QStringLiteral("     Discount"), 1305, true),
            amountColumn(QStringLiteral("AmtExclTax"), QStringLiteral("      Net Amount"), 1605, true),
        };
    };
    // Static, so that the reference returned stays valid after the call and the lists are built
    // once.
    static const QList<Column> sale =
        make(textColumn(QStringLiteral("TranRefShort"), QStringLiteral("    Invoice No."), 1305, ColumnAlign::Centre),
             QStringLiteral("         Date"), QStringLiteral("Customer"), QStringLiteral("      Quantity"));
    static const QList<Column> bought =
        make(textColumn(QStringLiteral("D1"), QStringLiteral("    Invoice No."), 1305, ColumnAlign::Centre),
             QStringLiteral("        Date"), QStringLiteral("Vendor"), QStringLiteral("     Quantity"));
    return purchase(kind) ? bought : sale;
}

QList<Filter> ItemAnalysis::filters(AnalysisKind kind)
{
    const Filter period{FilterKind::Period, 3, QStringLiteral("Period From"), QStringLiteral("s.DocDate")};
    const Filter employee{FilterKind::Employee, 1, QStringLiteral("Employee"), QStringLiteral("t.EmpID")};
    // Purchases get no region, sector or department filter, though the query joins the tables
    // those would read.
    if (purchase(kind))
        return {{FilterKind::Party, 0, QStringLiteral("Vendor"), QStringLiteral("t.PartyCode2")}, employee, period};
    return {{FilterKind::Party, 0, QStringLiteral("Customer"), QStringLiteral("t.PartyCode2")},
            {FilterKind::Region, 6, QStringLiteral("Main Region"), QStringLiteral("a.Region1ID")},
            {FilterKind::SubRegion, 7, QStringLiteral("Sub Region"), QStringLiteral("a.Region2ID")},
            {FilterKind::Sector, 4, QStringLiteral("Business Sector"), QStringLiteral("a.SectorID")},
            {FilterKind::Department, 5, QStringLiteral("Department"), QStringLiteral("e.Department")},
            employee,
            period};
}

db::KeysetQuery ItemAnalysis::query(AnalysisKind kind, db::Engine engine, int fyid, const QString& itemCode,
                                    const Condition& filters)
{
    QStringList lineFigures;
    for (const Sum& figure : figures(kind))
        lineFigures << figure.sql + QStringLiteral(" AS ") + figure.field;
    db::KeysetQuery q;
    // The reference joins short name and number, "SI" and 12 giving "SI 12". Without COALESCE a
    // missing document type or number would turn the whole reference null.
    q.columns = QStringLiteral(
                    "s.TranNo, s.DocType AS TranType, t.D1, s.DocDate AS TranDate, t.Text1,"
                    " COALESCE(tt.short, '') || ' ' || COALESCE(CAST(t.DocNo AS TEXT), '') AS TranRefShort,"
                    " e.EmpName, e.Department, a.Region1ID, a.Region2ID, a.SectorID,"
                    " s.ItemCode, s.ItemName, s.Unit, s.Rate, %1")
                    .arg(lineFigures.join(QStringLiteral(", ")));
    q.from = from(engine);
    // The filters' text is appended as it stands, so when not empty it has to begin with its own
    // AND; its parameters follow the item and the year in the same order.
    q.where = lines(kind) + filters.sql;
    q.params = QVariantList{itemCode, fyid} + filters.params;
    // The number is compared as a number, so that 9 comes before 10. COALESCE keeps nulls out of
    // these key parts: a comparison with null is never true, and a page that starts after a given
    // key would lose such rows.
    const QList<db::KeyPart> reference = {{QStringLiteral("COALESCE(tt.short, '')")},
                                          {numeric(QStringLiteral("COALESCE(t.DocNo, 0)"))}};
    // Ends each of the keys, to tell apart lines that share a date and a reference; without it a
    // page break between such lines could skip or repeat some.
    const QList<db::KeyPart> line = {{QStringLiteral("s.TranNo")}, {QStringLiteral("COALESCE(s.Serial, 0)")},
                                     {QStringLiteral("s.FlowId")}};
    switch (kind) {
    case AnalysisKind::Sale:
        q.key = QList<db::KeyPart>{{QStringLiteral("s.DocDate")}} + reference + line;
        q.spans = true;
        break;
    case AnalysisKind::Purchase:
        q.key = QList<db::KeyPart>{{QStringLiteral("s.DocDate")}, {QStringLiteral("COALESCE(t.D1, '')")}} + line;
        q.spans = true;
        break;
    case AnalysisKind::Services:
        // A document's lines together, the documents by their reference.
        q.key = reference + QList<db::KeyPart>{{QStringLiteral("s.DocDate")}} + line;
        break;
    }
    return q;
}

// Needed because the query compares item codes exactly: "ab-1" typed for a stored "AB-1" would
// find no lines if it were passed on as typed.
QString ItemAnalysis::storedCode(const QString& typed) const
{
    if (typed.isEmpty())
        return {};
    return db_.scalar(QStringLiteral("SELECT ItemCode FROM StockLevel3 WHERE lower(ItemCode) = lower(?)"), {typed})
        .toString();
}

db::KeysetQuery ItemAnalysis::query(const Selection& chosen) const
{
    // The year is read from the session's state at each selection, not kept from construction, so
    // the state has to outlive this object.
    return query(kind_, db_.engine(), state_.CurrentFYID, item_, chosen.conditions);
}

QString ItemAnalysis::totalText(QStringView field) const
{
    return fmt::number(total(field), fmt::GridAmount);
}

QList<Sum> ItemAnalysis::sums() const
{
    QList<Sum> totals = figures(kind_);
    // The sign stays inside the SUM, so returns are subtracted: an invoice of 500 and a return of
    // 100 total 400. Only the expression changes; the field name remains the one the total is
    // asked for by.
    for (Sum& sum : totals)
        sum.sql = QStringLiteral("SUM(%1)").arg(sum.sql);
    return totals;
}

} // namespace kavri::reports
