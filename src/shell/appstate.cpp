#include "shell/appstate.h"

#include "platform/db/db.h"

namespace kavri::shell {

void AppState::setStockMovement(int code)
{
    const int inward = code / 10;
    const int outward = code % 10;
    if (inward < 1 || inward > 2 || outward < 1 || outward > 3) {
        InvLedgerIGP = InvLedgerPurchase = InvLedgerOGP = InvLedgerDC = InvLedgerInvoice = 0;
        return;
    }
    InvLedgerIGP = inward == 1 ? 0 : 1;
    InvLedgerPurchase = inward == 2 ? 0 : 1;
    InvLedgerOGP = outward == 1 ? 0 : 1;
    InvLedgerDC = outward == 2 ? 0 : 1;
    InvLedgerInvoice = outward == 3 ? 0 : 1;
}

void AppState::reloadAccounts()
{
    AccountsRst = KRVTconn->rows(QStringLiteral("SELECT * FROM AccLevel3 ORDER BY AccCode"));
}

void AppState::reloadItems()
{
    ItemsRst = KRVTconn->rows(QStringLiteral("SELECT * FROM StockLevel3 ORDER BY ItemCode"));
}

} // namespace kavri::shell
