/*
 * Checks the re-order list, the stock of an item in a year and the item search against a small
 * book with known quantities. Before each test, and each row of a data-driven one, a new book is
 * made and filled by addFixture(); it is deleted afterwards, so no test sees the changes of
 * another. The expected lists and balances all follow from the fixture's quantities, levels and
 * names, so a changed or added item there can alter several tests at once.
 */
#include "inventory/stock.h"
#include "inventoryfixture.h"
#include "support/testbook.h"

#include <QtTest>

using namespace kavri;
using namespace kavri::inventory;
using kavri::test::addCategory;
using kavri::test::addDocument;
using kavri::test::addItem;
using kavri::test::addSubCategory;

namespace {

// Keeps the order of the rows, so comparing the result with a list checks the sorting as well as
// the content.
QStringList codes(const db::RowSet& rows)
{
    QStringList out;
    for (int i = 0; i < rows.count(); ++i)
        out << rows.value(i, u"ItemCode").toString();
    return out;
}

// Items of every case the re-order list meets, with moved and unmoved items,
// a second year, a cancelled document, documents that do not move stock and
// a service.
void addFixture(db::Db& db)
{
    db.exec("INSERT INTO FinancialYear (FYID, FinancialYearStart, FinancialYearEnd, Abbreviation)"
            " VALUES (2, '2027-07-01', '2028-06-30', '2027-28')");
    db.exec("INSERT INTO Brands (BrandID, BrandName) VALUES (7, 'Stanley')");
    addCategory(db, "101", "Tools");
    addSubCategory(db, "10101", "Hand Tools", "101");
    addSubCategory(db, "REP", "Repairs", "Service");
    const auto item = [&](const char* code, const char* name, double level) {
        addItem(db, {code, name, "101", "10101", level});
    };
    item("A1", "Hammer", 10);   // 5 in hand: below
    item("A2", "Pliers", 5);    // 5 in hand: at the level
    item("A3", "Saw", 2);       // 20 in hand
    item("A4", "File", 0);      // never moved
    item("A5", "Chisel", 3);    // moved in the other year only
    item("A6", "Drill", 1);     // negative balance
    item("A7", "Spanner", 5);   // 10 counted; cancelled and not-moving lines besides
    item("A9", "Clamp", 0);     // negative balance, no level
    item("A10", "Rule", 0.3);   // 0.1 + 0.2 in hand
    addItem(db, {"A8", "Old Vice", "101", "10101", 10, true});              // inactive
    addItem(db, {"B1", "Level", "101", "10101", 0, false, 0, 0, 7});       // brand Stanley, 3 in hand
    addItem(db, {"S1", "Fitting 100%_off", "Service", "REP", 10});          // a service
    // The first braces give type, year, cancelled, not moving stock and date; each line gives
    // item, quantity in and quantity out. A2 gets 8 in here and 3 out in the next document, which
    // leaves 5, exactly its level.
    addDocument(db, {22}, {{"A1", 5.0, {}}, {"A2", 8.0, {}}, {"A3", 20.0, {}}, {"A7", 10.0, {}}, {"B1", 3.0, {}}});
    addDocument(db, {32}, {{"A2", {}, 3.0}, {"A6", {}, 4.0}, {"A9", {}, 2.0}, {"S1", {}, 1.0}});
    addDocument(db, {22, 2, false, false, "2027-08-01"}, {{"A5", 50.0, {}}, {"A4", 1.0, {}}});
    // The 100s are large enough to show up if they were counted: A7 would fall from 10 to -90 and
    // appear in the re-order list.
    addDocument(db, {32, 1, true}, {{"A7", {}, 100.0}, {"A3", {}, 100.0}});           // cancelled
    addDocument(db, {91, 1, false, true}, {{"A7", {}, 100.0}, {"A3", {}, 100.0}});    // a quotation
    addDocument(db, {94, 1, false, true}, {{"A7", {}, 100.0}});                         // a challan not counted
    // As doubles 0.1 + 0.2 is slightly more than 0.3, so a plain "balance <= level" would leave
    // A10 out. The list expects it, so the comparison has to allow for rounding.
    addDocument(db, {45}, {{"A10", 0.1, {}}, {"A10", 0.2, {}}, {"S1", 5.0, {}}});
}

} // namespace

class StockTest : public QObject {
    Q_OBJECT

    test::TestBook* book_ = nullptr;

private slots:
    // Qt Test calls this before every test function and data row, and cleanup() after it, even
    // when a check has failed.
    void init()
    {
        book_ = new test::TestBook;
        addFixture(book_->db());
    }

    void cleanup()
    {
        delete book_;
        book_ = nullptr;
    }

    void theReorderList_data()
    {
        QTest::addColumn<bool>("nonZeroOnly");
        QTest::addColumn<QStringList>("listed");
        // Codes sort as text, so A10 comes before A2. A balance equal to the level counts as due:
        // A2 has 5 at level 5, A4 has 0 at level 0. B1 stays out with 3 above 0, as do the
        // inactive A8 and the service S1.
        QTest::newRow("all items") << false << QStringList{"A1", "A10", "A2", "A4", "A5", "A6", "A9"};
        // A4 and A9 drop out because their level is 0, although A9 stands at -2.
        QTest::newRow("levels above 0") << true << QStringList{"A1", "A10", "A2", "A5", "A6"};
    }

    void theReorderList()
    {
        QFETCH(bool, nonZeroOnly);
        QFETCH(QStringList, listed);
        const db::RowSet rows = belowReorderRows(book_->db(), 1, nonZeroOnly);
        QCOMPARE(codes(rows), listed);
    }

