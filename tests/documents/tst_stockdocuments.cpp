/*
 * Drives add adjustments, reduce adjustments and transfers through their editing, checking,
 * saving, reopening and deleting, and compares the result with the rows in the database. Each test
 * builds a Fixture with its own book, takes a new document from start(), fills it through line()
 * or typical() and stores it with save(), which runs validate() before post(). The transaction
 * number that comes back is the key for header(), lines(), ledger() and flows(), while at() reads
 * the balance of an item at a location. An Outcome that holds something is a refusal, so success
 * is tested with a negation throughout.
 */
#include "documents/adjustments/adjustment.h"
#include "documents/adjustments/transfer.h"
#include "documents/common/model/itemdocument.h"
#include "documents/common/model/stockfigures.h"
#include "platform/db/db.h"
#include "support/signedinbook.h"

#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

namespace {

using Kind = Adjustment::Kind;
enum Doc { Add, Reduce, Move };

constexpr int Main = 1; // the seed's stock location, the default one
// Has to match the LocationID the Fixture inserts; the expected line strings also spell it out as
// 2.
constexpr int Yard = 2;

// Keeps a NULL apart from a zero: 3 gives "3.00", 0 gives "0.00" and NULL gives "-". An expected
// "3.00 -" therefore proves that the other side was left NULL, not stored as zero.
QString plainNumber(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble(), 'f', 2);
}

} // namespace

// Add and reduce adjustments and transfers: what a save writes, the stock at
// each location after it, the checks in order, saving again, deleting, and
// the rules of the stock grid.
class StockDocumentsTest : public QObject {
    Q_OBJECT

