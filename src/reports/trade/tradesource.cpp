/*
 * Builds the SQL fragments, columns and filters from which the trade views make their statements.
 * A Trade supplies the type numbers and column names of a side, and sourceOf and the expression
 * builders turn them into text, so both sides share one code path. TradeReader adds the session's
 * year and the view; its keptScope decides whether a filter can be answered from the kept sums,
 * and keptOfYear, keptSpans and linesShare then read those sums under that scope. Values are bound
 * by position, so each parameter list must follow the order of the question marks in its text.
 */
#include "reports/trade/tradesource.h"

#include "platform/db/db.h"
#include "reports/common/reportsql.h"
#include "shell/appstate.h"

#include <QRegularExpression>

#include <bit>

namespace kavri::reports {

namespace {

// Filled by position: the quantity column of an invoice comes before that of a return, and
// Purchase swaps the two. Readers hold references to these objects, so they must last as long as
// the program.
const Trade Sale{TradeSide::Sale,
                 32,
                 35,
                 QStringLiteral("SALES INVOICES"),
                 QStringLiteral("SALE RETURNS"),
                 QStringLiteral("Sale Report"),
                 QStringLiteral("Customer"),
                 QStringLiteral("StockOut"),
                 QStringLiteral("StockIn"),
                 QStringLiteral("TranRefShort")};
const Trade Purchase{TradeSide::Purchase,
                     22,
                     25,
                     QStringLiteral("PURCHASES"),
                     QStringLiteral("PURCHASE RETURNS"),
                     QStringLiteral("Purchase Report"),
                     QStringLiteral("Vendor"),
                     QStringLiteral("StockIn"),
                     QStringLiteral("StockOut"),
                     QStringLiteral("D1")};

} // namespace

const Trade& trade(TradeSide side)
{
    return side == TradeSide::Sale ? Sale : Purchase;
}

bool isSale(const Trade& t)
{
    return t.side == TradeSide::Sale;
}

bool byLines(TradeView view)
{
    return view == TradeView::Register || view == TradeView::Item;
}

// Total is overwritten even when the argument is left out, so a column that was totalled before
// loses its total unless true is passed.
Column inSheet(Column c, const QString& heading, double width, bool total)
{
    c.sheetCaption = heading;
    c.sheetWidth = width;
    c.total = total;
    return c;
}

Column sheetText(const QString& field, const QString& heading, double width)
{
    return inSheet(textColumn(field, heading, 0), heading, width);
}

Column sheetAmount(const QString& field, const QString& heading, double width)
{
    return inSheet(amountColumn(field, heading, 0), heading, width, true);
}

TradeColumns groupedAmounts(TradeColumns columns)
{
    // Sets the flag both ways: a grid column that is not an amount loses any grouping it had. The
    // sheet and print lists stay as they were.
    for (Column& c : columns.grid)
        c.grouped = c.kind == ColumnKind::Amount;
    return columns;
}

QString Source::joinsFor(QString used, bool all) const
{
    QString out;
    // Goes backwards because a join may name only aliases before it: the text of each join kept is
    // added to `used`, so what it needs is found later in the walk. In a line view, a use of `a.`
    // keeps the account, whose join reads t.PartyCode2 and so keeps `t` as well. Prepending
    // restores the order. The word boundary stops `t.` from matching inside `tt.`.
    for (auto join = joins.crbegin(); join != joins.crend(); ++join) {
        if (!all && !used.contains(QRegularExpression(QStringLiteral("\\b%1\\.").arg(join->alias))))
            continue;
        out.prepend(join->sql);
        used += join->sql;
    }
    return out;
}

Source sourceOf(const Trade& t, TradeView view)
{
    const QString types = QStringLiteral(" IN (%1, %2)").arg(t.invoiceType).arg(t.returnType);
    // A line's employee is its copy of its document's.
    const QList<Source::Join> masters{
        {QStringLiteral("e"), QStringLiteral(" LEFT JOIN Employees e ON e.EmpID = ")
                                  + (byLines(view) ? QStringLiteral("s.DocEmp") : QStringLiteral("t.EmpID"))},
        {QStringLiteral("a"), masterJoin(Master::Account, QStringLiteral("a"), QStringLiteral("t.PartyCode2"))}};
    // `t` stands before the masters because the account's join reads its party. The employee's
    // join uses the line's own copy, so an employee filter does not pull the documents in. The
    // year is the one value bound here, ahead of any condition's.
    if (byLines(view))
        return {QStringLiteral("s.DocType"), QStringLiteral("FROM StockFlow s"),
                QList<Source::Join>{{QStringLiteral("t"), QStringLiteral(" LEFT JOIN Transactions t ON t.TranNo = s.TranNo")}}
                    + masters
                    + QList<Source::Join>{{QStringLiteral("i"), masterJoin(Master::Item, QStringLiteral("i"), QStringLiteral("s.ItemCode"))}},
                QStringLiteral("s.DocFYID = ? AND s.DocType") + types + QStringLiteral(" AND s.DocCancel = 0")};
    return {QStringLiteral("t.TranType"), QStringLiteral("FROM Transactions t"),
            QList<Source::Join>{{QStringLiteral("tt"),
                                 masterJoin(Master::DocumentType, QStringLiteral("tt"), QStringLiteral("t.TranType"))}}
                + masters,
            QStringLiteral("t.FYID = ? AND t.TranType") + types + QStringLiteral(" AND t.Cancel = 0")};
}

// The brackets make the minus cover the whole expression: for a sale return (35), `a - b` becomes
// -(a - b). Any other type, or a null one, keeps the stored sign.
QString signedBy(const Trade& t, const QString& type, const QString& expression)
{
    return QStringLiteral("CASE WHEN %1 = %2 THEN -(%3) ELSE %3 END").arg(type).arg(t.returnType).arg(expression);
}

QString signedBy(const Trade& t, const Source& s, const QString& expression)
{
    return signedBy(t, s.type, expression);
}

QString movedQuantity(const Trade& t, const QString& type, bool kept)
{
    // Cutting five letters turns StockOut into k.QtyOut, so both quantity names in Trade must
    // begin with "Stock".
    const auto column = [kept](const QString& stock) {
        return kept ? QStringLiteral("k.Qty") + stock.mid(5) : QStringLiteral("COALESCE(s.%1, 0)").arg(stock);
    };
    return QStringLiteral("CASE WHEN %1 = %2 THEN %3 ELSE %4 END")
        .arg(type)
        .arg(t.returnType)
        .arg(column(t.returnQty), column(t.invoiceQty));
}

QString movedQuantity(const Trade& t, const Source& s)
{
    return movedQuantity(t, s.type);
}

const Amounts& onDocument()
{
    // A null in one amount would make the whole gross null, so each counts as 0.
    static const Amounts a{QStringLiteral("t.TranType"), QStringLiteral("COALESCE(t.TrAmount, 0)"),
                           QStringLiteral("COALESCE(t.Carriage, 0)"), QStringLiteral("COALESCE(t.Discount, 0)")};
    return a;
}

const Amounts& keptAmounts()
{
    static const Amounts a{QStringLiteral("k.TranType"), QStringLiteral("k.Net"), QStringLiteral("k.Carriage"),
                           QStringLiteral("k.Discount")};
    return a;
}

// The sign is set inside the SUM, so returns reduce the invoices of the same group. Net 1050 with
// carriage 100 and discount 50 gives gross 1000, discount 50, before carriage 950; on a return
// each is negative. The net is named TotTrAmount when summed and TotAmount per document, and
// callers must read the matching name.
QStringList documentFigures(const Trade& t, const Amounts& a, bool summed)
{
    const auto figure = [&](const QString& expression, const char* name) {
        const QString value = signedBy(t, a.type, expression);
        return (summed ? QStringLiteral("SUM(%1)").arg(value) : value) + QStringLiteral(" AS ") + QLatin1String(name);
    };
    return {figure(a.gross(), "TotGross"), figure(a.discount, "TotDiscount"), figure(a.beforeCarriage(), "TotExTax"),
            figure(a.carriage, "TotCarriage"), figure(a.net, summed ? "TotTrAmount" : "TotAmount")};
}

// Without a sign, invoices and returns in one group would add up, so the types need groups of
// their own for these sums to mean anything.
QStringList printedSums(const Amounts& a)
{
    return {QStringLiteral("SUM(%1) AS TotExcAmount").arg(a.gross()), QStringLiteral("SUM(%1) AS TtlDiscount").arg(a.discount),
            QStringLiteral("SUM(%1) AS TtlCarriage").arg(a.carriage), QStringLiteral("SUM(%1) AS TotIncAmount").arg(a.net)};
}

// The scope's condition is appended straight after the type list, so it must be empty or begin
// with AND. The year's question mark comes before those of the condition, the order
// KeptScope::params has.
QString keptOfYear(const Trade& t, const QString& table, const QString& type, const KeptScope& scope)
{
    return QStringLiteral("FROM %1 k%2 WHERE k.FYID = ? AND k.%3 IN (%4, %5)%6")
        .arg(table, scope.join, type)
        .arg(t.invoiceType)
        .arg(t.returnType)
        .arg(scope.where);
}

// A day may have several kept rows, which become one span: counts of 3 and 4 give 7. HAVING leaves
// out the days with nothing to read.
QString keptSpans(const Trade& t, const QString& table, const QString& type, const QString& counted, const KeptScope& scope)
{
    return QStringLiteral("SELECT k.Day AS Span, SUM(k.%1) AS Lines %2 GROUP BY k.Day HAVING SUM(k.%1) > 0 ORDER BY k.Day")
        .arg(counted, keptOfYear(t, table, type, scope));
}

QList<db::KeyPart> documentOrder(const Trade& t, const QString& date)
{
    QList<db::KeyPart> key{{date}};
    // Length goes before text so that "9" sorts ahead of "10", which plain text order would
    // reverse.
    if (!isSale(t))
        key << db::KeyPart{QStringLiteral("LENGTH(COALESCE(t.D1, ''))")} << db::KeyPart{QStringLiteral("COALESCE(t.D1, '')")};
    // The key ends in TranNo to part documents that tie on all the rest. COALESCE keeps nulls out,
    // since a comparison with null is neither true nor false and could drop rows between pages.
    key << db::KeyPart{numeric(QStringLiteral("COALESCE(t.DocNo, 0)"))} << db::KeyPart{QStringLiteral("COALESCE(t.TranType, 0)")}
        << db::KeyPart{QStringLiteral("COALESCE(t.TranNo, 0)")};
    return key;
}

// A condition arrives only as SQL and values, so its filters are found by trial: each subset of
// the answerable filters is rebuilt on the report's own columns, and the one with the same SQL is
// built again on the kept columns. A condition that matches none, such as one with a period,
// returns a scope with kept false.
KeptScope TradeReader::keptScope(const Condition& condition, bool overLines) const
{
    const QVariantList year{state.CurrentFYID};
    if (condition.sql.isEmpty())
        return {true, false, false, false, {}, {}, year};
    // The filters the sums answer, each by its column over the kept rows
    // (or the lines) and the join that column needs: the party; the vendors'
    // type, the first digits of his code; the customers' type, region, sub
    // region and sector, those of his account; the documents' employee, and
    // his department.
    struct Answered {
        FilterKind kind;
        QString column;
        QString join;
    };
    const QString partyCode = overLines ? QStringLiteral("r.DocParty") : QStringLiteral("k.PartyCode");
    const QString employee = overLines ? QStringLiteral("r.DocEmp") : QStringLiteral("k.EmpID");
    const QString account = masterJoin(Master::Account, QStringLiteral("a"), partyCode);
    const QString employees = QStringLiteral(" LEFT JOIN Employees e ON e.EmpID = ") + employee;
    const QList<Answered> answered{
        {FilterKind::Party, partyCode, {}},
        {FilterKind::VendorType, QStringLiteral("(%1 / 1000)").arg(partyCode), {}},
        {FilterKind::CustomerType, QStringLiteral("a.Level2ID"), account},
        {FilterKind::Region, QStringLiteral("a.Region1ID"), account},
        {FilterKind::SubRegion, QStringLiteral("a.Region2ID"), account},
        {FilterKind::Sector, QStringLiteral("a.SectorID"), account},
        {FilterKind::Employee, employee, {}},
        {FilterKind::Department, QStringLiteral("e.Department"), employees},
    };
    // Those the report declares, as it declares them and over the kept rows.
    QList<Filter> declared;
    // Runs in step with `declared` and `joins`: one index means the same filter in all three. They
    // keep the order of filters(), in which the values are handed out below.
    QList<Filter> overKept;
    QList<QString> joins;
    for (const Filter& f : filters())
        for (const Answered& a : answered)
            if (a.kind == f.kind) {
                declared << f;
                overKept << Filter{f.kind, f.box, f.caption, a.column};
                joins << a.join;
            }
    // The condition is that of some of those filters, each with one value.
    for (int chosen = 1; chosen < (1 << declared.size()); ++chosen) {
        // Each bit of `chosen` stands for a declared filter. For purchases, 5 picks bits 0 and 2,
        // the vendor type and the employee, which take the first and second value.
        QList<Choice> choices;
        QString join;
        for (int i = 0; i < declared.size() && choices.size() < condition.params.size(); ++i)
            if (chosen & (1 << i)) {
                choices << Choice{declared[i].kind, true, true, condition.params[choices.size()], {}};
                // Region and sector need the same account join; added twice, it would define the
                // alias `a` twice.
                if (!join.contains(joins[i]))
                    join += joins[i];
            }
        // The loop stops when the values run out, so a subset of three filters against two values
        // yields two choices; the bit count rejects it. The second test rejects subsets that leave
        // values over.
        if (choices.size() != std::popcount(unsigned(chosen)) || choices.size() != condition.params.size()
            || filterConditions(declared, choices).sql != condition.sql)
            continue;
        const Condition kept = filterConditions(overKept, choices);
        const Choice* employee = choiceOf(choices, FilterKind::Employee);
        const Choice* department = choiceOf(choices, FilterKind::Department);
        // An employee and a department make two choices and pass; a party added makes three
        // against two and fails. An employee of 0 fails as well.
        const bool employeesAlone = (employee || department) && choices.size() == (employee ? 1 : 0) + (department ? 1 : 0)
                                    && (!employee || employee->value.toLongLong() > 0);
        return {true, choiceOf(choices, FilterKind::Party) != nullptr, employee || department, employeesAlone, kept.sql, join,
                year + kept.params};
    }
    return {};
}

// The condition sits in the CASE, not in WHERE, so one read counts both the kept lines and the
// whole year. Its values therefore come first: (year, party) is bound as (party, year). "1 = 1"
// takes the condition's leading AND and, with no condition, keeps every line. The scope must be
// one over `k`, not over the lines. In a year without lines both counts are 0, which passes as
// every line and as large.
LinesShare TradeReader::linesShare(const KeptScope& scope) const
{
    const db::RowSet lines =
        db.rows(QStringLiteral("SELECT SUM(k.Lines) AS Year, SUM(CASE WHEN %1 THEN k.Lines ELSE 0 END) AS Kept %2")
                     .arg(QStringLiteral("1 = 1") + scope.where,
                          keptOfYear(trade, QStringLiteral("TradeDays"), QStringLiteral("DocType"),
                                     KeptScope{true, false, false, false, {}, scope.join, {}})),
                 scope.params.mid(1) + scope.params.mid(0, 1));
    return {lines.value(0, u"Kept").toLongLong(), lines.value(0, u"Year").toLongLong()};
}

// Both groups are added whether or not they have documents.
db::RowSet TradeReader::typeGroups() const
{
    db::RowSet types(QStringList{QStringLiteral("TranType"), QStringLiteral("TypeName")});
    types.addRow({qint64(trade.invoiceType), trade.invoices});
    types.addRow({qint64(trade.returnType), trade.returns});
    types.acceptChanges();
    return types;
}

QList<Filter> TradeReader::filters() const
{
    QList<Filter> f;
    // The order of this list is a contract: keptScope hands a condition's values to the filters in
    // this order.
    if (view == TradeView::Item)
        f << Filter{FilterKind::Category, 8, QStringLiteral("Item Category"), QStringLiteral("i.CatID")}
          << Filter{FilterKind::SubCategory, 9, QStringLiteral("Sub Category"), QStringLiteral("i.SubCatID")};
    const QString period = byLines(view) ? QStringLiteral("s.DocDate") : QStringLiteral("t.TranDate");
    // The lines carry their document's party and employee: a party's lines
    // are found through their own index, an employee's without the documents.
    const QString party = byLines(view) ? QStringLiteral("s.DocParty") : QStringLiteral("t.PartyCode2");
    const QString employee = byLines(view) ? QStringLiteral("s.DocEmp") : QStringLiteral("t.EmpID");
    // The item summary alone says "print" when a customer type stops a print.
    const QString typeOnPrint = view == TradeView::Item ? QStringLiteral("Select a valid customer type to print report") : QString();
    if (isSale(trade))
        return f << Filter{FilterKind::CustomerType, 2, QStringLiteral("Customer Type"), QStringLiteral("a.Level2ID"), typeOnPrint}
                 << Filter{FilterKind::Party, 0, trade.party, party}
                 << Filter{FilterKind::Region, 6, QStringLiteral("Main Region"), QStringLiteral("a.Region1ID")}
                 << Filter{FilterKind::SubRegion, 7, QStringLiteral("Sub Region"), QStringLiteral("a.Region2ID")}
                 << Filter{FilterKind::Sector, 4, QStringLiteral("Business Sector"), QStringLiteral("a.SectorID")}
                 << Filter{FilterKind::Department, 5, QStringLiteral("Department"), QStringLiteral("e.Department")}
                 << Filter{FilterKind::Employee, 1, QStringLiteral("Employee"), employee}
                 << Filter{FilterKind::Period, 3, QStringLiteral("Period From"), period};
    // A vendor's type is the first five digits of his code.
    return f << Filter{FilterKind::VendorType, 2, QStringLiteral("Vendor Type"), QStringLiteral("(t.PartyCode2 / 1000)")}
             << Filter{FilterKind::Party, 0, trade.party, party}
             << Filter{FilterKind::Employee, 1, QStringLiteral("Employee"), employee}
             << Filter{FilterKind::Period, 3, QStringLiteral("Period From"), period};
}

} // namespace kavri::reports
