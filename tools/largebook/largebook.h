#pragma once

#include "platform/db/db.h"

#include <QString>

#include <memory>

namespace kavri::largebook {

// The large scratch book the benchmarks time the program on: two years,
// 5,000 items (ten categories of ten sub-categories, twenty brands, weighted
// and manual costs, re-order levels, some inactive, the last 100 services) and
// 500,000 documents of every kind that carries item lines, with four stock
// lines each. Some documents are cancelled, some do not move stock.
inline constexpr int Items = 5000;
inline constexpr int Documents = 500000;
inline constexpr int LinesPerDocument = 4;

// Fills an empty book made from the schema and seeds, in one transaction.
void fill(db::Db& db);

// Opens the book in `file`, filling it first when it has no stock lines yet
// (about a minute), and prints what it holds.
std::unique_ptr<db::Db> open(const QString& file);

// One line on standard output, at once.
void print(const QString& text);

} // namespace kavri::largebook
