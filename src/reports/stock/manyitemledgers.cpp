/*
 * Builds the ledgers of many items with a single SELECT, stores its rows as working rows and reads
 * them back for the print. The item condition is shared: balancesSelect picks the items to store
 * with it, and printBatches counts the rows to expect with it, so both see the same selection.
 * printBatches cuts the items into parts and stores a part through storeBalances when its turn
 * comes. lines and printRows read what was stored last, so something has to be stored before they
 * are called. check comes ahead of all this, because an unset choice is not refused later on.
 */
#include "reports/stock/manyitemledgers.h"

#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "platform/shaping/shape.h"
#include "reports/common/reportsql.h"
#include "shell/appstate.h"
#include "shell/keptsums.h"

#include <algorithm>

namespace kavri::reports {

namespace {

// The selected items, over StockLevel3 as `i`, with its bound values.
std::pair<QString, QVariantList> itemCondition(const ManyItemLedgers::Request& r)
{
    // An item without a category has a null CatID, and null <> 'service' is not true in SQL; the
    // COALESCE keeps such items in the selection.
    QString sql = QStringLiteral("COALESCE(lower(i.CatID), '') <> 'service'");
    QVariantList params;
    switch (r.selection) {
    case ManyItemLedgers::Selection::All:
        break;
    case ManyItemLedgers::Selection::Category:
        // With the sub-category ticked it alone is compared, not the main category as well. Column
        // and bound value hang on the same tick and have to change together.
        sql += QStringLiteral(" AND ") + db::sql::textEquals(r.subCategoryTicked ? QStringLiteral("i.SubCatID")
                                                                                : QStringLiteral("i.CatID"));
        params << (r.subCategoryTicked ? r.subCategory : r.category).value_or(QString());
        break;
    case ManyItemLedgers::Selection::Range:
        // Both ends belong to the range and letter case is ignored, but codes compare as text:
        // from B10 to b20 takes B15 and leaves out B9, since "b9" sorts after "b20".
        sql += QStringLiteral(" AND lower(i.ItemCode) >= lower(?) AND lower(i.ItemCode) <= lower(?)");
        params << r.codeFrom << r.codeTo;
        break;
    }
    return {sql, params};
}

// "column IN (?, ?)": one of the items named.
QString oneOf(const QString& column, const QVariantList& items)
{
    // Three items give three question marks, so the caller binds the same list once for every
    // place the text is used. An empty list would leave "IN ()", which is why callers test for it
    // first.
    return QStringLiteral("%1 IN (%2)").arg(column, QStringList(items.size(), QStringLiteral("?")).join(QLatin1Char(',')));
}

} // namespace

// balancesSelect gives its values in this order after a leading row number. A column added or
// moved here needs the same change there.
ManyItemLedgers::ManyItemLedgers(db::Db& db, const shell::AppState& state)
    : db_(db), state_(state),
      working_(db, QStringLiteral("ItemLedgers"),
               {"ItemCode TEXT", "ItemName TEXT", "InvName TEXT", "OpBalance REAL", "ClBalance REAL", "TranNo INTEGER",
                "TranDate TEXT", "TranRefShort TEXT", "Text1 TEXT", "StockIn REAL", "StockOut REAL", "Unit TEXT",
                "Rate REAL", "GrossAmt REAL", "DiscRate REAL", "DiscAmt REAL", "ItemValue REAL", "Balance REAL",
                "LocationName TEXT", "FlowId INTEGER"})
{
}

// The first failing test decides the refusal. A ticked sub-category makes the sub-category the
// required choice, and a missing main category is then accepted.
std::optional<ManyItemLedgers::Refusal> ManyItemLedgers::check(const Request& r)
{
    if (r.selection == Selection::Category && !r.subCategoryTicked && !r.category)
        return Refusal{{QStringLiteral("Select Category"),
                        QStringLiteral("Select correct main inventory category to print ledgers.")},
                       Control::Category};
    if (r.selection == Selection::Category && r.subCategoryTicked && !r.subCategory)
        return Refusal{{QStringLiteral("Select Category"),
                        QStringLiteral("Select correct sub inventory category to print ledgers.")},
                       Control::SubCategory};
    if (r.selection == Selection::Range && r.codeFrom.isEmpty())
        return Refusal{{QStringLiteral("Select Item Code"), QStringLiteral("Select item code to start from.")},
                       Control::CodeFrom};
    if (r.selection == Selection::Range && r.codeTo.isEmpty())
        return Refusal{{QStringLiteral("Select Item Code"), QStringLiteral("Select item code to end at.")},
                       Control::CodeTo};
    return std::nullopt;
}

WorkingRows::Select ManyItemLedgers::balancesSelect(const Request& r, const QVariantList& only) const
{
    auto [items, itemParams] = itemCondition(r);
    // A part of a print: its items alone, their lines through the index of
    // each item's lines.
    QString lineItems;
    QVariantList onlyParams;
    // The keys limit three places, each with its own bound copy: the items, their lines and the
    // brought-forward sums. The selection stays in force beside them, so a key outside it adds no
    // item.
    if (!only.isEmpty()) {
        items += QStringLiteral(" AND ") + oneOf(QStringLiteral("i.ItemCode"), only);
        itemParams += only;
        lineItems = QStringLiteral(" AND ") + oneOf(QStringLiteral("f.ItemCode"), only);
        onlyParams = only;
    }
    const int year = state_.CurrentFYID;
    // The two column lists describe the same three values from two sources and have to agree in
    // order, as the query around them sums g.QtyIn and g.QtyOut over the combined rows.
    const QString before = shell::stockBefore(QStringLiteral("ItemCode, QtyIn, QtyOut"),
                                              QStringLiteral("ItemCode, COALESCE(StockIn, 0), COALESCE(StockOut, 0)"),
                                              only.isEmpty() ? QString() : oneOf(QStringLiteral("ItemCode"), only));
    // The left join keeps an item that had no stock movement before the first date, with an
    // OpBalance of 0.
    const QString heads =
        QStringLiteral("SELECT i.ItemCode, i.ItemName, i.ItemCode || '   ' || COALESCE(i.ItemName, '') AS InvName,"
                       " COALESCE(b.Quantity, 0) AS OpBalance"
                       " FROM StockLevel3 i LEFT JOIN (SELECT g.ItemCode, SUM(g.QtyIn - g.QtyOut) AS Quantity"
                       " FROM (%1) g GROUP BY g.ItemCode) b ON b.ItemCode = i.ItemCode WHERE %2")
            .arg(before, items);
    // Values follow the order of the question marks in the text: the brought-forward sums stand in
    // the FROM part, ahead of the item condition in the WHERE part.
    const QVariantList headParams =
        shell::atParams(year, shell::MonthSplit::at(DateBounds::before(r.from)), onlyParams) + itemParams;

    // The counted lines of the period, each with the running quantity after
    // it and the item's after its last line: from the year's start, or from
    // the quantity brought forward to the period's. Each item's lines are
    // read through the index of its lines, the join on the table itself:
    // joined as a query of their own, a book without statistics read every
    // line of the year once for each item.
    QString dates;
    QVariantList dateParams;
    // The lower bound is the very value that ends the brought-forward sum, so a line is either in
    // OpBalance or listed, not both and not neither.
    if (r.period) {
        dates = QStringLiteral(" AND f.DocDate >= ? AND f.DocDate < ?");
        dateParams << DateBounds::before(r.from) << DateBounds::through(r.to);
    }
    // The conditions on year, cancelling and dates stand in the join and not in a WHERE, which
    // would drop the items that have no line to list.
    const QString lines =
        QStringLiteral("LEFT JOIN StockFlow f ON f.ItemCode = h.ItemCode AND f.DocFYID = ? AND f.DocCancel = 0"
                       " AND f.DocInvLedger = 0%1%2 LEFT JOIN Transactions t ON t.TranNo = f.TranNo%3%4")
            .arg(lineItems, dates, masterJoin(Master::DocumentType, QStringLiteral("tt"), QStringLiteral("f.DocType")),
                 masterJoin(Master::Location, QStringLiteral("l"), QStringLiteral("f.LocationID")));
    const QVariantList lineParams = QVariantList{year} + onlyParams + dateParams;
    // A whole-year ledger lists every counted line of the year, so its running quantity starts
    // from nothing; a period's goes on from what came before it.
    const QString start = r.period ? QStringLiteral("h.OpBalance") : QStringLiteral("0");
    // Without an order the sum covers all listed lines of the item, which gives the closing
    // quantity; with one it runs up to the current line.
    const auto moved = [](const QString& order) {
        return QStringLiteral("SUM(COALESCE(f.StockIn, 0) - COALESCE(f.StockOut, 0)) OVER (PARTITION BY h.ItemCode%1)")
            .arg(order);
    };
    // An item without lines still has one row, where the reference would come out as a lone blank
    // and the balance as a number; both are therefore tied to f.FlowId.
    const auto ofLine = [](const QString& value) { return ofJoinedRow(QStringLiteral("f.FlowId"), value); };

    // In a period with 10 brought forward, a line of 5 in and then one of 3 out get the balances
    // 15 and 12, and ClBalance is 12 on both rows. With no line the count is 0 and ClBalance stays
    // 10. FlowId settles the order of lines on the same date, in the row number and in the running
    // sum alike.
    return {QStringLiteral("SELECT ROW_NUMBER() OVER (ORDER BY x.ItemCode, x.TranDate, x.FlowId), x.ItemCode,"
                           " x.ItemName, x.InvName, x.OpBalance, x.ClBalance, x.TranNo, x.TranDate, x.TranRefShort,"
                           " x.Text1, x.StockIn, x.StockOut, x.Unit, x.Rate, x.GrossAmt, x.DiscRate, x.DiscAmt,"
                           " x.ItemValue, x.Balance, x.LocationName, x.FlowId"
                           " FROM (SELECT h.ItemCode, h.ItemName, h.InvName, h.OpBalance,"
                           " CASE WHEN COUNT(f.FlowId) OVER (PARTITION BY h.ItemCode) = 0 THEN h.OpBalance"
                           " ELSE %1 + %2 END AS ClBalance, f.TranNo, f.DocDate AS TranDate, %3 AS TranRefShort,"
                           " t.Text1, f.StockIn, f.StockOut, f.Unit, f.Rate, f.GrossAmt, f.DiscRate, f.DiscAmt,"
                           " f.ItemValue, %4 AS Balance, l.LocationName, f.FlowId FROM (%5) h %6) x")
                .arg(start, moved({}),
                     ofLine(QStringLiteral("COALESCE(tt.short, '') || ' ' || COALESCE(CAST(t.DocNo AS TEXT), '')")),
                     ofLine(start + QStringLiteral(" + ")
                            + moved(QStringLiteral(" ORDER BY f.DocDate, f.FlowId ROWS UNBOUNDED PRECEDING"))),
                     heads, lines),
            headParams + lineParams};
}

void ManyItemLedgers::storeBalances(const Request& r, const QVariantList& only)
{
    working_.fill(balancesSelect(r, only));
}

report::RowBatches ManyItemLedgers::printBatches(const Request& r, int partRows)
{
    // Each item with its counted lines, from the months the book keeps (the
    // months the period touches): its rows, one where it has none.
    const auto [items, itemParams] = itemCondition(r);
    // Months are compared as text of the form 2024-03, and the bounds for a whole year enclose any
    // such text. A period starting on 15 March counts all the lines of March, so PartRows can be
    // higher than the rows later stored.
    const db::RowSet keys = db_.rows(
        QStringLiteral("SELECT i.ItemCode AS PartKey, NULL AS PartMonth, COALESCE(n.Lines, 0) AS PartRows"
                       " FROM StockLevel3 i LEFT JOIN (SELECT ItemCode, SUM(Lines) AS Lines FROM StockMonths WHERE FYID = ?"
                       " AND Month >= ? AND Month <= ? GROUP BY ItemCode) n ON n.ItemCode = i.ItemCode WHERE %1"
                       " ORDER BY i.ItemCode")
            .arg(items),
        QVariantList{state_.CurrentFYID, r.period ? db::sql::isoDate(r.from).left(7) : QStringLiteral("0000-00"),
                     r.period ? db::sql::isoDate(r.to).left(7) : QStringLiteral("9999-99")}
            + itemParams);
    // An item without lines takes one row for its heading: counts of 0, 3 and 5 make a total of 9.
    int total = 0;
    for (int i = 0; i < keys.count(); ++i)
        total += std::max(1, keys.value(i, u"PartRows").toInt());
    // The request is captured by value because parts are stored after this method has returned;
    // the object itself is captured by pointer.
    return working_.inParts(WorkingRows::partsOf(keys, partRows),
                            [this, r](const WorkingRows::Part& part) { storeBalances(r, part.keys); }, total);
}

db::RowSet ManyItemLedgers::printRows() const
{
    const QString table = working_.table();
    // The heading is repeated on all rows of an item, so the row with the lowest Pos stands for
    // the item.
    const db::RowSet parents = db_.rows(
        QStringLiteral("SELECT ItemCode, ItemName, InvName, OpBalance, ClBalance FROM %1 w"
                       " WHERE w.Pos = (SELECT MIN(x.Pos) FROM %1 x WHERE x.ItemCode = w.ItemCode) ORDER BY Pos")
            .arg(table));
    // Rows without a FlowId carry a heading and no line. Leaving them out here gives such an item
    // an empty ChildCmd instead of a blank line.
    const db::RowSet children = db_.rows(
        QStringLiteral("SELECT TranNo, TranDate, TranRefShort, Text1, ItemCode, StockIn, StockOut, Unit, Rate, GrossAmt,"
                       " DiscRate, DiscAmt, ItemValue, Balance, LocationName, FlowId FROM %1 WHERE FlowId IS NOT NULL"
                       " ORDER BY Pos")
            .arg(table));
    return shaping::attach(parents, QStringLiteral("ChildCmd"), QStringLiteral("ItemCode"), children,
                           QStringLiteral("ItemCode"));
}

} // namespace kavri::reports
