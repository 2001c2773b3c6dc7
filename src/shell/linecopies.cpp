#include "shell/linecopies.h"

#include "platform/db/db.h"
#include "platform/db/rowset.h"

namespace kavri::shell {

namespace {

// A line's copy of its document: the line's column and the document's value.
struct Copy {
    QString column;
    QString value; // over the document `t`
};

// A ledger line's copies; an item line's are these and its stock flag.
const QList<Copy>& ledgerCopies()
{
    static const QList<Copy> copies = {{QStringLiteral("DocFYID"), QStringLiteral("t.FYID")},
                                       {QStringLiteral("DocDate"), QStringLiteral("t.TranDate")},
                                       {QStringLiteral("DocType"), QStringLiteral("t.TranType")},
                                       {QStringLiteral("DocCancel"), QStringLiteral("COALESCE(t.Cancel, 0)")}};
    return copies;
}

const QList<Copy>& stockCopies()
{
    static const QList<Copy> copies =
        QList<Copy>(ledgerCopies()) << Copy{QStringLiteral("DocInvLedger"), QStringLiteral("COALESCE(t.InvLedger, 0)")};
    return copies;
}

QStringList columnsOf(const QList<Copy>& copies)
{
    QStringList columns;
    for (const Copy& c : copies)
        columns << c.column;
    return columns;
}

} // namespace

void refreshLineCopies(db::Db& db, qint64 tranNo)
{
    // Only the rows whose copies differ are written, so that the sums the
    // book keeps (keptsums.h) are touched by what changed alone.
    const auto copy = [&](const QString& table, const QList<Copy>& copies) {
        QStringList sets, differs;
        for (const Copy& c : copies) {
            sets << QStringLiteral("%1 = %2").arg(c.column, c.value);
            differs << QStringLiteral("%1.%2 IS DISTINCT FROM %3").arg(table, c.column, c.value);
        }
        db.exec(QStringLiteral("UPDATE %1 SET %2 FROM Transactions t WHERE t.TranNo = %1.TranNo AND %1.TranNo = ? AND (%3)")
                    .arg(table, sets.join(QStringLiteral(", ")), differs.join(QStringLiteral(" OR "))),
                {tranNo});
    };
    const QList<Copy> cancel = {ledgerCopies().last()};
    copy(QStringLiteral("SubTransactions"), ledgerCopies());
    copy(QStringLiteral("StockFlow"), stockCopies());
    copy(QStringLiteral("AgingDr"), cancel);
    copy(QStringLiteral("AgingCr"), cancel);
}

const QStringList& LineCopies::ledgerColumns()
{
    static const QStringList columns = columnsOf(ledgerCopies());
    return columns;
}

const QStringList& LineCopies::stockColumns()
{
    static const QStringList columns = columnsOf(stockCopies());
    return columns;
}

LineCopies lineCopiesOf(const db::Db& db, qint64 tranNo)
{
    QStringList values;
    for (const Copy& c : stockCopies())
        values << c.value;
    const db::RowSet t = db.rows(
        QStringLiteral("SELECT %1 FROM Transactions t WHERE t.TranNo = ?").arg(values.join(QStringLiteral(", "))), {tranNo});
    LineCopies copies;
    for (qsizetype c = 0; c < stockCopies().size(); ++c)
        copies.stock << (t.isEmpty() ? QVariant() : t.value(0, int(c)));
    copies.ledger = copies.stock.mid(0, ledgerCopies().size());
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
