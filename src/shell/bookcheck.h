#pragma once

#include <QList>
#include <QString>

namespace kavri::db {
class Db;
}

namespace kavri::shell {

// One invariant a book does not keep: its name and how many rows break it.
struct FailedCheck {
    QString name;
    qint64 violations = 0;
};

// The invariants every book keeps (consistency.sql): documents that balance,
// numbers used once, no rows of a document that is gone, nothing settled
// beyond its amount, dates inside their year, item lines that make their
// document's totals and ledger lines, the lines' copies equal to their
// documents and the kept sums equal to their rows. Returns those it does not
// keep, in the order of the checks; none for a sound book.
QList<FailedCheck> failedChecks(db::Db& book);

// What SQLite's own check of the file of a SQLite book (PRAGMA
// integrity_check) finds damaged, in one line: its first findings, "On
// tree page 1464 cell 0: invalid page number 2093; row 126 missing from
// index SubTransactionsLedgerLines". Empty for a sound file, and for a
// PostgreSQL book, whose server keeps its own pages. Throws DbError.
QString fileDamage(db::Db& book);

// Why a restore refuses a copy of a book, which the back-up that writes the
// copy asks of it too, so that no back-up is reported made that its restore
// refuses: SQLite's check of its file (fileDamage), a copy that holds no
// book or has the form of a newer program, then the book's invariants once
// it has this program's form (an older copy is brought up to it first, as
// a start of the program would). Said as a refusal says it, "it is damaged
// (row 281 missing from index StockFlowParty)"; empty when the copy keeps
// every check. Throws DbError.
QString whyCopyRefused(db::Db& copy);

} // namespace kavri::shell
