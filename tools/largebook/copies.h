#pragma once

#include "prototypes.h"

namespace kavri::largebook {

// Writes options.documents copies of the prototypes, spread over the years
// in date order, each kind in its share: a copy takes its own TranNo,
// number (the next of its type's series in its year), date and year, and a
// settling copy settles an open copy of its prototype's settled prototype,
// in the same year. Returns one copy of each kind.
QHash<QString, Made> writeCopies(db::Db& db, const QList<Prototype>& prototypes, const Options& options,
                                 Random& random);

} // namespace kavri::largebook
