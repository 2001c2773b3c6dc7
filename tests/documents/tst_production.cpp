/*
 * Drives the production voucher and the bill of material as a user would, by typing into fields
 * and grid lines, and then reads back by plain SQL what a save left in the book. Each test builds
 * its own fixture book, so document numbers start at 1 and no test leans on another. A save goes
 * through validate and then post; stored lines and ledger rows are turned into strings with two
 * decimals so that whole vouchers compare at once. An import needs a saved bill, then a product
 * line with its quantity, in that order. Tests that save mostly close with the consistency check
 * of the book.
 */
#include "documents/common/model/itemdocument.h"
#include "documents/common/model/stockfigures.h"
#include "documents/production/billofmaterial.h"
#include "documents/production/production.h"
#include "platform/db/db.h"
#include "shell/bookdatabase.h"
#include "shell/costrefresh.h"
#include "support/signedinbook.h"

#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

namespace {

constexpr int Main = 1; // the seed's stock location, the default one
// The fixture inserts this location under this very number, so the expected stock lines that read
// "2 job" depend on it.
constexpr int Yard = 2;
// The party's code is also its ledger account: it is expected in Text3 of the header and as the
// account of the credited outsourcing charges.
constexpr qint64 SteelWorks = 21000001;

// A null prints as "-" and a stored zero as "0.00", which keeps the two apart in the expected
// strings. The ledger row "50001002 Purchases - 0.00" thus states an empty debit and a credit of
// zero that was really written.
QString plainNumber(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble(), 'f', 2);
}

} // namespace

// Production vouchers and bills of material: what a save writes, the stock
// and the product's cost after it, the checks in order, the import of a
// bill's components scaled to the quantity made, and the rules of recipes.
class ProductionTest : public QObject {
    Q_OBJECT

