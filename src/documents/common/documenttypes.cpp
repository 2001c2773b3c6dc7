/*
 * Holds the table of document types: their number series, windows, rights, kinds of lines, effect
 * on stock and header fields. Small builders make the field descriptions, saleInvoice(),
 * pointOfSale() and dispatch() make full rows, and plain() makes rows without fields; buildTypes()
 * gathers them and fills in what can be derived. The list is built on first use and then shared,
 * so references and pointers from the lookups stay valid while the program runs. Sale invoices and
 * point-of-sale invoices have the same type number, so a lookup by type depends on the order of
 * the table, while a lookup by window tells them apart.
 */
#include "documents/common/documenttypes.h"

#include <QHash>

#include <stdexcept>

namespace kavri::documents {

namespace {

using K = FieldKind;
using C = ChoiceList;

HeaderField field(const char* column, const char* member, FieldKind kind, const char* caption, int length = 0)
{
    // Columns and members are read as Latin-1 and captions as UTF-8, so keep identifiers plain;
    // only a caption can hold other scripts.
    HeaderField f;
    f.column = QString::fromLatin1(column);
    f.member = QString::fromLatin1(member);
    f.kind = kind;
    f.caption = QString::fromUtf8(caption);
    f.length = length;
    return f;
}

HeaderField text(const char* column, const char* member, const char* caption, int length = 0)
{
    return field(column, member, K::Text, caption, length);
}

HeaderField kept(const char* column, const char* member, const char* caption)
{
    // For references that a conversion writes into the stored row of its source. Without the flag,
    // saving the source again from an open window could overwrite the reference with an older
    // value.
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
    // The length of 8 fits account codes such as 40001001. Without a given start value, initial
    // stays unset and does not become an empty string.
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
    // There is no caption, and the column name doubles as the member name, so field() finds the
    // entry under its column. The value to store travels in initial.
    HeaderField f = field(column, column, K::Fixed, "");
    f.initial = value;
    return f;
}

HeaderField initially(HeaderField f, const QVariant& value)
{
    // The field was passed by value, so the changed copy can be returned straight into a list,
    // wrapped around any of the builders.
    f.initial = value;
    return f;
}

// The customer boxes every sale document shares.
QList<HeaderField> customer()
{
    // The customer's code goes to PartyCode2 because a sale invoice needs PartyCode for its income
    // account. dispatch() adds a PartyCode entry with the same member, so there one code serves
    // both columns.
    return {code("PartyCode2", "partyCode", "Code"), text("Text1", "partyName", "Name"),
            text("Text2", "partyAddress", "Address", 250), text("Text3", "partyTel", "Telephone", 100)};
}

// The job and location of documents with item lines.
QList<HeaderField> jobAndLocation()
{
    // The From and To columns share a member, so one choice of job or location serves both. A
    // lookup by member returns the From entry, which comes first.
    return {choice("JobIDFrom", "job", "Job No & Description", C::Jobs),
            choice("JobIDTo", "job", "Job No & Description", C::Jobs),
            choice("LocationFrom", "location", "Inventory Location", C::Locations),
            choice("LocationTo", "location", "Inventory Location", C::Locations)};
}

DocumentType saleInvoice()
{
    // pointOfSale() starts from this row, so a change made here reaches the counter invoices too,
    // unless that function sets the same value itself.
    DocumentType t;
    t.tranType = tran::SaleInvoice;
    t.series = QStringLiteral("Sale Invoices");
    t.caption = QStringLiteral("Sale Invoices");
    t.title = QStringLiteral("SALE INVOICES");
    t.window = QStringLiteral("SaleInvoicesSimple");
    t.findWindow = QStringLiteral("FindSalesSimple");
    t.findCaption = QStringLiteral("Find Sales");
    t.voucherTitle = QStringLiteral("SALE VOUCHER");
    t.openRight = 93;
    t.viewRight = 94;
    t.lines = ItemsOut | LedgerLines | Receivable;
    t.stock = StockFlag::Invoice;
    t.layouts = {QStringLiteral("Invoice"), QStringLiteral("Invoice0"), QStringLiteral("Invoice01"),
                 QStringLiteral("Invoice02"), QStringLiteral("Invoice6"), QStringLiteral("Voucher2")};
    // The first number after each target type equals the openRight of that type's own row, 90 for
    // challans and 156 for outward gate passes; change them together.
    t.conversions = {{tran::DeliveryChallan, 90, 4, QStringLiteral("Convert D.C.")},
                     {tran::OutwardGatePass, 156, 5, QStringLiteral("Convert O.G.P.")}};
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

// Point-of-sale invoices are sale invoices entered at the counter.
DocumentType pointOfSale()
{
    // The type number, series, fields, line flags and stock flag carry over from the copy, so
    // counter invoices draw their numbers from the same series as sale invoices.
    DocumentType t = saleInvoice();
    t.caption = QStringLiteral("Point of Sale Invoices");
    t.title = QStringLiteral("POINT OF SALE INVOICES");
    t.window = QStringLiteral("SaleInvoicesPOS");
    t.findWindow = QStringLiteral("FindPOS");
    t.openRight = 95;
    t.viewRight = 97;
    t.layouts = {QStringLiteral("Invoice7")};
    // Without this, the copied row would still offer the challan and gate pass conversions of sale
    // invoices.
    t.conversions.clear();
    // Since the two kinds share one type number, a stored row needs a further mark: Text12 is 0
    // for a counter invoice, where saleInvoice() starts that column at 1.
    t.variantColumn = QStringLiteral("Text12");
    t.variantValue = QStringLiteral("0");
    return t;
}

// Delivery challans and outward gate passes: goods sent to a customer.
DocumentType dispatch(bool challan)
{
    // One builder serves both kinds because they share most of their fields; the flag picks the
    // names, rights, stock effect, conversions and reference columns.
    DocumentType t;
    t.tranType = challan ? tran::DeliveryChallan : tran::OutwardGatePass;
    t.series = challan ? QStringLiteral("Delivery Challans") : QStringLiteral("Outward Gate Passes");
    t.caption = challan ? QStringLiteral("Delivery Challans") : QStringLiteral("Outward Gate Passes");
    t.title = t.caption.toUpper();
    t.window = challan ? QStringLiteral("DeliveryChallans") : QStringLiteral("GatePassesOut");
    t.findWindow = challan ? QStringLiteral("FindDC") : QStringLiteral("FindOGP");
    t.openRight = challan ? 90 : 156;
    t.viewRight = challan ? 92 : 158;
    t.lines = ItemsOut;
    t.stock = challan ? StockFlag::Challan : StockFlag::GatePassOut;
    t.layouts = {challan ? QStringLiteral("DeliveryChallan") : QStringLiteral("GatePassOut")};
    // A challan can become an invoice or an outward gate pass, while a gate pass can become an
    // invoice but not a challan.
    if (challan)
        t.conversions = {{tran::SaleInvoice, 93, 4, QStringLiteral("Convert Invoice")},
                         {tran::OutwardGatePass, 156, 5, QStringLiteral("Convert O.G.P.")}};
    else
        t.conversions = {{tran::SaleInvoice, 93, 4, QStringLiteral("Convert Invoice")}};
    t.fields = QList<HeaderField>{
        text("Nature", "terms", "Terms of Payment", 250),
        text("Desc", "remarks", "Remarks", 250),
        text("D1", "orderNo", "Purchase Order No.", 100),
        text("D1Date", "orderDate", "Dated ", 100),
        code("PartyCode", "partyCode", "Code"),
    } + customer() + QList<HeaderField>{
        text("Text6", "supplyTime", "Time of Supply "),
        text("Text7", "vehicle", "Vehicle Description "),
        text("Text8", "driver", "Driver Name "),
        amount("TrAmount", "total", "Total"),
        text("WordsAmt", "words", "Amount in Words:"),
    } + jobAndLocation();
    // Text9 changes its meaning with the type: on a challan it refers to the gate pass, on a gate
    // pass to the invoice, while the challan's invoice is in Text10. Code that reads these columns
    // has to know the type first. The challan number on a gate pass is an ordinary field, so an
    // update does write it.
    if (challan) {
        t.fields << kept("Text9", "gatePassRef", "O.G.P. No.") << kept("Text10", "invoiceRef", "Invoice No.");
    } else {
        t.fields << text("D2", "challanNo", "Delivery Challan No.", 100) << text("D2Date", "challanDate", "Dated ", 100)
                 << kept("Text9", "invoiceRef", "Invoice No.");
    }
    return t;
}

// A type whose window is described by its own row once it is built.
DocumentType plain(int type, const char* series, const char* window, int openRight, int viewRight, unsigned lines,
                   StockFlag stock)
{
    // Sets no fields, layouts, conversions or voucher title, so field() finds nothing for such a
    // row. The title follows from the series: "Bank Payments" becomes "BANK PAYMENTS".
    DocumentType t;
    t.tranType = type;
    t.series = QString::fromUtf8(series);
    t.caption = t.series;
    t.title = t.series.toUpper();
    t.window = QString::fromLatin1(window);
    t.openRight = openRight;
    t.viewRight = viewRight;
    t.lines = lines;
    t.stock = stock;
    return t;
}

QList<DocumentType> buildTypes()
{
    using S = StockFlag;
    // saleInvoice() must stand before pointOfSale(): both carry tran::SaleInvoice, and
    // documentType() returns the first match. An empty window name marks a type that cannot be
    // found by window.
    QList<DocumentType> types = {
        plain(tran::OpeningBalance, "Opening Balances", "OpeningBalancesAcc", 14, 14, ItemsIn | LedgerLines | Receivable | Payable, S::AlwaysMoves),
        plain(tran::InwardGatePass, "Inward Gate Passes", "GatePassesIn", 152, 154, ItemsIn, S::GatePassIn),
        plain(tran::PurchaseWithTax, "Purchases with Sales Tax", "", 0, 0, ItemsIn | LedgerLines | Payable, S::Purchase),
        plain(tran::PurchaseBill, "Purchases", "PurchaseBillsSimple", 57, 58, ItemsIn | LedgerLines | Payable, S::Purchase),
        plain(tran::PurchaseReturn, "Purchase Returns", "PurchaseReturns", 60, 62, ItemsOut | LedgerLines | Payable, S::Purchase),
        plain(tran::BankPayment, "Bank Payments", "BankPayments", 64, 66, LedgerLines | Settlements, S::AlwaysMoves),
        plain(tran::CashPayment, "Cash Payments", "CashPayments", 68, 70, LedgerLines | Settlements, S::AlwaysMoves),
        dispatch(false),
        plain(tran::SalesTaxInvoice, "Sales Tax Invoices", "", 0, 0, ItemsOut | LedgerLines | Receivable, S::Invoice),
        saleInvoice(),
        pointOfSale(),
        plain(tran::SaleReturn, "Sale Returns", "SaleReturns", 98, 100, ItemsIn | LedgerLines | Receivable, S::Purchase),
        plain(tran::BankReceipt, "Bank Receipts", "BankReceipts", 102, 104, LedgerLines | Settlements, S::AlwaysMoves),
        plain(tran::CashReceipt, "Cash Receipts", "CashReceipts", 106, 108, LedgerLines | Settlements, S::AlwaysMoves),
        plain(tran::Journal, "General Journal", "GeneralJournal", 122, 124, LedgerLines, S::AlwaysMoves),
        plain(tran::Production, "Production", "Production", 132, 134, ItemsIn | ItemsOut | LedgerLines, S::AlwaysMoves),
        plain(tran::Transfer, "Inventory Transfers", "InventoryTransfers", 126, 128, ItemsIn | ItemsOut, S::AlwaysMoves),
        plain(tran::AddAdjustment, "Add Inventory Adjustments", "AddInventory", 142, 144, ItemsIn | LedgerLines, S::AlwaysMoves),
        plain(tran::ReduceAdjustment, "Reduce Inventory Adjustments", "ReduceInventory", 142, 144, ItemsOut | LedgerLines, S::AlwaysMoves),
        plain(tran::ClosingBalance, "Closing Balances", "", 0, 0, LedgerLines, S::AlwaysMoves),
        plain(tran::Quotation, "Quotations", "Quotations", 82, 84, ItemsOut, S::NeverMoves),
        plain(tran::PurchaseOrder, "Purchase Orders", "PurchaseOrders", 52, 54, ItemsIn, S::NeverMoves),
        plain(tran::SaleOrder, "Sale Orders", "SaleOrders", 86, 88, ItemsOut, S::NeverMoves),
        dispatch(true),
        plain(tran::BillOfMaterial, "Bills of Material", "BillofMaterial", 129, 129, ItemsIn | ItemsOut, S::NeverMoves),
    };
    for (DocumentType& t : types) {
        // A type that names no partners is numbered alone, so Bank Payments gets a list holding
        // just its own type. The list must not stay empty, because namesSavedDocument() builds its
        // IN condition from it.
        if (t.numberedWith.isEmpty())
            t.numberedWith = {t.tranType};
        t.acrossYears = t.tranType == tran::BillOfMaterial; // one series for every year
    }
    // Voucher titles for rows made by plain(), which takes none. Sale invoices set their own and
    // are therefore not listed.
    const QHash<int, QString> vouchers = {
        {tran::PurchaseBill, QStringLiteral("PURCHASE VOUCHER")},
        {tran::PurchaseReturn, QStringLiteral("PURCHASE RETURN VOUCHER")},
        {tran::SaleReturn, QStringLiteral("SALE RETURN VOUCHER")},
        {tran::Production, QStringLiteral("PRODUCTION VOUCHER")},
        {tran::AddAdjustment, QStringLiteral("ADD INVENTORY ADJUSTMENT VOUCHER")},
        {tran::ReduceAdjustment, QStringLiteral("REDUCE INVENTORY ADJUSTMENT VOUCHER")},
    };
    for (DocumentType& t : types)
        if (vouchers.contains(t.tranType))
            t.voucherTitle = vouchers.value(t.tranType);
    return types;
}

} // namespace

const HeaderField* DocumentType::field(QStringView member) const
{
    // The comparison is case-sensitive and the first match wins: "job" gives the entry of
    // JobIDFrom, not JobIDTo. The pointer leads into this object's own list, so it must not
    // outlive the object or a change to fields.
    for (const HeaderField& f : fields)
        if (f.member == member)
            return &f;
    return nullptr;
}

const HeaderField* DocumentType::fieldOfColumn(QStringView column) const
{
    // Case is ignored here, unlike in field(), so "text10" finds Text10.
    for (const HeaderField& f : fields)
        if (f.column.compare(column, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const QList<DocumentType>& documentTypes()
{
    // A static inside the function is built once, on the first call, even if several threads
    // arrive together. It also spares other globals from depending on the order in which they are
    // initialised.
    static const QList<DocumentType> types = buildTypes();
    return types;
}

const DocumentType& documentType(int tranType)
{
    // For tran::SaleInvoice this gives the sale invoice row, not the point-of-sale one, which has
    // to be looked up by its window.
    for (const DocumentType& t : documentTypes())
        if (t.tranType == tranType)
            return t;
    // The function returns a reference and so cannot answer with null; an unknown type number is
    // treated as an error in the calling code.
    throw std::out_of_range("no such document type: " + std::to_string(tranType));
}

const DocumentType* documentTypeOfWindow(QStringView window)
{
    // Three types have no window name. Without the first test, an empty search text would match
    // the first of them, Purchases with Sales Tax, instead of giving null.
    for (const DocumentType& t : documentTypes())
        if (!t.window.isEmpty() && t.window == window)
            return &t;
    return nullptr;
}

} // namespace kavri::documents