    // A book with Anchor bolt A-1 (cost 40, purchase price 35) and Bracket
    // B-2 (Doz, cost 12.5, purchase price 10), a second location Yard (2),
    // job 7 "Fitting" and employee Aslam, the shared lists loaded.
    struct Fixture : test::SignedInBook {
        Fixture()
        {
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            test::addItem(db(), QStringLiteral("B-2"), QStringLiteral("Bracket"), 50, QStringLiteral("Doz"));
            // Cost and purchase price differ on purpose, so the rate on a saved line shows which
            // column it came from: 40 for an adjustment and 35 for a transfer.
            db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 40, PurchasePrice = 35 WHERE ItemCode = 'A-1'"));
            db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 12.5, PurchasePrice = 10 WHERE ItemCode = 'B-2'"));
            db().insert(QStringLiteral("StockLocation"), {QStringLiteral("LocationID"), QStringLiteral("LocationName")},
                        {Yard, QStringLiteral("Yard")});
            // The last argument asks for the generated JobID. Documents name the job by its JobNo,
            // as "7 (Fitting)", but the saved rows hold this id, so the tests have to compare with
            // the returned value and not with 7.
            job = db().insert(QStringLiteral("Jobs"), {QStringLiteral("JobNo"), QStringLiteral("JobDesc"), QStringLiteral("Status")},
                              {7, QStringLiteral("Fitting"), 0}, QStringLiteral("JobID"));
            employee = db().insert(QStringLiteral("Employees"), {QStringLiteral("EmpName"), QStringLiteral("Status")},
                                   {QStringLiteral("Aslam"), 0}, QStringLiteral("EmpID"));
            // The rows above bypass the shared lists, so they are loaded again last, once the
            // items, the location, the job and the employee are all in the database.
            reloadLists();
        }
        // Gives an unsaved document with the next free number of its kind. It can be saved as soon
        // as it has a line worth something, since the default location is accepted.
        std::unique_ptr<StockDocument> start(Doc doc)
        {
            std::unique_ptr<StockDocument> d;
            if (doc == Move)
                d = std::make_unique<Transfer>(db(), state);
            else
                d = std::make_unique<Adjustment>(db(), state, doc == Add ? Kind::Add : Kind::Reduce);
            d->newDocument();
            // Falls inside the financial year of the book; refusalsInOrder shows 30 June 2026 to
            // be too early and 1 July 2027 too late.
            d->date = QDate(2026, 8, 10);
            return d;
        }
        // The item has to come first, because a quantity is refused on a line without one. A
        // failing QVERIFY returns from this helper alone, so the test is marked as failed but its
        // caller runs on.
        static void line(StockDocument& d, int row, const QString& code, const QString& qty)
        {
            QVERIFY(d.stock.acceptEdit(row, ItemDocument::ItemCodeCol, code));
            QVERIFY(d.stock.acceptEdit(row, ItemDocument::QuantityCol, qty));
        }
        // Remarks, the employee, and two lines with a blank line between:
        // Anchor bolt 3 at its rate, with serials and packing; Bracket 2.5.
        // An adjustment is at Yard for job Fitting; a transfer goes from the
        // main store without a job to Yard for job Fitting.
        static void typical(StockDocument& d)
        {
            d.edit(u"remarks", QStringLiteral("Counted"));
            // Typed in lower case, though the employee is stored as Aslam: the name is matched
            // without regard to case.
            d.edit(u"employee", QStringLiteral("aslam"));
            // For a transfer only the receiving side is set. The from-location stays at the
            // default main store and the from-job stays empty, which is what the expected
            // out-lines rely on.
            if (d.tranType() == tran::Transfer) {
                d.edit(u"locationTo", QStringLiteral("Yard"));
                d.edit(u"jobTo", QStringLiteral("7 (Fitting)"));
            } else {
                d.edit(u"location", QStringLiteral("Yard"));
                d.edit(u"job", QStringLiteral("7 (Fitting)"));
            }
            line(d, 0, QStringLiteral("A-1"), QStringLiteral("3"));
            d.stock.setProductSerials(0, QStringLiteral("SN-1\nSN-2"));
            // Written straight into the line, because the packing column is one that acceptEdit()
            // refuses.
            d.stock.lines.setValue(0, QStringLiteral("Packing"), QStringLiteral("crate"));
            // Row 1 stays blank, so a save has to close the gap: this line is stored with Serial 2
            // and comes back in row 1 when the document is opened. The lower-case code is stored
            // as B-2.
            line(d, 2, QStringLiteral("b-2"), QStringLiteral("2.5"));
        }
        // Checks first and writes after, and returns 0 when either step refuses, with the reason
        // in the test log. Callers therefore test for a result above 0. Saving an opened document
        // again keeps its transaction number.
        qint64 save(StockDocument& d)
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
        // A document of one line of an item at a location, saved.
        qint64 moved(Doc doc, const QString& code, const QString& qty, int from = Main, int to = Yard)
        {
            // The parameter from doubles as the location of an adjustment, for which to is
            // ignored. With the defaults an add or a reduce works at the main store, unlike
            // typical(), which places adjustments at Yard.
            auto d = start(doc);
            const QString name = from == Main ? QStringLiteral("Main Store") : QStringLiteral("Yard");
            if (doc == Move) {
                d->edit(u"locationFrom", name);
                d->edit(u"locationTo", to == Main ? QStringLiteral("Main Store") : QStringLiteral("Yard"));
            } else {
                d->edit(u"location", name);
            }
            line(*d, 0, code, qty);
            return save(*d);
        }
        double at(int location, const QString& code = QStringLiteral("A-1"))
        {
            // Balances may be negative, since a reduce is not limited to the stock in hand.
            // Cancelled documents do not count in them.
            return itemBalanceAt(db(), state.CurrentFYID, code, location, 0);
        }
        db::RowSet header(qint64 t) { return db().rows(QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ?"), {t}); }
        // Each item line as "serial item in out location job", in line and flow order.
        QStringList lines(qint64 t)
        {
            // Both rows of a transferred line share one Serial, so FlowId decides between them.
            // The out-row comes first, also after a second save, which keeps the out-rows and
            // writes the in-rows anew.
            const auto rows = db().rows(QStringLiteral("SELECT * FROM StockFlow WHERE TranNo = ? ORDER BY Serial, FlowId"), {t});
            QStringList out;
            // The id of the fixture's job is shown as the word job, so the expected strings need
            // not know the generated number. Another id appears as it is, and a line without a job
            // shows 0. The first line of a typical add reads "1 A-1 3.00 - 2 job".
            for (int i = 0; i < rows.count(); ++i)
                out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                           .arg(rows.value(i, u"Serial").toString(), rows.value(i, u"ItemCode").toString(),
                                plainNumber(rows.value(i, u"StockIn")), plainNumber(rows.value(i, u"StockOut")),
                                rows.value(i, u"LocationID").toString(),
                                rows.value(i, u"JobID").toLongLong() == job ? QStringLiteral("job") : rows.value(i, u"JobID").toString());
            return out;
        }
        // Each ledger line as "account name debit credit desc", in its order.
        QStringList ledger(qint64 t)
        {
            const auto rows = db().rows(QStringLiteral("SELECT * FROM SubTransactions WHERE TranNo = ? ORDER BY Serial"), {t});
            QStringList out;
            // Account names contain spaces, so a field of this string is best taken by counting
            // from its end, as totalAndWords does for the debit.
            for (int i = 0; i < rows.count(); ++i)
                out << QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(rows.value(i, u"AccCode").toString(), rows.value(i, u"AccName").toString(),
                                plainNumber(rows.value(i, u"Debit")), plainNumber(rows.value(i, u"Credit")),
                                rows.value(i, u"desc").toString());
            return out;
        }
        QList<qint64> flows(qint64 t, const char* side)
        {
            // A column name cannot be bound as a parameter, so the side is put into the SQL text;
            // callers pass the literal StockIn or StockOut. The filter works because a row leaves
            // its unused side NULL.
            const auto rows = db().rows(QStringLiteral("SELECT FlowId FROM StockFlow WHERE TranNo = ? AND %1 IS NOT NULL "
                                                       "ORDER BY FlowId").arg(QLatin1String(side)), {t});
            QList<qint64> out;
            for (int i = 0; i < rows.count(); ++i)
                out << rows.value(i, u"FlowId").toLongLong();
            return out;
        }
        // The generated JobID, not the JobNo 7. It starts at 0, the value stored for no job, until
        // the constructor fills it.
        qint64 job = 0;
        qint64 employee = 0;
    };

private slots:
    // What a save writes -----------------------------------------------------------------------

    void postings_data()
    {
        QTest::addColumn<int>("doc");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("from");   // LocationFrom and JobIDFrom (0 or the job)
        QTest::addColumn<bool>("jobFrom");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("ledger");
        // 3 x 40 + 2.5 x 12.5 = 151.25 at cost; 3 x 35 + 2.5 x 10 = 130 at purchase price.
        QTest::newRow("add adjustment") << int(Add) << 45 << Yard << true
            << QStringList{"1 A-1 3.00 - 2 job", "2 B-2 2.50 - 2 job"}
            << QStringList{"50001002 Purchases 151.25 - Counted", "50001005 Cost of Inventory Adjusted - 151.25 Counted"};
        // The mirror of the add: quantities move to StockOut and the two accounts change sides,
        // for the same 151.25.
        QTest::newRow("reduce adjustment") << int(Reduce) << 47 << Yard << true
            << QStringList{"1 A-1 - 3.00 2 job", "2 B-2 - 2.50 2 job"}
            << QStringList{"50001005 Cost of Inventory Adjusted 151.25 - Counted", "50001002 Purchases - 151.25 Counted"};
        // Each line out of the main store (no job) and into Yard for the job.
        QTest::newRow("transfer") << int(Move) << 43 << Main << false
            << QStringList{"1 A-1 - 3.00 1 0", "1 A-1 3.00 - 2 job", "2 B-2 - 2.50 1 0", "2 B-2 2.50 - 2 job"}
            << QStringList{};
    }

    // Saves the typical document of each kind and then checks its header, its item rows and its
    // ledger in turn. The loop over the item rows adds the fields that the string form of lines()
    // leaves out.
    void postings()
    {
        QFETCH(int, doc);
        QFETCH(int, type);
        QFETCH(int, from);
        QFETCH(bool, jobFrom);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, ledger);
        Fixture f;
        auto d = f.start(Doc(doc));
        Fixture::typical(*d);
        const qint64 t = f.save(*d);
        QVERIFY(t > 0);
        const bool transfer = doc == Move;
        // A transfer posts no ledger lines, but its header still carries an amount: 3 x 35 + 2.5 x
        // 10 = 130, at purchase price.
        const double total = transfer ? 130.0 : 151.25;
        const auto h = f.header(t);
        QCOMPARE(h.value(u"TranType").toInt(), type);
        QCOMPARE(h.value(u"DocNo").toInt(), 1);
        QCOMPARE(h.value(u"DocNo2").toInt(), 1);
        QCOMPARE(h.value(u"TranDate").toString(), QStringLiteral("2026-08-10"));
        QCOMPARE(h.value(u"Nature").toString(), QString());
        QCOMPARE(h.value(u"EmpID").toLongLong(), f.employee);
        QCOMPARE(h.value(u"JobIDFrom").toLongLong(), jobFrom ? f.job : 0);
        QCOMPARE(h.value(u"JobIDTo").toLongLong(), f.job);
        QCOMPARE(h.value(u"LocationFrom").toInt(), from);
        // The same for each kind: an adjustment stores its one location in both columns, and the
        // transfer goes to Yard.
        QCOMPARE(h.value(u"LocationTo").toInt(), Yard);
        QCOMPARE(h.value(u"desc").toString(), QStringLiteral("Counted"));
        QCOMPARE(h.value(u"PartyCode").toLongLong(), 0);
        QCOMPARE(h.value(u"TrAmount").toDouble(), total);
        // Stored without the word Rupees, which wordsShown() puts in front for display.
        QCOMPARE(h.value(u"WordsAmt").toString(), transfer ? QStringLiteral("one hundred thirty and 00/100 only.")
                                                           : QStringLiteral("one hundred fifty-one and 25/100 only."));
        QCOMPARE(h.value(u"Received").toDouble(), 0.0);
        QCOMPARE(h.value(u"Cancel").toInt(), 0);
        QCOMPARE(h.value(u"InvLedger").toInt(), 0);
        QCOMPARE(h.value(u"UserAdded").toInt(), 1);
        QCOMPARE(h.value(u"UserEdited").toInt(), 1);
        // Comes before the loop over the rows for a reason: the loop would pass without checking
        // anything if no row had been written.
        QCOMPARE(f.lines(t), lines);
        QCOMPARE(f.ledger(t), ledger);
        // Every line at its rate: the cost, or a transfer's purchase price.
        const auto rows = f.db().rows(QStringLiteral("SELECT * FROM StockFlow WHERE TranNo = ? ORDER BY Serial, FlowId"), {t});
        // A transfer has four rows here, an out-row and an in-row for each line, and both must
        // carry the same rate and amounts. For the bolt that is 35 x 3 = 105, against 40 x 3 = 120
        // in an adjustment.
        for (int i = 0; i < rows.count(); ++i) {
            const bool anchor = rows.value(i, u"ItemCode").toString() == QLatin1String("A-1");
            const double rate = transfer ? (anchor ? 35 : 10) : (anchor ? 40 : 12.5);
            QCOMPARE(rows.value(i, u"Rate").toDouble(), rate);
            QCOMPARE(rows.value(i, u"GrossAmt").toDouble(), rate * (anchor ? 3 : 2.5));
            QCOMPARE(rows.value(i, u"ItemValue").toDouble(), rate * (anchor ? 3 : 2.5));
            QCOMPARE(rows.value(i, u"ItemName").toString(), anchor ? QStringLiteral("Anchor bolt") : QStringLiteral("Bracket"));
            QCOMPARE(rows.value(i, u"Unit").toString(), anchor ? QStringLiteral("Pcs") : QStringLiteral("Doz"));
            // Checked on each row, so the serials of a transferred item are on its in-row as well,
            // while the packing below stays with the out-row.
            QCOMPARE(rows.value(i, u"ProductSerials").toString(), anchor ? QStringLiteral("SN-1\nSN-2") : QString());
            QCOMPARE(rows.value(i, u"Packs").toInt(), 1);
            QCOMPARE(rows.value(i, u"PackPcs").toInt(), 1);
        }
        // The packing stays on the line typed; a transfer's in-line has none.
        QCOMPARE(rows.value(0, u"Packing").toString(), QStringLiteral("crate"));
        if (transfer)
            QVERIFY(rows.value(1, u"Packing").toString().isEmpty());
        // None of the three kinds has a party, and none leaves an aging entry behind.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?"), {t}).toInt(), 0);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // The stock of each location after an add, a reduce and a transfer.
    void stockAtEachLocation()
    {
        // The balances run on from one document to the next: 10 in and 4 out leave 6 at the main
        // store, and a transfer of 2.5 makes that 3.5 and 2.5. Moving 1 back gives 4.5 and 1.5,
        // still 6 together.
        Fixture f;
        QVERIFY(f.moved(Add, QStringLiteral("A-1"), QStringLiteral("10")) > 0);
        QCOMPARE(f.at(Main), 10.0);
        QCOMPARE(f.at(Yard), 0.0);
        QVERIFY(f.moved(Reduce, QStringLiteral("A-1"), QStringLiteral("4")) > 0);
        QCOMPARE(f.at(Main), 6.0);
        QVERIFY(f.moved(Move, QStringLiteral("A-1"), QStringLiteral("2.5")) > 0);
        QCOMPARE(f.at(Main), 3.5);
        QCOMPARE(f.at(Yard), 2.5);
        // Moved back and forth between the two, the sum stays.
        QVERIFY(f.moved(Move, QStringLiteral("A-1"), QStringLiteral("1"), Yard, Main) > 0);
        QCOMPARE(f.at(Main), 4.5);
        QCOMPARE(f.at(Yard), 1.5);
        QCOMPARE(f.at(Main) + f.at(Yard), 6.0);
        // The other item has not been touched, so movements are counted for each item on its own.
        QCOMPARE(f.at(Main, QStringLiteral("B-2")), 0.0);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // A transfer within one location (between two jobs) nets to nothing there.
    void transferWithinALocation()
    {
        Fixture f;
        auto d = f.start(Move);
        // Only the to-job is set. Both locations stay at the default, so the expected rows show
        // location 1 twice and differ in the job.
        d->edit(u"jobTo", QStringLiteral("7 (Fitting)"));
        Fixture::line(*d, 0, QStringLiteral("A-1"), QStringLiteral("4"));
        const qint64 t = f.save(*d);
        QVERIFY(t > 0);
        QCOMPARE(f.lines(t), (QStringList{"1 A-1 - 4.00 1 0", "1 A-1 4.00 - 1 job"}));
        // 4 out and 4 in at the same place. No stock was added first, so the 0 is the net of these
        // two rows.
        QCOMPARE(f.at(Main), 0.0);
    }

    void reduceBeyondTheStockInHandIsSaved()
    {
        Fixture f;
        QVERIFY(f.moved(Add, QStringLiteral("A-1"), QStringLiteral("2")) > 0);
        QVERIFY(f.moved(Reduce, QStringLiteral("A-1"), QStringLiteral("5")) > 0);
        // 2 - 5 = -3: the balance simply goes below zero, as a reduce is not checked against the
        // stock in hand.
        QCOMPARE(f.at(Main), -3.0);
    }

    void cancelledDocumentsMoveNoStock_data()
    {
        QTest::addColumn<int>("doc");
        QTest::newRow("add adjustment") << int(Add);
        QTest::newRow("reduce adjustment") << int(Reduce);
        QTest::newRow("transfer") << int(Move);
    }

    // A cancelled document keeps its rows (an adjustment its two ledger
    // lines) and moves nothing; saved again without the tick it counts.
    void cancelledDocumentsMoveNoStock()
    {
        QFETCH(int, doc);
        Fixture f;
        auto d = f.start(Doc(doc));
        // Without another destination a transfer would stay within the main store and net to zero
        // there, and the zero balance checked below would say nothing about the cancelled mark.
        if (doc == Move)
            d->edit(u"locationTo", QStringLiteral("Yard"));
        Fixture::line(*d, 0, QStringLiteral("A-1"), QStringLiteral("6"));
        // Set before the first save, so the document is stored as cancelled from the start.
        d->cancelled = true;
        const qint64 t = f.save(*d);
        QVERIFY(t > 0);
        QCOMPARE(f.at(Main), 0.0);
        // A single typed line gives one row for an adjustment and two for a transfer, and they are
        // written although the document is cancelled.
        QCOMPARE(f.lines(t).size(), doc == Move ? 2 : 1);
        QCOMPARE(f.ledger(t).size(), doc == Move ? 0 : 2);
        // Opened by its number so that the next save changes this document and does not add
        // another.
        QVERIFY(!d->open(t));
        d->cancelled = false;
        QVERIFY(f.save(*d) > 0);
        // An add brings 6 in; a reduce and a transfer both take 6 out of the main store, the
        // transfer putting them into Yard.
        QCOMPARE(f.at(Main), doc == Add ? 6.0 : -6.0);
        QCOMPARE(f.at(Yard), doc == Move ? 6.0 : 0.0);
        // The count stays at two, so the second save replaced the ledger lines and did not add to
        // them.
        QCOMPARE(f.ledger(t).size(), doc == Move ? 0 : 2);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // The checks, in order --------------------------------------------------------------------

    // A new document that breaks every check; each one mended in turn shows
    // the next refusal.
    void refusalsInOrder_data()
    {
        QTest::addColumn<int>("doc");
        QTest::addColumn<QStringList>("messages");
        // The four checks common to each kind, before those on location and job. A message stands
        // at the step where it is expected, so moving one also means moving its mend in the test.
        const QStringList first = {
            "This Serial No. already exists. Saving this would create duplicate values.",
            "Transaction date cannot be before starting date of financial year.",
            "Transaction date cannot be after ending date of financial year.",
            "Serial number must be a numeric figure.",
        };
        const QStringList employee = {
            "Select a correct employee or leave it blank if you do not want to save an employee reference."};
        // The location message comes twice because two faults lead to it: the unknown name
        // Nowhere, and then an emptied box.
        QTest::newRow("add adjustment") << int(Add) << first + QStringList{
            "Select a correct location of inventory.",
            "Select a correct location of inventory.",
            "Select a correct job or leave it blank if you do not want to save a job reference.",
        } + employee + QStringList{
            "An amount of this add adjustment is too large. Amounts cannot be greater than 99,999,999,999.99.",
            "The total of this add adjustment cannot be less than zero.",
            "The total of this add adjustment must be greater than zero.",
        };
        QTest::newRow("reduce adjustment") << int(Reduce) << first + QStringList{
            "Select a correct location of inventory.",
            "Select a correct location of inventory.",
            "Select a correct job or leave it blank if you do not want to save a job reference.",
        } + employee + QStringList{
            "An amount of this reduce adjustment is too large. Amounts cannot be greater than 99,999,999,999.99.",
            "The total of this reduce adjustment cannot be less than zero.",
            "The total of this reduce adjustment must be greater than zero.",
        };
        // A transfer names its from and to sides separately. Its negative line is refused on its
        // own, before the total is looked at, and it has no message for a total of zero.
        QTest::newRow("transfer") << int(Move) << first + QStringList{
            "Select a correct location of inventory to transfer from.",
            "Select a correct location of inventory to transfer from.",
            "Select a correct location of inventory to transfer to.",
            "Select a correct job to transfer from or leave it blank if you do not want to save a job reference.",
            "Select a correct job to transfer to or leave it blank if you do not want to save a job reference.",
        } + employee + QStringList{
            "An amount of this inventory transfer is too large. Amounts cannot be greater than 99,999,999,999.99.",
            "Line 1 of this inventory transfer has a quantity below zero. A transfer moves stock one way: to move it "
            "back, transfer it the other way.",
        };
    }

    void refusalsInOrder()
    {
        QFETCH(int, doc);
        QFETCH(QStringList, messages);
        Fixture f;
        // Saved first so that number 1 of this kind is in use; the new document would otherwise be
        // offered 2 and the duplicate check would not be reached.
        QVERIFY(f.moved(Doc(doc), QStringLiteral("A-1"), QStringLiteral("1")) > 0); // number 1 taken
        auto d = f.start(Doc(doc));
        const bool transfer = doc == Move;
        const QString location = transfer ? QStringLiteral("locationFrom") : QStringLiteral("location");
        d->docNo = QStringLiteral("1");
        // Too early for the financial year. Its mend goes to 1 July 2027, which is too late, so
        // both date checks are met in turn.
        d->date = QDate(2026, 6, 30);
        d->edit(location, QStringLiteral("Nowhere"));
        if (transfer) {
            d->edit(u"locationTo", QString());
            d->edit(u"jobFrom", QStringLiteral("No job"));
            d->edit(u"jobTo", QStringLiteral("9 (Gone)"));
        } else {
            d->edit(u"job", QStringLiteral("No job"));
        }
        d->edit(u"employee", QStringLiteral("Nobody"));
        // Quantity and rate are each at the highest value a cell accepts, but their product, close
        // to 10 to the power of 16, is far above the limit of 99,999,999,999.99 for an amount.
        Fixture::line(*d, 0, QStringLiteral("A-1"), QStringLiteral("99999999"));
        QVERIFY(d->stock.acceptEdit(0, ItemDocument::RateCol, QStringLiteral("99999999")));
        // Each step mends the fault the last refusal named.
        QList<std::function<void()>> mend = {
            [&] { d->docNo = QString(); },
            [&] { d->date = QDate(2027, 7, 1); },
            [&] { d->date = QDate(2027, 6, 30); },
            [&] { d->docNo = QStringLiteral("2"); },
            [&] { d->edit(location, QString()); },
            [&] { d->edit(location, QStringLiteral("main store")); },
        };
        // The additions follow the order in which the checks run, since mend and messages are
        // matched by position. A transfer has three to add here, for its to-location and its two
        // jobs, where an adjustment has one.
        if (transfer)
            mend << [&] { d->edit(u"locationTo", QStringLiteral("Yard")); }
                 << [&] { d->edit(u"jobFrom", QString()); }
                 << [&] { d->edit(u"jobTo", QStringLiteral("7 (Fitting)")); };
        else
            mend << [&] { d->edit(u"job", QStringLiteral("7 (fitting)")); };
        mend << [&] { d->edit(u"employee", QStringLiteral("Aslam")); };
        // The rate is still 99999999, so -1 brings the amount back within the limit and at the
        // same time sets up the next refusal, for a negative line or a negative total.
        mend << [&] { QVERIFY(d->stock.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("-1"))); };
        // Only an adjustment is refused for a total of zero, so only an adjustment needs the step
        // through quantity 0. A transfer goes from -1 straight to 1.
        if (!transfer)
            mend << [&] { QVERIFY(d->stock.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("0"))); };
        mend << [&] { QVERIFY(d->stock.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("1"))); };
        // Guards the loop, which uses one index for both lists: 11 steps for an adjustment and 12
        // for a transfer.
        QCOMPARE(mend.size(), messages.size());
        // Some mends bring in the fault of a later step. Emptying the number ends the duplicate
        // refusal but fails the numeric check three steps on, after the two date checks have had
        // their turn.
        for (int i = 0; i < messages.size(); ++i) {
            const Outcome refused = d->validate();
            QVERIFY2(refused, qPrintable(QStringLiteral("no refusal at step %1").arg(i)));
            QCOMPARE(refused->title, QStringLiteral("Cannot Save"));
            QCOMPARE(refused->text, messages[i]);
            mend[i]();
        }
        // With the last mend done nothing is left to refuse, so no check exists beyond those in
        // the list that this document would fail.
        QVERIFY(!d->validate());
        // Counted here and not at the start, because the document that took number 1 is already in
        // the table. The post has to add exactly one header, for a transfer too.
        const int before = f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions")).toInt();
        QVERIFY(!d->post());
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions")).toInt(), before + 1);
    }