    // A book with the components Anchor bolt A-1 (cost 40) and Bracket B-2
    // (Doz, cost 12.5), the product Pump P-1 (cost 0), a second location
    // Yard, job 7 "Fitting", employee Aslam and the supplier Steel Works.
    struct Fixture : test::SignedInBook {
        // Rows go straight into the tables here, past the program's own forms, so the lists held
        // in memory are loaded again as the last step. An item or party added after that step
        // needs another reload before a document is sure to find it.
        Fixture()
        {
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            test::addItem(db(), QStringLiteral("B-2"), QStringLiteral("Bracket"), 50, QStringLiteral("Doz"));
            test::addItem(db(), QStringLiteral("P-1"), QStringLiteral("Pump"), 500);
            // The percent sign is deliberate test data: read as an SQL pattern, P%1 would match
            // P-1 as well. Tests of the import and of the recipe rules use it to prove that codes
            // are compared as plain text.
            test::addItem(db(), QStringLiteral("P%1"), QStringLiteral("Pump kit"), 500);
            // This cost becomes the rate of a line on which no rate is typed: 3 bolts give 3 x 40
            // = 120.00, and 2 brackets at 12.5 give 25.00.
            db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 40 WHERE ItemCode = 'A-1'"));
            db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 12.5 WHERE ItemCode = 'B-2'"));
            db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationType = 1 WHERE ItemCode = 'P-1'")); // weighted average
            db().insert(QStringLiteral("StockLocation"), {QStringLiteral("LocationID"), QStringLiteral("LocationName")},
                        {Yard, QStringLiteral("Yard")});
            // The insert hands back the generated JobID, which need not equal the job number 7.
            // Vouchers are given the text "7 (Fitting)" but store the JobID, so the key is kept
            // for comparing.
            job = db().insert(QStringLiteral("Jobs"), {QStringLiteral("JobNo"), QStringLiteral("JobDesc"), QStringLiteral("Status")},
                              {7, QStringLiteral("Fitting"), 0}, QStringLiteral("JobID"));
            db().insert(QStringLiteral("Employees"), {QStringLiteral("EmpName"), QStringLiteral("Status")},
                        {QStringLiteral("Aslam"), 0}, QStringLiteral("EmpID"));
            test::addParty(db(), SteelWorks, QStringLiteral("Steel Works"));
            reloadLists();
        }
        // The date is fixed inside the book's financial year, so the outcome does not hang on the
        // day the tests run. A test that wants a date out of range sets it afterwards.
        std::unique_ptr<Production> start()
        {
            auto d = std::make_unique<Production>(db(), state);
            d->newDocument();
            d->date = QDate(2026, 8, 10);
            return d;
        }
        // The order of the edits matters: the code comes first because it brings the item's cost
        // as the rate, and a typed rate comes last so that it replaces that cost. With an empty
        // rate the catalogue's cost stands. Row numbers are those of the grid, from 0.
        static void line(StockLines& lines, int row, const QString& code, const QString& qty, const QString& rate = {})
        {
            QVERIFY(lines.acceptEdit(row, ItemDocument::ItemCodeCol, code));
            QVERIFY(lines.acceptEdit(row, ItemDocument::QuantityCol, qty));
            if (!rate.isEmpty())
                QVERIFY(lines.acceptEdit(row, ItemDocument::RateCol, rate));
        }
        // Anchor bolt 3 (120.00) and Bracket 2 (25.00) with a blank line
        // between them, at Yard for job Fitting.
        static void components(Production& d)
        {
            // Location and job are given as the text a user picks, not as ids, so the save has to
            // resolve them to location 2 and the job's key.
            d.edit(u"location", QStringLiteral("Yard"));
            d.edit(u"job", QStringLiteral("7 (Fitting)"));
            d.edit(u"remarks", QStringLiteral("Run 1"));
            line(d.components, 0, QStringLiteral("A-1"), QStringLiteral("3"));
            line(d.components, 2, QStringLiteral("B-2"), QStringLiteral("2"));
        }
        // An Outcome that holds something is a refusal, an empty one means success. post runs only
        // after validate has passed, and 0 stands for either failure, which is why callers test
        // for a result above 0. The refusal's text goes to the test log, as the number alone would
        // not tell the cause.
        qint64 save(DocumentModel& d)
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
        // A bill of `quantity` units of P-1: A-1 and B-2 at their costs, labour and overheads.
        qint64 bill(const QString& quantity, const QString& anchors, const QString& brackets, double labour,
                    double overheads, const QString& product = QStringLiteral("P-1"))
        {
            BillOfMaterial b(db(), state);
            b.newDocument();
            b.edit(u"productCode", product);
            b.edit(u"quantity", quantity.toDouble());
            b.edit(u"labour", labour);
            b.edit(u"overheads", overheads);
            // The bolts are priced at 5 here and not at their catalogue cost of 40. An import that
            // shows 5 has therefore taken the rate from the bill and not from the item.
            line(b.components, 0, QStringLiteral("A-1"), anchors, QStringLiteral("5"));
            // Without a bracket quantity the bill has a single component, which keeps the sums of
            // the import tests short.
            if (!brackets.isEmpty())
                line(b.components, 1, QStringLiteral("B-2"), brackets);
            return save(b);
        }
        db::RowSet header(qint64 t) { return db().rows(QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ?"), {t}); }
        // Each item line as "serial item in out rate amount location job".
        QStringList lines(qint64 t)
        {
            // The condition in ORDER BY is false for goods going out and true for goods coming in,
            // so components sort before the product. Serial alone would mix them, as both grids
            // number their lines from 1.
            const auto rows = db().rows(QStringLiteral("SELECT * FROM StockFlow WHERE TranNo = ? ORDER BY (StockIn IS NOT NULL), Serial"), {t});
            QStringList out;
            // The fixture's job prints as the word "job", since its generated key is no fixed
            // number; another value prints as it is, such as the 0 on a recipe's lines. All eight
            // values go in through one arg call, so a "%1" inside an item code is not filled in by
            // a later one.
            for (int i = 0; i < rows.count(); ++i)
                out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                           .arg(rows.value(i, u"Serial").toString(), rows.value(i, u"ItemCode").toString(),
                                plainNumber(rows.value(i, u"StockIn")), plainNumber(rows.value(i, u"StockOut")),
                                plainNumber(rows.value(i, u"Rate")), plainNumber(rows.value(i, u"ItemValue")),
                                rows.value(i, u"LocationID").toString(),
                                rows.value(i, u"JobID").toLongLong() == job ? QStringLiteral("job") : rows.value(i, u"JobID").toString());
            return out;
        }
        // Rows come in the order they were numbered at the save, so a test also checks that order:
        // the debit of the output account first, then the credits. The unused side of a row prints
        // as "-".
        QStringList ledger(qint64 t)
        {
            const auto rows = db().rows(QStringLiteral("SELECT * FROM SubTransactions WHERE TranNo = ? ORDER BY Serial"), {t});
            QStringList out;
            for (int i = 0; i < rows.count(); ++i)
                out << QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(rows.value(i, u"AccCode").toString(), rows.value(i, u"AccName").toString(),
                                plainNumber(rows.value(i, u"Debit")), plainNumber(rows.value(i, u"Credit")),
                                rows.value(i, u"desc").toString());
            return out;
        }
        // The location defaults to Yard because components() sets the voucher there. Vouchers that
        // never choose a location post to Main, and their tests name it.
        double at(const QString& code, int location = Yard)
        {
            return itemBalanceAt(db(), state.CurrentFYID, code, location, 0);
        }
        // ValuationCost2 is a stored figure, so it is worked out anew before it is read. The
        // refresh runs up to 30 June 2027, the last day of the fixture's year, and so takes in
        // runs dated in August 2026.
        double cost(const QString& code)
        {
            shell::refreshWeightedCosts(db(), state.CurrentFYID, QDate(2027, 6, 30));
            return db().scalar(QStringLiteral("SELECT ValuationCost2 FROM StockLevel3 WHERE ItemCode = ?"), {code}).toDouble();
        }
        // Set by the constructor from the inserted row; the expected lines depend on it being a
        // real key and not 0.
        qint64 job = 0;
    };

private slots:
    // What a save writes -----------------------------------------------------------------------

    void postings_data()
    {
        QTest::addColumn<bool>("withComponents");
        QTest::addColumn<double>("labour");
        QTest::addColumn<double>("overheads");
        QTest::addColumn<double>("outsourcing");
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("productAmount");
        // The credits of a voucher have to add up to its one debit, so a new row here needs a
        // balanced list. Rows for labour, overheads and the party appear where their charge is
        // above zero.
        QTest::addColumn<QStringList>("ledger");
        // Materials are 3 x 40 + 2 x 12.5 = 145, and with no other cost the product takes exactly
        // that value.
        QTest::newRow("materials only") << true << 0.0 << 0.0 << 0.0 << QString() << "145"
            << QStringList{"50001008 Finished Goods Produced 145.00 - Run 1", "50001002 Purchases - 145.00 Run 1"};
        // 145 of materials + 10 labour + 5 overheads + 20 outsourcing = 180, credited to four
        // accounts, the last being the party's own.
        QTest::newRow("every cost") << true << 10.0 << 5.0 << 20.0 << "Steel Works" << "180"
            << QStringList{"50001008 Finished Goods Produced 180.00 - Run 1", "50001002 Purchases - 145.00 Run 1",
                           "50002001 Labour Wages - 10.00 Run 1", "50003001 Factory Overhead - 5.00 Run 1",
                           "21000001 Steel Works - 20.00 Run 1"};
        // A party chosen without charges is kept on the voucher but posts nothing.
        QTest::newRow("party without charges") << true << 0.0 << 0.0 << 0.0 << "Steel Works" << "145"
            << QStringList{"50001008 Finished Goods Produced 145.00 - Run 1", "50001002 Purchases - 145.00 Run 1"};
        // The input account is still posted when there are no components, with a credit of 0.00,
        // while overheads of zero get no row at all.
        QTest::newRow("labour alone, no components") << false << 30.0 << 0.0 << 0.0 << QString() << "30"
            << QStringList{"50001008 Finished Goods Produced 30.00 - Run 1", "50001002 Purchases - 0.00 Run 1",
                           "50002001 Labour Wages - 30.00 Run 1"};
    }

    void postings()
    {
        QFETCH(bool, withComponents);
        QFETCH(double, labour);
        QFETCH(double, overheads);
        QFETCH(double, outsourcing);
        QFETCH(QString, party);
        QFETCH(QString, productAmount);
        QFETCH(QStringList, ledger);
        Fixture f;
        auto d = f.start();
        Fixture::components(*d);
        // The later row is removed first, so that the index of the earlier one holds whether or
        // not a removal moves rows up.
        if (!withComponents) {
            d->components.removeLine(2);
            d->components.removeLine(0);
        }
        d->edit(u"labour", labour);
        d->edit(u"overheads", overheads);
        d->edit(u"outsourcing", outsourcing);
        d->edit(u"outsourceParty", party);
        d->edit(u"employee", QStringLiteral("Aslam"));
        Fixture::line(d->product, 0, QStringLiteral("P-1"), QStringLiteral("5"));
        // The voucher saves only if quantity times rate equals the total cost, so the rate is
        // derived from the expected amount: 145 / 5 = 29, 180 / 5 = 36 and 30 / 5 = 6.
        QVERIFY(d->product.acceptEdit(0, ItemDocument::RateCol, QString::number(productAmount.toDouble() / 5)));
        QCOMPARE(d->goodsManufactured(), productAmount.toDouble());
        const qint64 t = f.save(*d);
        QVERIFY(t > 0);
        const auto h = f.header(t);
        // 42 marks a production voucher in Transactions; a bill of material is stored in the same
        // table under 95.
        QCOMPARE(h.value(u"TranType").toInt(), 42);
        QCOMPARE(h.value(u"DocNo").toInt(), 1);
        QCOMPARE(h.value(u"DocNo2").toInt(), 1);
        // PartyCode holds the input account that is credited and PartyCode2 the output account
        // that is debited; neither is the outsourcing party, which goes to Text3 and Text4. Text1
        // and Text2 keep the accounts' names.
        QCOMPARE(h.value(u"PartyCode").toLongLong(), Production::PurchasesAcc);
        QCOMPARE(h.value(u"PartyCode2").toLongLong(), Production::OutputAcc);
        QCOMPARE(h.value(u"Text1").toString(), QStringLiteral("Purchases"));
        QCOMPARE(h.value(u"Text2").toString(), QStringLiteral("Finished Goods Produced"));
        QCOMPARE(h.value(u"Text3").toLongLong(), party.isEmpty() ? 0 : SteelWorks);
        QCOMPARE(h.value(u"Text4").toString(), party);
        // The header reuses general columns for the costs: Discount holds the materials, Carriage
        // the labour, Received the overheads and Balance the outsourcing. Their sum is TrAmount,
        // as in 145 + 10 + 5 + 20 = 180. A bill of material spreads its costs over other columns,
        // so the two must not be read alike.
        QCOMPARE(h.value(u"Discount").toDouble(), withComponents ? 145.0 : 0.0);
        QCOMPARE(h.value(u"Carriage").toDouble(), labour);
        QCOMPARE(h.value(u"Received").toDouble(), overheads);
        QCOMPARE(h.value(u"Balance").toDouble(), outsourcing);
        QCOMPARE(h.value(u"TrAmount").toDouble(), productAmount.toDouble());
        QCOMPARE(h.value(u"Tax1").toDouble(), 0.0);
        QCOMPARE(h.value(u"AdditionalTax").toDouble(), 0.0);
        // One location and one job are chosen on the voucher, and both the From and the To columns
        // take them.
        QCOMPARE(h.value(u"LocationFrom").toInt(), Yard);
        QCOMPARE(h.value(u"LocationTo").toInt(), Yard);
        QCOMPARE(h.value(u"JobIDFrom").toLongLong(), f.job);
        QCOMPARE(h.value(u"JobIDTo").toLongLong(), f.job);
        QVERIFY(h.value(u"EmpID").toLongLong() > 0);
        QCOMPARE(h.value(u"InvLedger").toInt(), 0);
        QCOMPARE(h.value(u"Cancel").toInt(), 0);
        QVERIFY(h.value(u"WordsAmt").toString().endsWith(QLatin1String(" only.")));
        // The product has serial 1 of its own, counted apart from the components, and holds its
        // quantity on the incoming side. Without components it is the voucher's only stock line.
        QStringList lines = {QStringLiteral("1 P-1 5.00 - %1 %2 2 job")
                                 .arg(plainNumber(productAmount.toDouble() / 5), plainNumber(productAmount.toDouble()))};
        if (withComponents)
            lines = QStringList{"1 A-1 - 3.00 40.00 120.00 2 job", "2 B-2 - 2.00 12.50 25.00 2 job"} + lines;
        QCOMPARE(f.lines(t), lines);
        QCOMPARE(f.ledger(t), ledger);
        // Even the voucher that credits Steel Works with 20.00 leaves no rows in the ageing
        // tables.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?"), {t}).toInt(), 0);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM AgingCr WHERE TranNo = ?"), {t}).toInt(), 0);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // Components leave the voucher's location, the product enters it, and
    // the product's weighted cost follows the value of what was made.
    void stockAndCost()
    {
        Fixture f;
        auto d = f.start();
        Fixture::components(*d);
        // 5 x 29 = 145 matches the materials exactly, so the voucher passes the cost check without
        // labour.
        Fixture::line(d->product, 0, QStringLiteral("P-1"), QStringLiteral("5"), QStringLiteral("29"));
        QVERIFY(f.save(*d) > 0);
        // The book has no earlier stock of these components, so using them takes the balance below
        // zero, and the save allows it.
        QCOMPARE(f.at(QStringLiteral("A-1")), -3.0);
        QCOMPARE(f.at(QStringLiteral("B-2")), -2.0);
        QCOMPARE(f.at(QStringLiteral("P-1")), 5.0);
        QCOMPARE(f.at(QStringLiteral("P-1"), Main), 0.0);
        QCOMPARE(f.cost(QStringLiteral("P-1")), 29.0);
        // A second run of 5 at 180.00: (145 + 180) / 10.
        auto e = f.start();
        Fixture::components(*e);
        e->edit(u"labour", 35.0);
        // The code in small letters has to reach the same item, otherwise the balance below would
        // stay at 5. Labour of 35 brings the cost to 145 + 35 = 180 = 5 x 36.
        Fixture::line(e->product, 0, QStringLiteral("p-1"), QStringLiteral("5"), QStringLiteral("36"));
        QVERIFY(f.save(*e) > 0);
        QCOMPARE(f.at(QStringLiteral("P-1")), 10.0);
        QCOMPARE(f.cost(QStringLiteral("P-1")), 32.5);
        // A cancelled run counts no more.
        e->cancelled = true;
        // The same voucher is saved again with the flag set. Its 5 pumps and 180.00 drop out,
        // which leaves the first run alone: 145 / 5 = 29.
        QVERIFY(f.save(*e) > 0);
        QCOMPARE(f.at(QStringLiteral("P-1")), 5.0);
        QCOMPARE(f.cost(QStringLiteral("P-1")), 29.0);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // The checks in order ----------------------------------------------------------------------

    // Everything wrong at once, mended one fault at a time: each save is
    // refused with the next check's message until the voucher is saved.
    void refusalsInOrder()
    {
        // This first voucher takes number 1, which gives the second one a number to clash with.
        Fixture f;
        auto other = f.start();
        Fixture::components(*other);
        Fixture::line(other->product, 0, QStringLiteral("P-1"), QStringLiteral("1"), QStringLiteral("145"));
        QVERIFY(f.save(*other) > 0);

        auto d = f.start();
        Fixture::components(*d);
        d->docNo = QStringLiteral("1");
        d->date = QDate(2026, 6, 30);
        d->edit(u"location", QStringLiteral("Nowhere"));
        d->edit(u"job", QStringLiteral("99 (None)"));
        d->edit(u"employee", QStringLiteral("Nobody"));
        d->edit(u"inputAccount", QStringLiteral("Cash"));
        d->edit(u"outputAccount", QString());
        // Charges above zero make a valid party necessary, and they also enter the final sum, so
        // this amount stays in place while the party is mended.
        d->edit(u"outsourcing", 20.0);
        d->edit(u"outsourceParty", QStringLiteral("Unknown Ltd"));
        d->edit(u"labour", -1.0);
        // Each step pairs the message expected now with the edit that clears its fault. Some edits
        // plant the next fault: the date jumps from before the year to after it, then to its last
        // day, which is accepted, while the number becomes "2a". The product is first priced at
        // 30, so 5 x 30 = 150 misses the cost of 165. The order of the list is the order of the
        // checks, and a new check needs its step at the same place.
        const QList<std::pair<QString, std::function<void()>>> steps = {
            {"This Serial No. already exists. Saving this would create duplicate values.", [&] { d->docNo = "2"; }},
            {"Transaction date cannot be before starting date of financial year.", [&] { d->date = QDate(2027, 7, 1); }},
            {"Transaction date cannot be after ending date of financial year.", [&] { d->date = QDate(2027, 6, 30); d->docNo = "2a"; }},
            {"Serial number must be a numeric figure.", [&] { d->docNo = "2"; }},
            {"Select a correct location of inventory.", [&] { d->edit(u"location", QStringLiteral("yard")); }},
            {"Select a correct job or leave it blank if you do not want to save a job reference.",
             [&] { d->edit(u"job", QString()); }},
            {"Select a correct employee or leave it blank if you do not want to save an employee reference.",
             [&] { d->edit(u"employee", QString()); }},
            {"Select an appropriate input account to be credited.",
             [&] { d->edit(u"inputAccount", QStringLiteral("Raw Material Consumed")); }},
            {"Select an appropriate output account to be debited.",
             [&] { d->edit(u"outputAccount", QStringLiteral("Raw Material Consumed")); }},
            {"Select a correct production outsourced party.", [&] { d->edit(u"outsourceParty", QStringLiteral("steel works")); }},
            {"Labour cost, factory overhead and outsourcing charges cannot be less than zero.",
             [&] { d->edit(u"labour", 0.0); }},
            {"Select a correct finished product with quantity greater than 0.",
             [&] { Fixture::line(d->product, 0, QStringLiteral("P-1"), QStringLiteral("5"), QStringLiteral("30")); }},
            {"Total cost of goods produced must be equal to total value of goods manufactured.",
             [&] { QVERIFY(d->product.acceptEdit(0, ItemDocument::RateCol, QStringLiteral("33.00"))); }},
        };
        // validate runs before the edit, so a step fails if an earlier check still objects or if a
        // later one has moved ahead of it.
        for (const auto& [message, mend] : steps) {
            const Outcome refused = d->validate();
            QVERIFY2(refused, qPrintable(message));
            QCOMPARE(refused->title, QStringLiteral("Cannot Save"));
            QCOMPARE(refused->text, message);
            mend();
        }
        // 145 + 20 = 165 = 5 x 33.
        QVERIFY(!d->validate());
        // post is called directly here, after a validate that found nothing, the same order that
        // the fixture's save keeps.
        QVERIFY(!d->post());
        const auto h = f.header(d->LastSavedTranNo);
        // One account may serve as both input and output: Raw Material Consumed was chosen on both
        // sides and is stored twice.
        QCOMPARE(h.value(u"PartyCode").toLongLong(), 50001007);
        QCOMPARE(h.value(u"PartyCode2").toLongLong(), 50001007);
        // The party was typed as "steel works"; the header keeps the name as the party list spells
        // it.
        QCOMPARE(h.value(u"Text4").toString(), QStringLiteral("Steel Works"));
        QCOMPARE(h.value(u"Text3").toLongLong(), SteelWorks);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    void productQuantity_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("saved");
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("below zero") << "-2" << false;
        QTest::newRow("above zero") << "0.5" << true;
    }

    // No components, charges or rate are given, and the product's own cost is 0, so both sides of
    // the cost equation are zero. The quantity is then the one thing that decides between refusal
    // and acceptance.
    void productQuantity()
    {
        QFETCH(QString, quantity);
        QFETCH(bool, saved);
        Fixture f;
        auto d = f.start();
        Fixture::line(d->product, 0, QStringLiteral("P-1"), quantity);
        const Outcome o = d->validate();
        QCOMPARE(!o, saved);
        if (o)
            QCOMPARE(o->text, QStringLiteral("Select a correct finished product with quantity greater than 0."));
    }

    // The cost equation holds to the cent of the figures shown.
    void costEquation_data()
    {
        // Materials are 145, so labour of 854.99 makes 999.99, one cent short of the product's 1 x
        // 1000, while 855 meets it exactly.
        QTest::addColumn<double>("labour");
        QTest::addColumn<bool>("saved");
        QTest::newRow("999.99 against 1000.00") << 854.99 << false;
        QTest::newRow("equal") << 855.0 << true;
    }

    void costEquation()
    {
        QFETCH(double, labour);
        QFETCH(bool, saved);
        Fixture f;
        auto d = f.start();
        Fixture::components(*d);
        d->edit(u"labour", labour);
        Fixture::line(d->product, 0, QStringLiteral("P-1"), QStringLiteral("1"), QStringLiteral("1000"));
        QCOMPARE(!d->validate(), saved);
    }

    // Saving again, opening, deleting ---------------------------------------------------------

    // Lines load into their own grid by the side they go, and a second save
    // keeps the lines' keys, drops emptied lines and renumbers the rest.
    void reopenAndSaveAgain()
    {
        Fixture f;
        auto d = f.start();
        Fixture::components(*d);
        // The serial text is put straight into the line's data and not typed in the grid, to show
        // later that a column the edits do not touch survives a second save.
        d->product.lines.setValue(0, QStringLiteral("ProductSerials"), QStringLiteral("PMP-1"));
        Fixture::line(d->product, 0, QStringLiteral("P-1"), QStringLiteral("5"), QStringLiteral("29"));
        const qint64 t = f.save(*d);
        QVERIFY(t > 0);
        // The query runs anew at each call, so the same lambda gives the keys before and after the
        // second save.
        const auto flows = [&] {
            return f.db().rows(QStringLiteral("SELECT FlowId FROM StockFlow WHERE TranNo = ? ORDER BY FlowId"), {t});
        };
        const qint64 firstFlow = flows().value(u"FlowId").toLongLong();

        Production e(f.db(), f.state);
        QVERIFY(!e.open(t));
        // The grid for components is filled up to 500 rows after opening, though two lines were
        // stored, and the product's grid keeps its single row. Counting used lines therefore goes
        // through keptRows and not count.
        QCOMPARE(e.components.lines.count(), 500);
        QCOMPARE(e.product.lines.count(), 1);
        QCOMPARE(e.components.lines.keptRows(), (QList<int>{0, 1}));
        QCOMPARE(e.components.lines.itemCode(1), QStringLiteral("B-2"));
        // Both grids load from the same table: the row with an incoming quantity goes to the
        // product, the outgoing ones to the components.
        QCOMPARE(e.product.lines.itemCode(0), QStringLiteral("P-1"));
        QCOMPARE(e.product.lines.quantity(0), 5.0);
        QCOMPARE(e.materialCost(), 145.0);
        QCOMPARE(e.goodsManufactured(), 145.0);
        QCOMPARE(e.text(u"location"), QStringLiteral("Yard"));
        QCOMPARE(e.text(u"outputAccount"), QStringLiteral("Finished Goods Produced"));
        QVERIFY(e.text(u"outsourceParty").isEmpty());

        // Bracket emptied, the product priced again: saved in place.
        e.components.removeLine(1);
        // With the bracket gone the materials are 3 x 40 = 120, so the product needs a rate of 120
        // / 5 = 24 or the save would be refused.
        QVERIFY(e.product.acceptEdit(0, ItemDocument::RateCol, QStringLiteral("24")));
        QVERIFY(f.save(e) == t);
        QCOMPARE(f.lines(t), (QStringList{"1 A-1 - 3.00 40.00 120.00 2 job", "1 P-1 5.00 - 24.00 120.00 2 job"}));
        // An unchanged first FlowId shows that the stored line was updated and not deleted and
        // written anew, so whatever refers to that key keeps its target.
        QCOMPARE(flows().value(u"FlowId").toLongLong(), firstFlow);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT ProductSerials FROM StockFlow WHERE TranNo = ? AND StockIn IS NOT NULL"),
                               {t}).toString(), QStringLiteral("PMP-1"));
        QCOMPARE(f.ledger(t), (QStringList{"50001008 Finished Goods Produced 120.00 - Run 1",
                                           "50001002 Purchases - 120.00 Run 1"}));
        // The next number runs on; deleting takes every row.
        auto next = f.start();
        QCOMPARE(next->docNo, QStringLiteral("2"));
        // checkDelete is asked first and remove follows, just as validate comes before post; an
        // empty Outcome from both means that the voucher is gone.
        QVERIFY(!e.checkDelete());
        QVERIFY(!e.remove());
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?"), {t}).toInt(), 0);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"), {t}).toInt(), 0);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // A new voucher: the default location, purchases in, finished goods out.
    void newVoucher()
    {
        Fixture f;
        auto d = f.start();
        QCOMPARE(d->text(u"location"), QStringLiteral("Main Store"));
        QCOMPARE(d->text(u"inputAccount"), QStringLiteral("Purchases"));
        QCOMPARE(d->text(u"outputAccount"), QStringLiteral("Finished Goods Produced"));
        // The count agrees with the three accounts these tests choose by name: Purchases, Finished
        // Goods Produced and Raw Material Consumed.
        QCOMPARE(d->choices(ChoiceList::ProductionAccounts).count(), 3);
        QCOMPARE(d->choices(ChoiceList::Parties).count(), 3); // the seed's walk-in customer and cash vendor too
        QCOMPARE(d->totalCost(), 0.0);
        QCOMPARE(d->wordsShown(), f.state.CurrencyName + QStringLiteral(" zero and 00/100 only."));
    }

