#include "reports/analyses/profits.h"

#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "platform/shaping/shape.h"
#include "reports/common/reportsql.h"
#include "shell/appstate.h"

#include <QRegularExpression>

#include <algorithm>

namespace kavri::reports {

namespace {

// The item's unit cost: the cost it stores (ValuationCost2), the one the
// stock reports value it at; null, "not known", only where it stores none.
const QString UnitCost = QStringLiteral("i.ValuationCost2");

// What the lines are summed by besides their item.
enum class LineKeys { None, Party };

// The counted lines summed by item (and by party where asked),
// with their signed quantity and value and the item's unit cost; `where`
// adds the filters (over the line `s` and its document `t`). The document is
// joined only where the filters or the party need it: an item's lines are
// then summed from one index. The item is grouped as an expression so that
// the engine sums that index's entries and sorts the sums, instead of
// walking the lines in item order through an index that does not hold them.
QString lineSql(const QString& where, LineKeys keys = LineKeys::None)
{
    static const QRegularExpression namesDocument(QStringLiteral("\\bt\\."));
    const bool document = keys == LineKeys::Party || where.contains(namesDocument);
    QString group = QStringLiteral("s.ItemCode || ''");
    if (keys == LineKeys::Party)
        group += QStringLiteral(", t.PartyCode2");
    return QStringLiteral(
               "SELECT k.*, %1 AS UnitCost FROM (SELECT s.ItemCode || '' AS ItemCode, %3,"
               " MAX(s.DocFYID) AS FYID,"
               " SUM(CASE WHEN s.DocType = 35 THEN -COALESCE(s.StockIn, 0) ELSE COALESCE(s.StockOut, 0) END) AS Qty,"
               " SUM(CASE WHEN s.DocType = 35 THEN -COALESCE(s.ItemValue, 0) ELSE COALESCE(s.ItemValue, 0) END) AS Amount"
               " FROM StockFlow s%4"
               " WHERE s.DocType IN (31, 32, 35) AND s.DocCancel = 0 %2 GROUP BY %5) k"
               " LEFT JOIN StockLevel3 i ON i.ItemCode = k.ItemCode")
        .arg(UnitCost, where,
             keys == LineKeys::Party ? QStringLiteral("t.PartyCode2, MAX(t.Text1) AS Text1")
                                     : QStringLiteral("NULL AS PartyCode2, NULL AS Text1"),
             document ? QStringLiteral(" JOIN Transactions t ON t.TranNo = s.TranNo") : QString(), group);
}

// The same sums from the months the book keeps (TradeMonths), for a year
// without filters: its items' (and parties') sums of twelve months instead
// of all its lines (a kept row whose lines have all gone counts none). The
// party's name kept on its documents is read only where its account is gone
// (PartyName).
QString keptLineSql(LineKeys keys)
{
    const bool party = keys == LineKeys::Party;
    return QStringLiteral(
               "SELECT k.*, %1 AS UnitCost FROM (SELECT s.ItemCode, %2, MAX(s.FYID) AS FYID,"
               " SUM(CASE WHEN s.DocType = 35 THEN -s.QtyIn ELSE s.QtyOut END) AS Qty,"
               " SUM(CASE WHEN s.DocType = 35 THEN -s.Value ELSE s.Value END) AS Amount"
               " FROM TradeMonths s WHERE s.FYID = ? AND s.DocType IN (31, 32, 35) AND s.Lines > 0"
               " GROUP BY s.ItemCode%3) k"
               " LEFT JOIN StockLevel3 i ON i.ItemCode = k.ItemCode")
        .arg(UnitCost,
             party ? QStringLiteral("s.PartyCode AS PartyCode2, NULL AS Text1")
                   : QStringLiteral("NULL AS PartyCode2, NULL AS Text1"),
             party ? QStringLiteral(", s.PartyCode") : QString());
}

// The lines summed by item (and party), from the kept months when no
// filter narrows them.
QString summedLines(const Condition& filters, LineKeys keys = LineKeys::None)
{
    return filters.sql.isEmpty() ? keptLineSql(keys) : lineSql(QStringLiteral(" AND s.DocFYID = ?") + filters.sql, keys);
}

// A party's name: its account's, else the one its documents of the year keep.
const QString PartyName = QStringLiteral(
    "COALESCE(m.AccName, g.StoredName, (SELECT MAX(x.Text1) FROM Transactions x WHERE x.PartyCode2 = g.PartyCode2"
    " AND x.FYID = g.FYID AND x.TranType IN (31, 32, 35) AND x.Cancel = 0))");

// The counted lines of one document, for its invoice-wise row, read
// through the document's key, each with its item's unit cost.
QString documentLineSql(const QString& where)
{
    return QStringLiteral(
               "SELECT s.TranNo, s.ItemCode,"
               " CASE WHEN s.DocType = 35 THEN -COALESCE(s.StockIn, 0) ELSE COALESCE(s.StockOut, 0) END AS Qty,"
               " CASE WHEN s.DocType = 35 THEN -COALESCE(s.ItemValue, 0) ELSE COALESCE(s.ItemValue, 0) END AS Amount,"
               " %1 AS UnitCost FROM StockFlow s LEFT JOIN StockLevel3 i ON i.ItemCode = s.ItemCode"
               " WHERE s.DocType IN (31, 32, 35) AND s.DocCancel = 0 %2")
        .arg(UnitCost, where);
}

// The sums of lines: sales value, cost and profit (both left out for a line
// whose cost is not known, null when no line's is), the quantity.
const QString Sums = QStringLiteral(
    "SUM(l.Amount) AS TSales, SUM(l.Qty * l.UnitCost) AS TCosts, SUM(l.Amount - l.Qty * l.UnitCost) AS TPL,"
    " SUM(l.Qty) AS Quantity");

// A row's total cost, which reads "Cost not known" where no cost of its
// lines is known (its profit is then empty).
Column totalCost(const QString& field, int width)
{
    Column c = amountColumn(field, QStringLiteral("Total Cost"), width, true);
    c.emptyText = QStringLiteral("Cost not known");
    return c;
}

} // namespace

ProfitReport::ProfitReport(db::Db& db, const shell::AppState& state, ProfitKind kind)
    : db_(db), state_(state), kind_(kind)
{
}

const QList<Column>& ProfitReport::columns(ProfitKind kind)
{
    static const QList<Column> invoices = {
        textColumn(QStringLiteral("TranRefShort"), QStringLiteral("Invoice No"), 1605, ColumnAlign::Centre),
        dateColumn(QStringLiteral("TranDate"), QStringLiteral("Date"), 1605, ColumnAlign::Centre,
                   QStringLiteral("dd-MM-yyyy")),
        numberColumn(QStringLiteral("PartyCode2"), QStringLiteral("Party Code"), 1605, ColumnAlign::Centre),
        textColumn(QStringLiteral("Text1"), QStringLiteral("Party Name"), 5325),
        amountColumn(QStringLiteral("TSales"), QStringLiteral("Sales Value"), 1395, true),
        totalCost(QStringLiteral("TCosts"), 1395),
        amountColumn(QStringLiteral("TPL"), QStringLiteral("Profit / (Loss)"), 1395, true),
    };
    static const QList<Column> items = {
        textColumn(QStringLiteral("ItemCode"), QStringLiteral("Item Code"), 1500, ColumnAlign::Centre),
        textColumn(QStringLiteral("ItemName"), QStringLiteral("Item Name"), 5145),
        amountColumn(QStringLiteral("QtySold"), QStringLiteral("Quantity"), 1395),
        textColumn(QStringLiteral("Unit"), QStringLiteral("Unit"), 705, ColumnAlign::Centre),
        amountColumn(QStringLiteral("ValuationCost2"), QStringLiteral("Unit Cost"), 1395),
        totalCost(QStringLiteral("TtlCost"), 1395),
        amountColumn(QStringLiteral("SaleValue"), QStringLiteral("Sales Value"), 1395, true),
        amountColumn(QStringLiteral("Profit"), QStringLiteral("Profit / (Loss)"), 1395, true),
    };
    static const QList<Column> parties = {
        numberColumn(QStringLiteral("PartyCode2"), QStringLiteral("Party Code"), 2505, ColumnAlign::Centre),
        textColumn(QStringLiteral("Text1"), QStringLiteral("Party Name"), 5835),
        amountColumn(QStringLiteral("TSales"), QStringLiteral("Sales Value"), 1995, true),
        totalCost(QStringLiteral("TCosts"), 1995),
        amountColumn(QStringLiteral("TPL"), QStringLiteral("Profit / (Loss)"), 1995, true),
    };
    switch (kind) {
    case ProfitKind::Invoice: return invoices;
    case ProfitKind::Item: return items;
    case ProfitKind::Party: break;
    }
    return parties;
}

QList<Filter> ProfitReport::filters(ProfitKind kind)
{
    // The invoice-wise rows are the documents (t0); the others group lines (s of t).
    const bool documents = kind == ProfitKind::Invoice;
    QList<Filter> all = {
        {FilterKind::Employee, 1, QStringLiteral("Employee"), documents ? QStringLiteral("t0.EmpID") : QStringLiteral("t.EmpID")},
        {FilterKind::Period, 3, QStringLiteral("Period From"),
         documents ? QStringLiteral("t0.TranDate") : QStringLiteral("s.DocDate")}};
    if (kind != ProfitKind::Party)
        all.prepend({FilterKind::Party, 0, QStringLiteral("Customer"),
                     documents ? QStringLiteral("t0.PartyCode2") : QStringLiteral("t.PartyCode2")});
    return all;
}

void ProfitReport::show(const Condition& filters, const ItemScope& scope)
{
    rows_.reset();
    sales_ = costs_ = profit_ = quantity_ = 0;
    if (kind_ == ProfitKind::Invoice)
        showInvoices(filters);
    else
        showGrouped(filters, scope);
}

double ProfitReport::total(QStringView field) const
{
    if (field == u"TSales" || field == u"SaleValue")
        return sales_;
    if (field == u"TCosts" || field == u"TtlCost")
        return costs_;
    return field == u"TPL" || field == u"Profit" ? profit_ : 0;
}

QString ProfitReport::totalText(QStringView field) const
{
    return fmt::number(total(field), fmt::GridAmount);
}

std::optional<PrintFeed> ProfitReport::printFeed(Progress& progress)
{
    if (kind_ != ProfitKind::Item)
        return ListReport::printFeed(progress);
    PrintFeed grouped;
    grouped.held = groupedRows(columns(kind_));
    return grouped;
}

void ProfitReport::readTotals(const QString& sql, const QVariantList& params)
{
    const db::RowSet totals = db_.rows(sql, params);
    sales_ = roundMoney(totals.value(u"TSales").toDouble());
    costs_ = roundMoney(totals.value(u"TCosts").toDouble());
    profit_ = roundMoney(totals.value(u"TPL").toDouble());
    quantity_ = roundMoney(totals.value(u"Quantity").toDouble());
}

// The documents by their key; each row's figures from its own lines.
void ProfitReport::showInvoices(const Condition& filters)
{
    const QString own = QStringLiteral(" AND s.TranNo = t0.TranNo");
    const auto figure = [&](const QString& column) {
        return QStringLiteral("(SELECT %1 FROM (%2) l) AS %3")
            .arg(column == QStringLiteral("TSales")   ? QStringLiteral("SUM(l.Amount)")
                 : column == QStringLiteral("TCosts") ? QStringLiteral("SUM(l.Qty * l.UnitCost)")
                                                      : QStringLiteral("SUM(l.Amount - l.Qty * l.UnitCost)"),
                 documentLineSql(own), column);
    };
    db::KeysetQuery q;
    q.columns = QStringLiteral("t0.TranNo, t0.TranType, t0.TranDate, t0.PartyCode2, t0.Text1,"
                               " COALESCE(tt.short, '') || ' ' || COALESCE(CAST(t0.DocNo AS TEXT), '') AS TranRefShort, ")
                + QStringList{figure(QStringLiteral("TSales")), figure(QStringLiteral("TCosts")),
                              figure(QStringLiteral("TPL"))}
                      .join(QStringLiteral(", "));
    q.from = QStringLiteral("FROM Transactions t0") + masterJoin(Master::DocumentType, QStringLiteral("tt"),
                                                                 QStringLiteral("t0.TranType"));
    q.where = QStringLiteral("t0.FYID = ? AND t0.TranType IN (31, 32, 35) AND t0.Cancel = 0"
                             " AND EXISTS (SELECT 1 FROM StockFlow x WHERE x.TranNo = t0.TranNo"
                             " AND (COALESCE(x.StockIn, 0) <> 0 OR COALESCE(x.StockOut, 0) <> 0"
                             " OR COALESCE(x.ItemValue, 0) <> 0))")
              + filters.sql;
    q.params = QVariantList{state_.CurrentFYID} + filters.params;
    q.key = {{QStringLiteral("t0.TranDate")},
             {QStringLiteral("COALESCE(tt.short, '')")},
             {numeric(QStringLiteral("COALESCE(t0.DocNo, 0)"))},
             {QStringLiteral("t0.TranNo")}};
    q.spans = true;
    // Without a filter the documents are counted by day from the sales the
    // book keeps one by one (those with a line that moves something).
    if (filters.sql.isEmpty()) {
        q.spanCounts = QStringLiteral("SELECT k.Day AS Span, COUNT(*) AS Lines FROM SaleDocuments k WHERE k.FYID = ?"
                                      " AND k.DocType IN (31, 32, 35) AND k.Moving > 0 GROUP BY k.Day ORDER BY k.Day");
        q.spanParams = {state_.CurrentFYID};
    }
    // The totals are those of the year's lines summed by item, the filters
    // read on each line's document: a document left out for lines that move
    // nothing adds nothing to them.
    Condition onLines = filters;
    onLines.sql.replace(QStringLiteral("t0."), QStringLiteral("t."));
    readTotals(QStringLiteral("SELECT %1 FROM (%2) l").arg(Sums, summedLines(onLines)),
               QVariantList{state_.CurrentFYID} + filters.params);
    rows_ = std::make_unique<KeysetRows>(db_, q);
}

// One row per item or per party, from one grouped statement over the lines.
void ProfitReport::showGrouped(const Condition& filters, const ItemScope& scope)
{
    const QString lines = summedLines(filters, kind_ == ProfitKind::Party ? LineKeys::Party : LineKeys::None);
    QVariantList params = QVariantList{state_.CurrentFYID} + filters.params;
    QString sql;
    if (kind_ == ProfitKind::Party) {
        sql = QStringLiteral(
                  "SELECT g.PartyCode2, %5 AS Text1, g.TSales, g.TCosts, g.TPL,"
                  " g.Quantity FROM (SELECT l.PartyCode2, MAX(l.Text1) AS StoredName,"
                  " MAX(l.FYID) AS FYID, %1 FROM (%2) l GROUP BY l.PartyCode2) g%3"
                  " WHERE ABS(g.Quantity) >= 0.005 OR ABS(g.TSales) >= 0.005 ORDER BY %4")
                  .arg(Sums, lines, masterJoin(Master::Account, QStringLiteral("m"), QStringLiteral("g.PartyCode2")),
                       numeric(QStringLiteral("COALESCE(g.PartyCode2, 0)")), PartyName);
    } else {
        QString inScope;
        switch (scope.of) {
        case ItemScope::Of::All:
            inScope = QStringLiteral(" AND (i.CatID IS NULL OR lower(i.CatID) <> 'service')");
            break;
        case ItemScope::Of::Category:
            inScope = QStringLiteral(" AND ") + db::sql::textEquals(QStringLiteral("i.CatID"));
            params << scope.id;
            break;
        case ItemScope::Of::SubCategory:
            inScope = QStringLiteral(" AND ") + db::sql::textEquals(QStringLiteral("i.SubCatID"));
            params << scope.id;
            break;
        }
        if (scope.brand) {
            inScope += QStringLiteral(" AND i.BrandID = ?");
            params << *scope.brand;
        }
        sql = QStringLiteral(
                  "SELECT g.ItemCode, i.ItemName, i.Unit, i.CatID, i.SubCatID,"
                  " COALESCE(c.CatName, '') || ' - ' || COALESCE(sc.SubCatName, '') AS SCat,"
                  " g.Quantity AS QtySold, g.TSales AS SaleValue, g.UnitCost AS ValuationCost2,"
                  " g.UnitCost * g.Quantity AS TtlCost, g.TSales - g.UnitCost * g.Quantity AS Profit,"
                  " g.Quantity, g.TSales, g.UnitCost * g.Quantity AS TCosts,"
                  " g.TSales - g.UnitCost * g.Quantity AS TPL"
                  " FROM (SELECT l.ItemCode, MAX(l.UnitCost) AS UnitCost, %1 FROM (%2) l GROUP BY l.ItemCode) g"
                  " LEFT JOIN StockLevel3 i ON i.ItemCode = g.ItemCode"
                  " LEFT JOIN StockLevel2 sc ON sc.SubCatID = i.SubCatID"
                  " LEFT JOIN StockLevel1 c ON c.CatID = i.CatID"
                  " WHERE (ABS(g.Quantity) >= 0.005 OR ABS(g.TSales) >= 0.005)%3"
                  " ORDER BY g.ItemCode")
                  .arg(Sums, lines, inScope);
    }
    db::RowSet rows = db_.rows(sql, params);
    double totals[4] = {};
    for (int i = 0; i < rows.count(); ++i) {
        totals[0] += rows.value(i, u"TSales").toDouble();
        totals[1] += rows.value(i, u"TCosts").toDouble();
        totals[2] += rows.value(i, u"TPL").toDouble();
        totals[3] += rows.value(i, u"Quantity").toDouble();
    }
    sales_ = roundMoney(totals[0]);
    costs_ = roundMoney(totals[1]);
    profit_ = roundMoney(totals[2]);
    quantity_ = roundMoney(totals[3]);
    rows_ = std::make_unique<HeldRows>(std::move(rows));
}

db::RowSet ProfitReport::groupedRows(const QList<Column>& columns) const
{
    const db::RowSet& items = static_cast<const HeldRows&>(*rows_).rows();
    QStringList names;
    for (const Column& c : columns)
        names << c.field;
    db::RowSet children(names + QStringList{QStringLiteral("SCat")});
    QStringList headings;
    for (int i = 0; i < items.count(); ++i) {
        QVariantList values;
        for (const Column& c : columns)
            values << c.value(items.value(i, c.field));
        const QString heading = items.value(i, u"SCat").toString();
        children.addRow(values << heading);
        if (!headings.contains(heading))
            headings << heading;
    }
    std::sort(headings.begin(), headings.end());
    db::RowSet groups(QStringList{QStringLiteral("SCat")});
    for (const QString& heading : headings)
        groups.addRow({heading});
    children.acceptChanges();
    groups.acceptChanges();
    return shaping::attach(groups, QStringLiteral("level3"), QStringLiteral("SCat"), children, QStringLiteral("SCat"));
}

} // namespace kavri::reports