    // A line below zero would move its goods backwards, into the location
    // that sends them, whatever the total: it is refused and moves nothing.
    // A rate below zero still cannot bring the total below zero.
    void transferBelowZeroIsRefused_data()
    {
        QTest::addColumn<QStringList>("quantities"); // of A-1, then of b-2
        QTest::addColumn<QString>("rate");           // of A-1; empty keeps its price
        QTest::addColumn<QString>("refusal");
        const QString line = QStringLiteral("Line %1 of this inventory transfer has a quantity below zero. A "
                                            "transfer moves stock one way: to move it back, transfer it the other way.");
        // Parentheses are read as a minus sign, so "(250)" is -250.
        QTest::newRow("one line below zero") << QStringList{"(250)"} << QString() << line.arg(1);
        QTest::newRow("below zero, total above") << QStringList{"100", "(50)"} << QString() << line.arg(2);
        // The quantity is fine here, so the line check lets it pass; the total is 2 x -5 = -10 and
        // is refused in its place.
        QTest::newRow("rate below zero") << QStringList{"2"} << QStringLiteral("(5)")
                                         << QStringLiteral("The total of this inventory transfer cannot be less than zero.");
    }

    void transferBelowZeroIsRefused()
    {
        QFETCH(QStringList, quantities);
        QFETCH(QString, rate);
        QFETCH(QString, refusal);
        Fixture f;
        auto d = f.start(Move);
        d->edit(u"locationTo", QStringLiteral("Yard"));
        const QStringList codes = {QStringLiteral("A-1"), QStringLiteral("b-2")};
        for (int i = 0; i < quantities.size(); ++i)
            Fixture::line(*d, i, codes[i], quantities[i]);
        // The rate goes in after the item, because choosing an item fills the rate from the
        // catalogue and would overwrite one typed earlier.
        if (!rate.isEmpty())
            QVERIFY(d->stock.acceptEdit(0, ItemDocument::RateCol, rate));
        QCOMPARE(d->validate()->text, refusal);
        // 43 is the type of a transfer. The refusal leaves no header behind, and the balance at
        // Yard stays where it was.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = 43")).toInt(), 0);
        QCOMPARE(f.at(Yard), 0.0);
    }

