#include "shell/linecopies.h"

#include "platform/db/db.h"

namespace kavri::shell {

void refreshLineCopies(db::Db& db, qint64 tranNo)
{
    const QString doc = QStringLiteral("(SELECT %1 FROM Transactions t WHERE t.TranNo = %2.TranNo)");
    const auto copy = [&](const QString& table, const QStringList& pairs) {
        QStringList sets;
        for (int i = 0; i + 1 < pairs.size(); i += 2)
            sets << pairs[i] + QStringLiteral(" = ") + doc.arg(pairs[i + 1], table);
        db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE TranNo = ?").arg(table, sets.join(QStringLiteral(", "))),
                {tranNo});
    };
    const QStringList common = {QStringLiteral("DocFYID"), QStringLiteral("t.FYID"), QStringLiteral("DocDate"),
                                QStringLiteral("t.TranDate"), QStringLiteral("DocType"), QStringLiteral("t.TranType"),
                                QStringLiteral("DocCancel"), QStringLiteral("COALESCE(t.Cancel, 0)")};
    copy(QStringLiteral("SubTransactions"), common);
    copy(QStringLiteral("StockFlow"),
         QStringList(common) << QStringLiteral("DocInvLedger") << QStringLiteral("COALESCE(t.InvLedger, 0)"));
    const QStringList cancel = {QStringLiteral("DocCancel"), QStringLiteral("COALESCE(t.Cancel, 0)")};
    copy(QStringLiteral("AgingDr"), cancel);
    copy(QStringLiteral("AgingCr"), cancel);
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
