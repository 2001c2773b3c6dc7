// The item documents' models took what their windows refuse: a quantity and
// a rate typed on a line whose item code was refused (empty or unknown) were
// taken on the line without an item, the checks passed, and the save wrote
// the total of that line while it dropped the line itself, so that the
// document's total was not that of its item lines.

#include "documents/adjustments/adjustment.h"
#include "documents/adjustments/transfer.h"
#include "documents/dispatch/dispatchdocument.h"
#include "documents/journal/openingstock.h"
#include "documents/pos_return/posinvoice.h"
#include "documents/production/billofmaterial.h"
#include "documents/production/production.h"
#include "documents/purchase_order/inwardgatepass.h"
#include "documents/purchase_order/purchaseorder.h"
#include "documents/quotation_order/quotationorder.h"
#include "support/postdocument.h"
#include "support/testbook.h"
#include "support/tradingbook.h"

#include <QtTest>

#include <functional>
#include <memory>

using namespace kavri;
using namespace kavri::documents;

namespace {

constexpr int Yard = 2;
constexpr int Blank = 1; // the line left without an item, beside the real one

// The refusal the grid gives a quantity typed on a line without an item.
const Failure QuantityWithoutItem{QStringLiteral("Select Inventory Item"),
                                  QStringLiteral("Select inventory item before entering quantity. If you want to enter "
                                                 "a service, then give 'Service' in Item Code Column.")};

// A document of one kind, typed so that it saves: one line of anchor bolts
// (row 0), the next line blank; its grid, and what its window does just
// before a save (the counter's tender).
struct Typed {
    std::unique_ptr<DocumentModel> document;
    ItemLineEditor* grid = nullptr;
    std::function<void()> beforeSave = [] {};
};

struct Book : test::TradingBook {
    Book()
    {
        test::addItem(db(), QStringLiteral("P-1"), QStringLiteral("Pump"), 500);
        db().insert(QStringLiteral("StockLocation"), {QStringLiteral("LocationID"), QStringLiteral("LocationName")},
                    {Yard, QStringLiteral("Yard")});
        reloadLists();
    }
    test::Counter here() { return {db(), state}; }
    int count(const char* table)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
    // Documents, item lines and ledger lines in the book.
    QList<int> written() { return {count("Transactions"), count("StockFlow"), count("SubTransactions")}; }
};

void typeLine(ItemLineEditor& grid, const QString& rate = {})
{
    grid.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1"), nullptr);
    grid.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("2"), nullptr);
    if (!rate.isEmpty())
        grid.acceptEdit(0, ItemDocument::RateCol, rate, nullptr);
}

template <class Document, class... Args>
Typed started(Book& b, Args&&... args)
{
    auto d = std::make_unique<Document>(b.db(), b.state, std::forward<Args>(args)...);
    d->newDocument();
    Typed t;
    if constexpr (std::is_base_of_v<ItemDocument, Document>)
        t.grid = d.get();
    t.document = std::move(d);
    return t;
}

// An item document for a party of its side, with a line at the side's price.
template <class Document, class... Args>
Typed forParty(Book& b, qint64 party, Args&&... args)
{
    Typed t = started<Document>(b, std::forward<Args>(args)...);
    auto& d = static_cast<Document&>(*t.document);
    d.setPartyCode(QString::number(party));
    if constexpr (std::is_same_v<Document, QuotationOrder>)
        if (!d.isQuotation())
            d.edit(u"orderNo", QStringLiteral("PO-77"));
    if constexpr (std::is_base_of_v<PurchaseDocument, Document>)
        d.edit(u"vendorInvoiceNo", QStringLiteral("V-9"));
    return t;
}

// A return of the sale or purchase No. 1 saved before it (none, without
// its grid, when that was refused).
template <class Return>
Typed returned(Book& b, qint64 party, QStringView number, Outcome saved)
{
    if (saved) {
        qWarning("%s", qPrintable(saved->text));
        return {};
    }
    Typed t = started<Return>(b);
    auto& d = static_cast<Return&>(*t.document);
    d.setPartyCode(QString::number(party));
    d.edit(number, QStringLiteral("1"));
    d.ReturnSourceLookup();
    typeLine(d);
    return t;
}

template <class Stock, class... Args>
Typed stockDocument(Book& b, Args&&... args)
{
    Typed t = started<Stock>(b, std::forward<Args>(args)...);
    auto& d = static_cast<Stock&>(*t.document);
    if constexpr (std::is_same_v<Stock, Transfer>)
        d.edit(u"locationTo", QStringLiteral("Yard"));
    t.grid = &d.stock;
    typeLine(d.stock, QStringLiteral("10"));
    return t;
}

