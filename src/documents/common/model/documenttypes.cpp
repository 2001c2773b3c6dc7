#include "documents/common/model/documenttypes.h"

#include <stdexcept>

namespace kavri::documents {

namespace {

using K = FieldKind;
using C = ChoiceList;

// A text column of a document keeps 255 characters unless a box of its own
// takes fewer.
constexpr int TextColumn = 255;

HeaderField field(const char* column, const char* member, FieldKind kind, const char* caption, int length = 0)
{
    HeaderField f;
    f.column = QString::fromLatin1(column);
    f.member = QString::fromLatin1(member);
    f.kind = kind;
    f.caption = QString::fromUtf8(caption);
    f.length = length;
    return f;
}

HeaderField text(const char* column, const char* member, const char* caption, int length = TextColumn)
{
    return field(column, member, K::Text, caption, length);
}

HeaderField kept(const char* column, const char* member, const char* caption)
{
    HeaderField f = text(column, member, caption);
    f.keptOnUpdate = true;
    return f;
}

HeaderField amount(const char* column, const char* member, const char* caption)
{
    return field(column, member, K::Amount, caption);
}

HeaderField code(const char* column, const char* member, const char* caption, const char* initial = nullptr)
{
    HeaderField f = field(column, member, K::Code, caption, 8);
    if (initial)
        f.initial = QString::fromLatin1(initial);
    return f;
}

HeaderField choice(const char* column, const char* member, const char* caption, ChoiceList list)
{
    HeaderField f = field(column, member, K::Choice, caption);
    f.choice = list;
    return f;
}

HeaderField fixed(const char* column, const QVariant& value)
{
    HeaderField f = field(column, column, K::Fixed, "");
    f.initial = value;
    return f;
}

HeaderField initially(HeaderField f, const QVariant& value)
{
    f.initial = value;
    return f;
}

// The customer boxes every sale document shares.
QList<HeaderField> customer()
{
    return {code("PartyCode2", "partyCode", "Code"), text("Text1", "partyName", "Name"),
            text("Text2", "partyAddress", "Address", 250), text("Text3", "partyTel", "Telephone", 100)};
}

// The job and location of documents with item lines.
QList<HeaderField> jobAndLocation()
{
    return {choice("JobIDFrom", "job", "Job No & Description", C::Jobs),
            choice("JobIDTo", "job", "Job No & Description", C::Jobs),
            choice("LocationFrom", "location", "Inventory Location", C::Locations),
            choice("LocationTo", "location", "Inventory Location", C::Locations)};
}

DocumentType saleInvoice()
{
    DocumentType t;
    t.tranType = tran::SaleInvoice;
    t.series = QStringLiteral("Sale Invoices");
    t.caption = QStringLiteral("Sale Invoices");
    t.title = QStringLiteral("SALE INVOICES");
    t.window = QStringLiteral("SaleInvoicesSimple");
    t.findWindow = QStringLiteral("FindSalesSimple");
    t.findCaption = QStringLiteral("Find Sales");
    t.seriesInDuplicateRefusal = true;
    t.voucherTitle = QStringLiteral("SALE VOUCHER");
    t.openRight = 93;
    t.viewRight = 94;
    t.lines = ItemsOut | LedgerLines | Receivable;
    t.stock = StockFlag::Invoice;
    t.layouts = {QStringLiteral("Invoice"), QStringLiteral("Invoice0"), QStringLiteral("Invoice01"),
                 QStringLiteral("Invoice02"), QStringLiteral("Invoice6"), QStringLiteral("Voucher2")};
    // The challan's number goes into the invoice's own challan reference,
    // which the user types too.
    t.conversions = {{tran::DeliveryChallan, 90, 4, QStringLiteral("Convert D.C."), QStringLiteral("challanNo"), {}},
                     {tran::OutwardGatePass, 156, 5, QStringLiteral("Convert O.G.P."), QStringLiteral("conversionRef"),
                      QStringLiteral("O.G.P. No. ")}};
    t.fields = QList<HeaderField>{
        text("Nature", "terms", "Terms of Payment", 250),
        choice("EmpID", "employee", "Employee Reference", C::Employees),
        text("Desc", "remarks", "Remarks", 250),
        text("D1", "orderNo", "Purchase Order No.", 100),
        text("D1Date", "orderDate", "Dated ", 100),
        text("D2", "challanNo", "Delivery Challan No.", 100),
        text("D2Date", "challanDate", "Dated ", 100),
        code("PartyCode", "incomeCode", "Income Account", "40001001"),
    } + customer() + QList<HeaderField>{
        fixed("Text4", QStringLiteral("10001001")), // the cash account
        kept("Text10", "conversionRef", "Converted To:"),
        fixed("Text11", QStringLiteral("0")), // paid in cash
        initially(text("Text12", "invoiceType", "Invoice Type"), QStringLiteral("1")),
        amount("Discount", "discount", "Additonal Discount "),
        amount("Carriage", "carriage", "Carriage and Freight "),
        amount("TrAmount", "netTotal", "Net Total "),
        amount("Received", "received", "Amount Received "),
        amount("Balance", "balance", "Balance "),
        text("WordsAmt", "words", "Amount in Words:"),
    } + jobAndLocation();
    return t;
}

// Point-of-sale invoices are sale invoices entered at the counter, always
// paid in full: the account debited (cash or bank) in Text4, the payment
// mode in Text11, and Text12 "0" ("P.O.S. Invoice") on every one.
DocumentType pointOfSale()
{
    DocumentType t = saleInvoice();
    t.caption = QStringLiteral("Point of Sale Invoices");
    t.title = QStringLiteral("POINT OF SALE INVOICES");
    t.window = QStringLiteral("SaleInvoicesPOS");
    t.findWindow = QStringLiteral("FindSalesPOS");
    t.openRight = 95;
    t.viewRight = 97;
    t.layouts = {QStringLiteral("Invoice7")};
    t.noun = QStringLiteral("point-of-sale invoice");
    t.conversions.clear();
    t.variantColumn = QStringLiteral("Text12");
    t.variantValue = QStringLiteral("0");
    for (HeaderField& f : t.fields) {
        if (f.column == QLatin1String("Text4"))
            f = code("Text4", "debitCode", "Debit Account", "10001001");
        else if (f.column == QLatin1String("Text11"))
            f = initially(text("Text11", "payMode", "Payment Mode"), QStringLiteral("0"));
        else if (f.column == QLatin1String("Text12"))
            f = fixed("Text12", t.variantValue);
    }
    return t;
}

// Delivery challans and outward gate passes: goods sent to a customer. Their
// lines carry prices that neither window shows; the total (the gross amounts
// rounded to a whole number) and its words are stored for the documents made
// from them.
DocumentType dispatch(bool challan)
{
    DocumentType t;
    t.tranType = challan ? tran::DeliveryChallan : tran::OutwardGatePass;
    t.series = challan ? QStringLiteral("Delivery Challans") : QStringLiteral("Outwards Gate Passes");
    t.caption = t.series;
    t.title = challan ? QStringLiteral("DELIVERY CHALLANS") : QStringLiteral("OUTWARDS GATE PASSES");
    t.window = challan ? QStringLiteral("DeliveryChallans") : QStringLiteral("GatePassesOut");
    t.findWindow = challan ? QStringLiteral("FindDC") : QStringLiteral("FindOGP");
    t.findCaption = challan ? QStringLiteral("Find Delivery Challans") : QStringLiteral("Find Outwards Gate Passes");
    t.openRight = challan ? 90 : 156;
    t.viewRight = challan ? 92 : 158;
    t.lines = ItemsOut;
    t.stock = challan ? StockFlag::Challan : StockFlag::GatePassOut;
    t.layouts = {challan ? QStringLiteral("DeliveryChallan") : QStringLiteral("OGP")};
    t.conversions = {{tran::SaleInvoice, 93, 4, QStringLiteral("Convert Invoice"), QStringLiteral("invoiceRef"),
                      QStringLiteral("Invoice No. ")}};
    if (challan)
        t.conversions << Conversion{tran::OutwardGatePass, 156, 5, QStringLiteral("Convert O.G.P."),
                                    QStringLiteral("gatePassRef"), QStringLiteral("O.G.P. No. ")};
    t.fields = QList<HeaderField>{
        text("Nature", "terms", "", 250), // hidden: the customer's credit terms
        text("Desc", "remarks", "Remarks", 250),
        text("D1", "orderNo", "Purchase Order No.", 100),
        text("D1Date", "orderDate", "Dated ", 100),
        code("PartyCode", "partyCode", "Code"),
    } + customer() + QList<HeaderField>{
        text("Text6", "supplyTime", "Time of Supply ", 250),
        text("Text7", "vehicle", "Vehicle Description ", 250),
        text("Text8", "driver", "Driver Name ", 250),
        amount("TrAmount", "total", ""), // hidden: the lines' gross total
        text("WordsAmt", "words", ""),
    } + jobAndLocation();
    if (challan) {
        // A challan made from a sale order keeps the order's number and date.
        t.fields << kept("Text9", "gatePassRef", "O.G.P. No.") << kept("Text10", "invoiceRef", "Invoice No.")
                 << kept("D2", "saleOrderNo", "Sale Order No.") << kept("D2Date", "saleOrderDate", "Dated ");
    } else {
        t.fields << text("D2", "challanNo", "Delivery Challan No.", 100) << text("D2Date", "challanDate", "Dated ", 100)
                 << kept("Text9", "invoiceRef", "Invoice No.");
    }
    return t;
}

// The names of a type that has a window: the plural its refusals and its find
// window's heading use, the window's caption and heading, the window, its find
// window with that window's caption, and the rights to open new ones and to view.
DocumentType document(int type, const char* series, const char* caption, const char* title, const char* window,
                      const char* findWindow, const char* findCaption, int openRight, int viewRight)
{
    DocumentType t;
    t.tranType = type;
    t.series = QString::fromUtf8(series);
    t.caption = QString::fromUtf8(caption);
    t.title = QString::fromUtf8(title);
    t.window = QString::fromLatin1(window);
    t.findWindow = QString::fromLatin1(findWindow);
    t.findCaption = QString::fromUtf8(findCaption);
    t.openRight = openRight;
    t.viewRight = viewRight;
    return t;
}

// A type no window writes: reports read its rows.
DocumentType readOnly(int type, const char* series, unsigned lines, StockFlag stock)
{
    DocumentType t;
    t.tranType = type;
    t.series = QString::fromUtf8(series);
    t.caption = t.series;
    t.lines = lines;
    t.stock = stock;
    return t;
}

// The vendor boxes of purchase documents: the customer's boxes, framed "Vendor".
QList<HeaderField> vendor()
{
    return customer();
}

// Documents that keep their party's code in both code columns.
QList<HeaderField> bothCodes(const QList<HeaderField>& party)
{
    return QList<HeaderField>{code("PartyCode", "partyCode", "Code")} + party;
}

HeaderField employee(const char* caption = "Employee Reference")
{
    return choice("EmpID", "employee", caption, C::Employees);
}

// One job written to both job columns.
QList<HeaderField> job()
{
    return {choice("JobIDFrom", "job", "Job No & Description", C::Jobs),
            choice("JobIDTo", "job", "Job No & Description", C::Jobs)};
}

// One location written to both location columns.
QList<HeaderField> location()
{
    return {choice("LocationFrom", "location", "Inventory Location", C::Locations),
            choice("LocationTo", "location", "Inventory Location", C::Locations)};
}

// Documents without a location box write the business's default location.
QList<HeaderField> defaultLocation()
{
    return {choice("LocationFrom", "location", "", C::Locations), choice("LocationTo", "location", "", C::Locations)};
}

HeaderField remarks(const char* caption = "Remarks")
{
    return text("Desc", "remarks", caption, 250);
}

HeaderField words()
{
    return text("WordsAmt", "words", "Amount in Words:");
}

// The totals panel of bills and returns; only the caption of the cash box differs.
QList<HeaderField> totals(const char* received)
{
    return {amount("Discount", "discount", "Additonal Discount "),
            amount("Carriage", "carriage", "Carriage and Freight "),
            amount("TrAmount", "netTotal", "Net Total "),
            amount("Received", "received", received),
            amount("Balance", "balance", "Balance "),
            words()};
}

// Purchase bills (type 22): goods bought from a vendor.
DocumentType purchaseBill()
{
    // Previous and next in the bill's window check right 58 ("Browse Purchase
    // Bills"); finding and opening a bill from elsewhere checks 59.
    DocumentType t = document(tran::PurchaseBill, "Purchases", "Purchases", "PURCHASES", "PurchaseBillsSimple",
                              "FindPurchasesSimple", "Find Purchases", 57, 59);
    t.browseRight = 58;
    t.voucherTitle = QStringLiteral("PURCHASE VOUCHER");
    t.lines = ItemsIn | LedgerLines | Payable;
    t.stock = StockFlag::Purchase;
    t.layouts = {"PurchaseBill", "Voucher2"};
    t.fields = QList<HeaderField>{
        text("Nature", "terms", "Terms of Payment", 250),
        employee(),
        remarks(),
        text("D1", "vendorInvoiceNo", "Vendor Invoice No.", 100),
        text("D1Date", "vendorInvoiceDate", "Dated ", 100),
        text("D2", "orderNo", "Purchase Order No.", 100),
        text("D2Date", "orderDate", "Dated ", 100),
        code("PartyCode", "expenseCode", "Expense Account", "50001002"),
    } + vendor() + totals("Amount Paid ") + job() + location();
    return t;
}

// Purchase returns (type 25): debit notes against a purchase bill. A note of
// the nature "Rate Adjustment (No Change in Inventory)" (Text7 "1") is saved
// with InvLedger true whatever the purchase flag says.
DocumentType purchaseReturn()
{
    DocumentType t = document(tran::PurchaseReturn, "Purchase Returns", "Purchase Returns / Debit Notes",
                              "PURCHASE RETURNS / DEBIT NOTES", "PurchaseReturns", "FindPReturns",
                              "Find Purchase Returns", 60, 62);
    t.voucherTitle = QStringLiteral("PURCHASE RETURN VOUCHER");
    t.lines = ItemsOut | LedgerLines | Payable | Settlements;
    t.stock = StockFlag::Purchase;
    t.layouts = {"PReturn", "Voucher2"};
    t.fields = QList<HeaderField>{
        text("Nature", "terms", "Terms of Payment", 250),
        employee(),
        remarks(),
        text("D1", "vendorInvoiceNo", "Vendor Invoice No.", 100),
        text("D1Date", "vendorInvoiceDate", "Dated ", 100),
        text("D2", "billNo", "Purchase No.", 100),
        text("D2Date", "billDate", "Dated "), // a date picker: today for a new note
        initially(text("Text7", "noteType", "Nature of Debit Note"), QStringLiteral("0")),
        code("PartyCode", "expenseCode", "Expense Account", "50001003"),
    } + vendor() + totals("Amount Paid ") + job() + location(); // Received: the cash the vendor refunds
    return t;
}

// Sale returns (type 35): credit notes against a sale invoice. They follow the
// purchase-side stock flag; a "Rate Adjustment (No Change in Inventory)" note
// (Text7 "1") is saved with InvLedger true.
DocumentType saleReturn()
{
    DocumentType t = document(tran::SaleReturn, "Sale Returns", "Sale Returns / Credit Notes",
                              "SALE RETURNS / CREDIT NOTES", "SaleReturns", "FindSReturns", "Find Sale Returns", 98,
                              100);
    t.voucherTitle = QStringLiteral("SALE RETURN VOUCHER");
    t.lines = ItemsIn | LedgerLines | Receivable | Settlements;
    t.stock = StockFlag::Purchase;
    t.layouts = {"SReturn", "Voucher2"};
    t.fields = QList<HeaderField>{
        text("Nature", "terms", "Terms of Payment", 250),
        employee(),
        remarks(),
        text("D1", "invoiceNo", "Sale Invoice No.", 100),
        text("D1Date", "invoiceDate", "Dated "), // a date picker: today for a new note
        initially(text("Text7", "noteType", "Nature of Credit Note"), QStringLiteral("0")),
        code("PartyCode", "incomeCode", "Income Account", "40001002"),
    } + customer() + totals("Amount Received ") + job() + location(); // Received: the cash paid back
    return t;
}

// The boxes every cash and bank voucher shares. A settlement voucher names its
// party and stores the totals under its settlement grid; a petty voucher (Nature
// "Petty Receipt" or "Petty Payment") writes PartyCode 0, no party name, no
// settled list, 0 for the deductions and the advance, and its petty total in
// TrAmount and Received.
QList<HeaderField> moneyVoucher(const char* settlement, const char* party)
{
    return QList<HeaderField>{
        initially(text("Nature", "mode", ""), QString::fromLatin1(settlement)),
        employee(),
        remarks(),
        code("PartyCode", "partyCode", party),
        text("Text1", "partyName", ""),
        text("Text8", "settledList", ""), // the numbers of the settled documents, each followed by ", "
        amount("Discount", "discount", ""),
        amount("AdditionalTax", "advanceAdjusted", ""),
        amount("Carriage", "withholdingTax", ""),
        amount("Tax1", "salesTax", ""), // the sales tax deducted, which the settlement note prints; no box sets it
        amount("TrAmount", "total", ""),           // the total credited or debited to the party
        amount("Received", "received", "Totals "), // the money received or paid
        amount("Balance", "advance", "Prepayment / Advance "),
        words(),
    } + job();
}

// Cash receipts (type 39) and cash payments (type 29).
DocumentType cashVoucher(bool receipt)
{
    // The receipt's find window carries no caption.
    DocumentType t = receipt ? document(tran::CashReceipt, "Cash Receipts", "Cash Receipts", "CASH RECEIPTS",
                                        "CashReceipts", "FindCashReceipts", "", 106, 108)
                             : document(tran::CashPayment, "Cash Payments", "Cash Payments", "CASH PAYMENTS",
                                        "CashPayments", "FindCashPayments", "Find Cash Payments", 68, 70);
    t.ledgerVoucherTitle = receipt ? QStringLiteral("CASH RECEIPT VOUCHER") : QStringLiteral("CASH PAYMENT VOUCHER");
    t.lines = LedgerLines | Settlements | (receipt ? Receivable : Payable);
    t.stock = StockFlag::AlwaysMoves;
    t.layouts = {"RecPay", "RecPayPetty", "Voucher1"};
    t.fields = moneyVoucher(receipt ? "Customer Receipt" : "Vendor Payment", receipt ? "Received From " : "Paid To ")
               + QList<HeaderField>{code("PartyCode2", "cashCode", "Cash Account"), text("Text2", "cashName", ""),
                                    fixed("Text3", QStringLiteral("Cash"))};
    return t;
}

// Bank receipts (type 38) and bank payments (type 28): cash vouchers paid by cheque.
DocumentType bankVoucher(bool receipt)
{
    DocumentType t = receipt ? document(tran::BankReceipt, "Bank Receipts", "Bank Receipts", "BANK RECEIPTS",
                                        "BankReceipts", "FindBankReceipts", "Find Bank Receipts", 102, 104)
                             : document(tran::BankPayment, "Bank Payments", "Bank Payments", "BANK PAYMENTS",
                                        "BankPayments", "FindBankPayments", "Find Bank Payments", 64, 66);
    t.ledgerVoucherTitle = receipt ? QStringLiteral("BANK RECEIPT VOUCHER") : QStringLiteral("BANK PAYMENT VOUCHER");
    t.lines = LedgerLines | Settlements | (receipt ? Receivable : Payable);
    t.stock = StockFlag::AlwaysMoves;
    t.layouts = {"RecPay", "RecPayPetty", "Voucher1"};
    t.fields = moneyVoucher(receipt ? "Customer Receipt" : "Vendor Payment", receipt ? "Received From " : "Paid To ")
               + QList<HeaderField>{code("PartyCode2", "bankCode", "Bank Account"), text("Text2", "bankName", ""),
                                    fixed("Text3", QStringLiteral("Cheque")),
                                    text("D1", "chequeNo", "Cheque No. ", 20),
                                    text("D1Date", "chequeDate", "Cheque Date ", 20)};
    if (receipt)
        t.fields << text("Text4", "drawnOn", "Drawn On Bank ", 100);
    return t;
}

// General journal vouchers (type 41): free ledger lines; TrAmount holds the debit total.
DocumentType journal()
{
    DocumentType t = document(tran::Journal, "General Journal Vouchers", "General Journal Voucher",
                              "GENERAL JOURNAL VOUCHER", "GeneralJournal", "FindGJV", "Find Genral Journal", 122, 124);
    t.ledgerVoucherTitle = QStringLiteral("GENERAL JOURNAL VOUCHER");
    t.lines = LedgerLines;
    t.stock = StockFlag::AlwaysMoves;
    t.layouts = {"Voucher1"};
    t.fields = QList<HeaderField>{employee(), remarks("Description"), amount("TrAmount", "total", "Totals"), words()}
               + job();
    return t;
}

// The opening voucher of a year (type 11, number 1), made by the financial-years
// window. Its windows write only lines: the accounts' balances and, through the
// pending invoices and bills dialogs, the opening receivables and payables.
DocumentType openingBalances()
{
    DocumentType t = document(tran::OpeningBalance, "Opening Balances", "Accounts Opening Balances",
                              "ACCOUNTS OPENING BALANCES", "OpeningBalancesAcc", "", "", 14, 14);
    t.lines = ItemsIn | LedgerLines | Receivable | Payable;
    t.stock = StockFlag::AlwaysMoves;
    t.layouts = {"AccOB"};
    t.fields = {fixed("Desc", QStringLiteral("Opening Balance"))};
    return t;
}

// The stock side of the same opening voucher: its item lines, one location at a time.
DocumentType openingStock()
{
    DocumentType t = openingBalances();
    t.caption = QStringLiteral("Inventory Opening Balances");
    t.title = QStringLiteral("INVENTORY OPENING BALANCES");
    t.window = QStringLiteral("OpeningBalancesInv");
    t.openRight = 24;
    t.viewRight = 24;
    t.layouts = {"InvOB"};
    return t;
}

// The closing-stock voucher of a year (type 51, number 1): two ledger lines
// that the statements rewrite.
DocumentType closingBalance()
{
    DocumentType t = readOnly(tran::ClosingBalance, "Closing Balances", LedgerLines, StockFlag::AlwaysMoves);
    t.fields = {fixed("Desc", QStringLiteral("Closing Balance"))};
    return t;
}

// Add (type 45) and reduce (type 47) inventory adjustments: lines valued at
// cost, posted between purchases and the cost of inventory adjusted.
DocumentType adjustment(bool add)
{
    DocumentType t = add ? document(tran::AddAdjustment, "Add Inventory Adjustments", "Add Inventory Adjustments",
                                    "ADD INVENTORY ADJUSTMENTS", "AddInventory", "FindAddAdjustments",
                                    "Find Add Inventory Adjustments", 142, 144)
                         : document(tran::ReduceAdjustment, "Reduce Inventory Adjustments",
                                    "Reduce Inventory Adjustments", "REDUCE INVENTORY ADJUSTMENTS", "ReduceInventory",
                                    "FindReduceAdjustments", "Find Reduce Inventory Adjustments", 142, 144);
    t.voucherTitle = add ? QStringLiteral("ADD INVENTORY ADJUSTMENT VOUCHER")
                         : QStringLiteral("REDUCE INVENTORY ADJUSTMENT VOUCHER");
    t.lines = (add ? ItemsIn : ItemsOut) | LedgerLines;
    t.stock = StockFlag::AlwaysMoves;
    t.layouts = {add ? "AddInvAdjustment" : "RedInvAdjustment", "Voucher2"};
    // One location written to both location columns and read back from LocationTo.
    t.fields = QList<HeaderField>{employee(), remarks(), amount("TrAmount", "total", "Totals "), words()} + job()
               + QList<HeaderField>{choice("LocationTo", "location", "Inventory Location", C::Locations),
                                    choice("LocationFrom", "location", "Inventory Location", C::Locations)};
    return t;
}

// Inventory transfers (type 43): goods moved from one location and job to another.
DocumentType transfer()
{
    DocumentType t = document(tran::Transfer, "Inventory Transfers", "Inventory Transfers", "INVENTORY TRANSFERS",
                              "InventoryTransfers", "FindTransfers", "Find Inventory Transfers", 126, 128);
    t.lines = ItemsIn | ItemsOut;
    t.stock = StockFlag::AlwaysMoves;
    t.layouts = {"InvTransfer"};
    t.fields = {
        employee(),
        remarks(),
        choice("JobIDFrom", "jobFrom", "Transfer From Job No.", C::Jobs),
        choice("JobIDTo", "jobTo", "Transfer To Job No. ", C::Jobs),
        choice("LocationFrom", "locationFrom", "Transfer From Location", C::Locations),
        choice("LocationTo", "locationTo", "Transfer To Location ", C::Locations),
        amount("TrAmount", "total", "Totals "),
        words(),
    };
    return t;
}

// Production (type 42): components out at their cost, the finished product
// in at the cost of production; the cost moves from the input account and
// the cost accounts to the output account. The accounts and the outsourcing
// party are picked from lists and written as their codes, with the names
// shown beside them; the location is read back from LocationTo.
DocumentType production()
{
    DocumentType t = document(tran::Production, "Production & Assembly", "Production & Assembly",
                              "PRODUCTION & ASSEMBLY", "Production", "FindProduction", "Find Production & Assembly",
                              132, 134);
    t.voucherTitle = QStringLiteral("PRODUCTION VOUCHER");
    t.lines = ItemsIn | ItemsOut | LedgerLines;
    t.stock = StockFlag::AlwaysMoves;
    t.layouts = {"ProdAssembly", "Voucher2"};
    t.fields = QList<HeaderField>{
        employee("Employee Reference "),
        remarks("Remarks "),
        choice("PartyCode", "inputAccount", "Input Account to be Credited", C::ProductionAccounts),
        choice("PartyCode2", "outputAccount", "Output Account to be Debited ", C::ProductionAccounts),
        text("Text1", "inputName", ""),
        text("Text2", "outputName", ""),
        choice("Text3", "outsourceParty", "Production Outsource to Party", C::Parties), // 0 when none
        text("Text4", "outsourceName", ""),
        amount("Discount", "materialCost", "Material Cost "),
        amount("Carriage", "labour", "Labour Cost"),
        amount("Received", "overheads", "Factory Overhead"),
        amount("Balance", "outsourcing", "Outsourcing Charges "),
        amount("TrAmount", "goodsManufactured", ""), // hidden: the value of the finished product
        words(),
    } + job() + QList<HeaderField>{choice("LocationTo", "location", "Inventory Location", C::Locations),
                                    choice("LocationFrom", "location", "Inventory Location", C::Locations)};
    return t;
}

// Bills of material (type 95): recipes, numbered across all years. Their rows
// are always saved cancelled (Cancel 1) and as no stock movement, carry no
// date of their own (each save dates the recipe today) and no location.
DocumentType billOfMaterial()
{
    DocumentType t = document(tran::BillOfMaterial, "Bill of Materials", "Bill of Materials", "BILL OF MATERIALS",
                              "BillofMaterial", "FindBillMaterial", "Find Bill of Material", 129, 129);
    t.lines = ItemsOut;
    t.stock = StockFlag::NeverMoves;
    t.fields = {
        remarks(),
        text("Text1", "productCode", "Product", 25),
        text("Text2", "productName", ""),
        text("Text3", "unit", "", 14),
        amount("Discount", "materialCost", "Total Cost of Materials "),
        amount("Tax1", "labour", "Estimated Labour Cost "),
        amount("Tax2", "overheads", "Estimated Factory Overheads"),
        initially(amount("AdditionalTax", "quantity", "Quantity "), 1.0), // the units the recipe makes
        amount("TrAmount", "total", "Total Cost "),
        words(),
    };
    return t;
}

// Quotations (type 91): priced offers that move nothing.
DocumentType quotation()
{
    DocumentType t = document(tran::Quotation, "Quotations", "Quotations", "QUOTATIONS", "Quotations",
                              "FindQuotations", "Find Quotations", 82, 84);
    t.lines = ItemsOut;
    t.stock = StockFlag::NeverMoves;
    t.layouts = {"Quotation"};
    t.conversions = {{tran::SaleInvoice, 93, 2, QStringLiteral("Convert Invoice"), QStringLiteral("invoiceRef"),
                      QStringLiteral("Invoice No. ")},
                     {tran::DeliveryChallan, 90, 4, QStringLiteral("Convert D.C."), QStringLiteral("challanRef"),
                      QStringLiteral("D.C. No. ")},
                     {tran::SaleOrder, 86, 5, QStringLiteral("Convert Order"), QStringLiteral("orderRef"),
                      QStringLiteral("Order No. ")}};
    // A new quotation starts with the business's default terms and
    // conditions; they keep what a text column of the book holds.
    t.fields = QList<HeaderField>{
        text("Nature", "terms", "Terms of Payment", 250),
        employee(),
        remarks(),
        initially(text("D1", "subject", "Subject Line", 250), QStringLiteral("QUOTATION")),
        text("D1Date", "validTill", "Valid Till", 250),
        text("Text6", "contact", "Contact Person", 100),
        text("Text8", "conditions", "Terms & Conditions"),
        kept("Text9", "orderRef", "Order No."),
        kept("Text10", "challanRef", "D.C. No."),
        kept("Text11", "invoiceRef", "Invoice No."),
        amount("TrAmount", "total", "Totals "),
        words(),
    } + bothCodes(customer()) + defaultLocation();
    return t;
}

// Sale orders (type 93): a customer's order; its reference in D1 is how later
// documents find it.
DocumentType saleOrder()
{
    DocumentType t = document(tran::SaleOrder, "Sale Orders", "Sale Orders", "SALE ORDERS", "SaleOrders", "FindSO",
                              "Find Sale Orders", 86, 88);
    t.lines = ItemsOut;
    t.stock = StockFlag::NeverMoves;
    t.layouts = {"SaleOrder"};
    t.conversions = {{tran::SaleInvoice, 93, 2, QStringLiteral("Convert Invoice"), QStringLiteral("invoiceRef"),
                      QStringLiteral("Invoice No. ")},
                     {tran::DeliveryChallan, 90, 4, QStringLiteral("Convert D.C."), QStringLiteral("challanRef"),
                      QStringLiteral("D.C. No. ")}};
    t.fields = QList<HeaderField>{
        text("Nature", "terms", "Terms of Payment", 250),
        employee(),
        remarks(),
        text("D1", "orderNo", "Customer Order Ref.", 250),
        text("D1Date", "deliveryDate", "Delivery Date", 250),
        kept("Text9", "challanRef", "D.C. No."),
        kept("Text10", "invoiceRef", "Invoice No."),
        amount("TrAmount", "total", "Totals "),
        words(),
    } + bothCodes(customer()) + job() + defaultLocation();
    return t;
}

// Purchase orders (type 92): what the business orders from a vendor.
DocumentType purchaseOrder()
{
    DocumentType t = document(tran::PurchaseOrder, "Purchase Orders", "Purchase Orders", "PURCHASE ORDERS",
                              "PurchaseOrders", "FindPO", "Find Purchase Orders", 52, 54);
    t.lines = ItemsIn;
    t.stock = StockFlag::NeverMoves;
    t.layouts = {"PurchaseOrder"};
    t.conversions = {{tran::PurchaseBill, 57, 2, QStringLiteral("Convert Purchase"), QStringLiteral("billRef"),
                      QStringLiteral("Purchase No. ")},
                     {tran::InwardGatePass, 152, 4, QStringLiteral("Convert I.G.P."), QStringLiteral("gatePassRef"),
                      QStringLiteral("I.G.P. No. ")}};
    // A new order starts with the business's default purchase order terms and conditions.
    t.fields = QList<HeaderField>{
        text("Nature", "terms", "Terms of Payment", 250),
        employee(),
        remarks(),
        text("D1Date", "deliveryDate", "Date to be Delivered", 250),
        text("Text8", "conditions", "Terms & Conditions"),
        kept("Text9", "gatePassRef", "I.G.P. No."),
        kept("Text10", "billRef", "Purchase No."),
        amount("TrAmount", "total", "Totals "),
        words(),
    } + bothCodes(vendor()) + job() + defaultLocation();
    return t;
}

// Inward gate passes (type 20): goods that arrive from a vendor.
DocumentType inwardGatePass()
{
    DocumentType t = document(tran::InwardGatePass, "Inwards Gate Passes", "Inwards Gate Passes",
                              "INWARDS GATE PASSES", "GatePassesIn", "FindIGP", "Find Inwards Gate Passes", 152, 154);
    t.lines = ItemsIn;
    t.stock = StockFlag::GatePassIn;
    t.layouts = {"IGP"};
    t.conversions = {{tran::PurchaseBill, 57, 4, QStringLiteral("Convert Purchase"), QStringLiteral("billRef"),
                      QStringLiteral("Purchase No. ")}};
    // A new gate pass starts with the time of supply set to the current time.
    t.fields = QList<HeaderField>{
        text("Nature", "terms", "", 250), // hidden: the vendor's credit terms
        remarks(),
        text("D1", "challanNo", "Delivery Challan No.", 100),
        text("D1Date", "challanDate", "Dated ", 100),
        text("D2", "orderNo", "Purchase Order No.", 100),
        text("D2Date", "orderDate", "Dated ", 100),
        text("Text6", "supplyTime", "Time of Supply ", 250),
        text("Text7", "vehicle", "Vehicle Description ", 250),
        text("Text8", "driver", "Driver Name ", 250),
        kept("Text9", "billRef", "Purchase No."),
        amount("TrAmount", "total", ""), // hidden: the lines' gross total
        words(),
    } + bothCodes(vendor()) + jobAndLocation();
    return t;
}

QList<DocumentType> buildTypes()
{
    using S = StockFlag;
    QList<DocumentType> types = {
        openingBalances(),
        openingStock(),
        inwardGatePass(),
        readOnly(tran::PurchaseWithTax, "Purchases with Sales Tax", ItemsIn | LedgerLines | Payable, S::Purchase),
        purchaseBill(),
        purchaseReturn(),
        bankVoucher(false),
        cashVoucher(false),
        dispatch(false),
        readOnly(tran::SalesTaxInvoice, "Sales Tax Invoices", ItemsOut | LedgerLines | Receivable, S::Invoice),
        saleInvoice(),
        pointOfSale(),
        saleReturn(),
        bankVoucher(true),
        cashVoucher(true),
        journal(),
        production(),
        transfer(),
        adjustment(true),
        adjustment(false),
        closingBalance(),
        quotation(),
        purchaseOrder(),
        saleOrder(),
        dispatch(true),
        billOfMaterial(),
    };
    const QHash<int, QString> views = {
        {tran::OpeningBalance, QStringLiteral("OpeningVouchers")}, {tran::InwardGatePass, QStringLiteral("InwardGatePasses")},
        {tran::PurchaseWithTax, QStringLiteral("PurchasesWithTax")}, {tran::PurchaseBill, QStringLiteral("PurchaseBills")},
        {tran::PurchaseReturn, QStringLiteral("PurchaseReturns")}, {tran::BankPayment, QStringLiteral("BankPayments")},
        {tran::CashPayment, QStringLiteral("CashPayments")}, {tran::OutwardGatePass, QStringLiteral("OutwardGatePasses")},
        {tran::SalesTaxInvoice, QStringLiteral("SalesTaxInvoices")}, {tran::SaleInvoice, QStringLiteral("SaleInvoices")},
        {tran::SaleReturn, QStringLiteral("SaleReturns")}, {tran::BankReceipt, QStringLiteral("BankReceipts")},
        {tran::CashReceipt, QStringLiteral("CashReceipts")}, {tran::Journal, QStringLiteral("JournalVouchers")},
        {tran::Production, QStringLiteral("ProductionVouchers")}, {tran::Transfer, QStringLiteral("InventoryTransfers")},
        {tran::AddAdjustment, QStringLiteral("AddAdjustments")}, {tran::ReduceAdjustment, QStringLiteral("ReduceAdjustments")},
        {tran::ClosingBalance, QStringLiteral("ClosingVouchers")}, {tran::Quotation, QStringLiteral("Quotations")},
        {tran::PurchaseOrder, QStringLiteral("PurchaseOrders")}, {tran::SaleOrder, QStringLiteral("SaleOrders")},
        {tran::DeliveryChallan, QStringLiteral("DeliveryChallans")}, {tran::BillOfMaterial, QStringLiteral("BillsOfMaterial")},
    };
    const QHash<int, QString> nouns = {
        {tran::OpeningBalance, QStringLiteral("opening voucher")}, {tran::InwardGatePass, QStringLiteral("inward gate pass")},
        {tran::PurchaseWithTax, QStringLiteral("purchase with sales tax")}, {tran::PurchaseBill, QStringLiteral("purchase bill")},
        {tran::PurchaseReturn, QStringLiteral("purchase return")}, {tran::BankPayment, QStringLiteral("bank payment")},
        {tran::CashPayment, QStringLiteral("cash payment")}, {tran::OutwardGatePass, QStringLiteral("outward gate pass")},
        {tran::SalesTaxInvoice, QStringLiteral("sales tax invoice")}, {tran::SaleInvoice, QStringLiteral("sale invoice")},
        {tran::SaleReturn, QStringLiteral("sale return")}, {tran::BankReceipt, QStringLiteral("bank receipt")},
        {tran::CashReceipt, QStringLiteral("cash receipt")}, {tran::Journal, QStringLiteral("journal voucher")},
        {tran::Production, QStringLiteral("production voucher")}, {tran::Transfer, QStringLiteral("inventory transfer")},
        {tran::AddAdjustment, QStringLiteral("add adjustment")}, {tran::ReduceAdjustment, QStringLiteral("reduce adjustment")},
        {tran::ClosingBalance, QStringLiteral("closing voucher")}, {tran::Quotation, QStringLiteral("quotation")},
        {tran::PurchaseOrder, QStringLiteral("purchase order")}, {tran::SaleOrder, QStringLiteral("sale order")},
        {tran::DeliveryChallan, QStringLiteral("delivery challan")}, {tran::BillOfMaterial, QStringLiteral("bill of material")},
    };
    for (DocumentType& t : types) {
        if (t.noun.isEmpty())
            t.noun = nouns.value(t.tranType);
        if (t.numberedWith.isEmpty())
            t.numberedWith = {t.tranType};
        t.acrossYears = t.tranType == tran::BillOfMaterial; // one series for every year
        t.view = views.value(t.tranType);
    }
    return types;
}

} // namespace

const HeaderField* DocumentType::field(QStringView member) const
{
    for (const HeaderField& f : fields)
        if (f.member == member)
            return &f;
    return nullptr;
}

const Conversion& DocumentType::conversionInto(int targetType) const
{
    for (const Conversion& c : conversions)
        if (c.targetType == targetType)
            return c;
    throw std::logic_error("no conversion into type " + std::to_string(targetType));
}

QString DocumentType::properNoun() const
{
    QString name = noun;
    for (qsizetype i = 0; i < name.size(); ++i)
        if (i == 0 || name[i - 1] == QLatin1Char(' '))
            name[i] = name[i].toUpper();
    return name;
}

int DocumentType::targetAfter(int afterSaveAction) const
{
    for (const Conversion& c : conversions)
        if (c.afterSaveAction == afterSaveAction)
            return c.targetType;
    return 0;
}

const HeaderField* DocumentType::fieldOfColumn(QStringView column) const
{
    for (const HeaderField& f : fields)
        if (f.column.compare(column, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const QList<DocumentType>& documentTypes()
{
    static const QList<DocumentType> types = buildTypes();
    return types;
}

const DocumentType& documentType(int tranType)
{
    for (const DocumentType& t : documentTypes())
        if (t.tranType == tranType)
            return t;
    throw std::out_of_range("no such document type: " + std::to_string(tranType));
}

const DocumentType& documentVariant(int tranType, QStringView variantValue)
{
    for (const DocumentType& t : documentTypes())
        if (t.tranType == tranType && !t.variantColumn.isEmpty() && t.variantValue == variantValue)
            return t;
    throw std::out_of_range("no such document variant: " + std::to_string(tranType));
}

QList<int> documentTranTypes()
{
    QList<int> out;
    for (const DocumentType& t : documentTypes())
        if (!out.contains(t.tranType))
            out << t.tranType;
    return out;
}

const QStringList& documentColumns()
{
    static const QStringList columns = {"TranNo", "TranType", "DocNo", "TranDate", "FYID", "Cancel", "InvLedger",
                                        "UserAdded", "TimeAdded", "UserEdited", "TimeEdited"};
    return columns;
}

QString documentViewSql(int tranType)
{
    const QStringList& common = documentColumns();
    QStringList columns = common;
    QStringList named;
    for (const DocumentType& t : documentTypes()) {
        if (t.tranType != tranType)
            continue;
        for (const HeaderField& f : t.fields) {
            const QString name = f.kind == FieldKind::Choice ? f.member + QStringLiteral("ID") : f.member;
            if (f.kind == FieldKind::Fixed || named.contains(name, Qt::CaseInsensitive)
                || common.contains(f.column, Qt::CaseInsensitive))
                continue;
            named << name;
            const QString column = f.column.compare(QLatin1String("Desc"), Qt::CaseInsensitive) == 0
                                       ? QStringLiteral("\"desc\"") : f.column;
            columns << column + QStringLiteral(" AS ") + name;
        }
    }
    const QString view = documentType(tranType).view;
    return QStringLiteral("CREATE VIEW %1 AS SELECT %2 FROM Transactions WHERE TranType = %3")
        .arg(view, columns.join(QStringLiteral(", ")))
        .arg(tranType);
}

const DocumentType* documentTypeOfWindow(QStringView window)
{
    for (const DocumentType& t : documentTypes())
        if (!t.window.isEmpty() && t.window == window)
            return &t;
    return nullptr;
}

} // namespace kavri::documents
