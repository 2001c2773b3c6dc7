/*
 * Builds pairs of documents where one settles or was converted from the other, then tries to
 * delete the source. Table-driven tests take each kind of pair through refusal, removal of the
 * dependent and a delete that succeeds, and check that a reused number revives no old link. Two
 * further tests bring in a receipt over a second connection, between the question and the delete.
 * Throughout, an empty Outcome means success and a filled one is a refusal, so `QVERIFY(!...)`
 * asserts that the step went through.
 */
#include "documents/dispatch/conversions.h"
#include "documents/dispatch/invoicing.h"
#include "documents/purchase_order/inwardgatepass.h"
#include "documents/purchase_order/purchaseconversions.h"
#include "documents/purchase_order/purchaseorder.h"
#include "documents/common/model/documentconversion.h"
#include "documents/quotation_order/orderconversions.h"
#include "documents/sale_invoice/conversion.h"
#include "shell/linecopies.h"
#include "support/racingsaves.h"
#include "support/tradingbook.h"

#include <QtTest>

#include <type_traits>

using namespace kavri;
using namespace kavri::documents;

namespace {

// How a document comes to stand on another.
enum class Stand {
    CashReceipt, BankReceipt, SaleReturn, CashPayment, PurchaseReturn, // settlements
    BillFromOrder, BillFromGatePass, OrderFromQuotation, ChallanFromOrder, InvoiceFromChallan,
    GatePassFromInvoice, GatePassFromChallan, ChallanFromInvoice, // conversions
};

// The document stood on and the one standing on it.
struct Pair {
    // Keys stay 0 when a save was refused, which the tests check before they go on.
    qint64 source = 0;
    int sourceType = 0;
    qint64 dependent = 0;
    int dependentType = 0;
};

} // namespace

// Lets QtTest carry a Stand in the data tables, through addColumn and QFETCH.
Q_DECLARE_METATYPE(Stand)

// Ruling: a document that another one stands on is not deleted while that
// other one stands. The refusal names it, before the question and again
// inside the delete's transaction; once it is gone (or, for a settlement,
// cancelled) the delete goes through.
class DeletingDocumentsTest : public QObject {
    Q_OBJECT

    // Every document is dated on the tests' day, which the program takes as
    // today (conversions are dated today).
    struct Fixture : test::TradingBook {
        test::Counter here() { return {db(), state}; }
        // The key a save wrote (read once the save has run), or 0 when refused.
        static qint64 made(const Outcome& refused, const qint64& tranNo)
        {
            // The caller sees only a 0, so the reason for the refusal is logged here.
            if (refused)
                qWarning("not saved: %s", qPrintable(refused->text));
            return refused ? 0 : tranNo;
        }
        // Passing the struct by reference matters: the conversion fills it while the other
        // argument is evaluated, in no fixed order, and tranNo is read only inside the body, after
        // both are done.
        static qint64 made(const Outcome& refused, const ConvertedDocument& into) { return made(refused, into.tranNo); }
        qint64 invoice()
        {
            qint64 t = 0;
            return made(test::saleInvoice(here(), test::testDay(), QStringLiteral("10"), &t), t);
        }
        qint64 bill()
        {
            qint64 t = 0;
            return made(test::purchaseBill(here(), test::testDay(), QStringLiteral("10"), &t), t);
        }
        // `settled` names the document being paid: standOn passes "1" for the receipts, the number
        // of the first invoice, and "V-1" for the payment of a bill.
        qint64 voucher(int type, const QString& settled)
        {
            qint64 t = 0;
            return made(test::settlement(here(), type, test::testDay(), settled, QStringLiteral("100"), {}, &t), t);
        }
        // Takes no source: the tests expect the return to settle the invoice or bill saved just
        // before it in the same book.
        qint64 goodsReturn(int type)
        {
            qint64 t = 0;
            return made(test::goodsReturn(here(), type, test::testDay(), QStringLiteral("1"), {}, &t), t);
        }
        // An order, quotation, challan or gate pass of ten anchor bolts.
        template <class Document, class... Args>
        qint64 itemDocument(Args&&... args)
        {
            // The forwarded arguments are the Kind for quotations, orders and dispatch documents;
            // purchase orders and inward gate passes are built without one.
            Document d(db(), state, std::forward<Args>(args)...);
            d.newDocument();
            // The compile-time test keeps isQuotation() from being compiled for document types
            // that need not have it; the inner one leaves quotations without an order number.
            if constexpr (std::is_same_v<Document, QuotationOrder>)
                if (!d.isQuotation())
                    d.edit(u"orderNo", QStringLiteral("PO-77")); // the customer's order a sale order needs
            // Documents of the selling side go to the customer, the purchase order and inward gate
            // pass to the supplier.
            constexpr bool sold = std::is_same_v<Document, QuotationOrder> || std::is_same_v<Document, DispatchDocument>;
            d.setPartyCode(QString::number(sold ? test::StarTraders : test::DeltaSupplies));
            test::typeLine(d, QStringLiteral("10"));
            qint64 t = 0;
            return made(test::saveTyped(d, {}, &t), t);
        }

