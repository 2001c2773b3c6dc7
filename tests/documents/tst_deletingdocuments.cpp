#include "documents/bank_voucher/bankvoucher.h"
#include "documents/cash_voucher/cashvoucher.h"
#include "documents/dispatch/conversions.h"
#include "documents/dispatch/invoicing.h"
#include "documents/pos_return/salereturn.h"
#include "documents/purchase/purchasebill.h"
#include "documents/purchase/purchasereturn.h"
#include "documents/purchase_order/inwardgatepass.h"
#include "documents/purchase_order/purchaseconversions.h"
#include "documents/purchase_order/purchaseorder.h"
#include "documents/quotation_order/orderconversions.h"
#include "documents/sale_invoice/conversion.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "platform/db/db.h"
#include "support/postdocument.h"
#include "support/racingsaves.h"
#include "support/settlementtyping.h"
#include "support/signedinbook.h"
#include "support/yearholdingtoday.h"

#include <QtTest>

#include <memory>
#include <type_traits>

using namespace kavri;
using namespace kavri::documents;

namespace {

constexpr qint64 Star = 12001002;
constexpr qint64 Delta = 21001002;
constexpr qint64 CityBank = 11001001;

// How a document comes to stand on another.
enum class Stand {
    CashReceipt, BankReceipt, SaleReturn, CashPayment, PurchaseReturn, // settlements
    BillFromOrder, BillFromGatePass, OrderFromQuotation, ChallanFromOrder, InvoiceFromChallan,
    GatePassFromInvoice, GatePassFromChallan, // conversions
};

// The document stood on and the one standing on it.
struct Pair {
    qint64 source = 0;
    int sourceType = 0;
    qint64 dependent = 0;
    int dependentType = 0;
};

} // namespace

Q_DECLARE_METATYPE(Stand)

// Ruling: a document that another one stands on is not deleted while that
// other one stands. The refusal names it, before the question and again
// inside the delete's transaction; once it is gone (or, for a settlement,
// cancelled) the delete goes through.
class DeletingDocumentsTest : public QObject {
    Q_OBJECT