    void theReorderListShowsBalanceLevelAndUnit()
    {
        db::RowSet rows = belowReorderRows(book_->db(), 1, false);
        QVERIFY(rows.find(u"ItemCode", "A6"));
        QCOMPARE(rows.value(u"TBal").toDouble(), -4.0);
        QCOMPARE(rows.value(u"ReorderLevel").toDouble(), 1.0);
        QCOMPARE(rows.value(u"Unit").toString(), QStringLiteral("Pcs"));
        QCOMPARE(rows.value(u"ItemName").toString(), QStringLiteral("Drill"));
        // A4 sorts before A6, where the last find stopped, so the lookup starts again from the
        // top.
        rows.moveFirst();
        QVERIFY(rows.find(u"ItemCode", "A4"));
        QCOMPARE(rows.value(u"TBal").toDouble(), 0.0); // no movement in the year: nothing in hand
        QCOMPARE(rows.value(u"CatID").toString(), QStringLiteral("101"));
    }

    void theOtherYearHasItsOwnList()
    {
        // Year 2: A5 has 50 and A4 1; everything else has nothing in hand.
        const QStringList listed = codes(belowReorderRows(book_->db(), 2, false));
        QVERIFY(!listed.contains("A5") && !listed.contains("A4"));
        // Balances are not carried over: A3 has 20 in year 1 but nothing in year 2, which is below
        // its level of 2.
        QVERIFY(listed.contains("A3") && listed.contains("A7") && listed.contains("B1"));
        QVERIFY(!listed.contains("S1") && !listed.contains("A8"));
    }

    void aYearStockCountsOnlyMovingLines()
    {
        const auto a2 = itemYearStock(book_->db(), 1, "A2");
        QVERIFY(a2);
        QCOMPARE(a2->stocksIn, 8.0);
        QCOMPARE(a2->stocksOut, 3.0);
        QCOMPARE(a2->balance, 5.0);
        QCOMPARE(itemYearStock(book_->db(), 1, "A7")->balance, 10.0);
        QCOMPARE(itemYearStock(book_->db(), 1, "A3")->balance, 20.0);
        // Without a counted line in the year there is no result at all, whereas the re-order list
        // shows 0 for the same item.
        QVERIFY(!itemYearStock(book_->db(), 1, "A4"));
        QVERIFY(itemYearStock(book_->db(), 2, "A4"));
    }

    void theSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("a name") << "ham" << QStringList{"A1"};
        QTest::newRow("a code") << "a1" << QStringList{"A1", "A10"};
        QTest::newRow("a category name, inactive items too") << "tools"
            << QStringList{"A1", "A10", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "B1"};
        QTest::newRow("a sub-category name") << "repairs" << QStringList{"S1"};
        QTest::newRow("a brand name") << "stanley" << QStringList{"B1"};
        QTest::newRow("% stands for itself") << "100%" << QStringList{"S1"};
        // Taken as wildcards this would match any text with an "o" after its first character, such
        // as "Tools", and so find nearly every item.
        QTest::newRow("_ stands for itself") << "%_o" << QStringList{"S1"};
        QTest::newRow("a quote") << "o'clock" << QStringList{};
    }

    void theSearch()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        QCOMPARE(codes(searchItemRows(book_->db(), 1, text)), found);
    }

    void theSearchShowsTheYearBalance()
    {
        db::RowSet rows = searchItemRows(book_->db(), 1, "");
        // Rewinds first so that the balances can be asked for in any order. It stops the run with
        // qFatal because QVERIFY returns without a value and cannot be used in a lambda that
        // returns one.
        const auto balance = [&](const char* code) {
            rows.moveFirst();
            if (!rows.find(u"ItemCode", code))
                qFatal("%s is missing", code);
            return rows.value(u"SumOfBal");
        };
        QCOMPARE(balance("A2").toDouble(), 5.0);
        QCOMPARE(balance("A7").toDouble(), 10.0);
        QCOMPARE(balance("A6").toDouble(), -4.0);
        QVERIFY(balance("A4").isNull()); // no counted line in the year: empty, not 0
        QCOMPARE(balance("S1").toDouble(), 4.0); // a service shows its own counted lines
        rows.moveFirst();
        QVERIFY(rows.find(u"ItemCode", "B1"));
        QCOMPARE(rows.value(u"BrandName").toString(), QStringLiteral("Stanley"));
        QCOMPARE(rows.value(u"CatName").toString(), QStringLiteral("Tools"));
        QCOMPARE(rows.value(u"SubCatName").toString(), QStringLiteral("Hand Tools"));
    }

    void anItemWhoseBrandIsGoneIsStillFound()
    {
        if (book_->engine() != db::Engine::Sqlite)
            QSKIP("the foreign keys of the server cannot be switched off");
        // With the keys enforced, SQLite would refuse the update below, as there is no brand 99.
        book_->db().exec("PRAGMA foreign_keys = OFF"); // a book damaged elsewhere
        book_->db().exec("UPDATE StockLevel3 SET BrandID = 99 WHERE ItemCode = 'B1'");
        // The search must keep an item that has no matching brand row; an inner join on Brands
        // would lose B1.
        QCOMPARE(codes(searchItemRows(book_->db(), 1, "Level")), QStringList{"B1"});
    }
};

KAVRI_GUILESS_TEST_MAIN(StockTest)
#include "tst_stock.moc"
