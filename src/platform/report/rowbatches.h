#pragma once

#include "platform/db/rowset.h"

#include <functional>

namespace kavri::report {

// Rows handed over a batch at a time, in order: `visit` is told each batch
// with the rows read so far and of how many, and returns false to stop; false
// when the visit was stopped. A long print reads its rows so, while its pages
// are laid out (Report::batches).
using BatchVisit = std::function<bool(const db::RowSet& batch, int done, int total)>;
using RowBatches = std::function<bool(const BatchVisit& visit)>;

} // namespace kavri::report
