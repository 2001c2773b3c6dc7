/*
 * Drives the dispatch document model, in its two kinds, against a book built anew for each test,
 * and checks the rows that saves, deletes and conversions leave in the database. The usual path is
 * Fixture::start for a new document, edits through setPartyCode, edit and acceptEdit, then
 * validate and post, after which the stored header and lines are read back with SQL. An Outcome
 * that holds something is a refusal, so a negated call such as !d->validate() means success, while
 * acceptEdit returns true for an accepted entry. Conversions are checked by typing the same target
 * document by hand and comparing the two sets of written rows.
 */
#include "documents/common/model/letterheadsetting.h"
#include "documents/dispatch/conversions.h"
#include "documents/dispatch/dispatchdocument.h"
#include "documents/dispatch/invoicing.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "inventory/stock.h"
#include "platform/db/db.h"
#include "platform/core/money.h"
#include "shell/linecopies.h"
#include "support/signedinbook.h"
#include "support/writtenrows.h"

#include <QLocale>
#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

namespace {

using Kind = DispatchDocument::Kind;
using test::compareWritten;
using test::writtenRows;

} // namespace

// Qt runs the private slots as tests. A slot whose name ends in _data fills the table for the test
// of the same name, which then runs once for each row with fresh local variables, so no row sees
// the book of another.
class DispatchTest : public QObject {
    Q_OBJECT

    // A book with two items, two customers, a second location "Yard" (2) and
    // job 7 "Fitting", the shared lists loaded.
    struct Fixture : test::SignedInBook {
        // The base class is built first, so db() and state are ready when these rows are inserted.
        // Accounts the tests use without adding them here, such as 12001001 and 10001001, come
        // with the base book.
        Fixture()
        {
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            // The third value is the rate the line takes when the item is chosen. 50.25 is used so
            // that a quantity of 3 gives 150.75, a gross that needs rounding in the document
            // total.
            test::addItem(db(), QStringLiteral("B-2"), QStringLiteral("Bracket"), 50.25, QStringLiteral("Doz"));
            test::addParty(db(), 12001002, QStringLiteral("Star Traders"));
            // The extra figure is the credit limit, which creditLimitQuestionOfTheInvoice exceeds
            // with a line of 1300.
            test::addParty(db(), 12001003, QStringLiteral("Moon & Co"), 1200);
            db().insert(QStringLiteral("StockLocation"), {QStringLiteral("LocationID"), QStringLiteral("LocationName")},
                        {2, QStringLiteral("Yard")});
            db().insert(QStringLiteral("Jobs"), {QStringLiteral("JobNo"), QStringLiteral("JobDesc"), QStringLiteral("Status")},
                        {7, QStringLiteral("Fitting"), 0});
            // Has to come last: the lists are loaded from the database, and rows inserted after
            // the load are not in them. A test that adds or deletes list rows later calls it
            // again.
            reloadLists();
        }
        // Gives an unsaved document with the next free number. The fixed date makes the expected
        // rows independent of the day the tests run, and lies inside the book's year, whose edges
        // saveChecksInTheirOrder probes with 2026-06-30 and 2027-07-01.
        std::unique_ptr<DispatchDocument> start(Kind kind)
        {
            auto d = std::make_unique<DispatchDocument>(db(), state, kind);
            d->newDocument();
            d->date = QDate(2026, 8, 10);
            return d;
        }
        // The item goes in before the quantity because choosing an item sets the quantity back to
        // 0. A failing QVERIFY returns from this helper and not from the test that called it; the
        // test is still marked as failed.
        static void line(DispatchDocument& d, int row, const QString& code, const QString& qty)
        {
            QVERIFY(d.acceptEdit(row, DispatchDocument::ItemCodeCol, code));
            QVERIFY(d.acceptEdit(row, DispatchDocument::QuantityCol, qty));
        }
        // The customer, his order, the transport, the job, the location Yard
        // and two lines with a blank line between: Anchor bolt 2 x 100, 10%
        // off, with two serials; Bracket 3 x 50.25 packed in cartons.
        static void typical(DispatchDocument& d)
        {
            // Comes before the address: setting the customer fills the name, address and telephone
            // from the account list, and the address typed next has to replace the listed one.
            d.setPartyCode(QStringLiteral("12001002"));
            d.edit(u"partyAddress", QStringLiteral("Shop 4, Mall Road")); // for this document only
            d.edit(u"orderNo", QStringLiteral("PO-7"));
            d.edit(u"orderDate", QStringLiteral("05-08-2026"));
            d.edit(u"vehicle", QStringLiteral("LEA-1234"));
            d.edit(u"driver", QStringLiteral("Aslam"));
            d.edit(u"supplyTime", QStringLiteral("10:30"));
            d.edit(u"remarks", QStringLiteral("Handle with care"));
            d.edit(u"job", QStringLiteral("7 (Fitting)"));
            d.edit(u"location", QStringLiteral("Yard"));
            // A challan has no challan reference of its own. A gate pass carries one, and postings
            // expects it in D2 and D2Date for that kind, and empty text for the other.
            if (!d.isChallan()) {
                d.edit(u"challanNo", QStringLiteral("17"));
                d.edit(u"challanDate", QStringLiteral("09-08-2026"));
            }
            line(d, 0, QStringLiteral("A-1"), QStringLiteral("2"));
            QVERIFY(d.acceptEdit(0, DispatchDocument::DiscRateCol, QStringLiteral("10")));
            d.setProductSerials(0, QStringLiteral("SN-1\nSN-2"));
            // Row 1 is skipped to leave a blank line that the save must close up, and the code is
            // typed in lower case to show that the stored line takes the catalogue's spelling.
            line(d, 2, QStringLiteral("b-2"), QStringLiteral("3"));
            QVERIFY(d.acceptEdit(2, DispatchDocument::PackingCol, QStringLiteral("1 carton")));
        }
        // Runs the two steps in the order a save needs, the checks and then the write. It returns
        // the new TranNo, or 0 if either step refuses, and prints the refusal so that a failing
        // test shows its cause. Callers therefore test for a number above 0.
        qint64 save(DispatchDocument& d)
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
        // Saves the typical document of a kind in one call, for tests that need a stored source
        // and not the model that wrote it.
        qint64 saved(Kind kind)
        {
            auto d = start(kind);
            typical(*d);
            return save(*d);
        }
        // Goods taken into a location: a counted purchase of the item.
        void stockIn(const QString& code, double qty, int location)
        {
            // Written straight to the tables, without a purchase document. InvLedger 0 marks a
            // document that counts in stock, as the movement tests below show, and Cancel 0 keeps
            // it alive. The date falls before the 10 August that start() gives. The new TranNo is
            // needed for the line inserted next.
            const qint64 t = db().insert(QStringLiteral("Transactions"),
                                         {QStringLiteral("DocNo"), QStringLiteral("TranDate"), QStringLiteral("TranType"),
                                          QStringLiteral("FYID"), QStringLiteral("Cancel"), QStringLiteral("InvLedger")},
                                         {++purchases, QStringLiteral("2026-07-15"), tran::PurchaseBill, 1, 0, 0},
                                         QStringLiteral("TranNo"));
            db().insert(QStringLiteral("StockFlow"),
                        {QStringLiteral("TranNo"), QStringLiteral("Serial"), QStringLiteral("ItemCode"),
                         QStringLiteral("StockIn"), QStringLiteral("LocationID")},
                        {t, 1, code, qty, location});
            // Lines carry copies of header values, DocInvLedger among them. Rows inserted by hand
            // do not pass through a document's post, so the copies are brought up to date here
            // before a stock figure is read.
            shell::refreshLineCopies(db(), t);
        }
        db::RowSet header(qint64 t) { return db().rows(QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ?"), {t}); }
        // Counts cancelled documents as well, since the query has no condition on Cancel.
        int count(int type) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ?"), {type}).toInt(); }
        // Numbers the hand-made purchases 1, 2 and so on, so that two calls in one test do not
        // share a DocNo.
        int purchases = 0;
    };

private slots:
    // What a save writes -----------------------------------------------------------------------

    void postings_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("d2");
        QTest::addColumn<QString>("d2Date");
        // The types are written as plain numbers, so a changed constant in the program fails here.
        // With the constants themselves in the table, the test would follow the change and still
        // pass.
        QTest::newRow("delivery challan") << int(Kind::DeliveryChallan) << 94 << "" << "";
        QTest::newRow("outward gate pass") << int(Kind::OutwardGatePass) << 30 << "17" << "09-08-2026";
    }

