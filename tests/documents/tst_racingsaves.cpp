#include "documents/production/billofmaterial.h"
#include "documents/purchase_order/purchaseconversions.h"
#include "documents/purchase_order/purchaseorder.h"
#include "documents/sale_invoice/conversion.h"
#include "platform/core/format.h"
#include "support/racingsaves.h"
#include "support/tradingbook.h"

#include <QtTest>

#include <atomic>
#include <latch>
#include <thread>

using namespace kavri;
using namespace kavri::documents;

namespace {

using test::Checked;
using test::Counter;
using test::RaceOutcome;

const QDate Paid(2026, 9, 1);
const QDate Returned(2026, 8, 20);

// A bill of material for the product typed as `product`.
Outcome recipe(Counter c, const QString& product, const Checked& checked)
{
    BillOfMaterial b(c.db, c.state);
    b.newDocument();
    b.edit(u"productCode", product);
    b.components.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1"));
    b.components.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("2"));
    return test::saveTyped(b, checked, nullptr);
}

QString openFor(const QString& what, double balance)
{
    return QStringLiteral("%1 is open for %2 only. A voucher cannot settle more than the open balance of a document.")
        .arg(what, fmt::number(balance, fmt::BoxAmountGrouped).trimmed());
}

} // namespace

// Two counters saving at one moment documents that the same check guards:
// what is still open on an invoice or bill, one recipe per product, a
// source converted once into a kind. The second save's checks run before
// the first is written, its save after: it is refused with the check's own
// message and writes nothing.
class RacingSavesTest : public QObject {
    Q_OBJECT

    // Star Traders owes sale invoice 1 (A-1 10 x 100.00 = 1,000.00, 10
    // August); Delta Supplies is owed bill 1 (his invoice V-1, A-1 10 x
    // 80.00 = 800.00, 3 August).
    struct Fixture : test::TradingBook {
        Fixture()
        {
            test::addItem(db(), QStringLiteral("P-1"), QStringLiteral("Pump"), 500);
            reloadLists();
        }
        Counter here() { return {db(), state}; }
        void invoice(const QDate& date = QDate(2026, 8, 10))
        {
            const Outcome refused = test::saleInvoice(here(), date, QStringLiteral("10"), &invoiceTranNo);
            QVERIFY2(!refused, refused ? qPrintable(refused->text) : "");
        }
        void bill()
        {
            const Outcome refused = test::purchaseBill(here(), QDate(2026, 8, 3), QStringLiteral("10"));
            QVERIFY2(!refused, refused ? qPrintable(refused->text) : "");
        }
        qint64 purchaseOrder()
        {
            PurchaseOrder order(db(), state);
            order.newDocument();
            order.setPartyCode(QString::number(test::DeltaSupplies));
            test::typeLine(order, QStringLiteral("4"));
            qint64 made = 0;
            return test::saveTyped(order, {}, &made) ? 0 : made;
        }
        int count(int type)
        {
            return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ?"), {type}).toInt();
        }
        double settledOnInvoice()
        {
            return db().scalar(QStringLiteral("SELECT SUM(TotPayment) FROM AgingDr WHERE DocNo = 1 AND TranNo <> ?"),
                               {invoiceTranNo})
                .toDouble();
        }
        qint64 invoiceTranNo = 0;
    };

    static void verifySecondRefused(const RaceOutcome& race, const QString& message)
    {
        QVERIFY2(race.crashed.isEmpty(), qPrintable(race.crashed));
        QVERIFY2(!race.first, race.first ? qPrintable(race.first->text) : "");
        QVERIFY2(race.second, "both saves were written");
        QCOMPARE(race.second->title, QStringLiteral("Cannot Save"));
        QCOMPARE(race.second->text, message);
    }

private slots:
    // Two receipts settling one invoice in full: the second is told what is
    // open now. Cash against cash share a series; cash against bank do not,
    // so only the lock on the customer keeps them apart.
    void twoReceiptsSettleAnInvoiceOnce_data()
    {
        QTest::addColumn<int>("firstType");
        QTest::addColumn<int>("secondType");
        QTest::newRow("cash and cash") << int(tran::CashReceipt) << int(tran::CashReceipt);
        QTest::newRow("cash and bank") << int(tran::CashReceipt) << int(tran::BankReceipt);
    }