    // The import of a bill of material --------------------------------------------------------

    void importScaled_data()
    {
        // The inputs come first, then what the import should leave on the voucher. The product's
        // rate is the total cost divided by the quantity made, so a new row can be worked out by
        // hand from the others.
        QTest::addColumn<QString>("billQuantity");
        QTest::addColumn<QString>("anchors");    // in the bill, at 5.00
        QTest::addColumn<double>("labour");      // in the bill
        QTest::addColumn<double>("overheads");   // in the bill
        QTest::addColumn<QString>("made");
        QTest::addColumn<double>("outsourcing"); // typed before the import
        QTest::addColumn<QString>("component");  // quantity and amount of the imported line
        QTest::addColumn<double>("newLabour");
        QTest::addColumn<double>("newOverheads");
        QTest::addColumn<double>("productRate");
        QTest::addColumn<double>("productAmount");
        // A bill describes one unit of its product, whatever quantity it
        // names (a recipe of an older book may name another than 1).
        QTest::newRow("one-unit bill, ten made") << "1" << "2" << 3.0 << 1.5 << "10" << 0.0
                                                 << "20.00 100.00" << 30.0 << 15.0 << 14.5 << 145.0;
        QTest::newRow("five-unit bill, ten made") << "5" << "2" << 3.0 << 1.5 << "10" << 0.0
                                                  << "20.00 100.00" << 30.0 << 15.0 << 14.5 << 145.0;
        // For three units: 2 x 3 = 6 bolts at 5.00 make 30, labour 3 x 3 = 9 and overheads 1.5 x 3
        // = 4.5. The sum 43.5 / 3 gives 14.5 a unit, the same as for ten, and the bill's own
        // quantity of 5 plays no part.
        QTest::newRow("five-unit bill, three made") << "5" << "2" << 3.0 << 1.5 << "3" << 0.0
                                                    << "6.00 30.00" << 9.0 << 4.5 << 14.5 << 43.5;
        QTest::newRow("five-unit bill, one made") << "5" << "2" << 3.0 << 1.5 << "1" << 0.0
                                                  << "2.00 10.00" << 3.0 << 1.5 << 14.5 << 14.5;
        QTest::newRow("seven-unit bill, seven made") << "7" << "4" << 0.0 << 0.0 << "7" << 0.0
                                                     << "28.00 140.00" << 0.0 << 0.0 << 20.0 << 140.0;
        QTest::newRow("a fraction made") << "1" << "2" << 3.0 << 1.5 << "2.5" << 0.0
                                         << "5.00 25.00" << 7.5 << 3.75 << 14.5 << 36.25;
        // Outsourcing belongs to the run and is not scaled, but it does enter the product's price:
        // 100 + 30 + 15 + 55 = 200, and 200 / 10 = 20.
        QTest::newRow("outsourcing typed before") << "5" << "2" << 3.0 << 1.5 << "10" << 55.0
                                                  << "20.00 100.00" << 30.0 << 15.0 << 20.0 << 200.0;
    }

