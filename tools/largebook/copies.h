#pragma once

#include "prototypes.h"

#include <functional>

namespace kavri::largebook {

// Writes options.documents copies of the prototypes, spread over the years
// in date order, each kind in its share: a copy takes its own TranNo,
// number (the next of its type's series in its year), date and year, and a
// settling copy settles an open copy of its prototype's settled prototype,
// in the same year. The copies are written in chunks, each in a transaction
// of its own; `written` (when given) hears after each chunk how many copies
// are written. Returns one copy of each kind.
QHash<QString, Made> writeCopies(db::Db& db, const QList<Prototype>& prototypes, const Options& options,
                                 Random& random, const std::function<void(qint64)>& written = {});

} // namespace kavri::largebook
