/*
 * Posts purchase bills and purchase returns through the document classes into a test book, then
 * checks the rows they leave in Transactions, SubTransactions, StockFlow and AgingCr, as well as
 * the refusals and look-ups that come before a save. A test makes a Fixture, which holds the book,
 * a bill being typed and, after startReturn, a return. Lines and boxes are filled first, and save
 * then computes totals, validates and posts. A return or payment is tied to its bill by sharing
 * the bill's key in AgingCr, so the open balance tests depend on the number, invoice, date, vendor
 * and year agreeing across documents.
 */
#include "documents/common/model/ageingfigures.h"
#include "documents/purchase/purchasebill.h"
#include "documents/purchase/purchasereturn.h"
#include "inventory/stock.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "shell/linecopies.h"
#include "support/signedinbook.h"
#include "support/writtenrows.h"

#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

namespace {

using test::Ledger;
using test::ledgerOf;

// TrAmount, Return, Payment, TotPayment of a document's AgingCr row; empty
// when it has none.
QList<double> ageingOf(db::Db& d, qint64 tranNo)
{
    // The column order here is the order in which expected ageing lists are written;
    // returnPostings also reads ageing[3] as TotPayment, so a change here must be carried into
    // those lists.
    const auto r = d.rows(QStringLiteral("SELECT TrAmount, \"return\", Payment, TotPayment FROM AgingCr WHERE TranNo = ?"),
                          {tranNo});
    // No row and a row of zeros are different results: a cancelled document is expected to have no
    // row, and its expected list is therefore empty.
    if (r.isEmpty())
        return {};
    return {r.value(u"TrAmount").toDouble(), r.value(u"return").toDouble(), r.value(u"Payment").toDouble(),
            r.value(u"TotPayment").toDouble()};
}

// Neither vendor is 21001001, the retail / cash account, so a bill of theirs may be left unpaid.
const qint64 Sky = 21001002;
const qint64 Zed = 21001003;

} // namespace

// Lets a list of ledger lines pass through a QTest data column and QFETCH. The macro has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Ledger>)

class PurchasesTest : public QObject {
    Q_OBJECT

    // A book with two items bought at their purchase prices and two vendors,
    // the shared lists loaded, and a bill being typed.
    struct Fixture : test::SignedInBook {
        // The order matters: items and vendors are written to the database, the lists are loaded
        // from it, and then the bill that works with them is made.
        Fixture()
        {
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            test::addItem(db(), QStringLiteral("B-2"), QStringLiteral("Bracket"), 50, QStringLiteral("Doz"));
            // The purchase prices, 80 and 40, differ from the 100 and 50 passed to addItem, so a
            // line that took its rate from the wrong column would show up in the amounts.
            db().exec(QStringLiteral("UPDATE StockLevel3 SET PurchasePrice = 80 WHERE ItemCode = 'A-1'"));
            db().exec(QStringLiteral("UPDATE StockLevel3 SET PurchasePrice = 40 WHERE ItemCode = 'B-2'"));
            test::addParty(db(), Sky, QStringLiteral("Sky Suppliers"));
            test::addParty(db(), Zed, QStringLiteral("Zed Traders"));
            // The rows above were written straight to the database, so the shared lists are loaded
            // again before a document uses them.
            reloadLists();
            // With 0 the purchase documents move stock themselves. Tests that need the other
            // setting change it after construction but before the first save, and expect the
            // existing bill to follow.
            state.InvLedgerPurchase = 0;
            bill = std::make_unique<PurchaseBill>(db(), state);
            startBill();
        }
        // Starts the next bill in the same PurchaseBill object. newDocument comes first because
        // the date, vendor and invoice number are filled in on the blank document it leaves. The
        // default vendor, the date and INV-9 are repeated in billKey and payBill, which find the
        // bill by them.
        void startBill(qint64 vendor = Sky, const QString& invoiceNo = QStringLiteral("INV-9"))
        {
            bill->newDocument();
            bill->date = QDate(2026, 8, 10);
            bill->setPartyCode(QString::number(vendor));
            bill->edit(u"vendorInvoiceNo", invoiceNo);
        }
        // Types a line through acceptEdit, code first, since the item brings its rate with it. An
        // empty discRate leaves the discount cell untouched. A failing QVERIFY leaves just this
        // helper, so the failure is recorded but the calling test runs on.
        void line(ItemDocument& d, int row, const QString& code, const QString& qty, const QString& discRate = {})
        {
            QVERIFY(d.acceptEdit(row, ItemDocument::ItemCodeCol, code));
            QVERIFY(d.acceptEdit(row, ItemDocument::QuantityCol, qty));
            if (!discRate.isEmpty())
                QVERIFY(d.acceptEdit(row, ItemDocument::DiscRateCol, discRate));
        }
        // Serves bills and returns alike. An Outcome that holds a value is a refusal, and both
        // refusals end in 0, so callers check the result with QVERIFY; the warning shows which
        // step refused and why.
        static qint64 save(PurchaseDocument& d)
        {
            // Totals are computed before the checks, because validate compares the amount paid
            // with the net total.
            d.ComputeTotals();
            if (Outcome o = d.validate()) {
                qWarning("refused: %s", qPrintable(o->text));
                return 0;
            }
            if (Outcome o = d.post()) {
                qWarning("not posted: %s", qPrintable(o->text));
                return 0;
            }
            // When an opened document is saved again this is its old number, as
            // resavingRewritesTheComputedRows checks.
            return d.LastSavedTranNo;
        }
        // A saved bill of Sky: A-1 5 x 80 = 400, unpaid.
        qint64 savedBill(double paid = 0)
        {
            // Begins a new document on each call, so two calls give bills 1 and 2, both with
            // vendor invoice INV-9.
            startBill();
            line(*bill, 0, QStringLiteral("A-1"), QStringLiteral("5"));
            bill->edit(u"received", paid);
            return save(*bill);
        }
        // A return being typed against bill No. 1 of Sky: A-1 2 x 80 = 160.
        PurchaseReturn& startReturn(const QString& billNo = QStringLiteral("1"), qint64 vendor = Sky)
        {
            // Replaces the return held so far and destroys it, so a reference from an earlier
            // startReturn must not be used after this.
            debitNote = std::make_unique<PurchaseReturn>(db(), state);
            debitNote->newDocument();
            debitNote->date = QDate(2026, 8, 20);
            debitNote->setPartyCode(QString::number(vendor));
            debitNote->edit(u"billNo", billNo);
            // Needs the vendor and the bill number already set. It fills in the vendor invoice
            // number, its date and the bill's date. The result is ignored here, so a test may ask
            // for a bill that does not exist.
            debitNote->ReturnSourceLookup();
            line(*debitNote, 0, QStringLiteral("A-1"), QStringLiteral("2"));
            return *debitNote;
        }
        // An item without a stock record in the current year counts as 0, which is what the gate
        // pass rows expect.
        double stockOf(const QString& item)
        {
            const auto s = inventory::itemYearStock(db(), state.CurrentFYID, item);
            return s ? s->balance : 0.0;
        }
        // The five values that tie ageing rows to one bill: number, vendor invoice, bill date,
        // vendor and year. They must match what startBill types, or payableFigures looks at a
        // different bill.
        AgeingKey billKey(qint64 docNo = 1, qint64 vendor = Sky)
        {
            return {docNo, QStringLiteral("INV-9"), QDate(2026, 8, 10), vendor, state.CurrentFYID};
        }
        // A cash payment of `amount` settling bill No. 1 of Sky, as a payment
        // writes it: its header, its ledger lines and its settlement row.
        qint64 payBill(double amount, int docNo = 1)
        {
            // docNo numbers the payment, not the bill; the bill settled is always No. 1, written
            // as a constant in the ageing row below.
            const qint64 t = db().insert(
                QStringLiteral("Transactions"),
                {"DocNo", "DocNo2", "TranDate", "TranType", "PartyCode", "Text1", "TrAmount", "FYID", "Cancel", "InvLedger"},
                {docNo, docNo, QDate(2026, 8, 25), tran::CashPayment, Sky, QStringLiteral("Sky Suppliers"), amount,
                 state.CurrentFYID, 0, 0},
                QStringLiteral("TranNo"));
            // The vendor is debited and cash credited with the same amount, which keeps the entry
            // balanced. An empty QVariant leaves the unused side NULL.
            db().insertRows(QStringLiteral("SubTransactions"), {"TranNo", "AccCode", "AccName", "Debit", "Credit"},
                            {{t, Sky, QStringLiteral("Sky Suppliers"), amount, QVariant()},
                             {t, 10001001, QStringLiteral("Cash in Hand"), QVariant(), amount}});
            // DocNo and TranDate are the bill's, DocNo2 and TranDate2 the payment's own. TrAmount
            // is 0 because a payment adds nothing to what is owed; the amount in TotPayment lowers
            // it, so paying 100 takes an open 240 to 140.
            db().insert(QStringLiteral("AgingCr"),
                        {"TranNo", "DocNo", "DocNo2", "VendorInvNo", "TranDate", "TranDate2", "PartyCode", "TranType",
                         "TrAmount", "return", "Payment", "WHTaxRt", "WHTax", "Discount", "AdvAdj", "TotPayment", "FYID"},
                        {t, 1, docNo, QStringLiteral("INV-9"), QDate(2026, 8, 10), QDate(2026, 8, 25), Sky,
                         tran::CashPayment, 0, 0, amount, 0, 0, 0, 0, amount, state.CurrentFYID});
            // Gets just the database and the transaction number, so it has to run after the rows
            // above are stored.
            shell::refreshLineCopies(db(), t);
            return t;
        }

