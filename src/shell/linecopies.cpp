#include "shell/linecopies.h"

#include "platform/db/db.h"
#include "platform/db/rowset.h"

#include <QRegularExpression>

namespace kavri::shell {

namespace {

// A line's copy of its document: the line's column and the document's value.
struct Copy {
    QString column;
    QString value; // over the document `t`
    QString type;  // the column's, as schema.sql declares it
};

const Copy Cancel = {QStringLiteral("DocCancel"), QStringLiteral("COALESCE(t.Cancel, 0)"),
                     QStringLiteral("INTEGER DEFAULT 0")};

// The copies every line carries.
const QList<Copy>& commonCopies()
{
    static const QList<Copy> copies = {{QStringLiteral("DocFYID"), QStringLiteral("t.FYID"), QStringLiteral("INTEGER")},
                                       {QStringLiteral("DocDate"), QStringLiteral("t.TranDate"), QStringLiteral("TEXT")},
                                       {QStringLiteral("DocType"), QStringLiteral("t.TranType"), QStringLiteral("INTEGER")},
                                       Cancel};
    return copies;
}

// A ledger line's copies add its document's number and reference, which a
// ledger shows on every line; an item line's add its stock flag; an ageing
// row carries the cancel flag alone.
const QList<Copy>& ledgerNumbers()
{
    static const QList<Copy> copies = {{QStringLiteral("DocNo"), QStringLiteral("t.DocNo"), QStringLiteral("INTEGER")},
                                       {QStringLiteral("DocD1"), QStringLiteral("t.D1"), QStringLiteral("TEXT")}};
    return copies;
}

const QList<Copy>& ledgerCopies()
{
    static const QList<Copy> copies = commonCopies() + ledgerNumbers();
    return copies;
}

// An item line's copy of its document's party, so that the sales and
// purchases are summed by party without reading the documents.
const QList<Copy> StockParty = {{QStringLiteral("DocParty"), QStringLiteral("t.PartyCode2"), QStringLiteral("INTEGER")}};

// And of its employee, as the document holds it (0 where it names none, as
// a save writes it), so that they are summed by employee too.
const QList<Copy> StockEmployee = {{QStringLiteral("DocEmp"), QStringLiteral("t.EmpID"), QStringLiteral("INTEGER DEFAULT 0")}};

const QList<Copy>& stockCopies()
{
    static const QList<Copy> copies =
        (QList<Copy>(commonCopies()) << Copy{QStringLiteral("DocInvLedger"), QStringLiteral("COALESCE(t.InvLedger, 0)"),
                                             QStringLiteral("INTEGER DEFAULT 0")})
        + StockParty + StockEmployee;
    return copies;
}

const QList<Copy> AgeingCopies = {Cancel};

// The values of copies, read from a row that holds them all by column.
QVariantList valuesOf(const QList<Copy>& copies, const db::RowSet& t)
{
    QVariantList values;
    for (const Copy& c : copies)
        values << (t.isEmpty() ? QVariant() : t.value(0, c.column));
    return values;
}

// The copies of a table's rows from their document `t`: each column set to
// its value, and the condition that a row's copy differs from it.
struct Refresh {
    QString sets;
    QString differs;
};
Refresh refreshOf(const QString& table, const QList<Copy>& copies)
{
    QStringList sets, differs;
    for (const Copy& c : copies) {
        sets << QStringLiteral("%1 = %2").arg(c.column, c.value);
        differs << QStringLiteral("%1.%2 IS DISTINCT FROM %3").arg(table, c.column, c.value);
    }
    return {sets.join(QStringLiteral(", ")), differs.join(QStringLiteral(" OR "))};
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
    const auto copy = [](const QString& table, const QList<Copy>& copies) {
        const Refresh r = refreshOf(table, copies);
        return QStringLiteral("UPDATE %1 SET %2 FROM Transactions t WHERE t.TranNo = %1.TranNo AND %1.TranNo = ? AND (%3)")
            .arg(table, r.sets, r.differs);
    };
    const QStringList updates = {copy(QStringLiteral("SubTransactions"), ledgerCopies()),
                                 copy(QStringLiteral("StockFlow"), stockCopies()),
                                 copy(QStringLiteral("AgingDr"), AgeingCopies), copy(QStringLiteral("AgingCr"), AgeingCopies)};
    if (db.engine() == db::Engine::Sqlite) {
        for (const QString& update : updates)
            db.exec(update, {tranNo});
        return;
    }
    // A server takes the four as one statement, one round trip of a save:
    // the first three as its WITH parts, each run once, whole.
    QStringList parts;
    for (qsizetype i = 0; i + 1 < updates.size(); ++i)
        parts << QStringLiteral("copies%1 AS (%2)").arg(i).arg(updates[i]);
    db.exec(QStringLiteral("WITH %1 %2").arg(parts.join(QStringLiteral(", ")), updates.last()),
            QVariantList(updates.size(), tranNo));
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

const QStringList& LineCopies::ageingColumns()
{
    static const QStringList columns = columnsOf(AgeingCopies);
    return columns;
}

namespace {

// Every copy once, each named as its column: "t.FYID AS DocFYID, ...".
QString copiesList()
{
    QStringList values;
    for (const QList<Copy>* copies : {&ledgerCopies(), &stockCopies(), &AgeingCopies})
        for (const Copy& c : *copies)
            values << QStringLiteral("%1 AS %2").arg(c.value, c.column);
    values.removeDuplicates();
    return values.join(QStringLiteral(", "));
}

} // namespace

LineCopies lineCopiesOf(const db::Db& db, qint64 tranNo)
{
    return lineCopiesFrom(
        db.rows(QStringLiteral("SELECT %1 FROM Transactions t WHERE t.TranNo = ?").arg(copiesList()), {tranNo}));
}

QString lineCopiesReturned()
{
    // A RETURNING list names the row's own columns: neither engine lets it
    // name the table by another name.
    static const QString list = QString(copiesList()).remove(QRegularExpression(QStringLiteral("\\bt\\.")));
    return list;
}

LineCopies lineCopiesFrom(const db::RowSet& t)
{
    return {valuesOf(ledgerCopies(), t), valuesOf(stockCopies(), t), valuesOf(AgeingCopies, t)};
}

void addMissingCopies(db::Db& db)
{
    // A table lacking the first of its copies lacks them all: they came
    // together. The columns added hold their default (or nothing), which
    // neither engine writes into every row; only the rows whose document
    // holds another value are written then, not every line of a large book
    // (whose documents name no employee).
    const auto add = [&](const QString& table, const QList<Copy>& copies) {
        if (db.emptyRows(table).columnIndex(copies.first().column) >= 0)
            return;
        for (const Copy& c : copies)
            db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, c.column, c.type));
        const Refresh r = refreshOf(table, copies);
        db.exec(QStringLiteral("UPDATE %1 SET %2 FROM Transactions t WHERE t.TranNo = %1.TranNo AND (%3)")
                    .arg(table, r.sets, r.differs));
    };
    add(QStringLiteral("AgingDr"), AgeingCopies);
    add(QStringLiteral("AgingCr"), AgeingCopies);
    add(QStringLiteral("SubTransactions"), ledgerNumbers());
    add(QStringLiteral("StockFlow"), StockParty);
    add(QStringLiteral("StockFlow"), StockEmployee);
}

} // namespace kavri::shell
