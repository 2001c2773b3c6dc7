/*
 * Enters the report windows of receivables, payables and cash in the catalogue, each under a name
 * with a function that makes it. Such a function needs a session, which it gets as an argument
 * when it is run, so no window is built here. Several names share one window class and differ in
 * the side or kind passed to it.
 */
#include "reports/receivables/receivablewindows.h"

#include "reports/receivables/agingwindow.h"
#include "reports/receivables/balancewindow.h"
#include "reports/receivables/jobledgers.h"
#include "reports/receivables/registerwindow.h"
#include "reports/receivables/settlementwindows.h"

namespace kavri::reports {

void registerReceivableWindows(shell::WindowCatalog& catalog)
{
    using Kind = PartyBalances::Kind;
    using Money = MoneyRegister::Kind;
    // Holds the catalogue by reference, which is enough because it is used within this call alone.
    // The functions passed to it capture nothing, so they can be kept after the call ends.
    const auto add = [&catalog](const char* name, std::function<ReportWindow*(shell::Session&)> make) {
        registerReport(catalog, QString::fromLatin1(name), std::move(make));
    };
    add("AgingDebtors", [](shell::Session& s) { return new AgingWindow(s, Side::Receivables); });
    add("AgingCreditors", [](shell::Session& s) { return new AgingWindow(s, Side::Payables); });
    // Kind is the balances' enum here; the registers have a nested enum of the same name, so
    // theirs goes by Money.
    add("CustomerBalances", [](shell::Session& s) { return new BalanceWindow(s, Kind::Customers); });
    add("VendorBalances", [](shell::Session& s) { return new BalanceWindow(s, Kind::Vendors); });
    add("CashBalances", [](shell::Session& s) { return new BalanceWindow(s, Kind::Cash); });
    add("ReceiptReport", [](shell::Session& s) { return new RegisterWindow(s, Money::Receipts); });
    add("PaymentReport", [](shell::Session& s) { return new RegisterWindow(s, Money::Payments); });
    add("SaleActivityReportInvoice", [](shell::Session& s) { return new InvoiceSettlementWindow(s, Side::Receivables); });
    add("PurchaseActivityReportInvoice", [](shell::Session& s) { return new InvoiceSettlementWindow(s, Side::Payables); });
    add("SaleActivityReportParty", [](shell::Session& s) { return new PartySettlementWindow(s, Side::Receivables); });
    add("PurchaseActivityReportParty", [](shell::Session& s) { return new PartySettlementWindow(s, Side::Payables); });
    add("JobLedgers", [](shell::Session& s) { return new JobLedgers(s); });
}

} // namespace kavri::reports