    // An adjustment moves stock and posts its worth: one without lines, or
    // worth nothing, is refused.
    void anAdjustmentIsWorthSomething_data()
    {
        QTest::addColumn<int>("doc");
        QTest::addColumn<QStringList>("quantities");
        QTest::addColumn<QString>("message");
        // Having no lines gets its own message, distinct from the one for a total of zero that the
        // later rows expect.
        QTest::newRow("add, no lines") << int(Add) << QStringList{}
                                       << "There is no item in this add adjustment. Enter the items to adjust before saving.";
        QTest::newRow("reduce, no lines") << int(Reduce) << QStringList{}
                                          << "There is no item in this reduce adjustment. Enter the items to adjust before saving.";
        QTest::newRow("add, lines worth nothing") << int(Add) << QStringList{"0", "0"}
                                                  << "The total of this add adjustment must be greater than zero.";
        // 2 x 40 - 2 x 40 = 0. For an adjustment it is the total that counts: a single negative
        // line is allowed as long as the sum stays above zero.
        QTest::newRow("reduce, lines that cancel out") << int(Reduce) << QStringList{"2", "-2"}
                                                       << "The total of this reduce adjustment must be greater than zero.";
    }

    void anAdjustmentIsWorthSomething()
    {
        QFETCH(int, doc);
        QFETCH(QStringList, quantities);
        QFETCH(QString, message);
        Fixture f;
        // Location and date are left as start() set them, so the earlier checks pass and the one
        // on lines or worth is reached.
        auto d = f.start(Doc(doc));
        for (int row = 0; row < quantities.size(); ++row)
            Fixture::line(*d, row, QStringLiteral("A-1"), quantities[row]);
        const Outcome refused = d->validate();
        QVERIFY(refused);
        QCOMPARE(refused->title, QStringLiteral("Cannot Save"));
        QCOMPARE(refused->text, message);
    }

