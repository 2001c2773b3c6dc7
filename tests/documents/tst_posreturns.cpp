/*
 * Rings up counter sales and sale returns through their document models, then reads the database
 * rows back and compares them with figures worked out by hand. Each test builds its own Fixture,
 * which seeds a book with items and accounts and holds the sale and the return under test. A
 * document goes through newDocument, its header fields, its scanned lines and then validate and
 * post, and what it leaves behind shows in the ledger lines, the AgingDr row, the stock balance
 * and the stored header. Returns lean on what was saved earlier: they name an invoice by number,
 * take its date and lower its open balance, so the order in which a test saves its documents fixes
 * the numbers it refers to. The data-driven tests run once for each row, with a new book each
 * time.
 */
#include "documents/common/model/ageingfigures.h"
#include "documents/pos_return/posinvoice.h"
#include "documents/pos_return/salereturn.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "inventory/stock.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "support/signedinbook.h"
#include "support/writtenrows.h"

#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

namespace {

using test::Ledger;
using test::ledgerOf;

// TrAmount, Return, Payment, TotPayment of a document's AgingDr row; empty
// when it has none.
QList<double> ageingOf(db::Db& d, qint64 tranNo)
{
    const auto r = d.rows(QStringLiteral("SELECT TrAmount, \"return\", Payment, TotPayment FROM AgingDr WHERE TranNo = ?"),
                          {tranNo});
    // An empty list is told apart from a row of zeros on purpose: a cancelled document must have
    // no AgingDr row at all, and the tests compare with an empty list to prove it.
    if (r.isEmpty())
        return {};
    return {r.value(u"TrAmount").toDouble(), r.value(u"return").toDouble(), r.value(u"Payment").toDouble(),
            r.value(u"TotPayment").toDouble()};
}

// The walk-in customer is not added by the Fixture, and neither are the accounts 10001001,
// 40001001, 40001002 and 60001001 that the tests post to: the signed-in book must already hold
// them. Star, Moon and Bank exist only because the Fixture adds them.
const qint64 WalkIn = 12001001;
const qint64 Star = 12001002;
const qint64 Moon = 12001003;
const qint64 Bank = 11001001;

} // namespace

// Lets a ledger travel as a QTest data column and come back through QFETCH. The macro specialises
// a Qt template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(QList<Ledger>)

// Counter sales and sale returns: their numbering, checks, postings, stock
// and receivables on a real book.
class PosReturnsTest : public QObject {
    Q_OBJECT

    // Two items and three customers (the walk-in one among them), a bank
    // account, sale invoices and sale returns that move stock, and a
    // counter sale being rung up.
    struct Fixture : test::SignedInBook {
        // The order matters: the items and accounts are written first, then reloadLists makes them
        // known to the look-ups, and only then is a document created and a sale begun.
        Fixture()
        {
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            test::addItem(db(), QStringLiteral("B-2"), QStringLiteral("Bracket"), 50, QStringLiteral("Doz"));
            test::addParty(db(), Star, QStringLiteral("Star Traders"));
            test::addParty(db(), Moon, QStringLiteral("Moon & Co"));
            test::addParty(db(), Bank, QStringLiteral("City Bank"));
            reloadLists();
            // With both settings at 0 the invoices and returns move stock themselves, which the
            // stock figures below rely on. returnPostings sets InvLedgerPurchase to 1 for one of
            // its rows and then expects the return to leave the stock alone.
            state.InvLedgerInvoice = 0;
            state.InvLedgerPurchase = 0;
            sale = std::make_unique<PosInvoice>(db(), state);
            startSale();
        }
        // Begins the next sale on the same PosInvoice object, so references a test took to it stay
        // valid. The fixed date lies inside the book's financial year, which runs from 2026-07-01
        // to 2027-06-30 by the checks below, and keeps the results independent of the day the
        // tests run.
        void startSale()
        {
            sale->newDocument();
            sale->date = QDate(2026, 8, 10);
        }
        // Takes the base class so that one helper serves sales, invoices and returns. The code
        // goes in before the quantity because the code fills the line with a quantity of one; an
        // empty `qty` keeps that one. A failed QVERIFY marks the running test as failed but
        // returns only from this helper, not from its caller.
        static void scan(ItemDocument& d, int row, const QString& code, const QString& qty = {})
        {
            QVERIFY(d.acceptEdit(row, ItemDocument::ItemCodeCol, code));
            if (!qty.isEmpty())
                QVERIFY(d.acceptEdit(row, ItemDocument::QuantityCol, qty));
        }
        // Saves the way a window does, validate first and post only when nothing was refused. An
        // Outcome that tests true carries a failure, so its text is logged and 0 is returned;
        // callers take a number above 0 as proof of a save. Saving an opened document again gives
        // back its old transaction number.
        static qint64 save(DocumentModel& d)
        {
            if (Outcome o = d.validate()) {
                qWarning("refused: %s", qPrintable(o->text));
                return 0;
            }
            if (Outcome o = d.post()) {
                qWarning("not posted: %s", qPrintable(o->text));
                return 0;
            }
            return d.LastSavedTranNo;
        }
        // A counter sale of A-1 2 x 100 = 200 paid in cash.
        qint64 savedSale(qint64 customer = WalkIn)
        {
            // Uses the shared `sale` object, so whatever was being rung up on it is dropped. The
            // tender of 200 equals the net total of 2 x 100; one cent less would be refused.
            startSale();
            sale->setPartyCode(QString::number(customer));
            scan(*sale, 0, QStringLiteral("A-1"), QStringLiteral("2"));
            sale->setTendered(200);
            return save(*sale);
        }
        // A sale invoice of Star: A-1 5 x 100 = 500, `paid` received.
        qint64 savedInvoice(double paid = 200, qint64 customer = Star, const QDate& dated = QDate(2026, 8, 10))
        {
            // A local document, so the counter sale in progress is not disturbed. By default 500 -
            // 200 = 300 stays open on Star's account, which is the starting figure for the return
            // tests.
            SaleInvoice invoice(db(), state);
            invoice.newDocument();
            invoice.date = dated;
            invoice.setPartyCode(QString::number(customer));
            scan(invoice, 0, QStringLiteral("A-1"), QStringLiteral("5"));
            invoice.edit(u"received", paid);
            return save(invoice);
        }
        // A return being typed against invoice `invoiceNo` of `customer`:
        // A-1 2 x 100 = 200.
        SaleReturn& startReturn(const QString& invoiceNo = QStringLiteral("1"), qint64 customer = Star,
                                const QString& qty = QStringLiteral("2"))
        {
            // Replaces the previous return and destroys it, so a reference from an earlier call
            // must not be used after this one. Read the transaction number of a return before
            // starting the next.
            creditNote = std::make_unique<SaleReturn>(db(), state);
            creditNote->newDocument();
            // Ten days after the default invoice date, so that a test can tell the return's own
            // date from the invoice's when both are stored in one row.
            creditNote->date = QDate(2026, 8, 20);
            creditNote->setPartyCode(QString::number(customer));
            creditNote->edit(u"invoiceNo", invoiceNo);
            // Fills the invoice date from the invoice number, so the number must be set first. The
            // result is not checked here; save refuses a return whose invoice cannot be found.
            creditNote->ReturnSourceLookup();
            scan(*creditNote, 0, QStringLiteral("A-1"), qty);
            return *creditNote;
        }
        double stockOf(const QString& item)
        {
            // An item without a stock figure for the year reads as 0, the same as one whose
            // movements cancel out.
            const auto s = inventory::itemYearStock(db(), state.CurrentFYID, item);
            return s ? s->balance : 0.0;
        }
        // The key under which an invoice and its returns share one receivable. The date and number
        // are the invoice's, never the return's, so a test that dates its invoice differently must
        // pass that date here.
        AgeingKey invoiceKey(qint64 docNo = 1, qint64 customer = Star, const QDate& dated = QDate(2026, 8, 10))
        {
            return {docNo, QString(), dated, customer, state.CurrentFYID};
        }
        int count(int type)
        {
            // Type 32 covers ordinary invoices and counter sales together, type 35 the returns.
            // The query does not look at Cancel, so cancelled documents are counted too.
            return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ?"), {type}).toInt();
        }

