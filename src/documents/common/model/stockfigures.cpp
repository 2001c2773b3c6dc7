/*
 * Computes balances, item history and stock figures with one query per call and keeps no state
 * between calls. The party balance and the stock rest on monthly sums, while the history reads
 * single stock lines joined to their documents. The result of partyBalance is meant to pass
 * through partyBalanceText, with an empty optional carrying the case of no lines between them.
 */
#include "documents/common/model/stockfigures.h"

#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "platform/core/format.h"
#include "platform/core/money.h"

#include <cmath>

namespace kavri::documents {

std::optional<double> partyBalance(db::Db& db, qint64 accCode, int fyid)
{
    const auto r = db.rows(QStringLiteral("SELECT SUM(Lines) AS n, SUM(Debit) - SUM(Credit) AS dif FROM AccountMonths"
                                          " WHERE FYID = ? AND AccCode = ?"),
                           {fyid, accCode});
    // A SUM over no rows still returns one row, holding nulls, so the line count is what tells a
    // party without lines from one whose debits and credits cancel out.
    if (r.value(u"n").toLongLong() == 0)
        return std::nullopt;
    return roundMoney(r.value(u"dif").toDouble());
}

QString partyBalanceText(std::optional<double> balance)
{
    if (!balance)
        return QStringLiteral("0.00");
    // The sign moves into the suffix, so -75.5 gives "75.50 Cr". A balance of exactly zero gives
    // "0.00 Cr", unlike the bare "0.00" of an empty one.
    return fmt::number(std::fabs(*balance), QStringLiteral("0.00")) + (*balance > 0 ? QStringLiteral(" Dr")
                                                                                     : QStringLiteral(" Cr"));
}

db::RowSet itemHistoryLines(db::Db& db, int tranType, const QString& itemCode, int fyid, qint64 partyCode)
{
    QString sql = QStringLiteral(
        "SELECT t.TranNo, t.TranType, t.DocNo, t.D1, t.TranDate, t.Text1, f.ItemCode, f.StockIn, f.StockOut, f.Unit,"
        " f.Rate, f.GrossAmt FROM StockFlow f JOIN Transactions t ON t.TranNo = f.TranNo"
        " WHERE f.ItemCode = ? AND f.DocFYID = ? AND f.DocType = ? AND f.DocCancel = 0");
    QVariantList params = {itemCode, fyid, tranType};
    if (partyCode != 0) {
        sql += QStringLiteral(" AND t.PartyCode2 = ?");
        params << partyCode;
    }
    // The limit also caps the ties that can be returned.
    sql += QStringLiteral(" ORDER BY t.TranDate DESC, t.DocNo ASC LIMIT 50");
    db::RowSet rows = db.rows(sql, params);
    if (rows.count() <= 4)
        return rows;
    // The first four, and the lines that tie with the fourth.
    const QVariant date = rows.value(3, u"TranDate");
    const QVariant number = rows.value(3, u"DocNo");
    db::RowSet first(rows.columns());
    for (int i = 0; i < rows.count(); ++i) {
        // The sort puts ties next to each other, so the first differing line ends the copy.
        // Document numbers 7, 7, 8, 9, 9, 10 on one date return five lines.
        if (i >= 4 && (rows.value(i, u"TranDate") != date || rows.value(i, u"DocNo").toLongLong() != number.toLongLong()))
            break;
        first.addRow(rows.rowValues(i));
    }
    first.acceptChanges();
    return first;
}

// The second branch reverses the sign to undo what the document added to the months: a sum of 30
// that includes 5 going out becomes 35. Its filters must match the lines the months count, or it
// would undo something never added. A plain UNION would merge equal quantities and lose stock.
double itemBalanceAt(const db::Db& db, int fyid, const QString& itemCode, qint64 locationId, qint64 exceptTranNo)
{
    // The year's months as the book keeps them, less the lines of the document
    // left out, read by its key: without statistics SQLite would take the
    // item's ledger index for as cheap and read all the item's lines of the year.
    return db.scalar(QStringLiteral("SELECT COALESCE(SUM(q.Quantity), 0) FROM"
                                    " (SELECT QtyIn - QtyOut AS Quantity FROM StockMonths"
                                    "  WHERE FYID = ? AND ItemCode = ? AND LocationID = ?"
                                    "  UNION ALL SELECT COALESCE(StockOut, 0) - COALESCE(StockIn, 0) FROM StockFlow%1"
                                    "  WHERE TranNo = ? AND DocFYID = ? AND DocCancel = 0 AND DocInvLedger = 0"
                                    "  AND ItemCode = ? AND LocationID = ? AND DocDate IS NOT NULL) q")
                         .arg(db::sql::indexedBy(db.engine(), QStringLiteral("StockFlowTranNo"))),
                     {fyid, itemCode, locationId, exceptTranNo, fyid, itemCode, locationId})
        .toDouble();
}

} // namespace kavri::documents