    // Star Traders buys anchor bolts at 100.00; Delta Supplies sells them
    // at 80.00. Every document is dated today, in a year that holds today
    // (conversions are dated today).
    struct Fixture : test::SignedInBook {
        Fixture()
        {
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            db().exec(QStringLiteral("UPDATE StockLevel3 SET PurchasePrice = 80 WHERE ItemCode = 'A-1'"));
            test::addParty(db(), CityBank, QStringLiteral("City Bank"));
            test::addParty(db(), Star, QStringLiteral("Star Traders"));
            test::addParty(db(), Delta, QStringLiteral("Delta Supplies"));
            reloadLists();
            state.InvLedgerPurchase = 0;
            test::moveYearToHoldToday(*this);
        }
        static void line(ItemDocument& d)
        {
            d.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1"));
            d.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("10"));
            d.recomputeTotals();
        }
        qint64 saved(DocumentModel& d)
        {
            return test::postedOrWarned(d) ? d.LastSavedTranNo : 0;
        }
        qint64 invoice()
        {
            SaleInvoice d(db(), state);
            d.newDocument();
            d.setPartyCode(QString::number(Star));
            line(d);
            return saved(d);
        }
        qint64 bill()
        {
            PurchaseBill d(db(), state);
            d.newDocument();
            d.setPartyCode(QString::number(Delta));
            d.edit(u"vendorInvoiceNo", QStringLiteral("V-1"));
            line(d);
            return saved(d);
        }
        qint64 voucher(int type, const QString& settled)
        {
            std::unique_ptr<MoneyVoucher> v;
            if (type == tran::CashReceipt || type == tran::CashPayment)
                v = std::make_unique<CashVoucher>(db(), state, type);
            else
                v = std::make_unique<BankVoucher>(db(), state, type);
            v->newDocument();
            const bool cash = type == tran::CashReceipt || type == tran::CashPayment;
            v->setMoneyCode(cash ? QStringLiteral("10001001") : QString::number(CityBank));
            v->setPartyCode(QString::number(type == tran::CashPayment ? Delta : Star));
            if (!test::typeSettlement(*v, 0, {settled, QStringLiteral("100")}))
                return 0;
            return saved(*v);
        }
        qint64 saleReturn()
        {
            SaleReturn r(db(), state);
            r.newDocument();
            r.setPartyCode(QString::number(Star));
            r.edit(u"invoiceNo", QStringLiteral("1"));
            r.ReturnSourceLookup();
            r.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1"));
            r.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("1"));
            r.ComputeTotals();
            return saved(r);
        }
        qint64 purchaseReturn()
        {
            PurchaseReturn r(db(), state);
            r.newDocument();
            r.setPartyCode(QString::number(Delta));
            r.edit(u"billNo", QStringLiteral("1"));
            r.ReturnSourceLookup();
            r.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1"));
            r.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("1"));
            r.ComputeTotals();
            return saved(r);
        }
        template <class Document, class... Args>
        qint64 itemDocument(Args&&... args)
        {
            Document d(db(), state, std::forward<Args>(args)...);
            d.newDocument();
            if constexpr (std::is_same_v<Document, QuotationOrder>)
                if (!d.isQuotation())
                    d.edit(u"orderNo", QStringLiteral("PO-77")); // the customer's order a sale order needs
            d.setPartyCode(QString::number(std::is_same_v<Document, QuotationOrder> || std::is_same_v<Document, DispatchDocument>
                                               ? Star
                                               : Delta));
            line(d);
            return saved(d);
        }
        static qint64 made(Outcome refused, const ConvertedDocument& into)
        {
            if (refused)
                qWarning("not converted: %s", qPrintable(refused->text));
            return refused ? 0 : into.tranNo;
        }

        // The source and the document that comes to stand on it.
        Pair standOn(Stand how)
        {
            ConvertedDocument into;
            using K = DispatchDocument::Kind;
            switch (how) {
            case Stand::CashReceipt:
                return {invoice(), tran::SaleInvoice, voucher(tran::CashReceipt, QStringLiteral("1")), tran::CashReceipt};
            case Stand::BankReceipt:
                return {invoice(), tran::SaleInvoice, voucher(tran::BankReceipt, QStringLiteral("1")), tran::BankReceipt};
            case Stand::SaleReturn:
                return {invoice(), tran::SaleInvoice, saleReturn(), tran::SaleReturn};
            case Stand::CashPayment:
                return {bill(), tran::PurchaseBill, voucher(tran::CashPayment, QStringLiteral("V-1")), tran::CashPayment};
            case Stand::PurchaseReturn:
                return {bill(), tran::PurchaseBill, purchaseReturn(), tran::PurchaseReturn};
            case Stand::BillFromOrder: {
                const qint64 order = itemDocument<PurchaseOrder>();
                return {order, tran::PurchaseOrder,
                        made(convertPurchaseDocument(db(), state, tran::PurchaseOrder, order, tran::PurchaseBill, &into), into),
                        tran::PurchaseBill};
            }
            case Stand::BillFromGatePass: {
                const qint64 pass = itemDocument<InwardGatePass>();
                return {pass, tran::InwardGatePass,
                        made(convertPurchaseDocument(db(), state, tran::InwardGatePass, pass, tran::PurchaseBill, &into), into),
                        tran::PurchaseBill};
            }
            case Stand::OrderFromQuotation: {
                const qint64 quotation = itemDocument<QuotationOrder>(QuotationOrder::Kind::Quotation);
                return {quotation, tran::Quotation,
                        made(convertQuotationOrder(db(), state, quotation, QuotationOrder::Kind::Quotation, tran::SaleOrder,
                                                   {QStringLiteral("PO-77"), {}}, &into),
                             into),
                        tran::SaleOrder};
            }
            case Stand::ChallanFromOrder: {
                const qint64 order = itemDocument<QuotationOrder>(QuotationOrder::Kind::SaleOrder);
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
                return {sold, tran::SaleInvoice, made(convertSaleInvoice(db(), state, sold, K::OutwardGatePass, &into), into),
                        tran::OutwardGatePass};
            }
            case Stand::GatePassFromChallan: {
                const qint64 challan = itemDocument<DispatchDocument>(K::DeliveryChallan);
                return {challan, tran::DeliveryChallan, made(convertChallanToGatePass(db(), state, challan, &into), into),
                        tran::OutwardGatePass};
            }
            }
            return {};
        }
        bool exists(qint64 tranNo)
        {
            return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranNo = ?"), {tranNo}).toInt() == 1;
        }
    };