        std::unique_ptr<PosInvoice> sale;
        // Null until startReturn is called for the first time.
        std::unique_ptr<SaleReturn> creditNote;
    };

private slots:
    // ---- counter sales

    void aNewSaleIsTheWalkInCustomersInCash()
    {
        Fixture f;
        auto& s = *f.sale;
        QCOMPARE(s.docNo, QStringLiteral("1"));
        QCOMPARE(s.partyCode(), QStringLiteral("12001001"));
        QCOMPARE(s.partyName(), QStringLiteral("Walk-in Customer"));
        QVERIFY(!s.partyNameLocked()); // the buyer's name may be typed over it
        QCOMPARE(s.debitCode(), QStringLiteral("10001001"));
        QCOMPARE(s.debitName, QStringLiteral("Cash in Hand"));
        QCOMPARE(s.text(u"incomeCode"), QStringLiteral("40001001"));
        QCOMPARE(s.incomeName, QStringLiteral("Sales"));
        // The pay mode is kept as an index into payModes(), so its stored number depends on the
        // order of that list: 0 is Cash.
        QCOMPARE(s.payMode(), 0);
        QCOMPARE(PosInvoice::payModes().value(s.payMode()), QStringLiteral("Cash"));
        QCOMPARE(s.text(u"location"), QStringLiteral("Main Store"));
        QVERIFY(s.text(u"employee").isEmpty());
        QCOMPARE(s.tendered(), 0.0);
        // A new sale already has 500 lines, nearly all blank, so tests may write to a row without
        // adding it and may leave gaps between rows.
        QCOMPARE(s.lines.count(), 500);
    }

    // A scanned code fills its line with one of the item at its selling
    // price; a code no item carries is refused.
    void scanningFillsALineOfOne()
    {
        Fixture f;
        auto& s = *f.sale;
        // Typed in lower case on purpose: the look-up ignores case and the line takes the item's
        // own spelling, A-1.
        Fixture::scan(s, 0, QStringLiteral("a-1"));
        Fixture::scan(s, 1, QStringLiteral("B-2"));
        Fixture::scan(s, 2, QStringLiteral("A-1"));
        QCOMPARE(s.lines.itemCode(0), QStringLiteral("A-1"));
        QCOMPARE(s.lines.quantity(0), 1.0);
        QCOMPARE(s.lines.number(1, QStringLiteral("Rate")), 50.0);
        QCOMPARE(s.lines.value(1, QStringLiteral("Unit")).toString(), QStringLiteral("Doz"));
        QCOMPARE(s.lines.number(2, QStringLiteral("ItemValue")), 100.0);
        QCOMPARE(s.totals().netTotal, 250.0);
        QVERIFY(!s.acceptEdit(3, ItemDocument::ItemCodeCol, QStringLiteral("NOPE")));
        QVERIFY(s.lines.isBlank(3));
        // An item no longer offered is still sold by its full code.
        f.db().exec(QStringLiteral("UPDATE StockLevel3 SET Status = 1 WHERE ItemCode = 'B-2'"));
        // The status was changed directly in the database, so the lists must be read again before
        // the document can notice it.
        f.reloadLists();
        Fixture::scan(s, 3, QStringLiteral("B-2"));
        QCOMPARE(s.lines.quantity(3), 1.0);
        // The stock box shows the stock in hand, not the history of sales.
        QVERIFY(!s.showsItemHistory());
        // A-1 stands on two lines of this sale, yet the balance is still 0: lines move stock only
        // when the document is saved.
        const ItemHistory h = s.itemHistory(QStringLiteral("A-1"));
        QCOMPARE(h.balance, QStringLiteral("0 Pcs"));
        QVERIFY(!h.rows.isOpen() || h.rows.count() == 0);
    }

    // The first row worked through: 110 less the discount of 10 gives the gross total 100, the
    // carriage of 5 makes the net total 105, and 200 tendered leaves 95 to give back.
    void changeIsTheTenderLessTheNetTotal_data()
    {
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("carriage");
        QTest::addColumn<double>("tendered");
        QTest::addColumn<double>("gTotal");
        QTest::addColumn<double>("netTotal");
        QTest::addColumn<double>("change");
        // lines: A-1 1 x 100, B-2 1 x 50 less 80% = 10: 110 in all
        QTest::newRow("change given") << 10.0 << 5.0 << 200.0 << 100.0 << 105.0 << 95.0;
        // A tender below the net total gives negative change, 100 - 105 = -5, and the figures are
        // still worked out. The refusal of a short tender comes only from validate, which this
        // test does not call.
        QTest::newRow("short") << 10.0 << 5.0 << 100.0 << 100.0 << 105.0 << -5.0;
        QTest::newRow("exact") << 0.0 << 0.0 << 110.0 << 110.0 << 110.0 << 0.0;
    }

    void changeIsTheTenderLessTheNetTotal()
    {
        QFETCH(double, discount);
        QFETCH(double, carriage);
        QFETCH(double, tendered);
        QFETCH(double, gTotal);
        QFETCH(double, netTotal);
        QFETCH(double, change);
        Fixture f;
        auto& s = *f.sale;
        Fixture::scan(s, 0, QStringLiteral("A-1"));
        Fixture::scan(s, 1, QStringLiteral("B-2"));
        // 80% off the one B-2 at 50 leaves 10, which with the 100 of A-1 makes the 110 that the
        // rows start from.
        QVERIFY(s.acceptEdit(1, ItemDocument::DiscRateCol, QStringLiteral("80")));
        s.edit(u"discount", discount);
        s.edit(u"carriage", carriage);
        s.setTendered(tendered);
        QCOMPARE(s.totals().gTotal, gTotal);
        QCOMPARE(s.totals().netTotal, netTotal);
        QCOMPARE(s.change(), change);
        // Whatever is tendered, the invoice receives its net total.
        QCOMPARE(s.amount(u"received"), netTotal);
        QCOMPARE(s.totals().balance, 0.0);
    }

