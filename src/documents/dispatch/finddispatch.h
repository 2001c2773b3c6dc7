#pragma once

#include "documents/common/window/findwindow.h"

namespace kavri::documents {

// The find windows of delivery challans (FindDC) and outward gate passes
// (FindOGP): one design for both types, by serial number, date, customer
// order, customer, vehicle or driver.
FindSpec findDispatchSpec(const DocumentType& type);

} // namespace kavri::documents
