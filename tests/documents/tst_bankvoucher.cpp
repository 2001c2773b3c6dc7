#include "documents/bank_voucher/bankvoucher.h"
#include "documents/purchase/purchasebill.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "support/settlementtyping.h"
#include "support/signedinbook.h"
#include "support/writtenrows.h"

#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

namespace {

using test::Ledger;
using test::ledgerOf;
using test::Typed;

// A stored settlement row: number, cheque part, tax, advance adjusted, discount, total.
struct Settled {
    QString number;
    double cheque, tax, advance, discount, total;
    friend bool operator==(const Settled&, const Settled&) = default;
};

// A change made to a voucher before it is checked again, and the refusal expected then.
struct Step {
    QString change;
    QString message;
};

constexpr qint64 StarTraders = 12001002, MoonAndCo = 12001003, DeltaSupplies = 21001002, GammaMills = 21001003;
constexpr qint64 CityBank = 11001001;

} // namespace

Q_DECLARE_METATYPE(QList<Ledger>)
Q_DECLARE_METATYPE(QList<Typed>)
Q_DECLARE_METATYPE(QList<Settled>)
Q_DECLARE_METATYPE(QList<Step>)

class BankVoucherTest : public QObject {
    Q_OBJECT

    // A book with two banks, customers Star Traders (sale invoices 1 of
    // 1000.00 on 10 August and 2 of 500.00 on 12 August) and Moon & Co, and
    // vendors Delta Supplies (purchase bills V-100 of 800.00 on 3 August and
    // V-200 of 400.00 on 4 August) and Gamma Mills.
    struct Fixture : test::SignedInBook {
        Fixture()
        {
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            db().exec(QStringLiteral("UPDATE StockLevel3 SET PurchasePrice = 80 WHERE ItemCode = 'A-1'"));
            test::addParty(db(), CityBank, QStringLiteral("City Bank"));
            test::addParty(db(), 11001002, QStringLiteral("Trust Bank"));
            test::addParty(db(), StarTraders, QStringLiteral("Star Traders"));
            test::addParty(db(), MoonAndCo, QStringLiteral("Moon & Co"));
            test::addParty(db(), DeltaSupplies, QStringLiteral("Delta Supplies"));
            test::addParty(db(), GammaMills, QStringLiteral("Gamma Mills"));
            reloadLists();
            state.InvLedgerPurchase = 0;
        }
        void invoice(const QString& qty, const QDate& date)
        {
            SaleInvoice inv(db(), state);
            inv.newDocument();
            inv.date = date;
            inv.setPartyCode(QString::number(StarTraders));
            inv.acceptEdit(0, SaleInvoice::ItemCodeCol, QStringLiteral("A-1"));
            inv.acceptEdit(0, SaleInvoice::QuantityCol, qty);
            inv.ComputeTotals();
            if (Outcome o = inv.validate(); o || (o = inv.post()))
                qWarning("invoice not saved: %s", qPrintable(o->text));
        }
        void bill(const QString& vendorInvNo, const QString& qty, const QDate& date, qint64 vendor = DeltaSupplies)
        {
            PurchaseBill b(db(), state);
            b.newDocument();
            b.date = date;
            b.setPartyCode(QString::number(vendor));
            b.edit(u"vendorInvoiceNo", vendorInvNo);
            b.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1"));
            b.acceptEdit(0, ItemDocument::QuantityCol, qty);
            b.ComputeTotals();
            if (Outcome o = b.validate(); o || (o = b.post()))
                qWarning("bill not saved: %s", qPrintable(o->text));
        }
        // The documents each direction settles.
        void documents()
        {
            invoice(QStringLiteral("10"), QDate(2026, 8, 10));
            invoice(QStringLiteral("5"), QDate(2026, 8, 12));
            bill(QStringLiteral("V-100"), QStringLiteral("10"), QDate(2026, 8, 3));
            bill(QStringLiteral("V-200"), QStringLiteral("5"), QDate(2026, 8, 4));
        }
        // A voucher of the type on 1 September from City Bank, by cheque, to
        // or from the direction's first party.
        std::unique_ptr<BankVoucher> voucher(int type)
        {
            auto v = std::make_unique<BankVoucher>(db(), state, type);
            v->newDocument();
            v->date = QDate(2026, 9, 1);
            v->setMoneyCode(QString::number(CityBank));
            v->setPartyCode(QString::number(type == tran::BankReceipt ? StarTraders : DeltaSupplies));
            v->edit(u"chequeNo", QStringLiteral("CHQ-778812"));
            v->edit(u"chequeDate", QStringLiteral("next Friday"));
            if (type == tran::BankReceipt)
                v->edit(u"drawnOn", QStringLiteral("Habib Bank, Mall Road"));
            return v;
        }
        static bool type(BankVoucher& v, int row, const Typed& t) { return test::typeSettlement(v, row, t); }
        static Outcome save(BankVoucher& v) { return test::saveVoucher(v); }
        // The open balance of the direction's document by the book's own rule:
        // TrAmount less TotPayment over the rows of its whole key, documents
        // not cancelled.
        double formulaBalance(int type, const QString& key)
        {
            const bool receipt = type == tran::BankReceipt;
            return db().scalar(QStringLiteral("SELECT SUM(COALESCE(a.TrAmount, 0)) - SUM(COALESCE(a.TotPayment, 0)) FROM %1 a"
                                              " JOIN Transactions t ON t.TranNo = a.TranNo WHERE COALESCE(t.Cancel, 0) = 0"
                                              " AND %2 = ? AND a.PartyCode = ? AND a.FYID = 1")
                                   .arg(receipt ? QStringLiteral("AgingDr") : QStringLiteral("AgingCr"),
                                        receipt ? QStringLiteral("CAST(a.DocNo AS TEXT)") : QStringLiteral("a.VendorInvNo")),
                               {key, receipt ? StarTraders : DeltaSupplies})
                .toDouble();
        }
        // The open balance the pickers list for the document; 0 when it is not listed.
        double listedBalance(int type, const QString& key)
        {
            const bool receipt = type == tran::BankReceipt;
            const db::RowSet open = openDocuments(db(), receipt ? SettlementSide::Invoices : SettlementSide::Bills,
                                                  receipt ? StarTraders : DeltaSupplies, 1);
            for (int i = 0; i < open.count(); ++i)
                if (open.value(i, receipt ? u"DocNo" : u"VendorInvNo").toString() == key)
                    return open.value(i, u"BalAmt").toDouble();
            return 0;
        }
        QList<Settled> settledRows(int type, qint64 tranNo)
        {
            const bool bills = type == tran::BankPayment;
            const auto r = db().rows(QStringLiteral("SELECT * FROM %1 WHERE TranNo = ? ORDER BY AgingID")
                                         .arg(bills ? QStringLiteral("AgingCr") : QStringLiteral("AgingDr")),
                                     {tranNo});
            QList<Settled> out;
            for (int i = 0; i < r.count(); ++i)
                out << Settled{bills ? r.value(i, u"VendorInvNo").toString() : r.value(i, u"DocNo").toString(),
                               r.value(i, u"Payment").toDouble(), r.value(i, u"WHTax").toDouble(),
                               r.value(i, u"AdvAdj").toDouble(), r.value(i, u"Discount").toDouble(),
                               r.value(i, u"TotPayment").toDouble()};
            return out;
        }
    };

