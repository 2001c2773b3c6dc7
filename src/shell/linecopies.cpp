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

// The copies every line carries.
const QList<Copy>& commonCopies()
{
    static const QList<Copy> copies = {{QStringLiteral("DocFYID"), QStringLiteral("t.FYID")},
                                       {QStringLiteral("DocDate"), QStringLiteral("t.TranDate")},
                                       {QStringLiteral("DocType"), QStringLiteral("t.TranType")},
                                       {QStringLiteral("DocCancel"), QStringLiteral("COALESCE(t.Cancel, 0)")}};
    return copies;
}

// A ledger line's copies add its document's number and reference, which a
// ledger shows on every line; an item line's add its stock flag.
const QList<Copy>& ledgerCopies()
{
    static const QList<Copy> copies = QList<Copy>(commonCopies())
                                      << Copy{QStringLiteral("DocNo"), QStringLiteral("t.DocNo")}
                                      << Copy{QStringLiteral("DocD1"), QStringLiteral("t.D1")};
    return copies;
}

const QList<Copy>& stockCopies()
{
    static const QList<Copy> copies =
        QList<Copy>(commonCopies()) << Copy{QStringLiteral("DocInvLedger"), QStringLiteral("COALESCE(t.InvLedger, 0)")};
    return copies;
}

// The values of copies, read from a row that holds them all by column.
QVariantList valuesOf(const QList<Copy>& copies, const db::RowSet& t)
{
    QVariantList values;
    for (const Copy& c : copies)
        values << (t.isEmpty() ? QVariant() : t.value(0, c.column));
    return values;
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
    const QList<Copy> cancel = {commonCopies().last()};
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
    for (const QList<Copy>* copies : {&ledgerCopies(), &stockCopies()})
        for (const Copy& c : *copies)
            values << QStringLiteral("%1 AS %2").arg(c.value, c.column);
    values.removeDuplicates();
    const db::RowSet t = db.rows(
        QStringLiteral("SELECT %1 FROM Transactions t WHERE t.TranNo = ?").arg(values.join(QStringLiteral(", "))), {tranNo});
    return {valuesOf(ledgerCopies(), t), valuesOf(stockCopies(), t)};
}

void addMissingCopies(db::Db& db)
{
    // A table lacking the first of its copies lacks them all: they came together.
    const auto add = [&](const QString& table, const QList<Copy>& copies, const QStringList& types) {
        if (db.emptyRows(table).columnIndex(copies.first().column) >= 0)
            return;
        QStringList sets;
        for (qsizetype i = 0; i < copies.size(); ++i) {
            db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, copies[i].column, types[i]));
            sets << QStringLiteral("%1 = %2").arg(copies[i].column, copies[i].value);
        }
        db.exec(QStringLiteral("UPDATE %1 SET %2 FROM Transactions t WHERE t.TranNo = %1.TranNo")
                    .arg(table, sets.join(QStringLiteral(", "))));
    };
    const QList<Copy> cancel = {commonCopies().last()};
    add(QStringLiteral("AgingDr"), cancel, {QStringLiteral("INTEGER DEFAULT 0")});
    add(QStringLiteral("AgingCr"), cancel, {QStringLiteral("INTEGER DEFAULT 0")});
    add(QStringLiteral("SubTransactions"), ledgerCopies().mid(commonCopies().size()),
        {QStringLiteral("INTEGER"), QStringLiteral("TEXT")});
}

} // namespace kavri::shell