    void numbering()
    {
        Fixture f;
        // The number is an offer: starting a document without saving it does not use the number
        // up, so the next one started is offered 1 again.
        QCOMPARE(f.start(Add)->docNo, QStringLiteral("1"));
        QVERIFY(f.moved(Add, QStringLiteral("A-1"), QStringLiteral("1")) > 0);
        QVERIFY(f.moved(Add, QStringLiteral("A-1"), QStringLiteral("1")) > 0);
        // Each kind numbers on its own.
        QCOMPARE(f.start(Add)->docNo, QStringLiteral("3"));
        QCOMPARE(f.start(Reduce)->docNo, QStringLiteral("1"));
        QCOMPARE(f.start(Move)->docNo, QStringLiteral("1"));
        auto reduce = f.start(Reduce);
        Fixture::line(*reduce, 0, QStringLiteral("A-1"), QStringLiteral("1"));
        // The duplicate check looks at documents of the same kind, so a 2 used by an add
        // adjustment does not stand in the way of a reduce adjustment.
        reduce->docNo = QStringLiteral("2"); // an add adjustment's number
        QVERIFY(!reduce->validate());
        auto add = f.start(Add);
        Fixture::line(*add, 0, QStringLiteral("A-1"), QStringLiteral("1"));
        add->docNo = QStringLiteral("002"); // compared as a number
        QCOMPARE(add->validate()->text,
                 QStringLiteral("This Serial No. already exists. Saving this would create duplicate values."));
        // Leaves a gap after 2. The next number offered is 8, one above the highest in use, so the
        // free numbers 3 to 6 are not filled.
        add->docNo = QStringLiteral("007");
        QVERIFY(f.save(*add) > 0);
        QCOMPARE(f.start(Add)->docNo, QStringLiteral("8"));
        QVERIFY(!add->open(add->LastSavedTranNo));
        // The leading zeros are gone after reopening, since the number is kept as a number and not
        // as the text typed.
        QCOMPARE(add->docNo, QStringLiteral("7"));
        // An opened document has to be left out of its own duplicate check, or it could not be
        // saved again without a new number.
        QVERIFY(!add->validate()); // its own number again
    }

