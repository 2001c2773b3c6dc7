/*
 * Drives the region and sector windows through their own buttons and fields, and their models
 * directly, then compares the messages shown with the rows left in the database. Each test builds
 * its own book or session, which starts with one seed region and one seed sector named None. The
 * helpers insert rows straight into the tables; where a test calls them before it builds a window,
 * the window finds those rows when it opens. The messages object both records what was shown and
 * supplies the reply to a question, so a reply is set before the click that asks.
 */
#include "accounts/regions.h"
#include "accounts/sectors.h"
#include "support/testsession.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace kavri;
using namespace kavri::accounts;
using test::TestSession;

namespace {

// The last argument of the insert names the key column, and the value returned is the new region's
// key, which addSubRegion and addCustomer take as their region.
qint64 addRegion(db::Db& db, const QString& name)
{
    return db.insert(QStringLiteral("regions1"), {QStringLiteral("Region1Name")}, {name}, QStringLiteral("Region1ID"));
}

// The row carries its parent's Region1ID, so the region has to be added first and its returned key
// passed on here.
qint64 addSubRegion(db::Db& db, const QString& name, qint64 region)
{
    return db.insert(QStringLiteral("regions2"), {QStringLiteral("Region2Name"), QStringLiteral("Region1ID")},
                     {name, region}, QStringLiteral("Region2ID"));
}

// A customer of the walk-in type that names the given classifications.
void addCustomer(db::Db& db, qint64 region1, qint64 region2, qint64 sector)
{
    // No key column is named because the code is given outright. The numbers nest: 120 begins
    // 12001, which begins 12001002. The code is fixed, so a test adds this customer once and can
    // find it again by AccCode.
    db.insert(QStringLiteral("AccLevel3"),
              {QStringLiteral("AccCode"), QStringLiteral("AccName"), QStringLiteral("Level1ID"), QStringLiteral("Level2ID"),
               QStringLiteral("SectorID"), QStringLiteral("Region1ID"), QStringLiteral("Region2ID")},
              {12001002, QStringLiteral("Ali & Sons"), 120, 12001, sector, region1, region2});
}

} // namespace

