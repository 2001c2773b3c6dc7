#pragma once

#include "documents/common/window/findwindow.h"

namespace kavri::documents {

// The find windows of bank receipts (FindBankReceipts, type 38) and bank
// payments (FindBankPayments, type 28): the year's vouchers by serial number,
// with their cheques, searched by one column.
FindSpec findBankVoucherSpec(int tranType);

} // namespace kavri::documents