    // Saves the typical document once per kind and reads back the header, the lines and the tables
    // that must stay empty. The two kinds differ here in the type and in the challan reference;
    // the other expected values are shared.
    void postings()
    {
        QFETCH(int, kind);
        QFETCH(int, type);
        QFETCH(QString, d2);
        QFETCH(QString, d2Date);
        Fixture f;
        // The table holds the kind as an int, so it is cast back to the enum before use.
        const qint64 t = f.saved(Kind(kind));
        QVERIFY(t > 0);
        const auto h = f.header(t);
        QCOMPARE(h.value(u"TranType").toInt(), type);
        QCOMPARE(h.value(u"DocNo").toInt(), 1);
        QCOMPARE(h.value(u"DocNo2").toInt(), 1);
        QCOMPARE(h.value(u"TranDate").toString(), QStringLiteral("2026-08-10"));
        QCOMPARE(h.value(u"Nature").toString(), QStringLiteral("30 days")); // the customer's terms
        QCOMPARE(h.value(u"EmpID").toInt(), 0);
        QCOMPARE(h.value(u"PartyCode").toLongLong(), 12001002);
        QCOMPARE(h.value(u"PartyCode2").toLongLong(), 12001002);
        QCOMPARE(h.value(u"Text1").toString(), QStringLiteral("Star Traders"));
        // The address typed on the document wins over the one in the account list, while the
        // telephone below was never typed and so shows what the list supplied.
        QCOMPARE(h.value(u"Text2").toString(), QStringLiteral("Shop 4, Mall Road"));
        QCOMPARE(h.value(u"Text3").toString(), QStringLiteral("042-111"));
        QCOMPARE(h.value(u"D1").toString(), QStringLiteral("PO-7"));
        // Order and challan dates are kept as the text that was typed, day first, unlike TranDate,
        // which is stored in ISO form.
        QCOMPARE(h.value(u"D1Date").toString(), QStringLiteral("05-08-2026"));
        QCOMPARE(h.value(u"D2").toString(), d2);
        QCOMPARE(h.value(u"D2Date").toString(), d2Date);
        QCOMPARE(h.value(u"Text6").toString(), QStringLiteral("10:30"));
        QCOMPARE(h.value(u"Text7").toString(), QStringLiteral("LEA-1234"));
        QCOMPARE(h.value(u"Text8").toString(), QStringLiteral("Aslam"));
        QCOMPARE(h.value(u"desc").toString(), QStringLiteral("Handle with care"));
        // 200 + 150.75 = 350.75 gross (the discount is not taken off), rounded to 351
        QCOMPARE(h.value(u"TrAmount").toDouble(), 351.0);
        QCOMPARE(h.value(u"WordsAmt").toString(), QStringLiteral("three hundred fifty-one and 00/100 only."));
        // Both stay 0 although TrAmount is 351: the dispatch records a value but neither takes
        // money nor leaves a debt.
        QCOMPARE(h.value(u"Received").toDouble(), 0.0);
        QCOMPARE(h.value(u"Balance").toDouble(), 0.0);
        // The typed name "Yard" is stored as its LocationID, in both columns.
        QCOMPARE(h.value(u"LocationFrom").toInt(), 2);
        QCOMPARE(h.value(u"LocationTo").toInt(), 2);
        // The user types the job's number, 7, but the header holds the key JobID. The key is
        // looked up because it need not equal the number.
        const qint64 job = f.db().scalar(QStringLiteral("SELECT JobID FROM Jobs WHERE JobNo = 7")).toLongLong();
        QCOMPARE(h.value(u"JobIDFrom").toLongLong(), job);
        QCOMPARE(h.value(u"JobIDTo").toLongLong(), job);
        QCOMPARE(h.value(u"UserAdded").toInt(), 1);
        QCOMPARE(h.value(u"UserEdited").toInt(), 1);
        QCOMPARE(h.value(u"Cancel").toInt(), 0);
        QCOMPARE(h.value(u"Text9").toString(), QString());
        QCOMPARE(h.value(u"Text10").toString(), QString());
        // Sorted by Serial so that index 0 is the anchor bolt and index 1 the bracket, whatever
        // order the table returns them in.
        const auto lines = f.db().rows(QStringLiteral("SELECT * FROM StockFlow WHERE TranNo = ? ORDER BY Serial"), {t});
        QCOMPARE(lines.count(), 2);
        QCOMPARE(lines.value(0, u"Serial").toInt(), 1);
        QCOMPARE(lines.value(1, u"Serial").toInt(), 2); // the blank line between is gone
        QCOMPARE(lines.value(0, u"ProductSerials").toString(), QStringLiteral("SN-1\nSN-2"));
        // 2 x 100 is 200 gross; 10% of it is 20, which leaves 180. The line does take the discount
        // off, although the document's total does not.
        QCOMPARE(lines.value(0, u"DiscAmt").toDouble(), 20.0);
        QCOMPARE(lines.value(0, u"ItemValue").toDouble(), 180.0);
        QCOMPARE(lines.value(1, u"ItemCode").toString(), QStringLiteral("B-2")); // as the catalogue has it
        QCOMPARE(lines.value(1, u"StockOut").toDouble(), 3.0);
        QVERIFY(lines.value(1, u"StockIn").isNull());
        QCOMPARE(lines.value(1, u"GrossAmt").toDouble(), 150.75);
        QCOMPARE(lines.value(1, u"Packing").toString(), QStringLiteral("1 carton"));
        // The location and job chosen for the document are repeated on both lines. Packs and
        // PackPcs were never typed and get 1, not 0.
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(lines.value(i, u"LocationID").toInt(), 2);
            QCOMPARE(lines.value(i, u"JobID").toLongLong(), job);
            QCOMPARE(lines.value(i, u"Packs").toInt(), 1);
            QCOMPARE(lines.value(i, u"PackPcs").toInt(), 1);
        }
        // A dispatch moves goods and makes no ledger or ageing entries, so a row in one of these
        // tables would charge the customer before he is invoiced. The invoice made from it has two
        // SubTransactions rows.
        for (const QString& table : {QStringLiteral("SubTransactions"), QStringLiteral("AgingDr"), QStringLiteral("AgingCr")})
            QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TranNo = ?").arg(table), {t}).toInt(), 0);
    }

