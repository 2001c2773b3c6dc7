#pragma once

#include <QString>

namespace kavri::documents {

// The time of supply a new challan or gate pass starts with, and that a
// conversion into one is stamped with: the time of day now ("HH:mm:ss").
QString timeOfSupplyNow();

} // namespace kavri::documents