    static QStringList keys(int type)
    {
        return type == tran::BankReceipt ? QStringList{"1", "2"} : QStringList{"V-100", "V-200"};
    }

private slots:
    // ---- settlement of invoices (receipts) and bills (payments)

    void settlement_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<Typed>>("rows");
        QTest::addColumn<QString>("advance");
        QTest::addColumn<QList<Ledger>>("ledger");
        QTest::addColumn<QList<Settled>>("settled");
        QTest::addColumn<QList<double>>("balances"); // open balances of the two documents afterwards

        const int r = tran::BankReceipt, p = tran::BankPayment;
        QTest::newRow("receipt: two invoices in full")
            << r << QList<Typed>{{"1", ""}, {"2", ""}} << ""
            << QList<Ledger>{{CityBank, 1500, 0}, {StarTraders, 0, 1500}}
            << QList<Settled>{{"1", 1000, 0, 0, 0, 1000}, {"2", 500, 0, 0, 0, 500}} << QList<double>{0, 0};
        QTest::newRow("receipt: in part, withholding tax by rate")
            << r << QList<Typed>{{"1", "400", "5"}, {"02", "100"}} << ""
            << QList<Ledger>{{CityBank, 480, 0}, {StarTraders, 0, 500}, {14001001, 20, 0}}
            << QList<Settled>{{"1", 380, 20, 0, 0, 400}, {"2", 100, 0, 0, 0, 100}} << QList<double>{600, 400};
        QTest::newRow("receipt: advance on top, advance adjusted and discount")
            << r << QList<Typed>{{"1", "1000", "", "", "100", "30"}} << "200"
            << QList<Ledger>{{CityBank, 1070, 0}, {StarTraders, 0, 1200}, {StarTraders, 100, 0}, {60001002, 30, 0}}
            << QList<Settled>{{"1", 870, 0, 100, 30, 1000}} << QList<double>{0, 500};
        QTest::newRow("payment: two bills in full")
            << p << QList<Typed>{{"V-100", ""}, {"v-200", ""}} << ""
            << QList<Ledger>{{DeltaSupplies, 1200, 0}, {CityBank, 0, 1200}}
            << QList<Settled>{{"V-100", 800, 0, 0, 0, 800}, {"V-200", 400, 0, 0, 0, 400}} << QList<double>{0, 0};
        QTest::newRow("payment: in part, withholding tax by rate and discount")
            << p << QList<Typed>{{"V-100", "500", "10", "", "", "25"}} << ""
            << QList<Ledger>{{DeltaSupplies, 500, 0}, {CityBank, 0, 425}, {22001001, 0, 50}, {40001003, 0, 25}}
            << QList<Settled>{{"V-100", 425, 50, 0, 25, 500}} << QList<double>{300, 400};
        QTest::newRow("payment: advance on top and advance adjusted")
            << p << QList<Typed>{{"V-200", "400", "", "", "40"}} << "100"
            << QList<Ledger>{{DeltaSupplies, 500, 0}, {CityBank, 0, 460}, {DeltaSupplies, 0, 40}}
            << QList<Settled>{{"V-200", 360, 0, 40, 0, 400}} << QList<double>{800, 0};
        QTest::newRow("payment: a bill typed as a pattern")
            << p << QList<Typed>{{"v-2*", "150"}} << ""
            << QList<Ledger>{{DeltaSupplies, 150, 0}, {CityBank, 0, 150}}
            << QList<Settled>{{"V-200", 150, 0, 0, 0, 150}} << QList<double>{800, 250};
    }

    void settlement()
    {
        QFETCH(int, type);
        QFETCH(QList<Typed>, rows);
        QFETCH(QString, advance);
        QFETCH(QList<Ledger>, ledger);
        QFETCH(QList<Settled>, settled);
        QFETCH(QList<double>, balances);
        Fixture f;
        f.documents();
        auto v = f.voucher(type);
        QCOMPARE(v->docNo, QStringLiteral("1"));
        QCOMPARE(v->moneyName(), QStringLiteral("City Bank"));
        QCOMPARE(v->PendingRst.count(), 2);
        for (int i = 0; i < rows.size(); ++i)
            QVERIFY(Fixture::type(*v, i, rows[i]));
        if (!advance.isEmpty())
            v->edit(u"advance", parseAmount(advance));
        const Outcome saved = Fixture::save(*v);
        QVERIFY2(!saved, qPrintable(saved.value_or(Failure{}).text));
        const qint64 t = v->LastSavedTranNo;
        QCOMPARE(ledgerOf(f.db(), t), ledger);
        QCOMPARE(f.settledRows(type, t), settled);

        const bool receipt = type == tran::BankReceipt;
        const auto a = f.db().rows(QStringLiteral("SELECT * FROM %1 WHERE TranNo = ?")
                                       .arg(receipt ? QStringLiteral("AgingDr") : QStringLiteral("AgingCr")),
                                   {t});
        for (int i = 0; i < a.count(); ++i) {
            QCOMPARE(a.value(i, u"TranType").toInt(), type);
            QCOMPARE(a.value(i, u"TrAmount").toDouble(), 0.0);
            QCOMPARE(a.value(i, u"return").toDouble(), 0.0);
            QCOMPARE(a.value(i, u"DocNo2").toInt(), 1);
            QCOMPARE(db::sql::dateFrom(a.value(i, u"TranDate2")), QDate(2026, 9, 1));
            QCOMPARE(a.value(i, u"PartyCode").toLongLong(), receipt ? StarTraders : DeltaSupplies);
            QCOMPARE(a.value(i, u"FYID").toInt(), 1);
        }
        for (int n = 0; n < 2; ++n) {
            const QString key = keys(type)[n];
            QCOMPARE(f.formulaBalance(type, key), balances[n]);
            QCOMPARE(f.listedBalance(type, key), balances[n]); // the pickers and the book's rule agree
        }

        const auto h = f.db().rows(QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ?"), {t});
        QCOMPARE(h.value(u"TranType").toInt(), type);
        QCOMPARE(h.value(u"Nature").toString(), receipt ? QStringLiteral("Customer Receipt") : QStringLiteral("Vendor Payment"));
        QCOMPARE(h.value(u"PartyCode2").toLongLong(), CityBank);
        QCOMPARE(h.value(u"Text2").toString(), QStringLiteral("City Bank"));
        QCOMPARE(h.value(u"Text1").toString(), receipt ? QStringLiteral("Star Traders") : QStringLiteral("Delta Supplies"));
        QCOMPARE(h.value(u"Text3").toString(), QStringLiteral("Cheque"));
        QCOMPARE(h.value(u"D1").toString(), QStringLiteral("CHQ-778812"));
        QCOMPARE(h.value(u"D1Date").toString(), QStringLiteral("next Friday")); // as typed, never a date
        QCOMPARE(h.value(u"Text4").toString(), receipt ? QStringLiteral("Habib Bank, Mall Road") : QString());
        const double toParty = receipt ? ledger[1].credit : ledger[0].debit;
        const double cheque = receipt ? ledger[0].debit : ledger[1].credit;
        QCOMPARE(h.value(u"TrAmount").toDouble(), toParty);
        QCOMPARE(h.value(u"Received").toDouble(), cheque);
        QCOMPARE(h.value(u"Balance").toDouble(), advance.isEmpty() ? 0.0 : parseAmount(advance));
        QCOMPARE(h.value(u"InvLedger").toInt(), 0);
        QVERIFY(h.value(u"WordsAmt").toString().endsWith(QLatin1String(" only.")));

        // Opened again: the cheque, the bank and the rows as saved; saved
        // again, one set of rows.
        BankVoucher shown(f.db(), f.state, type);
        shown.newDocument();
        QVERIFY(!shown.open(t));
        QCOMPARE(shown.text(u"chequeNo"), QStringLiteral("CHQ-778812"));
        QCOMPARE(shown.text(u"chequeDate"), QStringLiteral("next Friday"));
        QCOMPARE(shown.moneyName(), QStringLiteral("City Bank"));
        QCOMPARE(shown.settlement.keptRows().size(), settled.size());
        QVERIFY(!Fixture::save(shown));
        QCOMPARE(ledgerOf(f.db(), t), ledger);
        QCOMPARE(f.settledRows(type, t), settled);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // The worked examples: the settled documents and the amounts in every
    // line's description, the currency code in place of a fixed "Rs.".
    void descriptions_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("descriptions"); // ledger lines in order, then Text8
        QTest::newRow("receipt") << int(tran::BankReceipt)
            << QStringList{"Star Traders - Invoices 3, Chq Rec Rs.4750.00, WHT Rs.250.00",
                           "Cheque Rcvd - Invoices 3, Chq Rec Rs.4750.00, WHT Rs.250.00",
                           "Star Traders - Invoices 3, Chq Rec Rs.4750.00, WHT Rs.250.00", "3, "};
        QTest::newRow("payment") << int(tran::BankPayment)
            << QStringList{"Cheque Paid - Invoices B-9, Chq Paid Rs.9500.00, WHT Rs.500.00",
                           "Delta Supplies - Invoices B-9, Chq Paid Rs.9500.00, WHT Rs.500.00",
                           "Delta Supplies - Invoices B-9, Chq Paid Rs.9500.00, WHT Rs.500.00", "B-9, "};
    }

    void descriptions()
    {
        QFETCH(int, type);
        QFETCH(QStringList, descriptions);
        Fixture f;
        f.documents();
        f.invoice(QStringLiteral("50"), QDate(2026, 8, 20));                         // No. 3: 5000.00
        f.bill(QStringLiteral("B-9"), QStringLiteral("125"), QDate(2026, 8, 21)); // 10000.00
        auto v = f.voucher(type);
        const bool receipt = type == tran::BankReceipt;
        QVERIFY(Fixture::type(*v, 0, receipt ? Typed{"3", "", "5"} : Typed{"B-9", "", "5"}));
        QVERIFY(!Fixture::save(*v));
        const auto d = f.db().rows(QStringLiteral("SELECT \"desc\" FROM SubTransactions WHERE TranNo = ? ORDER BY Serial"),
                                   {v->LastSavedTranNo});
        QCOMPARE(d.count(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(d.value(i, u"desc").toString(), descriptions[i]);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT Text8 FROM Transactions WHERE TranNo = ?"), {v->LastSavedTranNo}).toString(),
                 descriptions[3]);
        f.state.CurrencyCode = QStringLiteral("$");
        auto next = f.voucher(type);
        QVERIFY(Fixture::type(*next, 0, {keys(type)[0], "100"}));
        QVERIFY(!Fixture::save(*next));
        QVERIFY(f.db().scalar(QStringLiteral("SELECT \"desc\" FROM SubTransactions WHERE TranNo = ? ORDER BY Serial"),
                              {next->LastSavedTranNo})
                    .toString()
                    .endsWith(receipt ? QStringLiteral("Chq Rec $100.00") : QStringLiteral("Chq Paid $100.00")));
    }

    // ---- the open balance, voucher after voucher

    void openBalanceAfterEachVoucher_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("totals");   // the amount each voucher settles on the first document
        QTest::addColumn<QList<double>>("balances"); // its open balance after each
        QTest::addColumn<QStringList>("refusals");   // each voucher's refusal, if any
        const QString receiptOpen = QStringLiteral(
            "Sale Invoice No. 1 is open for 100.00 only. A voucher cannot settle more than the open balance of a document.");
        const QString paymentOpen = QStringLiteral("Purchase Invoice No. V-100 is open for 50.00 only. A voucher cannot "
                                                   "settle more than the open balance of a document.");
        QTest::newRow("receipts") << int(tran::BankReceipt) << QStringList{"400", "500", "100.01", "100"}
                                  << QList<double>{600, 100, 100, 0} << QStringList{"", "", receiptOpen, ""};
        QTest::newRow("payments") << int(tran::BankPayment) << QStringList{"300", "450", "50.01", "50"}
                                  << QList<double>{500, 50, 50, 0} << QStringList{"", "", paymentOpen, ""};
    }

    void openBalanceAfterEachVoucher()
    {
        QFETCH(int, type);
        QFETCH(QStringList, totals);
        QFETCH(QList<double>, balances);
        QFETCH(QStringList, refusals);
        Fixture f;
        f.documents();
        const QString key = keys(type)[0];
        for (int i = 0; i < totals.size(); ++i) {
            auto v = f.voucher(type);
            QVERIFY(Fixture::type(*v, 0, {key, totals[i]}));
            const Outcome o = Fixture::save(*v);
            QCOMPARE(o ? o->text : QString(), refusals[i]);
            QCOMPARE(f.formulaBalance(type, key), balances[i]);
            QCOMPARE(f.listedBalance(type, key), balances[i]);
        }
        // Settled in full: offered no more.
        auto last = f.voucher(type);
        QCOMPARE(last->PendingRst.count(), 1);
        QVERIFY(!last->acceptSettlementEdit(0, SettlementLines::InvoiceNoCol, key));
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // ---- refusals

    // A voucher with every fault at once: each check in its turn names its
    // fault, and the save writes nothing until the last one is mended.
    void refusalsInOrder_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<Step>>("steps");
        QTest::newRow("receipt") << int(tran::BankReceipt) << QList<Step>{
            {"docno=x", "This Serial No. already exists. Saving this would create duplicate values."},
            {"date=2027-07-01", "Transaction date cannot be before starting date of financial year."},
            {"date=2026-09-01", "Transaction date cannot be after ending date of financial year."},
            {"docno=2", "Serial number must be a numeric figure."},
            // a receipt's party brings its own employee: the fault is typed again
            {"party=12001003;employee=Nobody", "Select a correct account from where payment has been received."},
            {"bank=10001001", "Select correct bank account."}, // a customer in the bank box
            {"bank=11001002", "Select correct bank account."}, // cash in hand
            {"job=", "Select a correct job or leave it blank if you do not want to save a job reference."},
            {"employee=", "Select a correct employee or leave it blank if you do not want to save an employee reference."},
            {"party=12001002", "Sale Invoice No. 2 does not belong to Moon & Co."},
            {"advance=0", "The prepayment / advance cannot be less than zero."},
            {"remove=1", "Sale Invoice No. 1 is settled in two rows. A document can be settled only once in a voucher."},
            {"tax=0", "The with-holding tax against Sale Invoice No. 2 cannot be less than zero."},
            {"total=1000", "Sale Invoice No. 1 is open for 1,000.00 only. A voucher cannot settle more than the open "
                           "balance of a document."},
            {"", ""}};
        QTest::newRow("payment") << int(tran::BankPayment) << QList<Step>{
            {"docno=x", "This Serial No. already exists. Saving this would create duplicate values."},
            {"date=2027-07-01", "Transaction date cannot be before starting date of financial year."},
            {"date=2026-09-01", "Transaction date cannot be after ending date of financial year."},
            {"docno=2", "Serial number must be a numeric figure."},
            {"party=21001003", "Select a correct account to whom payment has been made."},
            {"bank=10001001", "Select correct bank account."},
            {"bank=11001002", "Select correct bank account."},
            {"job=", "Select a correct job or leave it blank if you do not want to save a job reference."},
            {"employee=", "Select a correct employee or leave it blank if you do not want to save an employee reference."},
            {"party=21001002", "Purchase Invoice No. V-200 does not belong to Gamma Mills."},
            {"advance=0", "The prepayment / advance cannot be less than zero."},
            {"remove=1", "Purchase Invoice No. V-100 is settled in two rows. A document can be settled only once in a "
                         "voucher."},
            {"tax=0", "The with-holding tax against Purchase Invoice No. V-200 cannot be less than zero."},
            {"total=800", "Purchase Invoice No. V-100 is open for 800.00 only. A voucher cannot settle more than the open "
                          "balance of a document."},
            {"", ""}};
    }

    void refusalsInOrder()
    {
        QFETCH(int, type);
        QFETCH(QList<Step>, steps);
        Fixture f;
        f.documents();
        auto first = f.voucher(type);
        first->edit(u"advance", 10.0);
        QVERIFY(!Fixture::save(*first)); // voucher 1: an advance alone
        const QStringList key = keys(type);
        const QString first1 = key[0];
        auto v = f.voucher(type);
        QVERIFY(Fixture::type(*v, 0, {first1, type == tran::BankReceipt ? "1000.01" : "800.01"}));
        QVERIFY(Fixture::type(*v, 1, {first1, "100"}));
        QVERIFY(Fixture::type(*v, 2, {key[1], "100", "", "(5)"}));
        v->docNo = QStringLiteral("1");
        v->date = QDate(2026, 6, 30);
        v->setPartyCode(QStringLiteral("99999999"));
        v->setMoneyCode(QString::number(type == tran::BankReceipt ? MoonAndCo : GammaMills));
        v->edit(u"job", QStringLiteral("Job 99"));
        v->edit(u"employee", QStringLiteral("Nobody"));
        v->edit(u"advance", -5.0);
        using C = SettlementLines::Column;
        for (const Step& step : steps) {
            const Outcome o = v->validate();
            QCOMPARE(o ? o->text : QString(), step.message);
            if (o)
                QCOMPARE(o->title, QStringLiteral("Cannot Save"));
            QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ?"), {type}).toInt(), 1);
            for (const QString& change : step.change.split(QLatin1Char(';'))) {
                const QString what = change.section(QLatin1Char('='), 0, 0);
                const QString value = change.section(QLatin1Char('='), 1);
                if (what == QLatin1String("docno")) v->docNo = value;
                if (what == QLatin1String("date")) v->date = QDate::fromString(value, Qt::ISODate);
                if (what == QLatin1String("party")) v->setPartyCode(value);
                if (what == QLatin1String("bank")) v->setMoneyCode(value);
                if (what == QLatin1String("job")) v->edit(u"job", value);
                if (what == QLatin1String("employee")) v->edit(u"employee", value);
                if (what == QLatin1String("advance")) v->edit(u"advance", parseAmount(value));
                if (what == QLatin1String("remove")) v->removeSettlementRow(value.toInt());
                if (what == QLatin1String("tax")) QVERIFY(v->acceptSettlementEdit(1, C::TaxCol, value));
                if (what == QLatin1String("total")) QVERIFY(v->acceptSettlementEdit(0, C::TotalCol, value));
            }
        }
        QVERIFY(!v->post());
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ?"), {type}).toInt(), 2);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // Refusals the sequence above does not meet.
    void refusals_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        const int r = tran::BankReceipt, p = tran::BankPayment;
        QTest::newRow("receipt: no bank") << r << "bank=" << "Select correct bank account.";
        QTest::newRow("payment: no bank") << p << "bank=" << "Select correct bank account.";
        QTest::newRow("receipt: cheque below zero") << r << "discount=150"
            << "The cheque received against Sale Invoice No. 1 cannot be less than zero.";
        QTest::newRow("payment: cheque below zero") << p << "discount=150"
            << "The cheque paid against Purchase Invoice No. V-100 cannot be less than zero.";
        QTest::newRow("receipt: a discount below zero") << r << "discount=(10)"
            << "The discount against Sale Invoice No. 1 cannot be less than zero.";
        QTest::newRow("payment: a discount below zero") << p << "discount=(4)"
            << "The discount against Purchase Invoice No. V-100 cannot be less than zero.";
        QTest::newRow("receipt: advance adjusted below zero") << r << "adjusted=(1)"
            << "The advance adjusted against Sale Invoice No. 1 cannot be less than zero.";
        QTest::newRow("payment: a negative rate") << p << "rate=-5"
            << "The with-holding tax against Purchase Invoice No. V-100 cannot be less than zero.";
        QTest::newRow("payment: total below zero") << p << "total=(100)"
            << "The amount debited to party against Purchase Invoice No. V-100 cannot be less than zero.";
        QTest::newRow("receipt: no value") << r << "empty" << "Transaction must have some value greater than 0.";
        QTest::newRow("receipt: petty without value") << r << "petty" << "Transaction must have some value greater than 0.";
        QTest::newRow("payment: petty without value") << p << "petty" << "Transaction must have some value greater than 0.";
        QTest::newRow("payment: petty lines below zero in total") << p << "petty=-150"
            << "Transaction must have some value greater than 0.";
    }

    void refusals()
    {
        QFETCH(int, type);
        QFETCH(QString, change);
        QFETCH(QString, message);
        Fixture f;
        f.documents();
        auto v = f.voucher(type);
        QVERIFY(Fixture::type(*v, 0, {keys(type)[0], "100"}));
        const QString what = change.section(QLatin1Char('='), 0, 0);
        const QString value = change.section(QLatin1Char('='), 1);
        using C = SettlementLines::Column;
        if (what == QLatin1String("bank")) v->setMoneyCode(value);
        if (what == QLatin1String("discount")) QVERIFY(v->acceptSettlementEdit(0, C::DiscountCol, value));
        if (what == QLatin1String("adjusted")) QVERIFY(v->acceptSettlementEdit(0, C::AdvanceCol, value));
        if (what == QLatin1String("rate")) QVERIFY(v->acceptSettlementEdit(0, C::RateCol, value));
        if (what == QLatin1String("total")) QVERIFY(v->acceptSettlementEdit(0, C::TotalCol, value));
        if (what == QLatin1String("empty")) v->removeSettlementRow(0);
        if (what == QLatin1String("petty")) {
            v->setPettyMode(true);
            QVERIFY(v->acceptPettyEdit(0, PettyLines::AccCodeCol, QStringLiteral("50001002")));
            if (!value.isEmpty()) {
                QVERIFY(v->acceptPettyEdit(1, PettyLines::AccCodeCol, QStringLiteral("40001001")));
                QVERIFY(v->acceptPettyEdit(1, PettyLines::AmountCol, QStringLiteral("100")));
                QVERIFY(v->acceptPettyEdit(0, PettyLines::AmountCol, value));
            }
        }
        const Outcome o = Fixture::save(*v);
        QVERIFY2(o, "the save was not refused");
        QCOMPARE(o->title, QStringLiteral("Cannot Save"));
        QCOMPARE(o->text, message);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ?"), {type}).toInt(), 0);
    }

    // A petty line may be below zero (money paid back on a payment), so long
    // as the voucher is worth something: the line keeps its side and sign.
    void aPettyLineBelowZero_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<Ledger>>("ledger");
        QTest::newRow("petty payment")
            << int(tran::BankPayment) << QList<Ledger>{{50001002, 100, 0}, {40001001, -20, 0}, {CityBank, 0, 80}};
        QTest::newRow("petty receipt")
            << int(tran::BankReceipt) << QList<Ledger>{{50001002, 0, 100}, {40001001, 0, -20}, {CityBank, 80, 0}};
    }

    void aPettyLineBelowZero()
    {
        QFETCH(int, type);
        QFETCH(QList<Ledger>, ledger);
        Fixture f;
        f.documents();
        auto v = f.voucher(type);
        v->setPettyMode(true);
        using C = PettyLines::Column;
        QVERIFY(v->acceptPettyEdit(0, C::AccCodeCol, QStringLiteral("50001002")));
        QVERIFY(v->acceptPettyEdit(0, C::AmountCol, QStringLiteral("100")));
        QVERIFY(v->acceptPettyEdit(1, C::AccCodeCol, QStringLiteral("40001001")));
        QVERIFY(v->acceptPettyEdit(1, C::AmountCol, QStringLiteral("(20)")));
        QCOMPARE(v->totals().pettyTotal, 80.0);
        const Outcome o = Fixture::save(*v);
        QVERIFY2(!o, o ? qPrintable(o->text) : "");
        QCOMPARE(ledgerOf(f.db(), v->LastSavedTranNo), ledger);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // ---- the bank and the bills typed

    // Only a bank (main type 110) is a bank account; any such bank is.
    void theBankIsABank_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("a bank") << "11001002" << "Trust Bank";
        QTest::newRow("cash in hand") << "10001001" << "";
        QTest::newRow("a customer") << "12001002" << "";
        QTest::newRow("no account") << "11009999" << "";
        QTest::newRow("not a number") << "1100100x" << "";
    }

    void theBankIsABank()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        Fixture f;
        for (int type : {int(tran::BankReceipt), int(tran::BankPayment)}) {
            auto v = f.voucher(type);
            v->setMoneyCode(code);
            QCOMPARE(v->moneyName(), name);
            QCOMPARE(v->moneyBalanceShown, QStringLiteral("0.00"));
        }
    }

    // A payment's bill number may end in * or % (or have one at each end);
    // letters compare without regard to case. A receipt's invoice number is a number.
    void billNumbersTyped_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found"); // empty: refused
        const int r = tran::BankReceipt, p = tran::BankPayment;
        QTest::newRow("the number, letter case aside") << p << "v-200" << "V-200";
        QTest::newRow("a trailing asterisk") << p << "V-2*" << "V-200";
        QTest::newRow("a trailing percent sign") << p << "v-1%" << "V-100";
        QTest::newRow("one at each end: the first bill holding it") << p << "*00*" << "V-100";
        QTest::newRow("percent signs at each end") << p << "%-2%" << "V-200";
        QTest::newRow("a leading asterisk alone is a character") << p << "*-200" << "";
        QTest::newRow("no bill begins so") << p << "V-3*" << "";
        QTest::newRow("a part without a pattern") << p << "V-10" << "";
        QTest::newRow("an underscore is a character") << p << "V_100" << "";
        QTest::newRow("receipts: a number") << r << "02" << "2";
        QTest::newRow("receipts: no pattern") << r << "1*" << "";
    }

    void billNumbersTyped()
    {
        QFETCH(int, type);
        QFETCH(QString, typed);
        QFETCH(QString, found);
        Fixture f;
        f.documents();
        auto v = f.voucher(type);
        QCOMPARE(v->acceptSettlementEdit(0, SettlementLines::InvoiceNoCol, typed), !found.isEmpty());
        QCOMPARE(v->settlement.row(0).key, found);
    }

    void gridCaptions()
    {
        Fixture f;
        auto r = f.voucher(tran::BankReceipt);
        auto p = f.voucher(tran::BankPayment);
        using C = SettlementLines::Column;
        QCOMPARE(r->settlement.columns()[C::CashCol].caption, QStringLiteral("Cheque Received for Amt."));
        QCOMPARE(p->settlement.columns()[C::CashCol].caption, QStringLiteral(" Cheque Paid for Amount"));
        QCOMPARE(p->settlement.canEdit(0, C::CashCol).message->text,
                 QStringLiteral("You can give amount in last column 'Amount Debited to Party'. This column is calculated "
                                "automatically after adjusting taxes and other deductions."));
    }

    // The cheque's texts are kept as typed, cut to their columns, never refused.
    void chequeTextsCutToTheirColumns()
    {
        Fixture f;
        f.documents();
        auto v = f.voucher(tran::BankReceipt);
        v->edit(u"chequeNo", QString(25, QLatin1Char('9')));
        v->edit(u"chequeDate", QStringLiteral("the first Friday of October"));
        v->edit(u"drawnOn", QString(120, QLatin1Char('b')));
        QVERIFY(Fixture::type(*v, 0, {"1", "10"}));
        QVERIFY(!Fixture::save(*v));
        const auto h = f.db().rows(QStringLiteral("SELECT D1, D1Date, Text4 FROM Transactions WHERE TranNo = ?"),
                                   {v->LastSavedTranNo});
        QCOMPARE(h.value(u"D1").toString(), QString(20, QLatin1Char('9')));
        QCOMPARE(h.value(u"D1Date").toString(), QStringLiteral("the first Friday of "));
        QCOMPARE(h.value(u"Text4").toString(), QString(100, QLatin1Char('b')));
    }

    // ---- petty vouchers

    void pettyVouchers_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<Ledger>>("ledger");
        // lines: 50001002 100 "Stationery", 40001001 250.50 without a description, 60001001 without an amount
        QTest::newRow("petty receipt")
            << int(tran::BankReceipt)
            << QList<Ledger>{{50001002, 0, 100}, {40001001, 0, 250.5}, {60001001, 0, 0}, {CityBank, 350.5, 0}};
        QTest::newRow("petty payment")
            << int(tran::BankPayment)
            << QList<Ledger>{{50001002, 100, 0}, {40001001, 250.5, 0}, {60001001, 0, 0}, {CityBank, 0, 350.5}};
    }

    void pettyVouchers()
    {
        QFETCH(int, type);
        QFETCH(QList<Ledger>, ledger);
        Fixture f;
        f.documents();
        auto v = f.voucher(type);
        QVERIFY(Fixture::type(*v, 0, {keys(type)[0], "100"})); // settlement rows left behind in the other mode
        v->edit(u"remarks", QStringLiteral("Office expenses"));
        v->setPettyMode(true);
        using C = PettyLines::Column;
        QVERIFY(!v->acceptPettyEdit(0, C::AmountCol, QStringLiteral("5"))); // no account yet
        QVERIFY(v->acceptPettyEdit(0, C::AccCodeCol, QStringLiteral("50001002")));
        QVERIFY(v->acceptPettyEdit(0, C::DescCol, QStringLiteral("Stationery")));
        QVERIFY(v->acceptPettyEdit(0, C::AmountCol, QStringLiteral("100")));
        QVERIFY(v->acceptPettyEdit(2, C::AccCodeCol, QStringLiteral("40001001")));
        QVERIFY(v->acceptPettyEdit(2, C::AmountCol, QStringLiteral("250.50")));
        QVERIFY(v->acceptPettyEdit(3, C::AccCodeCol, QStringLiteral("60001001")));
        QCOMPARE(v->totals().pettyTotal, 350.5);
        QVERIFY(v->shownWords().startsWith(QLatin1String("Rupees three hundred fifty and 50/100")));
        QVERIFY(!Fixture::save(*v));
        const qint64 t = v->LastSavedTranNo;
        const QList<Ledger> posted = ledgerOf(f.db(), t);
        QCOMPARE(posted, ledger);
        double debits = 0, credits = 0, lines = 0;
        for (int i = 0; i < posted.size(); ++i) {
            debits += posted[i].debit;
            credits += posted[i].credit;
            if (posted[i].acc != CityBank)
                lines += posted[i].debit + posted[i].credit;
        }
        QCOMPARE(debits, credits);
        QCOMPARE(lines, 350.5); // the bank takes the sum of the lines written
        const auto d = f.db().rows(QStringLiteral("SELECT \"desc\" FROM SubTransactions WHERE TranNo = ? ORDER BY Serial"), {t});
        QCOMPARE(d.value(0, u"desc").toString(), QStringLiteral("Stationery"));
        QCOMPARE(d.value(1, u"desc").toString(), QStringLiteral("Office expenses"));
        QCOMPARE(d.value(3, u"desc").toString(), QStringLiteral("Office expenses"));
        const auto h = f.db().rows(QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ?"), {t});
        QCOMPARE(h.value(u"Nature").toString(),
                 type == tran::BankReceipt ? QStringLiteral("Petty Receipt") : QStringLiteral("Petty Payment"));
        QCOMPARE(h.value(u"PartyCode").toLongLong(), 0);
        QCOMPARE(h.value(u"Text1").toString(), QString());
        QCOMPARE(h.value(u"Text8").toString(), QString());
        QCOMPARE(h.value(u"D1").toString(), QStringLiteral("CHQ-778812")); // the cheque stays in petty mode
        QCOMPARE(h.value(u"Text3").toString(), QStringLiteral("Cheque"));
        QCOMPARE(h.value(u"TrAmount").toDouble(), 350.5);
        QCOMPARE(h.value(u"Received").toDouble(), 350.5);
        QCOMPARE(h.value(u"Balance").toDouble(), 0.0);
        QCOMPARE(h.value(u"WordsAmt").toString(), QStringLiteral("three hundred fifty and 50/100 only."));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?"), {t}).toInt()
                     + f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM AgingCr WHERE TranNo = ?"), {t}).toInt(),
                 0);
        QCOMPARE(f.listedBalance(type, keys(type)[0]), type == tran::BankReceipt ? 1000.0 : 800.0);

        // Opened again: petty mode, the lines without the bank's; saved again, the same rows.
        BankVoucher shown(f.db(), f.state, type);
        shown.newDocument();
        QVERIFY(!shown.open(t));
        QVERIFY(shown.pettyMode());
        QVERIFY(shown.partyCode().isEmpty());
        QCOMPARE(shown.pettyLines.keptRows().size(), 3);
        QCOMPARE(shown.totals().pettyTotal, 350.5);
        QVERIFY(!Fixture::save(shown));
        QCOMPARE(ledgerOf(f.db(), t), ledger);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // Each direction has its own series, apart from the other's and from
    // the cash vouchers'.
    void numbering()
    {
        Fixture f;
        f.documents();
        f.db().insert(QStringLiteral("Transactions"), {"DocNo", "DocNo2", "TranDate", "TranType", "FYID", "Cancel", "InvLedger"},
                      {7, 7, QDate(2026, 8, 1), tran::CashReceipt, 1, 0, 0});
        for (int type : {int(tran::BankReceipt), int(tran::BankPayment)}) {
            auto v = f.voucher(type);
            QCOMPARE(v->docNo, QStringLiteral("1"));
            v->docNo = QStringLiteral("7");
            QVERIFY(Fixture::type(*v, 0, {keys(type)[1], "10"}));
            QVERIFY(!Fixture::save(*v));
            QCOMPARE(f.voucher(type)->docNo, QStringLiteral("8"));
        }
    }

    void deleteTakesEveryRow()
    {
        Fixture f;
        f.documents();
        for (int type : {int(tran::BankReceipt), int(tran::BankPayment)}) {
            auto v = f.voucher(type);
            QVERIFY(Fixture::type(*v, 0, {keys(type)[0], ""}));
            QVERIFY(!Fixture::save(*v));
            const qint64 t = v->LastSavedTranNo;
            QCOMPARE(f.listedBalance(type, keys(type)[0]), 0.0);
            QVERIFY(!v->open(t));
            QVERIFY(!v->remove());
            for (const char* table : {"Transactions", "SubTransactions", "AgingDr", "AgingCr"})
                QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TranNo = ?").arg(QLatin1String(table)), {t})
                             .toInt(),
                         0);
            QCOMPARE(f.listedBalance(type, keys(type)[0]), type == tran::BankReceipt ? 1000.0 : 800.0);
        }
        KAVRI_VERIFY_CONSISTENT(f.book);
    }
};

KAVRI_GUILESS_TEST_MAIN(BankVoucherTest)
#include "tst_bankvoucher.moc"
