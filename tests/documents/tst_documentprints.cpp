/*
 * Makes one saved document for each pair of type and layout in the document table and checks that
 * its report has that layout and at least one page. The test slot looks up a function by window
 * name in documentPrints(); that function fills and saves a document in a new PrintBook and
 * returns its report. Types with a ledger voucher go through voucherOr(), which prints either the
 * voucher or the document's own layout, depending on the one asked. A refused save or layout
 * travels up as an exception, and the slot turns it into a failed row with its text. Rows share no
 * book, so each can count on document numbers that start at 1.
 */
#include "documents/adjustments/adjustment.h"
#include "documents/adjustments/stockprints.h"
#include "documents/adjustments/transfer.h"
#include "documents/bank_voucher/bankvoucher.h"
#include "documents/cash_voucher/cashvoucher.h"
#include "documents/common/model/documenttypes.h"
#include "documents/common/model/pettylines.h"
#include "documents/common/window/moneynotes.h"
#include "documents/common/window/voucherprint.h"
#include "documents/dispatch/dispatchdocument.h"
#include "documents/dispatch/dispatchprints.h"
#include "documents/journal/journalvoucher.h"
#include "documents/journal/openingaccounts.h"
#include "documents/journal/openingprints.h"
#include "documents/journal/openingstock.h"
#include "documents/journal/openingvoucher.h"
#include "documents/pos_return/posinvoice.h"
#include "documents/pos_return/posreturnprints.h"
#include "documents/pos_return/salereturn.h"
#include "documents/production/production.h"
#include "documents/production/productionprint.h"
#include "documents/purchase/purchasebill.h"
#include "documents/purchase/purchaseprints.h"
#include "documents/purchase/purchasereturn.h"
#include "documents/purchase_order/inwardgatepass.h"
#include "documents/purchase_order/purchaseorder.h"
#include "documents/purchase_order/purchaseorderprints.h"
#include "documents/quotation_order/orderprints.h"
#include "documents/quotation_order/quotationorder.h"
#include "documents/sale_invoice/invoiceprints.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "platform/db/db.h"
#include "platform/report/painter.h"
#include "support/postdocument.h"
#include "support/tradingbook.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <stdexcept>

using namespace kavri;
using namespace kavri::documents;

namespace {

// The trading book with what the stock documents and production need: the
// anchor bolt's cost, a pump to make and a second store, Yard. A logo file
// that is not there: the layouts print their header without one.
struct PrintBook : test::TradingBook {
    // These changes go straight into the tables, so reloadLists() comes last; lists read before it
    // would not know the pump or Yard.
    PrintBook()
    {
        test::addItem(db(), QStringLiteral("P-1"), QStringLiteral("Pump"), 500);
        db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 40 WHERE ItemCode = 'A-1'"));
        db().insert(QStringLiteral("StockLocation"), {QStringLiteral("LocationID"), QStringLiteral("LocationName")},
                    {2, QStringLiteral("Yard")});
        reloadLists();
    }
    // Gives the posting helpers this book's own database and state, so that a return or a
    // settlement finds the bill or invoice they post.
    test::Counter counter() { return {db(), state}; }
    // The directory is created empty for this book and nothing here writes to it, so the path
    // never names an existing file.
    QString logo() const { return dir.filePath(QStringLiteral("none.jpg")); }