        // The source and the document that comes to stand on it.
        Pair standOn(Stand how)
        {
            // Filled by whichever conversion runs below, then read through made() for the
            // dependent's key.
            ConvertedDocument into;
            using K = DispatchDocument::Kind;
            switch (how) {
            case Stand::CashReceipt:
                // A braced list is evaluated from left to right, so the invoice is saved before
                // the receipt that settles it. The same order holds for the other settlements; as
                // ordinary function arguments the two saves could run the other way round.
                return {invoice(), tran::SaleInvoice, voucher(tran::CashReceipt, QStringLiteral("1")), tran::CashReceipt};
            case Stand::BankReceipt:
                return {invoice(), tran::SaleInvoice, voucher(tran::BankReceipt, QStringLiteral("1")), tran::BankReceipt};
            case Stand::SaleReturn:
                return {invoice(), tran::SaleInvoice, goodsReturn(tran::SaleReturn), tran::SaleReturn};
            case Stand::CashPayment:
                return {bill(), tran::PurchaseBill, voucher(tran::CashPayment, QStringLiteral("V-1")), tran::CashPayment};
            case Stand::PurchaseReturn:
                return {bill(), tran::PurchaseBill, goodsReturn(tran::PurchaseReturn), tran::PurchaseReturn};
            case Stand::BillFromOrder: {
                // Saved into a local first because the key is needed twice, as the pair's source
                // and as the document to convert.
                const qint64 order = itemDocument<PurchaseOrder>();
                return {order, tran::PurchaseOrder,
                        made(convertPurchaseDocument(db(), state, tran::PurchaseOrder, order, tran::PurchaseBill, &into,
                                                     QStringLiteral("V-2")), into),
                        tran::PurchaseBill};
            }
            case Stand::BillFromGatePass: {
                const qint64 pass = itemDocument<InwardGatePass>();
                return {pass, tran::InwardGatePass,
                        made(convertPurchaseDocument(db(), state, tran::InwardGatePass, pass, tran::PurchaseBill, &into,
                                                     QStringLiteral("V-3")), into),
                        tran::PurchaseBill};
            }
            case Stand::OrderFromQuotation: {
                const qint64 quotation = itemDocument<QuotationOrder>(QuotationOrder::Kind::Quotation);
                // The sale order made here needs the customer's order number, which the quotation
                // does not carry, so the conversion is given it.
                return {quotation, tran::Quotation,
                        made(convertQuotationOrder(db(), state, quotation, QuotationOrder::Kind::Quotation, tran::SaleOrder,
                                                   {QStringLiteral("PO-77"), {}}, &into),
                             into),
                        tran::SaleOrder};
            }
            case Stand::ChallanFromOrder: {
                const qint64 order = itemDocument<QuotationOrder>(QuotationOrder::Kind::SaleOrder);
                // No order number is passed this time: itemDocument already put PO-77 on the sale
                // order.
                return {order, tran::SaleOrder,
                        made(convertQuotationOrder(db(), state, order, QuotationOrder::Kind::SaleOrder, tran::DeliveryChallan,
                                                   {}, &into),
                             into),
                        tran::DeliveryChallan};
            }
            case Stand::InvoiceFromChallan: {
                const qint64 challan = itemDocument<DispatchDocument>(K::DeliveryChallan);
                return {challan, tran::DeliveryChallan,
                        made(convertIntoSaleInvoice(db(), state, challan, K::DeliveryChallan, {}, &into), into),
                        tran::SaleInvoice};
            }
            case Stand::GatePassFromInvoice: {
                const qint64 sold = invoice();
                return {sold, tran::SaleInvoice, made(convertSaleInvoice(db(), state, sold, tran::OutwardGatePass, &into), into),
                        tran::OutwardGatePass};
            }
            case Stand::ChallanFromInvoice: {
                const qint64 sold = invoice();
                return {sold, tran::SaleInvoice, made(convertSaleInvoice(db(), state, sold, tran::DeliveryChallan, &into), into),
                        tran::DeliveryChallan};
            }
            case Stand::GatePassFromChallan: {
                const qint64 challan = itemDocument<DispatchDocument>(K::DeliveryChallan);
                return {challan, tran::DeliveryChallan, made(convertChallanToGatePass(db(), state, challan, &into), into),
                        tran::OutwardGatePass};
            }
            }
            // Reached only by a value outside the enum; the zero keys then fail the caller's first
            // check.
            return {};
        }
        // A document of a type that no conversion made: the next of its series.
        qint64 unrelated(int type)
        {
            using K = DispatchDocument::Kind;
            // Covers the five types that the conversions in standOn produce. Any other type falls
            // through to 0, which the caller's check on the key catches.
            switch (type) {
            case tran::PurchaseBill:
                return bill();
            case tran::SaleInvoice:
                return invoice();
            case tran::SaleOrder:
                return itemDocument<QuotationOrder>(QuotationOrder::Kind::SaleOrder);
            case tran::DeliveryChallan:
                return itemDocument<DispatchDocument>(K::DeliveryChallan);
            case tran::OutwardGatePass:
                return itemDocument<DispatchDocument>(K::OutwardGatePass);
            }
            return 0;
        }
        // TranNo is the key of a document across all types, DocNo its number within the series of
        // its type; the reuse test compares the latter.
        qint64 docNo(qint64 tranNo)
        {
            return db().scalar(QStringLiteral("SELECT DocNo FROM Transactions WHERE TranNo = ?"), {tranNo}).toLongLong();
        }
        bool exists(qint64 tranNo)
        {
            return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranNo = ?"), {tranNo}).toInt() == 1;
        }
    };

private slots:
    // Every message ends in No. 1 because each row runs on a fresh book, where the dependent is
    // the first of its type. cancelFrees is true for the two receipts and the payment, the
    // dependents this test cancels instead of deleting.
    void aDocumentStoodOnIsNotDeleted_data()
    {
        QTest::addColumn<Stand>("how");
        QTest::addColumn<bool>("cancelFrees");
        QTest::addColumn<QString>("message");
        QTest::newRow("an invoice a cash receipt settles")
            << Stand::CashReceipt << true << "Cash Receipt No. 1 settles this sale invoice.";
        QTest::newRow("an invoice a bank receipt settles")
            << Stand::BankReceipt << true << "Bank Receipt No. 1 settles this sale invoice.";
        QTest::newRow("an invoice a sale return settles")
            << Stand::SaleReturn << false << "Sale Return No. 1 settles this sale invoice.";
        QTest::newRow("a bill a cash payment settles")
            << Stand::CashPayment << true << "Cash Payment No. 1 settles this purchase bill.";
        QTest::newRow("a bill a purchase return settles")
            << Stand::PurchaseReturn << false << "Purchase Return No. 1 settles this purchase bill.";
        QTest::newRow("a purchase order made into a bill")
            << Stand::BillFromOrder << false << "Purchase Bill No. 1 was made from this purchase order.";
        QTest::newRow("a gate pass made into a bill")
            << Stand::BillFromGatePass << false << "Purchase Bill No. 1 was made from this inward gate pass.";
        QTest::newRow("a quotation made into a sale order")
            << Stand::OrderFromQuotation << false << "Sale Order No. 1 was made from this quotation.";
        QTest::newRow("a sale order made into a challan")
            << Stand::ChallanFromOrder << false << "Delivery Challan No. 1 was made from this sale order.";
        QTest::newRow("a challan made into an invoice")
            << Stand::InvoiceFromChallan << false << "Sale Invoice No. 1 was made from this delivery challan.";
        QTest::newRow("an invoice made into a gate pass")
            << Stand::GatePassFromInvoice << false << "Outward Gate Pass No. 1 was made from this sale invoice.";
        QTest::newRow("a challan made into a gate pass")
            << Stand::GatePassFromChallan << false << "Outward Gate Pass No. 1 was made from this delivery challan.";
        QTest::newRow("an invoice made into a challan")
            << Stand::ChallanFromInvoice << false << "Delivery Challan No. 1 was made from this sale invoice.";
    }

