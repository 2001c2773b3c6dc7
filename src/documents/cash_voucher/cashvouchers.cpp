/*
 * Builds the cash voucher window on the shared money voucher window and registers it for both
 * types, handing the type on to the model.
 */
#include "documents/cash_voucher/cashvouchers.h"

#include "accounts/accountlookup.h"
#include "documents/cash_voucher/findcashvouchers.h"
#include "shell/session.h"

namespace kavri::documents {

CashVouchers::CashVouchers(shell::Session& session, int tranType, QWidget* parent)
    : MoneyVouchers(session, std::make_unique<CashVoucher>(session.db, session.state, tranType),
                    {QStringLiteral("Cash Account"), accounts::LookupClass::Cash, findCashVoucherSpec}, parent)
{
}

void registerCashVoucherWindows(shell::WindowCatalog& catalog)
{
    // Each lambda keeps its own copy of type, so it still builds the right window when called
    // after the loop has ended.
    for (int type : {tran::CashReceipt, tran::CashPayment})
        registerDocumentWindow(catalog, documentType(type),
                               [type](shell::Session& s) { return new CashVouchers(s, type); });
}

} // namespace kavri::documents