    QTemporaryDir dir;
};

// The date of the documents made here. A return is dated from it as well, five days later, on 15
// August 2026.
const QDate Day(2026, 8, 10);

// A save refused fails the print's row with the refusal's text.
void requireSaved(const Outcome& refused)
{
    // An Outcome that holds a value is a refusal, an empty one a success. The functions that call
    // this return a report, where QFAIL cannot be used, so the text is thrown and caught in the
    // test slot.
    if (refused)
        throw std::runtime_error("not saved: " + refused->text.toStdString());
}

// A document saved through its model's checks and post: its key.
qint64 saved(DocumentModel& d)
{
    // The key is read only after the post has succeeded. On a refusal the exception leaves first,
    // so no caller goes on to print with the key of a document that was not saved.
    requireSaved(test::checkedPost(d));
    return d.LastSavedTranNo;
}

void anchorBolts(ItemDocument& d, const QString& qty = QStringLiteral("3"))
{
    // One line in row 0, the item before its quantity. The totals are recomputed afterwards
    // because the edits are made on the model directly, and callers save right after this.
    d.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1"));
    d.acceptEdit(0, ItemDocument::QuantityCol, qty);
    d.recomputeTotals();
}

// The voucher of a saved document in its type's voucher layout (Voucher1 or
// Voucher2), when that is the layout asked; else the document's own print.
report::Report voucherOr(PrintBook& b, int type, qint64 tranNo, const QString& layout,
                         const std::function<report::Report()>& own)
{
    // The document's own print is passed as a function so that it runs only when it is wanted. It
    // may change the print state or throw, neither of which should happen when the voucher is
    // asked for.
    if (layout != voucherLayout(type))
        return own();
    // voucherReport() receives only the state and the type, so the type and the rows of this one
    // key must be in the state before it is called.
    b.state.PrintTranType = type;
    b.state.PrintRst = voucherRows(b.db(), b.state, {tranNo});
    return voucherReport(b.state, type);
}

// A document of a type saved in a book and printed in one of the type's layouts.
using PrintOfSaved = std::function<report::Report(PrintBook&, const QString& layout)>;

report::Report accountsOpening(PrintBook& b, const QString&)
{
    OpeningAccounts a(b.db(), b.state);
    a.load();
    // The debit of 1500 in row 0 is matched by a credit of 1500 in row 1, so the opening entry
    // balances.
    a.lines.acceptEdit(0, DoubleEntryLines::Column::AccCodeCol, QStringLiteral("10001001"));
    a.lines.acceptEdit(0, DoubleEntryLines::Column::DebitCol, QStringLiteral("1500"));
    a.lines.acceptEdit(1, DoubleEntryLines::Column::AccCodeCol, QString::number(test::DeltaSupplies));
    a.lines.acceptEdit(1, DoubleEntryLines::Column::CreditCol, QStringLiteral("1500"));
    requireSaved(a.save());
    // save() returns only a refusal or nothing, so the voucher's key is looked up by the financial
    // year. This has to come after the save, when the voucher exists.
    const qint64 voucher = openingVoucherOf(b.db(), b.state.CurrentFYID);
    return accountsOpeningReport(b.state, accountsOpeningRows(b.db(), b.state, voucher));
}

report::Report stockOpening(PrintBook& b, const QString&)
{
    OpeningStock s(b.db(), b.state);
    // The same 1 is passed to load() and to stockOpeningRows(), so the print reads the store that
    // was filled. The store's name is handed over separately as text and has to agree with it.
    s.load(1);
    s.stock.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1"));
    s.stock.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("10"));
    requireSaved(s.save());
    const qint64 voucher = openingVoucherOf(b.db(), b.state.CurrentFYID);
    return stockOpeningReport(b.state, stockOpeningRows(b.db(), b.state, voucher, 1), QStringLiteral("Main Store"));
}

report::Report inwardGatePass(PrintBook& b, const QString&)
{
    InwardGatePass d(b.db(), b.state);
    // Starts the new document before anything is set, so that the date, party and lines below go
    // into it.
    d.newDocument();
    d.date = Day;
    d.edit(u"partyCode", QString::number(test::DeltaSupplies));
    anchorBolts(d);
    saved(d);
    // This print is given the model itself, which still holds its lines after the save. Vouchers
    // differ: their rows are fetched by the saved key.
    return inwardGatePassReport(b.state, d, d.lines.keptRowSet(), b.logo());
}

report::Report purchaseOrder(PrintBook& b, const QString&)
{
    PurchaseOrder d(b.db(), b.state);
    d.newDocument();
    d.date = Day;
    d.edit(u"partyCode", QString::number(test::DeltaSupplies));
    anchorBolts(d);
    // The returned key is not needed, since the report works from the model. The call still
    // matters because it throws when the order is refused.
    saved(d);
    return purchaseOrderReport(b.state, d, d.lines.keptRowSet(), b.logo());
}