        std::unique_ptr<PurchaseBill> bill;
        // Null until startReturn has been called, unlike bill, which the constructor makes.
        std::unique_ptr<PurchaseReturn> debitNote;
    };

private slots:
    // ---- bills

    void billPostings_data()
    {
        // A ledger entry reads account, debit, credit. 50001002 is the purchases account, 50001004
        // takes carriage and 10001001 is cash. The lines are compared in order, so a change in the
        // posting sequence fails here even when the amounts agree.
        QTest::addColumn<qint64>("vendor");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("carriage");
        QTest::addColumn<double>("paid");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QList<Ledger>>("ledger");
        QTest::addColumn<QList<double>>("ageing"); // TrAmount, Return, Payment, TotPayment; empty: no row
        // lines: A-1 2 x 80 = 160, B-2 3 x 40 = 120 less 10% = 108; 268 in all
        QTest::newRow("unpaid") << Sky << 0.0 << 0.0 << 0.0 << false
            << QList<Ledger>{{50001002, 268, 0}, {Sky, 0, 268}} << QList<double>{268, 0, 0, 0};
        // 268 - 10.5 = 257.5: the gross total rounds halves to even, 258
        QTest::newRow("discount, carriage and part payment") << Sky << 10.5 << 25.0 << 100.0 << false
            << QList<Ledger>{{50001002, 258, 0}, {50001004, 25, 0}, {Sky, 100, 0}, {10001001, 0, 100}, {Sky, 0, 283}}
            << QList<double>{283, 0, 100, 100};
        // Paid in full, the bill credits cash directly and the vendor does not appear in the
        // ledger. In the part payment above the vendor has two lines, 100 debit and 283 credit,
        // leaving 183 owed. The ageing row is written all the same, with 268 owed and 268 settled.
        QTest::newRow("paid in full") << Sky << 0.0 << 0.0 << 268.0 << false
            << QList<Ledger>{{50001002, 268, 0}, {10001001, 0, 268}} << QList<double>{268, 0, 268, 268};
        // 268 + 12.34 = 280.34 has to be paid in full, since validate refuses to leave a balance
        // owing to the cash account.
        QTest::newRow("cash purchase from 21001001") << qint64(21001001) << 0.0 << 12.34 << 280.34 << false
            << QList<Ledger>{{50001002, 268, 0}, {50001004, 12.34, 0}, {10001001, 0, 280.34}}
            << QList<double>{280.34, 0, 280.34, 280.34};
        // A carriage below zero changes sides: 18 is credited to the carriage account instead of
        // debited, and the vendor is credited with 268 - 18 = 250.
        QTest::newRow("negative carriage") << Sky << 0.0 << -18.0 << 0.0 << false
            << QList<Ledger>{{50001002, 268, 0}, {50001004, 0, 18}, {Sky, 0, 250}} << QList<double>{250, 0, 0, 0};
        // A cancelled bill keeps its ledger lines and loses just its ageing row, so whoever reads
        // the ledger has to look at the header's Cancel flag.
        QTest::newRow("cancelled") << Sky << 0.0 << 0.0 << 0.0 << true
            << QList<Ledger>{{50001002, 268, 0}, {Sky, 0, 268}} << QList<double>{};
    }

