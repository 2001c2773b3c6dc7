#include "reports/trade/tradeparts.h"

#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "platform/shaping/shape.h"
#include "shell/appstate.h"

#include <QMap>

#include <algorithm>

// The item summary: one row per item of the side's lines.
namespace kavri::reports {

namespace {

TradeColumns itemColumns(const Trade&)
{
    TradeColumns d;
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
QString keptItems(const Trade& t, const KeptScope& scope)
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
// both types at once to find one). The index is named: a SQLite planner
// whose statistics lack one of the indexes by day takes it for a cheap way
// to an item's rates and reads the year's lines for each item.
QString keptRates(const Trade& t, bool party, db::Engine engine)
{
    const auto rate = [&](const QString& lowest, const QString& name) {
        if (!party)
            return QStringLiteral("(SELECT %1(r.Rate) FROM StockFlow r%5 WHERE r.DocFYID = g.FYID AND r.ItemCode = g.ItemCode"
                                  " AND r.DocType IN (%2, %3) AND r.DocCancel = 0) AS %4")
                .arg(lowest)
                .arg(t.invoiceType)
                .arg(t.returnType)
                .arg(name, db::sql::indexedBy(engine, isSale(t) ? QStringLiteral("StockFlowSaleRates")
                                                                : QStringLiteral("StockFlowPurchaseRates")));
        const QString ofType = QStringLiteral("SELECT (SELECT %1(r.Rate) FROM StockFlow r%3 WHERE r.DocParty = g.PartyCode"
                                              " AND r.DocFYID = g.FYID AND r.DocType = %2 AND r.DocCancel = 0"
                                              " AND r.ItemCode = g.ItemCode) AS Rate");
        const QString partyIndex = db::sql::indexedBy(engine, QStringLiteral("StockFlowParty"));
        return QStringLiteral("(SELECT %1(p.Rate) FROM (%2 UNION ALL %3) p) AS %4")
            .arg(lowest, ofType.arg(lowest).arg(t.invoiceType).arg(partyIndex),
                 ofType.arg(lowest).arg(t.returnType).arg(partyIndex), name);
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
QString partiesRates(const Trade& t, const KeptScope& kept, const KeptScope& lines, bool large,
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
QString employeesRates(const Trade& t, const KeptScope& kept, db::Engine engine)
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

// The categories holding rows, by code, each holding its sub-categories
// holding rows, by code, each holding its items in the grid's order: every
// row of the grid prints once, services too, under its item's category and
// sub-category (an item without them under an empty heading).
db::RowSet itemGroups(db::Db& db, const db::RowSet& items)
{
    QMap<QString, QString> categories;
    QMap<QString, std::pair<QString, QString>> subs; // SubGroup: category, sub-category
    for (int i = 0; i < items.count(); ++i) {
        const QString cat = items.value(i, u"CatID").toString();
        categories.insert(cat, QString());
        subs.insert(items.value(i, u"SubGroup").toString(), {cat, items.value(i, u"SubCatID").toString()});
    }
    const db::RowSet catNames = db.rows(QStringLiteral("SELECT CatID, CatName FROM StockLevel1"));
    QHash<QString, QString> catName;
    for (int i = 0; i < catNames.count(); ++i)
        catName.insert(catNames.value(i, u"CatID").toString(), catNames.value(i, u"CatName").toString());
    const db::RowSet subNames = db.rows(QStringLiteral("SELECT SubCatID, SubCatName FROM StockLevel2"));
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

const TradeViewText& itemsText()
{
    static const TradeViewText text{
        sideColumns<itemColumns>,
        {QStringLiteral("Item Sale Summary"), QStringLiteral("ITEM SALE REPORT"), QStringLiteral("SalePurchItems"),
         QStringLiteral("Sale Report - Item Details")},
        {QStringLiteral("Item Purchase Summary"), QStringLiteral("ITEM PURCHASE REPORT"), QStringLiteral("SalePurchItems"),
         QStringLiteral("Purchase Report - Item Details")},
        {},
        QStringLiteral("Tot")};
    return text;
}

class TradeItems : public TradeGroups {
public:
    explicit TradeItems(const TradeReader& reader) : TradeGroups(reader, itemsText()) {}

    // The items under their categories and sub-categories.
    db::RowSet printRows(Progress& progress) override
    {
        QList<Column> columns = this->columns().print;
        for (const char* key : {"CatID", "SubCatID", "SubGroup"})
            columns << textColumn(QLatin1String(key), QString(), 0);
        db::RowSet items = reports::printRows(columns, *rows_, progress);
        return items.isOpen() ? itemGroups(reader_.db, items) : items;
    }

protected:
    Statement grouped(bool) const override
    {
        const Trade& t = reader_.trade;
        const auto [s, where, params, scope] = read();
        const bool kept = scope.kept;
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
            kept && !ofParty && !scope.where.isEmpty() ? std::optional(reader_.linesShare(scope)) : std::nullopt;
        if (kept && (scope.where.isEmpty() || (share && share->everyLine()))) {
            rates = keptRates(t, false, reader_.db.engine());
        } else if (kept && scope.employeesAlone) {
            rates = employeesRates(t, scope, reader_.db.engine());
            rateParams = scope.params.mid(1) + scope.params.mid(1);
        } else if (kept && ofParty) {
            rates = keptRates(t, true, reader_.db.engine());
        } else if (kept) {
            rates = partiesRates(t, scope, reader_.keptScope(filters_, true), share->isLarge(), reader_.db.engine());
            rateParams = scope.params.mid(1) + scope.params.mid(1);
        }
        return {QStringLiteral(
                    "SELECT g.ItemCode, COALESCE(i.ItemName, %2) AS ItemName, i.CatID, i.SubCatID,"
                    " COALESCE(i.CatID, '') || '|' || COALESCE(i.SubCatID, '') AS SubGroup,"
                    " COALESCE(i.Unit, %3) AS Unit, g.Quantity, g.ItemValues, %4, g.AvgRate"
                    " FROM (%1) g LEFT JOIN StockLevel3 i ON i.ItemCode = g.ItemCode ORDER BY g.ItemCode")
                    .arg(kept ? keptItems(t, scope) : itemsFromLines(t, s, where),
                         fromLines.arg(QStringLiteral("ItemName")), fromLines.arg(QStringLiteral("Unit")),
                         rates),
                kept ? rateParams + scope.params : params};
    }
};

} // namespace

std::unique_ptr<TradeGroups> tradeItems(const TradeReader& reader)
{
    return std::make_unique<TradeItems>(reader);
}

} // namespace kavri::reports