// Every document with item lines, typed to save.
const QMap<QString, std::function<Typed(Book&)>>& kinds()
{
    using K = DispatchDocument::Kind;
    using Q = QuotationOrder::Kind;
    static const QMap<QString, std::function<Typed(Book&)>> all = {
        {QStringLiteral("sale invoice"),
         [](Book& b) {
             Typed t = forParty<SaleInvoice>(b, test::StarTraders);
             typeLine(*t.grid);
             return t;
         }},
        {QStringLiteral("counter sale"),
         [](Book& b) {
             Typed t = started<PosInvoice>(b);
             auto* sale = static_cast<PosInvoice*>(t.document.get());
             typeLine(*sale);
             t.beforeSave = [sale] { sale->setTendered(sale->totals().netTotal); };
             return t;
         }},
        {QStringLiteral("sale return"),
         [](Book& b) {
             return returned<SaleReturn>(b, test::StarTraders, u"invoiceNo",
                                         test::saleInvoice(b.here(), test::testDay(), QStringLiteral("5")));
         }},
        {QStringLiteral("purchase bill"),
         [](Book& b) {
             Typed t = forParty<PurchaseBill>(b, test::DeltaSupplies);
             typeLine(*t.grid);
             return t;
         }},
        {QStringLiteral("purchase return"),
         [](Book& b) {
             return returned<PurchaseReturn>(b, test::DeltaSupplies, u"billNo",
                                             test::purchaseBill(b.here(), test::testDay(), QStringLiteral("5")));
         }},
        {QStringLiteral("quotation"),
         [](Book& b) {
             Typed t = forParty<QuotationOrder>(b, test::StarTraders, Q::Quotation);
             typeLine(*t.grid);
             return t;
         }},
        {QStringLiteral("sale order"),
         [](Book& b) {
             Typed t = forParty<QuotationOrder>(b, test::StarTraders, Q::SaleOrder);
             typeLine(*t.grid);
             return t;
         }},
        {QStringLiteral("purchase order"),
         [](Book& b) {
             Typed t = forParty<PurchaseOrder>(b, test::DeltaSupplies);
             typeLine(*t.grid);
             return t;
         }},
        {QStringLiteral("inward gate pass"),
         [](Book& b) {
             Typed t = forParty<InwardGatePass>(b, test::DeltaSupplies);
             typeLine(*t.grid);
             return t;
         }},
        {QStringLiteral("outward gate pass"),
         [](Book& b) {
             Typed t = forParty<DispatchDocument>(b, test::StarTraders, K::OutwardGatePass);
             typeLine(*t.grid);
             return t;
         }},
        {QStringLiteral("delivery challan"),
         [](Book& b) {
             Typed t = forParty<DispatchDocument>(b, test::StarTraders, K::DeliveryChallan);
             typeLine(*t.grid);
             return t;
         }},
        {QStringLiteral("add adjustment"), [](Book& b) { return stockDocument<Adjustment>(b, Adjustment::Kind::Add); }},
        {QStringLiteral("reduce adjustment"),
         [](Book& b) { return stockDocument<Adjustment>(b, Adjustment::Kind::Reduce); }},
        {QStringLiteral("inventory transfer"), [](Book& b) { return stockDocument<Transfer>(b); }},
        {QStringLiteral("production voucher"),
         [](Book& b) {
             Typed t = started<Production>(b);
             auto& d = static_cast<Production&>(*t.document);
             typeLine(d.components, QStringLiteral("10")); // 20.00 of material
             d.product.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("P-1"));
             d.product.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("1"));
             d.product.acceptEdit(0, ItemDocument::RateCol, QStringLiteral("20"));
             t.grid = &d.components;
             return t;
         }},
        {QStringLiteral("bill of material"),
         [](Book& b) {
             Typed t = started<BillOfMaterial>(b);
             auto& d = static_cast<BillOfMaterial&>(*t.document);
             d.edit(u"productCode", QStringLiteral("P-1"));
             typeLine(d.components, QStringLiteral("10"));
             t.grid = &d.components;
             return t;
         }},
    };
    return all;
}

void everyKind()
{
    QTest::addColumn<QString>("kind");
    for (const QString& kind : kinds().keys())
        QTest::newRow(qPrintable(kind)) << kind;
}

} // namespace

