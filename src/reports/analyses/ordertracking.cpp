#include "reports/analyses/ordertracking.h"

#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "reports/common/reportsql.h"
#include "shell/appstate.h"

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
    const SideSql q = sqlOf(side_);
    // The filters, alike on both sides: the party (any party when none), the
    // reference, the item.
    const auto filtersOn = [&](const QString& reference, QVariantList& params) {
        QString sql = request.party ? QStringLiteral(" AND t.PartyCode2 = ?") : QStringLiteral(" AND t.PartyCode2 > 0");
        if (request.party)
            params << *request.party;
        if (request.order) {
            sql += QStringLiteral(" AND %1 = ?").arg(reference);
            params << *request.order;
        }
        if (request.item) {
            sql += QStringLiteral(" AND s.ItemCode = ?");
            params << *request.item;
        }
        return sql;
    };
    QVariantList params{state_.CurrentFYID, q.orderType};
    const QString ordered =
        QStringLiteral("SELECT t.TranNo, t.DocNo, %1 AS Ref, t.TranDate, s.FlowId, COALESCE(s.Serial, 0) AS Serial,"
                       " s.ItemCode, s.ItemName, t.PartyCode2, t.Text1, COALESCE(%2, 0) AS QtyOrder %3"
                       " AND s.DocType = ?%4")
            .arg(QLatin1String(q.reference), QLatin1String(q.quantity), Lines,
                 filtersOn(QLatin1String(q.reference), params));
    params << state_.CurrentFYID;
    // Only the supplying documents that quote one of the year's orders: they
    // are found from the orders, not from all the year's supplying lines,
    // and their lines by their document (named: without statistics SQLite
    // reads all the year's lines instead).
    const QString supplyingLines =
        QString(Lines).replace(QStringLiteral("StockFlow s"),
                               QStringLiteral("StockFlow s") + db::sql::indexedBy(db_.engine(), QStringLiteral("StockFlowTranNo")));
    const QString supplied =
        QStringLiteral("SELECT %1 AS Ref, t.PartyCode2, s.ItemCode, SUM(COALESCE(%2, 0)) AS Supplied %3"
                       " AND s.DocInvLedger = 0 AND s.DocType IN (%4)%5 AND t.FYID = ? AND t.TranType IN (%4)"
                       " AND %1 IN (SELECT %6 FROM Transactions t WHERE t.TranType = ? AND t.FYID = ?)"
                       " GROUP BY %1, t.PartyCode2, s.ItemCode")
            .arg(QLatin1String(q.quoted), QLatin1String(q.quantity), supplyingLines, QLatin1String(q.suppliers),
                 filtersOn(QLatin1String(q.quoted), params), QLatin1String(q.reference));
    params << state_.CurrentFYID << q.orderType << state_.CurrentFYID;
    // Each line's share: what the lines before it of the same reference,
    // party and item took first, the rest (up to its own quantity, or all of
    // it on the last line).
    const QString order = QStringLiteral("o.TranDate %1, o.DocNo %1, o.TranNo %1, o.Serial %1, o.FlowId %1");
    const QString shared =
        QStringLiteral("SELECT o.*, COALESCE(x.Supplied, 0) - COALESCE(SUM(o.QtyOrder) OVER (PARTITION BY o.Ref,"
                       " o.PartyCode2, o.ItemCode ORDER BY %1 ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0)"
                       " AS Left1, COALESCE(SUM(o.QtyOrder) OVER (PARTITION BY o.Ref, o.PartyCode2, o.ItemCode"
                       " ORDER BY %1 ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS OrderedBefore,"
                       " ROW_NUMBER() OVER (PARTITION BY o.Ref, o.PartyCode2, o.ItemCode ORDER BY %2)"
                       " AS FromLast FROM (%3) o LEFT JOIN (%4) x ON x.Ref = o.Ref AND x.PartyCode2 = o.PartyCode2"
                       " AND x.ItemCode = o.ItemCode")
            .arg(order.arg(QString()), order.arg(QStringLiteral("DESC")), ordered, supplied);
    const QString share = QStringLiteral(
        "CASE WHEN a.FromLast = 1 OR (CASE WHEN a.Left1 < 0 THEN 0 ELSE a.Left1 END) < a.QtyOrder"
        " THEN (CASE WHEN a.Left1 < 0 THEN 0 ELSE a.Left1 END) ELSE a.QtyOrder END");
    const QString sortByReference = side_ == OrderSide::Sale ? QStringLiteral("COALESCE(a.Ref, '')")
                                                             : numeric(QStringLiteral("COALESCE(a.DocNo, 0)"));
    db::RowSet rows = db_.rows(
        QStringLiteral("SELECT a.Ref AS %1, a.Ref, a.TranNo, a.DocNo, a.TranDate, a.Serial, a.ItemCode, a.ItemName, a.PartyCode2,"
                       " a.Text1, a.QtyOrder, %2 AS QtyOut, a.QtyOrder - %2 AS Bal, a.OrderedBefore AS SharedFrom"
                       " FROM (%3) a"
                       " ORDER BY COALESCE(a.Text1, ''), %4, a.TranDate, a.DocNo, a.TranNo, a.Serial, a.FlowId")
            .arg(QLatin1String(q.refColumn), share, shared, sortByReference),
        params);
    rows_ = HeldRows(std::move(rows));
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
                       " AND s.DocInvLedger = 0 AND s.DocType IN (%4) AND %1 = ? AND t.PartyCode2 = ? AND s.ItemCode = ?")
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
        {sharedFrom + share, sharedFrom + share, sharedFrom, sharedFrom, state_.CurrentFYID, line.reference, line.party,
         line.item});
}

} // namespace kavri::reports
