#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kavri::db {
class Db;
}

namespace kavri::shell {

// Sums the book keeps beside the rows they sum, so that a balance at a date
// reads a few kept rows instead of every line of a year:
//  - AccountMonths: for each year, account and month (the first seven
//    characters of the line's date, "2027-03") the debits and credits of
//    the ledger lines of documents not cancelled, how many lines there are
//    and how many of them carry an amount (those a ledger lists);
//  - JournalDays: for each year and day the ledger lines with an amount (of
//    every document, cancelled or not: those a journal lists), and the
//    debits and credits of those of documents not cancelled;
//  - StockMonths: for each year, item, location and month the quantities in
//    and out of the item lines that move stock (documents not cancelled,
//    InvLedger false) with their values, and what the weighted-average cost
//    reads (the stock-in lines of opening balances, purchases, production
//    and additions);
//  - TradeMonths: for each year, type of sale or purchase document
//    (invoices, bills and their returns), item, party, month and employee
//    the quantities, values, rates and line discounts of its lines
//    (documents not cancelled), what a year's profit reports and item
//    summaries sum;
//  - TradeDays: the same lines by year, type, party, day and employee
//    (whatever their item), what a register counts and totals;
//  - TradeDocuments: the sale and purchase documents by year, type, party,
//    day and employee, how many and their amounts, carriage and discounts,
//    what the summaries of documents and of parties count and sum;
//  - SaleDocuments: the sales (invoices and returns) one by one by year,
//    type and day, how many of each one's lines move a quantity or a value:
//    what the invoice-wise profit counts its documents by;
//  - ReceivableBalances and PayableBalances: for each receivable or payable
//    (its whole key: number, date, party, year, and a payable's vendor
//    invoice number) the sums of its ageing rows of documents not cancelled,
//    so that a party's open documents are read without its settled ones.
//
// Triggers on the rows keep the sums in the same transaction as every
// write of a row, whatever writes it (a save, a delete with its cascade, a
// cancel through the rows' copies of their document, a carry-forward, a
// clearing, a bulk copy). Each sum is described once here; its table, its
// triggers for either engine and its rebuild from the rows are made from the
// description: SQLite keeps the sums row by row, PostgreSQL once per
// statement from the rows it added, removed or changed; both leave the same
// sums after every statement. A line counts by its copies of its document's
// year, date and flags (linecopies.h).
struct KeptColumn {
    QString name;
    QString type;       // INTEGER, TEXT or REAL
    QString expression; // over one row of the source, which %1 names
};

struct KeptSum {
    QString table;
    QString source;
    QString key;            // the source's primary key
    QStringList watched;    // the source's columns the sums read
    QString counted;        // whether a row counts, over the row %1
    QList<KeptColumn> keys; // never null for a counted row
    QList<KeptColumn> sums;
    QStringList indexes;    // further indexes of the table
};

const QList<KeptSum>& keptSums();

// What a start does for the kept sums: a book that lacks one of them (its
// table or its triggers), or keeps it in an older form, gets it made anew and
// filled from the rows. Nothing happens to a book that has them. Runs in the
// caller's transaction.
void keepSums(db::Db& db);

// Every kept sum emptied and filled again from the rows it sums, in one
// transaction: for a book whose sums no longer equal their rows (edited by
// hand, or damaged).
void rebuildKeptSums(db::Db& db);

// The names of the tables and triggers keepSums makes, for the check that a
// book has them all.
QStringList keptSumObjects();

// The form a start last gave the book, by part (a kept sum's table, the
// whole start): a digest of the statements that made it, kept in the book
// (BookForms), so that a start that would make the same again does nothing.
QString formDigest(const QString& statements);
QString storedForm(db::Db& db, const QString& part);
void storeForm(db::Db& db, const QString& part, const QString& digest);

// The statements that make one sum's table and triggers on an engine; a
// change to them makes the sum anew at the next start.
QString keptSumDefinition(const KeptSum& sum, const db::Db& db);

// The figures of a year before a date bound, as one UNION ALL of the kept
// months before the bound's month and the counted lines of its part month:
// `monthColumns` over AccountMonths (StockMonths) and `lineColumns` over the
// ledger lines (the item lines that move stock), both narrowed by `where`
// (over the columns the two have alike: AccCode; ItemCode, LocationID), the
// lines also by `lineWhere` (without values). Its values: atParams(fyid,
// split, whereParams).
QString accountsBefore(const QString& monthColumns, const QString& lineColumns, const QString& where = {});
QString stockBefore(const QString& monthColumns, const QString& lineColumns, const QString& where = {},
                    const QString& lineWhere = {});

// Where a figure at a date splits: the whole months before the month of
// `bound` (Month < month) and the lines of that month dated before the bound
// (partFrom <= DocDate < bound). Bound: an ISO date, the first day not counted.
struct MonthSplit {
    QString month;    // "2027-04"
    QString partFrom; // "2027-04-01"
    QString bound;    // "2027-04-16"
    static MonthSplit at(const QString& bound);
};

// The values of accountsBefore and stockBefore.
QVariantList atParams(int fyid, const MonthSplit& split, const QVariantList& whereParams = {});

} // namespace kavri::shell
