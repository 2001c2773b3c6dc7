#pragma once

#include "documents/bank_voucher/bankvoucher.h"
#include "documents/common/window/moneyvouchers.h"

namespace kavri::shell {
class WindowCatalog;
}

namespace kavri::documents {

// The bank voucher window, built twice: BankReceipts (type 38) and
// BankPayments (type 28), on the money voucher window with the bank account
// (main type 110), the cheque's boxes and the bank vouchers' find windows.
class BankVouchers : public MoneyVouchers {
    Q_OBJECT
public:
    BankVouchers(shell::Session& session, int tranType, QWidget* parent = nullptr);
};

// Adds BankReceipts and BankPayments to the catalogue.
void registerBankVoucherWindows(shell::WindowCatalog& catalog);

} // namespace kavri::documents