    // Each expected ledger entry is an account with its debit and credit, in the order the lines
    // are posted. Debits and credits of a row must be equal: in "discount and carriage" 349 stands
    // against 324 + 25.
    void salePostings_data()
    {
        QTest::addColumn<qint64>("customer");
        QTest::addColumn<qint64>("debit");
        QTest::addColumn<int>("payMode");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("carriage");
        QTest::addColumn<double>("tendered");
        QTest::addColumn<QList<Ledger>>("ledger");
        // lines: A-1 2 x 100 = 200, B-2 3 x 50 less 10% = 135; 335 in all
        QTest::newRow("cash, change given") << WalkIn << qint64(10001001) << 0 << 0.0 << 0.0 << 500.0
            << QList<Ledger>{{10001001, 335, 0}, {40001001, 0, 335}};
        // The ledger is the same as for the tender of 500 above, because the 165 of change is
        // never posted.
        QTest::newRow("exact tender") << WalkIn << qint64(10001001) << 0 << 0.0 << 0.0 << 335.0
            << QList<Ledger>{{10001001, 335, 0}, {40001001, 0, 335}};
        // 335 - 10.5 = 324.5: the gross total rounds halves to even
        QTest::newRow("discount and carriage") << WalkIn << qint64(10001001) << 0 << 10.5 << 25.0 << 349.0
            << QList<Ledger>{{10001001, 349, 0}, {40001001, 0, 324}, {60001001, 0, 25}};
        // Negative carriage changes sides. The sales account still gets its full 335, 25 is
        // debited to the carriage account, and only 335 - 25 = 310 comes in as cash.
        QTest::newRow("carriage given back") << WalkIn << qint64(10001001) << 0 << 0.0 << -25.0 << 310.0
            << QList<Ledger>{{10001001, 310, 0}, {40001001, 0, 335}, {60001001, 25, 0}};
        // The sale has a named customer but the ledger holds no line for him: the bank takes the
        // place of Cash in Hand and nothing is posted to Star.
        QTest::newRow("a named customer paying by card into the bank") << Star << Bank << 2 << 0.0 << 0.0 << 335.0
            << QList<Ledger>{{Bank, 335, 0}, {40001001, 0, 335}};
    }