class RegionsSectorsTest : public QObject {
    Q_OBJECT

private slots:
    // Several rows break two rules at once, and the message expected shows which check comes
    // first. A region with neither Add nor a name is told about Add, so that check precedes the
    // one for the name.
    void saveChecksInTheirOrder_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("adding");
        QTest::addColumn<bool>("hasRow");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const QString addFirst = QStringLiteral("Click on Add Button before adding record.");
        QTest::newRow("region: no row, no Add") << "region" << false << false << "" << addFirst;
        QTest::newRow("region: no row, no Add, a name") << "region" << false << false << "North" << addFirst;
        QTest::newRow("region: no name") << "region" << true << false << "" << "Enter region name to save.";
        QTest::newRow("sub region: no row, no Add") << "sub" << false << false << "" << addFirst;
        // Here adding is false but hasRow is true: a selected row is enough to pass the first
        // check, and the empty name is what stops the save.
        QTest::newRow("sub region: no name") << "sub" << false << true << "" << "Enter sub region name to save.";
        QTest::newRow("sector: no name") << "sector" << true << false << "" << "Give sector name to save.";
        // Sector 1 with an empty name is told about the name, so the refusal to modify it comes
        // second; the next row supplies a name and reaches that refusal.
        QTest::newRow("sector: sector 1 without a name") << "sector1" << false << true << ""
                                                         << "Give sector name to save.";
        QTest::newRow("sector: sector 1") << "sector1" << false << true << "Other" << "You cannot modify this sector.";
    }

    void saveChecksInTheirOrder()
    {
        QFETCH(QString, level);
        QFETCH(bool, adding);
        QFETCH(bool, hasRow);
        QFETCH(QString, name);
        QFETCH(QString, message);
        test::TestBook book;
        RegionsModel regions(book.db());
        SectorsModel sectors(book.db());
        QVariant saved;
        Outcome o;
        // The level picks the model call. Both sector levels go through the same save and differ
        // only in the id passed: "1" for sector1, an empty string for a new sector.
        if (level == u"region")
            o = regions.saveRegion(adding, hasRow, QVariant(), name, &saved);
        else if (level == u"sub")
            o = regions.saveSubRegion(adding, hasRow, QVariant(), name, 1, &saved);
        else
            o = sectors.save(adding, level == u"sector1" ? QStringLiteral("1") : QString(), name, &saved);
        // An Outcome that tests true carries a refusal, whose title and text are read below. Every
        // data row expects one.
        QVERIFY(o);
        QCOMPARE(o->title, QStringLiteral("Cannot Save"));
        QCOMPARE(o->text, message);
        // A refusal must also leave the tables alone: the seed region is still the only one, and
        // sector 1 is still None after the row that tried to call it Other.
        QCOMPARE(book.db().scalar(QStringLiteral("SELECT COUNT(*) FROM regions1")).toInt(), 1);
        QCOMPARE(book.db().scalar(QStringLiteral("SELECT SectorName FROM bizsectors WHERE SectorID = 1")).toString(),
                 QStringLiteral("None"));
    }

    void withOnlyTheSeedRegionNothingIsListed()
    {
        TestSession t;
        Regions w(t.session);
        // The seed region is in the table, as the count of 1 in the model test shows, but the
        // window leaves it out of the list. Nothing is then selected, so the sub region frame is
        // disabled.
        QCOMPARE(w.L1List->count(), 0);
        QVERIFY(!w.L2Frame->isEnabled());
        w.SaveBttn->click();
        QCOMPARE(t.messages.last().text, QStringLiteral("Click on Add Button before adding record."));
        w.DelBttn->click();
        QCOMPARE(t.messages.last().title, QStringLiteral("No Region"));
        QCOMPARE(t.messages.last().text, QStringLiteral("There is no region to be deleted."));
    }

    void aSubRegionBelongsToTheRegionSavedJustBefore()
    {
        TestSession t;
        Regions w(t.session);
        w.AddBttn->click();
        // While a region is being added, neither the list nor the sub region frame can be used, so
        // the selection can't change under the unsaved name.
        QVERIFY(!w.L2Frame->isEnabled() && !w.L1List->isEnabled());
        QCOMPARE(w.L2List->count(), 0);
        QTest::keyClicks(w.CatCodeTxt, QStringLiteral("North"));
        w.SaveBttn->click();
        QVERIFY(t.messages.isEmpty());
        QVERIFY(w.L2Frame->isEnabled());
        // The key is read back from the table and compared with the one the window shows, since
        // the sub region added next must be stored under this same region.
        const qint64 north = t.book.db().scalar(QStringLiteral("SELECT Region1ID FROM regions1 WHERE Region1Name = 'North'")).toLongLong();
        QCOMPARE(w.CatCode->text().toLongLong(), north);

        w.AddBttn2->click();
        QVERIFY(!w.L1Frame->isEnabled());
        // The refused save must not end the adding: the name typed next is saved without another
        // click on Add.
        w.SaveBttn2->click();
        QCOMPARE(t.messages.last().text, QStringLiteral("Enter sub region name to save."));
        QTest::keyClicks(w.SubCatCodeTxt, QStringLiteral("Lahore"));
        w.SaveBttn2->click();
        QVERIFY(w.L1Frame->isEnabled());
        QCOMPARE(t.book.db().scalar(QStringLiteral("SELECT Region1ID FROM regions2 WHERE Region2Name = 'Lahore'")).toLongLong(),
                 north);
        QCOMPARE(w.L2List->currentItem()->text(), QStringLiteral("Lahore"));
    }

    void cancelRestoresTheStoredName()
    {
        TestSession t;
        addRegion(t.book.db(), QStringLiteral("North"));
        addRegion(t.book.db(), QStringLiteral("South"));
        Regions w(t.session);
        // Row 1 is South, so the typed text makes the field "South East" before Cancel brings the
        // stored name back.
        w.L1List->setCurrentRow(1);
        QCOMPARE(w.CatCodeTxt->text(), QStringLiteral("South"));
        QTest::keyClicks(w.CatCodeTxt, QStringLiteral(" East"));
        w.CancelBttn->click();
        QCOMPARE(w.CatCodeTxt->text(), QStringLiteral("South"));
        // Cancelling an Add goes back to the first region, North, and not to South, which was
        // selected before it.
        w.AddBttn->click();
        w.CancelBttn->click();
        QCOMPARE(w.CatCodeTxt->text(), QStringLiteral("North"));
    }

    // Takes the obstacles away one at a time, so each delete meets the next check: sub regions
    // first, then customers, then the question to the user.
    void regionsInUseStay()
    {
        TestSession t;
        auto& db = t.book.db();
        const qint64 north = addRegion(db, QStringLiteral("North"));
        const qint64 lahore = addSubRegion(db, QStringLiteral("Lahore"), north);
        addCustomer(db, north, lahore, 1);
        Regions w(t.session);

        // No row is picked by the test: the window opens with North and Lahore already selected.
        // North has both a sub region and a customer, and the sub region is what gets reported.
        w.DelBttn->click();
        QCOMPARE(t.messages.last().title, QStringLiteral("Cannot Delete"));
        QCOMPARE(t.messages.last().text,
                 QStringLiteral("There have been sub regions present in this region. Delete them before deleting it."));
        w.DelBttn2->click();
        QCOMPARE(t.messages.last().text, QStringLiteral("There have been customers recorded in this sub region, Lahore."));
        QCOMPARE(w.L2List->count(), 1);

        // The customer moves to no sub region: the sub region may go, the region still not.
        db.exec(QStringLiteral("UPDATE AccLevel3 SET Region2ID = 1 WHERE AccCode = 12001002"));
        // The reply is set before the click. The question being the last message also shows that
        // no refusal came after it.
        t.messages.answer(Messages::Answer::Yes);
        w.DelBttn2->click();
        QCOMPARE(t.messages.last().text, QStringLiteral("Are you sure, you want to delete this selected sub region, Lahore?"));
        QCOMPARE(w.L2List->count(), 0);
        w.DelBttn->click();
        QCOMPARE(t.messages.last().text, QStringLiteral("There have been customers recorded in this region, North."));
        QCOMPARE(w.L1List->count(), 1);

        // With the customer moved to region 1, nothing holds North any more, and only the reply
        // decides: No keeps it in the list, Yes removes it.
        db.exec(QStringLiteral("UPDATE AccLevel3 SET Region1ID = 1 WHERE AccCode = 12001002"));
        t.messages.answer(Messages::Answer::No);
        w.DelBttn->click();
        QCOMPARE(t.messages.last().text, QStringLiteral("Are you sure, you want to delete this selected region?"));
        QCOMPARE(w.L1List->count(), 1);
        t.messages.answer(Messages::Answer::Yes);
        w.DelBttn->click();
        QCOMPARE(w.L1List->count(), 0);
        QVERIFY(!w.L2Frame->isEnabled());
    }

    void sectorOneIsListedButKept()
    {
        TestSession t;
        Sectors w(t.session);
        // Unlike the seed region, the seed sector is listed, and it is selected on opening.
        QCOMPARE(w.LocList->count(), 1);
        QCOMPARE(w.LID->text(), QStringLiteral("1"));
        // Typing alone starts the edit, with no button pressed, and it locks the list and Add
        // until the edit ends.
        QTest::keyClicks(w.LocName, QStringLiteral(" at all"));
        QVERIFY(w.editing() && !w.LocList->isEnabled() && !w.AddBttn->isEnabled());
        w.SaveBttn->click();
        QCOMPARE(t.messages.last().title, QStringLiteral("Cannot Save"));
        QCOMPARE(t.messages.last().text, QStringLiteral("You cannot modify this sector."));
        QVERIFY(w.editing()); // the refused save leaves the list locked until Cancel
        w.CancelBttn->click();
        QVERIFY(!w.editing());
        QCOMPARE(w.LocName->text(), QStringLiteral("None"));
        w.DelBttn->click();
        QCOMPARE(t.messages.last().title, QStringLiteral("Cannot Delete"));
        QCOMPARE(t.messages.last().text, QStringLiteral("You cannot delete this sector."));
        QCOMPARE(t.book.db().scalar(QStringLiteral("SELECT COUNT(*) FROM bizsectors")).toInt(), 1);
    }

    // Escape does nothing in the regions window: what is typed stays. In the
    // sectors window it is the Cancel button: the edit goes, the window stays
    // (both windows closed on it).
    void escapeInRegionsAndSectors()
    {
        TestSession t;
        Regions regions(t.session);
        regions.show();
        regions.AddBttn->click();
        QTest::keyClicks(regions.CatCodeTxt, QStringLiteral("North"));
        // The key goes to the field first and then to the window itself, so neither route may
        // close the window or clear the name.
        QTest::keyClick(regions.CatCodeTxt, Qt::Key_Escape);
        QTest::keyClick(&regions, Qt::Key_Escape);
        QVERIFY(regions.isVisible());
        QCOMPARE(regions.CatCodeTxt->text(), QStringLiteral("North"));
        Sectors sectors(t.session);
        sectors.show();
        QTest::keyClicks(sectors.LocName, QStringLiteral(" at all"));
        QTest::keyClick(sectors.LocName, Qt::Key_Escape);
        QVERIFY(sectors.isVisible() && !sectors.editing());
        QCOMPARE(sectors.LocName->text(), QStringLiteral("None"));
        QTest::keyClick(sectors.LocName, Qt::Key_Escape); // nothing to drop: it stays
        QVERIFY(sectors.isVisible());
    }

    void sectorsAddedAndDeletedUnlessInUse()
    {
        TestSession t;
        auto& db = t.book.db();
        Sectors w(t.session);
        w.AddBttn->click();
        QVERIFY(w.editing());
        w.SaveBttn->click();
        QCOMPARE(t.messages.last().text, QStringLiteral("Give sector name to save."));
        QTest::keyClicks(w.LocName, QStringLiteral("Textiles"));
        w.SaveBttn->click();
        QVERIFY(!w.editing());
        QCOMPARE(w.LocList->count(), 2);
        QCOMPARE(w.LocName->text(), QStringLiteral("Textiles"));
        const qint64 textiles = w.LID->text().toLongLong();
        // Key 1 belongs to the seed sector, so a key above 1 proves a new row was saved rather
        // than the seed renamed.
        QVERIFY(textiles > 1);

        addCustomer(db, 1, 1, textiles);
        w.DelBttn->click();
        QCOMPARE(t.messages.last().text, QStringLiteral("There have been customers recorded for the selected sector."));
        // There is no WHERE, so every customer moves to sector 1 and Textiles is left unused and
        // can be deleted.
        db.exec(QStringLiteral("UPDATE AccLevel3 SET SectorID = 1"));
        t.messages.answer(Messages::Answer::Yes);
        w.DelBttn->click();
        QCOMPARE(t.messages.last().title, QStringLiteral("Delete Confirmation"));
        QCOMPARE(t.messages.last().text, QStringLiteral("Are you sure, you want to delete this sector?"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM bizsectors")).toInt(), 1);
        QCOMPARE(w.LocList->count(), 1);
    }
};

// The .moc file included below holds the meta-object code of the class, needed here because
// Q_OBJECT stands in a source file and not in a header.
KAVRI_TEST_MAIN(RegionsSectorsTest)
#include "tst_regionssectors.moc"