report::Report purchaseBill(PrintBook& b, const QString& layout)
{
    PurchaseBill d(b.db(), b.state);
    d.newDocument();
    d.date = Day;
    d.setPartyCode(QString::number(test::DeltaSupplies));
    d.edit(u"vendorInvoiceNo", QStringLiteral("V-1"));
    anchorBolts(d);
    const qint64 tranNo = saved(d);
    // The lambda holds the bill by reference. That is sound because voucherOr() calls it before
    // returning, while the bill still exists.
    return voucherOr(b, d.tranType(), tranNo, layout,
                     [&] { return purchaseReport(b.state, d, d.lines.keptRowSet(), b.logo()); });
}

// A return of one anchor bolt of three, against sale invoice or purchase bill 1.
template <class Return>
void oneBack(Return& r, qint64 party, QStringView source)
{
    // The caller must have posted the source document first, since the return names it by number
    // 1. The party and the number are set before ReturnSourceLookup(), which works from them, and
    // the line is entered last.
    r.newDocument();
    r.date = Day.addDays(5);
    r.setPartyCode(QString::number(party));
    r.edit(source, QStringLiteral("1"));
    r.ReturnSourceLookup();
    anchorBolts(r, QStringLiteral("1"));
}

report::Report purchaseReturn(PrintBook& b, const QString& layout)
{
    // The first bill of a new book has number 1, the number oneBack() refers to. It is for three
    // bolts, so the return of one stays within what was bought.
    requireSaved(test::purchaseBill(b.counter(), Day, QStringLiteral("3")));
    PurchaseReturn r(b.db(), b.state);
    oneBack(r, test::DeltaSupplies, u"billNo");
    const qint64 tranNo = saved(r);
    return voucherOr(b, r.tranType(), tranNo, layout,
                     [&] { return purchaseReport(b.state, r, r.lines.keptRowSet(), b.logo()); });
}

report::Report saleReturn(PrintBook& b, const QString& layout)
{
    // The same arrangement on the sales side: an invoice for three bolts comes first and one of
    // them is returned, with the number entered as invoiceNo instead of billNo.
    requireSaved(test::saleInvoice(b.counter(), Day, QStringLiteral("3")));
    SaleReturn r(b.db(), b.state);
    oneBack(r, test::StarTraders, u"invoiceNo");
    const qint64 tranNo = saved(r);
    return voucherOr(b, r.tranType(), tranNo, layout,
                     [&] { return creditNoteReport(b.state, r, r.lines.keptRowSet(), b.logo()); });
}

// The invoice in the print format whose layout is the one asked.
report::Report saleInvoice(PrintBook& b, const QString& layout)
{
    SaleInvoice d(b.db(), b.state);
    d.newDocument();
    d.date = Day;
    d.setPartyCode(QString::number(test::StarTraders));
    anchorBolts(d);
    const qint64 tranNo = saved(d);
    return voucherOr(b, d.tranType(), tranNo, layout, [&] {
        // Searches for the format number from the layout name, and the first match wins. The
        // format goes into the state before invoiceReport() is called, as that call is not told
        // the layout. If none of the 20 matches, the exception names the layout, so one added to
        // the table without a format fails its row.
        for (int format = 1; format <= 20; ++format) {
            if (invoiceLayoutName(format) == layout) {
                b.state.InvoiceFormat = format;
                return invoiceReport(b.state, d, invoicePrintLines(d), b.logo());
            }
        }
        throw std::runtime_error("no print format prints " + layout.toStdString());
    });
}

report::Report counterSale(PrintBook& b, const QString&)
{
    PosInvoice d(b.db(), b.state);
    d.newDocument();
    d.date = Day;
    // No party is set for this sale, unlike the other sale documents here. The amount tendered is
    // entered after the line and before the save.
    anchorBolts(d);
    d.setTendered(500);
    saved(d);
    return tillReceipt(b.state, d, d.lines.keptRowSet());
}

