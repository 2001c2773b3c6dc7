#pragma once

#include "largebook.h"
#include "shell/appstate.h"

#include <QList>
#include <QString>

#include <functional>

namespace kavri::bench {

// The book the cases run on, signed in for the year that holds today (else its last year), with its size as
// every line names it.
struct Book {
    db::DbConfig place; // the file or the PostgreSQL database
    db::Db& db;
    shell::AppState& state;
    QString size;  // "1000000 documents, 2.9 GB" (a PostgreSQL book: its database's size)
    QString group; // the group of the cases running now
    QStringList only; // --case TEXT: run only the cases whose name holds one of these texts
    QStringList skip; // --skip TEXT: leave out the cases whose name holds one of these texts
    int pages = 0;    // --pages N: a print stops after its first N pages, as Cancel stops it, without its PDF
    bool rolledBack = false; // --rolled-back: every case inside the run's one transaction
};

using Cases = std::function<void(Book&)>;

// A group of cases that `kavri-bench BOOK [group...]` runs: one for each
// bench_*.cpp, registered by a static Group in that file.
// Groups run in the order of their `order`.
struct Group {
    Group(int order, const QString& name, Cases cases);
};
const QList<QPair<QString, Cases>>& groups();

// Prints one line: the group, the case, the median and the slowest of the
// times, the book's size and what the last run gave.
void report(const Book& book, const QString& what, QList<double> seconds, const QString& result);

// Whether the case is to run (the book runs all cases but for --case).
bool wanted(const Book& book, const QString& what);

// Runs `run` `times` times and reports it; nothing when the case is not
// wanted.
void time(const Book& book, const QString& what, const std::function<QString()>& run, int times = 5);

// The customer with the most ledger lines in the signed-in year (the
// walk-in customer left out).
qint64 busiestCustomer(const Book& book);

// The resident memory of this process now, and the most it held, in MB.
double residentMegabytes();
double peakMegabytes();

} // namespace kavri::bench
