/*
 * Holds the program's menus as fixed tables and looks up the right a window needs. Small helpers
 * build the items, so that each table row states only what differs; mainMenus() gathers them into
 * named menus, and a submenu item points to another menu of the same list by its name. menuRight()
 * searches that list by window name. The administration items are a separate table, which carries
 * a refusal text for each window instead of a right's number.
 */
#include "shell/mainmenus.h"

namespace kavri::shell {

namespace {

// An item that opens a window of the Child kind. Captions are read as UTF-8, window names as
// Latin-1, so keep window names to plain letters. In a caption "&" marks the shortcut letter and
// "&&" shows one ampersand, as in "Cash && Bank Balances". The empty last field says that the item
// leads to no submenu.
MenuItem child(int index, const char* caption, const char* window, int right)
{
    return {index, QString::fromUtf8(caption), QString::fromLatin1(window), WindowKind::Child, right, {}};
}

// Differs from child() in the window kind alone. Two items may share a right across the kinds:
// "InventoryLedgers" is a child and "PrintBins" a modal, and both need 232.
MenuItem modal(int index, const char* caption, const char* window, int right)
{
    return {index, QString::fromUtf8(caption), QString::fromLatin1(window), WindowKind::Modal, right, {}};
}

// A document window: the right it needs comes with its window, from the
// table of document types.
MenuItem document(int index, const char* caption, const char* window)
{
    // The 0 stands in the right's place, so menuRight() gives 0 for document windows: "SaleOrders"
    // gives 0, while "OpeningBalancesAcc" gives 14. A caller must not read that 0 as the
    // document's own right.
    return child(index, caption, window, 0);
}

// The caption "-" marks the line between groups. Window and submenu name are empty, and the Child
// kind only fills its field. The index still counts in the menu's order: in "Main", separator 30
// stands between items 20 and 40.
MenuItem separator(int index)
{
    return {index, QStringLiteral("-"), {}, WindowKind::Child, 0, {}};
}

// The name must be spelled exactly as the name of a menu in mainMenus(), since it is the only link
// between the two. The item opens no window and needs no right of its own; the rights stand on the
// items of the menu it leads to.
MenuItem submenu(int index, const char* caption, const char* name)
{
    return {index, QString::fromUtf8(caption), {}, WindowKind::Child, 0, QString::fromLatin1(name)};
}

} // namespace

// The menus in their order, each with a name, a caption and its items. Indexes rise within a menu
// but start again in the next, where 10 occurs every time, so an item is known only by its menu
// and index together. The last three menus are the targets of the submenu items 60, 100 and 145 of
// "Report". Several windows may share one right, as the four purchase summaries and registers do
// with 192; each item states it anew, so a changed number must be changed in all of them.
const QList<Menu>& mainMenus()
{
    // Built at the first call and kept until the program ends, so callers may hold the reference.
    static const QList<Menu> menus = {
        {QStringLiteral("Main"), QStringLiteral("&Maintain"), {
            modal(10, "&Chart of Accounts", "ModifyAccounts", 12),
            modal(12, "Customers", "ModifyCustomers", 12),
            modal(14, "Vendors / Suppliers", "ModifySuppliers", 12),
            modal(16, "Bank Accounts", "ModifyBanks", 12),
            child(20, "&Accounts Opening Balances", "OpeningBalancesAcc", 14),
            separator(30),
            modal(40, "Chart of &Inventory", "ModifyInventory", 22),
            child(50, "Inventory &Opening Balances", "OpeningBalancesInv", 24),
            modal(55, "Inventory Brands", "InvBrands", 25),
            modal(60, "Inventory &Locations", "InvLocations", 26),
            modal(70, "Items &Price Settings", "InvPrices", 28),
            modal(80, "Items &Re-Order Levels", "InvReorderSettings", 32),
            modal(90, "Items Cost &Valuation Method", "InvValuation", 34),
            separator(94),
            modal(96, "Chart of Services", "ModifyServices", 22),
            separator(100),
            modal(104, "Inventory Movement Settings", "InventorySettings", 38),
            separator(110),
            modal(120, "Customer Regions", "Regions", 41),
            modal(130, "Business Sectors", "Sectors", 42),
            modal(140, "&Employees", "Employees", 43),
            modal(150, "&Jobs", "Jobs", 44),
        }},
        {QStringLiteral("PurchaseMod"), QStringLiteral("&Purchases"), {
            document(10, "Purchase &Orders", "PurchaseOrders"),
            separator(20),
            document(25, "Inwards &Gate Passes", "GatePassesIn"),
            separator(28),
            document(35, "&Purchases", "PurchaseBillsSimple"),
            document(40, "Purchase &Returns / Debit Notes", "PurchaseReturns"),
            separator(50),
            document(60, "Ca&sh Payments", "CashPayments"),
            document(70, "&Bank Payments", "BankPayments"),
        }},
        {QStringLiteral("SaleMod"), QStringLiteral("&Sales"), {
            document(10, "&Quotations", "Quotations"),
            document(20, "Sale &Orders", "SaleOrders"),
            separator(30),
            document(40, "Delivery &Challans", "DeliveryChallans"),
            document(45, "Outwards &Gate Passes", "GatePassesOut"),
            document(55, "S&ale Invoices", "SaleInvoicesSimple"),
            document(57, "&Point of Sale Invoices", "SaleInvoicesPOS"),
            document(60, "Sale &Returns / Credit Notes", "SaleReturns"),
            separator(70),
            document(80, "Ca&sh Receipts", "CashReceipts"),
            document(90, "&Bank Receipts", "BankReceipts"),
        }},
        {QStringLiteral("AdjustmentMod"), QStringLiteral("Ad&justments"), {
            document(10, "&General Journal", "GeneralJournal"),
            separator(20),
            document(30, "&Bill of Materials", "BillofMaterial"),
            document(40, "&Production", "Production"),
            document(45, "Inventory &Transfers", "InventoryTransfers"),
            separator(50),
            document(60, "&Add Inventory Adjustments", "AddInventory"),
            document(70, "&Reduce Inventory Adjustments", "ReduceInventory"),
        }},
        {QStringLiteral("Report"), QStringLiteral("&Reports"), {
            child(10, "&Journal Report", "DailyJournal", 180),
            modal(20, "Prin&t Vouchers", "PrintVouchers", 184),
            separator(30),
            child(35, "Product Serials Tracking", "ProductSerial", 186),
            child(40, "I&tems Below Re-Order Level", "InvBelowReorder", 188),
            separator(45),
            child(50, "Purchase Orders Tracking", "PurchaseOrdersTracking", 190),
            child(52, "Sale Orders Tracking", "SaleOrdersTracking", 191),
            separator(55),
            submenu(60, "&Purchase Reports", "PurReports"),
            separator(90),
            submenu(100, "Sale Rep&ort", "SalReports"),
            separator(140),
            submenu(145, "Profitablity Reports", "ProfitRep"),
            separator(148),
            child(150, "&View Inventory &Ledgers", "InventoryLedgers", 232),
            modal(160, "Print Inventory &Ledgers", "PrintBins", 232),
            child(170, "Inventory &Balances", "InventoryBalances", 236),
            separator(178),
            child(180, "Jobs Ledgers", "JobLedgers", 230),
            separator(182),
            child(190, "View Accounts Le&dgers", "AccLedgers", 240),
            modal(200, "Pr&int Accounts Ledger", "PrintLedgers", 240),
            child(210, "Cash && Bank Balances", "CashBalances", 242),
            child(220, "Customers' Balances", "CustomerBalances", 244),
            child(230, "Vendors' Balances", "VendorBalances", 246),
            child(240, "Trial Balan&ce", "AccBalances", 248),
            separator(250),
            modal(260, "Inco&me Statement", "IncomeStatement", 252),
            modal(270, "Balance Sh&eet", "BalanceSheet", 254),
        }},
        {QStringLiteral("PurReports"), QStringLiteral("&Purchase Reports"), {
            child(10, "Purchase Summary", "PurchaseReport", 192),
            child(20, "Purchase Register", "PurchaseReportRegister", 192),
            child(30, "Party Purchase Summary", "PurchaseReportParty", 192),
            child(40, "Payments Report", "PaymentReport", 193),
            child(50, "Purchase Activity Report - Invoice Wise", "PurchaseActivityReportInvoice", 198),
            child(60, "Purchase Activity Report - Party Wise", "PurchaseActivityReportParty", 199),
            child(70, "Items Purchase Summary", "PurchaseReportItem", 192),
            child(80, "Items Purc&hase Analysis", "InventoryPurchAnalysis", 196),
            child(90, "Accounts Payable A&ging", "AgingCreditors", 200),
        }},
        {QStringLiteral("SalReports"), QStringLiteral("Sale Rep&ort"), {
            child(10, "Sale Summary", "SaleReport", 212),
            child(20, "Sale Register", "SaleReportRegister", 212),
            child(30, "Party Sale Summary", "SaleReportParty", 212),
            child(40, "Recovery / Receipts Report", "ReceiptReport", 213),
            child(50, "Sale Activity Report - Invoice Wise", "SaleActivityReportInvoice", 214),
            child(60, "Sale Activity Report - Party Wise", "SaleActivityReportParty", 214),
            child(70, "Items Sale Summary", "SaleReportItem", 212),
            child(80, "Items Sale Anal&ysis", "InventorySaleAnalysis", 216),
            child(90, "Services Analysis", "ServicesAnalysis", 216),
            child(100, "Accounts Recei&vable Aging", "AgingDebtors", 220),
        }},
        {QStringLiteral("ProfitRep"), QStringLiteral("Profitablity Reports"), {
            child(10, "Invoice-&Wise Profit / (Loss)", "InvoiceProfit", 224),
            child(20, "Item-&Wise Profit / (Loss)", "ItemSaleProfit", 224),
            child(30, "Party-&Wise Profit / (Loss)", "PartyProfit", 224),
        }},
    };
    return menus;
}

// The right that a window's menu item states, or 0. The name must match exactly, capitals
// included.
int menuRight(QStringView window)
{
    // The first match decides, so a window listed twice would need the same right in both places.
    // Separators and submenu items have an empty window name, so an empty name stops at the first
    // separator and gives 0.
    for (const Menu& m : mainMenus())
        for (const MenuItem& item : m.items)
            if (item.window == window)
                return item.right;
    // Also the answer for the administration windows, as adminItems() is not searched:
    // "UserRights" gives 0. So 0 covers a document, an item without a right and an unlisted window
    // alike.
    return 0;
}

// The administration items: index, caption, window and the text that refuses access to it. No
// right's number is held here, so whoever opens these windows must decide on access by other means
// and takes only the wording from the table. A new item needs its own refusal text.
const QList<AdminItem>& adminItems()
{
    static const QList<AdminItem> items = {
        {20, QStringLiteral("&My Company"), QStringLiteral("CompanyInfo"),
         QStringLiteral("You do not have access to edit business details.")},
        {25, QStringLiteral("My L&ogo"), QStringLiteral("LogoSetting"), QStringLiteral("You do not have access to edit logo.")},
        {50, QStringLiteral("&User Logins"), QStringLiteral("UserLogins"),
         QStringLiteral("You do not have access to edit user logins.")},
        {60, QStringLiteral("User Ri&ghts"), QStringLiteral("UserRights"),
         QStringLiteral("You do not have access to edit user rights.")},
        {90, QStringLiteral("&Financial Years"), QStringLiteral("FinancialYears"),
         QStringLiteral("You do not have access to edit financial years.")},
        {95, QStringLiteral("Clear &Transactions"), QStringLiteral("ClearTransactions"),
         QStringLiteral("You do not have access to clear transactions.")},
        {100, QStringLiteral("&Currency"), QStringLiteral("CurrencySettings"),
         QStringLiteral("You do not have access to edit currency settings.")},
    };
    return items;
}

} // namespace kavri::shell
