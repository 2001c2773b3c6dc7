/*
 * Checks the bulk editing of reorder levels, prices and valuation methods over a small fixed
 * catalogue. A test reads the rows of a selection, edits them in memory, saves them and then reads
 * the table again to see what was really written. An Outcome that converts to true carries a
 * refusal, so QVERIFY(!...) stands for success. Row numbers in the tests rely on the listing order
 * A1, A2, P1.
 */
#include "inventory/bulksettings.h"
#include "inventoryfixture.h"
#include "support/testbook.h"

#include <QtTest>

using namespace kavri;
using namespace kavri::inventory;
using kavri::test::addCategory;
using kavri::test::addItem;
using kavri::test::addSubCategory;

namespace {

// Keeps the order of the rows, so a comparison with the result checks the sorting as well as which
// items are listed.
QStringList codes(const db::RowSet& rows)
{
    QStringList out;
    for (int i = 0; i < rows.count(); ++i)
        out << rows.value(i, u"ItemCode").toString();
    return out;
}

// Two categories, a brand and a service.
void addFixture(db::Db& db)
{
    // Brand 7 is added beside the built-in no-brand row, which has key 1.
    db.exec("INSERT INTO Brands (BrandID, BrandName) VALUES (7, 'Stanley')");
    addCategory(db, "101", "Tools");
    addSubCategory(db, "10101", "Hand Tools", "101");
    addCategory(db, "102", "Paint");
    addSubCategory(db, "10201", "Enamel", "102");
    // No category row is added for "Service", because a new book already has it.
    addSubCategory(db, "REP", "Repairs", "Service");
    addItem(db, {"A1", "Hammer", "101", "10101", 4, false, 300, 200, 7});
    // A2 is inactive and takes the default brand 1. It must still be listed, and its price of
    // 19.99 makes margins come out with more than two decimals.
    addItem(db, {"A2", "Pliers", "101", "10101", 2, true, 25, 19.99});
    // The last value, 0, makes P1 the one item that starts with manual valuation.
    addItem(db, {"P1", "White", "102", "10201", 0, false, 80, 50, 7, "Ltr", 0});
    addItem(db, {"S1", "Fitting", "Service", "REP", 0, false, 500});
}

double stored(db::Db& db, const char* column, const char* code)
{
    // A column name cannot be a bound parameter, so it is pasted into the statement, while the
    // item code is bound.
    return db.scalar(QStringLiteral("SELECT %1 FROM StockLevel3 WHERE ItemCode = ?").arg(column), {code}).toDouble();
}

} // namespace

class BulkSettingsTest : public QObject {
    Q_OBJECT

    test::TestBook* book_ = nullptr;

private slots:
    // Qt Test runs this before every test function and before every row of a data table, so edits
    // saved by one row are not seen by the next.
    void init()
    {
        book_ = new test::TestBook;
        addFixture(book_->db());
    }

    void cleanup()
    {
        // Runs after a failed check too, so the book is released before init() makes the next one.
        delete book_;
        book_ = nullptr;
    }

    void theListedItems_data()
    {
        QTest::addColumn<int>("by");
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("all items, never a service") << int(BulkSelection::By::All) << QVariant() << QStringList{"A1", "A2", "P1"};
        QTest::newRow("a category") << int(BulkSelection::By::Category) << QVariant("102") << QStringList{"P1"};
        QTest::newRow("a brand") << int(BulkSelection::By::Brand) << QVariant(7) << QStringList{"A1", "P1"};
        // S1 also has brand 1 by default, but as a service it stays out, which leaves A2 alone.
        QTest::newRow("the no-brand row") << int(BulkSelection::By::Brand) << QVariant(1) << QStringList{"A2"};
    }

