/*
 * Fills the window catalogue by handing the same catalogue to the registration function of each
 * area in turn. It keeps nothing itself: what the catalogue holds afterwards is what these calls
 * added. A further area needs its header above and its call in the function below, or its windows
 * are not registered by this list.
 */
#include "app/allwindows.h"

#include "accounts/accountswindows.h"
#include "documents/adjustments/stockwindows.h"
#include "documents/purchase/purchasewindows.h"
#include "documents/purchase_order/purchaseorderwindows.h"
#include "documents/dispatch/dispatchwindows.h"
#include "documents/production/productionwindows.h"
#include "documents/journal/journalwindows.h"
#include "documents/bank_voucher/bankvouchers.h"
#include "documents/cash_voucher/cashvouchers.h"
#include "documents/pos_return/posreturnwindows.h"
#include "documents/quotation_order/orderwindows.h"
#include "documents/sale_invoice/saleinvoicewindows.h"
#include "inventory/inventorywindows.h"
#include "reports/reportwindows.h"
#include "reports/stock/stocktools.h"
#include "shell/session.h"
#include "shell/shellwindows.h"

namespace kavri::app {

void registerAllWindows(shell::WindowCatalog& catalog)
{
    // The shell, accounts and inventory functions share one name, so the namespace picks the right
    // one.
    shell::registerWindows(catalog);
    accounts::registerWindows(catalog);
    inventory::registerWindows(catalog);
    // The document areas all live in one namespace, so here the function names tell them apart.
    documents::registerSaleInvoiceWindows(catalog);
    documents::registerPurchaseWindows(catalog);
    documents::registerDispatchWindows(catalog);
    documents::registerCashVoucherWindows(catalog);
    documents::registerQuotationOrderWindows(catalog);
    // Reports are registered in three separate calls: the report windows, the dashboard and the
    // stock tools.
    reports::registerReportWindows(catalog);
    reports::registerDashboard(catalog);
    reports::registerStockTools(catalog);
    documents::registerStockDocumentWindows(catalog);
    documents::registerBankVoucherWindows(catalog);
    documents::registerProductionWindows(catalog);
    documents::registerPosReturnWindows(catalog);
    documents::registerJournalWindows(catalog);
    documents::registerPurchaseOrderWindows(catalog);
}

} // namespace kavri::app
