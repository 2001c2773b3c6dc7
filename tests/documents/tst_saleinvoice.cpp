/*
 * Runs sale invoices through the model a user types into and checks both what the model shows and
 * the rows it leaves in the database. Most tests build a Fixture, which opens a book of its own
 * with known items and customers, type lines through acceptEdit, then save in the order
 * ComputeTotals, validate, post. They read the result back with SQL from Transactions,
 * SubTransactions, StockFlow and AgingDr by the transaction number the save returned. Tests that
 * reopen, delete or race an invoice create a second SaleInvoice on the same database and state.
 * Expected amounts rest on the fixture's prices, 100 for A-1 and 50 for B-2.
 */
#include "documents/common/model/amountinwords.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "platform/db/db.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "support/postdocument.h"
#include "support/signedinbook.h"
#include "support/writtenrows.h"

#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

namespace {

using test::Ledger;
using test::ledgerOf;

} // namespace

// Lets a whole list of expected ledger rows travel through a data table column, which stores its
// values by metatype for QFETCH to read. The macro has to stand at global scope, outside the
// anonymous namespace above.
Q_DECLARE_METATYPE(QList<Ledger>)

class SaleInvoiceTest : public QObject {
    Q_OBJECT

    // A book with two items and two customers, the shared lists loaded.
    struct Fixture : test::SignedInBook {
        // The items and customers are inserted first and the lists reloaded after them, so that
        // the invoice made next can find their codes. The fixed date lies inside the book's
        // financial year, which keeps the tests independent of the day they run on.
        Fixture()
        {
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            test::addItem(db(), QStringLiteral("B-2"), QStringLiteral("Bracket"), 50, QStringLiteral("Doz"));
            test::addParty(db(), 12001002, QStringLiteral("Star Traders"));
            // The last argument is this customer's credit limit; creditLimit works its two cases
            // out from 1200.
            test::addParty(db(), 12001003, QStringLiteral("Moon & Co"), 1200);
            reloadLists();
            invoice = std::make_unique<SaleInvoice>(db(), state);
            invoice->newDocument();
            invoice->date = QDate(2026, 8, 10);
        }
        // Types one line as a user would, item code first: a line without an item refuses its
        // quantity, and choosing another item sets the quantity back to 0. A failed QVERIFY here
        // returns from this helper only, so the calling test is marked failed but still runs on.
        void line(int row, const QString& code, const QString& qty, const QString& discRate = {})
        {
            QVERIFY(invoice->acceptEdit(row, SaleInvoice::ItemCodeCol, code));
            QVERIFY(invoice->acceptEdit(row, SaleInvoice::QuantityCol, qty));
            if (!discRate.isEmpty())
                QVERIFY(invoice->acceptEdit(row, SaleInvoice::DiscRateCol, discRate));
        }
        // Totals come first because validate and post work from the computed figures. A refusal by
        // validate is printed and post is tried all the same, so a test that needs the refusal
        // itself calls validate or post directly. Callers check that the returned number is above
        // 0 before they query by it.
        qint64 save()
        {
            invoice->ComputeTotals();
            if (Outcome o = invoice->validate())
                qWarning("refused: %s", qPrintable(o->text));
            if (Outcome o = invoice->post())
                qWarning("not posted: %s", qPrintable(o->text));
            return invoice->LastSavedTranNo;
        }
        std::unique_ptr<SaleInvoice> invoice;
    };

private slots:
    // Each row states what is typed and the exact ledger it must post, as account, debit, credit.
    // The lists are compared in order, so rows stand by account code, and for one account the
    // debit comes before the credit.
    void postings_data()
    {
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("carriage");
        QTest::addColumn<QString>("received");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QList<Ledger>>("ledger");
        QTest::addColumn<QList<double>>("ageing"); // TrAmount, TotPayment; empty: no row
        // lines: A-1 2 x 100 = 200, B-2 3 x 50 = 150 less 10% = 135; 335 in all
        QTest::newRow("cash sale, walk-in") << "12001001" << "0" << "0" << "" << false
            << QList<Ledger>{{10001001, 335, 0}, {40001001, 0, 335}} << QList<double>{335, 335};
        // 335 - 10.5 = 324.5: the gross total rounds halves to even
        QTest::newRow("credit sale with discount and carriage") << "12001002" << "10.5" << "25" << "0" << false
            << QList<Ledger>{{12001002, 349, 0}, {40001001, 0, 324}, {60001001, 0, 25}} << QList<double>{349, 0};
        // The customer is debited with the full 335 and credited with the 100 paid, instead of one
        // net debit of 235. The ageing row likewise keeps the full amount and the payment apart,
        // 335 and 100.
        QTest::newRow("part payment") << "12001002" << "0" << "0" << "100" << false
            << QList<Ledger>{{10001001, 100, 0}, {12001002, 335, 0}, {12001002, 0, 100}, {40001001, 0, 335}}
            << QList<double>{335, 100};
        // Negative carriage changes sides: 335 - 35 = 300 is owed by the customer, and 60001001 is
        // debited with 35 where a positive carriage credits it.
        QTest::newRow("carriage received back") << "12001002" << "0" << "-35" << "0" << false
            << QList<Ledger>{{12001002, 300, 0}, {40001001, 0, 335}, {60001001, 35, 0}} << QList<double>{300, 0};
        // A cancelled invoice keeps its ledger and stock rows but has no ageing row, hence the
        // empty list.
        QTest::newRow("cancelled") << "12001002" << "0" << "0" << "0" << true
            << QList<Ledger>{{12001002, 335, 0}, {40001001, 0, 335}} << QList<double>{};
    }

