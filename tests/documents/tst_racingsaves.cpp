#include "documents/bank_voucher/bankvoucher.h"
#include "documents/cash_voucher/cashvoucher.h"
#include "documents/pos_return/salereturn.h"
#include "documents/production/billofmaterial.h"
#include "documents/purchase/purchasebill.h"
#include "documents/purchase/purchasereturn.h"
#include "documents/purchase_order/purchaseconversions.h"
#include "documents/purchase_order/purchaseorder.h"
#include "documents/sale_invoice/conversion.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "platform/core/format.h"
#include "platform/db/db.h"
#include "support/postdocument.h"
#include "support/racingsaves.h"
#include "support/settlementtyping.h"
#include "support/signedinbook.h"
#include "support/yearholdingtoday.h"

#include <QtTest>

#include <atomic>
#include <latch>
#include <memory>
#include <thread>

using namespace kavri;
using namespace kavri::documents;
using test::RaceOutcome;

namespace {

constexpr qint64 Star = 12001002;
constexpr qint64 Delta = 21001002;
constexpr qint64 CityBank = 11001001;
using Checked = std::function<void()>;

// A receipt of `amount` against sale invoice 1 of Star Traders: cash (39) or bank (38).
Outcome receive(db::Db& db, shell::AppState& state, int type, const QString& amount, const Checked& checked)
{
    std::unique_ptr<MoneyVoucher> v;
    if (type == tran::CashReceipt)
        v = std::make_unique<CashVoucher>(db, state, type);
    else
        v = std::make_unique<BankVoucher>(db, state, type);
    v->newDocument();
    v->date = QDate(2026, 9, 1);
    v->setMoneyCode(type == tran::CashReceipt ? QStringLiteral("10001001") : QString::number(CityBank));
    v->setPartyCode(QString::number(Star));
    if (!test::typeSettlement(*v, 0, {QStringLiteral("1"), amount}))
        return cannotSave(QStringLiteral("invoice 1 was not open to settle"));
    if (Outcome o = v->validate())
        return o;
    checked();
    return v->post();
}

// A cash payment of `amount` against Delta Supplies' bill V-1.
Outcome pay(db::Db& db, shell::AppState& state, const QString& amount, const Checked& checked)
{
    CashVoucher v(db, state, tran::CashPayment);
    v.newDocument();
    v.date = QDate(2026, 9, 1);
    v.setMoneyCode(QStringLiteral("10001001"));
    v.setPartyCode(QString::number(Delta));
    if (!test::typeSettlement(v, 0, {QStringLiteral("V-1"), amount}))
        return cannotSave(QStringLiteral("bill V-1 was not open to settle"));
    if (Outcome o = v.validate())
        return o;
    checked();
    return v.post();
}

// A sale return of `qty` anchor bolts (100.00 each) against invoice 1, all
// of it credited to Star Traders.
Outcome returnSold(db::Db& db, shell::AppState& state, const QString& qty, const Checked& checked)
{
    SaleReturn r(db, state);
    r.newDocument();
    r.date = QDate(2026, 8, 20);
    r.setPartyCode(QString::number(Star));
    r.edit(u"invoiceNo", QStringLiteral("1"));
    r.ReturnSourceLookup();
    r.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1"));
    r.acceptEdit(0, ItemDocument::QuantityCol, qty);
    r.ComputeTotals();
    if (Outcome o = r.validate())
        return o;
    checked();
    return r.post();
}

// A purchase return of `qty` anchor bolts (80.00 each) against bill 1, all
// of it debited to Delta Supplies.
Outcome returnBought(db::Db& db, shell::AppState& state, const QString& qty, const Checked& checked)
{
    PurchaseReturn r(db, state);
    r.newDocument();
    r.date = QDate(2026, 8, 20);
    r.setPartyCode(QString::number(Delta));
    r.edit(u"billNo", QStringLiteral("1"));
    r.ReturnSourceLookup();
    r.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1"));
    r.acceptEdit(0, ItemDocument::QuantityCol, qty);
    r.ComputeTotals();
    if (Outcome o = r.validate())
        return o;
    checked();
    return r.post();
}

// A bill of material for the product typed as `product`.
Outcome recipe(db::Db& db, shell::AppState& state, const QString& product, const Checked& checked)
{
    BillOfMaterial b(db, state);
    b.newDocument();
    b.edit(u"productCode", product);
    b.components.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1"));
    b.components.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("2"));
    if (Outcome o = b.validate())
        return o;
    checked();
    return b.post();
}