    void importScaled()
    {
        QFETCH(QString, billQuantity);
        QFETCH(QString, anchors);
        QFETCH(double, labour);
        QFETCH(double, overheads);
        QFETCH(QString, made);
        QFETCH(double, outsourcing);
        QFETCH(QString, component);
        QFETCH(double, newLabour);
        QFETCH(double, newOverheads);
        QFETCH(double, productRate);
        QFETCH(double, productAmount);
        Fixture f;
        QVERIFY(f.bill(billQuantity, anchors, {}, labour, overheads) > 0);
        auto d = f.start();
        // The charges are typed before the import because the import prices the product from all
        // costs present at that moment. The party is named even where the charges are 0, which the
        // checks allow.
        d->edit(u"outsourcing", outsourcing);
        d->edit(u"outsourceParty", QStringLiteral("Steel Works"));
        // The import reads the product's code and quantity from this line, so it has to be filled
        // in first; the rate is left for the import to set.
        Fixture::line(d->product, 0, QStringLiteral("P-1"), made);
        QVERIFY(!d->importComponents());
        ItemLines& c = d->components.lines;
        QCOMPARE(c.keptRows(), QList<int>{0});
        QCOMPARE(c.itemCode(0), QStringLiteral("A-1"));
        QCOMPARE(c.value(0, QStringLiteral("ItemName")).toString(), QStringLiteral("Anchor bolt"));
        // The rate comes from the bill, as the item's own cost is 40.
        QCOMPARE(c.number(0, QStringLiteral("Rate")), 5.0);
        QCOMPARE(plainNumber(c.quantity(0)) + QLatin1Char(' ') + plainNumber(c.number(0, QStringLiteral("GrossAmt"))),
                 component);
        QCOMPARE(c.number(0, QStringLiteral("ItemValue")), c.number(0, QStringLiteral("GrossAmt")));
        QCOMPARE(d->amount(u"labour"), newLabour);
        QCOMPARE(d->amount(u"overheads"), newOverheads);
        QCOMPARE(d->amount(u"outsourcing"), outsourcing);
        QCOMPARE(d->product.lines.number(0, QStringLiteral("Rate")), productRate);
        QCOMPARE(d->product.lines.number(0, QStringLiteral("GrossAmt")), productAmount);
        QCOMPARE(d->product.lines.number(0, QStringLiteral("ItemValue")), productAmount);
        // The import leaves the cost equation satisfied, which is what lets the save below pass
        // without another edit to the product's price.
        QCOMPARE(d->goodsManufactured(), d->totalCost());
        QVERIFY(d->modified());
        QVERIFY(f.save(*d) > 0);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // An import replaces every earlier component line, stored ones too.
    void importReplacesComponents()
    {
        Fixture f;
        QVERIFY(f.bill("1", "2", "1", 0, 0) > 0); // A-1 2 at 5.00, B-2 1 at 12.50
        auto d = f.start();
        Fixture::components(*d);
        // Nine more brackets at 12.5 add 112.5 to the 145, hence the product's rate of 257.5.
        // Three stored lines against two in the bill make sure that a leftover one would show.
        Fixture::line(d->components, 5, QStringLiteral("B-2"), QStringLiteral("9"));
        Fixture::line(d->product, 0, QStringLiteral("P-1"), QStringLiteral("1"), QStringLiteral("257.5"));
        const qint64 t = f.save(*d);
        QVERIFY(t > 0);
        // A fresh model opens the stored voucher, so the import meets lines that already have rows
        // in StockFlow and not just typed ones.
        Production e(f.db(), f.state);
        QVERIFY(!e.open(t));
        QVERIFY(!e.importComponents());
        QCOMPARE(e.components.lines.keptRows(), (QList<int>{0, 1}));
        // 2 x 5 + 1 x 12.5 = 22.5, and with one unit made the product takes the same value.
        QCOMPARE(e.materialCost(), 22.5);
        QCOMPARE(e.goodsManufactured(), 22.5);
        // The save keeps the voucher's number, and the lines read back afterwards show that the
        // third component's row is gone.
        QVERIFY(f.save(e) == t);
        QCOMPARE(f.lines(t), (QStringList{"1 A-1 - 2.00 5.00 10.00 2 job", "2 B-2 - 1.00 12.50 12.50 2 job",
                                          "1 P-1 1.00 - 22.50 22.50 2 job"}));
    }

    // What the import refuses leaves the voucher as it was.
    void importRefused_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        const QString select = QStringLiteral("Select a correct product with quantity greater than 0 to import components.");
        QTest::newRow("no product") << QString() << QString() << "Select Correct Product" << select;
        QTest::newRow("quantity 0") << "P-1" << "0" << "Select Correct Product" << select;
        QTest::newRow("quantity below 0") << "P-1" << "-1" << "Select Correct Product" << select;
        // B-2 is a real item, so the refusal comes from the absence of a recipe and not from an
        // unknown code.
        QTest::newRow("no bill") << "B-2" << "1" << "No Bill of Material"
                                 << "There is no bill of material for the product B-2.";
        // The bill of "P-1" is not the bill of "P%1": the code is no pattern.
        QTest::newRow("code with a pattern sign") << "P%1" << "1" << "No Bill of Material"
                                                  << "There is no bill of material for the product P%1.";
    }