    // Saving again ----------------------------------------------------------------------------

    void savingAgainRewritesLinesAndLedger()
    {
        Fixture f;
        auto d = f.start(Add);
        Fixture::typical(*d);
        const qint64 t = f.save(*d);
        QVERIFY(t > 0);
        QVERIFY(!d->open(t));
        // The lines were typed in rows 0 and 2; the blank row between them was not stored, so they
        // come back next to each other.
        QCOMPARE(d->stock.lines.keptRows(), (QList<int>{0, 1}));
        QCOMPARE(d->text(u"location"), QStringLiteral("Yard"));
        QCOMPARE(d->total(), 151.25);
        // The first line goes, the location and remarks change.
        d->stock.removeLine(0);
        d->edit(u"location", QStringLiteral("Main Store"));
        d->edit(u"remarks", QStringLiteral("Recounted"));
        QVERIFY(f.save(*d) > 0);
        // The bracket moves up to Serial 1, and its job is kept although only the location was
        // edited. The ledger follows with 2.5 x 12.5 = 31.25.
        QCOMPARE(f.lines(t), QStringList{"1 B-2 2.50 - 1 job"});
        QCOMPARE(f.ledger(t), (QStringList{"50001002 Purchases 31.25 - Recounted",
                                           "50001005 Cost of Inventory Adjusted - 31.25 Recounted"}));
        // Both location columns have to change together, as an adjustment stores its one location
        // in each.
        QCOMPARE(f.header(t).value(u"LocationFrom").toInt(), Main);
        QCOMPARE(f.header(t).value(u"LocationTo").toInt(), Main);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // The location is read back from LocationTo.
    void locationIsReadFromLocationTo()
    {
        Fixture f;
        // The save puts the main store in both columns. The update then changes LocationTo alone,
        // so the two disagree and the text shown tells which of them is read.
        const qint64 t = f.moved(Add, QStringLiteral("A-1"), QStringLiteral("1"));
        f.db().exec(QStringLiteral("UPDATE Transactions SET LocationTo = 2 WHERE TranNo = ?"), {t});
        Adjustment d(f.db(), f.state, Kind::Add);
        QVERIFY(!d.open(t));
        QCOMPARE(d.text(u"location"), QStringLiteral("Yard"));
    }

    void transferSavedAgain()
    {
        Fixture f;
        auto d = f.start(Move);
        Fixture::typical(*d);
        const qint64 t = f.save(*d);
        QVERIFY(t > 0);
        // The row ids are noted before the second save, to tell rows that were updated from rows
        // that were replaced.
        const QList<qint64> outs = f.flows(t, "StockOut");
        const QList<qint64> ins = f.flows(t, "StockIn");
        QVERIFY(!d->open(t));
        // Only the out-lines are the document's lines.
        QCOMPARE(d->stock.lines.keptRows(), (QList<int>{0, 1}));
        // The quantity comes from StockOut. Had the in-rows been loaded as well, there would be
        // four lines here and not two.
        QCOMPARE(d->stock.lines.quantity(0), 3.0);
        QCOMPARE(d->text(u"jobFrom"), QString());
        QCOMPARE(d->text(u"jobTo"), QStringLiteral("7 (Fitting)"));
        QCOMPARE(d->text(u"locationFrom"), QStringLiteral("Main Store"));
        QCOMPARE(d->text(u"locationTo"), QStringLiteral("Yard"));
        // Another from-location and no to-job: every line follows.
        d->edit(u"locationFrom", QStringLiteral("Yard"));
        // Both locations change places, so the out-rows must now show location 2 and the in-rows
        // 1.
        d->edit(u"locationTo", QStringLiteral("Main Store"));
        d->edit(u"jobTo", QString());
        QVERIFY(f.save(*d) > 0);
        QCOMPARE(f.lines(t), (QStringList{"1 A-1 - 3.00 2 0", "1 A-1 3.00 - 1 0", "2 B-2 - 2.50 2 0", "2 B-2 2.50 - 1 0"}));
        // The out-rows are updated where they stand and keep their FlowId, while the in-rows are
        // deleted and inserted again. Code that needs a lasting reference to a transferred line
        // can rely on the out-row.
        QCOMPARE(f.flows(t, "StockOut"), outs); // kept
        for (qint64 in : f.flows(t, "StockIn"))
            QVERIFY(!ins.contains(in)); // written anew
        // Every line removed: the header stays, with nothing to move.
        QVERIFY(!d->open(t));
        d->stock.removeLine(0);
        // The lines below move up when one is removed, so taking away row 0 twice empties the
        // document.
        d->stock.removeLine(0);
        // An opened transfer may be saved without lines, whereas an adjustment without lines is
        // refused.
        QVERIFY(f.save(*d) > 0);
        QVERIFY(f.lines(t).isEmpty());
        QCOMPARE(f.header(t).value(u"TrAmount").toDouble(), 0.0);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    void savedAgainKeepsAJobOrEmployeeNoLongerListed_data()
    {
        QTest::addColumn<int>("doc");
        QTest::newRow("add adjustment") << int(Add);
        QTest::newRow("transfer") << int(Move);
    }

    // A job completed and an employee who left since the document was saved
    // are shown, and saved again; a new document no longer offers them.
    void savedAgainKeepsAJobOrEmployeeNoLongerListed()
    {
        QFETCH(int, doc);
        Fixture f;
        auto d = f.start(Doc(doc));
        Fixture::typical(*d);
        const qint64 t = f.save(*d);
        QVERIFY(t > 0);
        // Status 1 takes the job and the employee out of the lists on offer. This happens after
        // the save, so the stored document still refers to both.
        f.db().exec(QStringLiteral("UPDATE Jobs SET Status = 1"));
        f.db().exec(QStringLiteral("UPDATE Employees SET Status = 1"));
        const QString jobMember = doc == Move ? QStringLiteral("jobTo") : QStringLiteral("job");
        auto other = f.start(Doc(doc));
        // Started after the updates, this document no longer offers the job, even though
        // reloadLists() was not called.
        QCOMPARE(other->choices(ChoiceList::Jobs).count(), 0);
        other->edit(jobMember, QStringLiteral("7 (Fitting)"));
        QVERIFY(other->validate());
        QVERIFY(!d->open(t));
        // The reference is read back from the stored ids, so the box can show a job that the list
        // does not contain.
        QCOMPARE(d->text(jobMember), QStringLiteral("7 (Fitting)"));
        QCOMPARE(d->text(u"employee"), QStringLiteral("Aslam"));
        d->edit(u"remarks", QStringLiteral("Again"));
        QVERIFY(f.save(*d) > 0);
        const auto h = f.header(t);
        QCOMPARE(h.value(u"JobIDTo").toLongLong(), f.job);
        QCOMPARE(h.value(u"EmpID").toLongLong(), f.employee);
        // The last word of a line string is its job. For the transfer the last row is the in-row
        // of the bracket, the side that carries the to-job.
        QCOMPARE(f.lines(t).constLast().section(QLatin1Char(' '), -1), QStringLiteral("job"));
        // An emptied box stores no reference.
        d->edit(jobMember, QString());
        d->edit(u"employee", QString());
        QVERIFY(f.save(*d) > 0);
        QCOMPARE(f.header(t).value(u"JobIDTo").toLongLong(), 0);
        QCOMPARE(f.header(t).value(u"EmpID").toLongLong(), 0);
    }

    void deleting_data()
    {
        QTest::addColumn<int>("doc");
        QTest::newRow("add adjustment") << int(Add);
        QTest::newRow("transfer") << int(Move);
    }

    void deleting()
    {
        QFETCH(int, doc);
        Fixture f;
        auto d = f.start(Doc(doc));
        // A document that has not been saved or opened has no record behind it, so deleting is
        // refused before a question is asked.
        QCOMPARE(d->checkDelete()->text, QStringLiteral("Select a record to be deleted."));
        Fixture::typical(*d);
        const qint64 t = f.save(*d);
        QVERIFY(t > 0);
        // The document is opened before it is removed, and checkDelete() then has nothing to say
        // against it. remove() itself is called after question and check, in the order a user
        // would meet them.
        QVERIFY(!d->open(t));
        // Only the beginning is compared; the question may go on after the serial number.
        QVERIFY(d->deleteQuestion().startsWith(QStringLiteral("Are you sure, you want to delete this transaction, Serial No. 1?")));
        QVERIFY(!d->checkDelete());
        QVERIFY(!d->remove());
        // The header must go together with its item rows and ledger lines. The table names are
        // fixed literals put into the SQL text, as a table name cannot be bound. A transfer had no
        // ledger lines to begin with.
        for (const char* table : {"Transactions", "StockFlow", "SubTransactions"})
            QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TranNo = ?").arg(QLatin1String(table)), {t})
                         .toInt(), 0);
        // Both kinds tested here had brought stock into Yard, so a zero balance shows that the
        // movement is gone as well.
        QCOMPARE(f.at(Yard), 0.0);
    }

    // A document of another kind is not found in this one's series.
    void anotherKindIsNotFound()
    {
        Fixture f;
        // The transaction number is a real one, but it belongs to a document of another type, so
        // the lookup has to go by type as well as by number.
        const qint64 reduce = f.moved(Reduce, QStringLiteral("A-1"), QStringLiteral("1"));
        Adjustment add(f.db(), f.state, Kind::Add);
        add.newDocument();
        const Outcome refused = add.open(reduce);
        QVERIFY(refused);
        QCOMPARE(refused->title, QStringLiteral("Record Not Found"));
        // A failed open leaves the document as it was, still a new one waiting to be saved.
        QVERIFY(add.adding());
    }

    void aBookOfStockDocumentsIsConsistent()
    {
        Fixture f;
        // All the documents go into one book, so the consistency check sees the kinds side by
        // side, with a cancelled transfer added at the end.
        for (Doc doc : {Add, Reduce, Move}) {
            auto d = f.start(doc);
            Fixture::typical(*d);
            QVERIFY(f.save(*d) > 0);
        }
        auto cancelled = f.start(Move);
        Fixture::line(*cancelled, 0, QStringLiteral("B-2"), QStringLiteral("1"));
        cancelled->cancelled = true;
        QVERIFY(f.save(*cancelled) > 0);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // The stock grid --------------------------------------------------------------------------

    void gridShowsTheStockColumns_data()
    {
        QTest::addColumn<int>("doc");
        QTest::addColumn<QString>("quantity");
        QTest::newRow("add adjustment") << int(Add) << "StockIn";
        QTest::newRow("reduce adjustment") << int(Reduce) << "StockOut";
        QTest::newRow("transfer") << int(Move) << "StockOut";
    }

    void gridShowsTheStockColumns()
    {
        QFETCH(int, doc);
        QFETCH(QString, quantity);
        Fixture f;
        auto d = f.start(Doc(doc));
        QStringList shown, captions;
        // The grid also describes hidden columns, so these are left out before the visible ones
        // are compared in their order.
        for (const ItemGridColumn& c : d->stock.gridColumns())
            if (!c.hidden) {
                shown << c.column;
                captions << c.caption;
            }
        QCOMPARE(shown, (QStringList{"ItemCode", "ItemName", quantity, "Unit", "Rate", "GrossAmt"}));
        // The leading spaces are part of the captions and have to match exactly.
        QCOMPARE(captions, (QStringList{"           Item Code", "  Description", "           Quantity", "  Unit",
                                        "               Rate", "             Amount"}));
        QVERIFY(!d->stock.hasStockBox());
        // Names the catalogue column that fills the rate when an item is chosen: 40 for the bolt
        // in an adjustment, 35 in a transfer.
        QCOMPARE(d->stock.priceColumn(), doc == Move ? QStringLiteral("PurchasePrice") : QStringLiteral("ValuationCost2"));
        // A new document already has its full set of blank rows, which is why tests can type into
        // row 2 while row 1 is empty.
        QCOMPARE(d->stock.lines.count(), ItemLines::Rows);
    }

    void gridCellRules()
    {
        Fixture f;
        auto d = f.start(Add);
        StockLines& s = d->stock;
        // A line needs its item first.
        const CellRefusal quantity = s.canEdit(0, ItemDocument::QuantityCol);
        // There are two ways to refuse a cell: with a message to show, as here, or silently, as
        // the closed columns below do.
        QVERIFY(quantity.refused);
        QCOMPARE(quantity.message->title, QStringLiteral("Select Inventory Item"));
        QCOMPARE(quantity.message->text, QStringLiteral("Select inventory item before entering quantity. If you want to "
                                                        "enter a service, then give 'Service' in Item Code Column."));
        QCOMPARE(s.canEdit(0, ItemDocument::RateCol).message->text.left(40),
                 QStringLiteral("Select inventory item before entering ra"));
        QVERIFY(!s.canEdit(0, ItemDocument::ItemCodeCol).refused);
        // The code is matched whole, without regard to case.
        QVERIFY(!s.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-")));
        // A star is not a wildcard and an empty code does not count as a match; both are refused
        // like the partial code above.
        QVERIFY(!s.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-*")));
        QVERIFY(!s.acceptEdit(0, ItemDocument::ItemCodeCol, QString()));
        // None of the refused edits may mark the document as changed. The first accepted one does.
        QVERIFY(!d->modified());
        QVERIFY(s.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("a-1")));
        QVERIFY(d->modified());
        // The line takes the catalogue's spelling of the code, not the one typed, and its rate
        // from the cost. The quantity stays 0 until it is entered.
        QCOMPARE(s.lines.itemCode(0), QStringLiteral("A-1"));
        QCOMPARE(s.lines.number(0, QStringLiteral("Rate")), 40.0);
        QCOMPARE(s.lines.quantity(0), 0.0);
        // Unit, amount and the hidden columns never open.
        for (int column : {ItemDocument::UnitCol, ItemDocument::GrossCol, ItemDocument::DiscRateCol,
                           ItemDocument::DiscountCol, ItemDocument::NetCol, ItemDocument::PackingCol}) {
            QVERIFY(s.canEdit(0, column).refused);
            QVERIFY(!s.canEdit(0, column).message);
            // The editing rule holds when a value is set directly too, not just when a cell is
            // asked whether it opens.
            QVERIFY(!s.acceptEdit(0, column, QStringLiteral("5")));
        }
        QVERIFY(!s.canEdit(0, ItemDocument::DescriptionCol).refused);
        // Quantities and rates: numbers up to 99999999, zero and below zero too.
        QVERIFY(s.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("99999999")));
        // One above the highest accepted value of 99999999.
        QVERIFY(!s.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("100000000")));
        QVERIFY(!s.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("five")));
        QVERIFY(s.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("-5")));
        // The amount follows at once from the quantity: -5 x 40 = -200. A negative quantity is
        // accepted in the cell; it is validate() that judges the document as a whole.
        QCOMPARE(s.lines.number(0, QStringLiteral("GrossAmt")), -200.0);
        QVERIFY(s.acceptEdit(0, ItemDocument::RateCol, QStringLiteral("0")));
        QCOMPARE(d->total(), 0.0);
        QVERIFY(s.acceptEdit(0, ItemDocument::RateCol, QStringLiteral("12.5")));
        QVERIFY(s.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("2")));
        // A text that is too long is accepted and cut, here from 300 characters to 250, and not
        // refused.
        QVERIFY(s.acceptEdit(0, ItemDocument::DescriptionCol, QString(300, QLatin1Char('x'))));
        QCOMPARE(s.lines.value(0, QStringLiteral("ItemName")).toString().size(), 250);
        // An item chosen again refills the line from the catalogue.
        s.pickItem(0, QStringLiteral("B-2"));
        // The name typed over and the quantity of 2 are both gone, so choosing an item starts the
        // line afresh, with the cost of the new item as its rate.
        QCOMPARE(s.lines.value(0, QStringLiteral("ItemName")).toString(), QStringLiteral("Bracket"));
        QCOMPARE(s.lines.number(0, QStringLiteral("Rate")), 12.5);
        QCOMPARE(s.lines.quantity(0), 0.0);
        // An inactive item may be typed.
        f.db().exec(QStringLiteral("UPDATE StockLevel3 SET Status = 1 WHERE ItemCode = 'B-2'"));
        // The status was changed in the database directly, so the lists are loaded again to make
        // sure the edit below meets the item as inactive.
        f.reloadLists();
        QVERIFY(s.acceptEdit(1, ItemDocument::ItemCodeCol, QStringLiteral("B-2")));
    }

    void totalAndWords_data()
    {
        QTest::addColumn<QStringList>("amounts"); // the rates of lines of quantity 1
        QTest::addColumn<QString>("shown");
        QTest::newRow("no lines") << QStringList{} << "Rupees zero and 00/100 only.";
        QTest::newRow("1234.50") << QStringList{"1000", "234.5"} << "Rupees one thousand, two hundred thirty-four and 50/100 only.";
        // The total is rounded to two places before it is put into words: 1234.5678 becomes
        // 1234.57, so the fraction reads 57/100.
        QTest::newRow("1234.5678 rounded") << QStringList{"1234.5678"} << "Rupees one thousand, two hundred thirty-four and 57/100 only.";
    }

    void totalAndWords()
    {
        QFETCH(QStringList, amounts);
        QFETCH(QString, shown);
        Fixture f;
        auto d = f.start(Reduce);
        for (int i = 0; i < amounts.size(); ++i) {
            Fixture::line(*d, i, QStringLiteral("A-1"), QStringLiteral("1"));
            // Replaces the 40 that choosing the item had put there. With a quantity of 1 the rate
            // is also the amount of the line.
            QVERIFY(d->stock.acceptEdit(i, ItemDocument::RateCol, amounts[i]));
        }
        // Read before the save, so the words on show follow the lines while the document is still
        // being edited.
        QCOMPARE(d->wordsShown(), shown);
        if (amounts.isEmpty())
            return; // an adjustment without lines is not saved (anAdjustmentIsWorthSomething)
        const qint64 t = f.save(*d);
        QVERIFY(t > 0);
        const double total = f.header(t).value(u"TrAmount").toDouble();
        // Takes the debit by counting from the end, since the account name in front of it has
        // spaces. With no remarks the string ends in an empty field, so the three last are debit,
        // credit and description. The first ledger line of a reduce is its debit.
        QCOMPARE(f.ledger(t).constFirst().section(QLatin1Char(' '), -3, -3), QString::number(total, 'f', 2));
        QCOMPARE(QStringLiteral("Rupees ") + f.header(t).value(u"WordsAmt").toString(), shown);
    }
};

// As in the print tests, the moc output of the class is included below, after the class it
// describes.
KAVRI_GUILESS_TEST_MAIN(StockDocumentsTest)
#include "tst_stockdocuments.moc"