    void aDocumentStoodOnIsNotDeleted()
    {
        QFETCH(Stand, how);
        QFETCH(bool, cancelFrees);
        QFETCH(QString, message);
        Fixture f;
        const Pair p = f.standOn(how);
        QVERIFY(p.source > 0);
        QVERIFY(p.dependent > 0);
        // One general model serves all source types, chosen by documentType, so each row takes the
        // same path through open, checkDelete and remove.
        DocumentModel source(f.db(), f.state, documentType(p.sourceType));
        QVERIFY(!source.open(p.source));
        // Refused before the question, and by the delete itself.
        const Outcome asked = source.checkDelete();
        QVERIFY(asked);
        QCOMPARE(asked->title, QStringLiteral("Cannot Delete"));
        QCOMPARE(asked->text, message);
        // Called although the question was just refused, to show that the delete does not depend
        // on its caller having asked.
        const Outcome removed = source.remove();
        QVERIFY(removed);
        QCOMPARE(removed->text, message);
        QVERIFY(f.exists(p.source));
        // The one standing on it goes; a receipt or payment may be cancelled
        // instead (it keeps its rows, which count no more).
        if (cancelFrees) {
            // The flag is written straight to the row, past any document model, so the line copies
            // are refreshed by hand before the source is asked again.
            f.db().exec(QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE TranNo = ?"), {p.dependent});
            shell::refreshLineCopies(f.db(), p.dependent);
        } else {
            DocumentModel dependent(f.db(), f.state, documentType(p.dependentType));
            QVERIFY(!dependent.open(p.dependent));
            // Nothing stands on the dependent itself, so its own question and delete must both
            // pass.
            QVERIFY(!dependent.checkDelete());
            QVERIFY(!dependent.remove());
        }
        // The same model that was refused above is asked again without being reopened, so its
        // answer has to come from the book as it is now.
        QVERIFY(!source.checkDelete());
        QVERIFY(!source.remove());
        QVERIFY(!f.exists(p.source));
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // Once the document made from a source is deleted, another document of
    // its kind that takes its number was not made from the source: the
    // source may be deleted and converted again.
    void aConversionOutlivesNoTarget_data()
    {
        QTest::addColumn<Stand>("how");
        QTest::newRow("purchase order into a bill") << Stand::BillFromOrder;
        QTest::newRow("inward gate pass into a bill") << Stand::BillFromGatePass;
        QTest::newRow("quotation into a sale order") << Stand::OrderFromQuotation;
        QTest::newRow("sale order into a challan") << Stand::ChallanFromOrder;
        QTest::newRow("challan into an invoice") << Stand::InvoiceFromChallan;
        QTest::newRow("invoice into a gate pass") << Stand::GatePassFromInvoice;
        QTest::newRow("challan into a gate pass") << Stand::GatePassFromChallan;
        QTest::newRow("invoice into a challan") << Stand::ChallanFromInvoice;
    }

    void aConversionOutlivesNoTarget()
    {
        QFETCH(Stand, how);
        Fixture f;
        const Pair p = f.standOn(how);
        QVERIFY(p.source > 0 && p.dependent > 0);
        // Read before the delete, since the row that holds the number goes with the document.
        const qint64 number = f.docNo(p.dependent);
        {
            DocumentModel dependent(f.db(), f.state, documentType(p.dependentType));
            QVERIFY(!dependent.open(p.dependent));
            QVERIFY(!dependent.remove());
        }
        // For example, an order is made into Purchase Bill No. 1, that bill is deleted, and a bill
        // typed by hand becomes No. 1 again. A link kept by type and number alone would now point
        // to the wrong bill.
        const qint64 other = f.unrelated(p.dependentType);
        QVERIFY(other > 0);
        // The test proves nothing unless the number really is reused, so this is checked first.
        QCOMPARE(f.docNo(other), number); // the number the deleted one had
        DocumentModel source(f.db(), f.state, documentType(p.sourceType));
        QVERIFY(!source.open(p.source));
        // Conversion is asked about before the delete, while the source still exists; the question
        // leaves it in place.
        const Outcome converted = refuseConversion(source, p.dependentType);
        // The conditional keeps the text from being read when there is no refusal to take it from.
        QVERIFY2(!converted, converted ? qPrintable(converted->text) : "");
        const Outcome asked = source.checkDelete();
        QVERIFY2(!asked, asked ? qPrintable(asked->text) : "");
        QVERIFY(!source.remove());
        QVERIFY(!f.exists(p.source));
        // Deleting the source must not take along the document that merely shares the old number.
        QVERIFY(f.exists(other));
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // A receipt saved between the question and the delete: the delete asks
    // again inside its transaction.
    void theDeleteAsksAgainInsideItsTransaction()
    {
        Fixture f;
        const qint64 sold = f.invoice();
        SaleInvoice shown(f.db(), f.state);
        QVERIFY(!shown.open(sold));
        // Passes because nothing settles the invoice yet; the receipt below makes this answer out
        // of date.
        QVERIFY(!shown.checkDelete());
        // A second connection with its own signed-in state plays another user, so the open invoice
        // model hears nothing of the receipt.
        auto other = f.book.openAnother();
        shell::AppState state;
        test::signInOn(*other, state);
        QVERIFY(!test::settlement({*other, state}, tran::CashReceipt, test::testDay(), QStringLiteral("1"),
                                  QStringLiteral("100")));
        // checkDelete is not called again, so the refusal can only come from remove() itself.
        QCOMPARE(shown.remove()->text, QStringLiteral("Cash Receipt No. 1 settles this sale invoice."));
        QVERIFY(f.exists(sold));
    }

    // A receipt and the delete of its invoice at one moment: one of them.
    void aReceiptAndTheDeleteOfItsInvoiceAtOnce()
    {
        Fixture f;
        const qint64 sold = f.invoice();
        // The first save runs on the fixture's connection and the second on the one handed to it,
        // so neither shares a connection or state with the other.
        const test::RaceOutcome race = test::raceTwoSaves(
            f.book,
            [&] {
                return test::settlement(f.here(), tran::CashReceipt, test::testDay(), QStringLiteral("1"),
                                        QStringLiteral("100"));
            },
            [sold](db::Db& db, shell::AppState& state, const test::Checked& checked) {
                SaleInvoice shown(db, state);
                if (Outcome missing = shown.open(sold))
                    return missing;
                if (Outcome refused = shown.checkDelete())
                    return refused;
                // Signals that the question has passed, leaving the delete still to come. An early
                // return above skips the signal and hands back its refusal as the result.
                checked();
                return shown.remove();
            });
        QVERIFY2(race.crashed.isEmpty(), qPrintable(race.crashed));
        // Just one ending is accepted: the receipt is saved and the delete, though its question
        // had passed, is refused by name.
        QVERIFY(!race.first);
        QVERIFY(race.second);
        QCOMPARE(race.second->text, QStringLiteral("Cash Receipt No. 1 settles this sale invoice."));
        QVERIFY(f.exists(sold));
        KAVRI_VERIFY_CONSISTENT(f.book);
    }
};

KAVRI_GUILESS_TEST_MAIN(DeletingDocumentsTest)
#include "tst_deletingdocuments.moc"
