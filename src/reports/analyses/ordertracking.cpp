#include "reports/analyses/ordertracking.h"

#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "reports/common/reportsql.h"
#include "shell/appstate.h"

#include <algorithm>

namespace kavri::reports {

namespace {

struct SideSql {
    int orderType;
    const char* reference;  // of the order
    const char* quoted;     // the reference a supplying document quotes
    const char* suppliers;  // the supplying types
    const char* quantity;   // the line's quantity, ordered and supplied
    const char* refColumn;  // the result's name of the reference
    const char* column;     // the result's name of the quantity
};

SideSql sqlOf(OrderSide side)
{
    if (side == OrderSide::Sale)
        return {93, "t.D1", "t.D1", "30, 31, 32, 94", "s.StockOut", "D1", "StockOut"};
    return {92, "CAST(t.DocNo AS TEXT)", "t.D2", "20, 21, 22", "s.StockIn", "Doc2", "StockIn"};
}

const QString Lines = QStringLiteral("FROM StockFlow s JOIN Transactions t ON t.TranNo = s.TranNo WHERE s.DocFYID = ?"
                                     " AND s.DocCancel = 0");

// The columns of an order line as the rows give them.
QStringList lineColumns(const SideSql& q)
{
    return {QLatin1String(q.refColumn), QStringLiteral("Ref"), QStringLiteral("TranNo"), QStringLiteral("DocNo"),
            QStringLiteral("TranDate"), QStringLiteral("Serial"), QStringLiteral("ItemCode"), QStringLiteral("ItemName"),
            QStringLiteral("PartyCode2"), QStringLiteral("Text1"), QStringLiteral("QtyOrder"), QStringLiteral("QtyOut"),
            QStringLiteral("Bal"), QStringLiteral("SharedFrom")};
}

// The order the rows are shown in, of the orders (with `alias` the order's
// row): by party name, reference, date and number.
QString ordersOrder(OrderSide side, const QString& alias)
{
    const QString reference = side == OrderSide::Sale ? QStringLiteral("COALESCE(%1.Ref, '')").arg(alias)
                                                      : numeric(QStringLiteral("COALESCE(%1.DocNo, 0)").arg(alias));
    return QStringLiteral("COALESCE(%1.Text1, ''), %2, %1.TranDate, %1.DocNo, %1.TranNo").arg(alias, reference);
}

// One order among the rows shown: the row its first line takes, how many
// lines it has, and its party and reference, which its lines share their
// supply by.
struct TrackedOrder {
    qint64 tranNo = 0;
    QVariant party;
    QVariant reference;
    int firstRow = 0;
    int lines = 0;
};

// The conditions on an order or a supplying document: its party (any party
// when none is chosen) and its reference when one is.
QString documentFilters(const TrackingRequest& request, const QString& reference, QVariantList& params)
{
    QString sql = request.party ? QStringLiteral(" AND t.PartyCode2 = ?") : QStringLiteral(" AND t.PartyCode2 > 0");
    if (request.party)
        params << *request.party;
    if (request.order) {
        sql += QStringLiteral(" AND %1 = ?").arg(reference);
        params << *request.order;
    }
    return sql;
}

// The condition on a line: its item when one is chosen.
QString itemFilter(const TrackingRequest& request, QVariantList& params)
{
    if (!request.item)
        return {};
    params << *request.item;
    return QStringLiteral(" AND s.ItemCode = ?");
}

// The orders of the year with lines to show, in the order they are shown,
// each with the row its first line takes.
QList<TrackedOrder> trackedOrders(const db::Db& db, OrderSide side, int fyid, const TrackingRequest& request)
{
    const SideSql q = sqlOf(side);
    QVariantList params;
    const QString item = itemFilter(request, params);
    params << q.orderType << fyid;
    const QString filters = documentFilters(request, QLatin1String(q.reference), params);
    const QString orders = QStringLiteral("SELECT t.TranNo, t.DocNo, t.TranDate, t.Text1, t.PartyCode2, %1 AS Ref"
                                          " FROM Transactions t WHERE t.TranType = ? AND t.FYID = ?"
                                          " AND COALESCE(t.Cancel, 0) = 0%2")
                               .arg(QLatin1String(q.reference), filters);
    const db::RowSet counted =
        db.rows(QStringLiteral("SELECT o.TranNo, o.PartyCode2, o.Ref, o.Lines FROM (SELECT d.*, (SELECT COUNT(*)"
                               " FROM StockFlow s WHERE s.TranNo = d.TranNo%1) AS Lines FROM (%2) d) o"
                               " WHERE o.Lines > 0 ORDER BY %3")
                    .arg(item, orders, ordersOrder(side, QStringLiteral("o"))),
                params);
    QList<TrackedOrder> tracked;
    int row = 0;
    for (int i = 0; i < counted.count(); ++i) {
        const int lines = counted.value(i, u"Lines").toInt();
        tracked.append({counted.value(i, u"TranNo").toLongLong(), counted.value(i, u"PartyCode2"),
                        counted.value(i, u"Ref"), row, lines});
        row += lines;
    }
    return tracked;
}

// The order lines of the year a page at a time. The orders are counted and
// put in their order once (a year holds a few thousand); a page reads the
// lines of its own orders, with the lines and the supply of the same
// parties and references, which their shares depend on, through the
// parties' and the references' indexes.
class TrackedLines : public PagedRows {
public:
    TrackedLines(db::Db& db, OrderSide side, int fyid, TrackingRequest request, QList<TrackedOrder> orders)
        : PagedRows(lineColumns(sqlOf(side)), orders.isEmpty() ? 0 : orders.last().firstRow + orders.last().lines),
          db_(db), side_(side), fyid_(fyid), request_(std::move(request)), orders_(std::move(orders))
    {
    }

protected:
    db::RowSet readPage(int first, int size, const db::RowSet*) override
    {
        auto from = std::upper_bound(orders_.cbegin(), orders_.cend(), first,
                                     [](int row, const TrackedOrder& o) { return row < o.firstRow; });
        --from;
        auto to = from;
        while (to != orders_.cend() && to->firstRow < first + size)
            ++to;
        return linesOf(QList<TrackedOrder>(from, to), first - from->firstRow, size);
    }

private:
    // The lines of `orders`, from the `offset`th line of the first on, at
    // most `limit` of them.
    db::RowSet linesOf(const QList<TrackedOrder>& orders, int offset, int limit) const
    {
        QVariantList tranNos;
        QVariantList parties;
        QVariantList references;
        bool unreferenced = false;
        for (const TrackedOrder& o : orders) {
            tranNos << o.tranNo;
            if (!parties.contains(o.party))
                parties << o.party;
            if (o.reference.isNull())
                unreferenced = true;
            else if (!references.contains(o.reference))
                references << o.reference;
        }
        const SideSql q = sqlOf(side_);
        const QString reference = QLatin1String(q.reference);
        const QString quoted = QLatin1String(q.quoted);
        // The references of the orders; none matches nothing.
        const auto referenceIn = [&](const QString& expression, QVariantList& params) {
            params << references;
            QString in = QStringLiteral("%1 IN (%2)").arg(expression, db::sql::placeholders(references.size()));
            if (references.isEmpty())
                in = QStringLiteral("1 = 0");
            if (unreferenced && expression == reference)
                in = QStringLiteral("(%1 OR %2 IS NULL)").arg(in, expression);
            return in;
        };
        // The lines of the orders with the same parties and references.
        QVariantList params{q.orderType, fyid_};
        params << parties;
        const QString orderReferences = referenceIn(reference, params);
        const QString orderFilters = documentFilters(request_, reference, params);
        const QString orderItem = itemFilter(request_, params);
        const QString ordered =
            QStringLiteral("SELECT t.TranNo, t.DocNo, %1 AS Ref, t.TranDate, s.FlowId, COALESCE(s.Serial, 0) AS Serial,"
                           " s.ItemCode, s.ItemName, t.PartyCode2, t.Text1, COALESCE(%2, 0) AS QtyOrder"
                           " FROM Transactions t JOIN StockFlow s%3 ON s.TranNo = t.TranNo WHERE t.TranType = ?"
                           " AND t.FYID = ? AND COALESCE(t.Cancel, 0) = 0 AND t.PartyCode2 IN (%4) AND %5%6%7")
                .arg(reference, QLatin1String(q.quantity),
                     db::sql::indexedBy(db_.engine(), QStringLiteral("StockFlowTranNo")),
                     db::sql::placeholders(parties.size()), orderReferences, orderFilters, orderItem);
        // The supplying documents that quote the orders' references, found
        // by their reference and their lines by their document (named:
        // without statistics SQLite reads all the year's lines instead).
        params << fyid_ << fyid_;
        const QString quotedReferences = referenceIn(quoted, params);
        params << parties;
        const QString quotedFilters = documentFilters(request_, quoted, params);
        const QString suppliedItem = itemFilter(request_, params);
        const QString supplyingLines =
            QString(Lines).replace(QStringLiteral("StockFlow s"),
                                   QStringLiteral("StockFlow s")
                                       + db::sql::indexedBy(db_.engine(), QStringLiteral("StockFlowTranNo")));
        const QString supplied =
            QStringLiteral("SELECT %1 AS Ref, t.PartyCode2, s.ItemCode, SUM(COALESCE(%2, 0)) AS Supplied %3"
                           " AND s.DocInvLedger = 0 AND s.DocType IN (%4) AND t.FYID = ? AND t.TranType IN (%4)"
                           " AND %5 AND t.PartyCode2 IN (%6)%7%8 GROUP BY %1, t.PartyCode2, s.ItemCode")
                .arg(quoted, QLatin1String(q.quantity), supplyingLines, QLatin1String(q.suppliers), quotedReferences,
                     db::sql::placeholders(parties.size()), quotedFilters, suppliedItem);
        // Each line's share: what the lines before it of the same reference,
        // party and item took first, the rest (up to its own quantity, or all
        // of it on the last line).
        const QString order = QStringLiteral("o.TranDate %1, o.DocNo %1, o.TranNo %1, o.Serial %1, o.FlowId %1");
        const QString before = QStringLiteral(
            "COALESCE(SUM(o.QtyOrder) OVER (PARTITION BY o.Ref, o.PartyCode2, o.ItemCode ORDER BY %1"
            " ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0)").arg(order.arg(QString()));
        const QString shared =
            QStringLiteral("SELECT o.*, COALESCE(x.Supplied, 0) - %1 AS Left1, %1 AS OrderedBefore,"
                           " ROW_NUMBER() OVER (PARTITION BY o.Ref, o.PartyCode2, o.ItemCode ORDER BY %2)"
                           " AS FromLast FROM (%3) o LEFT JOIN (%4) x ON x.Ref = o.Ref AND x.PartyCode2 = o.PartyCode2"
                           " AND x.ItemCode = o.ItemCode")
                .arg(before, order.arg(QStringLiteral("DESC")), ordered, supplied);
        const QString share = QStringLiteral(
            "CASE WHEN a.FromLast = 1 OR (CASE WHEN a.Left1 < 0 THEN 0 ELSE a.Left1 END) < a.QtyOrder"
            " THEN (CASE WHEN a.Left1 < 0 THEN 0 ELSE a.Left1 END) ELSE a.QtyOrder END");
        params << tranNos << limit << offset;
        return db_.rows(
            QStringLiteral("SELECT a.Ref AS %1, a.Ref, a.TranNo, a.DocNo, a.TranDate, a.Serial, a.ItemCode, a.ItemName,"
                           " a.PartyCode2, a.Text1, a.QtyOrder, %2 AS QtyOut, a.QtyOrder - %2 AS Bal,"
                           " a.OrderedBefore AS SharedFrom FROM (%3) a WHERE a.TranNo IN (%4)"
                           " ORDER BY %5, a.Serial, a.FlowId LIMIT ? OFFSET ?")
                .arg(QLatin1String(q.refColumn), share, shared, db::sql::placeholders(tranNos.size()),
                     ordersOrder(side_, QStringLiteral("a"))),
            params);
    }

