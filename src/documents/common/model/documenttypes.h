#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kavri::documents {

// How a header field is kept in the model and written to its column.
enum class FieldKind {
    Text,   // a text, cut to the column's length when written
    Code,   // an account code typed as text, written as a whole number (0 when not a number)
    Amount, // a number of money, rounded to cents when written
    Whole,  // a whole number
    Choice, // a name picked from a list (jobs, employees, locations), written as the list's id
    Fixed,  // never typed nor read back: always written as its initial value
};

// The lists a Choice field picks from: jobs, employees, locations; the
// accounts a production moves its cost through (purchases, production
// other, production output); customers and suppliers (main types 120, 210).
enum class ChoiceList { None, Jobs, Employees, Locations, ProductionAccounts, Parties };

// One header column of a document type: the Transactions column, the name
// the model and the window know it by, how it is kept, the caption of its
// box, and how it is written. Two fields may share a member (JobIDFrom and
// JobIDTo hold the same job): the first one is read, both are written.
struct HeaderField {
    QString column;
    QString member;
    FieldKind kind = FieldKind::Text;
    QString caption;
    int length = 0;              // texts: the most the box and the column keep (0: no limit)
    bool keptOnUpdate = false;   // references that only a conversion writes
    QVariant initial;            // a new document's value; the value a Fixed field always writes
    ChoiceList choice = ChoiceList::None;
};

// What a document's lines are; a document may have several kinds.
enum LineKind : unsigned {
    NoLines = 0,
    ItemsOut = 1,     // StockFlow lines that leave stock (StockOut)
    ItemsIn = 2,      // StockFlow lines that enter stock (StockIn)
    LedgerLines = 4,  // SubTransactions computed by the posting or typed
    Receivable = 8,   // AgingDr rows
    Payable = 16,     // AgingCr rows
    Settlements = 32, // its AgingDr or AgingCr rows settle other documents (receipts, payments, returns)
};

// Which stock-movement flag a document's InvLedger takes (true: its item
// lines are no stock movement).
enum class StockFlag { NeverMoves, AlwaysMoves, Invoice, Challan, GatePassOut, GatePassIn, Purchase };

// A conversion a document allows: the target type, the right that guards it,
// the window's after-save code, the caption of its button, and where the
// source keeps the number of the document made from it: the member of its
// header field and the label before the number ("Invoice No. " and 17 give
// "Invoice No. 17"). A source whose reference names a saved document of the
// target's series has been converted into that kind, and other documents
// stand on it.
struct Conversion {
    int targetType = 0;
    int right = 0;
    int afterSaveAction = 0;
    QString caption;
    QString reference;
    QString referenceLabel;
};

// One kind of document, described once: numbering, names, rights, lines,
// layouts, conversions and header fields. Menus, find windows, drill-down,
// the rights checks and the models take their numbers from here.
struct DocumentType {
    int tranType = 0;
    QString series;          // the plural name refusals use: "Sale Invoices"
    QString noun;            // one of them, as a sentence names it: "sale invoice"
    bool seriesInDuplicateRefusal = false; // "This Serial No. already exists in Sale Invoices. ..."
    QString caption;         // the window's caption: "Sale Invoices"
    QString title;           // the heading of the window: "SALE INVOICES"
    QString window;          // the window that shows one: "SaleInvoicesSimple"
    QString findWindow;      // its find window: "FindSalesSimple"
    QString findCaption;     // the find window's caption: "Find Sales"
    QString voucherTitle;    // the title of its printed accounting voucher: "SALE VOUCHER"
    QString ledgerVoucherTitle; // the title of its ledger voucher (cash, bank, journal): "CASH RECEIPT VOUCHER"
    QString view;            // the book's named view of the type's documents: "SaleInvoices"
    QList<int> numberedWith; // types sharing the series (itself included)
    bool acrossYears = false;
    int openRight = 0;       // opening the window for new documents, and deleting
    int viewRight = 0;       // finding and opening saved documents, and browsing them
    int browseRight = 0;     // browsing with previous and next, where a type guards it apart
    unsigned lines = NoLines;
    StockFlag stock = StockFlag::NeverMoves;
    QStringList layouts;
    QList<Conversion> conversions;
    QList<HeaderField> fields;
    // A variant of its type told apart by one column (point-of-sale invoices
    // are type 32 with Text12 "0").
    QString variantColumn;
    QString variantValue;

    const HeaderField* field(QStringView member) const;
    const HeaderField* fieldOfColumn(QStringView column) const;
    bool has(LineKind kind) const { return (lines & kind) != 0; }
    // The right previous and next check: the browse right, else the view right.
    int browsingRight() const { return browseRight != 0 ? browseRight : viewRight; }
    // The conversion into a target type (one the type allows).
    const Conversion& conversionInto(int targetType) const;
    // The noun as a sentence names one document by its number: "Cash Payment"
    // (of "Cash Payment No. 4").
    QString properNoun() const;
    // The target type an after-save code converts into; 0 when it converts nothing.
    int targetAfter(int afterSaveAction) const;
};

// The document types, in TranType order.
const QList<DocumentType>& documentTypes();
// The main description of a type (the sale invoice for 32, the accounts
// window of the opening voucher for 11); throws
// std::out_of_range for a type the program does not have.
const DocumentType& documentType(int tranType);
// The variant of a type whose variant column holds that value (the
// point-of-sale invoice: 32, "0"); throws std::out_of_range when none does.
const DocumentType& documentVariant(int tranType, QStringView variantValue);
// The description a window shows; null when no document type has that window.
const DocumentType* documentTypeOfWindow(QStringView window);

// The columns of Transactions every document has, whatever its type (its
// number, date, year, cancel tick, users and times); every other column is
// a header field of a type.
const QStringList& documentColumns();

// The statement that creates a type's named view: the common columns and
// every header field but the fixed ones under its member's name (a choice field's id as
// member + "ID"), over the rows of that type. The variants of a type (its
// other rows in the table) add their fields.
QString documentViewSql(int tranType);
// The types, once each, in TranType order.
QList<int> documentTranTypes();

// The type numbers the program uses by name.
namespace tran {
inline constexpr int OpeningBalance = 11;
inline constexpr int InwardGatePass = 20;
inline constexpr int PurchaseWithTax = 21;
inline constexpr int PurchaseBill = 22;
inline constexpr int PurchaseReturn = 25;
inline constexpr int BankPayment = 28;
inline constexpr int CashPayment = 29;
inline constexpr int OutwardGatePass = 30;
inline constexpr int SalesTaxInvoice = 31;
inline constexpr int SaleInvoice = 32;
inline constexpr int SaleReturn = 35;
inline constexpr int BankReceipt = 38;
inline constexpr int CashReceipt = 39;
inline constexpr int Journal = 41;
inline constexpr int Production = 42;
inline constexpr int Transfer = 43;
inline constexpr int AddAdjustment = 45;
inline constexpr int ReduceAdjustment = 47;
inline constexpr int ClosingBalance = 51;
inline constexpr int Quotation = 91;
inline constexpr int PurchaseOrder = 92;
inline constexpr int SaleOrder = 93;
inline constexpr int DeliveryChallan = 94;
inline constexpr int BillOfMaterial = 95;
} // namespace tran

} // namespace kavri::documents
