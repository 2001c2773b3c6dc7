#include "shell/linecopies.h"

#include "platform/db/db.h"
#include "platform/db/rowset.h"

namespace kavri::shell {

void refreshLineCopies(db::Db& db, qint64 tranNo)
{
    // Only the rows whose copies differ are written, so that the sums the
    // book keeps (keptsums.h) are touched by what changed alone.
    const auto copy = [&](const QString& table, const QList<QPair<QString, QString>>& copies) {
        QStringList sets, differs;
        for (const auto& [column, value] : copies) {
            sets << QStringLiteral("%1 = %2").arg(column, value);
            differs << QStringLiteral("%1.%2 IS DISTINCT FROM %3").arg(table, column, value);
        }
        db.exec(QStringLiteral("UPDATE %1 SET %2 FROM Transactions t WHERE t.TranNo = %1.TranNo AND %1.TranNo = ? AND (%3)")
                    .arg(table, sets.join(QStringLiteral(", ")), differs.join(QStringLiteral(" OR "))),
                {tranNo});
    };
    const QPair<QString, QString> cancel = {QStringLiteral("DocCancel"), QStringLiteral("COALESCE(t.Cancel, 0)")};
    const QList<QPair<QString, QString>> common = {{QStringLiteral("DocFYID"), QStringLiteral("t.FYID")},
                                                    {QStringLiteral("DocDate"), QStringLiteral("t.TranDate")},
                                                    {QStringLiteral("DocType"), QStringLiteral("t.TranType")},
                                                    cancel};
    copy(QStringLiteral("SubTransactions"), common);
    copy(QStringLiteral("StockFlow"),
         QList<QPair<QString, QString>>(common) << QPair<QString, QString>{QStringLiteral("DocInvLedger"),
                                                                          QStringLiteral("COALESCE(t.InvLedger, 0)")});
    copy(QStringLiteral("AgingDr"), {cancel});
    copy(QStringLiteral("AgingCr"), {cancel});
}

const QStringList& LineCopies::ledgerColumns()
{
    static const QStringList columns = {"DocFYID", "DocDate", "DocType", "DocCancel"};
    return columns;
}

const QStringList& LineCopies::stockColumns()
{
    static const QStringList columns = QStringList(ledgerColumns()) << QStringLiteral("DocInvLedger");
    return columns;
}

LineCopies lineCopiesOf(const db::Db& db, qint64 tranNo)
{
    const db::RowSet t = db.rows(QStringLiteral("SELECT FYID, TranDate, TranType, COALESCE(Cancel, 0) AS Cancel,"
                                                 " COALESCE(InvLedger, 0) AS InvLedger FROM Transactions WHERE TranNo = ?"),
                                 {tranNo});
    LineCopies copies;
    for (int c = 0; c < 4; ++c)
        copies.ledger << (t.isEmpty() ? QVariant() : t.value(0, c));
    copies.stock = QVariantList(copies.ledger) << (t.isEmpty() ? QVariant() : t.value(0, 4));
    return copies;
}

void addAgeingCopies(db::Db& db)
{
    for (const QLatin1StringView table : {QLatin1StringView("AgingDr"), QLatin1StringView("AgingCr")}) {
        if (db.rows(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table)).columnIndex(u"DocCancel") >= 0)
            continue;
        db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN DocCancel INTEGER DEFAULT 0").arg(table));
        db.exec(QStringLiteral("UPDATE %1 SET DocCancel = COALESCE((SELECT t.Cancel FROM Transactions t"
                               " WHERE t.TranNo = %1.TranNo), 0)")
                    .arg(table));
    }
}

} // namespace kavri::shell
