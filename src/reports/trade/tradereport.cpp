#include "reports/trade/tradereport.h"

#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "platform/db/pagedrows.h"
#include "platform/shaping/shape.h"
#include "reports/common/reportsql.h"
#include "shell/appstate.h"

#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <bit>
#include <optional>

namespace kavri::reports {

namespace {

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

bool isSale(const Trade& t)
{
    return t.side == TradeSide::Sale;
}

bool byLines(TradeView view)
{
    return view == TradeView::Register || view == TradeView::Item;
}

// A column as the sheet heads it, and its width there.
Column inSheet(Column c, const QString& heading, double width, bool total = false)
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

// The columns of a report, described once per view for both sides.
struct Description {
    QList<Column> grid;
    QList<Column> sheet;
    QList<Column> print;
};

Description summary(const Trade& t)
{
    const bool sale = isSale(t);
    Description d;
    d.grid = {
        textColumn(t.reference, QStringLiteral("      Invoice No."), 1500, ColumnAlign::Centre),
        dateColumn(QStringLiteral("TranDate"), QStringLiteral("           Date"), 1500),
        textColumn(QStringLiteral("Text1"), t.party, 2805),
        textColumn(QStringLiteral("EmpName"), QStringLiteral("Employee"), 2100),
        amountColumn(QStringLiteral("TotGross"), QStringLiteral("    Gross Amount"), 1605, true),
        amountColumn(QStringLiteral("TotDiscount"), QStringLiteral("        Discount"), 1605, true),
        amountColumn(QStringLiteral("TotCarriage"), QStringLiteral("        Carriage"), 1605, true),
        amountColumn(QStringLiteral("TotAmount"), QStringLiteral("      Net Amount"), 1605, true),
    };
    d.sheet = {
        sheetText(t.reference, QStringLiteral("Invoice No"), 15),
        inSheet(dateColumn(QStringLiteral("TranDate"), QString(), 0), QStringLiteral("Date"), 10),
        sheetText(QStringLiteral("Text1"), QStringLiteral("Party Name"), 30),
        sheetAmount(QStringLiteral("TotGross"), QStringLiteral("Gross Total"), 15),
        sheetAmount(QStringLiteral("TotDiscount"), QStringLiteral("Discount"), 15),
        sheetAmount(QStringLiteral("TotExTax"), QStringLiteral("Total"), 15),
        sheetAmount(QStringLiteral("TotCarriage"), QStringLiteral("Carriage"), 15),
        sheetAmount(QStringLiteral("TotAmount"), QStringLiteral("Net Total"), 15),
    };
    d.print = d.grid;
    d.print << textColumn(sale ? QStringLiteral("D1") : QStringLiteral("TranRefShort"), QString(), 1155, ColumnAlign::Centre);
    for (const char* unsignedField : {"TrGross", "Discount", "Carriage", "TrAmount"})
        d.print << amountColumn(QLatin1String(unsignedField), QString(), 1584);
    return d;
}

Description lines(const Trade& t)
{
    const bool sale = isSale(t);
    const Column number = sale ? numberColumn(QStringLiteral("DocNo"), QStringLiteral("  Invoice No."), 1095, ColumnAlign::Centre)
                               : textColumn(QStringLiteral("D1"), QStringLiteral("  Invoice No."), 1095, ColumnAlign::Centre);
    Description d;
    d.grid = {
        number,
        dateColumn(QStringLiteral("TranDate"), QStringLiteral("     Date"), 900),
        textColumn(QStringLiteral("Text1"), t.party, 2220),
        textColumn(QStringLiteral("ItemCode"), QStringLiteral("  Item Code"), 1095),
        textColumn(QStringLiteral("ItemName"), QStringLiteral("Item Name"), 3000),
        amountColumn(QStringLiteral("TotQty"), QStringLiteral("  Quantity"), 1005),
        textColumn(QStringLiteral("Unit"), QStringLiteral("  Unit"), 600, ColumnAlign::Centre),
        amountColumn(QStringLiteral("Rate"), QStringLiteral("      Rate"), 1005),
        amountColumn(QStringLiteral("TotExAmt"), QStringLiteral("Gross Amount"), 1200, true),
        amountColumn(QStringLiteral("TotDiscount"), QStringLiteral("  Discount"), 1005, true),
        amountColumn(QStringLiteral("TotInAmt"), QStringLiteral("  Net Amount"), 1200, true),
    };
    d.sheet = {
        inSheet(dateColumn(QStringLiteral("TranDate"), QString(), 0), QStringLiteral("Date"), 12),
        inSheet(number, QStringLiteral("Invoice No"), 10),
        sheetText(QStringLiteral("Text1"), QStringLiteral("Party Name"), 30),
        sheetText(QStringLiteral("ItemName"), QStringLiteral("Item Description"), 35),
        inSheet(amountColumn(QStringLiteral("TotQty"), QString(), 0), QStringLiteral("Quantity"), 10),
        sheetText(QStringLiteral("Unit"), QStringLiteral("Unit"), 6),
        inSheet(amountColumn(QStringLiteral("Rate"), QString(), 0), QStringLiteral("Rate"), 10),
        sheetAmount(QStringLiteral("TotExAmt"), QStringLiteral("Gross Amount"), 15),
        sheetAmount(QStringLiteral("TotDiscount"), QStringLiteral("Discount"), 15),
        sheetAmount(QStringLiteral("TotInAmt"), QStringLiteral("Net Amount"), 15),
    };
    d.print = d.grid;
    d.print << (sale ? textColumn(QStringLiteral("D1"), QString(), 1005, ColumnAlign::Centre)
                     : numberColumn(QStringLiteral("DocNo"), QString(), 1005, ColumnAlign::Centre))
            << amountColumn(QStringLiteral("Qty"), QString(), 885) << amountColumn(QStringLiteral("ItemValue"), QString(), 1293);
    return d;
}

Description parties(const Trade& t)
{
    const bool sale = isSale(t);
    Description d;
    d.grid = {
        numberColumn(QStringLiteral("PartyCode2"), sale ? QStringLiteral("Customer Code") : QStringLiteral("   Vendor Code"), 1395,
                     ColumnAlign::Centre),
        textColumn(QStringLiteral("Text1"), sale ? QStringLiteral("Customer Name") : QStringLiteral("Vendor Name"), 4125),
        numberColumn(QStringLiteral("TotInvoices"), QStringLiteral(" No. of Invoices"), 1305, ColumnAlign::Centre),
        amountColumn(QStringLiteral("TotGross"), QStringLiteral("     Gross Total"), 1500, true),
        amountColumn(QStringLiteral("TotDiscount"), QStringLiteral("      Discount"), 1500, true),
        amountColumn(QStringLiteral("TotExTax"), QStringLiteral("          Total"), 1500, true),
        amountColumn(QStringLiteral("TotCarriage"), QStringLiteral("Carriage / Freight"), 1500, true),
        amountColumn(QStringLiteral("TotTrAmount"), QStringLiteral("       Net Total"), 1500, true),
    };
    d.grid[2].total = true;
    d.sheet = {
        inSheet(d.grid[0], QStringLiteral("Party Code"), 15),
        sheetText(QStringLiteral("Text1"), QStringLiteral("Party Name"), 30),
        sheetText(QStringLiteral("Text2"), QStringLiteral("Address"), 30),
        inSheet(d.grid[2], QStringLiteral("No. of Invoices"), 15, true),
        sheetAmount(QStringLiteral("TotGross"), QStringLiteral("Gross Total"), 15),
        sheetAmount(QStringLiteral("TotDiscount"), QStringLiteral("Discount"), 15),
        sheetAmount(QStringLiteral("TotExTax"), QStringLiteral("Total"), 15),
        sheetAmount(QStringLiteral("TotCarriage"), QStringLiteral("Carriage"), 15),
        sheetAmount(QStringLiteral("TotTrAmount"), QStringLiteral("Net Total"), 15),
    };
    d.print = d.grid;
    for (const char* unsignedField : {"TotExcAmount", "TtlDiscount", "TtlCarriage", "TotIncAmount"})
        d.print << amountColumn(QLatin1String(unsignedField), QString(), 1440);
    return d;
}

Description items()
{
    Description d;
    d.grid = {
        textColumn(QStringLiteral("ItemCode"), QStringLiteral("        Item Code"), 1620, ColumnAlign::Centre),
        textColumn(QStringLiteral("ItemName"), QStringLiteral("Item Name"), 4305),
        amountColumn(QStringLiteral("Quantity"), QStringLiteral("       Quantity"), 1500),
        textColumn(QStringLiteral("Unit"), QStringLiteral("    Unit"), 795, ColumnAlign::Centre),
        amountColumn(QStringLiteral("ItemValues"), QStringLiteral("         Amount"), 1605, true),
        amountColumn(QStringLiteral("MinRate"), QStringLiteral("   Minimum Rate"), 1500),
        amountColumn(QStringLiteral("MaxRate"), QStringLiteral("   Maximum Rate"), 1500),
        amountColumn(QStringLiteral("AvgRate"), QStringLiteral("    Average Rate"), 1500),
    };
    const QStringList widths = {"15", "30", "15", "8", "15", "15", "15", "15"};
    const QStringList headings = {"Item Code", "Item Name",    "Quantity",     "Unit",
                                  "Amount",    "Minimum Rate", "Maximum Rate", "Average Rate"};
    for (int c = 0; c < d.grid.size(); ++c)
        d.sheet << inSheet(d.grid[c], headings[c], widths[c].toDouble(), d.grid[c].total);
    d.print = d.grid;
    return d;
}

const Description& describe(TradeSide side, TradeView view)
{
    static const QList<Description> all = [] {
        QList<Description> d;
        for (const Trade* t : {&Sale, &Purchase})
            d << summary(*t) << lines(*t) << parties(*t) << items();
        // The sale and purchase grids group the thousands of every amount.
        for (Description& one : d)
            for (Column& c : one.grid)
                c.grouped = c.kind == ColumnKind::Amount;
        return d;
    }();
    return all[(side == TradeSide::Sale ? 0 : 4) + static_cast<int>(view)];
}

} // namespace

const Trade& trade(TradeSide side)
{
    return side == TradeSide::Sale ? Sale : Purchase;
}

TradeReport::TradeReport(db::Db& db, const shell::AppState& state, TradeSide side, TradeView view)
    : db_(db), state_(state), trade_(trade(side)), view_(view)
{
}

QString TradeReport::windowName(TradeSide side, TradeView view)
{
    static const QStringList views = {QString(), QStringLiteral("Register"), QStringLiteral("Party"), QStringLiteral("Item")};
    return (side == TradeSide::Sale ? QStringLiteral("SaleReport") : QStringLiteral("PurchaseReport"))
           + views[static_cast<int>(view)];
}

QString TradeReport::caption() const
{
    const bool sale = isSale(trade_);
    switch (view_) {
    case TradeView::Summary:
        return trade_.report;
    case TradeView::Register:
        return sale ? QStringLiteral("Sale Register") : QStringLiteral("Purchase Register");
    case TradeView::Party:
        return sale ? QStringLiteral("Party Sale Summary") : QStringLiteral("Party Purchase Summary");
    case TradeView::Item:
        break;
    }
    return sale ? QStringLiteral("Item Sale Summary") : QStringLiteral("Item Purchase Summary");
}

QList<Filter> TradeReport::filters() const
{
    QList<Filter> f;
    if (view_ == TradeView::Item)
        f << Filter{FilterKind::Category, 8, QStringLiteral("Item Category"), QStringLiteral("i.CatID")}
          << Filter{FilterKind::SubCategory, 9, QStringLiteral("Sub Category"), QStringLiteral("i.SubCatID")};
    const QString period = byLines(view_) ? QStringLiteral("s.DocDate") : QStringLiteral("t.TranDate");
    // The lines carry their document's party and employee: a party's lines
    // are found through their own index, an employee's without the documents.
    const QString party = byLines(view_) ? QStringLiteral("s.DocParty") : QStringLiteral("t.PartyCode2");
    const QString employee = byLines(view_) ? QStringLiteral("s.DocEmp") : QStringLiteral("t.EmpID");
    // The item summary alone says "print" when a customer type stops a print.
    const QString typeOnPrint = view_ == TradeView::Item ? QStringLiteral("Select a valid customer type to print report") : QString();
    if (isSale(trade_))
        return f << Filter{FilterKind::CustomerType, 2, QStringLiteral("Customer Type"), QStringLiteral("a.Level2ID"), typeOnPrint}
                 << Filter{FilterKind::Party, 0, trade_.party, party}
                 << Filter{FilterKind::Region, 6, QStringLiteral("Main Region"), QStringLiteral("a.Region1ID")}
                 << Filter{FilterKind::SubRegion, 7, QStringLiteral("Sub Region"), QStringLiteral("a.Region2ID")}
                 << Filter{FilterKind::Sector, 4, QStringLiteral("Business Sector"), QStringLiteral("a.SectorID")}
                 << Filter{FilterKind::Department, 5, QStringLiteral("Department"), QStringLiteral("e.Department")}
                 << Filter{FilterKind::Employee, 1, QStringLiteral("Employee"), employee}
                 << Filter{FilterKind::Period, 3, QStringLiteral("Period From"), period};
    // A vendor's type is the first five digits of his code.
    return f << Filter{FilterKind::VendorType, 2, QStringLiteral("Vendor Type"), QStringLiteral("(t.PartyCode2 / 1000)")}
             << Filter{FilterKind::Party, 0, trade_.party, party}
             << Filter{FilterKind::Employee, 1, QStringLiteral("Employee"), employee}
             << Filter{FilterKind::Period, 3, QStringLiteral("Period From"), period};
}

const QList<Column>& TradeReport::columns() const
{
    return describe(trade_.side, view_).grid;
}

const QList<Column>& TradeReport::sheetColumns() const
{
    return describe(trade_.side, view_).sheet;
}

const QList<Column>& TradeReport::printColumns() const
{
    return describe(trade_.side, view_).print;
}

QString TradeReport::sheetTitle() const
{
    const bool sale = isSale(trade_);
    switch (view_) {
    case TradeView::Summary:
        return sale ? QStringLiteral("SALE REPORT") : QStringLiteral("PURCHASE REPORT");
    case TradeView::Register:
        return sale ? QStringLiteral("REGISTER OF SUPPLIES AND SALES") : QStringLiteral("REGISTER OF PURCHASES");
    case TradeView::Party:
        return sale ? QStringLiteral("PARTY SALE SUMMARY") : QStringLiteral("PARTY PURCHASE SUMMARY");
    case TradeView::Item:
        break;
    }
    return sale ? QStringLiteral("ITEM SALE REPORT") : QStringLiteral("ITEM PURCHASE REPORT");
}

QString TradeReport::layoutName() const
{
    static const QStringList names = {QStringLiteral("SalePurch"), QStringLiteral("SalePurchDetail"),
                                      QStringLiteral("SalePurchParty"), QStringLiteral("SalePurchItems")};
    return names[static_cast<int>(view_)];
}

QString TradeReport::printTitle() const
{
    static const QStringList sale = {QStringLiteral("Sale Report"), QStringLiteral("Sale Report Detail"),
                                     QStringLiteral("Sale Report - Party Summary"), QStringLiteral("Sale Report - Item Details")};
    static const QStringList purchase = {QStringLiteral("Purchase Report"), QStringLiteral("Purchase Report Detail"),
                                         QStringLiteral("Purchase Report - Party Summary"),
                                         QStringLiteral("Purchase Report - Item Details")};
    return (isSale(trade_) ? sale : purchase)[static_cast<int>(view_)];
}

namespace {

// The design's name of each totals box, by the field it sums.
QString boxName(TradeView view, const QString& field)
{
    static const QHash<QString, QString> summary = {{"TotGross", "TGr"},   {"TotDiscount", "TD"}, {"TotCarriage", "TFr"},
                                                    {"TotAmount", "TIn"},  {"TotExTax", "TEx"}};
    static const QHash<QString, QString> lines = {{"TotExAmt", "TEx"}, {"TotDiscount", "TDisc"}, {"TotInAmt", "TIn"}};
    static const QHash<QString, QString> parties = {{"TotInvoices", "TotInv"}, {"TotGross", "TotGr"},
                                                    {"TotDiscount", "TotDisc"}, {"TotExTax", "TotExc"},
                                                    {"TotCarriage", "TotFr"},   {"TotTrAmount", "TotInc"}};
    switch (view) {
    case TradeView::Summary:
        return summary.value(field);
    case TradeView::Register:
        return lines.value(field);
    case TradeView::Party:
        return parties.value(field);
    case TradeView::Item:
        break;
    }
    return QStringLiteral("Tot");
}

} // namespace

QList<TotalBox> TradeReport::totalBoxes() const
{
    QList<TotalBox> boxes = ListReport::totalBoxes();
    const auto boxed = [&boxes](const QString& field) {
        return std::any_of(boxes.begin(), boxes.end(), [&field](const TotalBox& b) { return b.field == field; });
    };
    for (const Column& c : sheetColumns())
        if (c.total && !boxed(c.field))
            boxes << TotalBox{c.field};
    for (TotalBox& box : boxes)
        box.name = boxName(view_, box.field);
    return boxes;
}

namespace {

// The statement's parts that every view shares: the documents of the side
// in the signed-in year that are not cancelled (by the lines' copies of their
// document for the line views), their employee, party and item reached with
// LEFT JOINs so that none vanishes for a missing master row.
struct Source {
    struct Join {
        QString alias;
        QString sql;
    };
    QString type;  // the document's type as the rows hold it
    QString table; // "FROM StockFlow s" or "FROM Transactions t"
    QList<Join> joins; // in order: a join may name the aliases before it
    QString where;

