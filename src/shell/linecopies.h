#pragma once

#include <QStringList>
#include <QVariantList>
#include <QtGlobal>

namespace kavri::db {
class Db;
}

namespace kavri::shell {

// Ledger lines (SubTransactions) and item lines (StockFlow) carry copies of
// their document's FYID, TranDate, TranType, Cancel (and, for item lines,
// InvLedger) in DocFYID, DocDate, DocType, DocCancel and DocInvLedger, so
// that balances and costs read one index instead of joining the documents;
// ageing rows (AgingDr, AgingCr) carry its Cancel in DocCancel. The sums the
// book keeps (keptsums.h) count the rows by these copies. Every writer of a
// document, its lines or its cancel flag calls this last, inside its
// transaction.
void refreshLineCopies(db::Db& db, qint64 tranNo);

// The copies of a document as it stands in the transaction, for writing
// its lines with them: refreshLineCopies then finds nothing to change, and
// each line is written once (its indexes and the kept sums touched once).
// The columns and the values of a ledger line's copies, and of an item
// line's (with DocInvLedger). Throws db::DbError.
struct LineCopies {
    QVariantList ledger;
    QVariantList stock;
    static const QStringList& ledgerColumns();
    static const QStringList& stockColumns();
};
LineCopies lineCopiesOf(const db::Db& db, qint64 tranNo);

// Gives the ageing rows of a book made before they carried their document's
// cancel flag the column, filled from their documents.
void addAgeingCopies(db::Db& db);

} // namespace kavri::shell