    // With a customer, an empty grid is no reason to refuse. The total is then 0, still put into
    // words, and no StockFlow row is written.
    void aDocumentWithoutLinesIsSaved()
    {
        Fixture f;
        auto d = f.start(Kind::DeliveryChallan);
        d->setPartyCode(QStringLiteral("12001002"));
        const qint64 t = f.save(*d);
        QVERIFY(t > 0);
        QCOMPARE(f.header(t).value(u"TrAmount").toDouble(), 0.0);
        QCOMPARE(f.header(t).value(u"WordsAmt").toString(), QStringLiteral("zero and 00/100 only."));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?"), {t}).toInt(), 0);
    }

    void totalIsTheGrossRoundedHalfToEven_data()
    {
        QTest::addColumn<QStringList>("rates"); // one line of quantity 1 each
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("words");
        // The sum is rounded, not the lines: 100.40 + 0.20 is 100.60 and gives 101, where rounding
        // each line first would give 100 + 0 = 100.
        QTest::newRow("100.40 and 0.20") << QStringList{"100.40", "0.20"} << 101.0 << "one hundred one and 00/100 only.";
        // This row and the next two are exact halves, which go to the even neighbour: 0.5 to 0,
        // 1.5 to 2 and 2.5 to 2. Rounding halves up would give 1, 2 and 3.
        QTest::newRow("0.50") << QStringList{"0.5"} << 0.0 << "zero and 00/100 only.";
        QTest::newRow("1.50") << QStringList{"1.5"} << 2.0 << "two and 00/100 only.";
        QTest::newRow("2.50") << QStringList{"2.5"} << 2.0 << "two and 00/100 only.";
        // A negative rate is accepted, and the sign must survive into both the total and the
        // words.
        QTest::newRow("taken back") << QStringList{"-12"} << -12.0 << "minus twelve and 00/100 only.";
    }

    void totalIsTheGrossRoundedHalfToEven()
    {
        QFETCH(QStringList, rates);
        QFETCH(double, total);
        QFETCH(QString, words);
        Fixture f;
        auto d = f.start(Kind::OutwardGatePass);
        for (int i = 0; i < rates.size(); ++i) {
            // The rate is typed after this call because choosing the item fills in the catalogue
            // rate of 100, which would overwrite a rate entered earlier.
            Fixture::line(*d, i, QStringLiteral("A-1"), QStringLiteral("1"));
            QVERIFY(d->acceptEdit(i, DispatchDocument::RateCol, rates[i]));
        }
        // Nothing is saved in this test: the total and the words are read from the model straight
        // after the edits.
        QCOMPARE(d->total(), total);
        QCOMPARE(d->text(u"words"), words);
    }

    // Follows one line through its figures: 3 x 12.5 is 37.5 gross, 10% of that is 3.75, and 33.75
    // is left. The amounts are worked out again by the edits themselves, without a separate call.
    void lineArithmetic()
    {
        Fixture f;
        auto d = f.start(Kind::DeliveryChallan);
        Fixture::line(*d, 0, QStringLiteral("A-1"), QStringLiteral("3"));
        QVERIFY(d->acceptEdit(0, DispatchDocument::RateCol, QStringLiteral("12.5")));
        QVERIFY(d->acceptEdit(0, DispatchDocument::DiscRateCol, QStringLiteral("10")));
        QCOMPARE(d->lines.number(0, QStringLiteral("GrossAmt")), 37.5);
        QCOMPARE(d->lines.number(0, QStringLiteral("DiscAmt")), 3.75);
        QCOMPARE(d->lines.number(0, QStringLiteral("ItemValue")), 33.75);
        // The largest quantity is accepted itself, and one hundredth more is refused. Text that is
        // no number is refused too, while a negative quantity passes.
        QVERIFY(d->acceptEdit(0, DispatchDocument::QuantityCol, QStringLiteral("99999999")));
        QVERIFY(!d->acceptEdit(0, DispatchDocument::QuantityCol, QStringLiteral("99999999.01")));
        QVERIFY(!d->acceptEdit(0, DispatchDocument::QuantityCol, QStringLiteral("abc")));
        QVERIFY(d->acceptEdit(0, DispatchDocument::QuantityCol, QStringLiteral("-2")));
        // Choosing another item resets quantity, rate and discount; the discount rate and packing stay.
        QVERIFY(d->acceptEdit(0, DispatchDocument::PackingCol, QStringLiteral("crate")));
        QVERIFY(d->acceptEdit(0, DispatchDocument::ItemCodeCol, QStringLiteral("b-2")));
        QCOMPARE(d->lines.quantity(0), 0.0);
        // The new item's catalogue rate replaces the 12.5 typed for the old one.
        QCOMPARE(d->lines.number(0, QStringLiteral("Rate")), 50.25);
        QCOMPARE(d->lines.value(0, QStringLiteral("DiscRate")).toDouble(), 10.0);
        QCOMPARE(d->lines.value(0, QStringLiteral("Packing")).toString(), QStringLiteral("crate"));
    }

    void theGridShowsNoPrices()
    {
        Fixture f;
        auto d = f.start(Kind::DeliveryChallan);
        const auto& columns = d->gridColumns();
        // Prices stay in the column list as hidden columns, so the model can still hold and
        // compute them. Only what a user sees is collected.
        QStringList shown;
        for (const ItemGridColumn& c : columns)
            if (!c.hidden)
                shown << c.column;
        // The extra parentheses are needed because QCOMPARE is a macro: the commas inside the
        // braces would otherwise be taken as separators between its arguments.
        QCOMPARE(shown, (QStringList{"ItemCode", "ItemName", "StockOut", "Unit", "Packing"}));
        // The enum value is used as an index into the list, so the order of the columns and the
        // order of the enum must agree. Inserting a column in one of them alone would make this
        // look up the wrong entry.
        QCOMPARE(columns[DispatchDocument::NetCol].caption, QStringLiteral("Value Excl. Tax"));
    }

    // The movement of stock ----------------------------------------------------------------------

    void stockCountedByEachMovementSetting_data()
    {
        // InvLedger reads the opposite way to what one may expect: 0 on a header means that the
        // document counts in stock, and 1 that it does not.
        QTest::addColumn<int>("setting");   // businessinfo.StockMovement
        QTest::addColumn<int>("challanFlag");
        QTest::addColumn<int>("gatePassFlag");
        QTest::addColumn<double>("balance"); // of A-1 after a challan of 2 and a gate pass of 5
        // With no stock taken in, the balance is minus the quantity of the kind that counts: -5
        // for the gate pass, -2 for the challan, 0 when neither does. If both counted, goods sent
        // on a challan with a gate pass would leave the stock twice.
        QTest::newRow("gate passes count") << 21 << 1 << 0 << -5.0;
        QTest::newRow("challans count") << 22 << 0 << 1 << -2.0;
        QTest::newRow("invoices count") << 23 << 1 << 1 << 0.0;
    }