report::Report dispatch(PrintBook& b, DispatchDocument::Kind kind)
{
    DispatchDocument d(b.db(), b.state, kind);
    d.newDocument();
    d.date = Day;
    d.setPartyCode(QString::number(test::StarTraders));
    // Only a gate pass is given a challan number and date. No challan is saved in this book, so
    // DC-5 is simply text for the print and refers to no document.
    if (!d.isChallan()) {
        d.edit(u"challanNo", QStringLiteral("DC-5"));
        d.edit(u"challanDate", QStringLiteral("05-08-2026"));
    }
    anchorBolts(d);
    saved(d);
    return dispatchReport(b.state, d, d.lines.keptRowSet(), b.logo());
}

report::Report quotationOrder(PrintBook& b, QuotationOrder::Kind kind)
{
    QuotationOrder d(b.db(), b.state, kind);
    d.newDocument();
    d.date = Day;
    d.setPartyCode(QString::number(test::StarTraders));
    // A quotation gets no order number; the sale order, the other kind made here, does.
    if (!d.isQuotation())
        d.edit(u"orderNo", QStringLiteral("PO-77"));
    anchorBolts(d);
    saved(d);
    return quotationOrderReport(b.state, d, d.lines.keptRowSet(), b.logo());
}

// A receipt or payment of money: settling the party's invoice or bill
// (RecPay, and the ledger voucher), or of petty lines (RecPayPetty).
report::Report moneyVoucher(PrintBook& b, int type, const QString& layout)
{
    // Two questions sort the four types: cash or bank, receipt or payment. A bank payment, for
    // example, is false in both. The type must be one of the four, as another one would be treated
    // as a bank payment.
    const bool cash = type == tran::CashReceipt || type == tran::CashPayment;
    const bool receipt = type == tran::CashReceipt || type == tran::BankReceipt;
    // The layout asked decides what is saved. Only RecPayPetty needs petty lines; for any other
    // layout, the ledger voucher included, a settlement is made.
    const bool petty = layout == QStringLiteral("RecPayPetty");
    qint64 tranNo = 0;
    if (petty) {
        // Held through the common base so that the steps below are written once for cash and bank.
        std::unique_ptr<MoneyVoucher> v;
        if (cash)
            v = std::make_unique<CashVoucher>(b.db(), b.state, type);
        else
            v = std::make_unique<BankVoucher>(b.db(), b.state, type);
        v->newDocument();
        v->date = Day;
        v->setMoneyCode(cash ? QStringLiteral("10001001") : QString::number(test::CityBank));
        // Petty mode is switched on before the petty line is entered, and the account the money
        // moves through is already set by then.
        v->setPettyMode(true);
        v->acceptPettyEdit(0, PettyLines::AccCodeCol, QStringLiteral("50001002"));
        v->acceptPettyEdit(0, PettyLines::AmountCol, QStringLiteral("100"));
        tranNo = saved(*v);
    } else {
        // A settlement needs something to settle: a receipt gets a sale invoice, a payment a
        // purchase bill. The invoice is then named by its number 1 and the bill by V-1, and 100 is
        // paid against it.
        if (receipt)
            requireSaved(test::saleInvoice(b.counter(), Day, QStringLiteral("3")));
        else
            requireSaved(test::purchaseBill(b.counter(), Day, QStringLiteral("3")));
        // The helper returns a refusal or nothing, so the key comes back through the pointer
        // passed last.
        requireSaved(test::settlement(b.counter(), type, Day, receipt ? QStringLiteral("1") : QStringLiteral("V-1"),
                                      QStringLiteral("100"), {}, &tranNo));
    }
    return voucherOr(b, type, tranNo, layout, [&] {
        b.state.PrintTranType = type;
        // The two kinds of note read different rows, so this choice and the flag given to
        // receiptNoteReport() must follow the same petty value.
        b.state.PrintRst = petty ? pettyNoteRows(b.db(), b.state, tranNo, type)
                                 : settlementNoteRows(b.db(), b.state, tranNo, type);
        return receiptNoteReport(b.state, petty);
    });
}