class ItemLineFaultsTest : public QObject {
    Q_OBJECT

private slots:
    // A code refused (empty, unknown) leaves the line without an item; the
    // quantity and rate typed next were taken on it. Refused now with the
    // grid's message, the line as it was; the document saves the total of
    // the lines it keeps.
    void aFigureTypedOnALineWithoutAnItemIsRefused_data() { everyKind(); }
    void aFigureTypedOnALineWithoutAnItemIsRefused()
    {
        QFETCH(QString, kind);
        Book b;
        Typed t = kinds()[kind](b);
        QVERIFY(t.grid);
        ItemLineEditor& grid = *t.grid;
        QVERIFY(!grid.itemLines().isBlank(0));
        const double gross = grid.itemLines().sum(QStringLiteral("GrossAmt"));
        QVERIFY(gross > 0);
        QVERIFY(!grid.acceptEdit(Blank, ItemDocument::ItemCodeCol, QString(), nullptr));
        QVERIFY(!grid.acceptEdit(Blank, ItemDocument::ItemCodeCol, QStringLiteral("NO-SUCH"), nullptr));
        std::optional<Failure> message;
        QVERIFY(!grid.acceptEdit(Blank, ItemDocument::QuantityCol, QStringLiteral("5"), &message));
        QVERIFY(message);
        QCOMPARE(*message, QuantityWithoutItem);
        message.reset();
        QVERIFY(!grid.acceptEdit(Blank, ItemDocument::RateCol, QStringLiteral("1000"), &message));
        QVERIFY(message);
        QCOMPARE(message->title, QStringLiteral("Select Inventory Item"));
        QVERIFY(message->text.startsWith(QLatin1String("Select inventory item before entering rate.")));
        const ItemLines& lines = grid.itemLines();
        QVERIFY(lines.isBlank(Blank));
        for (const QString& column : {lines.quantityColumn(), QStringLiteral("Rate"), QStringLiteral("GrossAmt")})
            QVERIFY2(lines.value(Blank, column).isNull(), qPrintable(column));
        QCOMPARE(lines.sum(QStringLiteral("GrossAmt")), gross);

        t.beforeSave();
        QVERIFY(test::postedOrWarned(*t.document));
        KAVRI_VERIFY_CONSISTENT(b.book);
    }

    // What a caller put on a line without an item, past the grid: the
    // checks and the save refuse the document with the grid's message,
    // naming the lines, and write nothing; without it, it saves.
    void aDocumentHoldingAFigureWithoutAnItemIsNotSaved_data() { everyKind(); }
    void aDocumentHoldingAFigureWithoutAnItemIsNotSaved()
    {
        QFETCH(QString, kind);
        Book b;
        Typed t = kinds()[kind](b);
        QVERIFY(t.grid);
        ItemLines& lines = t.grid->itemLines();
        lines.setValue(Blank, lines.quantityColumn(), 5.0);
        lines.setValue(Blank, QStringLiteral("Rate"), 1000.0);
        lines.computeLine(Blank);
        t.beforeSave();
        const QList<int> before = b.written();
        const Outcome checked = t.document->validate();
        QVERIFY(checked);
        QCOMPARE(*checked, QuantityWithoutItem);
        QCOMPARE(checked->field, DocumentModel::LinesField);
        const Outcome posted = t.document->post();
        QVERIFY(posted);
        QCOMPARE(*posted, QuantityWithoutItem);
        QCOMPARE(b.written(), before);
        QVERIFY(t.document->adding());

        lines.removeLine(Blank);
        t.grid->recomputeTotals();
        t.beforeSave();
        QVERIFY(test::postedOrWarned(*t.document));
        QVERIFY(b.written() != before);
        KAVRI_VERIFY_CONSISTENT(b.book);
    }

    // The opening stock of a year holds the stock grid too.
    void theOpeningStockTakesNoFigureWithoutAnItem()
    {
        Book b;
        OpeningStock opening(b.db(), b.state);
        opening.load(1);
        typeLine(opening.stock, QStringLiteral("10"));
        std::optional<Failure> message;
        QVERIFY(!opening.stock.acceptEdit(Blank, ItemDocument::QuantityCol, QStringLiteral("5"), &message));
        QVERIFY(message);
        QCOMPARE(*message, QuantityWithoutItem);
        QCOMPARE(opening.total(), 20.0);

        opening.stock.lines.setValue(Blank, QStringLiteral("StockIn"), 5.0);
        const QList<int> before = b.written();
        const Outcome refused = opening.save();
        QVERIFY(refused);
        QCOMPARE(*refused, QuantityWithoutItem);
        QCOMPARE(b.written(), before);
        opening.stock.lines.removeLine(Blank);
        QVERIFY(!opening.save());
        QCOMPARE(b.count("StockFlow"), before[1] + 1);
    }
};

KAVRI_GUILESS_TEST_MAIN(ItemLineFaultsTest)
#include "tst_itemlinefaults.moc"
