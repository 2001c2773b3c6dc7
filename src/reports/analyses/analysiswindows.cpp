/*
 * Enters eight windows in the catalogue from three window classes, each entry telling its class by
 * a kind or a side which report to be. Nothing is built here: an entry holds a function that makes
 * the window for the session it is given.
 */
#include "reports/analyses/analysiswindows.h"

#include "reports/analyses/itemanalysiswindow.h"
#include "reports/analyses/profitwindow.h"
#include "reports/analyses/trackingwindow.h"

namespace kavri::reports {

void registerAnalysisWindows(shell::WindowCatalog& catalog)
{
    const auto analysis = [&](const QString& name, AnalysisKind kind) {
        // The kind is captured by value, since the function may run after this call has returned;
        // the catalogue, captured by reference outside it, is used only during the call.
        registerReport(catalog, name, [kind](shell::Session& s) { return new ItemAnalysisWindow(s, kind); });
    };
    analysis(QStringLiteral("InventorySaleAnalysis"), AnalysisKind::Sale);
    analysis(QStringLiteral("InventoryPurchAnalysis"), AnalysisKind::Purchase);
    analysis(QStringLiteral("ServicesAnalysis"), AnalysisKind::Services);
    const auto profit = [&](const QString& name, ProfitKind kind) {
        registerReport(catalog, name, [kind](shell::Session& s) { return new ProfitWindow(s, kind); });
    };
    profit(QStringLiteral("InvoiceProfit"), ProfitKind::Invoice);
    profit(QStringLiteral("ItemSaleProfit"), ProfitKind::Item);
    profit(QStringLiteral("PartyProfit"), ProfitKind::Party);
    registerReport(catalog, QStringLiteral("SaleOrdersTracking"),
                   [](shell::Session& s) { return new TrackingWindow(s, OrderSide::Sale); });
    registerReport(catalog, QStringLiteral("PurchaseOrdersTracking"),
                   [](shell::Session& s) { return new TrackingWindow(s, OrderSide::Purchase); });
}

} // namespace kavri::reports
