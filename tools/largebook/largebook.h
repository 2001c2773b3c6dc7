#pragma once

#include "platform/db/db.h"

#include <QString>

#include <memory>

namespace kavri::largebook {

// The large scratch book the benchmarks time the program on: two years,
// 5,000 items (ten categories of ten sub-categories, twenty brands, weighted
// and manual costs, re-order levels, some inactive, the last 100 services) and
// 500,000 documents of every kind that carries item lines, with four stock
// lines each. Some documents are cancelled, some do not move stock. The
// documents that post (purchases, sales, returns, production, adjustments)
// have three balanced ledger lines each, on 200 customers, 100 vendors and
// the built-in accounts; cash in hand is the busiest account (some 80,000
// lines a year).
inline constexpr int Items = 5000;
inline constexpr int Documents = 500000;
inline constexpr int LinesPerDocument = 4;
inline constexpr int Customers = 200;
inline constexpr int Vendors = 100;
inline constexpr qint64 BusiestAccount = 10001001;

// Fills an empty book made from the schema and seeds, in one transaction.
void fill(db::Db& db);
// Adds the ledger lines (and their parties) to a book written without them.
void addLedger(db::Db& db);

// Opens the book in `file`, filling it first when it has no stock lines yet
// (about a minute) and adding the ledger lines when it has none, and prints
// what it holds.
std::unique_ptr<db::Db> open(const QString& file);

// One line on standard output, at once.
void print(const QString& text);

} // namespace kavri::largebook