    void stockCountedByEachMovementSetting()
    {
        QFETCH(int, setting);
        QFETCH(int, challanFlag);
        QFETCH(int, gatePassFlag);
        QFETCH(double, balance);
        Fixture f;
        f.state.setStockMovement(setting);
        auto challan = f.start(Kind::DeliveryChallan);
        challan->setPartyCode(QStringLiteral("12001002"));
        Fixture::line(*challan, 0, QStringLiteral("A-1"), QStringLiteral("2"));
        // There is no stock of A-1, yet the save goes through. A shortage does not stop a
        // dispatch, and the balance may fall below zero.
        const qint64 c = f.save(*challan);
        auto gatePass = f.start(Kind::OutwardGatePass);
        gatePass->setPartyCode(QStringLiteral("12001002"));
        Fixture::line(*gatePass, 0, QStringLiteral("A-1"), QStringLiteral("5"));
        const qint64 g = f.save(*gatePass);
        QCOMPARE(f.header(c).value(u"InvLedger").toInt(), challanFlag);
        QCOMPARE(f.header(g).value(u"InvLedger").toInt(), gatePassFlag);
        const auto stock = inventory::itemYearStock(f.db(), f.state.CurrentFYID, QStringLiteral("A-1"));
        // itemYearStock returns no value when no movement of the item counts, so the third row
        // compares 0.0 and the next check expects the optional to be empty.
        QCOMPARE(stock ? stock->balance : 0.0, balance);
        QCOMPARE(stock.has_value(), balance != 0.0);
    }

    // The stock flag belongs to the document from its first save. If a resave took the present
    // setting, editing an old challan after a change of setting would silently move its goods out
    // of the stock figures.
    void resavingKeepsTheStoredFlagAndReferences()
    {
        Fixture f;
        f.state.setStockMovement(22); // challans count
        const qint64 t = f.saved(Kind::DeliveryChallan);
        f.db().insert(QStringLiteral("Users"), {QStringLiteral("UserID"), QStringLiteral("UserName")},
                      {2, QStringLiteral("Clerk")});
        // Plants the references that conversions write, and a fixed TimeAdded, so that a resave
        // which cleared them or stamped a new time would show.
        f.db().exec(QStringLiteral("UPDATE Transactions SET Text9 = 'O.G.P. No. 4', Text10 = 'Invoice No. 9', "
                                   "TimeAdded = '2026-08-10 09:00:00' WHERE TranNo = ?"),
                    {t});
        f.state.CurrentUserID = 2; // another user saves it again
        f.state.setStockMovement(21); // the setting changes: gate passes count from now on
        DispatchDocument again(f.db(), f.state, Kind::DeliveryChallan);
        QVERIFY(!again.open(t));
        // The changed quantity proves that the second save really rewrote the lines, so the
        // unchanged flag cannot be explained by a save that did nothing.
        QVERIFY(again.acceptEdit(0, DispatchDocument::QuantityCol, QStringLiteral("4")));
        QVERIFY(!again.validate());
        QVERIFY(!again.post());
        const auto h = f.header(t);
        QCOMPARE(h.value(u"InvLedger").toInt(), 0); // as first saved
        // MAX over the lines shows 1 if even one of them had taken the new setting, so a single
        // query covers them all.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT MAX(DocInvLedger) FROM StockFlow WHERE TranNo = ?"), {t}).toInt(), 0);
        // The 4 replaces the 2 saved first. If the old line had been left beside the new one the
        // balance would be -6.
        QCOMPARE(inventory::itemYearStock(f.db(), f.state.CurrentFYID, QStringLiteral("A-1"))->balance, -4.0);
        QCOMPARE(h.value(u"Text9").toString(), QStringLiteral("O.G.P. No. 4"));
        QCOMPARE(h.value(u"Text10").toString(), QStringLiteral("Invoice No. 9"));
        // The user who first saved the challan stays, and the one who saved it again goes into
        // UserEdited alone.
        QCOMPARE(h.value(u"UserAdded").toInt(), 1);
        QCOMPARE(h.value(u"UserEdited").toInt(), 2);
        QCOMPARE(h.value(u"TimeAdded").toString(), QStringLiteral("2026-08-10 09:00:00"));
        // A new challan takes the setting of today.
        QCOMPARE(f.header(f.saved(Kind::DeliveryChallan)).value(u"InvLedger").toInt(), 1);
    }

    // A gate pass keeps one reference, the invoice in Text9, and its post empties Text10 and
    // Text11. A challan keeps both Text9 and Text10, so the two kinds must not share one rule for
    // these columns.
    void resavingAGatePassKeepsItsInvoiceReferenceOnly()
    {
        Fixture f;
        const qint64 t = f.saved(Kind::OutwardGatePass);
        f.db().exec(QStringLiteral("UPDATE Transactions SET Text9 = 'Invoice No. 3', Text10 = 'x', Text11 = 'y' "
                                   "WHERE TranNo = ?"), {t});
        DispatchDocument again(f.db(), f.state, Kind::OutwardGatePass);
        QVERIFY(!again.open(t));
        // The stored reference is shown by the model under invoiceRef after open, and the post
        // below writes it back though nothing was edited.
        QCOMPARE(again.text(u"invoiceRef"), QStringLiteral("Invoice No. 3"));
        QVERIFY(!again.post());
        const auto h = f.header(t);
        QCOMPARE(h.value(u"Text9").toString(), QStringLiteral("Invoice No. 3"));
        QCOMPARE(h.value(u"Text10").toString(), QString());
        QCOMPARE(h.value(u"Text11").toString(), QString());
    }

    // Stock in hand for a line is what the chosen location holds less what the other lines of the
    // same document take. The line's own quantity is left out, so the figure is the most that may
    // be typed there without a warning.
    void stockInHandCountsTheOtherLinesAndTheLocation()
    {
        Fixture f;
        // Challans have to count here, so that the saved challan opened at the end has really
        // lowered the stock, and its own lines must be added back.
        f.state.setStockMovement(22); // challans count
        f.stockIn(QStringLiteral("A-1"), 10, 1);
        f.stockIn(QStringLiteral("A-1"), 4, 2);
        auto d = f.start(Kind::DeliveryChallan);
        d->setPartyCode(QStringLiteral("12001002"));
        std::optional<Failure> warning;
        QVERIFY(d->acceptEdit(0, DispatchDocument::ItemCodeCol, QStringLiteral("A-1")));
        // The shortage comes back through the last argument, apart from the return value:
        // acceptEdit returns true for an entry it accepts with a warning.
        QVERIFY(d->acceptEdit(0, DispatchDocument::QuantityCol, QStringLiteral("6"), &warning));
        QVERIFY(!warning); // 10 at the Main Store
        QCOMPARE(d->itemHistory(QStringLiteral("a-1")).balance, QStringLiteral("4 Pcs"));
        // The same item in another letter case is still the same stock, so the 6 on row 0 is taken
        // off the 10 before this line is offered the rest.
        QVERIFY(d->acceptEdit(2, DispatchDocument::ItemCodeCol, QStringLiteral("a-1")));
        QCOMPARE(d->ItemStockInHand(2), 4.0); // what the first line leaves
        QVERIFY(d->acceptEdit(2, DispatchDocument::QuantityCol, QStringLiteral("4"), &warning));
        QVERIFY(!warning);
        // Half a unit over the 4 that remain is enough to warn, while exactly 4 was not.
        QVERIFY(d->acceptEdit(2, DispatchDocument::QuantityCol, QStringLiteral("4.5"), &warning));
        QVERIFY(warning);
        QCOMPARE(warning->title, QStringLiteral("Short Item Balance"));
        QCOMPARE(warning->text, QStringLiteral("You do not have required balance of this item in hand."));
        QCOMPARE(d->lines.quantity(2), 4.5); // a warning only
        d->edit(u"location", QStringLiteral("Yard"));
        QCOMPARE(d->ItemStockInHand(0), -0.5); // 4 at the yard, 4.5 on the other line
        d->edit(u"location", QStringLiteral("Main Store"));
        // Brings the two lines to 6 + 4, just the 10 in the Main Store, before the save.
        QVERIFY(d->acceptEdit(2, DispatchDocument::QuantityCol, QStringLiteral("4"), &warning));
        const qint64 t = f.save(*d);
        // Opened again, the challan's own saved lines are not counted twice.
        DispatchDocument again(f.db(), f.state, Kind::DeliveryChallan);
        QVERIFY(!again.open(t));
        // The Main Store now has 10 - 10 = 0 counted. The document's own 10 is added back and the
        // 4 on the other line taken off, which gives 6. Without adding it back the figure would be
        // -4.
        QCOMPARE(again.ItemStockInHand(0), 6.0);
        // Row 1, not 2, because the save closed up the blank line.
        QCOMPARE(again.ItemStockInHand(1), 4.0);
        // Clears what earlier edits may have left, so that the check below speaks for this edit
        // alone.
        warning.reset();
        QVERIFY(again.acceptEdit(0, DispatchDocument::QuantityCol, QStringLiteral("6"), &warning));
        QVERIFY(!warning);
    }