private slots:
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
        DocumentModel source(f.db(), f.state, documentType(p.sourceType));
        QVERIFY(!source.open(p.source));
        // Refused before the question, and by the delete itself.
        const Outcome asked = source.checkDelete();
        QVERIFY(asked);
        QCOMPARE(asked->title, QStringLiteral("Cannot Delete"));
        QCOMPARE(asked->text, message);
        const Outcome removed = source.remove();
        QVERIFY(removed);
        QCOMPARE(removed->text, message);
        QVERIFY(f.exists(p.source));
        // The one standing on it goes; a receipt or payment may be cancelled
        // instead (it keeps its rows, which count no more).
        if (cancelFrees) {
            f.db().exec(QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE TranNo = ?"), {p.dependent});
            shell::refreshLineCopies(f.db(), p.dependent);
        } else {
            DocumentModel dependent(f.db(), f.state, documentType(p.dependentType));
            QVERIFY(!dependent.open(p.dependent));
            QVERIFY(!dependent.checkDelete());
            QVERIFY(!dependent.remove());
        }
        QVERIFY(!source.checkDelete());
        QVERIFY(!source.remove());
        QVERIFY(!f.exists(p.source));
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
        QVERIFY(!shown.checkDelete());
        auto other = f.book.openAnother();
        shell::AppState state;
        test::signInOn(*other, state);
        CashVoucher v(*other, state, tran::CashReceipt);
        v.newDocument();
        v.setMoneyCode(QStringLiteral("10001001"));
        v.setPartyCode(QString::number(Star));
        QVERIFY(test::typeSettlement(v, 0, {QStringLiteral("1"), QStringLiteral("100")}));
        QVERIFY(!test::saveVoucher(v));
        QCOMPARE(shown.remove()->text, QStringLiteral("Cash Receipt No. 1 settles this sale invoice."));
        QVERIFY(f.exists(sold));
    }

    // A receipt and the delete of its invoice at one moment: one of them.
    void aReceiptAndTheDeleteOfItsInvoiceAtOnce()
    {
        Fixture f;
        const qint64 sold = f.invoice();
        const test::RaceOutcome race = test::raceTwoSaves(
            f.book,
            [&] {
                CashVoucher v(f.db(), f.state, tran::CashReceipt);
                v.newDocument();
                v.setMoneyCode(QStringLiteral("10001001"));
                v.setPartyCode(QString::number(Star));
                if (!test::typeSettlement(v, 0, {QStringLiteral("1"), QStringLiteral("100")}))
                    return Outcome(cannotSave(QStringLiteral("not typed")));
                return test::saveVoucher(v);
            },
            [sold](db::Db& db, shell::AppState& state, const std::function<void()>& checked) {
                SaleInvoice shown(db, state);
                if (Outcome missing = shown.open(sold))
                    return missing;
                if (Outcome refused = shown.checkDelete())
                    return refused;
                checked();
                return shown.remove();
            });
        QVERIFY2(race.crashed.isEmpty(), qPrintable(race.crashed));
        QVERIFY(!race.first);
        QVERIFY(race.second);
        QCOMPARE(race.second->text, QStringLiteral("Cash Receipt No. 1 settles this sale invoice."));
        QVERIFY(f.exists(sold));
        KAVRI_VERIFY_CONSISTENT(f.book);
    }
};

KAVRI_GUILESS_TEST_MAIN(DeletingDocumentsTest)
#include "tst_deletingdocuments.moc"