    // The whole net total comes into the account debited; the customer's
    // account is never posted and the receivable is written fully paid.
    void salePostings()
    {
        QFETCH(qint64, customer);
        QFETCH(qint64, debit);
        QFETCH(int, payMode);
        QFETCH(double, discount);
        QFETCH(double, carriage);
        QFETCH(double, tendered);
        QFETCH(QList<Ledger>, ledger);
        Fixture f;
        auto& s = *f.sale;
        s.setPartyCode(QString::number(customer));
        s.setDebitCode(QString::number(debit));
        s.edit(u"payMode", QString::number(payMode));
        s.edit(u"remarks", QStringLiteral("Counter 2"));
        Fixture::scan(s, 0, QStringLiteral("A-1"), QStringLiteral("2"));
        Fixture::scan(s, 2, QStringLiteral("B-2"), QStringLiteral("3")); // a blank line between
        QVERIFY(s.acceptEdit(2, ItemDocument::DiscRateCol, QStringLiteral("10")));
        s.edit(u"discount", discount);
        s.edit(u"carriage", carriage);
        s.setTendered(tendered);
        // Taken before the save, so that the stored rows are compared with the total as it was
        // rung up.
        const double net = s.totals().netTotal;
        const qint64 t = Fixture::save(s);
        QVERIFY(t > 0);
        QCOMPARE(ledgerOf(f.db(), t), ledger);
        // The remarks must be the narrative of every ledger line, so the query counts lines that
        // say something else and expects 0. The ledger comparison just above has already shown
        // that there are lines to count.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ? AND \"desc\" <> ?"),
                               {t, QStringLiteral("Counter 2")}).toInt(), 0);
        // The receivable is raised and paid in one row: for the row with carriage that is 349 due,
        // 0 returned, 349 paid, 349 settled in all. Nothing is left open for a later receipt or a
        // credit note.
        QCOMPARE(ageingOf(f.db(), t), (QList<double>{net, 0, net, net}));
        const auto a = f.db().rows(QStringLiteral("SELECT * FROM AgingDr WHERE TranNo = ?"), {t});
        QCOMPARE(a.value(u"DocNo").toLongLong(), qint64(1));
        QCOMPARE(a.value(u"PartyCode").toLongLong(), customer);
        QCOMPARE(a.value(u"TranType").toInt(), 32);
        QCOMPARE(receivableFigures(f.db(), f.invoiceKey(1, customer)).open(), 0.0);
        // The header does not name its parties as one might expect: PartyCode holds the income
        // account, PartyCode2 the customer, Text4 the account debited and Text11 the pay mode.
        const auto h = f.db().rows(QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ?"), {t});
        QCOMPARE(h.value(u"TranType").toInt(), 32);
        QCOMPARE(h.value(u"Text12").toString(), QStringLiteral("0"));
        QCOMPARE(h.value(u"Text11").toString(), QString::number(payMode));
        QCOMPARE(h.value(u"Text4").toLongLong(), debit);
        QCOMPARE(h.value(u"PartyCode").toLongLong(), qint64(40001001));
        QCOMPARE(h.value(u"PartyCode2").toLongLong(), customer);
        QCOMPARE(h.value(u"TrAmount").toDouble(), net);
        QCOMPARE(h.value(u"Received").toDouble(), net); // never the amount tendered
        QCOMPARE(h.value(u"Balance").toDouble(), 0.0);
        QCOMPARE(h.value(u"InvLedger").toInt(), 0);
        const auto lines = f.db().rows(QStringLiteral("SELECT Serial, ItemCode, StockIn, StockOut, ItemValue FROM StockFlow "
                                                      "WHERE TranNo = ? ORDER BY Serial"), {t});
        // The blank row between the two items is not stored, so there are two stock lines and the
        // second is the one for B-2.
        QCOMPARE(lines.count(), 2);
        QCOMPARE(lines.value(1, u"Serial").toInt(), 2);
        QCOMPARE(lines.value(1, u"StockOut").toDouble(), 3.0);
        QVERIFY(lines.value(1, u"StockIn").isNull());
        // The book starts with none of A-1 in stock, so selling 2 leaves -2. A counter sale is not
        // refused for lack of stock.
        QCOMPARE(f.stockOf(QStringLiteral("A-1")), -2.0);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // Most of the numbered rows break two rules at once, their own and one that is checked later.
    // The message shown then proves which check runs first: "docno=1;date=2026-06-30" must
    // complain of the duplicate number, not of the date. When a check is added or moved, pair it
    // with its new neighbour in the same way.
    void saleChecksInTheirOrder_data()
    {
        QTest::addColumn<QString>("changes");
        QTest::addColumn<QString>("message");
        QTest::newRow("1 duplicate") << "docno=1;date=2026-06-30"
            << "This Serial No. already exists in Sale Invoices. Saving this would create duplicate values.";
        QTest::newRow("2 before the year") << "date=2026-06-30;docno=x" << "Transaction date cannot be before starting date of financial year.";
        QTest::newRow("3 after the year") << "date=2027-07-01" << "Transaction date cannot be after ending date of financial year.";
        QTest::newRow("4 number") << "docno=x;customer=99999999" << "Serial number must be a numeric figure.";
        QTest::newRow("5 customer") << "customer=99999999;location=Nowhere" << "Select a correct customer. You may select Account Code '12001001' for a Walk-in (Cash) Customer.";
        QTest::newRow("6 location") << "location=Nowhere;job=Job 99" << "Select a correct location of inventory.";
        QTest::newRow("7 job") << "job=Job 99;employee=Nobody" << "Select a correct job or leave it blank if you do not want to save a job reference.";
        QTest::newRow("8 employee") << "employee=Nobody;debit=" << "Select a correct employee or leave it blank if you do not want to save an employee reference.";
        QTest::newRow("9 no account to debit") << "debit=;tendered=1" << "Select a correct account to debit.";
        QTest::newRow("an account that is neither cash nor bank") << "debit=40001001" << "Select a correct account to debit. A point-of-sale invoice is paid into a cash or bank account.";
        // An unknown account gets the same message as a known one of the wrong kind; only an empty
        // box gets the shorter text of row 9.
        QTest::newRow("an account the chart does not hold") << "debit=10009999" << "Select a correct account to debit. A point-of-sale invoice is paid into a cash or bank account.";
        QTest::newRow("no item") << "noitems;tendered=0" << "There is no item in this invoice. Enter the items sold before saving.";
        QTest::newRow("negative discount") << "discount=-5;tendered=1" << "The additional discount cannot be less than zero.";
        // The items come to 200, so carriage of -200 gives exactly 0, the first net total that is
        // refused. The tender is still 200 here, so it cannot be the tender that stops the save.
        QTest::newRow("net total of zero") << "carriage=-200" << "The net total of the invoice must be greater than zero.";
        QTest::newRow("carriage taking the net total below zero") << "carriage=-250.5" << "The net total of the invoice must be greater than zero.";
        QTest::newRow("short tender") << "tendered=199.99" << "You are saving a Point of Sale Invoice. You must receive full amount of invoice.";
        QTest::newRow("nothing tendered") << "tendered=0" << "You are saving a Point of Sale Invoice. You must receive full amount of invoice.";
    }

    void saleChecksInTheirOrder()
    {
        QFETCH(QString, changes);
        QFETCH(QString, message);
        Fixture f;
        // Serves two ends: it gives the duplicate check a number 1 to collide with, and it makes
        // the count at the end meaningful, since one saved sale must still be the only one.
        QVERIFY(f.savedSale()); // invoice 1
        auto& s = *f.sale;
        f.startSale();
        // Matches the 200 of the items scanned later, so that a row which does not touch the
        // tender passes the tender check and fails only for its own reason.
        s.setTendered(200);
        bool items = true;
        for (const QString& change : changes.split(QLatin1Char(';'))) {
            const QString key = change.section(QLatin1Char('='), 0, 0);
            // A change without "=", such as "noitems", gives an empty value, and so does "debit=",
            // which is how a row clears a box. A key that matches none of the tests below is
            // ignored without a word, so a misspelt key would leave the document unchanged.
            const QString value = change.section(QLatin1Char('='), 1);
            if (key == QLatin1String("docno")) s.docNo = value;
            if (key == QLatin1String("date")) s.date = QDate::fromString(value, Qt::ISODate);
            if (key == QLatin1String("customer")) s.setPartyCode(value);
            if (key == QLatin1String("location") || key == QLatin1String("job") || key == QLatin1String("employee"))
                s.edit(key, value);
            if (key == QLatin1String("debit")) s.setDebitCode(value);
            if (key == QLatin1String("noitems")) items = false;
            if (key == QLatin1String("discount")) s.edit(u"discount", parseAmount(value));
            if (key == QLatin1String("carriage")) s.edit(u"carriage", parseAmount(value));
            if (key == QLatin1String("tendered")) s.setTendered(parseAmount(value));
        }
        if (items)
            Fixture::scan(s, 0, QStringLiteral("A-1"), QStringLiteral("2")); // 200
        const Outcome o = s.validate();
        QVERIFY2(o, "the save was not refused");
        QCOMPARE(o->title, QStringLiteral("Cannot Save"));
        QCOMPARE(o->text, message);
        QCOMPARE(f.count(32), 1);
    }

    // Counter sales share the sale invoices' series; the counter browses and
    // opens its own invoices only.
    void numbersAndBrowsing()
    {
        Fixture f;
        PosInvoice& s = *f.sale;
        QVERIFY(!s.hasDocuments());
        const qint64 ordinary = f.savedInvoice(); // sale invoice 1
        s.newDocument();
        // The ordinary invoice took number 1, so the counter continues with 2, while hasDocuments
        // stays false because there is no counter sale yet.
        QCOMPARE(s.docNo, QStringLiteral("2"));
        QVERIFY(!s.hasDocuments());
        QVERIFY(!s.previousTranNo());
        const qint64 first = f.savedSale(); // 2
        const qint64 second = f.savedSale(); // 3
        // Renumbers the saved documents so that the shared series and the counter's own order
        // disagree: the ordinary invoice becomes 57, the second counter sale 40, the first stays
        // 2. The next number must be 57 + 1 = 58, not 41, while going back from a new sale must
        // skip 57 and land on 40.
        f.db().exec(QStringLiteral("UPDATE Transactions SET DocNo = 57 WHERE TranNo = ?"), {ordinary});
        f.db().exec(QStringLiteral("UPDATE Transactions SET DocNo = 40 WHERE TranNo = ?"), {second});
        s.newDocument();
        QCOMPARE(s.docNo, QStringLiteral("58"));
        QCOMPARE(s.previousTranNo().value(), second); // the year's last counter sale
        QVERIFY(!s.open(first));
        QCOMPARE(s.nextTranNo().value(), second);
        // There is no counter sale before number 2, so going back from the first one stays on it.
        QCOMPARE(s.previousTranNo().value(), first);
        QCOMPARE(s.open(ordinary)->title, QStringLiteral("Record Not Found"));
        QCOMPARE(s.tranNo(), first); // still on its own invoice
        // The sale invoice browses and opens every invoice of the series.
        SaleInvoice invoice(f.db(), f.state);
        // Opening a counter sale here succeeds, for open gives back no failure. The sale invoice
        // can show it; saving it is another matter, which the next test covers.
        QVERIFY(!invoice.open(first));
        QCOMPARE(invoice.invoiceType(), 0);
        QCOMPARE(invoice.nextTranNo().value(), second);
    }

    // A card sale opened among the sale invoices keeps its postings: the
    // sale invoice's rules would move its debit to Cash in Hand, so only the
    // counter's window saves it.
    void aCounterSaleIsSavedOnlyAtTheCounter()
    {
        Fixture f;
        f.startSale();
        f.sale->setPartyCode(QString::number(WalkIn));
        Fixture::scan(*f.sale, 0, QStringLiteral("A-1"), QStringLiteral("2"));
        f.sale->setDebitCode(QString::number(Bank));
        f.sale->setTendered(200);
        const qint64 t = Fixture::save(*f.sale);
        QVERIFY(t > 0);
        // Kept before anything else touches the sale, to compare with after the refused save and
        // again after the accepted one.
        const QList<Ledger> posted = ledgerOf(f.db(), t);
        SaleInvoice invoice(f.db(), f.state);
        QVERIFY(!invoice.open(t));
        const QString message =
            QStringLiteral("This is a point-of-sale invoice. Open it in the Point of Sale Invoices window to change it.");
        QCOMPARE(invoice.validate()->text, message);
        // post refuses on its own account and does not rely on validate having been called first,
        // so skipping the check cannot move the debit from the bank to Cash in Hand.
        QCOMPARE(invoice.post()->text, message);
        QCOMPARE(ledgerOf(f.db(), t), posted);
        QCOMPARE(documentKind(f.db(), documentType(tran::SaleInvoice), t).window, QStringLiteral("SaleInvoicesPOS"));
        // At the counter it saves.
        PosInvoice shown(f.db(), f.state);
        QVERIFY(!shown.open(t));
        QVERIFY(Fixture::save(shown) > 0);
        // Saving again without a change replaces the ledger lines instead of adding to them, so
        // the list is exactly the one posted first.
        QCOMPARE(ledgerOf(f.db(), t), posted);
    }

    void aSavedSaleOpensAsStored()
    {
        Fixture f;
        const qint64 t = f.savedSale(Star);
        PosInvoice shown(f.db(), f.state);
        QVERIFY(!shown.open(t));
        QCOMPARE(shown.partyName(), QStringLiteral("Star Traders"));
        QVERIFY(shown.partyNameLocked());
        QCOMPARE(shown.debitName, QStringLiteral("Cash in Hand"));
        // The amount tendered is not stored, only the amount received. An opened sale therefore
        // shows its net total as tendered and no change, whatever the customer handed over at the
        // time.
        QCOMPARE(shown.tendered(), 200.0); // received in full
        QCOMPARE(shown.change(), 0.0);
        QCOMPARE(shown.lines.quantity(0), 2.0);
        // Read before the second save, because an edit must keep the time at which the sale was
        // first added.
        const QString added = f.db().scalar(QStringLiteral("SELECT TimeAdded FROM Transactions WHERE TranNo = ?"), {t}).toString();
        Fixture::scan(shown, 1, QStringLiteral("B-2"));
        // The added B-2 raises the total from 200 to 250, so the tender must rise with it or
        // validate would refuse the save.
        shown.setTendered(250);
        QCOMPARE(Fixture::save(shown), t);
        QCOMPARE(ledgerOf(f.db(), t), (QList<Ledger>{{10001001, 250, 0}, {40001001, 0, 250}}));
        QCOMPARE(ageingOf(f.db(), t), (QList<double>{250, 0, 250, 250}));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT TimeAdded FROM Transactions WHERE TranNo = ?"), {t}).toString(), added);
        QCOMPARE(f.count(32), 1);
        // A sale cancelled elsewhere stays cancelled and owes nothing.
        f.db().exec(QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE TranNo = ?"), {t});
        QVERIFY(!shown.open(t));
        QVERIFY(shown.cancelled);
        // The cancelled sale is saved again on purpose: the save must succeed under the same
        // number, remove the AgingDr row and not clear the Cancel mark.
        QCOMPARE(Fixture::save(shown), t);
        QCOMPARE(ageingOf(f.db(), t), QList<double>{});
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT Cancel FROM Transactions WHERE TranNo = ?"), {t}).toInt(), 1);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // A customer the chart does not know becomes the walk-in customer when
    // the box is left; until then he pays on the terms "CASH".
    void anUnknownCustomerIsTheWalkInOne()
    {
        Fixture f;
        auto& s = *f.sale;
        s.setPartyCode(QString::number(Star));
        QCOMPARE(s.text(u"terms"), QStringLiteral("30 days"));
        // While the code is still being typed it may name nobody, so it is left in place with an
        // empty name. Only PartyCodeLostFocus swaps it for the walk-in customer, and it does the
        // same for a code that is not a number, such as 12a.
        s.setPartyCode(QStringLiteral("12009999"));
        QVERIFY(s.partyName().isEmpty());
        QCOMPARE(s.text(u"terms"), QStringLiteral("CASH"));
        s.PartyCodeLostFocus();
        QCOMPARE(s.partyCode(), QStringLiteral("12001001"));
        QCOMPARE(s.partyName(), QStringLiteral("Walk-in Customer"));
        s.setPartyCode(QStringLiteral("12a"));
        s.PartyCodeLostFocus();
        QCOMPARE(s.partyCode(), QStringLiteral("12001001"));
    }

    // ---- sale returns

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
        // the invoice: 5 of A-1 at 100, 200 received; the return: 2 at 100 = 200
        const QList<Ledger> credited = {{40001002, 200, 0}, {Star, 0, 200}};
        // TotPayment is Return plus Payment, and a refund is a negative payment. A refund of 50 on
        // a return of 200 gives 200 - 50 = 150, the part that really lowers the receivable.
        const QList<double> whole = {0, 200, 0, 200};
        QTest::newRow("goods return on credit") << 0 << 0 << 0.0 << 0.0 << 0 << -3.0 << credited << whole;
        QTest::newRow("rate adjustment") << 0 << 1 << 0.0 << 0.0 << 1 << -5.0 << credited << whole;
        QTest::newRow("goods return, gate passes move stock") << 1 << 0 << 0.0 << 0.0 << 1 << -5.0 << credited << whole;
        // The customer is credited with the whole 200 and debited with the 50 paid out, which
        // leaves 150 to his credit.
        QTest::newRow("part refund") << 0 << 0 << 0.0 << 50.0 << 0 << -3.0
            << QList<Ledger>{{40001002, 200, 0}, {Star, 50, 0}, {10001001, 0, 50}, {Star, 0, 200}}
            << QList<double>{0, 200, -50, 150};
        // When all of it is paid back the customer's account drops out of the ledger: cash is
        // credited directly against the returns account, and the receivable does not change.
        QTest::newRow("refunded in full") << 0 << 0 << 0.0 << 200.0 << 0 << -3.0
            << QList<Ledger>{{40001002, 200, 0}, {10001001, 0, 200}} << QList<double>{0, 200, -200, 0};
        // Carriage is added to what the customer gets back, 200 + 15 = 215, and is debited, the
        // opposite side from a sale. The next row turns the sign and gives 190.
        QTest::newRow("carriage") << 0 << 0 << 15.0 << 0.0 << 0 << -3.0
            << QList<Ledger>{{40001002, 200, 0}, {60001001, 15, 0}, {Star, 0, 215}} << QList<double>{0, 215, 0, 215};
        QTest::newRow("negative carriage") << 0 << 0 << -10.0 << 0.0 << 0 << -3.0
            << QList<Ledger>{{40001002, 200, 0}, {60001001, 0, 10}, {Star, 0, 190}} << QList<double>{0, 190, 0, 190};
    }

    // A return against a part-paid invoice: the ledger lines, the goods back
    // in stock and the invoice's receivable lowered by the part credited.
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
        // Set before either document is created. It bears on the return only; the invoice goes by
        // InvLedgerInvoice, which stays 0, so its 5 pieces still leave the stock.
        f.state.InvLedgerPurchase = invLedgerPurchase;
        QVERIFY(f.savedInvoice(200)); // 300 open
        SaleReturn& r = f.startReturn();
        r.edit(u"noteType", QString::number(noteType));
        r.edit(u"carriage", carriage);
        r.edit(u"received", refund);
        const qint64 t = Fixture::save(r);
        QVERIFY(t > 0);
        QCOMPARE(ledgerOf(f.db(), t), ledger);
        QCOMPARE(ageingOf(f.db(), t), ageing);
        const auto h = f.db().rows(QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ?"), {t});
        QCOMPARE(h.value(u"TranType").toInt(), 35);
        QCOMPARE(h.value(u"InvLedger").toInt(), invLedger);
        QCOMPARE(h.value(u"Text7").toString(), QString::number(noteType));
        QCOMPARE(h.value(u"PartyCode").toLongLong(), qint64(40001002));
        QCOMPARE(h.value(u"PartyCode2").toLongLong(), Star);
        QCOMPARE(h.value(u"D1").toString(), QStringLiteral("1"));
        QCOMPARE(h.value(u"D1Date").toString(), QStringLiteral("2026-08-10"));
        QCOMPARE(h.value(u"Received").toDouble(), refund);
        QCOMPARE(h.value(u"Balance").toDouble(), roundMoney(h.value(u"TrAmount").toDouble() - refund));
        const auto lines = f.db().rows(QStringLiteral("SELECT StockIn, StockOut FROM StockFlow WHERE TranNo = ?"), {t});
        // The stock line is written with its quantity in every row of the data, even for a rate
        // adjustment. Whether it counts shows only in the balance, which stays at -5 when the
        // header's InvLedger is 1.
        QCOMPARE(lines.value(u"StockIn").toDouble(), 2.0);
        QVERIFY(lines.value(u"StockOut").isNull());
        QCOMPARE(f.stockOf(QStringLiteral("A-1")), stock);
        // The return's row joins the invoice's receivable.
        const auto a = f.db().rows(QStringLiteral("SELECT * FROM AgingDr WHERE TranNo = ?"), {t});
        // DocNo and TranDate belong to the invoice, DocNo2 and TranDate2 to the return. Both
        // numbers are 1 here, so it is the dates that tell the two pairs apart.
        QCOMPARE(a.value(u"DocNo").toLongLong(), qint64(1));
        QCOMPARE(a.value(u"DocNo2").toLongLong(), qint64(1));
        QCOMPARE(a.value(u"TranDate").toString().left(10), QStringLiteral("2026-08-10"));
        QCOMPARE(a.value(u"TranDate2").toString().left(10), QStringLiteral("2026-08-20"));
        QCOMPARE(a.value(u"PartyCode").toLongLong(), Star);
        QCOMPARE(a.value(u"TranType").toInt(), 35);
        // Only the credited part lowers the invoice. With the refund of 50 it is 300 - 150 = 150,
        // and with a full refund the invoice still has its 300 open.
        QCOMPARE(receivableFigures(f.db(), f.invoiceKey()).open(), roundMoney(300 - ageing[3]));
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    void narrativesNameTheLinesAndTheInvoice()
    {
        Fixture f;
        f.savedInvoice(0);
        SaleReturn& r = f.startReturn();
        // Without a refund the ledger would have no line for Cash in Hand, and its narrative could
        // not be checked.
        r.edit(u"received", 50.0);
        const qint64 t = Fixture::save(r);
        // Reads the first ledger line of an account by Serial. Star has two lines in this return,
        // the refund and the credit, so only the earlier one is compared. The blank at the end of
        // the expected texts is part of the narrative.
        const auto desc = [&](qint64 acc) {
            return f.db().scalar(QStringLiteral("SELECT \"desc\" FROM SubTransactions WHERE TranNo = ? AND AccCode = ? "
                                                "ORDER BY Serial"), {t, acc}).toString();
        };
        QCOMPARE(desc(40001002), QStringLiteral("Star Traders - (Anchor bolt - 2Pcs @Rs.100 =Rs.200) "));
        QCOMPARE(desc(10001001), QStringLiteral("Star Traders - Invoice No 1/1"));
        QCOMPARE(desc(Star), QStringLiteral("(Anchor bolt - 2Pcs @Rs.100 =Rs.200) "));
    }

    // The invoice's date comes from the invoice: the look-up fills it, and
    // the save writes it whatever the box says.
    void theInvoiceGivesItsDate()
    {
        Fixture f;
        f.savedInvoice(0, Star, QDate(2026, 8, 3));
        f.savedSale(); // counter sale 2, dated 2026-08-10
        f.savedInvoice(0, Moon, QDate(2026, 8, 5)); // 3, cancelled below
        f.db().exec(QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE DocNo = 3 AND TranType = 32"));
        SaleReturn r(f.db(), f.state);
        r.newDocument();
        // Until an invoice is looked up, the box holds today's date, which is why the date has to
        // come from the invoice before it can be relied on.
        QCOMPARE(r.text(u"invoiceDate"), kavri::today().toString(Qt::ISODate));
        QCOMPARE(r.text(u"incomeCode"), QStringLiteral("40001002"));
        QCOMPARE(r.incomeName, QStringLiteral("Sale Returns"));
        QCOMPARE(r.noteType(), int(SaleReturn::GoodsReturn));
        r.edit(u"invoiceNo", QStringLiteral("2")); // a counter sale's
        QVERIFY(r.ReturnSourceLookup());
        QCOMPARE(r.text(u"invoiceDate"), QStringLiteral("2026-08-10"));
        r.edit(u"invoiceNo", QStringLiteral("1")); // whoever's customer it is
        QVERIFY(r.ReturnSourceLookup());
        QCOMPARE(r.text(u"invoiceDate"), QStringLiteral("2026-08-03"));
        // A cancelled invoice, a number never used and one with a letter in it all fail the
        // look-up. A failed look-up leaves the date found before, so the box still shows the date
        // of invoice 1.
        for (const QString& number : {QStringLiteral("3"), QStringLiteral("9"), QStringLiteral("12A")}) {
            r.edit(u"invoiceNo", number);
            QVERIFY(!r.ReturnSourceLookup());
            QCOMPARE(r.text(u"invoiceDate"), QStringLiteral("2026-08-03"));
        }
        SaleReturn& typed = f.startReturn();
        // Typed after startReturn has done its look-up, so this wrong date is what the box holds
        // when the return is saved. Both the header and the AgingDr row must still get 2026-08-03;
        // with another date the row would not join the invoice's receivable.
        typed.edit(u"invoiceDate", QStringLiteral("2026-09-01"));
        const qint64 t = Fixture::save(typed);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT D1Date FROM Transactions WHERE TranNo = ?"), {t}).toString(),
                 QStringLiteral("2026-08-03"));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT TranDate FROM AgingDr WHERE TranNo = ?"), {t}).toString().left(10),
                 QStringLiteral("2026-08-03"));
    }

    void returnChecksInTheirOrder_data()
    {
        QTest::addColumn<QString>("changes");
        QTest::addColumn<QString>("message");
        const QString wrongNumber = QStringLiteral("Sale invoice number must be a numeric figure.");
        // The longer message begins with the shorter one, so the rows for an empty or lettered
        // number must match the short text exactly. The placeholder takes the invoice number in
        // each row.
        const QString noSuch = wrongNumber + QStringLiteral(" No saved sale invoice of this customer in this year has the number %1.");
        QTest::newRow("1 duplicate") << "docno=1;invoice=" << "This Serial No. already exists. Saving this would create duplicate values.";
        QTest::newRow("2 before the year") << "date=2026-06-30;docno=x" << "Transaction date cannot be before starting date of financial year.";
        QTest::newRow("3 after the year") << "date=2027-07-01" << "Transaction date cannot be after ending date of financial year.";
        QTest::newRow("4 number") << "docno=x;invoice=" << "Serial number must be a numeric figure.";
        QTest::newRow("5 no invoice number") << "invoice=;income=99999999" << wrongNumber;
        QTest::newRow("5 letters") << "invoice=1a" << wrongNumber;
        QTest::newRow("5 no such invoice") << "invoice=9" << noSuch.arg(9);
        QTest::newRow("5 a cancelled invoice") << "invoice=2" << noSuch.arg(2);
        QTest::newRow("6 income account") << "income=99999999;customer=" << "Select a correct income account.";
        QTest::newRow("7 customer") << "customer=;location=Nowhere" << "Select a correct customer. You may select Account Code '12001001' for a Walk-in (Cash) Customer.";
        // Invoice 1 is Star's and this is Moon's code. The look-up alone would accept it, since it
        // goes by number only; validate also compares the customer, and does so before the
        // location.
        QTest::newRow("another customer's invoice") << "customer=12001003;location=Nowhere" << noSuch.arg(1);
        QTest::newRow("9 location") << "location=Nowhere;job=Job 99" << "Select a correct location of inventory.";
        QTest::newRow("10 job") << "job=Job 99;employee=Nobody" << "Select a correct job or leave it blank if you do not want to save a job reference.";
        QTest::newRow("11 employee") << "employee=Nobody;refund=300" << "Select a correct employee or leave it blank if you do not want to save an employee reference.";
        // The quantity of 0 would be refused as well, so the message shows that the refund is
        // compared with the total before the lines are looked at.
        QTest::newRow("12 refund") << "refund=200.01;quantity=0" << "Amount paid cannot be greater then the total payable.";
        QTest::newRow("a quantity of nothing") << "quantity=0" << "The quantity of line 1 (Anchor bolt) must be greater than zero.";
        // The net total would be -100 - 500 = -600, yet the line is reported, so the quantities
        // are checked before the net total.
        QTest::newRow("a negative quantity") << "quantity=-1;carriage=-500" << "The quantity of line 1 (Anchor bolt) must be greater than zero.";
        QTest::newRow("net below zero") << "carriage=-201" << "The net total of the credit note cannot be less than zero.";
        QTest::newRow("negative refund") << "refund=-1" << "The amount received cannot be less than zero.";
        QTest::newRow("negative discount") << "discount=-1" << "The additional discount cannot be less than zero.";
        // 4 x 100 = 400 credited against the 100 that return 1 left open. No refund is given, so
        // the whole net total counts as the balance of the credit note.
        QTest::newRow("more than the invoice owes") << "quantity=4" << "The balance of this credit note (400.00) is greater than the balance of sale invoice No. 1 (100.00). Give the rest as amount received, or return less.";
    }

    void returnChecksInTheirOrder()
    {
        QFETCH(QString, changes);
        QFETCH(QString, message);
        Fixture f;
        f.savedInvoice(200); // invoice 1 of Star, 300 open
        f.savedInvoice(0);   // invoice 2, cancelled below
        f.db().exec(QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE TranType = 32 AND DocNo = 2"));
        f.startReturn();
        // Leaves 300 - 200 = 100 open on invoice 1. The second return is again for 200, so
        // untouched it would already be refused for taking more than is open; rows that expect
        // another message therefore also prove that their check comes before that one.
        QVERIFY(Fixture::save(*f.creditNote)); // return 1: 200 credited, 100 open
        SaleReturn& r = f.startReturn();
        for (const QString& change : changes.split(QLatin1Char(';'))) {
            const QString key = change.section(QLatin1Char('='), 0, 0);
            const QString value = change.section(QLatin1Char('='), 1);
            if (key == QLatin1String("docno")) r.docNo = value;
            if (key == QLatin1String("date")) r.date = QDate::fromString(value, Qt::ISODate);
            if (key == QLatin1String("invoice")) r.edit(u"invoiceNo", value);
            if (key == QLatin1String("income")) r.setIncomeCode(value);
            if (key == QLatin1String("customer")) r.setPartyCode(value);
            if (key == QLatin1String("location") || key == QLatin1String("job") || key == QLatin1String("employee"))
                r.edit(key, value);
            if (key == QLatin1String("refund")) r.edit(u"received", parseAmount(value));
            if (key == QLatin1String("carriage")) r.edit(u"carriage", parseAmount(value));
            if (key == QLatin1String("discount")) r.edit(u"discount", parseAmount(value));
            // The return already has its line from startReturn, so this changes the quantity in
            // place. An empty document is not among the cases here.
            if (key == QLatin1String("quantity")) QVERIFY(r.acceptEdit(0, ItemDocument::QuantityCol, value));
        }
        const Outcome o = r.validate();
        QVERIFY2(o, "the save was not refused");
        QCOMPARE(o->title, QStringLiteral("Cannot Save"));
        QCOMPARE(o->text, message);
        QCOMPARE(f.count(35), 1);
    }

    // A return against a counter sale is paid back in cash: the sale owes
    // nothing that a credit could lower.
    void returnsAgainstCounterSales()
    {
        Fixture f;
        f.savedSale(WalkIn);             // 1
        f.savedSale(Star);               // 2
        SaleReturn& cash = f.startReturn(QStringLiteral("1"), WalkIn);
        // The test has not entered an amount: for the walk-in customer the return fills in the
        // full net total by itself. That leaves no credit, so the return passes although the sale
        // has nothing open.
        QCOMPARE(cash.amount(u"received"), 200.0); // the walk-in customer is paid on the spot
        const qint64 t = Fixture::save(cash);
        QVERIFY(t);
        QCOMPARE(ledgerOf(f.db(), t), (QList<Ledger>{{40001002, 200, 0}, {10001001, 0, 200}}));
        QCOMPARE(ageingOf(f.db(), t), (QList<double>{0, 200, -200, 0}));
        // Star is a named customer, so no refund is filled in, and all 200 would be credited
        // against a sale with 0 open. Entering 200 as received brings the balance of the note to
        // 0, and the same document then saves.
        SaleReturn& credit = f.startReturn(QStringLiteral("2"), Star);
        QCOMPARE(credit.validate()->text,
                 QStringLiteral("The balance of this credit note (200.00) is greater than the balance of sale invoice "
                                "No. 2 (0.00). Give the rest as amount received, or return less."));
        credit.edit(u"received", 200.0);
        QVERIFY(Fixture::save(credit));
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // The invoice's open balance falls by each return's credit; a return
    // cannot take more than is open, and a cancelled return gives its share
    // back. The invoice that returns settle keeps what they found it by.
    void anInvoicesOpenBalanceAfterReturns()
    {
        Fixture f;
        const qint64 invoiceTran = f.savedInvoice(200); // 300 open
        SaleReturn& first = f.startReturn();             // 200 credited
        const qint64 returnTran = Fixture::save(first);
        QVERIFY(returnTran);
        QCOMPARE(receivableFigures(f.db(), f.invoiceKey()).open(), 100.0);
        SaleReturn& more = f.startReturn(QStringLiteral("1"), Star, QStringLiteral("1"));
        // Tries the limit from both sides. One piece at 101 is more than the 100 still open and is
        // refused; at 100 it takes exactly the rest and is accepted, which brings the invoice to
        // 0.
        QVERIFY(more.acceptEdit(0, ItemDocument::RateCol, QStringLiteral("101")));
        QVERIFY(more.validate());
        QCOMPARE(more.invoiceOpenBalance().value(), 100.0);
        QVERIFY(more.acceptEdit(0, ItemDocument::RateCol, QStringLiteral("100")));
        QVERIFY(Fixture::save(more));
        QCOMPARE(receivableFigures(f.db(), f.invoiceKey()).open(), 0.0);

        SaleInvoice settled(f.db(), f.state);
        QVERIFY(!settled.open(invoiceTran));
        // Cancelling the invoice would leave its two returns settling nothing, so validate refuses
        // it, and deleting is refused for the invoice as well.
        settled.cancelled = true;
        QVERIFY(settled.validate()->text.startsWith(QLatin1String("Sale invoice No. 1 is settled by other documents")));
        QCOMPARE(settled.checkDelete()->title, QStringLiteral("Cannot Delete"));

        SaleReturn again(f.db(), f.state);
        QVERIFY(!again.open(returnTran));
        QCOMPARE(again.noteType(), int(SaleReturn::GoodsReturn));
        QCOMPARE(again.text(u"invoiceNo"), QStringLiteral("1"));
        QCOMPARE(again.text(u"invoiceDate"), QStringLiteral("2026-08-10"));
        QCOMPARE(again.lines.quantity(0), 2.0);
        QCOMPARE(again.incomeName, QStringLiteral("Sale Returns"));
        // The invoice is at 0 by now, but the return being edited must not count against itself:
        // 300 less the 100 of the other return is 200. Without this, a saved return could not be
        // saved again.
        QCOMPARE(again.invoiceOpenBalance().value(), 200.0); // its own share left out
        again.cancelled = true;
        QCOMPARE(Fixture::save(again), returnTran);
        QCOMPARE(ageingOf(f.db(), returnTran), QList<double>{});
        // The cancelled return has lost its AgingDr row, so its 200 is open again, while the 100
        // of the second return stays settled.
        QCOMPARE(receivableFigures(f.db(), f.invoiceKey()).open(), 200.0);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    void returnsHaveTheirOwnSeries()
    {
        Fixture f;
        f.savedInvoice(0);
        SaleReturn& r = f.startReturn(QStringLiteral("1"), Star, QStringLiteral("1"));
        QCOMPARE(r.docNo, QStringLiteral("1"));
        // A number typed by hand moves the series on: the next return gets 7 + 1 = 8, and the gap
        // from 1 to 6 is not filled.
        r.docNo = QStringLiteral("7");
        QVERIFY(Fixture::save(r));
        SaleReturn& next = f.startReturn(QStringLiteral("1"), Star, QStringLiteral("1"));
        QCOMPARE(next.docNo, QStringLiteral("8"));
        // Goods taken back raise no word about the stock in hand.
        std::optional<Failure> warning;
        // The stock of A-1 stands at -5 + 1 = -4 here, so an empty warning is no accident of
        // having enough in stock. The call passes `warning` to catch what the edit might say while
        // still accepting it.
        QVERIFY(next.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("1"), &warning));
        QVERIFY(!warning);
        QCOMPARE(next.lines.quantityColumn(), QStringLiteral("StockIn"));
        QVERIFY(!next.hasStockBox());
    }

    void aBookOfCounterSalesAndReturnsKeepsItsInvariants()
    {
        Fixture f;
        f.savedInvoice(100);
        f.savedInvoice(0, Moon);
        // The three sales get numbers 3, 4 and 5 after the two invoices; the second is Star's.
        // Each has 3 x 100 + 50 = 350 of goods, so with carriage the net totals are 360, 360 and
        // 330, and a tender of 1000 covers them all.
        for (int i = 0; i < 3; ++i) {
            f.startSale();
            f.sale->setPartyCode(QString::number(i == 1 ? Star : WalkIn));
            Fixture::scan(*f.sale, 0, QStringLiteral("A-1"), QStringLiteral("3"));
            Fixture::scan(*f.sale, 1, QStringLiteral("B-2"));
            f.sale->edit(u"carriage", i == 2 ? -20.0 : 10.0);
            f.sale->setTendered(1000);
            QVERIFY(Fixture::save(*f.sale));
        }
        SaleReturn& r = f.startReturn();
        r.edit(u"received", 20.0);
        QVERIFY(Fixture::save(r));
        SaleReturn& adjust = f.startReturn(QStringLiteral("2"), Moon);
        // Note type 1 is a rate adjustment, so Moon's account is credited while the goods stay
        // sold. It puts a return that moves no stock into the book next to ones that do.
        adjust.edit(u"noteType", QStringLiteral("1"));
        QVERIFY(Fixture::save(adjust));
        // Goes against the first counter sale, which has nothing open. It saves only because the
        // walk-in customer's refund is filled in by the return itself.
        SaleReturn& counter = f.startReturn(QStringLiteral("3"), WalkIn, QStringLiteral("1"));
        QVERIFY(Fixture::save(counter));
        KAVRI_VERIFY_CONSISTENT(f.book);
    }
};

KAVRI_GUILESS_TEST_MAIN(PosReturnsTest)

#include "tst_posreturns.moc"