    // Nothing was taken into stock for the item SERVICE, so a quantity of 3 is more than there is,
    // yet it is not a shortage. The code is recognised in lower case too.
    void serviceLinesDrawNoWarning()
    {
        Fixture f;
        test::addItem(f.db(), QStringLiteral("SERVICE"), QStringLiteral("Fitting charges"), 500);
        // The item was added after the fixture had loaded its lists, so they are loaded again
        // before its code can be chosen.
        f.reloadLists();
        auto d = f.start(Kind::OutwardGatePass);
        std::optional<Failure> warning;
        QVERIFY(d->acceptEdit(0, DispatchDocument::ItemCodeCol, QStringLiteral("service")));
        QVERIFY(d->acceptEdit(0, DispatchDocument::QuantityCol, QStringLiteral("3"), &warning));
        QVERIFY(!warning);
    }

    // The customer and his order -----------------------------------------------------------------

    void customerDetailsFromTheAccountList()
    {
        Fixture f;
        auto d = f.start(Kind::DeliveryChallan);
        d->setPartyCode(QStringLiteral("12001001"));
        QCOMPARE(d->text(u"partyName"), QStringLiteral("Walk-in Customer"));
        QVERIFY(!d->partyNameLocked()); // the buyer's own name may be typed
        d->setPartyCode(QStringLiteral("12001003"));
        QCOMPARE(d->text(u"partyName"), QStringLiteral("Moon & Co"));
        QCOMPARE(d->text(u"terms"), QStringLiteral("30 days"));
        QVERIFY(d->partyNameLocked());
        d->setPartyCode(QStringLiteral("10001001")); // any account of the chart
        QCOMPARE(d->text(u"partyName"), QStringLiteral("Cash in Hand"));
        // An unknown code empties the name and address. Leaving them would show the previous
        // customer's details beside a code that is not his.
        d->setPartyCode(QStringLiteral("99999999"));
        QCOMPARE(d->text(u"partyName"), QString());
        QCOMPARE(d->text(u"partyAddress"), QString());
        // Part of a name is no code either: the details stay empty, and the name field stays
        // locked.
        d->setPartyCode(QStringLiteral("Moon"));
        QCOMPARE(d->text(u"partyTel"), QString());
        QVERIFY(d->partyNameLocked());
    }