const Checked nothing = [] {};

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
    // August); Delta Supplies is owed bill 1 (its invoice V-1, A-1 10 x
    // 80.00 = 800.00, 3 August).
    struct Fixture : test::SignedInBook {
        Fixture()
        {
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            test::addItem(db(), QStringLiteral("P-1"), QStringLiteral("Pump"), 500);
            db().exec(QStringLiteral("UPDATE StockLevel3 SET PurchasePrice = 80 WHERE ItemCode = 'A-1'"));
            test::addParty(db(), CityBank, QStringLiteral("City Bank"));
            test::addParty(db(), Star, QStringLiteral("Star Traders"));
            test::addParty(db(), Delta, QStringLiteral("Delta Supplies"));
            reloadLists();
            state.InvLedgerPurchase = 0;
        }
        void invoice(const QDate& date = QDate(2026, 8, 10))
        {
            SaleInvoice inv(db(), state);
            inv.newDocument();
            inv.date = date;
            inv.setPartyCode(QString::number(Star));
            inv.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1"));
            inv.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("10"));
            inv.ComputeTotals();
            QVERIFY(test::postedOrWarned(inv));
            invoiceTranNo = inv.LastSavedTranNo;
        }
        void bill()
        {
            PurchaseBill b(db(), state);
            b.newDocument();
            b.date = QDate(2026, 8, 3);
            b.setPartyCode(QString::number(Delta));
            b.edit(u"vendorInvoiceNo", QStringLiteral("V-1"));
            b.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1"));
            b.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("10"));
            b.ComputeTotals();
            QVERIFY(test::postedOrWarned(b));
        }
        qint64 purchaseOrder()
        {
            PurchaseOrder order(db(), state);
            order.newDocument();
            order.setPartyCode(QString::number(Delta));
            order.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1"));
            order.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("4"));
            order.recomputeTotals();
            if (!test::postedOrWarned(order))
                return 0;
            return order.LastSavedTranNo;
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
        const RaceOutcome race = test::raceTwoSaves(
            f.book, [&] { return receive(f.db(), f.state, firstType, QStringLiteral("1000"), nothing); },
            [&](db::Db& db, shell::AppState& state, const Checked& checked) {
                return receive(db, state, secondType, QStringLiteral("1000"), checked);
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
            return returnSold(db, state, QStringLiteral("10"), checked);
        };
        const auto byReceipt = [](db::Db& db, shell::AppState& state, const Checked& checked) {
            return receive(db, state, tran::CashReceipt, QStringLiteral("1000"), checked);
        };
        const RaceOutcome race = returnFirst
            ? test::raceTwoSaves(f.book, [&] { return byReturn(f.db(), f.state, nothing); }, byReceipt)
            : test::raceTwoSaves(f.book, [&] { return byReceipt(f.db(), f.state, nothing); }, byReturn);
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
            f.book, [&] { return pay(f.db(), f.state, QStringLiteral("800"), nothing); },
            [](db::Db& db, shell::AppState& state, const Checked& checked) {
                return returnBought(db, state, QStringLiteral("10"), checked);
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
            f.book, [&] { return recipe(f.db(), f.state, QStringLiteral("P-1"), nothing); },
            [](db::Db& db, shell::AppState& state, const Checked& checked) {
                return recipe(db, state, QStringLiteral("p-1"), checked);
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
        test::moveYearToHoldToday(f); // conversions are dated today
        qint64 source = 0;
        if (purchase) {
            source = f.purchaseOrder();
        } else {
            f.invoice(QDate::currentDate());
            source = f.invoiceTranNo;
        }
        QVERIFY(source > 0);
        const auto convert = [purchase, source](db::Db& db, shell::AppState& state) {
            ConvertedDocument made;
            return purchase ? convertPurchaseDocument(db, state, tran::PurchaseOrder, source, tran::PurchaseBill, &made)
                            : convertSaleInvoice(db, state, source, DispatchDocument::Kind::DeliveryChallan, &made);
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
                        (receive(*db, state, type, QStringLiteral("40"), nothing) ? refused : saved)++;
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
