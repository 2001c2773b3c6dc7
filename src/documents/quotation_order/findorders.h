#pragma once

#include "documents/common/window/findwindow.h"

namespace kavri::documents {

// The find windows of quotations (FindQuotations) and sale orders (FindSO):
// by serial number, date, (sale orders) the customer's order reference,
// customer or amount.
FindSpec findOrdersSpec(const DocumentType& type);

} // namespace kavri::documents
