#include "reports/cancelleddocuments.h"

#include "reports/common/reportsql.h"
#include "shell/appstate.h"

namespace kavri::reports {

QList<Filter> CancelledDocuments::filters() const
{
    return {{FilterKind::Party, 0, QStringLiteral("Party"), documentParty(QStringLiteral("t"))},
            {FilterKind::Period, 1, QStringLiteral("Period From"), QStringLiteral("t.TranDate")}};
}

const QList<Column>& CancelledDocuments::gridColumns() const
{
    static const QList<Column> columns = {
        dateColumn(QStringLiteral("TranDate"), QStringLiteral("Date"), 1100),
        textColumn(QStringLiteral("TranRefShort"), QStringLiteral("Tran No."), 1100, ColumnAlign::Centre),
        textColumn(QStringLiteral("TypeName"), QStringLiteral("Document"), 2400),
        numberColumn(QStringLiteral("PartyCode"), QStringLiteral("Party Code"), 1300, ColumnAlign::Centre),
        textColumn(QStringLiteral("AccName"), QStringLiteral("Party Name"), 3000),
        amountColumn(QStringLiteral("TrAmount"), QStringLiteral("Amount"), 1500, true),
    };
    return columns;
}

db::KeysetQuery CancelledDocuments::query(const Selection& chosen) const
{
    const QString party = documentParty(QStringLiteral("t"));
    db::KeysetQuery q;
    q.columns = QStringLiteral("t.TranNo, t.TranType, t.TranDate, t.DocNo, tt.Name AS TypeName,"
                               " COALESCE(tt.short, '') || ' ' || COALESCE(CAST(t.DocNo AS TEXT), '') AS TranRefShort,"
                               " %1 AS PartyCode, a.AccName, t.TrAmount").arg(party);
    q.from = QStringLiteral("FROM Transactions t")
             + masterJoin(Master::DocumentType, QStringLiteral("tt"), QStringLiteral("t.TranType"))
             + masterJoin(Master::Account, QStringLiteral("a"), party);
    q.countFrom = QStringLiteral("FROM Transactions t");
    q.where = QStringLiteral("t.FYID = ? AND t.Cancel = 1 AND t.TranType <> 95") + chosen.conditions.sql;
    q.params = QVariantList{state_.CurrentFYID} + chosen.conditions.params;
    q.key = {{QStringLiteral("t.TranDate")}, {QStringLiteral("t.TranType")}, {numeric(QStringLiteral("COALESCE(t.DocNo, 0)"))},
             {QStringLiteral("t.TranNo")}};
    q.spans = true;
    return q;
}

QList<Sum> CancelledDocuments::sums() const
{
    return {{QStringLiteral("TrAmount"), QStringLiteral("SUM(t.TrAmount)")}};
}

} // namespace kavri::reports