    void twoReceiptsSettleAnInvoiceOnce()
    {
        QFETCH(int, firstType);
        QFETCH(int, secondType);
        Fixture f;
        f.invoice();
        const auto receive = [](Counter c, int type, const Checked& checked) {
            return test::settlement(c, type, Paid, QStringLiteral("1"), QStringLiteral("1000"), checked);
        };
        const RaceOutcome race = test::raceTwoSaves(
            f.book, [&] { return receive(f.here(), firstType, {}); },
            [&](db::Db& db, shell::AppState& state, const Checked& checked) {
                return receive({db, state}, secondType, checked);
            });
        verifySecondRefused(race, openFor(QStringLiteral("Sale Invoice No. 1"), 0));
        QCOMPARE(f.count(tran::CashReceipt) + f.count(tran::BankReceipt), 1);
        QCOMPARE(f.settledOnInvoice(), 1000.0);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // A return and a receipt against one invoice, either one first.
    void aReturnAndAReceiptSettleAnInvoiceOnce_data()
    {
        QTest::addColumn<bool>("returnFirst");
        QTest::addColumn<QString>("message");
        QTest::newRow("the return first") << true << openFor(QStringLiteral("Sale Invoice No. 1"), 0);
        QTest::newRow("the receipt first")
            << false
            << QStringLiteral("The balance of this credit note (1,000.00) is greater than the balance of sale invoice No. "
                              "1 (0.00). Give the rest as amount received, or return less.");
    }

    void aReturnAndAReceiptSettleAnInvoiceOnce()
    {
        QFETCH(bool, returnFirst);
        QFETCH(QString, message);
        Fixture f;
        f.invoice();
        const auto byReturn = [](db::Db& db, shell::AppState& state, const Checked& checked) {
            return test::goodsReturn({db, state}, tran::SaleReturn, Returned, QStringLiteral("10"), checked);
        };
        const auto byReceipt = [](db::Db& db, shell::AppState& state, const Checked& checked) {
            return test::settlement({db, state}, tran::CashReceipt, Paid, QStringLiteral("1"), QStringLiteral("1000"),
                                    checked);
        };
        const RaceOutcome race = returnFirst
            ? test::raceTwoSaves(f.book, [&] { return byReturn(f.db(), f.state, {}); }, byReceipt)
            : test::raceTwoSaves(f.book, [&] { return byReceipt(f.db(), f.state, {}); }, byReturn);
        verifySecondRefused(race, message);
        QCOMPARE(f.count(tran::CashReceipt) + f.count(tran::SaleReturn), 1);
        QCOMPARE(f.settledOnInvoice(), 1000.0);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // The same on the purchase side: a payment and a return against one bill.
    void aPaymentAndAReturnSettleABillOnce()
    {
        Fixture f;
        f.bill();
        const RaceOutcome race = test::raceTwoSaves(
            f.book,
            [&] { return test::settlement(f.here(), tran::CashPayment, Paid, QStringLiteral("V-1"), QStringLiteral("800")); },
            [](db::Db& db, shell::AppState& state, const Checked& checked) {
                return test::goodsReturn({db, state}, tran::PurchaseReturn, Returned, QStringLiteral("10"), checked);
            });
        verifySecondRefused(race, QStringLiteral("The balance of this debit note (800.00) is greater than the balance of "
                                                 "purchase bill No. 1 (0.00). Give the rest as amount received, or return "
                                                 "less."));
        QCOMPARE(f.count(tran::CashPayment) + f.count(tran::PurchaseReturn), 1);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // Two recipes of one product at once, typed in different letter case.
    void oneRecipePerProduct()
    {
        Fixture f;
        const RaceOutcome race = test::raceTwoSaves(
            f.book, [&] { return recipe(f.here(), QStringLiteral("P-1"), {}); },
            [](db::Db& db, shell::AppState& state, const Checked& checked) {
                return recipe({db, state}, QStringLiteral("p-1"), checked);
            });
        verifySecondRefused(race, QStringLiteral("The product p-1 already has a bill of material, Combination No. 1."));
        QCOMPARE(f.count(tran::BillOfMaterial), 1);
    }

    // A purchase order converted into a bill from two counters at once, and
    // a sale invoice into a challan: one target each.
    void aConversionMadeTwiceConvertsOnce_data()
    {
        QTest::addColumn<bool>("purchase");
        QTest::addColumn<QString>("message");
        QTest::newRow("purchase order into a bill")
            << true << QStringLiteral("This purchase order has already been converted into a purchase bill.");
        QTest::newRow("sale invoice into a challan")
            << false << QStringLiteral("This sale invoice has already been converted into a delivery challan.");
    }

    void aConversionMadeTwiceConvertsOnce()
    {
        QFETCH(bool, purchase);
        QFETCH(QString, message);
        Fixture f;
        qint64 source = 0;
        if (purchase) {
            source = f.purchaseOrder();
        } else {
            f.invoice(test::testDay());
            source = f.invoiceTranNo;
        }
        QVERIFY(source > 0);
        const auto convert = [purchase, source](db::Db& db, shell::AppState& state) {
            ConvertedDocument made;
            return purchase ? convertPurchaseDocument(db, state, tran::PurchaseOrder, source, tran::PurchaseBill, &made,
                                                      QStringLiteral("V-1"))
                            : convertSaleInvoice(db, state, source, tran::DeliveryChallan, &made);
        };
        // The second conversion's own checks run inside the call: it is
        // started, and the first commits a moment later.
        const RaceOutcome race = test::raceTwoSaves(
            f.book, [&] { return convert(f.db(), f.state); },
            [&](db::Db& db, shell::AppState& state, const Checked& checked) {
                checked();
                return convert(db, state);
            });
        verifySecondRefused(race, message);
        QCOMPARE(f.count(purchase ? tran::PurchaseBill : tran::DeliveryChallan), 1);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // Four counters, two cash and two bank, each trying ten receipts of 40.00
    // against one invoice of 1,000.00 at once: exactly 25 are written and the
    // invoice is settled in full, never beyond.
    void manyCountersNeverSettleBeyondTheInvoice()
    {
        Fixture f;
        f.invoice();
        constexpr int Counters = 4, Tries = 10;
        std::atomic<int> saved{0}, refused{0}, failed{0};
        std::latch start(Counters);
        std::vector<std::thread> counters;
        for (int c = 0; c < Counters; ++c) {
            counters.emplace_back([&, c] {
                try {
                    auto db = f.book.openAnother();
                    shell::AppState state;
                    test::signInOn(*db, state);
                    start.arrive_and_wait();
                    const int type = c % 2 == 0 ? tran::CashReceipt : tran::BankReceipt;
                    for (int i = 0; i < Tries; ++i)
                        (test::settlement({*db, state}, type, Paid, QStringLiteral("1"), QStringLiteral("40")) ? refused
                                                                                                             : saved)++;
                } catch (...) {
                    ++failed;
                }
            });
        }
        for (auto& c : counters)
            c.join();
        QCOMPARE(failed.load(), 0);
        QCOMPARE(saved.load(), 25);
        QCOMPARE(refused.load(), Counters * Tries - 25);
        QCOMPARE(f.settledOnInvoice(), 1000.0);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }
};

KAVRI_GUILESS_TEST_MAIN(RacingSavesTest)
#include "tst_racingsaves.moc"
