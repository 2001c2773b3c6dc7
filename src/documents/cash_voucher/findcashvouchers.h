#pragma once

#include "documents/common/window/findwindow.h"

namespace kavri::documents {

// The find windows of cash receipts (FindCashReceipts, type 39) and cash
// payments (FindCashPayments, type 29): the year's vouchers by serial number,
// searched by one column.
FindSpec findCashVoucherSpec(int tranType);

} // namespace kavri::documents
