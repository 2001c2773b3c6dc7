#include "reports/stock/manyitemledgers.h"

#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "platform/shaping/shape.h"
#include "reports/common/reportsql.h"
#include "shell/appstate.h"
#include "shell/keptsums.h"

#include <QHash>

namespace kavri::reports {

namespace {

// The selected items, over StockLevel3 as `i`, with its bound values.
std::pair<QString, QVariantList> itemCondition(const ManyItemLedgers::Request& r)
{
    QString sql = QStringLiteral("COALESCE(lower(i.CatID), '') <> 'service'");
    QVariantList params;
    switch (r.selection) {
    case ManyItemLedgers::Selection::All:
        break;
    case ManyItemLedgers::Selection::Category:
        sql += QStringLiteral(" AND ") + db::sql::textEquals(r.subCategoryTicked ? QStringLiteral("i.SubCatID")
                                                                                : QStringLiteral("i.CatID"));
        params << (r.subCategoryTicked ? r.subCategory : r.category).value_or(QString());
        break;
    case ManyItemLedgers::Selection::Range:
        sql += QStringLiteral(" AND lower(i.ItemCode) >= lower(?) AND lower(i.ItemCode) <= lower(?)");
        params << r.codeFrom << r.codeTo;
        break;
    }
    return {sql, params};
}

} // namespace

ManyItemLedgers::ManyItemLedgers(db::Db& db, const shell::AppState& state) : db_(db), state_(state) {}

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

int ManyItemLedgers::storeRunningBalances()
{
    auto tx = db_.transaction();
    const int changed = db_.exec(
        QStringLiteral("UPDATE StockFlow SET Balance = r.Running FROM (SELECT FlowId,"
                       " SUM(COALESCE(StockIn, 0) - COALESCE(StockOut, 0)) OVER (PARTITION BY ItemCode"
                       " ORDER BY DocDate, FlowId ROWS UNBOUNDED PRECEDING) AS Running"
                       " FROM StockFlow WHERE DocFYID = ? AND DocCancel = 0 AND DocInvLedger = 0) r"
                       " WHERE StockFlow.FlowId = r.FlowId AND StockFlow.Balance IS DISTINCT FROM r.Running"),
        {state_.CurrentFYID});
    tx.commit();
    return changed;
}

db::RowSet ManyItemLedgers::printRows(const Request& r) const
{
    const auto [items, itemParams] = itemCondition(r);
    const int year = state_.CurrentFYID;
    const QString before = shell::stockBefore(QStringLiteral("ItemCode, QtyIn, QtyOut"),
                                              QStringLiteral("ItemCode, COALESCE(StockIn, 0), COALESCE(StockOut, 0)"));
    db::RowSet parents = db_.rows(
        QStringLiteral("SELECT i.ItemCode, i.ItemName, i.ItemCode || '   ' || COALESCE(i.ItemName, '') AS InvName,"
                       " COALESCE(b.Quantity, 0) AS OpBalance, COALESCE(b.Quantity, 0) AS ClBalance"
                       " FROM StockLevel3 i LEFT JOIN (SELECT g.ItemCode, SUM(g.QtyIn - g.QtyOut) AS Quantity"
                       " FROM (%1) g GROUP BY g.ItemCode) b ON b.ItemCode = i.ItemCode"
                       " WHERE %2 ORDER BY i.ItemCode")
            .arg(before, items),
        shell::atParams(year, shell::MonthSplit::at(DateBounds::before(r.from))) + itemParams);

    QString dates;
    QVariantList dateParams;
    if (r.period) {
        dates = QStringLiteral(" AND f.DocDate >= ? AND f.DocDate < ?");
        dateParams << DateBounds::before(r.from) << DateBounds::through(r.to);
    }
    const db::RowSet children = db_.rows(
        QStringLiteral("SELECT f.TranNo, f.DocDate AS TranDate,"
                       " COALESCE(tt.short, '') || ' ' || COALESCE(CAST(t.DocNo AS TEXT), '') AS TranRefShort,"
                       " t.Text1, f.ItemCode, f.StockIn, f.StockOut, f.Unit, f.Rate, f.GrossAmt, f.DiscRate,"
                       " f.DiscAmt, f.ItemValue, f.Balance, l.LocationName"
                       " FROM StockFlow f JOIN StockLevel3 i ON i.ItemCode = f.ItemCode"
                       " LEFT JOIN Transactions t ON t.TranNo = f.TranNo%1%2"
                       " WHERE f.DocFYID = ? AND f.DocCancel = 0 AND f.DocInvLedger = 0%3 AND %4"
                       " ORDER BY f.ItemCode, f.DocDate, f.FlowId")
            .arg(masterJoin(Master::DocumentType, QStringLiteral("tt"), QStringLiteral("f.DocType")),
                 masterJoin(Master::Location, QStringLiteral("l"), QStringLiteral("f.LocationID")), dates, items),
        QVariantList{year} + dateParams + itemParams);

    // The closing quantity: the stored balance of each item's last line
    // listed, or the brought-forward quantity.
    QHash<QString, QVariant> last;
    for (int i = 0; i < children.count(); ++i)
        last.insert(children.value(i, u"ItemCode").toString(), children.value(i, u"Balance"));
    for (int i = 0; i < parents.count(); ++i) {
        const QVariant closing = last.value(parents.value(i, u"ItemCode").toString());
        if (!closing.isNull())
            parents.setValue(i, u"ClBalance", closing.toDouble());
    }
    parents.acceptChanges();
    return shaping::attach(parents, QStringLiteral("ChildCmd"), QStringLiteral("ItemCode"), children,
                           QStringLiteral("ItemCode"));
}

} // namespace kavri::reports
