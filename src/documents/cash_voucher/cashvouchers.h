#pragma once

#include "documents/cash_voucher/cashvoucher.h"
#include "documents/common/window/moneyvouchers.h"

namespace kavri::shell {
class WindowCatalog;
}

namespace kavri::documents {

// The cash voucher window, built twice: CashReceipts (type 39) and
// CashPayments (type 29), on the money voucher window with the cash account
// (main type 100 offered) and the cash vouchers' find windows.
class CashVouchers : public MoneyVouchers {
    Q_OBJECT
public:
    CashVouchers(shell::Session& session, int tranType, QWidget* parent = nullptr);
};

// Adds CashReceipts and CashPayments to the catalogue.
void registerCashVoucherWindows(shell::WindowCatalog& catalog);

} // namespace kavri::documents
