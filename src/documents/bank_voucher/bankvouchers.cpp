/*
 * Sets up the money voucher window for bank vouchers and registers it for receipts and payments.
 * The window creates its BankVoucher and hands ownership to the base class.
 */
#include "documents/bank_voucher/bankvouchers.h"

#include "accounts/accountlookup.h"
#include "documents/bank_voucher/findbankvouchers.h"
#include "shell/session.h"

namespace kavri::documents {

BankVouchers::BankVouchers(shell::Session& session, int tranType, QWidget* parent)
    : MoneyVouchers(session, std::make_unique<BankVoucher>(session.db, session.state, tranType),
                    {QStringLiteral("Bank Account"), accounts::LookupClass::Banks, findBankVoucherSpec, true}, parent)
{
}

void registerBankVoucherWindows(shell::WindowCatalog& catalog)
{
    // The type is captured by value because the factory is called after the loop variable is gone.
    for (int type : {tran::BankReceipt, tran::BankPayment})
        registerDocumentWindow(catalog, documentType(type),
                               [type](shell::Session& s) { return new BankVouchers(s, type); });
}

} // namespace kavri::documents