report::Report journal(PrintBook& b, const QString& layout)
{
    JournalVoucher v(b.db(), b.state);
    v.newDocument();
    v.date = Day;
    using Col = DoubleEntryLines::Column;
    // A debit of 100 and a credit of 100, so the voucher balances.
    v.lines.acceptEdit(0, Col::AccCodeCol, QStringLiteral("10001001"));
    v.lines.acceptEdit(0, Col::DebitCol, QStringLiteral("100"));
    v.lines.acceptEdit(1, Col::AccCodeCol, QString::number(test::StarTraders));
    v.lines.acceptEdit(1, Col::CreditCol, QStringLiteral("100"));
    const qint64 tranNo = saved(v);
    // The lambda only throws, so its return type is written out; left to deduction it would be
    // void and would not fit the function type. It runs only if the table gives the journal a
    // layout other than its voucher.
    return voucherOr(b, v.tranType(), tranNo, layout,
                     [&]() -> report::Report { throw std::runtime_error("a journal prints only its voucher"); });
}

// Five pumps made of three anchor bolts.
report::Report production(PrintBook& b, const QString& layout)
{
    Production d(b.db(), b.state);
    d.newDocument();
    d.date = Day;
    // The components are entered before the product, because the product's rate below is worked
    // out from their total cost.
    d.components.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1"));
    d.components.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("3"));
    d.product.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("P-1"));
    d.product.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("5"));
    // Spreads the cost of the components over the five pumps, rounded to two decimals. If the
    // three bolts cost 120 in total, each pump is entered at 24.00.
    d.product.acceptEdit(0, ItemDocument::RateCol, QString::number(d.totalCost() / 5, 'f', 2));
    const qint64 tranNo = saved(d);
    return voucherOr(b, d.tranType(), tranNo, layout,
                     [&] { return productionNote(b.state, d, productionNoteRows(b.db(), d.PrintTranNo)); });
}

// Three anchor bolts added at, taken from or moved to Yard.
report::Report stockDocument(PrintBook& b, std::unique_ptr<StockDocument> d, const QString& layout)
{
    // The document is owned here and used through the base that transfers and adjustments share.
    // Its type is needed before any field is set, since it decides which field takes the store.
    const bool move = d->tranType() == tran::Transfer;
    d->newDocument();
    d->date = Day;
    // A transfer names the store it moves to, an adjustment the store it changes. The source store
    // of a transfer stays as newDocument() set it.
    d->edit(move ? u"locationTo" : u"location", QStringLiteral("Yard"));
    d->stock.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1"));
    d->stock.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("3"));
    const qint64 tranNo = saved(*d);
    return voucherOr(b, d->tranType(), tranNo, layout,
                     [&] { return stockDocumentReport(b.state, *d, d->stock.lines.keptRowSet(), b.logo()); });
}

// What prints each type's documents, by the window the table of document
// types gives the type. The layouts come from the table: a layout added to a
// type's row is printed here without a new line.
const QList<std::pair<QString, PrintOfSaved>>& documentPrints()
{
    using Q = QuotationOrder::Kind;
    using D = DispatchDocument::Kind;
    using A = Adjustment::Kind;
    // Built on the first call and kept until the program ends, so the pointers that printOf()
    // returns stay valid. Functions that need a type or a kind as well are wrapped in lambdas to
    // fit the common signature. Entries are found by name, so their order does not matter.
    static const QList<std::pair<QString, PrintOfSaved>> prints = {
        {"OpeningBalancesAcc", accountsOpening},
        {"OpeningBalancesInv", stockOpening},
        {"GatePassesIn", inwardGatePass},
        {"PurchaseBillsSimple", purchaseBill},
        {"PurchaseReturns", purchaseReturn},
        {"BankPayments", [](PrintBook& b, const QString& l) { return moneyVoucher(b, tran::BankPayment, l); }},
        {"CashPayments", [](PrintBook& b, const QString& l) { return moneyVoucher(b, tran::CashPayment, l); }},
        {"GatePassesOut", [](PrintBook& b, const QString&) { return dispatch(b, D::OutwardGatePass); }},
        {"SaleInvoicesSimple", saleInvoice},
        {"SaleInvoicesPOS", counterSale},
        {"SaleReturns", saleReturn},
        {"BankReceipts", [](PrintBook& b, const QString& l) { return moneyVoucher(b, tran::BankReceipt, l); }},
        {"CashReceipts", [](PrintBook& b, const QString& l) { return moneyVoucher(b, tran::CashReceipt, l); }},
        {"GeneralJournal", journal},
        {"Production", production},
        {"InventoryTransfers",
         [](PrintBook& b, const QString& l) { return stockDocument(b, std::make_unique<Transfer>(b.db(), b.state), l); }},
        {"AddInventory",
         [](PrintBook& b, const QString& l) {
             return stockDocument(b, std::make_unique<Adjustment>(b.db(), b.state, A::Add), l);
         }},
        {"ReduceInventory",
         [](PrintBook& b, const QString& l) {
             return stockDocument(b, std::make_unique<Adjustment>(b.db(), b.state, A::Reduce), l);
         }},
        {"Quotations", [](PrintBook& b, const QString&) { return quotationOrder(b, Q::Quotation); }},
        {"PurchaseOrders", purchaseOrder},
        {"SaleOrders", [](PrintBook& b, const QString&) { return quotationOrder(b, Q::SaleOrder); }},
        {"DeliveryChallans", [](PrintBook& b, const QString&) { return dispatch(b, D::DeliveryChallan); }},
    };
    return prints;
}

