/*
 * Finds the item lines of a year by a piece of their serial number text, and words the record
 * count and the age of a document. Nothing is kept between calls: search runs its query and
 * returns the rows, whose field names are the ones columns refers to.
 */
#include "reports/stock/productserials.h"

#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "reports/common/reportsql.h"

namespace kavri::reports {

const QList<Column>& ProductSerials::columns()
{
    static const QList<Column> columns = {
        textColumn(QStringLiteral("TranRefShort"), QStringLiteral("    Tran. No."), 1200, ColumnAlign::Centre),
        dateColumn(QStringLiteral("TranDate"), QStringLiteral("      Date"), 1000),
        textColumn(QStringLiteral("ItemCode"), QStringLiteral("   Item Code"), 1300, ColumnAlign::Centre),
        textColumn(QStringLiteral("ItemName"), QStringLiteral("Item Name"), 3000),
        textColumn(QStringLiteral("Text1"), QStringLiteral("Party Name"), 2500),
        textColumn(QStringLiteral("Text2"), QStringLiteral("Address"), 2500),
        textColumn(QStringLiteral("Text3"), QStringLiteral("Telephone"), 1500),
    };
    return columns;
}

db::RowSet ProductSerials::search(db::Db& db, int fyid, const QString& typed)
{
    // The year tested is the document's, and a line without a document is not found. A missing
    // type or number leaves the rest of the reference standing: "SI" and 12 give "SI 12", no type
    // gives " 12".
    static const QString sql = QStringLiteral(
        "SELECT t.TranNo, t.DocNo, t.TranDate,"
        " COALESCE(tt.short, '') || ' ' || COALESCE(CAST(t.DocNo AS TEXT), '') AS TranRefShort,"
        " t.TranType, t.Text1, t.Text2, t.Text3, t.FYID, f.ItemCode, f.ItemName, f.ProductSerials"
        " FROM StockFlow f JOIN Transactions t ON t.TranNo = f.TranNo%1"
        " WHERE t.FYID = ? AND %2"
        " ORDER BY t.TranDate, t.TranNo, f.FlowId");
    // The bound values follow the text: first the year, then the pattern made for the contains
    // clause.
    return db.rows(sql.arg(masterJoin(Master::DocumentType, QStringLiteral("tt"), QStringLiteral("t.TranType")),
                           db::sql::containsClause(QStringLiteral("f.ProductSerials"))),
                   {fyid, db::sql::containsPattern(typed)});
}

QString ProductSerials::countText(int rows)
{
    return QString::number(rows) + QStringLiteral(" Records Found.");
}

// The same day gives 0, 1 March to 13 March gives 12, and a document dated after today gives a
// negative number.
QString ProductSerials::daysText(const QDate& documentDate, const QDate& today)
{
    return QStringLiteral("No of days Passed ") + QString::number(documentDate.daysTo(today));
}

} // namespace kavri::reports
