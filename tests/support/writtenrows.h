#pragma once

#include "platform/db/db.h"

#include <QtTest>

namespace kavri::test {

// A row as compared column by column: lower-case column names to values.
using Row = QVariantMap;

// The columns of a row that a conversion and a person typing write alike:
// everything but the keys, numbers and clock times.
inline Row comparable(const db::RowSet& rows, int i, const QStringList& skip)
{
    Row out;
    for (const QString& column : rows.columns())
        if (!skip.contains(column, Qt::CaseInsensitive))
            out.insert(column.toLower(), rows.value(i, column));
    return out;
}

inline QList<Row> comparableRows(db::Db& d, const QString& sql, qint64 tranNo, const QStringList& skip)
{
    const db::RowSet rows = d.rows(sql, {tranNo});
    QList<Row> out;
    for (int i = 0; i < rows.count(); ++i)
        out << comparable(rows, i, skip);
    return out;
}

// The header, item lines, ledger lines and ageing rows of a document, as
// compared column by column.
struct Written {
    QList<Row> header, lines, ledger, ageing;
};

// Rows are read in a total order over the columns compared, so that two
// rows that differ in any compared column always come in the same order on
// both engines, whatever order they lie in on disk (a transfer's out line and
// its mirrored in line share a serial).
inline Written writtenRows(db::Db& d, qint64 tranNo)
{
    const QStringList keys = {"TranNo", "DocNo", "DocNo2", "TimeAdded", "TimeEdited", "FlowId", "SubTranID",
                              "AgingID", "Serial"};
    const QString ageing = QStringLiteral(
        "SELECT * FROM %1 WHERE TranNo = ? ORDER BY TranType, PartyCode, FYID, TranDate, TranDate2, %2TrAmount, "
        "\"return\", Payment, WHTaxRt, WHTax, Discount, AdvAdj, TotPayment, DocNo, DocNo2, AgingID");
    Written w;
    w.header = comparableRows(d, QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ?"), tranNo, keys);
    w.lines = comparableRows(d, QStringLiteral("SELECT * FROM StockFlow WHERE TranNo = ? ORDER BY Serial, LocationID, "
                                               "StockIn, StockOut, JobID, ItemCode, FlowId"),
                             tranNo, keys);
    w.ledger = comparableRows(d, QStringLiteral("SELECT * FROM SubTransactions WHERE TranNo = ? ORDER BY AccCode, Debit, "
                                                "Credit, \"desc\", Serial"),
                              tranNo, keys + QStringList{"Serial"});
    w.ageing = comparableRows(d, ageing.arg(QStringLiteral("AgingDr"), QString()), tranNo, keys)
               + comparableRows(d, ageing.arg(QStringLiteral("AgingCr"), QStringLiteral("VendorInvNo, ")), tranNo, keys);
    return w;
}

// A posted ledger line as the tests compare it: account, debit, credit.
struct Ledger {
    qint64 acc;
    double debit;
    double credit;
    friend bool operator==(const Ledger&, const Ledger&) = default;
};

// The ledger lines of a document in the order they were written.
inline QList<Ledger> ledgerOf(db::Db& d, qint64 tranNo)
{
    const auto r = d.rows(QStringLiteral("SELECT AccCode, Debit, Credit FROM SubTransactions WHERE TranNo = ? ORDER BY Serial"),
                          {tranNo});
    QList<Ledger> out;
    for (int i = 0; i < r.count(); ++i)
        out << Ledger{r.value(i, u"AccCode").toLongLong(), r.value(i, u"Debit").toDouble(), r.value(i, u"Credit").toDouble()};
    return out;
}

// Compares two written documents and names the first column that differs.
inline void compareWritten(const Written& converted, const Written& typed)
{
    const auto same = [](const char* what, const QList<Row>& a, const QList<Row>& b) {
        QVERIFY2(a.size() == b.size(), qPrintable(QStringLiteral("%1: %2 rows converted, %3 typed")
                                                     .arg(QLatin1String(what)).arg(a.size()).arg(b.size())));
        for (int i = 0; i < a.size(); ++i)
            for (auto it = a[i].cbegin(); it != a[i].cend(); ++it)
                QVERIFY2(it.value() == b[i].value(it.key()),
                         qPrintable(QStringLiteral("%1 row %2, %3: converted %4, typed %5")
                                        .arg(QLatin1String(what)).arg(i).arg(it.key(), it.value().toString(),
                                                                             b[i].value(it.key()).toString())));
    };
    same("header", converted.header, typed.header);
    same("item lines", converted.lines, typed.lines);
    same("ledger lines", converted.ledger, typed.ledger);
    same("ageing rows", converted.ageing, typed.ageing);
}

} // namespace kavri::test
