#pragma once

#include <QStringList>
#include <QVariantList>
#include <QtGlobal>

namespace kavri::db {
class Db;
class RowSet;
}

namespace kavri::shell {

// Ledger lines (SubTransactions) and item lines (StockFlow) carry copies of
// their document's FYID, TranDate, TranType and Cancel in DocFYID, DocDate,
// DocType and DocCancel, so that balances and costs read one index instead of
// joining the documents; ledger lines its DocNo and D1 (reference) as well,
// in DocNo and DocD1, so that a ledger reads its lines alone; item lines its
// InvLedger in DocInvLedger, its party (PartyCode2) in DocParty and its
// employee (EmpID) in DocEmp, so that the sales and purchases are summed by
// party and employee without the documents;
// ageing rows (AgingDr, AgingCr) carry its Cancel in DocCancel. The sums the
// book keeps (keptsums.h) count the rows by these copies. Every writer of a
// document, its lines or its cancel flag calls this last, inside its
// transaction, but for one that wrote the document's rows for the first time,
// each with the copies lineCopiesOf read after its header was written.
void refreshLineCopies(db::Db& db, qint64 tranNo);

// The copies of a document as it stands in the transaction, for writing
// its lines with them: refreshLineCopies then finds nothing to change, and
// each line is written once (its indexes and the kept sums touched once).
// The columns and the values of a ledger line's copies, of an item line's
// (with DocInvLedger) and of an ageing row's. Throws db::DbError.
struct LineCopies {
    QVariantList ledger;
    QVariantList stock;
    QVariantList ageing;
    static const QStringList& ledgerColumns();
    static const QStringList& stockColumns();
    static const QStringList& ageingColumns();
};
LineCopies lineCopiesOf(const db::Db& db, qint64 tranNo);
// The same copies in the round trip that writes the header: the RETURNING
// list of a statement that adds or changes a document's row, and the copies
// read from the row it gives back.
QString lineCopiesReturned();
LineCopies lineCopiesFrom(const db::RowSet& written);

// Gives the rows of a book made before they carried a copy (ageing rows
// their document's cancel flag, ledger lines its number and reference, item
// lines its party and its employee) the columns, filled from their
// documents.
void addMissingCopies(db::Db& db);

} // namespace kavri::shell