    // Posts one bill with two lines and compares the ledger, the ageing figures, the stock lines
    // and the header with the data row. The book is checked for consistency last, when everything
    // has been written.
    void billPostings()
    {
        QFETCH(qint64, vendor);
        QFETCH(double, discount);
        QFETCH(double, carriage);
        QFETCH(double, paid);
        QFETCH(bool, cancel);
        QFETCH(QList<Ledger>, ledger);
        QFETCH(QList<double>, ageing);
        Fixture f;
        auto& bill = *f.bill;
        // The fixture has already begun a bill for Sky; this begins it again for the vendor of the
        // data row.
        f.startBill(vendor);
        f.line(bill, 0, QStringLiteral("A-1"), QStringLiteral("2"));
        f.line(bill, 2, QStringLiteral("b-2"), QStringLiteral("3"), QStringLiteral("10")); // a blank line between
        bill.edit(u"discount", discount);
        bill.edit(u"carriage", carriage);
        bill.edit(u"received", paid);
        bill.cancelled = cancel;
        const qint64 t = Fixture::save(bill);
        // 0 would mean that save was refused, and the queries below would find no rows.
        QVERIFY(t > 0);
        QCOMPARE(ledgerOf(f.db(), t), ledger);
        QCOMPARE(ageingOf(f.db(), t), ageing);
        const auto lines = f.db().rows(QStringLiteral("SELECT Serial, ItemCode, StockIn, StockOut, Rate, ItemValue, LocationID "
                                                      "FROM StockFlow WHERE TranNo = ? ORDER BY Serial"), {t});
        QCOMPARE(lines.count(), 2);
        // Serials count the lines kept, not the grid rows: B-2 was typed in row 2 with row 1
        // blank, yet it is stored as 2 rather than 3.
        QCOMPARE(lines.value(1, u"Serial").toInt(), 2);
        QCOMPARE(lines.value(1, u"ItemCode").toString(), QStringLiteral("B-2")); // the code as stored
        QCOMPARE(lines.value(1, u"StockIn").toDouble(), 3.0);
        // The unused side of a stock line is NULL, not 0.
        QVERIFY(lines.value(1, u"StockOut").isNull());
        QCOMPARE(lines.value(0, u"Rate").toDouble(), 80.0); // the purchase price
        // 3 x 40 = 120 less 10% = 108; the line discount is already taken off in ItemValue.
        QCOMPARE(lines.value(1, u"ItemValue").toDouble(), 108.0);
        QCOMPARE(lines.value(0, u"LocationID").toInt(), 1);
        const auto h = f.db().rows(QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ?"), {t});
        QCOMPARE(h.value(u"TranType").toInt(), 22);
        // The header's PartyCode holds the expense account, and the vendor goes into PartyCode2.
        // In AgingCr below, PartyCode is the vendor.
        QCOMPARE(h.value(u"PartyCode").toLongLong(), qint64(50001002));
        QCOMPARE(h.value(u"PartyCode2").toLongLong(), vendor);
        QCOMPARE(h.value(u"D1").toString(), QStringLiteral("INV-9"));
        QCOMPARE(h.value(u"Cancel").toInt(), cancel ? 1 : 0);
        QCOMPARE(h.value(u"InvLedger").toInt(), 0);
        // The difference is rounded because subtracting two doubles can leave a tiny remainder. In
        // the part payment row this gives 283 - 100 = 183.
        QCOMPARE(h.value(u"Balance").toDouble(), roundMoney(h.value(u"TrAmount").toDouble() - paid));
        // The words are stored without the currency name, although totals().words begins with
        // "Rupees", as grossTotalRoundsHalvesToEven shows.
        QVERIFY(h.value(u"WordsAmt").toString().endsWith(QLatin1String(" only.")));
        QVERIFY(!h.value(u"WordsAmt").toString().contains(QLatin1String("Rupees")));
        // A cancelled bill has no ageing row to look at.
        if (!cancel) {
            const auto a = f.db().rows(QStringLiteral("SELECT * FROM AgingCr WHERE TranNo = ?"), {t});
            // DocNo is the number of the bill that is owed and DocNo2 that of the document writing
            // the row, with TranDate and TranDate2 paired likewise. For a bill the two are the
            // same; for a return or payment they can differ.
            QCOMPARE(a.value(u"DocNo").toLongLong(), qint64(1));
            QCOMPARE(a.value(u"DocNo2").toLongLong(), qint64(1));
            QCOMPARE(a.value(u"VendorInvNo").toString(), QStringLiteral("INV-9"));
            QCOMPARE(a.value(u"TranDate").toString().left(10), QStringLiteral("2026-08-10"));
            QCOMPARE(a.value(u"TranDate2").toString().left(10), QStringLiteral("2026-08-10"));
            QCOMPARE(a.value(u"PartyCode").toLongLong(), vendor);
            QCOMPARE(a.value(u"TranType").toInt(), 22);
            QCOMPARE(a.value(u"FYID").toInt(), f.state.CurrentFYID);
            QVERIFY(!a.value(u"WHTaxRt").isNull()); // a bill's own row: no rate, 0
            QCOMPARE(a.value(u"WHTaxRt").toDouble(), 0.0);
        }
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    void billLinesComeIntoStockAsTheSettingSays_data()
    {
        QTest::addColumn<int>("invLedgerPurchase");
        QTest::addColumn<double>("stock");
        // The same bill for 5 pieces is saved under both settings: with 0 the stock rises to 5,
        // with 1 the bill leaves it at 0.
        QTest::newRow("purchases move stock") << 0 << 5.0;
        QTest::newRow("inward gate passes move stock") << 1 << 0.0;
    }

    void billLinesComeIntoStockAsTheSettingSays()
    {
        QFETCH(int, invLedgerPurchase);
        QFETCH(double, stock);
        Fixture f;
        // Set after the fixture has made its bill, so this also checks that the bill reads the
        // setting when it is used, not when it is constructed.
        f.state.InvLedgerPurchase = invLedgerPurchase;
        const qint64 t = f.savedBill();
        // The setting is written to the bill's header as InvLedger.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT InvLedger FROM Transactions WHERE TranNo = ?"), {t}).toInt(),
                 invLedgerPurchase);
        QCOMPARE(f.stockOf(QStringLiteral("A-1")), stock);
    }

    void narrativeNamesEveryLine()
    {
        Fixture f;
        f.line(*f.bill, 0, QStringLiteral("A-1"), QStringLiteral("5"));
        // A part payment, so that the posting has a cash line and two vendor lines whose
        // descriptions can be read.
        f.bill->edit(u"received", 100.0);
        // The closing space belongs to the text and appears again in the stored descriptions.
        QCOMPARE(f.bill->lineNarrative(), QStringLiteral("(Anchor bolt - 5Pcs @Rs.80 =Rs.400) "));
        const qint64 t = Fixture::save(*f.bill);
        // The column name is quoted because DESC is an SQL keyword. Sky has two lines in this
        // posting, and ordering by Serial settles which of them comes first.
        const auto desc = [&](qint64 acc) {
            return f.db().scalar(QStringLiteral("SELECT \"desc\" FROM SubTransactions WHERE TranNo = ? AND AccCode = ? "
                                                "ORDER BY Serial"), {t, acc}).toString();
        };
        // The purchases line puts the vendor's name before the narrative, the cash line names the
        // bill as own number / vendor invoice, and the vendor's line has the narrative alone.
        QCOMPARE(desc(50001002), QStringLiteral("Sky Suppliers - (Anchor bolt - 5Pcs @Rs.80 =Rs.400) "));
        QCOMPARE(desc(10001001), QStringLiteral("Sky Suppliers - Invoice No 1/INV-9"));
        QCOMPARE(desc(Sky), QStringLiteral("(Anchor bolt - 5Pcs @Rs.80 =Rs.400) "));
    }

    void grossTotalRoundsHalvesToEven_data()
    {
        // The test enters a quantity of 1, so the rate is also the line's total before discount
        // and carriage.
        QTest::addColumn<QString>("rate");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("carriage");
        QTest::addColumn<QString>("gTotal");
        QTest::addColumn<QString>("netTotal");
        // 1000.50 goes down to 1000 and 1001.50 up to 1002, the even neighbour each time. Rounding
        // halves up would give 1001 in this row, so this is the row that tells the two rules
        // apart.
        QTest::newRow("1000.50") << "1000.5" << 0.0 << 0.0 << "1000.00" << "1000.00";
        QTest::newRow("1001.50") << "1001.5" << 0.0 << 0.0 << "1002.00" << "1002.00";
        // The discount comes off before rounding: 1000.50 - 0.25 = 1000.25, which rounds to 1000.
        // Rounding first would end in 999.75.
        QTest::newRow("1000.50 less 0.25") << "1000.5" << 0.25 << 0.0 << "1000.00" << "1000.00";
        // Carriage is added after rounding, so the net total is 1000 + 12.34 and the cents stay.
        QTest::newRow("carriage keeps its cents") << "1000" << 0.0 << 12.34 << "1000.00" << "1012.34";
    }

    // Reads the totals without calling ComputeTotals, so it also relies on acceptEdit and edit
    // keeping them up to date.
    void grossTotalRoundsHalvesToEven()
    {
        QFETCH(QString, rate);
        QFETCH(double, discount);
        QFETCH(double, carriage);
        QFETCH(QString, gTotal);
        QFETCH(QString, netTotal);
        Fixture f;
        auto& bill = *f.bill;
        f.line(bill, 0, QStringLiteral("A-1"), QStringLiteral("1"));
        // Entered after the item code, since the code sets the rate to the purchase price of 80.
        QVERIFY(bill.acceptEdit(0, ItemDocument::RateCol, rate));
        bill.edit(u"discount", discount);
        bill.edit(u"carriage", carriage);
        QCOMPARE(fmt::number(bill.totals().gTotal, fmt::BoxAmount), gTotal);
        QCOMPARE(fmt::number(bill.totals().netTotal, fmt::BoxAmount), netTotal);
        // The expected words fit just the row with carriage, whose net total is 1012.34.
        if (carriage != 0.0)
            QCOMPARE(bill.totals().words, QStringLiteral("Rupees one thousand, twelve and 34/100 only."));
    }

    void billChecksInTheirOrder_data()
    {
        // A change is written key=value, with semicolons between several. Where a row breaks more
        // than one rule, the message expected is that of the earlier check, which is how the order
        // is tested. A new check has to be placed with these pairs in mind.
        QTest::addColumn<QString>("changes");
        QTest::addColumn<QString>("message");
        // The test has already saved bill 1, so typing that number again collides.
        QTest::newRow("1 duplicate") << "docno=1" << "This Serial No. already exists. Saving this would create duplicate values.";
        // The dates refused here and in the next row, 30 June 2026 and 1 July 2027, lie on either
        // side of the fixture's financial year.
        QTest::newRow("2 before the year") << "date=2026-06-30" << "Transaction date cannot be before starting date of financial year.";
        QTest::newRow("3 after the year") << "date=2027-07-01" << "Transaction date cannot be after ending date of financial year.";
        QTest::newRow("4 number") << "docno=12a" << "Serial number must be a numeric figure.";
        QTest::newRow("5 vendor invoice") << "invoice=;expense=99999999;vendor=" << "Select correct vendor invoice number.";
        QTest::newRow("6 expense account") << "expense=99999999;vendor=" << "Select a correct expense account.";
        QTest::newRow("7 vendor") << "vendor=;location=Nowhere" << "Select a correct vendor. You may select Account Code '21001001' for a Retail / Cash Purchase.";
        // Nothing is paid in this row, so the whole 160 would be owed to the cash account.
        // cashVendorPaidInFullSaves is the accepted counterpart.
        QTest::newRow("8 cash vendor owed") << "vendor=21001001;location=Nowhere" << "Select a correct vendor to give credit for balance amount. Credit cannot be given to a Retail / Cash Purchase Account.";
        QTest::newRow("9 location") << "location=Nowhere;job=Job 99" << "Select a correct location of inventory.";
        QTest::newRow("10 job") << "job=Job 99;employee=Nobody" << "Select a correct job or leave it blank if you do not want to save a job reference.";
        QTest::newRow("11 employee") << "employee=Nobody;paid=160.01" << "Select a correct employee or leave it blank if you do not want to save an employee reference.";
        // One cent more than the net total of 160; paying exactly 160 is accepted.
        QTest::newRow("12 paid") << "paid=160.01" << "Amount paid cannot be greater then the total payable.";
        // 160 - 161 = -1. The amount paid, 0, is greater than that too, yet the message expected
        // is the one about the net total.
        QTest::newRow("net below zero") << "carriage=-161" << "The net total of the bill cannot be less than zero.";
        QTest::newRow("negative amount paid") << "paid=-5" << "The amount paid cannot be less than zero.";
        QTest::newRow("negative discount") << "discount=-5" << "The additional discount cannot be less than zero.";
    }

    // Starts from a bill that would pass, applies the changes of the data row, and expects
    // validate to refuse with exactly the given message.
    void billChecksInTheirOrder()
    {
        QFETCH(QString, changes);
        QFETCH(QString, message);
        Fixture f;
        f.savedBill(); // bill 1
        auto& bill = *f.bill;
        // The new bill takes number 2, so the duplicate check stays quiet unless a row sets
        // docno=1.
        f.startBill();
        f.line(bill, 0, QStringLiteral("A-1"), QStringLiteral("2")); // 160
        for (const QString& change : changes.split(QLatin1Char(';'))) {
            const QString key = change.section(QLatin1Char('='), 0, 0);
            // Nothing after the equals sign gives an empty value, so "vendor=" clears the box.
            const QString value = change.section(QLatin1Char('='), 1);
            if (key == QLatin1String("docno")) bill.docNo = value;
            if (key == QLatin1String("date")) bill.date = QDate::fromString(value, Qt::ISODate);
            if (key == QLatin1String("invoice")) bill.edit(u"vendorInvoiceNo", value);
            if (key == QLatin1String("expense")) bill.setExpenseCode(value);
            if (key == QLatin1String("vendor")) bill.setPartyCode(value);
            // These three keys are the document's own field names and are passed on unchanged.
            if (key == QLatin1String("location") || key == QLatin1String("job") || key == QLatin1String("employee"))
                bill.edit(key, value);
            if (key == QLatin1String("paid")) bill.edit(u"received", parseAmount(value));
            if (key == QLatin1String("carriage")) bill.edit(u"carriage", parseAmount(value));
            if (key == QLatin1String("discount")) bill.edit(u"discount", parseAmount(value));
        }
        // validate is called directly here, so the totals are computed first, as save does.
        bill.ComputeTotals();
        const Outcome o = bill.validate();
        QVERIFY2(o, "the save was not refused");
        QCOMPARE(o->title, QStringLiteral("Cannot Save"));
        QCOMPARE(o->text, message);
        // Just the bill saved at the start is there: a refused check writes no header.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = 22")).toInt(), 1);
    }

    // The counterpart of the refused cash vendor: 2 x 80 = 160 paid in full leaves no balance, so
    // validate returns an empty Outcome.
    void cashVendorPaidInFullSaves()
    {
        Fixture f;
        f.startBill(21001001);
        f.line(*f.bill, 0, QStringLiteral("A-1"), QStringLiteral("2"));
        f.bill->edit(u"received", 160.0);
        f.bill->ComputeTotals();
        QVERIFY(!f.bill->validate());
    }

    void numbersFollowTheSeries()
    {
        Fixture f;
        QCOMPARE(f.bill->docNo, QStringLiteral("1"));
        f.line(*f.bill, 0, QStringLiteral("A-1"), QStringLiteral("1"));
        // A number typed by hand moves the series on: after 7 comes 8, and the gap from 1 to 6 is
        // not filled.
        f.bill->docNo = QStringLiteral("7");
        QVERIFY(Fixture::save(*f.bill));
        f.bill->newDocument();
        QCOMPARE(f.bill->docNo, QStringLiteral("8"));
        // Returns count separately, so the first one is No. 1 even though bill 7 exists.
        PurchaseReturn r(f.db(), f.state); // its own series
        r.newDocument();
        QCOMPARE(r.docNo, QStringLiteral("1"));
    }

    // Opens a saved bill in a second document object, drops a line, adds a payment and saves. The
    // transaction number and TimeAdded must survive, while the ledger, stock and ageing rows are
    // replaced, not added to.
    void resavingRewritesTheComputedRows()
    {
        Fixture f;
        auto& bill = *f.bill;
        f.line(bill, 0, QStringLiteral("A-1"), QStringLiteral("2"));
        f.line(bill, 1, QStringLiteral("B-2"), QStringLiteral("1"));
        const qint64 t = Fixture::save(bill);
        const QString added = f.db().scalar(QStringLiteral("SELECT TimeAdded FROM Transactions WHERE TranNo = ?"), {t}).toString();

        PurchaseBill again(f.db(), f.state);
        // open returns an empty Outcome when the record was found and loaded.
        QVERIFY(!again.open(t));
        // 2 x 80 + 1 x 40 = 200, worked out from the stored lines.
        QCOMPARE(again.totals().netTotal, 200.0);
        QCOMPARE(again.expenseName, QStringLiteral("Purchases"));
        // Takes out the bracket line, leaving 160 and one row in StockFlow.
        again.removeLine(1);
        again.edit(u"received", 50.0);
        // The same number shows that the old transaction was updated; the count at the end
        // confirms that no second bill appeared.
        QCOMPARE(Fixture::save(again), t);
        QCOMPARE(ledgerOf(f.db(), t),
                 (QList<Ledger>{{50001002, 160, 0}, {Sky, 50, 0}, {10001001, 0, 50}, {Sky, 0, 160}}));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?"), {t}).toInt(), 1);
        QCOMPARE(ageingOf(f.db(), t), (QList<double>{160, 0, 50, 50}));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT TimeAdded FROM Transactions WHERE TranNo = ?"), {t}).toString(), added);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = 22")).toInt(), 1);
    }

    void anOpenedBillShowsWhatWasStored()
    {
        Fixture f;
        const qint64 t = f.savedBill();
        // Changes the vendor's account after the bill was saved, so that stored and current
        // details differ.
        f.db().exec(QStringLiteral("UPDATE AccLevel3 SET AccName = 'Sky Suppliers Ltd', Phone = '999' WHERE AccCode = ?"), {Sky});
        // Without this the old name could come from a stale list and the comparison below would
        // prove nothing.
        f.reloadLists();
        PurchaseBill shown(f.db(), f.state);
        QVERIFY(!shown.open(t));
        QCOMPARE(shown.partyName(), QStringLiteral("Sky Suppliers"));
        QCOMPARE(shown.text(u"partyTel"), QStringLiteral("042-111"));
        // The bill's own unpaid 400, shown as a credit balance of the vendor.
        QCOMPARE(shown.partyBalanceShown, QStringLiteral("400.00 Cr"));
        QCOMPARE(shown.text(u"location"), QStringLiteral("Main Store"));
        QVERIFY(shown.text(u"job").isEmpty());
        // The grid holds 500 rows, nearly all blank; keptRows gives those that carry a line.
        QCOMPARE(shown.lines.keptRows().size(), 1);
        QCOMPARE(shown.lines.count(), 500);
        // Opening a number that does not exist fails and leaves the bill already shown in place,
        // as the next line checks.
        QVERIFY(shown.open(t + 1000)); // "Record Not Found"
        QCOMPARE(shown.tranNo(), t);
    }

    void deleteRemovesEveryRow()
    {
        Fixture f;
        const qint64 t = f.savedBill();
        PurchaseBill shown(f.db(), f.state);
        // A new document has no stored record yet, so checkDelete has something to refuse.
        shown.newDocument();
        QCOMPARE(shown.checkDelete()->text, QStringLiteral("Select a record to be deleted."));
        QVERIFY(!shown.open(t));
        // An empty Outcome means the deletion is allowed; remove then reports success the same
        // way.
        QVERIFY(!shown.checkDelete());
        QVERIFY(!shown.remove());
        // The table name is put into the text because an SQL placeholder can stand for a value but
        // not for a table.
        for (const QString& table : {QStringLiteral("Transactions"), QStringLiteral("StockFlow"),
                                     QStringLiteral("SubTransactions"), QStringLiteral("AgingCr")})
            QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TranNo = ?").arg(table), {t}).toInt(), 0);
    }

    void purchaseOrderLookup()
    {
        Fixture f;
        // Writes a bare order header directly, which is enough for the look-up to find its date.
        const auto order = [&](int no, const QDate& date, int cancel) {
            f.db().insert(QStringLiteral("Transactions"), {"DocNo", "DocNo2", "TranDate", "TranType", "FYID", "Cancel", "InvLedger"},
                          {no, no, date, tran::PurchaseOrder, f.state.CurrentFYID, cancel, 1});
        };
        order(4, QDate(2026, 7, 15), 0);
        order(5, QDate(2026, 7, 16), 1);
        auto& bill = *f.bill;
        bill.edit(u"orderNo", QStringLiteral("4"));
        QVERIFY(bill.PurchaseOrderLookup());
        // The box shows the date in the locale's short format, so the expected text is built with
        // the same locale and does not depend on the machine.
        QCOMPARE(bill.text(u"orderDate"), QLocale().toString(QDate(2026, 7, 15), QLocale::ShortFormat));
        // A marker text: if a failed look-up cleared or replaced the date, it would be gone.
        bill.edit(u"orderDate", QStringLiteral("as typed"));
        // A cancelled order, a missing one and a number with a letter in it all count as not
        // found, and the date box is left alone.
        for (const QString& number : {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("4a")}) {
            bill.edit(u"orderNo", number);
            QVERIFY(!bill.PurchaseOrderLookup());
            QCOMPARE(bill.text(u"orderDate"), QStringLiteral("as typed"));
        }
    }

    // ---- the item lines of purchases

    void itemsComeAtTheirPurchasePrice()
    {
        Fixture f;
        auto& bill = *f.bill;
        QCOMPARE(bill.priceColumn(), QStringLiteral("PurchasePrice"));
        std::optional<Failure> warning;
        QVERIFY(bill.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1")));
        QCOMPARE(bill.lines.number(0, QStringLiteral("Rate")), 80.0);
        // No bill 9 exists and nothing has been bought, so the 50 pieces below are far more than
        // the stock.
        PurchaseReturn& r = f.startReturn(QStringLiteral("9"));
        QVERIFY(!r.hasStockBox());
        // A return takes goods out without a word about the stock in hand.
        QVERIFY(r.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("50"), &warning));
        // The edit is accepted and leaves the warning empty.
        QVERIFY(!warning);
        QCOMPARE(r.lines.number(0, QStringLiteral("Rate")), 80.0);
        // A return's quantities go out of stock, where a bill's go into StockIn.
        QCOMPARE(r.lines.quantityColumn(), QStringLiteral("StockOut"));
    }

    void itemHistoryShowsPurchases()
    {
        Fixture f;
        f.savedBill(); // Sky: 5 of A-1
        f.startBill(Zed, QStringLiteral("Z-1"));
        // Two days after Sky's bill, so that this one comes first in the newest-first list.
        f.bill->date = QDate(2026, 8, 12);
        f.line(*f.bill, 0, QStringLiteral("A-1"), QStringLiteral("3"));
        QVERIFY(Fixture::save(*f.bill));
        const ItemHistoryColumns heads = f.bill->historyColumns();
        QCOMPARE(heads.number, QStringLiteral("  Bill No."));
        QCOMPARE(heads.party, QStringLiteral("Vendor"));
        QCOMPARE(heads.quantity, QStringLiteral("StockIn"));
        // Clears the vendor, and without one the history covers all parties.
        f.bill->newDocument();
        ItemHistory h = f.bill->itemHistory(QStringLiteral("A-1"));
        QCOMPARE(h.party, QStringLiteral("All Parties"));
        // 5 from Sky and 3 from Zed.
        QCOMPARE(h.balance, QStringLiteral("8 Pcs"));
        QCOMPARE(h.rows.count(), 2);
        QCOMPARE(h.rows.value(0, u"Text1").toString(), QStringLiteral("Zed Traders")); // newest first
        QCOMPARE(h.rows.value(0, u"StockIn").toDouble(), 3.0);
        // With a vendor set, the history keeps just that vendor's documents.
        f.bill->setPartyCode(QString::number(Sky));
        h = f.bill->itemHistory(QStringLiteral("A-1"));
        QCOMPARE(h.party, QStringLiteral("Sky Suppliers"));
        QCOMPARE(h.rows.count(), 1);
        QCOMPARE(h.rows.value(0, u"DocNo").toLongLong(), qint64(1));
        // An item that was not bought still reports a balance, 0 with its own unit.
        QCOMPARE(f.bill->itemHistory(QStringLiteral("B-2")).balance, QStringLiteral("0 Doz"));
    }

    // ---- returns

    void returnPostings_data()
    {
        QTest::addColumn<int>("invLedgerPurchase");
        QTest::addColumn<int>("noteType");
        QTest::addColumn<double>("carriage");
        QTest::addColumn<double>("refund");
        QTest::addColumn<int>("invLedger");
        QTest::addColumn<double>("stock");
        QTest::addColumn<QList<Ledger>>("ledger");
        QTest::addColumn<QList<double>>("ageing"); // TrAmount, Return, Payment, TotPayment
        // the bill: 5 of A-1 at 80, unpaid; the return: 2 at 80 = 160
        const QList<Ledger> credited = {{Sky, 160, 0}, {50001003, 0, 160}};
        // A return owes nothing itself, so TrAmount is 0. Its 160 stands under Return and in
        // TotPayment, which is what lowers the bill's open balance.
        const QList<double> whole = {0, 160, 0, 160};
        QTest::newRow("goods return, purchases move stock") << 0 << 0 << 0.0 << 0.0 << 0 << 3.0 << credited << whole;
        // A rate adjustment changes the money and not the goods: the stock stays at 5 where the
        // goods return above leaves 5 - 2 = 3, and the header gets InvLedger 1.
        QTest::newRow("rate adjustment, purchases move stock") << 0 << 1 << 0.0 << 0.0 << 1 << 5.0 << credited << whole;
        // Under this setting neither the bill nor the return moves stock, so it stays at 0 for
        // both note types.
        QTest::newRow("goods return, gate passes move stock") << 1 << 0 << 0.0 << 0.0 << 1 << 0.0 << credited << whole;
        QTest::newRow("rate adjustment, gate passes move stock") << 1 << 1 << 0.0 << 0.0 << 1 << 0.0 << credited << whole;
        QTest::newRow("partial refund") << 0 << 0 << 0.0 << 60.0 << 0 << 3.0
            << QList<Ledger>{{10001001, 60, 0}, {Sky, 160, 0}, {Sky, 0, 60}, {50001003, 0, 160}}
            << QList<double>{0, 160, -60, 100};
        // With all 160 received in cash the vendor drops out of the ledger. Payment is -160,
        // TotPayment is 160 - 160 = 0, and the bill still owes its full 400. In the partial refund
        // above, 160 - 60 = 100 comes off the bill.
        QTest::newRow("refunded in full") << 0 << 0 << 0.0 << 160.0 << 0 << 3.0
            << QList<Ledger>{{10001001, 160, 0}, {50001003, 0, 160}} << QList<double>{0, 160, -160, 0};
        // Carriage raises what the vendor is debited with, 160 + 15 = 175, and the whole of it
        // counts against the bill.
        QTest::newRow("carriage") << 0 << 0 << 15.0 << 0.0 << 0 << 3.0
            << QList<Ledger>{{Sky, 175, 0}, {50001003, 0, 160}, {50001004, 0, 15}} << QList<double>{0, 175, 0, 175};
        // The carriage account is debited instead, and the vendor takes 160 - 10 = 150.
        QTest::newRow("negative carriage") << 0 << 0 << -10.0 << 0.0 << 0 << 3.0
            << QList<Ledger>{{Sky, 150, 0}, {50001003, 0, 160}, {50001004, 10, 0}} << QList<double>{0, 150, 0, 150};
    }

    void returnPostings()
    {
        QFETCH(int, invLedgerPurchase);
        QFETCH(int, noteType);
        QFETCH(double, carriage);
        QFETCH(double, refund);
        QFETCH(int, invLedger);
        QFETCH(double, stock);
        QFETCH(QList<Ledger>, ledger);
        QFETCH(QList<double>, ageing);
        Fixture f;
        // Set before the bill is saved, so that bill and return follow the same setting.
        f.state.InvLedgerPurchase = invLedgerPurchase;
        QVERIFY(f.savedBill());
        PurchaseReturn& r = f.startReturn();
        r.edit(u"noteType", QString::number(noteType));
        r.edit(u"carriage", carriage);
        // On a return this box holds the money the vendor pays back, where on a bill it holds the
        // amount paid.
        r.edit(u"received", refund);
        const qint64 t = Fixture::save(r);
        QVERIFY(t > 0);
        QCOMPARE(ledgerOf(f.db(), t), ledger);
        QCOMPARE(ageingOf(f.db(), t), ageing);
        const auto h = f.db().rows(QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ?"), {t});
        QCOMPARE(h.value(u"TranType").toInt(), 25);
        QCOMPARE(h.value(u"InvLedger").toInt(), invLedger);
        QCOMPARE(h.value(u"Text7").toString(), QString::number(noteType));
        QCOMPARE(h.value(u"PartyCode").toLongLong(), qint64(50001003));
        // The stock line is written for all data rows, also where InvLedger is 1 and the stock
        // does not move; StockFlow alone does not tell the stock in hand.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT StockOut FROM StockFlow WHERE TranNo = ?"), {t}).toDouble(), 2.0);
        QCOMPARE(f.stockOf(QStringLiteral("A-1")), stock);
        // The return's row joins the bill's payable.
        const auto a = f.db().rows(QStringLiteral("SELECT * FROM AgingCr WHERE TranNo = ?"), {t});
        QCOMPARE(a.value(u"DocNo").toLongLong(), qint64(1));
        QCOMPARE(a.value(u"DocNo2").toLongLong(), qint64(1));
        QCOMPARE(a.value(u"VendorInvNo").toString(), QStringLiteral("INV-9"));
        // TranDate carries the bill's date, which is part of the key, and TranDate2 the return's
        // own.
        QCOMPARE(a.value(u"TranDate").toString().left(10), QStringLiteral("2026-08-10"));
        QCOMPARE(a.value(u"TranDate2").toString().left(10), QStringLiteral("2026-08-20"));
        QCOMPARE(a.value(u"TranType").toInt(), 25);
        // ageing[3] is TotPayment, the part the bill gives up. After the partial refund 400 - 100
        // = 300 stays open.
        QCOMPARE(payableFigures(f.db(), f.billKey()).open(), roundMoney(400 - ageing[3]));
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    void aReturnTakesItsBillsReferences()
    {
        Fixture f;
        f.line(*f.bill, 0, QStringLiteral("A-1"), QStringLiteral("5"));
        // Kept as typed text, so the same characters are expected back on the return.
        f.bill->edit(u"vendorInvoiceDate", QStringLiteral("05-08-2026"));
        QVERIFY(Fixture::save(*f.bill));
        PurchaseReturn& r = f.startReturn();
        QCOMPARE(r.text(u"vendorInvoiceNo"), QStringLiteral("INV-9"));
        QCOMPARE(r.text(u"vendorInvoiceDate"), QStringLiteral("05-08-2026"));
        QCOMPARE(r.text(u"billDate"), QStringLiteral("2026-08-10"));
        // Whatever the boxes say then, the return carries its bill's references.
        r.edit(u"vendorInvoiceNo", QStringLiteral("typed over"));
        // Both typed values must be gone after the save. Were they stored, the return would no
        // longer share its bill's key and would lower no payable.
        r.edit(u"billDate", QStringLiteral("2026-09-01"));
        const qint64 t = Fixture::save(r);
        // D1 and D1Date hold the vendor's invoice, D2 and D2Date the bill being returned against.
        const auto h = f.db().rows(QStringLiteral("SELECT D1, D1Date, D2, D2Date FROM Transactions WHERE TranNo = ?"), {t});
        QCOMPARE(h.value(u"D1").toString(), QStringLiteral("INV-9"));
        QCOMPARE(h.value(u"D1Date").toString(), QStringLiteral("05-08-2026"));
        QCOMPARE(h.value(u"D2").toString(), QStringLiteral("1"));
        QCOMPARE(h.value(u"D2Date").toString(), QStringLiteral("2026-08-10"));
        QCOMPARE(ageingOf(f.db(), t), (QList<double>{0, 160, 0, 160}));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT VendorInvNo FROM AgingCr WHERE TranNo = ?"), {t}).toString(),
                 QStringLiteral("INV-9"));
        // A new return dates its bill today until the look-up finds one.
        PurchaseReturn fresh(f.db(), f.state);
        fresh.newDocument();
        QCOMPARE(fresh.text(u"billDate"), kavri::today().toString(Qt::ISODate));
        fresh.edit(u"billNo", QStringLiteral("9"));
        // Nothing matches bill 9, so the look-up fails and the invoice number stays empty.
        QVERIFY(!fresh.ReturnSourceLookup());
        QVERIFY(fresh.text(u"vendorInvoiceNo").isEmpty());
    }

    void returnChecksInTheirOrder_data()
    {
        QTest::addColumn<QString>("changes");
        QTest::addColumn<QString>("message");
        const QString wrongNumber = QStringLiteral("Purchase number must be a numeric figure.");
        // Built on the shorter message, so a bill that cannot be found gets the same opening
        // sentence as a number that is not numeric.
        const QString noSuch = wrongNumber + QStringLiteral(" No saved purchase bill of this vendor in this year has the number %1.");
        QTest::newRow("1 duplicate") << "docno=1" << "This Serial No. already exists. Saving this would create duplicate values.";
        QTest::newRow("2 before the year") << "date=2026-06-30" << "Transaction date cannot be before starting date of financial year.";
        QTest::newRow("4 number") << "docno=x;bill=" << "Serial number must be a numeric figure.";
        QTest::newRow("5 no purchase number") << "bill=;invoice=" << wrongNumber;
        QTest::newRow("5 letters") << "bill=1a" << wrongNumber;
        QTest::newRow("5 no such bill") << "bill=9" << noSuch.arg(9);
        // Bill 2 exists but is cancelled, and the message treats it as if it did not.
        QTest::newRow("5 a cancelled bill") << "bill=2" << noSuch.arg(2);
        QTest::newRow("6 vendor invoice") << "invoice=;expense=99999999" << "Select correct vendor invoice number.";
        QTest::newRow("7 expense account") << "expense=99999999;vendor=" << "Select a correct expense account.";
        QTest::newRow("8 vendor") << "vendor=;location=Nowhere" << "Select a correct vendor. You may select Account Code '21001001' for a Retail / Cash Purchase Return.";
        // Bill 1 is not this vendor's either, but the unpaid balance on a cash account is reported
        // first.
        QTest::newRow("9 cash vendor owed") << "vendor=21001001" << "Select a correct vendor to give debit for balance amount. Debit cannot be given to a Retail / Cash Purchase account.";
        // Bill 1 belongs to Sky, so a return for Zed cannot use it. The mismatch is reported after
        // the vendor checks and before the unknown location.
        QTest::newRow("another vendor's bill") << "vendor=21001003;location=Nowhere" << noSuch.arg(1);
        QTest::newRow("10 location") << "location=Nowhere;job=Job 99" << "Select a correct location of inventory.";
        QTest::newRow("11 job") << "job=Job 99" << "Select a correct job or leave it blank if you do not want to save a job reference.";
        QTest::newRow("12 employee") << "employee=Nobody;refund=200" << "Select a correct employee or leave it blank if you do not want to save an employee reference.";
        QTest::newRow("13 refund") << "refund=160.01" << "Amount received cannot be greater then the total receivable.";
        QTest::newRow("net below zero") << "carriage=-161" << "The net total of the debit note cannot be less than zero.";
        QTest::newRow("negative refund") << "refund=-1" << "The amount received cannot be less than zero.";
        // 6 x 80 = 480, against a bill of 400 from which the first return has taken 160, leaving
        // 240.
        QTest::newRow("more than the bill owes") << "quantity=6" << "The balance of this debit note (480.00) is greater than the balance of purchase bill No. 1 (240.00). Give the rest as amount received, or return less.";
    }

    // Works like billChecksInTheirOrder, with two bills and a saved return in place so that the
    // checks against the bill's state can be reached.
    void returnChecksInTheirOrder()
    {
        QFETCH(QString, changes);
        QFETCH(QString, message);
        Fixture f;
        f.savedBill();             // bill 1 of Sky, 400 owed
        f.savedBill();             // bill 2, cancelled below
        // Sets just the header's flag and leaves the bill's other rows, so the refusal rests on
        // Cancel itself.
        f.db().exec(QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE TranType = 22 AND DocNo = 2"));
        f.startReturn();
        // Serves two data rows: it makes number 1 a duplicate, and it lowers bill 1's open balance
        // to 240.
        QVERIFY(Fixture::save(*f.debitNote)); // return 1
        // A fresh return, which takes number 2.
        PurchaseReturn& r = f.startReturn();
        for (const QString& change : changes.split(QLatin1Char(';'))) {
            const QString key = change.section(QLatin1Char('='), 0, 0);
            const QString value = change.section(QLatin1Char('='), 1);
            if (key == QLatin1String("docno")) r.docNo = value;
            if (key == QLatin1String("date")) r.date = QDate::fromString(value, Qt::ISODate);
            if (key == QLatin1String("bill")) r.edit(u"billNo", value);
            if (key == QLatin1String("invoice")) r.edit(u"vendorInvoiceNo", value);
            if (key == QLatin1String("expense")) r.setExpenseCode(value);
            if (key == QLatin1String("vendor")) r.setPartyCode(value);
            if (key == QLatin1String("location") || key == QLatin1String("job") || key == QLatin1String("employee"))
                r.edit(key, value);
            if (key == QLatin1String("refund")) r.edit(u"received", parseAmount(value));
            if (key == QLatin1String("carriage")) r.edit(u"carriage", parseAmount(value));
            if (key == QLatin1String("quantity")) QVERIFY(r.acceptEdit(0, ItemDocument::QuantityCol, value));
        }
        r.ComputeTotals();
        const Outcome o = r.validate();
        QVERIFY2(o, "the save was not refused");
        QCOMPARE(o->title, QStringLiteral("Cannot Save"));
        QCOMPARE(o->text, message);
    }

    // A bill's open balance falls by the part of each return the vendor's
    // account takes and by each payment; no return takes more than is open,
    // and a settled bill keeps what they found it by.
    void aBillsOpenBalanceAfterReturnsAndPayments()
    {
        Fixture f;
        const qint64 billTran = f.savedBill(); // 400 owed
        QCOMPARE(payableFigures(f.db(), f.billKey()).open(), 400.0);
        PurchaseReturn& r = f.startReturn();     // 160 back
        const qint64 returnTran = Fixture::save(r);
        QVERIFY(returnTran);
        QCOMPARE(payableFigures(f.db(), f.billKey()).open(), 240.0);
        f.payBill(100);
        QCOMPARE(payableFigures(f.db(), f.billKey()).open(), 140.0);
        // The open payables as the ageing and the open-bill picker group them.
        const auto open = f.db().rows(QStringLiteral(
            "SELECT a.DocNo, a.VendorInvNo, SUM(COALESCE(a.TrAmount, 0)) - SUM(COALESCE(a.TotPayment, 0)) AS owing"
            " FROM AgingCr a JOIN Transactions t ON t.TranNo = a.TranNo WHERE COALESCE(t.Cancel, 0) = 0 AND a.FYID = ?"
            " GROUP BY a.DocNo, a.VendorInvNo, a.TranDate, a.PartyCode, a.FYID"
            " HAVING SUM(CASE WHEN a.TranType IN (11, 21, 22) THEN 1 ELSE 0 END) > 0"), {f.state.CurrentFYID});
        // The bill, the return and the payment carry the same key, so their three rows fall into
        // one group: 400 - (160 + 100) = 140.
        QCOMPARE(open.count(), 1);
        QCOMPARE(open.value(u"owing").toDouble(), 140.0);

        // A second return may take what is still open, not more.
        PurchaseReturn& more = f.startReturn();
        // 2 x 75 = 150 is more than the 140 still open, so the next line expects a refusal.
        QVERIFY(more.acceptEdit(0, ItemDocument::RateCol, QStringLiteral("75"))); // 150
        QVERIFY(more.validate());
        QCOMPARE(more.billOpenBalance().value(), 140.0);
        // 2 x 70 = 140 takes exactly what is open, which is allowed.
        QVERIFY(more.acceptEdit(0, ItemDocument::RateCol, QStringLiteral("70"))); // 140
        QVERIFY(Fixture::save(more));
        QCOMPARE(payableFigures(f.db(), f.billKey()).open(), 0.0);

        // The bill cannot be cut below what they settled, moved, cancelled or deleted.
        PurchaseBill settled(f.db(), f.state);
        QVERIFY(!settled.open(billTran));
        // 160 and 140 by returns and 100 by the payment; the bill's own amount paid is not part of
        // it.
        QCOMPARE(settled.settledByOthers(), 400.0);
        // The others have settled the full 400, so paying even 1 on the bill itself would settle
        // more than it is worth.
        settled.edit(u"received", 1.0);
        QVERIFY(settled.validate());
        settled.edit(u"received", 0.0);
        QVERIFY(!settled.validate()); // re-saved as it is
        // The vendor invoice number is part of the key; changing it would cut the bill off from
        // the returns and the payment that settled it.
        settled.edit(u"vendorInvoiceNo", QStringLiteral("INV-10"));
        QVERIFY(settled.validate()->text.startsWith(QLatin1String("Purchase bill No. 1 is settled by other documents")));
        // Put back, so that cancelling is the one thing the next check can object to.
        settled.edit(u"vendorInvoiceNo", QStringLiteral("INV-9"));
        settled.cancelled = true;
        QVERIFY(settled.validate());
        QCOMPARE(settled.checkDelete()->title, QStringLiteral("Cannot Delete"));

        // A cancelled return gives its share back.
        PurchaseReturn first(f.db(), f.state);
        QVERIFY(!first.open(returnTran));
        first.cancelled = true;
        QCOMPARE(Fixture::save(first), returnTran);
        // A cancelled return loses its ageing row, just as a cancelled bill does.
        QCOMPARE(ageingOf(f.db(), returnTran), QList<double>{});
        // The first return's 160 is open again: 400 - 100 - 140 = 160.
        QCOMPARE(payableFigures(f.db(), f.billKey()).open(), 160.0);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    void anOpenedReturnShowsWhatWasStored()
    {
        Fixture f;
        f.savedBill();
        PurchaseReturn& r = f.startReturn();
        // Not the default note type, and cancelled as well, so a box that fell back to its default
        // on opening would be noticed.
        r.edit(u"noteType", QStringLiteral("1"));
        r.cancelled = true;
        const qint64 t = Fixture::save(r);
        PurchaseReturn shown(f.db(), f.state);
        QVERIFY(!shown.open(t));
        QCOMPARE(shown.noteType(), int(PurchaseReturn::RateAdjustment));
        QVERIFY(shown.cancelled);
        QCOMPARE(shown.text(u"billNo"), QStringLiteral("1"));
        QCOMPARE(shown.text(u"billDate"), QStringLiteral("2026-08-10"));
        QCOMPARE(shown.expenseName, QStringLiteral("Purchase Returns"));
        QCOMPARE(shown.lines.quantity(0), 2.0);
    }

    void aBookOfPurchasesKeepsItsInvariants()
    {
        Fixture f;
        for (int i = 0; i < 3; ++i) {
            // Gives bill 1 to Sky with INV-9, bill 2 to Zed and bill 3 to Sky. The first has to
            // keep INV-9 because payBill settles the bill under that invoice number.
            f.startBill(i == 1 ? Zed : Sky, i == 0 ? QStringLiteral("INV-9") : QStringLiteral("INV-%1").arg(i));
            f.line(*f.bill, 0, QStringLiteral("A-1"), QStringLiteral("4"));
            f.line(*f.bill, 1, QStringLiteral("B-2"), QStringLiteral("2"), QStringLiteral("5"));
            // The lines come to 320 + 76 = 396. With carriage the bills total 406, 406 and 376,
            // and with 0, 50 and 100 paid they leave 406, 356 and 276 open.
            f.bill->edit(u"carriage", i == 2 ? -20.0 : 10.0);
            f.bill->edit(u"received", i * 50.0);
            QVERIFY(Fixture::save(*f.bill));
        }
        // 160 less a refund of 20 takes 140 off Zed's bill, within its open 356.
        PurchaseReturn& r = f.startReturn(QStringLiteral("2"), Zed);
        r.edit(u"received", 20.0);
        QVERIFY(Fixture::save(r));
        // r refers to a destroyed return from here on. This one takes 160 off bill 3, within its
        // open 276.
        PurchaseReturn& adjust = f.startReturn(QStringLiteral("3"), Sky);
        adjust.edit(u"noteType", QStringLiteral("1"));
        QVERIFY(Fixture::save(adjust));
        f.payBill(50, 1);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }
};

// The class with Q_OBJECT is declared in a source file, so its moc output has to be included after
// it, as the last line does.
KAVRI_GUILESS_TEST_MAIN(PurchasesTest)

#include "tst_purchases.moc"