const PrintOfSaved* printOf(const QString& window)
{
    // The entry is bound by reference on purpose: the address of a copy would be useless once the
    // loop moves on.
    for (const auto& [name, print] : documentPrints())
        if (name == window)
            return &print;
    // A null result means that the table has a window without a print here. The test slot reports
    // it by name, so a new type cannot go unprinted unnoticed.
    return nullptr;
}

} // namespace

// Every print of every document type, made once from a saved document: the
// pairs of type and layout are the table of document types', so a type or a
// layout added to it is printed here.
class DocumentPrintsTest : public QObject {
    Q_OBJECT

private slots:
    // Each print names a type of the table that prints.
    void everyPrintIsOfATypeThatPrints()
    {
        // Looks from this list back to the table. A misspelt or outdated name would otherwise go
        // unseen, because the other test only asks for names that the table has.
        for (const auto& [window, print] : documentPrints()) {
            // An unknown window gives null, so the pointer is tested before its layouts are read.
            const DocumentType* type = documentTypeOfWindow(window);
            QVERIFY2(type && !type->layouts.isEmpty(), qPrintable(window));
        }
    }

    // The print starts without a refusal of its layout (a caption naming no
    // control of it) and lays out at least one page, on both engines. The
    // rows follow the table: its types in their order, each type's layouts in
    // theirs.
    void eachLayoutOfEachTypePrintsASavedDocument_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("layout");
        // A type without layouts adds no row. The row's name starts with the type number, which
        // keeps rows apart even if two types were to share a window and a layout.
        for (const DocumentType& t : documentTypes())
            for (const QString& layout : t.layouts)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(t.tranType).arg(t.window, layout)))
                    << t.window << layout;
    }

    void eachLayoutOfEachTypePrintsASavedDocument()
    {
        QFETCH(QString, window);
        QFETCH(QString, layout);
        const PrintOfSaved* print = printOf(window);
        QVERIFY2(print, qPrintable(QStringLiteral("No print of %1 is registered in this test.").arg(window)));
        // A new book for each row: the numbers 1 and V-1 used above rely on there being no earlier
        // documents.
        PrintBook b;
        try {
            const report::Report r = (*print)(b, layout);
            // Several of the functions ignore the layout they are given and print the only one
            // they know. If the table gained a second layout for such a type, the names would
            // differ here and the row would fail.
            QCOMPARE(r.layout.name, layout);
            QVERIFY(!r.pages().pages.isEmpty());
        } catch (const report::LayoutError& e) {
            // The refusal of a layout has its own handler ahead of the general one, so that its
            // message() is shown with a prefix that sets it apart from a failed save.
            QFAIL(qPrintable(QStringLiteral("refused: ") + e.message()));
        } catch (const std::exception& e) {
            // Takes in what requireSaved() throws, as well as a layout that no invoice format
            // prints.
            QFAIL(e.what());
        }
    }
};

KAVRI_TEST_MAIN(DocumentPrintsTest)
#include "tst_documentprints.moc"