    void postings()
    {
        QFETCH(QString, party);
        QFETCH(QString, discount);
        QFETCH(QString, carriage);
        QFETCH(QString, received);
        QFETCH(bool, cancel);
        QFETCH(QList<Ledger>, ledger);
        QFETCH(QList<double>, ageing);
        Fixture f;
        auto& inv = *f.invoice;
        inv.setPartyCode(party);
        f.line(0, QStringLiteral("A-1"), QStringLiteral("2"));
        // The code is typed in lower case and row 1 is left blank on purpose: the checks below
        // expect the stored spelling B-2 and Serial 2, so blank rows take no serial number.
        f.line(2, QStringLiteral("b-2"), QStringLiteral("3"), QStringLiteral("10")); // a blank line between
        inv.edit(u"discount", parseAmount(discount));
        inv.edit(u"carriage", parseAmount(carriage));
        // An empty value means the amount received is never touched, which leaves the walk-in
        // customer's full payment as the invoice itself filled it in. Typing "0" is a different
        // case, a sale wholly on credit.
        if (!received.isEmpty())
            inv.edit(u"received", parseAmount(received));
        inv.cancelled = cancel;
        const qint64 t = f.save();
        QVERIFY(t > 0);
        QCOMPARE(ledgerOf(f.db(), t), ledger);
        const auto lines = f.db().rows(QStringLiteral("SELECT Serial, ItemCode, StockOut, ItemValue, LocationID FROM StockFlow "
                                                      "WHERE TranNo = ? ORDER BY Serial"), {t});
        QCOMPARE(lines.count(), 2);
        QCOMPARE(lines.value(1, u"Serial").toInt(), 2);
        QCOMPARE(lines.value(1, u"ItemCode").toString(), QStringLiteral("B-2")); // the code as stored
        // 3 x 50 = 150 less 10% is 135, so the stock row carries the value after the line's own
        // discount. The additional discount of the whole invoice is not spread over the lines:
        // this figure is the same in the row with 10.5 off.
        QCOMPARE(lines.value(1, u"ItemValue").toDouble(), 135.0);
        QCOMPARE(lines.value(0, u"LocationID").toInt(), 1);
        const auto aging = f.db().rows(QStringLiteral("SELECT TrAmount, TotPayment, WHTaxRt FROM AgingDr WHERE TranNo = ?"), {t});
        QCOMPARE(aging.count(), ageing.isEmpty() ? 0 : 1);
        if (!ageing.isEmpty()) {
            QCOMPARE(aging.value(u"TrAmount").toDouble(), ageing[0]);
            QCOMPARE(aging.value(u"TotPayment").toDouble(), ageing[1]);
            // The null check has to come before the comparison, since a null would also read as
            // 0.0 and pass it.
            QVERIFY(!aging.value(u"WHTaxRt").isNull()); // an invoice's own row: no rate, 0
            QCOMPARE(aging.value(u"WHTaxRt").toDouble(), 0.0);
        }
        const auto h = f.db().rows(QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ?"), {t});
        QCOMPARE(h.value(u"Cancel").toInt(), cancel ? 1 : 0);
        QCOMPARE(h.value(u"Text11").toString(), QStringLiteral("0"));
        QCOMPARE(h.value(u"UserAdded").toInt(), 1);
        QVERIFY(h.value(u"WordsAmt").toString().endsWith(QLatin1String(" only.")));
    }

    void narrativeNamesEveryLine()
    {
        Fixture f;
        f.invoice->setPartyCode(QStringLiteral("12001002"));
        f.line(0, QStringLiteral("A-1"), QStringLiteral("5"));
        // The text ends with a blank after the closing bracket, which separates one line's part
        // from the next. The income account's row must store the same text, blank included, after
        // the customer's name.
        QCOMPARE(f.invoice->lineNarrative(), QStringLiteral("(Anchor bolt - 5Pcs @Rs.100 =Rs.500) "));
        const qint64 t = f.save();
        // The column name is quoted because DESC is a keyword of SQL.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT \"desc\" FROM SubTransactions WHERE TranNo = ? AND AccCode = 40001001"), {t})
                     .toString(),
                 QStringLiteral("Star Traders - (Anchor bolt - 5Pcs @Rs.100 =Rs.500) "));
    }