    QString from() const { return table + joinsFor(QString(), true); }
    // Only the joins `used` names, and those they name in turn: what a count
    // and the totals read. A master's LEFT JOIN adds no rows, and the engine
    // does not always leave an unused one out, which cost a lookup per line.
    QString fromFor(const QString& used) const { return table + joinsFor(used, false); }

private:
    QString joinsFor(QString used, bool all) const
    {
        QString out;
        for (auto join = joins.crbegin(); join != joins.crend(); ++join) {
            if (!all && !used.contains(QRegularExpression(QStringLiteral("\\b%1\\.").arg(join->alias))))
                continue;
            out.prepend(join->sql);
            used += join->sql;
        }
        return out;
    }
};

Source sourceOf(const Trade& t, TradeView view)
{
    const QString types = QStringLiteral(" IN (%1, %2)").arg(t.invoiceType).arg(t.returnType);
    // A line's employee is its copy of its document's.
    const QList<Source::Join> masters{
        {QStringLiteral("e"), QStringLiteral(" LEFT JOIN Employees e ON e.EmpID = ")
                                  + (byLines(view) ? QStringLiteral("s.DocEmp") : QStringLiteral("t.EmpID"))},
        {QStringLiteral("a"), masterJoin(Master::Account, QStringLiteral("a"), QStringLiteral("t.PartyCode2"))}};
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

// A value as the grid shows it: negative on a return, by the type as the
// rows hold it.
QString signedBy(const Trade& t, const QString& type, const QString& expression)
{
    return QStringLiteral("CASE WHEN %1 = %2 THEN -(%3) ELSE %3 END").arg(type).arg(t.returnType).arg(expression);
}

QString signedBy(const Trade& t, const Source& s, const QString& expression)
{
    return signedBy(t, s.type, expression);
}

// The quantity a line moves, as stored, whichever column holds it: of the
// line (s), or of the kept months (k: QtyIn, QtyOut).
QString movedQuantity(const Trade& t, const QString& type, bool kept = false)
{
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

// A document's amounts as a statement reads them: from the document (t) or
// from the documents the book keeps summed (k, TradeDocuments).
struct Amounts {
    QString type;
    QString net;
    QString carriage;
    QString discount;
    QString beforeCarriage() const { return QStringLiteral("(%1 - %2)").arg(net, carriage); }
    QString gross() const { return QStringLiteral("(%1 - %2 + %3)").arg(net, carriage, discount); }
};

const Amounts OnDocument{QStringLiteral("t.TranType"), QStringLiteral("COALESCE(t.TrAmount, 0)"),
                         QStringLiteral("COALESCE(t.Carriage, 0)"), QStringLiteral("COALESCE(t.Discount, 0)")};
const Amounts Kept{QStringLiteral("k.TranType"), QStringLiteral("k.Net"), QStringLiteral("k.Carriage"),
                   QStringLiteral("k.Discount")};

// The document's figures, signed as the grid shows them.
QStringList documentFigures(const Trade& t, const Amounts& a, bool summed)
{
    const auto figure = [&](const QString& expression, const char* name) {
        const QString value = signedBy(t, a.type, expression);
        return (summed ? QStringLiteral("SUM(%1)").arg(value) : value) + QStringLiteral(" AS ") + QLatin1String(name);
    };
    return {figure(a.gross(), "TotGross"), figure(a.discount, "TotDiscount"), figure(a.beforeCarriage(), "TotExTax"),
            figure(a.carriage, "TotCarriage"), figure(a.net, summed ? "TotTrAmount" : "TotAmount")};
}

// The sums of a party's documents that only the print shows, unsigned.
QStringList printedSums(const Amounts& a)
{
    return {QStringLiteral("SUM(%1) AS TotExcAmount").arg(a.gross()), QStringLiteral("SUM(%1) AS TtlDiscount").arg(a.discount),
            QStringLiteral("SUM(%1) AS TtlCarriage").arg(a.carriage), QStringLiteral("SUM(%1) AS TotIncAmount").arg(a.net)};
}

// The rows of a kept sum of the year for the side's two types, of the
// parties the filters keep (KeptScope).
QString keptOfYear(const Trade& t, const QString& table, const QString& type, const TradeReport::KeptScope& scope)
{
    return QStringLiteral("FROM %1 k%2 WHERE k.FYID = ? AND k.%3 IN (%4, %5)%6")
        .arg(table, scope.join, type)
        .arg(t.invoiceType)
        .arg(t.returnType)
        .arg(scope.where);
}

// The year's spans (days) and their rows from a kept sum, in the key's order.
QString keptSpans(const Trade& t, const QString& table, const QString& type, const QString& counted, const TradeReport::KeptScope& scope)
{
    return QStringLiteral("SELECT k.Day AS Span, SUM(k.%1) AS Lines %2 GROUP BY k.Day HAVING SUM(k.%1) > 0 ORDER BY k.Day")
        .arg(counted, keptOfYear(t, table, type, scope));
}

// The spans of a summary (documents) or a register (lines) from the kept
// sums.
QString keptSpans(const Trade& t, TradeView view, const TradeReport::KeptScope& scope)
{
    return view == TradeView::Summary
               ? keptSpans(t, QStringLiteral("TradeDocuments"), QStringLiteral("TranType"), QStringLiteral("Documents"), scope)
               : keptSpans(t, QStringLiteral("TradeDays"), QStringLiteral("DocType"), QStringLiteral("Lines"), scope);
}

// The document's order: its date, then its number (the vendor's number on
// the purchase side, as a number where it is one: shorter first), then its
// type and key where those tie.
QList<db::KeyPart> documentOrder(const Trade& t, const QString& date)
{
    QList<db::KeyPart> key{{date}};
    if (!isSale(t))
        key << db::KeyPart{QStringLiteral("LENGTH(COALESCE(t.D1, ''))")} << db::KeyPart{QStringLiteral("COALESCE(t.D1, '')")};
    key << db::KeyPart{numeric(QStringLiteral("COALESCE(t.DocNo, 0)"))} << db::KeyPart{QStringLiteral("COALESCE(t.TranType, 0)")}
        << db::KeyPart{QStringLiteral("COALESCE(t.TranNo, 0)")};
    return key;
}

} // namespace

TradeReport::KeptScope TradeReport::keptScope(const Condition& condition, bool overLines) const
{
    const QVariantList year{state_.CurrentFYID};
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
        QList<Choice> choices;
        QString join;
        for (int i = 0; i < declared.size() && choices.size() < condition.params.size(); ++i)
            if (chosen & (1 << i)) {
                choices << Choice{declared[i].kind, true, true, condition.params[choices.size()], {}};
                if (!join.contains(joins[i]))
                    join += joins[i];
            }
        if (choices.size() != std::popcount(unsigned(chosen)) || choices.size() != condition.params.size()
            || filterConditions(declared, choices).sql != condition.sql)
            continue;
        const Condition kept = filterConditions(overKept, choices);
        const Choice* employee = choiceOf(choices, FilterKind::Employee);
        const Choice* department = choiceOf(choices, FilterKind::Department);
        const bool employeesAlone = (employee || department) && choices.size() == (employee ? 1 : 0) + (department ? 1 : 0)
                                    && (!employee || employee->value.toLongLong() > 0);
        return {true, choiceOf(choices, FilterKind::Party) != nullptr, employee || department, employeesAlone, kept.sql, join,
                year + kept.params};
    }
    return {};
}

TradeReport::LinesShare TradeReport::linesShare(const KeptScope& scope) const
{
    const db::RowSet lines =
        db_.rows(QStringLiteral("SELECT SUM(k.Lines) AS Year, SUM(CASE WHEN %1 THEN k.Lines ELSE 0 END) AS Kept %2")
                     .arg(QStringLiteral("1 = 1") + scope.where,
                          keptOfYear(trade_, QStringLiteral("TradeDays"), QStringLiteral("DocType"),
                                     KeptScope{true, false, false, false, {}, scope.join, {}})),
                 scope.params.mid(1) + scope.params.mid(0, 1));
    return {lines.value(0, u"Kept").toLongLong(), lines.value(0, u"Year").toLongLong()};
}

void TradeReport::show(const Condition& filters)
{
    filters_ = filters;
    listed_ = nullptr;
    rows_.reset();
    totals_.clear();
    Source s = sourceOf(trade_, view_);
    const QString where = s.where + filters.sql;
    const QVariantList params = QVariantList{state_.CurrentFYID} + filters.params;
    const KeptScope scope = keptScope(filters);
    // A summary reads its documents a few days at a time: a party's through
    // the index of its documents by date, the others' through the index of
    // the year's documents by type and date, which holds what they count
    // and total. Without statistics SQLite reads the documents by their date
    // alone instead (every document of the days, or of the period for a
    // party's first page). A party's register reads the index of its lines,
    // not every line of the weeks its page covers; but where the party holds
    // a large share of the year's lines (the walk-in customer), the year's
    // index by day, a page's few days of which are mostly his, rather than
    // every entry of his year that the index of his lines holds by item.
    if (view_ == TradeView::Summary)
        s.table += db::sql::indexedBy(db_.engine(), scope.party ? QStringLiteral("TransactionsPartyDays")
                                                                : QStringLiteral("TransactionsTrade"));
    else if (view_ == TradeView::Register && scope.party && db_.engine() == db::Engine::Sqlite)
        s.table += db::sql::indexedBy(db_.engine(), linesShare(scope).isLarge() ? QStringLiteral("StockFlowTrade")
                                                                                : QStringLiteral("StockFlowParty"));

    if (view_ == TradeView::Party || view_ == TradeView::Item) {
        const Statement st = grouped(false);
        auto held = std::make_unique<HeldRows>(db_.rows(st.sql, st.params));
        for (const QString& field : totalled()) {
            double sum = 0;
            for (int i = 0; i < held->count(); ++i)
                sum += held->value(i, field).toDouble();
            totals_.insert(field, roundMoney(sum));
        }
        rows_ = std::move(held);
        return;
    }

    db::KeysetQuery q;
    q.from = s.from();
    q.countFrom = s.fromFor(where);
    q.where = where;
    q.params = params;
    q.spans = true;
    // A server keeps no index named: a party's register pages are best read
    // through the index of his lines, but the walk-in customer's (most of
    // the year's) through the year's index by day, and only a plan made for
    // the party can tell them apart.
    q.plannedForTheirValues = view_ == TradeView::Register && scope.party;
    // Without a filter, or with those of the party and of his type, region
    // or sector, or of the documents' employee and his department alone, the
    // year's days are counted and totalled from the sums the book keeps, of
    // every party, of the one or of those the filters keep; another filter
    // reads the year's lines (documents).
    const bool kept = scope.kept;
    QStringList sums;
    QString keptFrom;
    if (view_ == TradeView::Summary) {
        const Amounts& a = OnDocument;
        q.columns = (QStringList{QStringLiteral("t.TranNo, t.TranType, t.TranDate, t.DocNo, t.D1, t.Text1, e.EmpName"),
                                 QStringLiteral("COALESCE(tt.short, '') || ' ' || COALESCE(CAST(t.DocNo AS TEXT), '') AS TranRefShort"),
                                 a.gross() + QStringLiteral(" AS TrGross"), a.discount + QStringLiteral(" AS Discount"),
                                 a.carriage + QStringLiteral(" AS Carriage"), a.net + QStringLiteral(" AS TrAmount")}
                     + documentFigures(trade_, a, false))
                        .join(QStringLiteral(", "));
        q.key = documentOrder(trade_, QStringLiteral("t.TranDate"));
        const Amounts& summed = kept ? Kept : a;
        sums = documentFigures(trade_, summed, true);
        sums.replace(4, QStringLiteral("SUM(%1) AS TotAmount").arg(signedBy(trade_, summed.type, summed.net)));
        if (kept)
            keptFrom = keptOfYear(trade_, QStringLiteral("TradeDocuments"), QStringLiteral("TranType"), scope);
    } else if (kept) {
        keptFrom = keptOfYear(trade_, QStringLiteral("TradeDays"), QStringLiteral("DocType"), scope);
    }
    if (kept)
        q.spanCounts = keptSpans(trade_, view_, scope);
    if (view_ == TradeView::Register) {
        const QString qty = movedQuantity(trade_, s);
        const auto line = [&](const char* column) { return QStringLiteral("COALESCE(s.%1, 0)").arg(QLatin1String(column)); };
        q.columns = QStringList{QStringLiteral("t.TranNo, t.TranType, s.DocDate AS TranDate, t.DocNo, t.D1, t.Text1"),
                                QStringLiteral("s.ItemCode, s.ItemName, s.Unit, s.Rate, s.Serial"),
                                qty + QStringLiteral(" AS Qty"), signedBy(trade_, s, qty) + QStringLiteral(" AS TotQty"),
                                signedBy(trade_, s, line("GrossAmt")) + QStringLiteral(" AS TotExAmt"),
                                signedBy(trade_, s, line("DiscAmt")) + QStringLiteral(" AS TotDiscount"),
                                line("ItemValue") + QStringLiteral(" AS ItemValue"),
                                signedBy(trade_, s, line("ItemValue")) + QStringLiteral(" AS TotInAmt")}
                        .join(QStringLiteral(", "));
        q.key = documentOrder(trade_, QStringLiteral("s.DocDate"));
        q.key << db::KeyPart{QStringLiteral("COALESCE(s.Serial, 0)")} << db::KeyPart{QStringLiteral("s.FlowId")};
        const QString type = kept ? QStringLiteral("k.DocType") : s.type;
        const auto summed = [&](const char* column, const char* keptColumn) {
            return signedBy(trade_, type, kept ? QStringLiteral("k.") + QLatin1String(keptColumn) : line(column));
        };
        sums = QStringList{QStringLiteral("SUM(%1) AS TotExAmt").arg(summed("GrossAmt", "Gross")),
                           QStringLiteral("SUM(%1) AS TotDiscount").arg(summed("DiscAmt", "Discount")),
                           QStringLiteral("SUM(%1) AS TotInAmt").arg(summed("ItemValue", "Value"))};
    }
    q.spanParams = scope.params;
    const db::RowSet totals =
        kept ? db_.rows(QStringLiteral("SELECT %1 %2").arg(sums.join(QStringLiteral(", ")), keptFrom), scope.params)
             : db_.rows(QStringLiteral("SELECT %1 %2 WHERE %3")
                            .arg(sums.join(QStringLiteral(", ")), s.fromFor(sums.join(QString()) + where), where),
                        params);
    auto listed = std::make_unique<KeysetRows>(db_, q);
    listed_ = listed.get();
    rows_ = std::move(listed);
    for (const QString& field : totalled())
        totals_.insert(field, roundMoney(totals.value(field).toDouble()));
}

double TradeReport::total(QStringView field) const
{
    return totals_.value(field.toString());
}

namespace {

// The item summary's sums per code from the lines' index (the code grouped
// as an expression, so that the engine sums that index's entries and sorts
// the sums instead of walking the lines in code order through an index that
// does not hold them).
QString itemsFromLines(const Trade& t, const Source& s, const QString& where)
{
    const QString qty = movedQuantity(t, s);
    return QStringLiteral("SELECT s.ItemCode || '' AS ItemCode, MAX(s.DocFYID) AS FYID, SUM(%1) AS Quantity,"
                          " SUM(%2) AS ItemValues, MIN(s.Rate) AS MinRate, MAX(s.Rate) AS MaxRate,"
                          " AVG(COALESCE(s.Rate, 0)) AS AvgRate %3 WHERE %4 GROUP BY s.ItemCode || ''")
        .arg(signedBy(t, s, qty), signedBy(t, s, QStringLiteral("COALESCE(s.ItemValue, 0)")), s.fromFor(where),
             where);
}

// The same sums from the months the book keeps (TradeMonths), of the
// parties the filters keep.
QString keptItems(const Trade& t, const TradeReport::KeptScope& scope)
{
    const QString type = QStringLiteral("k.DocType");
    return QStringLiteral("SELECT k.ItemCode, MAX(k.FYID) AS FYID, MAX(k.PartyCode) AS PartyCode, SUM(%1) AS Quantity,"
                          " SUM(%2) AS ItemValues, SUM(k.Rates) / SUM(k.Lines) AS AvgRate %3 GROUP BY k.ItemCode"
                          " HAVING SUM(k.Lines) > 0")
        .arg(signedBy(t, type, movedQuantity(t, type, true)), signedBy(t, type, QStringLiteral("k.Value")),
             keptOfYear(t, QStringLiteral("TradeMonths"), QStringLiteral("DocType"), scope));
}

// An item's lowest and highest rate of the year are no sums: each is the
// first or last entry of the item's year in the side's index of rates (of
// the party's lines in the index of a party's lines, with `party`, for each
// type of document in turn: that index holds a party's lines by type before
// their rate, and a server reads every entry of a busy party's item under
// both types at once to find one).
QString keptRates(const Trade& t, bool party)
{
    const auto rate = [&](const QString& lowest, const QString& name) {
        if (!party)
            return QStringLiteral("(SELECT %1(r.Rate) FROM StockFlow r WHERE r.DocFYID = g.FYID AND r.ItemCode = g.ItemCode"
                                  " AND r.DocType IN (%2, %3) AND r.DocCancel = 0) AS %4")
                .arg(lowest)
                .arg(t.invoiceType)
                .arg(t.returnType)
                .arg(name);
        const QString ofType = QStringLiteral("SELECT (SELECT %1(r.Rate) FROM StockFlow r WHERE r.DocParty = g.PartyCode"
                                              " AND r.DocFYID = g.FYID AND r.DocType = %2 AND r.DocCancel = 0"
                                              " AND r.ItemCode = g.ItemCode) AS Rate");
        return QStringLiteral("(SELECT %1(p.Rate) FROM (%2 UNION ALL %3) p) AS %4")
            .arg(lowest, ofType.arg(lowest).arg(t.invoiceType), ofType.arg(lowest).arg(t.returnType), name);
    };
    return rate(QStringLiteral("MIN"), QStringLiteral("MinRate")) + QStringLiteral(", ")
           + rate(QStringLiteral("MAX"), QStringLiteral("MaxRate"));
}

// Of the parties of a type, region or sector, or of the documents of some
// employees (`lines`: the scope over the lines, r), each item's lowest and
// highest rate of the year. Where they hold a large share of the year's
// lines, the first and last entry of the item's year in the side's index of
// rates that is theirs (a few entries past the first); else the lowest and
// highest of each party's: the first or last entry of his lines of the item
// in the index of a party's lines, for each party and type of document of
// the item's kept months (`kept`, TradeMonths), and for each employee where
// the scope keeps some employees' (a party's lines are then of several).
// Its values: those of the scope's condition, once for each rate.
QString partiesRates(const Trade& t, const TradeReport::KeptScope& kept, const TradeReport::KeptScope& lines, bool large,
                     db::Engine engine)
{
    const auto of = [&](bool lowest) {
        const QString name = lowest ? QStringLiteral("MinRate") : QStringLiteral("MaxRate");
        if (large)
            return QStringLiteral("(SELECT r.Rate FROM StockFlow r%1%2 WHERE r.DocFYID = g.FYID AND r.ItemCode = g.ItemCode"
                                  " AND r.DocType IN (%3, %4) AND r.DocCancel = 0 AND r.Rate IS NOT NULL%5"
                                  " ORDER BY r.Rate%6 LIMIT 1) AS %7")
                .arg(db::sql::indexedBy(engine, isSale(t) ? QStringLiteral("StockFlowSaleRates")
                                                          : QStringLiteral("StockFlowPurchaseRates")),
                     lines.join)
                .arg(t.invoiceType)
                .arg(t.returnType)
                .arg(lines.where, lowest ? QString() : QStringLiteral(" DESC"), name);
        return QStringLiteral(
                   "(SELECT %1(p.Rate) FROM (SELECT (SELECT %1(r.Rate) FROM StockFlow r WHERE r.DocParty = k.PartyCode"
                   " AND r.DocFYID = g.FYID AND r.DocType = k.DocType AND r.DocCancel = 0 AND r.ItemCode = g.ItemCode%7) AS Rate"
                   " FROM TradeMonths k%2 WHERE k.FYID = g.FYID AND k.ItemCode = g.ItemCode AND k.DocType IN (%3, %4)%5"
                   " GROUP BY k.DocType, k.PartyCode%8) p) AS %6")
            .arg(lowest ? QStringLiteral("MIN") : QStringLiteral("MAX"), kept.join)
            .arg(t.invoiceType)
            .arg(t.returnType)
            .arg(kept.where, name, kept.employee ? QStringLiteral(" AND r.DocEmp = k.EmpID") : QString(),
                 kept.employee ? QStringLiteral(", k.EmpID") : QString());
    };
    return of(true) + QStringLiteral(", ") + of(false);
}

// Of the documents of some employees alone, whoever their parties (`kept`:
// the scope over the kept months), each item's lowest and highest rate of
// the year: the first or last entry of the item's year in the index of an
// employee's lines, for each employee and type of document of the item's
// kept months; an employee of a key of 0 or below (none named) is not in
// that index, and his lines of the item are read by the item's index.
// Its values: those of the scope's condition, once for each rate.
QString employeesRates(const Trade& t, const TradeReport::KeptScope& kept, db::Engine engine)
{
    const auto of = [&](bool lowest) {
        const QString rate = QStringLiteral("(SELECT %1(r.Rate) FROM StockFlow r%2 WHERE r.DocEmp = k.EmpID%3"
                                            " AND r.DocFYID = g.FYID AND r.DocType = k.DocType AND r.DocCancel = 0"
                                            " AND r.ItemCode = g.ItemCode)")
                                 .arg(lowest ? QStringLiteral("MIN") : QStringLiteral("MAX"));
        return QStringLiteral("(SELECT %1(p.Rate) FROM (SELECT CASE WHEN k.EmpID > 0 THEN %2 ELSE %3 END AS Rate"
                              " FROM TradeMonths k%4 WHERE k.FYID = g.FYID AND k.ItemCode = g.ItemCode"
                              " AND k.DocType IN (%5, %6)%7 GROUP BY k.DocType, k.EmpID) p) AS %8")
            .arg(lowest ? QStringLiteral("MIN") : QStringLiteral("MAX"),
                 rate.arg(db::sql::indexedBy(engine, QStringLiteral("StockFlowEmployee")), QStringLiteral(" AND r.DocEmp > 0")),
                 rate.arg(QString(), QString()), kept.join)
            .arg(t.invoiceType)
            .arg(t.returnType)
            .arg(kept.where, lowest ? QStringLiteral("MinRate") : QStringLiteral("MaxRate"));
    };
    return of(true) + QStringLiteral(", ") + of(false);
}

} // namespace

// The grouped statement of the party and item summaries; the party print
// groups by type too.
TradeReport::Statement TradeReport::grouped(bool byType) const
{
    const Source s = sourceOf(trade_, view_);
    const QVariantList params = QVariantList{state_.CurrentFYID} + filters_.params;
    const QString where = s.where + filters_.sql;
    // Without a filter (or with those of the party and of his type, region
    // or sector, or of the employee and his department, alone) the year's
    // sums come from those the book keeps.
    const KeptScope scope = keptScope(filters_);
    const bool kept = scope.kept;
    if (view_ == TradeView::Item) {
        const QString fromLines = QStringLiteral("(SELECT MAX(x.%1) FROM StockFlow x WHERE x.ItemCode = g.ItemCode"
                                                 " AND x.DocFYID = g.FYID)");
        // The rates of the lines the filter keeps: of the year's (with no
        // filter, or where the parties or employees kept hold every line of
        // the year), of each of the employees', of the party's, or of each of
        // the parties of the type, region or sector (of the employees' among
        // their lines).
        QString rates = QStringLiteral("g.MinRate, g.MaxRate");
        QVariantList rateParams;
        const bool ofParty = scope.party && !scope.employee;
        const std::optional<LinesShare> share =
            kept && !ofParty && !scope.where.isEmpty() ? std::optional(linesShare(scope)) : std::nullopt;
        if (kept && (scope.where.isEmpty() || (share && share->everyLine()))) {
            rates = keptRates(trade_, false);
        } else if (kept && scope.employeesAlone) {
            rates = employeesRates(trade_, scope, db_.engine());
            rateParams = scope.params.mid(1) + scope.params.mid(1);
        } else if (kept && ofParty) {
            rates = keptRates(trade_, true);
        } else if (kept) {
            rates = partiesRates(trade_, scope, keptScope(filters_, true), share->isLarge(), db_.engine());
            rateParams = scope.params.mid(1) + scope.params.mid(1);
        }
        return {QStringLiteral(
                    "SELECT g.ItemCode, COALESCE(i.ItemName, %2) AS ItemName, i.CatID, i.SubCatID,"
                    " COALESCE(i.CatID, '') || '|' || COALESCE(i.SubCatID, '') AS SubGroup,"
                    " COALESCE(i.Unit, %3) AS Unit, g.Quantity, g.ItemValues, %4, g.AvgRate"
                    " FROM (%1) g LEFT JOIN StockLevel3 i ON i.ItemCode = g.ItemCode ORDER BY g.ItemCode")
                    .arg(kept ? keptItems(trade_, scope) : itemsFromLines(trade_, s, where),
                         fromLines.arg(QStringLiteral("ItemName")), fromLines.arg(QStringLiteral("Unit")),
                         rates),
                kept ? rateParams + scope.params : params};
    }
    // One party is one row (one per type in the print): grouped by its code,
    // named by its account, or by the name its documents keep where the
    // account is gone, and ordered by that name.
    const auto type = [byType](const char* alias) {
        return byType ? QStringLiteral(", %1.TranType").arg(QLatin1String(alias)) : QString();
    };
    QString perParty;
    QString storedName = QStringLiteral("n.StoredName");
    QString storedAddress = QStringLiteral("n.StoredAddress");
    if (kept) {
        // The party's name and address kept on its documents of the year are
        // read only where its account is gone or keeps none, through the
        // index of the party's documents and those texts.
        const QString stored = QStringLiteral("(SELECT MAX(x.%1) FROM Transactions x WHERE x.PartyCode2 = n.PartyCode2"
                                              " AND x.FYID = n.FYID AND x.TranType %2 AND x.Cancel = 0)")
                                   .arg(QStringLiteral("%1"),
                                        byType ? QStringLiteral("= n.TranType")
                                               : QStringLiteral("IN (%1, %2)").arg(trade_.invoiceType).arg(trade_.returnType));
        storedName = stored.arg(QStringLiteral("Text1"));
        storedAddress = stored.arg(QStringLiteral("Text2"));
        const QString sums = (documentFigures(trade_, Kept, true) + printedSums(Kept)).join(QStringLiteral(", "));
        perParty = QStringLiteral("SELECT NULLIF(k.PartyCode, 0) AS PartyCode2%1, MAX(k.FYID) AS FYID,"
                                  " CAST(SUM(k.Documents) AS BIGINT) AS TotInvoices, %2 %3 GROUP BY k.PartyCode%1"
                                  " HAVING SUM(k.Documents) > 0")
                       .arg(type("k"), sums,
                            keptOfYear(trade_, QStringLiteral("TradeDocuments"), QStringLiteral("TranType"), scope));
    } else {
        const QString sums = (documentFigures(trade_, OnDocument, true) + printedSums(OnDocument)).join(QStringLiteral(", "));
        perParty = QStringLiteral("SELECT t.PartyCode2%1, MAX(t.Text1) AS StoredName, MAX(t.Text2) AS StoredAddress,"
                                  " COUNT(*) AS TotInvoices, %2 %3 WHERE %4 GROUP BY t.PartyCode2%1")
                       .arg(type("t"), sums, s.fromFor(sums + where), where);
    }
    const QString named = namedByCode(perParty, QStringLiteral("PartyCode2"), Master::Account,
                                      {QStringLiteral("AccName"), QStringLiteral("Address")});
    return {QStringLiteral("SELECT n.*, COALESCE(n.AccName, %3, '') AS Text1,"
                           " COALESCE(n.Address, %4) AS Text2 FROM (%1) n"
                           " ORDER BY COALESCE(n.AccName, %3, ''), COALESCE(n.PartyCode2, 0)%2")
                .arg(named, byType ? QStringLiteral(", n.TranType") : QString(), storedName, storedAddress),
            kept ? scope.params : params};
}

db::RowSet TradeReport::typeGroups() const
{
    db::RowSet types(QStringList{QStringLiteral("TranType"), QStringLiteral("TypeName")});
    types.addRow({qint64(trade_.invoiceType), trade_.invoices});
    types.addRow({qint64(trade_.returnType), trade_.returns});
    types.acceptChanges();
    return types;
}

// The categories holding rows, by code, each holding its sub-categories
// holding rows, by code, each holding its items in the grid's order: every
// row of the grid prints once, services too, under its item's category and
// sub-category (an item without them under an empty heading).
db::RowSet TradeReport::itemGroups(const db::RowSet& items) const
{
    QMap<QString, QString> categories;
    QMap<QString, std::pair<QString, QString>> subs; // SubGroup: category, sub-category
    for (int i = 0; i < items.count(); ++i) {
        const QString cat = items.value(i, u"CatID").toString();
        categories.insert(cat, QString());
        subs.insert(items.value(i, u"SubGroup").toString(), {cat, items.value(i, u"SubCatID").toString()});
    }
    const db::RowSet catNames = db_.rows(QStringLiteral("SELECT CatID, CatName FROM StockLevel1"));
    QHash<QString, QString> catName;
    for (int i = 0; i < catNames.count(); ++i)
        catName.insert(catNames.value(i, u"CatID").toString(), catNames.value(i, u"CatName").toString());
    const db::RowSet subNames = db_.rows(QStringLiteral("SELECT SubCatID, SubCatName FROM StockLevel2"));
    QHash<QString, QString> subName;
    for (int i = 0; i < subNames.count(); ++i)
        subName.insert(subNames.value(i, u"SubCatID").toString(), subNames.value(i, u"SubCatName").toString());

    db::RowSet level1(QStringList{QStringLiteral("CatID"), QStringLiteral("CatName")});
    for (auto it = categories.cbegin(); it != categories.cend(); ++it)
        level1.addRow({it.key(), catName.value(it.key())});
    db::RowSet level2(QStringList{QStringLiteral("SubGroup"), QStringLiteral("SubCatID"), QStringLiteral("SubCatName"),
                                  QStringLiteral("CatID")});
    QList<std::pair<std::pair<QString, QString>, QString>> ordered;
    for (auto it = subs.cbegin(); it != subs.cend(); ++it)
        ordered << std::pair{it.value(), it.key()};
    std::sort(ordered.begin(), ordered.end());
    for (const auto& [sub, key] : ordered)
        level2.addRow({key, sub.second, subName.value(sub.second), sub.first});
    level1.acceptChanges();
    level2.acceptChanges();
    const db::RowSet withItems =
        shaping::attach(level2, QStringLiteral("level3"), QStringLiteral("SubGroup"), items, QStringLiteral("SubGroup"));
    return shaping::attach(level1, QStringLiteral("level2"), QStringLiteral("CatID"), withItems, QStringLiteral("CatID"));
}

db::RowSet TradeReport::printRows(Progress& progress)
{
    if (!rows_)
        return {};
    QList<Column> columns = printColumns();
    if (view_ == TradeView::Item) {
        for (const char* key : {"CatID", "SubCatID", "SubGroup"})
            columns << textColumn(QLatin1String(key), QString(), 0);
        db::RowSet items = reports::printRows(columns, *rows_, progress);
        return items.isOpen() ? itemGroups(items) : items;
    }
    columns << numberColumn(QStringLiteral("TranType"), QString(), 0);
    db::RowSet details;
    if (view_ == TradeView::Party) {
        const Statement st = grouped(true);
        HeldRows byType(db_.rows(st.sql, st.params));
        details = reports::printRows(columns, byType, progress);
    } else {
        details = reports::printRows(columns, *rows_, progress);
    }
    if (!details.isOpen())
        return details;
    return shaping::attach(typeGroups(), QStringLiteral("Details"), QStringLiteral("TranType"), details,
                           QStringLiteral("TranType"));
}

std::optional<PrintFeed> TradeReport::printFeed(Progress& progress)
{
    if (view_ == TradeView::Party || view_ == TradeView::Item) {
        PrintFeed feed;
        feed.held = printRows(progress);
        return feed.held.isOpen() ? std::optional(feed) : std::nullopt;
    }
    return PrintFeed{printBatches(), {}, {QStringLiteral("TranType")}, QStringLiteral("Line")};
}

namespace {

// The most days a read of the print takes: a party's lines are read through
// the index of every line by day, so a read of its sparse days reads every
// line of them (a week of the 1M book's sales, about 17,000 lines).
constexpr int DaysPerRead = 7;

} // namespace

report::RowBatches TradeReport::printBatches(int rowsPerRead) const
{
    QList<Column> columns = printColumns();
    columns << numberColumn(QStringLiteral("TranType"), QString(), 0);
    return [this, columns, rowsPerRead](const report::BatchVisit& visit) {
        if (!listed_)
            return true;
        const db::RowSet types = typeGroups();
        const QString ofType = sourceOf(trade_, view_).type + QStringLiteral(" = ?");
        const int total = listed_->count();
        int before = 0;
        for (int t = 0; t < types.count(); ++t) {
            const QVariant type = types.value(t, u"TranType");
            const QVariant typeName = types.value(t, u"TypeName");
            int read = 0;
            const auto withType = [&](const db::RowSet& page, int done, int) {
                read = done;
                db::RowSet typed(page.columns() + QStringList{QStringLiteral("TypeName"), QStringLiteral("Line")});
                for (int i = 0; i < page.count(); ++i)
                    typed.addRow(page.rowValues(i) << typeName << 1);
                typed.acceptChanges();
                return visit(typed, before + done, total);
            };
            if (!printBatchesWhere(columns, *listed_, ofType, {type}, rowsPerRead, DaysPerRead)(withType))
                return false;
            if (read == 0) {
                db::RowSet none(QStringList{QStringLiteral("TranType"), QStringLiteral("TypeName"), QStringLiteral("Line")});
                none.addRow({type, typeName, QVariant()});
                none.acceptChanges();
                if (!visit(none, before, total))
                    return false;
            }
            before += read;
        }
        return true;
    };
}

} // namespace kavri::reports
