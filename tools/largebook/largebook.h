#pragma once

#include "kinds.h"
#include "platform/db/db.h"
#include "shell/bookarguments.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace kavri::shell {
struct AppState;
}

namespace kavri::largebook {

// The size of the large book the benchmarks time the program on.
struct Options {
    qint64 documents = 1000000;
    int years = 5;
    int items = 5000;
    int parties = 2000;  // three customers for every two suppliers
    int lines = 20;      // the most item lines of a document (a sale invoice has 1 to this many)
    quint64 seed = 1;
};

// Reads "--documents N --years N --items N --parties N --lines N --seed N"
// (any of them); nothing when an option is unknown or not a number.
std::optional<Options> parseOptions(const QStringList& arguments);
QString usage();

// The book a tool works on (shell/bookarguments.h).
using shell::bookUsage;
using shell::fileBook;
using shell::takeBook;

// The first year starts on 1 July 2026 (the seed's year); each next year a year later.
inline constexpr int FirstYear = 2026;
// Cash in hand: walk-in and counter sales, cash receipts and payments post
// to it, so it is the busiest account of the book.
inline constexpr qint64 BusiestAccount = 10001001;

// One document of the book as it was made: the kind, the sample its model
// saved (its number and date those of the prototype), and the copy of it in
// the book, with its own number, date, year and what it settles.
struct Made {
    QString kind;
    Sample sample;
    qint64 tranNo = 0;
    QString docNo;
    QDate date;
    int fyid = 0;
    QString settledNo;
};

// What a book was made of: for every kind one of its documents.
struct Summary {
    QHash<QString, Made> example;
    qint64 documents = 0;
};

// Fills a book made from the schema and seeds: its catalogue, parties and
// years with their year vouchers, then the documents. Every document is a
// copy of a prototype saved through its model: the prototypes are saved
// first, copied in bulk with their own numbers, dates and years, and deleted.
// The copies are written in chunks of their own transactions, and `progress`
// (when given) hears how far it got. Deterministic for a seed (but for the
// clock times the models stamp).
Summary fill(db::Db& db, const Options& options, const std::function<void(const QString&)>& progress = {});

// Opens the book, filling it first when it holds no documents yet, and
// prints its progress and what it holds.
std::unique_ptr<db::Db> open(const db::DbConfig& book, const Options& options = {});
// Opens an existing book as the program does; throws when a file is not there.
// Without `keptUp` the book is opened as it is, the program's upkeep of it
// left to the caller (shell::keepUp), inside a transaction of its own.
std::unique_ptr<db::Db> openExisting(const db::DbConfig& book, bool keptUp = true);

// The administrator signed in for a year of the book, the shared lists loaded.
shell::AppState signedIn(db::Db& db, int fyid = 1);
// The year that holds today (conversions are dated today), else the last one.
int currentYear(const db::Db& db);

// What the book holds, in one line: its documents, lines and years.
QString describe(const db::Db& db);

// One line on standard output, at once.
void print(const QString& text);

} // namespace kavri::largebook