    void importRefused()
    {
        QFETCH(QString, product);
        QFETCH(QString, quantity);
        QFETCH(QString, title);
        QFETCH(QString, message);
        Fixture f;
        QVERIFY(f.bill("1", "2", {}, 3, 1) > 0);
        auto d = f.start();
        // These lines and the labour of 7 are what a refused import must not touch. The expected
        // rows 0 and 2 show that even the blank line between them stays.
        Fixture::components(*d);
        d->edit(u"labour", 7.0);
        if (!product.isEmpty())
            Fixture::line(d->product, 0, product, quantity, QStringLiteral("2"));
        const Outcome o = d->importComponents();
        QVERIFY(o);
        QCOMPARE(o->title, title);
        QCOMPARE(o->text, message);
        QCOMPARE(d->components.lines.keptRows(), (QList<int>{0, 2}));
        QCOMPARE(d->materialCost(), 145.0);
        QCOMPARE(d->amount(u"labour"), 7.0);
    }

    // The product's code finds its bill whatever the letter case.
    void importIgnoresCase()
    {
        Fixture f;
        QVERIFY(f.bill("1", "2", {}, 3, 1) > 0);
        auto d = f.start();
        Fixture::line(d->product, 0, QStringLiteral("p-1"), QStringLiteral("2"));
        QVERIFY(!d->importComponents());
        // One unit costs 2 x 5 + 3 + 1 = 14, so two units make 28; a bill that was not found would
        // have been refused a step earlier.
        QCOMPARE(d->goodsManufactured(), 28.0);
    }