    void customerOrderLookupMatchesTheTypedOrderLiterally_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("date"); // ISO; empty: D1Dt keeps what it held
        QTest::newRow("the same") << "PO-7" << "2026-08-05";
        QTest::newRow("other letter case") << "po-7" << "2026-08-05";
        // As LIKE patterns this entry and the next would both match PO-7. They must find nothing,
        // while a difference in letter case alone still matches.
        QTest::newRow("percent is no pattern") << "PO-%" << "";
        QTest::newRow("underscore is no pattern") << "PO_7" << "";
        QTest::newRow("part of it") << "PO" << "";
        // A quote in the typed text would end the string if it were pasted into the SQL. The order
        // must be found like the others.
        QTest::newRow("a quote") << "O'Neil" << "2026-08-06";
        QTest::newRow("cancelled order") << "PO-8" << "";
        QTest::newRow("another year") << "PO-9" << "";
        QTest::newRow("nothing typed") << "" << "";
    }

    void customerOrderLookupMatchesTheTypedOrderLiterally()
    {
        QFETCH(QString, typed);
        QFETCH(QString, date);
        Fixture f;
        // Writes an order with just the columns the lookup needs. The counter is static and so
        // runs on from one data row to the next, which does no harm, as a DocNo has to be new only
        // within the book of that row.
        const auto order = [&](const QString& ref, const QString& on, int fyid, int cancel) {
            static int number = 0;
            f.db().insert(QStringLiteral("Transactions"),
                          {QStringLiteral("DocNo"), QStringLiteral("TranDate"), QStringLiteral("TranType"),
                           QStringLiteral("FYID"), QStringLiteral("Cancel"), QStringLiteral("D1")},
                          {++number, on, tran::SaleOrder, fyid, cancel, ref});
        };
        // The year that order PO-9 is filed under, so that it differs from the open year, number
        // 1.
        f.db().insert(QStringLiteral("FinancialYear"),
                      {QStringLiteral("FYID"), QStringLiteral("FinancialYearStart"), QStringLiteral("FinancialYearEnd")},
                      {2, QStringLiteral("2025-07-01"), QStringLiteral("2026-06-30")});
        order(QStringLiteral("PO-7"), QStringLiteral("2026-08-05"), 1, 0);
        order(QStringLiteral("O'Neil"), QStringLiteral("2026-08-06"), 1, 0);
        order(QStringLiteral("PO-8"), QStringLiteral("2026-08-07"), 1, 1);
        order(QStringLiteral("PO-9"), QStringLiteral("2025-08-07"), 2, 0);
        auto d = f.start(Kind::OutwardGatePass);
        // A marker put in before the lookup. If it is still there afterwards, the lookup found no
        // order and left the field alone, which an empty field could not show.
        d->edit(u"orderDate", QStringLiteral("as typed"));
        d->edit(u"orderNo", typed);
        d->lookUpOrderDate();
        // The found date is shown in the short format of the default locale, so the expected text
        // is made the same way and does not depend on the machine's settings.
        const QString expected = date.isEmpty() ? QStringLiteral("as typed")
                                                : QLocale().toString(QDate::fromString(date, Qt::ISODate), QLocale::ShortFormat);
        QCOMPARE(d->text(u"orderDate"), expected);
    }

    // The checks of a save ------------------------------------------------------------------------

    void saveChecksInTheirOrder_data()
    {
        // A change is written as key=value and spoils one thing in a document that is otherwise
        // valid, so a row names the check that must catch it.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("1 number taken") << "docno=1" << "This Serial No. already exists. Saving this would create duplicate values.";
        // The last day before the year and, in the next row, the first day after it, so a limit
        // that is one day off shows.
        QTest::newRow("2 before the year") << "date=2026-06-30" << "Transaction date cannot be before starting date of financial year.";
        QTest::newRow("3 after the year") << "date=2027-07-01" << "Transaction date cannot be after ending date of financial year.";
        QTest::newRow("4 empty number") << "docno=" << "Serial number must be a numeric figure.";
        QTest::newRow("5 customer") << "party=" << "Select a correct customer.";
        QTest::newRow("6 job") << "job=Job 99" << "Select a correct job or leave it blank if you do not want to save a job reference.";
        QTest::newRow("7 location") << "location=" << "Select a correct location of inventory.";
        QTest::newRow("7 unknown location") << "location=Nowhere" << "Select a correct location of inventory.";
        QTest::newRow("too large") << "rate=99999999" << "An amount of this delivery challan is too large. Amounts cannot be greater than 99,999,999,999.99.";
    }

    void saveChecksInTheirOrder()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        Fixture f;
        // Takes number 1, which the "docno=1" row then tries to use again, and gives the count of
        // 1 that the end of the test expects.
        QVERIFY(f.saved(Kind::DeliveryChallan) > 0); // challan 1
        auto d = f.start(Kind::DeliveryChallan);
        Fixture::typical(*d);
        // The document has to pass before it is spoiled. Otherwise a refusal below could come from
        // something other than the change.
        QVERIFY(!d->validate());
        const QString key = change.section(QLatin1Char('='), 0, 0);
        // Takes all that follows the first equals sign. For "docno=" that is an empty text, which
        // is how a row asks for a field to be cleared.
        const QString value = change.section(QLatin1Char('='), 1);
        if (key == QLatin1String("docno"))
            d->docNo = value;
        if (key == QLatin1String("date"))
            d->date = QDate::fromString(value, Qt::ISODate);
        if (key == QLatin1String("party"))
            d->setPartyCode(value);
        // The key in the table is also the field name that edit() expects, so it is passed on
        // unchanged.
        if (key == QLatin1String("job") || key == QLatin1String("location"))
            d->edit(key, value);
        if (key == QLatin1String("rate")) {
            // The quantity is raised as well, because 2 x 99,999,999 is 199,999,998 and still
            // within the limit. With both at 99,999,999, each accepted by itself, the product is
            // about 10^16 and exceeds the 99,999,999,999.99 allowed.
            QVERIFY(d->acceptEdit(0, DispatchDocument::QuantityCol, QStringLiteral("99999999")));
            QVERIFY(d->acceptEdit(0, DispatchDocument::RateCol, value));
        }
        const Outcome o = d->validate();
        QVERIFY2(o, "the save was not refused");
        QCOMPARE(o->title, QStringLiteral("Cannot Save"));
        QCOMPARE(o->text, message);
        // Still the one challan saved at the start: validate refuses and writes nothing.
        QCOMPARE(f.count(tran::DeliveryChallan), 1);
    }

    // The number offered is one more than the highest in use for that kind. It is not a running
    // counter, so a typed 5 makes the next one 6.
    void numbering()
    {
        Fixture f;
        auto challan = f.start(Kind::DeliveryChallan);
        QCOMPARE(challan->docNo, QStringLiteral("1"));
        challan->setPartyCode(QStringLiteral("12001002"));
        challan->docNo = QStringLiteral("5");
        QVERIFY(f.save(*challan) > 0);
        auto gatePass = f.start(Kind::OutwardGatePass);
        QCOMPARE(gatePass->docNo, QStringLiteral("1")); // a series of its own
        gatePass->setPartyCode(QStringLiteral("12001002"));
        gatePass->docNo = QStringLiteral("5");
        QVERIFY(f.save(*gatePass) > 0);
        challan->newDocument();
        QCOMPARE(challan->docNo, QStringLiteral("6"));
        // Deleting the highest frees its number.
        DispatchDocument shown(f.db(), f.state, Kind::DeliveryChallan);
        // LastSavedTranNo still names challan 5 here, although newDocument has been called since
        // the save.
        QVERIFY(!shown.open(challan->LastSavedTranNo));
        QVERIFY(!shown.checkDelete());
        QVERIFY(!shown.remove());
        challan->newDocument();
        // Challan 5 was the only one, so without it the series starts at 1 again. The gate pass,
        // also numbered 5, is not touched.
        QCOMPARE(challan->docNo, QStringLiteral("1"));
        QCOMPARE(f.count(tran::OutwardGatePass), 1);
    }

    void deleteTakesTheLinesAlong()
    {
        Fixture f;
        const qint64 t = f.saved(Kind::OutwardGatePass);
        DispatchDocument shown(f.db(), f.state, Kind::OutwardGatePass);
        // Nothing is open yet, so there is nothing to delete, and checkDelete must refuse. It is
        // called before open for that reason.
        QCOMPARE(shown.checkDelete()->text, QStringLiteral("Select a record to be deleted."));
        QVERIFY(!shown.open(t));
        // Only the beginning is compared, so the test does not fix how the question goes on.
        QVERIFY(shown.deleteQuestion().startsWith(QLatin1String("Are you sure, you want to delete this transaction, Serial No. 1?")));
        QVERIFY(!shown.remove());
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?"), {t}).toInt(), 0);
    }

    // Both kinds are stored in Transactions, and a TranNo alone does not tell them apart. The type
    // has to be checked on opening, or a save would turn a challan into a gate pass.
    void aChallanIsNotOpenedAsAGatePass()
    {
        Fixture f;
        const qint64 t = f.saved(Kind::DeliveryChallan);
        DispatchDocument gatePass(f.db(), f.state, Kind::OutwardGatePass);
        const Outcome o = gatePass.open(t);
        QVERIFY(o);
        QCOMPARE(o->title, QStringLiteral("Record Not Found"));
    }

    // Conversions -----------------------------------------------------------------------------------

    void challanIntoGatePassIsTheGatePassTyped()
    {
        Fixture f;
        const qint64 challan = f.saved(Kind::DeliveryChallan);
        ConvertedDocument made;
        const Outcome o = convertChallanToGatePass(f.db(), f.state, challan, &made);
        QVERIFY2(!o, o ? qPrintable(o->text) : "");
        QCOMPARE(made.tranType, int(tran::OutwardGatePass));
        QCOMPARE(made.docNo, QStringLiteral("1"));
        // The conversion also writes to its source: Text9 of the challan now names the gate pass.
        QCOMPARE(f.header(challan).value(u"Text9").toString(), QStringLiteral("O.G.P. No. 1"));

        // The same gate pass typed by hand, today, from the challan's papers.
        DispatchDocument source(f.db(), f.state, Kind::DeliveryChallan);
        QVERIFY(!source.open(challan));
        auto typed = f.start(Kind::OutwardGatePass);
        // A converted document bears today's date and not the 10 August of its source, so the one
        // typed for comparison must do the same.
        typed->date = kavri::today();
        Fixture::typical(*typed);
        // Has to follow typical(), which typed 17 and 09-08-2026. A gate pass made from a challan
        // refers to that challan, number 1 of 10-08-2026.
        typed->edit(u"challanNo", QStringLiteral("1"));
        typed->edit(u"challanDate", QStringLiteral("10-08-2026"));
        const qint64 byHand = f.save(*typed);
        QVERIFY(byHand > 0);
        compareWritten(writtenRows(f.db(), made.tranNo), writtenRows(f.db(), byHand));
        // the lines stay at the challan's location
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT MIN(LocationID) FROM StockFlow WHERE TranNo = ?"), {made.tranNo}).toInt(), 2);
    }

    void intoSaleInvoiceIsTheInvoiceTyped_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("reference"); // the source column that names the invoice
        QTest::addColumn<QString>("challanNo");
        QTest::addColumn<QString>("challanDate");
        // A challan can become both a gate pass and an invoice, so the invoice has its own column,
        // Text10, beside the gate pass in Text9. The invoice quotes the challan's own number and
        // date.
        QTest::newRow("delivery challan") << int(Kind::DeliveryChallan) << "Text10" << "1" << "10-08-2026";
        // A gate pass hands on the challan reference it carries, 17 of 09-08-2026, and not its own
        // number 1 and date.
        QTest::newRow("outward gate pass") << int(Kind::OutwardGatePass) << "Text9" << "17" << "09-08-2026";
    }

    void intoSaleInvoiceIsTheInvoiceTyped()
    {
        QFETCH(int, kind);
        QFETCH(QString, reference);
        QFETCH(QString, challanNo);
        QFETCH(QString, challanDate);
        Fixture f;
        const qint64 source = f.saved(Kind(kind));
        ConvertedDocument made;
        // The empty argument stands where the credit limit test passes its function for asking the
        // user. No question is needed for this customer and amount.
        const Outcome o = convertIntoSaleInvoice(f.db(), f.state, source, Kind(kind), {}, &made);
        QVERIFY2(!o, o ? qPrintable(o->text) : "");
        QCOMPARE(made.tranType, int(tran::SaleInvoice));
        QCOMPARE(f.header(source).value(reference).toString(), QStringLiteral("Invoice No. 1"));

        // The same invoice typed in the invoice window's model.
        SaleInvoice typed(f.db(), f.state);
        // No date is set, unlike in Fixture::start: the converted invoice does not take over the
        // date of its source.
        typed.newDocument();
        typed.setPartyCode(QStringLiteral("12001002"));
        typed.edit(u"partyAddress", QStringLiteral("Shop 4, Mall Road"));
        typed.edit(u"orderNo", QStringLiteral("PO-7"));
        typed.edit(u"orderDate", QStringLiteral("05-08-2026"));
        typed.edit(u"challanNo", challanNo);
        typed.edit(u"challanDate", challanDate);
        typed.edit(u"remarks", QStringLiteral("Handle with care"));
        typed.edit(u"job", QStringLiteral("7 (Fitting)"));
        typed.edit(u"location", QStringLiteral("Yard"));
        QVERIFY(typed.acceptEdit(0, SaleInvoice::ItemCodeCol, QStringLiteral("A-1")));
        QVERIFY(typed.acceptEdit(0, SaleInvoice::QuantityCol, QStringLiteral("2")));
        QVERIFY(typed.acceptEdit(0, SaleInvoice::DiscRateCol, QStringLiteral("10")));
        typed.setProductSerials(0, QStringLiteral("SN-1\nSN-2"));
        // Row 1, because the stored source has already lost the blank line that typical() left at
        // row 1.
        QVERIFY(typed.acceptEdit(1, SaleInvoice::ItemCodeCol, QStringLiteral("B-2")));
        QVERIFY(typed.acceptEdit(1, SaleInvoice::QuantityCol, QStringLiteral("3")));
        QVERIFY(typed.acceptEdit(1, SaleInvoice::PackingCol, QStringLiteral("1 carton")));
        typed.ComputeTotals();
        QVERIFY(!typed.validate());
        QVERIFY(!typed.post());
        compareWritten(writtenRows(f.db(), made.tranNo), writtenRows(f.db(), typed.LastSavedTranNo));
        // The invoice's own total: net of the line discounts, its own rounding.
        const auto h = f.header(made.tranNo);
        QCOMPARE(h.value(u"TrAmount").toDouble(), 331.0); // 180 + 150.75 = 330.75
        QCOMPARE(h.value(u"Balance").toDouble(), 331.0);
        // The invoice, unlike its source, reaches the accounts. The source's total of 351 is not
        // carried over, as that is the gross.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"), {made.tranNo}).toInt(), 2);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT MAX(LocationID) FROM StockFlow WHERE TranNo = ?"), {made.tranNo}).toInt(), 2);
    }

    void notConvertedTwiceIntoOneKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("message");
        QTest::newRow("challan into gate pass") << int(Kind::DeliveryChallan) << int(tran::OutwardGatePass)
                                                << "This delivery challan has already been converted into an outward gate pass.";
        QTest::newRow("challan into invoice") << int(Kind::DeliveryChallan) << int(tran::SaleInvoice)
                                              << "This delivery challan has already been converted into a sale invoice.";
        QTest::newRow("gate pass into invoice") << int(Kind::OutwardGatePass) << int(tran::SaleInvoice)
                                                << "This outward gate pass has already been converted into a sale invoice.";
    }

    void notConvertedTwiceIntoOneKind()
    {
        QFETCH(int, kind);
        QFETCH(int, target);
        QFETCH(QString, message);
        Fixture f;
        const qint64 source = f.saved(Kind(kind));
        // Gives both conversions one shape, so that the test can repeat the same call and look at
        // nothing but the result.
        const auto convert = [&](ConvertedDocument* made) {
            return target == tran::SaleInvoice ? convertIntoSaleInvoice(f.db(), f.state, source, Kind(kind), {}, made)
                                               : convertChallanToGatePass(f.db(), f.state, source, made);
        };
        ConvertedDocument first;
        QVERIFY(!convert(&first));
        ConvertedDocument second;
        const Outcome again = convert(&second);
        QVERIFY(again);
        QCOMPARE(again->title, QStringLiteral("Cannot Save"));
        QCOMPARE(again->text, message);
        // A refused conversion leaves the result at 0, so a caller can tell from tranNo that
        // nothing was made.
        QCOMPARE(second.tranNo, 0);
        QCOMPARE(f.count(target), 1);
        // The other kind is still open to a challan converted into one kind.
        if (Kind(kind) == Kind::DeliveryChallan) {
            ConvertedDocument other;
            const int otherKind = target == tran::SaleInvoice ? tran::OutwardGatePass : tran::SaleInvoice;
            const Outcome o = otherKind == tran::SaleInvoice
                                  ? convertIntoSaleInvoice(f.db(), f.state, source, Kind(kind), {}, &other)
                                  : convertChallanToGatePass(f.db(), f.state, source, &other);
            QVERIFY2(!o, o ? qPrintable(o->text) : "");
        }
        // Once the document made is deleted, the source converts again.
        f.db().exec(QStringLiteral("DELETE FROM Transactions WHERE TranNo = ?"), {first.tranNo});
        QVERIFY(!convert(&second));
        QVERIFY(second.tranNo > 0);
    }

    void conversionRefusalsWriteNothing_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("message");
        QTest::newRow("cancelled") << "cancelled" << "This outward gate pass is cancelled. A cancelled outward gate pass cannot be converted.";
        QTest::newRow("today after the year") << "year" << "Transaction date cannot be after ending date of financial year.";
        QTest::newRow("the invoice's own check") << "income" << "Select a correct income account.";
        // An empty message marks the row that is expected to succeed, and the test turns off to
        // its own checks for it.
        QTest::newRow("a walk-in customer taking credit") << "walk-in" << "";
    }

    void conversionRefusalsWriteNothing()
    {
        QFETCH(QString, cause);
        QFETCH(QString, message);
        Fixture f;
        auto d = f.start(Kind::OutwardGatePass);
        Fixture::typical(*d);
        // A cancelled dispatch can still be saved, which gives the stored source that the
        // conversion must then refuse.
        d->cancelled = cause == QLatin1String("cancelled");
        // Replaces the customer that typical() chose, before the save. The conversion reads the
        // stored document, so a later change would not reach it.
        if (cause == QLatin1String("walk-in"))
            d->setPartyCode(QStringLiteral("12001001"));
        const qint64 source = f.save(*d);
        // Moved after the source is saved, because its date of 10 August is checked against the
        // year as well. The year ends yesterday, so today is one day late, and it starts two years
        // back so that the check on its start cannot answer first.
        if (cause == QLatin1String("year")) {
            f.state.FYStartDate = kavri::today().addYears(-2);
            f.state.FYEndDate = kavri::today().addDays(-1);
        }
        // Takes away the income account an invoice needs. The lists are loaded again, since
        // otherwise they would still offer the deleted account.
        if (cause == QLatin1String("income")) {
            f.db().exec(QStringLiteral("DELETE FROM AccLevel3 WHERE AccCode = 40001001"));
            f.reloadLists();
        }
        ConvertedDocument made;
        const Outcome o = convertIntoSaleInvoice(f.db(), f.state, source, Kind::OutwardGatePass, {}, &made);
        if (message.isEmpty()) {
            // The walk-in customer pays on the spot: the invoice a person would type is a cash sale.
            QVERIFY2(!o, o ? qPrintable(o->text) : "");
            // The whole 330.75, rounded to 331, counts as received at once, so no credit is given.
            QCOMPARE(f.header(made.tranNo).value(u"Received").toDouble(), 331.0);
            return;
        }
        QVERIFY(o);
        QCOMPARE(o->title, QStringLiteral("Cannot Save"));
        QCOMPARE(o->text, message);
        // A refusal must leave no trace: no number returned, no invoice stored, and the source
        // without a reference to an invoice that does not exist.
        QCOMPARE(made.tranNo, 0);
        QCOMPARE(f.count(tran::SaleInvoice), 0);
        QCOMPARE(f.header(source).value(u"Text9").toString(), QString());
    }

    void creditLimitQuestionOfTheInvoice_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("No writes nothing") << false;
        QTest::newRow("Yes converts") << true;
    }

    void creditLimitQuestionOfTheInvoice()
    {
        QFETCH(bool, answer);
        Fixture f;
        auto d = f.start(Kind::DeliveryChallan);
        d->setPartyCode(QStringLiteral("12001003")); // Moon & Co: limit 1200
        // 13 x 100 is 1300, which is 100 over this customer's limit of 1200. A quantity of 12
        // would only reach it.
        Fixture::line(*d, 0, QStringLiteral("A-1"), QStringLiteral("13"));
        const qint64 source = f.save(*d);
        QStringList asked;
        ConvertedDocument made;
        // Stands in for the message box: it notes the title of the question and gives the answer
        // from the table.
        const Outcome o = convertIntoSaleInvoice(f.db(), f.state, source, Kind::DeliveryChallan,
                                                 [&](const Failure& q) { asked << q.title; return answer; }, &made);
        // Answering No is not a failure, so the Outcome is empty in both rows. Whether an invoice
        // was made can be seen from made.tranNo alone.
        QVERIFY(!o);
        QCOMPARE(asked, QStringList{QStringLiteral("Credit Limit Increase")});
        QCOMPARE(made.tranNo != 0, answer);
        QCOMPARE(f.count(tran::SaleInvoice), answer ? 1 : 0);
        QCOMPARE(f.header(source).value(u"Text10").toString(), answer ? QStringLiteral("Invoice No. 1") : QString());
    }

    // Builds a small book with the cases that touch one another: a challan taken on to a gate pass
    // and from there to an invoice, one left as it is, and one cancelled. It then runs the
    // consistency check over the whole book.
    void aBookOfDispatchesKeepsItsInvariants()
    {
        Fixture f;
        f.state.setStockMovement(22);
        for (int i = 0; i < 3; ++i) {
            auto challan = f.start(Kind::DeliveryChallan);
            challan->date = QDate(2026, 9, 1 + i);
            Fixture::typical(*challan);
            challan->cancelled = i == 2;
            const qint64 t = f.save(*challan);
            QVERIFY(t > 0);
            if (i == 0) {
                // Used for both steps: it first holds the gate pass, whose number is the source of
                // the second conversion, and then the invoice.
                ConvertedDocument made;
                QVERIFY(!convertChallanToGatePass(f.db(), f.state, t, &made));
                QVERIFY(!convertIntoSaleInvoice(f.db(), f.state, made.tranNo, Kind::OutwardGatePass, {}, &made));
            }
        }
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // The challan's print setting ------------------------------------------------------------------

    void printSettingChecksTheMargin_data()
    {
        QTest::addColumn<bool>("letterhead");
        QTest::addColumn<QString>("margin");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("format");    // DCFormat afterwards
        QTest::addColumn<int>("topMargin"); // DCTopMargin afterwards (1440 before)
        // Empty text gets a message of its own about a numeric value, while numbers out of range
        // get the other one. After a refusal the format and margin are as they were, 1 and 1440.
        QTest::newRow("empty") << true << "" << "Please enter a numeric value between 300 and 4000" << 1 << 1440;
        QTest::newRow("299") << true << "299" << "Please enter a value between 300 and 4000" << 1 << 1440;
        QTest::newRow("4001") << true << "4001" << "Please enter a value between 300 and 4000" << 1 << 1440;
        QTest::newRow("checked without the letterhead too") << false << "12" << "Please enter a value between 300 and 4000" << 1 << 1440;
        // The limits themselves are allowed, as this row and the next show; 299 and 4001 above are
        // the nearest values refused.
        QTest::newRow("300 on the letterhead") << true << "300" << "" << 2 << 300;
        QTest::newRow("4000 on the letterhead") << true << "4000" << "" << 2 << 4000;
        // The margin is written to the database, but the state in use keeps 1440 because the
        // business header is chosen.
        QTest::newRow("business header keeps the margin") << false << "2000" << "" << 1 << 1440;
    }

    void printSettingChecksTheMargin()
    {
        QFETCH(bool, letterhead);
        QFETCH(QString, margin);
        QFETCH(QString, message);
        QFETCH(int, format);
        QFETCH(int, topMargin);
        Fixture f;
        const Outcome o = saveLetterheadSetting(f.db(), f.state, challanLetterhead(), letterhead, margin);
        QCOMPARE(o ? o->text : QString(), message);
        QCOMPARE(f.state.DCFormat, format);
        QCOMPARE(f.state.DCTopMargin, topMargin);
        // Read back from the database, since the state and the stored setting can differ: for the
        // business header with 2000 the state holds 1440 and the table 2000.
        const LetterheadChoice stored = loadLetterheadSetting(f.db(), challanLetterhead());
        // Format 2 is the customer's own letterhead and 1 the business header.
        QCOMPARE(stored.ownLetterhead, format == 2);
        QCOMPARE(stored.margin, message.isEmpty() ? margin : QStringLiteral("1440")); // stored in both formats
    }
};

// Supplies the main function that runs the class without a window. The include after it is needed
// because a Q_OBJECT class declared in a source file, and not in a header, must bring in its own
// moc file.
KAVRI_GUILESS_TEST_MAIN(DispatchTest)
#include "tst_dispatch.moc"
