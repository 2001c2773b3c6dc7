#pragma once

#include "largebook.h"

namespace kavri::shell {
struct AppState;
}

namespace kavri::largebook {

// The catalogue: ten categories of ten sub-categories, twenty brands, a
// second location ("Yard"), and the items (weighted and manual costs,
// re-order levels, one in fifty inactive, the last hundred services).
// Returns the active goods the documents pick from.
QStringList addCatalogue(db::Db& db, const Options& options);

// Customers (12001002 onwards), suppliers (21001002 onwards) and a bank
// account (11001002). Returns what the kinds draw from.
Choices addParties(db::Db& db, const Options& options);

// Years 2 to options.years after the seed's first year, each with its two
// year vouchers as the financial years model writes them.
void addYears(db::Db& db, const shell::AppState& state, const Options& options);
QDate yearStart(int fyid);
QDate yearEnd(int fyid);

} // namespace kavri::largebook