    // Bills of material -----------------------------------------------------------------------

    void billSaved()
    {
        Fixture f;
        BillOfMaterial b(f.db(), f.state);
        b.newDocument();
        QCOMPARE(b.docNo, QStringLiteral("1"));
        // A new recipe starts at a quantity of 1, the unit that the import works with.
        QCOMPARE(b.amount(u"quantity"), 1.0);
        b.edit(u"productCode", QStringLiteral("p-1"));
        // The name and the unit follow from the code alone, whatever its letter case; the test
        // types neither.
        QCOMPARE(b.text(u"productName"), QStringLiteral("Pump"));
        QCOMPARE(b.text(u"unit"), QStringLiteral("Pcs"));
        b.edit(u"quantity", 5.0);
        b.edit(u"labour", 15.0);
        b.edit(u"overheads", 7.5);
        b.edit(u"remarks", QStringLiteral("Standard pump"));
        Fixture::line(b.components, 0, QStringLiteral("A-1"), QStringLiteral("10"));
        Fixture::line(b.components, 3, QStringLiteral("B-2"), QStringLiteral("4"));
        // With no rate typed, the catalogue's costs apply: 10 x 40 + 4 x 12.5 = 450. Labour 15 and
        // overheads 7.5 bring the total to 472.5.
        QCOMPARE(b.materialCost(), 450.0);
        QCOMPARE(b.total(), 472.5);
        QCOMPARE(b.wordsShown(), f.state.CurrencyName + QStringLiteral(" four hundred seventy-two and 50/100 only."));
        const qint64 t = f.save(b);
        QVERIFY(t > 0);
        const auto h = f.header(t);
        QCOMPARE(h.value(u"TranType").toInt(), 95);
        QCOMPARE(h.value(u"DocNo").toInt(), 1);
        // The test gives the recipe no date, so the current day is expected; only the date part of
        // the stored text is compared.
        QCOMPARE(h.value(u"TranDate").toString().left(10), kavri::today().toString(Qt::ISODate));
        QCOMPARE(h.value(u"Text1").toString(), QStringLiteral("P-1")); // the catalogue's code, typed as p-1
        QCOMPARE(h.value(u"Text2").toString(), QStringLiteral("Pump"));
        QCOMPARE(h.value(u"Text3").toString(), QStringLiteral("Pcs"));
        // A recipe keeps its materials in Discount, labour in Tax1, overheads in Tax2 and the
        // quantity in AdditionalTax. A production voucher puts labour and overheads in Carriage
        // and Received and leaves Tax1 and AdditionalTax at 0.
        QCOMPARE(h.value(u"Discount").toDouble(), 450.0);
        QCOMPARE(h.value(u"Tax1").toDouble(), 15.0);
        QCOMPARE(h.value(u"Tax2").toDouble(), 7.5);
        QCOMPARE(h.value(u"AdditionalTax").toDouble(), 5.0);
        QCOMPARE(h.value(u"TrAmount").toDouble(), 472.5);
        // The stored words leave out the currency's name, which the words on screen carry in
        // front.
        QCOMPARE(h.value(u"WordsAmt").toString(), QStringLiteral("four hundred seventy-two and 50/100 only."));
        // Cancel and InvLedger are both 1 on a recipe and both 0 on a production voucher, although
        // nobody has cancelled this one. A query on Transactions must not take the flag alone as a
        // sign of a withdrawn document.
        QCOMPARE(h.value(u"Cancel").toInt(), 1);
        QCOMPARE(h.value(u"InvLedger").toInt(), 1);
        QCOMPARE(h.value(u"LocationFrom").toInt(), 0);
        QCOMPARE(h.value(u"PartyCode").toLongLong(), 0);
        // The lines carry location 1 and job 0 although the header's location is 0. The bracket
        // typed in grid row 3 is stored as serial 2.
        QCOMPARE(f.lines(t), (QStringList{"1 A-1 - 10.00 40.00 400.00 1 0", "2 B-2 - 4.00 12.50 50.00 1 0"}));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"), {t}).toInt(), 0);
        // A recipe moves no stock.
        QCOMPARE(f.at(QStringLiteral("A-1"), Main), 0.0);

        // Opened again: the product's name as the catalogue has it now.
        f.db().exec(QStringLiteral("UPDATE StockLevel3 SET ItemName = 'Water pump' WHERE ItemCode = 'P-1'"));
        // The name was changed by SQL behind the program's back, so the lists are loaded again
        // before the recipe is opened.
        f.reloadLists();
        BillOfMaterial again(f.db(), f.state);
        QVERIFY(!again.open(t));
        QCOMPARE(again.text(u"productName"), QStringLiteral("Water pump"));
        QCOMPARE(again.amount(u"quantity"), 5.0);
        QCOMPARE(again.total(), 472.5);
        // Saving writes the current name over the old one in Text2, so the stored copy catches up
        // with the catalogue at the next save.
        QVERIFY(f.save(again) == t);
        QCOMPARE(f.header(t).value(u"Text2").toString(), QStringLiteral("Water pump"));
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // Recipes are numbered and found across every year.
    void billsAcrossYears()
    {
        Fixture f;
        QVERIFY(f.bill("1", "2", {}, 0, 0) > 0);
        f.db().exec(QStringLiteral("INSERT INTO FinancialYear (FYID, FinancialYearStart, FinancialYearEnd, Abbreviation)"
                                   " VALUES (2, '2027-07-01', '2028-06-30', '2027-28')"));
        // The state moves to the new year without signing in again; documents created from here on
        // belong to year 2.
        f.state.CurrentFYID = 2;
        BillOfMaterial b(f.db(), f.state);
        b.newDocument();
        // Year 2 holds no recipe yet, so a count kept by year would offer 1 again.
        QCOMPARE(b.docNo, QStringLiteral("2"));
        b.docNo = QStringLiteral("1");
        b.edit(u"productCode", QStringLiteral("B-2"));
        QCOMPARE(b.validate()->text, QStringLiteral("This Serial No. already exists. Saving this would create duplicate values."));
        // The result is optional and is empty when there is no earlier recipe, so it is checked
        // before it is dereferenced.
        QVERIFY(b.previousTranNo().has_value());
        QVERIFY(!b.open(*b.previousTranNo()));
        QCOMPARE(b.text(u"productCode"), QStringLiteral("P-1"));
    }

    // Everything wrong at once, mended one fault at a time.
    void billRefusalsInOrder()
    {
        Fixture f;
        QVERIFY(f.bill("1", "2", {}, 0, 0) > 0); // the recipe of P-1, number 1
        BillOfMaterial b(f.db(), f.state);
        b.newDocument();
        b.docNo = QStringLiteral("1");
        b.edit(u"productCode", QStringLiteral("P_1")); // no item has this code: "_" is no wildcard
        b.edit(u"quantity", 0.0);
        b.edit(u"labour", -5.0);
        Fixture::line(b.components, 0, QStringLiteral("A-1"), QStringLiteral("1"));
        // The product is listed as its own component in capitals while the code is later mended to
        // "p-1", so the check has to ignore letter case to catch it.
        Fixture::line(b.components, 1, QStringLiteral("P-1"), QStringLiteral("1"));
        // The list works as in the voucher's test: the message expected now, then the edit that
        // leads to the next one. The message on labour and overheads comes twice, once for labour
        // at -5 and once for overheads at -1, so that either figure is shown to be checked. The
        // last edit moves to P%1, which has no recipe; matched as a pattern it would find that of
        // P-1 and be refused.
        const QList<std::pair<QString, std::function<void()>>> steps = {
            {"This Serial No. already exists. Saving this would create duplicate values.", [&] { b.docNo = "x"; }},
            {"Serial number must be a numeric figure.", [&] { b.docNo = "2"; }},
            {"Select a correct product name from inventory.", [&] { b.edit(u"productCode", QStringLiteral("p-1")); }},
            {"Give a positive value for quantity.", [&] { b.edit(u"quantity", 2.0); }},
            {"Estimated labour cost and factory overheads cannot be less than zero.",
             [&] { b.edit(u"labour", 0.0); b.edit(u"overheads", -1.0); }},
            {"Estimated labour cost and factory overheads cannot be less than zero.", [&] { b.edit(u"overheads", 4.0); }},
            {"A product cannot be a component of itself. Remove p-1 from the components.",
             [&] { b.components.removeLine(1); }},
            {"The product p-1 already has a bill of material, Combination No. 1.",
             [&] { b.edit(u"productCode", QStringLiteral("P%1")); }},
        };
        for (const auto& [message, mend] : steps) {
            const Outcome refused = b.validate();
            QVERIFY2(refused, qPrintable(message));
            QCOMPARE(refused->title, QStringLiteral("Cannot Save"));
            QCOMPARE(refused->text, message);
            mend();
        }
        QCOMPARE(b.text(u"productName"), QStringLiteral("Pump kit"));
        QVERIFY(f.save(b) > 0);
        // Saved again with its own product, the recipe is not its own rival.
        QVERIFY(!b.validate());
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // A book built through bills and production runs ------------------------------------------

    void consistentBook()
    {
        Fixture f;
        QVERIFY(f.bill("5", "10", "5", 15, 5) > 0);
        // The quantities add up to 5 + 12.5 + 1 = 18.5. Outsourcing stays at 3 for each run, so
        // the unit price differs: a unit of the recipe costs 50 + 62.5 + 15 + 5 = 132.5, which
        // gives (662.5 + 3) / 5 = 133.10 for the first run and 135.50 for the last.
        for (const char* made : {"5", "12.5", "1"}) {
            auto d = f.start();
            d->edit(u"outsourcing", 3.0);
            d->edit(u"outsourceParty", QStringLiteral("Steel Works"));
            Fixture::line(d->product, 0, QStringLiteral("P-1"), QString::fromLatin1(made));
            QVERIFY(!d->importComponents());
            QVERIFY(f.save(*d) > 0);
        }
        // No location was chosen, so the runs post to the default one, here and for the bolts.
        QCOMPARE(f.at(QStringLiteral("P-1"), Main), 18.5);
        QCOMPARE(f.at(QStringLiteral("A-1"), Main), -185.0); // 10 of them in each unit made
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // The book holds one recipe per product itself, letter case aside. A
    // book from before that rule which has two recipes of one product still
    // opens; it takes the rule once one of them is deleted.
    void theBookHoldsOneRecipePerProduct()
    {
        Fixture f;
        QVERIFY(f.bill(QStringLiteral("1"), QStringLiteral("2"), {}, 0, 0) > 0);
        // The header is written by SQL and passes by validate, so a refusal comes from the
        // database itself. Type 95 and Cancel 1 match what a saved recipe holds.
        const auto addRecipe = [&](int number, const QString& product) {
            f.db().exec(QStringLiteral("INSERT INTO Transactions (DocNo, DocNo2, TranType, FYID, Cancel, Text1)"
                                       " VALUES (?, ?, 95, 1, 1, ?)"),
                        {number, number, product});
        };
        // The product differs from the stored P-1 in letter case alone and the number 5 is free,
        // so it is the rule of one recipe per product that throws.
        QVERIFY_THROWS_EXCEPTION(db::DbError, addRecipe(5, QStringLiteral("p-1")));
        // Dropping the index is how the test gets a book from before the rule; with it in place
        // the second recipe could not be written.
        f.db().exec(QStringLiteral("DROP INDEX TransactionsRecipeProduct"));
        addRecipe(5, QStringLiteral("p-1"));
        shell::keepUp(f.db()); // two recipes of P-1: no index yet, and no failure
        BillOfMaterial third(f.db(), f.state);
        third.newDocument();
        third.edit(u"productCode", QStringLiteral("P-1"));
        third.edit(u"quantity", 1.0);
        // With the index gone the model's own check still refuses a further recipe, and it names
        // number 1 although number 5 is for the same product.
        QCOMPARE(third.validate()->text, QStringLiteral("The product P-1 already has a bill of material, Combination No. 1."));
        f.db().exec(QStringLiteral("DELETE FROM Transactions WHERE TranType = 95 AND DocNo = 5"));
        // With the duplicate deleted, this second call can build the index, and the next insert
        // proves that it is back.
        shell::keepUp(f.db());
        QVERIFY_THROWS_EXCEPTION(db::DbError, addRecipe(6, QStringLiteral("P-1")));
        // The refused insert left nothing behind, so number 6 can be used again, this time for a
        // product without a recipe.
        addRecipe(6, QStringLiteral("B-2")); // another product
    }
};

KAVRI_GUILESS_TEST_MAIN(ProductionTest)
#include "tst_production.moc"