    void theListedItems()
    {
        QFETCH(int, by);
        QFETCH(QVariant, key);
        QFETCH(QStringList, listed);
        // What is listed must not depend on the kind of setting; the kind decides which value
        // columns the rows have to carry.
        for (const BulkKind kind : {BulkKind::Reorder, BulkKind::Prices, BulkKind::Valuation}) {
            BulkSettings settings(book_->db(), kind);
            const db::RowSet rows = settings.rows({BulkSelection::By(by), key});
            QCOMPARE(codes(rows), listed);
            for (const QString& c : settings.valueColumns())
                QVERIFY(rows.hasColumn(c));
        }
    }

    void theLists()
    {
        BulkSettings settings(book_->db(), BulkKind::Prices);
        const db::RowSet categories = settings.categories();
        // The table holds three categories, 101, 102 and the built-in one for services, and the
        // last is not offered.
        QCOMPARE(categories.count(), 2);
        QCOMPARE(categories.value(0, u"CatName").toString(), QStringLiteral("Paint")); // by name
        const db::RowSet brands = settings.brands();
        QCOMPARE(brands.count(), 2); // the no-brand row too
    }

    void typedValues_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // The upper limit is itself accepted; one hundredth more is refused.
        QTest::newRow("the largest") << "99999999" << true;
        QTest::newRow("above it") << "99999999.01" << false;
        QTest::newRow("negative") << "-5" << true;
        QTest::newRow("a fraction") << "0.5" << true;
        QTest::newRow("zero") << "0" << true;
        // An emptied box is refused and not read as zero, unlike a typed 0.
        QTest::newRow("empty") << "" << false;
        QTest::newRow("letters") << "ten" << false;
    }

    void typedValues()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QCOMPARE(BulkSettings::acceptedValue(typed), accepted);
    }

    void aMarginSetsTheListedSellingPrices_data()
    {
        QTest::addColumn<QString>("margin");
        QTest::addColumn<double>("a1");
        QTest::addColumn<double>("a2");
        // The margin is added to the purchase price: 200 * 1.15 = 230 for A1, and 19.99 * 1.15 =
        // 22.9885, rounded to 22.99, for A2.
        QTest::newRow("15 per cent") << "15" << 230.0 << 22.99;
        QTest::newRow("none") << "0" << 200.0 << 19.99;
        // A negative margin sells below cost: 200 * 0.95 = 190, and 19.99 * 0.95 = 18.9905,
        // rounded to 18.99.
        QTest::newRow("a loss") << "-5" << 190.0 << 18.99;
    }

    void aMarginSetsTheListedSellingPrices()
    {
        QFETCH(QString, margin);
        QFETCH(double, a1);
        QFETCH(double, a2);
        BulkSettings settings(book_->db(), BulkKind::Prices);
        // Row 0 is A1 and row 1 is A2; the old selling prices of 300 and 25 play no part in the
        // result.
        db::RowSet rows = settings.rows(BulkSelection::category("101"));
        QVERIFY(!BulkSettings::applyMargin(rows, margin));
        QCOMPARE(rows.value(0, u"SellingPrice").toDouble(), a1);
        QCOMPARE(rows.value(1, u"SellingPrice").toDouble(), a2);
        QCOMPARE(stored(book_->db(), "SellingPrice", "A1"), 300.0); // nothing written before Save
        QVERIFY(!settings.save(rows));
        QCOMPARE(stored(book_->db(), "SellingPrice", "A1"), a1);
        QCOMPARE(stored(book_->db(), "SellingPrice", "A2"), a2);
        QCOMPARE(stored(book_->db(), "PurchasePrice", "A2"), 19.99);
        QCOMPARE(stored(book_->db(), "SellingPrice", "P1"), 80.0); // another category
    }

    void aMarginThatIsNoNumber()
    {
        BulkSettings settings(book_->db(), BulkKind::Prices);
        db::RowSet rows = settings.rows(BulkSelection::all());
        QCOMPARE(BulkSettings::applyMargin(rows, ""),
                 (Outcome{Failure{"Cannot Update", "Enter profit margin in numeric."}}));
        // A refused margin must leave the rows unedited, or a later save would write half-applied
        // prices.
        QVERIFY(!rows.hasChanges());
    }

    void theValuationMethodSwitches()
    {
        BulkSettings settings(book_->db(), BulkKind::Valuation);
        db::RowSet rows = settings.rows(BulkSelection::all());
        BulkSettings::toggleValuation(rows, 0); // A1: weighted average -> manual
        BulkSettings::toggleValuation(rows, 2); // P1: manual -> weighted average
        QVERIFY(!settings.save(rows));
        QCOMPARE(stored(book_->db(), "ValuationType", "A1"), 0.0);
        QCOMPARE(stored(book_->db(), "ValuationType", "P1"), 1.0);
        // Sets the whole list to manual: A1 is 0 already, P1 goes back from 1 to 0 and A2 changes
        // for the first time, which gives the count of 3 below.
        BulkSettings::setValuation(rows, false);
        QVERIFY(!settings.save(rows));
        QCOMPARE(book_->db().scalar("SELECT COUNT(*) FROM StockLevel3 WHERE ValuationType = 0").toInt(), 3);
        QCOMPARE(stored(book_->db(), "ValuationType", "S1"), 1.0); // services stay
    }

    void onlyChangedRowsAreWrittenAndSavedAgainLater()
    {
        BulkSettings settings(book_->db(), BulkKind::Reorder);
        db::RowSet rows = settings.rows(BulkSelection::all());
        // The third decimal does not reach the table: 7.255 is stored as 7.26.
        rows.setValue(1, u"ReorderLevel", 7.255);
        QVERIFY(!settings.save(rows));
        QCOMPARE(stored(book_->db(), "ReorderLevel", "A2"), 7.26);
        // A save also has to renew what the rows count as the state last read. If they still held
        // the 2 from the first reading, the stored 7.26 would look like another user's change and
        // the second save would be refused.
        QVERIFY(!rows.hasChanges());
        rows.setValue(1, u"ReorderLevel", 8.0); // the same rows, a second save
        QVERIFY(!settings.save(rows));
        QCOMPARE(stored(book_->db(), "ReorderLevel", "A2"), 8.0);
    }

    void aRowAnotherUserChangedRefusesTheWholeBatch_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("reason");
        QTest::newRow("changed") << "UPDATE StockLevel3 SET ReorderLevel = 9 WHERE ItemCode = 'A2'"
                                 << "The item A2 (Pliers) has been changed by another user since this list was read.";
        QTest::newRow("deleted") << "DELETE FROM StockLevel3 WHERE ItemCode = 'A2'"
                                 << "The item A2 (Pliers) has been deleted by another user.";
    }

    void aRowAnotherUserChangedRefusesTheWholeBatch()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QString, reason);
        BulkSettings settings(book_->db(), BulkKind::Reorder);
        db::RowSet rows = settings.rows(BulkSelection::all());
        // A1 comes first and has no conflict, A2 has one. A1 still at 4 after the refusal shows
        // that the batch is written as a whole or not at all.
        rows.setValue(0, u"ReorderLevel", 11.0);
        rows.setValue(1, u"ReorderLevel", 12.0);
        // The other user's change has to fall between reading the rows and saving them, as that is
        // the gap the save must detect.
        book_->openAnother()->exec(meanwhile);
        const Outcome refused = settings.save(rows);
        QVERIFY(refused);
        QCOMPARE(refused->title, QStringLiteral("Cannot Save"));
        // Compares the beginning alone, so the message may go on after the reason.
        QVERIFY2(refused->text.startsWith(reason), qPrintable(refused->text));
        QCOMPARE(stored(book_->db(), "ReorderLevel", "A1"), 4.0); // nothing written
        QVERIFY(rows.hasChanges());                                // the edits stay
    }
};

// The .moc file is included below because the Q_OBJECT class is defined in a .cpp file, and its
// generated code needs to see that definition.
KAVRI_GUILESS_TEST_MAIN(BulkSettingsTest)
#include "tst_bulksettings.moc"