    // A narrative longer than its column (the items of a long invoice) is
    // cut to the 255 characters the column keeps, and the invoice saves.
    void aLongNarrativeIsCutToItsColumn()
    {
        Fixture f;
        f.invoice->setPartyCode(QStringLiteral("12001002"));
        for (int row = 0; row < 12; ++row)
            f.line(row, QStringLiteral("A-1"), QString::number(row + 1));
        // The expected text is built from the name and the full narrative and cut only at the end,
        // so the customer's name counts towards the 255 characters. One such line takes 37
        // characters, as in the test above, so twelve pass the limit with room to spare; the
        // QVERIFY keeps the test meaningful if the wording gets shorter.
        const QString named = QStringLiteral("Star Traders - ") + f.invoice->lineNarrative();
        QVERIFY(named.size() > 255);
        const qint64 t = f.save();
        QVERIFY(t > 0);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT \"desc\" FROM SubTransactions WHERE TranNo = ? AND AccCode = 40001001"), {t})
                     .toString(),
                 named.left(255));
    }

    // Saves three lines, reopens the invoice in a second object, removes the middle line and adds
    // a payment. The total goes from 200 + 50 + 100 = 350 to 300, and the ledger must hold only
    // the new figures, with nothing left of the first save.
    void resavingReplacesTheComputedRows()
    {
        Fixture f;
        auto& inv = *f.invoice;
        inv.setPartyCode(QStringLiteral("12001002"));
        f.line(0, QStringLiteral("A-1"), QStringLiteral("2"));
        f.line(1, QStringLiteral("B-2"), QStringLiteral("1"));
        f.line(2, QStringLiteral("A-1"), QStringLiteral("1"));
        const qint64 t = f.save();
        // Remembered before the second save, to show afterwards that the first line's stock row
        // kept its identity and was not deleted and inserted again.
        const qint64 firstFlow = f.db().scalar(QStringLiteral("SELECT MIN(FlowId) FROM StockFlow WHERE TranNo = ?"), {t}).toLongLong();

        SaleInvoice again(f.db(), f.state);
        QVERIFY(!again.open(t));
        QCOMPARE(again.totals().netTotal, 350.0);
        again.removeLine(1);
        again.edit(u"received", parseAmount(QStringLiteral("50")));
        again.ComputeTotals();
        QVERIFY(!again.validate());
        QVERIFY(!again.post());
        QCOMPARE(ledgerOf(f.db(), t),
                 (QList<Ledger>{{10001001, 50, 0}, {12001002, 300, 0}, {12001002, 0, 50}, {40001001, 0, 300}}));
        const auto lines = f.db().rows(QStringLiteral("SELECT FlowId, Serial FROM StockFlow WHERE TranNo = ? ORDER BY Serial"), {t});
        QCOMPARE(lines.count(), 2);
        // With the middle line gone the old third line moves up to Serial 2, so the serials stay
        // without gaps.
        QCOMPARE(lines.value(1, u"Serial").toInt(), 2);
        QCOMPARE(lines.value(0, u"FlowId").toLongLong(), firstFlow); // updated in place
        // Saving again must replace the ageing row and the header, not add a second one of either;
        // 32 is the transaction type these invoices are stored under.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?"), {t}).toInt(), 1);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = 32")).toInt(), 1);
    }

    void deleteRemovesEveryRow()
    {
        Fixture f;
        f.invoice->setPartyCode(QStringLiteral("12001002"));
        f.line(0, QStringLiteral("A-1"), QStringLiteral("2"));
        const qint64 t = f.save();
        SaleInvoice shown(f.db(), f.state);
        // A set Outcome is a refusal and an empty one means success. The same call is therefore
        // expected to be set while nothing is open and empty once the saved invoice has been
        // opened.
        QVERIFY(shown.checkDelete()); // a new invoice: "Select a record to be deleted."
        QVERIFY(!shown.open(t));
        QVERIFY(!shown.checkDelete());
        QVERIFY(shown.deleteQuestion().startsWith(QLatin1String("Are you sure, you want to delete this transaction, Serial No. 1?")));
        shown.remove();
        for (const QString& table : {QStringLiteral("Transactions"), QStringLiteral("StockFlow"),
                                     QStringLiteral("SubTransactions"), QStringLiteral("AgingDr")})
            QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TranNo = ?").arg(table), {t}).toInt(), 0);
    }

    // Each row spoils one thing in an otherwise valid invoice, written as key=value or as a bare
    // key. The messages are compared to the letter, so a change of wording in the invoice needs
    // the same change here.
    void saveChecksInTheirOrder_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("1 duplicate") << "docno=1" << "This Serial No. already exists in Sale Invoices. Saving this would create duplicate values.";
        QTest::newRow("2 before the year") << "date=2026-06-30" << "Transaction date cannot be before starting date of financial year.";
        QTest::newRow("3 after the year") << "date=2027-07-01" << "Transaction date cannot be after ending date of financial year.";
        QTest::newRow("4 number") << "docno=12a" << "Serial number must be a numeric figure.";
        QTest::newRow("5 income") << "income=99999999" << "Select a correct income account.";
        QTest::newRow("6 customer") << "party=" << "Select a correct customer. You may select Account Code '12001001' for a Walk-in (Cash) Customer.";
        QTest::newRow("7 walk-in balance") << "walkin" << "Select a correct customer to give debit for balance amount. Debit cannot be given to a Walk-in (Cash) Customer.";
        QTest::newRow("8 point of sale") << "pos" << "You are saving a Point of Sale Invoice. You must receive full amount of invoice.";
        QTest::newRow("9 location") << "location=Nowhere" << "Select a correct location of inventory.";
        QTest::newRow("10 job") << "job=Job 99" << "Select a correct job or leave it blank if you do not want to save a job reference.";
        QTest::newRow("11 employee") << "employee=Nobody" << "Select a correct employee or leave it blank if you do not want to save an employee reference.";
        // The line totals 200.00, so 200.01 is the smallest amount that is too much.
        QTest::newRow("12 received") << "received=200.01" << "Amount received cannot be greater then the total receivable.";
        // 200 - 500 leaves -300. The row below types its discount in brackets, which parseAmount
        // reads as minus five.
        QTest::newRow("net below zero") << "discount=500" << "The net total of the invoice cannot be less than zero.";
        QTest::newRow("negative discount") << "discount=(5)" << "The additional discount cannot be less than zero.";
    }

    // Saves a first invoice so that number 1 is taken, prepares a valid second one, then applies
    // the row's single change and asks validate alone. The second invoice is never posted.
    void saveChecksInTheirOrder()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        Fixture f;
        f.invoice->setPartyCode(QStringLiteral("12001002"));
        f.line(0, QStringLiteral("A-1"), QStringLiteral("2"));
        f.save(); // invoice 1
        auto& inv = *f.invoice;
        inv.newDocument();
        inv.date = QDate(2026, 8, 11);
        inv.setPartyCode(QStringLiteral("12001002"));
        f.line(0, QStringLiteral("A-1"), QStringLiteral("2"));
        const QString key = change.section(QLatin1Char('='), 0, 0);
        // Takes everything after the first equals sign; a bare key such as "pos" yields an empty
        // value, which its branch does not use.
        const QString value = change.section(QLatin1Char('='), 1);
        if (key == QLatin1String("docno")) inv.docNo = value;
        if (key == QLatin1String("date")) inv.date = QDate::fromString(value, Qt::ISODate);
        if (key == QLatin1String("income")) inv.setIncomeCode(value);
        if (key == QLatin1String("party")) inv.setPartyCode(value);
        if (key == QLatin1String("pos")) inv.edit(u"invoiceType", QStringLiteral("0"));
        if (key == QLatin1String("location")) inv.edit(u"location", value);
        if (key == QLatin1String("job")) inv.edit(u"job", value);
        if (key == QLatin1String("employee")) inv.edit(u"employee", value);
        if (key == QLatin1String("received")) inv.edit(u"received", parseAmount(value));
        if (key == QLatin1String("discount")) inv.edit(u"discount", parseAmount(value));
        inv.ComputeTotals();
        // Set after ComputeTotals so that the 200.00 owed by the credit customer still stands when
        // validate meets the walk-in code. Entered as the customer from the start, the walk-in
        // would have paid in full and left no balance to refuse.
        if (key == QLatin1String("walkin")) // the balance of a credit sale, then the walk-in customer's code
            inv.setField(u"partyCode", QStringLiteral("12001001"));
        const Outcome o = inv.validate();
        // Has to come before the lines below, which read through the Outcome and may do so only
        // when it is set.
        QVERIFY2(o, "the save was not refused");
        QCOMPARE(o->title, QStringLiteral("Cannot Save"));
        QCOMPARE(o->text, message);
    }

    // The gross total is rounded to a whole number with halves going to the even neighbour: 1234.5
    // falls to 1234 and 1235.5 rises to 1236. In the last row the line itself becomes 0.13 first,
    // and the total then rounds to 0.
    void grossTotalRoundsHalvesToEven_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("gTotal");
        QTest::newRow("1234.50") << "1234.5" << "1234.00";
        QTest::newRow("1235.50") << "1235.5" << "1236.00";
        QTest::newRow("0.125 a line") << "0.125" << "0.00";
    }

    void grossTotalRoundsHalvesToEven()
    {
        QFETCH(QString, rate);
        QFETCH(QString, gTotal);
        Fixture f;
        f.line(0, QStringLiteral("A-1"), QStringLiteral("1"));
        QVERIFY(f.invoice->acceptEdit(0, SaleInvoice::RateCol, rate));
        QCOMPARE(fmt::number(f.invoice->totals().gTotal, fmt::BoxAmount), gTotal);
    }

    // One line is edited step by step, each step starting from what the last one left, so the
    // order matters. The rates 0.125 and 0.25 are exact in binary, which means the results show
    // the rounding rule and not a floating point error.
    void lineArithmetic()
    {
        Fixture f;
        auto& inv = *f.invoice;
        f.line(0, QStringLiteral("A-1"), QStringLiteral("1"));
        QVERIFY(inv.acceptEdit(0, SaleInvoice::RateCol, QStringLiteral("0.125")));
        // A line rounds its half cent up, 0.125 to 0.13, unlike the invoice's gross total, which
        // rounds halves to even.
        QCOMPARE(inv.lines.number(0, QStringLiteral("GrossAmt")), 0.13);
        QVERIFY(inv.acceptEdit(0, SaleInvoice::RateCol, QStringLiteral("0.25")));
        QVERIFY(inv.acceptEdit(0, SaleInvoice::DiscRateCol, QStringLiteral("50")));
        QCOMPARE(inv.lines.number(0, QStringLiteral("DiscAmt")), 0.13);
        // The value is the gross less the rounded discount, 0.25 - 0.13 = 0.12. Rounding 0.125 on
        // its own would give 0.13, and the discount and value would then add up to more than the
        // gross.
        QCOMPARE(inv.lines.number(0, QStringLiteral("ItemValue")), 0.12);
        QVERIFY(inv.acceptEdit(0, SaleInvoice::DiscRateCol, QString())); // emptied: the discount stays
        QCOMPARE(inv.lines.number(0, QStringLiteral("DiscAmt")), 0.13);
        QVERIFY(!inv.acceptEdit(0, SaleInvoice::DiscountCol, QStringLiteral("0.26"))); // above the gross
        // A discount equal to the gross of 0.25 is still accepted; only one above it, as in the
        // step before, is refused.
        QVERIFY(inv.acceptEdit(0, SaleInvoice::DiscountCol, QStringLiteral("0.25")));
        QVERIFY(!inv.acceptEdit(0, SaleInvoice::DiscRateCol, QStringLiteral("100.5")));
        // 99999999 is the largest quantity a line takes, and a hundredth more is refused. Negative
        // quantities are allowed, as goods taken back are entered that way.
        QVERIFY(inv.acceptEdit(0, SaleInvoice::QuantityCol, QStringLiteral("99999999")));
        QVERIFY(!inv.acceptEdit(0, SaleInvoice::QuantityCol, QStringLiteral("99999999.01")));
        QVERIFY(inv.acceptEdit(0, SaleInvoice::QuantityCol, QStringLiteral("-5")));
        QVERIFY(!inv.acceptEdit(0, SaleInvoice::ItemCodeCol, QStringLiteral("")));
        QVERIFY(!inv.acceptEdit(0, SaleInvoice::ItemCodeCol, QStringLiteral("Z-9")));
        QVERIFY(inv.acceptEdit(0, SaleInvoice::ItemCodeCol, QStringLiteral("b%"))); // a trailing % stands for any ending
        QCOMPARE(inv.lines.itemCode(0), QStringLiteral("B-2"));
        // Changing the item cleared the -5 typed above, so a quantity meant for one item cannot
        // pass to another.
        QCOMPARE(inv.lines.quantity(0), 0.0);
        QVERIFY(inv.acceptEdit(0, SaleInvoice::DescriptionCol, QString(250, QLatin1Char('x'))));
        // a longer text is cut to fit its column, never dropped
        QVERIFY(inv.acceptEdit(0, SaleInvoice::DescriptionCol, QString(251, QLatin1Char('y'))));
        QCOMPARE(inv.lines.value(0, QStringLiteral("ItemName")).toString(), QString(250, QLatin1Char('y')));
    }

    // canEdit gives two answers: whether the cell is refused, and a message to show when there is
    // something the user can do about it. The gross cell is computed, so it is refused without a
    // word.
    void cellsOfALineWithoutAnItem()
    {
        Fixture f;
        const auto r = f.invoice->canEdit(0, SaleInvoice::QuantityCol);
        QVERIFY(r.refused);
        QCOMPARE(r.message->title, QStringLiteral("Select Inventory Item"));
        QVERIFY(f.invoice->canEdit(0, SaleInvoice::GrossCol).refused);
        QVERIFY(!f.invoice->canEdit(0, SaleInvoice::GrossCol).message);
        f.line(0, QStringLiteral("A-1"), QStringLiteral("1"), QStringLiteral("5"));
        // While a discount rate of 5 stands, the discount amount cannot be typed as well.
        // lineArithmetic empties the rate before it enters an amount for this reason.
        QCOMPARE(f.invoice->canEdit(0, SaleInvoice::DiscountCol).message->title, QStringLiteral("Discount Error"));
        QVERIFY(!f.invoice->canEdit(0, SaleInvoice::RateCol).refused);
    }

    // Nothing was ever received into stock, so a quantity of 3 exceeds the balance. The edit still
    // returns true and only fills in the warning, because a short balance does not stop a sale.
    void shortBalanceWarnsAndKeepsTheQuantity()
    {
        Fixture f;
        f.line(0, QStringLiteral("A-1"), QStringLiteral("0"));
        std::optional<Failure> warning;
        QVERIFY(f.invoice->acceptEdit(0, SaleInvoice::QuantityCol, QStringLiteral("3"), &warning));
        QVERIFY(warning);
        QCOMPARE(warning->title, QStringLiteral("Short Item Balance"));
        QCOMPARE(f.invoice->lines.quantity(0), 3.0);
    }

    // The item panel shows a goods item's balance; a service keeps no stock
    // and shows none (it showed "-1 Job" once sold).
    void aServiceShowsNoStockBalance()
    {
        Fixture f;
        f.db().insert(QStringLiteral("StockLevel2"), {QStringLiteral("SubCatID"), QStringLiteral("SubCatName"),
                                                      QStringLiteral("CatID")},
                      {QStringLiteral("Service01"), QStringLiteral("Fitting"), QStringLiteral("Service")});
        test::addItem(f.db(), QStringLiteral("S-1"), QStringLiteral("Fitting"), 500, QStringLiteral("Job"),
                      QStringLiteral("Service"));
        // The fixture loaded the lists before this service was added, so they are loaded again or
        // its code would not be found.
        f.reloadLists();
        f.line(0, QStringLiteral("S-1"), QStringLiteral("1"));
        f.save();
        QCOMPARE(f.invoice->itemHistory(QStringLiteral("S-1")).balance, QString());
        QCOMPARE(f.invoice->itemHistory(QStringLiteral("A-1")).balance, QStringLiteral("0 Pcs"));
    }

    void walkInCustomerAlwaysPaysInFull()
    {
        Fixture f;
        f.invoice->setPartyCode(QStringLiteral("12001001"));
        QVERIFY(!f.invoice->partyNameLocked());
        f.line(0, QStringLiteral("A-1"), QStringLiteral("2"));
        // Nobody typed this amount: for the walk-in customer the received amount follows the
        // total, here 2 x 100, and leaves a balance of 0.
        QCOMPARE(f.invoice->amount(u"received"), 200.0);
        QCOMPARE(f.invoice->totals().balance, 0.0);
        // Moving to a credit customer fills in the name and terms kept for that customer and locks
        // the name, which the walk-in leaves open for typing.
        f.invoice->setPartyCode(QStringLiteral("12001002"));
        QVERIFY(f.invoice->partyNameLocked());
        QCOMPARE(f.invoice->partyName(), QStringLiteral("Star Traders"));
        QCOMPARE(f.invoice->text(u"terms"), QStringLiteral("30 days"));
    }

    // The first invoice's 400 is replaced by the new amount within a balance of 1000. 1000 - 400 +
    // 600 = 1200 just reaches the limit and asks nothing; 601 makes 1201 and asks.
    void creditLimit_data()
    {
        QTest::addColumn<QString>("newBalance");
        QTest::addColumn<bool>("asked");
        QTest::newRow("reaches the limit") << "600" << false;
        QTest::newRow("passes it") << "601" << true;
    }

    void creditLimit()
    {
        QFETCH(QString, newBalance);
        QFETCH(bool, asked);
        Fixture f; // Moon & Co: limit 1200
        auto& inv = *f.invoice;
        inv.setPartyCode(QStringLiteral("12001003"));
        f.line(0, QStringLiteral("A-1"), QStringLiteral("4")); // 400 owed
        const qint64 first = f.save();
        inv.newDocument();
        inv.date = QDate(2026, 8, 12);
        inv.setPartyCode(QStringLiteral("12001003"));
        f.line(0, QStringLiteral("A-1"), QStringLiteral("6")); // 600 more: 1000 in the year
        f.save();
        SaleInvoice edit(f.db(), f.state);
        QVERIFY(!edit.open(first));
        // The balance counts both invoices, including the one being edited and the one dated two
        // days after it. The question must take out the edited invoice's own 400, or that sum
        // would be counted twice.
        QCOMPARE(edit.PartyBalanceAmount, 1000.0);
        QCOMPARE(edit.partyBalanceShown, QStringLiteral("1000.00 Dr"));
        // With a rate of 1 the quantity typed next is also the invoice's amount, so the data rows
        // can state the new amount directly.
        QVERIFY(edit.acceptEdit(0, SaleInvoice::RateCol, QStringLiteral("1")));
        QVERIFY(edit.acceptEdit(0, SaleInvoice::QuantityCol, newBalance));
        QCOMPARE(edit.creditLimitQuestion().has_value(), asked);
    }

    void numbersFollowTheSeries()
    {
        Fixture f;
        QCOMPARE(f.invoice->docNo, QStringLiteral("1"));
        f.invoice->setPartyCode(QStringLiteral("12001002"));
        f.invoice->docNo = QStringLiteral("12");
        f.save();
        f.invoice->newDocument();
        // The next number follows the 12 that was typed; the free numbers below it are not filled
        // in.
        QCOMPARE(f.invoice->docNo, QStringLiteral("13"));
    }

    // A number left as proposed that another save took meanwhile gives way to
    // the next free one, and the save says which it took; a number kept, or
    // typed, says nothing.
    void aNumberTakenMeanwhileIsSaidWithTheOneSaved()
    {
        Fixture f;
        QCOMPARE(f.invoice->docNo, QStringLiteral("1"));
        // Both invoices are open with number 1 proposed before either is saved. The one posted
        // first keeps it, and only the later save has to move on and say so.
        SaleInvoice other(f.db(), f.state);
        other.newDocument();
        other.date = QDate(2026, 8, 10);
        other.setPartyCode(QStringLiteral("12001002"));
        QVERIFY(other.acceptEdit(0, SaleInvoice::ItemCodeCol, QStringLiteral("A-1")));
        other.ComputeTotals();
        QVERIFY(test::postedOrWarned(other));
        QCOMPARE(other.docNo, QStringLiteral("1"));
        QVERIFY(!other.renumberedNote());

        f.invoice->setPartyCode(QStringLiteral("12001002"));
        QVERIFY(f.save() > 0);
        QCOMPARE(f.invoice->docNo, QStringLiteral("2"));
        const std::optional<Failure> note = f.invoice->renumberedNote();
        QVERIFY(note);
        QCOMPARE(note->title, QStringLiteral("Sale Invoice Saved"));
        QCOMPARE(note->text, QStringLiteral("No. 1, the number proposed, was taken by another save meanwhile; this sale "
                                            "invoice was saved as No. 2."));
        f.invoice->newDocument();
        QVERIFY(!f.invoice->renumberedNote()); // said once, for that save

        // Saves one more invoice, with a typed number or the proposed one, and expects no note
        // either way. Typing 7 also moves the series, so the following proposal is 8.
        const auto saveAnother = [&](const QString& typed) {
            f.invoice->newDocument();
            f.invoice->date = QDate(2026, 8, 10);
            f.invoice->setPartyCode(QStringLiteral("12001002"));
            if (!typed.isEmpty())
                f.invoice->docNo = typed;
            QVERIFY(f.save() > 0);
            QVERIFY(!f.invoice->renumberedNote());
        };
        saveAnother(QStringLiteral("7"));
        saveAnother({}); // 8, as proposed
        QCOMPARE(f.invoice->docNo, QStringLiteral("8"));
    }

    void aFailureHalfWayLeavesNothing()
    {
        Fixture f;
        f.invoice->setPartyCode(QStringLiteral("12001002"));
        f.line(0, QStringLiteral("A-1"), QStringLiteral("2"));
        // Deleted behind the invoice's back, after the line was typed, so the failure comes during
        // the save. post is called directly below because save() hands back a number and not the
        // refusal.
        f.db().exec(QStringLiteral("DELETE FROM StockLevel3 WHERE ItemCode = 'A-1'")); // the line's item is gone
        f.invoice->ComputeTotals();
        const Outcome o = f.invoice->post();
        QVERIFY(o);
        QCOMPARE(o->title, QStringLiteral("Cannot Save"));
        // The header and ageing tables must both be empty: a save that fails part of the way is
        // undone as a whole.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = 32")).toInt(), 0);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM AgingDr")).toInt(), 0);
    }

    // A save refused after its lines were written (here its ageing row:
    // the table is away) keeps the lines as typed, so that the next save
    // writes them all; likewise a line removed from a saved invoice.
    void aSaveRefusedAfterItsLinesWritesThemNextTime()
    {
        Fixture f;
        // Makes one save fail late by taking the ageing table away, then saves again and counts
        // the stock rows that were written.
        const auto refusedThenSaved = [&](int lines) {
            f.db().exec(QStringLiteral("ALTER TABLE AgingDr RENAME TO AgingDrAway"));
            f.invoice->ComputeTotals();
            const Outcome o = f.invoice->post();
            // The table is put back before anything is checked, as a failed QVERIFY leaves the
            // lambda at once and would leave the later saves without it.
            f.db().exec(QStringLiteral("ALTER TABLE AgingDrAway RENAME TO AgingDr"));
            QVERIFY(o);
            QCOMPARE(o->title, QStringLiteral("Cannot Save"));
            const qint64 t = f.save();
            QVERIFY(t > 0);
            QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?"), {t}).toInt(), lines);
            QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?"), {t}).toInt(), 1);
        };
        f.invoice->setPartyCode(QStringLiteral("12001002"));
        f.line(0, QStringLiteral("A-1"), QStringLiteral("2"));
        f.line(1, QStringLiteral("B-2"), QStringLiteral("1"));
        refusedThenSaved(2);
        f.invoice->removeLine(0);
        // The removed line's stock row must still go on the second attempt, although the first
        // attempt that tried it was undone. The invoice then has one row, and the count below
        // shows that it is still the same invoice.
        refusedThenSaved(1);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = 32")).toInt(), 1);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // Saves a mix of cases in one book, a cash sale, credit sales, lines taken back, carriage and
    // a cancelled invoice, and checks the whole book once at the end. The first invoice comes to
    // 100 - 50 + 12.5 = 62.5 before any rounding, and each later one sells one more A-1.
    void aBookOfInvoicesKeepsItsInvariants()
    {
        Fixture f;
        auto& inv = *f.invoice;
        const QStringList parties = {"12001001", "12001002", "12001003", "12001002"};
        for (int i = 0; i < parties.size(); ++i) {
            if (i > 0)
                inv.newDocument();
            inv.date = QDate(2026, 9, 1 + i);
            inv.setPartyCode(parties[i]);
            f.line(0, QStringLiteral("A-1"), QString::number(i + 1));
            f.line(1, QStringLiteral("B-2"), QStringLiteral("-1")); // a line taken back
            inv.edit(u"carriage", parseAmount(QStringLiteral("12.5")));
            inv.cancelled = i == 3;
            QVERIFY(f.save() > 0);
        }
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // The whole part is worded in groups of three digits joined by commas, and the hundredths
    // always follow as a figure over 100. Groups that are zero are left out, so 1000001.5 reads
    // "one million, one and 50/100".
    void amountInWords_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("zero") << 0.0 << "zero and 00/100";
        QTest::newRow("half") << 0.5 << "zero and 50/100";
        QTest::newRow("teen") << 15.0 << "fifteen and 00/100";
        QTest::newRow("twenty-one") << 21.0 << "twenty-one and 00/100";
        QTest::newRow("hundred teen") << 115.0 << "one hundred fifteen and 00/100";
        QTest::newRow("thousand") << 1000.0 << "one thousand and 00/100";
        QTest::newRow("1200") << 1200.0 << "one thousand, two hundred and 00/100";
        QTest::newRow("1234") << 1234.0 << "one thousand, two hundred thirty-four and 00/100";
        QTest::newRow("lakh") << 100000.0 << "one hundred thousand and 00/100";
        QTest::newRow("million and one") << 1000001.5 << "one million, one and 50/100";
        QTest::newRow("millions") << 2500000.0 << "two million, five hundred thousand and 00/100";
        QTest::newRow("twenty thousand") << 20000.0 << "twenty thousand and 00/100";
        QTest::newRow("699.75") << 699.75 << "six hundred ninety-nine and 75/100";
        QTest::newRow("1015.25") << 1015.25 << "one thousand, fifteen and 25/100";
        QTest::newRow("negative") << -21.5 << "minus twenty-one and 50/100";
        // 1e15 is the first amount that needs a group above trillions; it gives this marker text
        // instead of words.
        QTest::newRow("beyond trillions") << 1e15 << "#Error#";
    }

    void amountInWords()
    {
        QFETCH(double, amount);
        QFETCH(QString, words);
        QCOMPARE(AmountInWords(amount), words);
    }

    // An invoice of goods taken back totals below zero: its words say so.
    void aTotalBelowZeroIsWordedMinus()
    {
        Fixture f;
        f.line(0, QStringLiteral("A-1"), QStringLiteral("-2"));
        f.invoice->ComputeTotals();
        QCOMPARE(f.invoice->totals().netTotal, -200.0);
        QCOMPARE(f.invoice->totals().words, QStringLiteral("Rupees minus two hundred and 00/100 only."));
        // The field holds the words without the leading "Rupees", while totals() includes it; both
        // must carry the minus.
        QCOMPARE(f.invoice->field(u"words").toString(), QStringLiteral("minus two hundred and 00/100 only."));
    }
};

// The moc include below has to stay, because the class with Q_OBJECT is declared in this source
// file and not in a header.
KAVRI_GUILESS_TEST_MAIN(SaleInvoiceTest)
#include "tst_saleinvoice.moc"