    db::Db& db_;
    OrderSide side_;
    int fyid_;
    TrackingRequest request_;
    QList<TrackedOrder> orders_;
};

} // namespace

OrderTracking::OrderTracking(db::Db& db, const shell::AppState& state, OrderSide side)
    : db_(db), state_(state), side_(side)
{
}

const QList<Column>& OrderTracking::columns(OrderSide side)
{
    const auto make = [](const QString& reference) {
        return QList<Column>{
            textColumn(reference, QStringLiteral("Order No."), 1440, ColumnAlign::Centre),
            dateColumn(QStringLiteral("TranDate"), QStringLiteral("Date"), 1020, ColumnAlign::Centre,
                       QStringLiteral("dd-MM-yyyy")),
            textColumn(QStringLiteral("Text1"), QStringLiteral("Party"), 2730),
            textColumn(QStringLiteral("ItemCode"), QStringLiteral("Item Code"), 1152, ColumnAlign::Centre),
            textColumn(QStringLiteral("ItemName"), QStringLiteral("Item Name"), 3456),
            amountColumn(QStringLiteral("QtyOrder"), QStringLiteral("Quantity Ordered"), 1296),
            amountColumn(QStringLiteral("QtyOut"), QStringLiteral("Quantity Supplied"), 1296),
            amountColumn(QStringLiteral("Bal"), QStringLiteral("Balance"), 1296),
        };
    };
    static const QList<Column> sale = make(QStringLiteral("D1"));
    static const QList<Column> purchase = make(QStringLiteral("Doc2"));
    return side == OrderSide::Sale ? sale : purchase;
}

const QList<Column>& OrderTracking::documentColumns(OrderSide side)
{
    const auto make = [](const QString& quantity) {
        return QList<Column>{
            textColumn(QStringLiteral("TranRefShort"), QStringLiteral("Voucher No."), 1305, ColumnAlign::Centre),
            dateColumn(QStringLiteral("TranDate"), QStringLiteral("Date"), 1305, ColumnAlign::Centre,
                       QStringLiteral("dd-MM-yyyy")),
            amountColumn(quantity, QStringLiteral("Quantity"), 1305),
            textColumn(QStringLiteral("Unit"), QStringLiteral("Unit"), 705, ColumnAlign::Centre),
            amountColumn(QStringLiteral("Rate"), QStringLiteral("Rate"), 1305),
            amountColumn(QStringLiteral("GrossAmt"), QStringLiteral("Gross Amount"), 1605),
            amountColumn(QStringLiteral("DiscRate"), QStringLiteral("Discount %"), 1205),
            amountColumn(QStringLiteral("DiscAmt"), QStringLiteral("Discount Amount"), 1605),
            amountColumn(QStringLiteral("ItemValue"), QStringLiteral("Net Total"), 1605),
        };
    };
    static const QList<Column> sale = make(QStringLiteral("StockOut"));
    static const QList<Column> purchase = make(QStringLiteral("StockIn"));
    return side == OrderSide::Sale ? sale : purchase;
}

db::RowSet OrderTracking::orderList() const
{
    const SideSql q = sqlOf(side_);
    return db_.rows(QStringLiteral("SELECT %1 AS Ref, COALESCE(%1, '') || '  (Dated ' || COALESCE(t.TranDate, '')"
                                   " || ') ' || COALESCE(t.Text1, '') AS PODesc FROM Transactions t"
                                   " WHERE t.TranType = ? AND t.FYID = ? ORDER BY t.TranNo")
                        .arg(QLatin1String(q.reference)),
                    {q.orderType, state_.CurrentFYID});
}

void OrderTracking::show(const TrackingRequest& request)
{
    rows_ = std::make_unique<TrackedLines>(db_, side_, state_.CurrentFYID, request,
                                           trackedOrders(db_, side_, state_.CurrentFYID, request));
    shown_ = true;
}

OrderTracking::OrderLine OrderTracking::orderLine(RowSource& rows, int row)
{
    return {rows.value(row, u"Ref"), rows.value(row, u"PartyCode2"), rows.value(row, u"ItemCode"),
            rows.value(row, u"SharedFrom").toDouble(), rows.value(row, u"QtyOut").toDouble()};
}

db::RowSet OrderTracking::documents(const OrderLine& line) const
{
    const SideSql q = sqlOf(side_);
    // The supplying lines in date order, each with the supply up to its end;
    // the order line's share of the supply runs from what the lines before
    // it ordered for as much as it took, and each supplying line shows the
    // part of it that falls in that stretch, its amounts in proportion.
    const QString lines =
        QStringLiteral("SELECT s.TranNo, t.DocNo, s.DocDate AS TranDate, s.DocType AS TranType,"
                       " COALESCE(tt.short, '') || ' ' || COALESCE(CAST(t.DocNo AS TEXT), '') AS TranRefShort,"
                       " %1 AS Ref, t.PartyCode2, s.ItemCode, s.FlowId, s.Unit, s.Rate, s.GrossAmt, s.DiscRate,"
                       " s.DiscAmt, s.ItemValue, COALESCE(%2, 0) AS Qty, SUM(COALESCE(%2, 0)) OVER"
                       " (ORDER BY s.DocDate, s.TranNo, s.FlowId ROWS UNBOUNDED PRECEDING) AS UpTo %3"
                       " AND s.DocInvLedger = 0 AND s.DocType IN (%4) AND t.TranType IN (%4) AND t.FYID = ? AND %1 = ?"
                       " AND t.PartyCode2 = ? AND s.ItemCode = ?")
            .arg(QLatin1String(q.quoted), QLatin1String(q.quantity),
                 QString(Lines).replace(QStringLiteral("WHERE"),
                                        masterJoin(Master::DocumentType, QStringLiteral("tt"), QStringLiteral("s.DocType"))
                                            + QStringLiteral(" WHERE")),
                 QLatin1String(q.suppliers));
    const QString from = QStringLiteral("CAST(? AS DOUBLE PRECISION)");
    const QString shares =
        QStringLiteral("SELECT l.*, (CASE WHEN l.UpTo < %1 THEN l.UpTo ELSE %1 END)"
                       " - (CASE WHEN l.UpTo - l.Qty > %2 THEN l.UpTo - l.Qty ELSE %2 END) AS Share FROM (%3) l")
            .arg(from, from, lines);
    const double sharedFrom = line.sharedFrom;
    const double share = line.share;
    return db_.rows(
        QStringLiteral("SELECT m.TranNo, m.DocNo, m.TranDate, m.TranType, m.TranRefShort, m.Ref, m.PartyCode2, m.ItemCode,"
                       " m.Share AS %1, m.Unit, m.Rate, m.GrossAmt * m.Share / m.Qty AS GrossAmt, m.DiscRate,"
                       " m.DiscAmt * m.Share / m.Qty AS DiscAmt, m.ItemValue * m.Share / m.Qty AS ItemValue"
                       " FROM (%2) m WHERE m.Share > 0.000001 ORDER BY m.TranDate, m.TranNo, m.FlowId")
            .arg(QLatin1String(q.column), shares),
        {sharedFrom + share, sharedFrom + share, sharedFrom, sharedFrom, state_.CurrentFYID, state_.CurrentFYID,
         line.reference, line.party, line.item});
}

} // namespace kavri::reports
