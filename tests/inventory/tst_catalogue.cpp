/*
 * Checks the rules for adding, renaming and deleting categories, sub-categories, items and
 * services, and for saving locations and brands. Items and services are two views of the same
 * tables, told apart by the built-in category "Service", so many tests look at how one view treats
 * the other's codes and rows. Every test builds its own book, so none depends on what another has
 * stored. An outcome that converts to true is a refusal; the tests compare its message, often the
 * box it points to, and then the table, to see that nothing was written.
 */
#include "inventory/catalogue.h"
#include "inventory/masterlists.h"
#include "inventoryfixture.h"
#include "support/testbook.h"

#include <QtTest>

using namespace kavri;
using namespace kavri::inventory;
using kavri::test::addCategory;
using kavri::test::addDocument;
using kavri::test::addItem;
using kavri::test::addSubCategory;

// Lets Box be a column type in the data tables, whose values travel through QVariant. The macro
// has to stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(kavri::inventory::Box)

namespace {

// A category 101 with one sub-category 10101 and one item A1.
void addTools(db::Db& db)
{
    addCategory(db, QStringLiteral("101"), QStringLiteral("Tools"));
    addSubCategory(db, QStringLiteral("10101"), QStringLiteral("Hand Tools"), QStringLiteral("101"));
    // The fields left out take the defaults of ItemRow: active, no brand, prices of 0, unit Pcs
    // and weighted average.
    addItem(db, {QStringLiteral("A1"), QStringLiteral("Hammer"), QStringLiteral("101"), QStringLiteral("10101")});
}

// An entry that passes the save checks as it is, because newItemEntry fills the other boxes with
// their defaults. Tests then spoil or change single boxes. It is meant for a new item; a test that
// edits a stored one also sets storedCode.
ItemEntry item(const QString& code, const QString& name)
{
    ItemEntry e = newItemEntry(QStringLiteral("101"), QStringLiteral("10101"));
    e.code = code;
    e.name = name;
    return e;
}

// The catalogue of the services under the built-in category.
Catalogue services(db::Db& db)
{
    return Catalogue(db, CatalogueKind::services());
}

} // namespace

class CatalogueTest : public QObject {
    Q_OBJECT

private slots:
    void subCategoryCodes_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("proposed");
        // A proposed code is the category's code followed by a two-digit number, so category 101
        // starts with 10101.
        QTest::newRow("first of a category") << "101" << QStringList{} << "10101";
        // The highest number counts, not the last one added or the first gap: with 01, 07 and 03
        // in use the next is 08, although 02 is free.
        QTest::newRow("after the highest") << "101" << QStringList{"10101", "10107", "10103"} << "10108";
        // Once 99 is in use there is no next number, even though 02 to 98 are free, and the
        // proposal is empty.
        QTest::newRow("full") << "101" << QStringList{"10101", "10199"} << "";
        QTest::newRow("letters") << "AB" << QStringList{} << "AB01";
        // The number is counted up as a number and keeps its two digits, so AB09 is followed by
        // AB10.
        QTest::newRow("letters, after 09") << "AB" << QStringList{"AB09"} << "AB10";
    }

    void subCategoryCodes()
    {
        QFETCH(QString, category);
        QFETCH(QStringList, existing);
        QFETCH(QString, proposed);
        test::TestBook book;
        addCategory(book.db(), category, QStringLiteral("Category"));
        for (const QString& code : existing)
            addSubCategory(book.db(), code, code, category);
        // The lookup takes nothing but the category's code and has to read the codes in use from
        // the book.
        QCOMPARE(Catalogue(book.db()).nextSubCategoryCode(category), proposed);
    }

    void categorySaveRefusals_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<bool>("hasRow");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Box>("box");
        // With neither a row to edit nor an Add begun there is nothing to save into, and this is
        // reported before the empty code and name are looked at.
        QTest::newRow("no row, no Add") << false << false << "" << "" << "Click on Add Button before adding record."
                                        << Box::CategoryCode;
        QTest::newRow("no code") << true << true << "" << "Tools" << "Enter category code to save." << Box::CategoryCode;
        QTest::newRow("no name") << true << true << "102" << "" << "Enter inventory category name to save."
                                 << Box::CategoryName;
        const QString taken = "A category is already present with the same code. Give a different code.";
        QTest::newRow("code taken") << true << true << "101" << "More Tools" << taken << Box::CategoryCode;
        // The services' category is a row of the same table, so its code is taken although this
        // view does not manage services.
        QTest::newRow("the services' code") << true << true << "Service" << "Mine" << taken << Box::CategoryCode;
        // Codes are compared without regard to letter case, so SERVICE clashes with Service.
        QTest::newRow("taken in other letters") << true << true << "SERVICE" << "Mine" << taken << Box::CategoryCode;
    }

    void categorySaveRefusals()
    {
        QFETCH(bool, adding);
        QFETCH(bool, hasRow);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(Box, box);
        test::TestBook book;
        addTools(book.db());
        // The fourth argument is the code the row is stored under, left empty here because these
        // rows stand for new categories.
        const SaveOutcome o = Catalogue(book.db()).saveCategory(adding, hasRow, code, QString(), name);
        QVERIFY(o);
        QCOMPARE(o->failure, (Failure{"Cannot Save", message}));
        QCOMPARE(o->box, box);
        // The two are 101 and the built-in services' category; a refused save must not have added
        // a third.
        QCOMPARE(book.db().scalar("SELECT COUNT(*) FROM StockLevel1").toInt(), 2);
    }

    void categoryIsAddedAndRenamed()
    {
        test::TestBook book;
        Catalogue c(book.db());
        // While adding, hasRow may be false: the first record of a level is added when there is no
        // row to stand on.
        QVERIFY(!c.saveCategory(true, false, "AB", QString(), "Abrasives"));
        // The typed and the stored code are equal here, and a category must not clash with its own
        // code when its name alone changes.
        QVERIFY(!c.saveCategory(false, true, "AB", "AB", "Abrasives and Polish"));
        QCOMPARE(book.db().scalar("SELECT CatName FROM StockLevel1 WHERE CatID = 'AB'").toString(),
                 QStringLiteral("Abrasives and Polish"));
    }

    void subCategorySaveRefusals_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<bool>("hasRow");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("no row, no Add") << false << false << "10102" << "Power" << "Click on Add Button before adding record.";
        // An empty code is reported as a full category and not as a missing code, because the
        // proposal for a new sub-category comes out empty once number 99 is used.
        QTest::newRow("category full")
            << true << true << "" << "Power" << "You have added maximum number of sub categories in the selected main category.";
        QTest::newRow("no name") << true << true << "10102" << "" << "Enter sub inventory category name to save.";
        QTest::newRow("code taken")
            << true << true << "10101" << "Power" << "A sub category is already present with the same code. Give a different code.";
    }

    void subCategorySaveRefusals()
    {
        QFETCH(bool, adding);
        QFETCH(bool, hasRow);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, message);
        test::TestBook book;
        addTools(book.db());
        // The last argument is the main category that the sub-category belongs to.
        const SaveOutcome o = Catalogue(book.db()).saveSubCategory(adding, hasRow, code, QString(), name, "101");
        QVERIFY(o);
        QCOMPARE(o->failure.text, message);
        QCOMPARE(book.db().scalar("SELECT COUNT(*) FROM StockLevel2").toInt(), 1);
    }

    void itemSaveRefusalsInOrder_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Box>("box");
        QTest::newRow("code") << "code" << "" << "Enter item code to save." << Box::ItemCode;
        // A1 is stored in capitals, so this row also shows that item codes are compared without
        // regard to letter case.
        QTest::newRow("code taken") << "code" << "a1"
                                    << "An item is already present with the same item code. Give a different item code."
                                    << Box::ItemCode;
        QTest::newRow("name") << "name" << "" << "Enter item name to save." << Box::ItemName;
        // The typed text is not used for this row; the test clears brandId instead, as if no brand
        // were selected.
        QTest::newRow("brand") << "brand" << "" << "Select correct brand name." << Box::Brand;
        // Emptying a price box is not the same as typing 0: the save refuses it.
        QTest::newRow("purchase price emptied") << "purchase" << "" << "Enter a numeric purchase price."
                                                << Box::PurchasePrice;
        QTest::newRow("selling price") << "selling" << "12.5.1" << "Enter a numeric selling price." << Box::SellingPrice;
        QTest::newRow("unit") << "unit" << "" << "Enter measurement unit to save." << Box::Unit;
        QTest::newRow("re-order quantity") << "reorder" << "x" << "Enter a numeric re-order quantity."
                                           << Box::ReorderLevel;
        // The text has to be a plain number; a fraction is not worked out.
        QTest::newRow("valuation cost") << "cost" << "1/2" << "Enter a numeric valuation cost." << Box::ValuationCost;
    }

    // Each row breaks one box of an item that is otherwise good, and every
    // box after it too: the first check that fails is the one reported.
    void itemSaveRefusalsInOrder()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(Box, box);
        test::TestBook book;
        addTools(book.db());
        ItemEntry e = item("B1", "Saw");
        // This list is the order in which saveItem is expected to check the boxes. It has to be
        // kept in step with the checks, because the loop below uses it to decide which boxes to
        // spoil.
        const QStringList order = {"code", "name", "brand", "purchase", "selling", "unit", "reorder", "cost"};
        // Starts one place after the tested box. For "unit", at index 5, the re-order quantity and
        // the cost become "abc" while the boxes before it stay good. If saveItem looked at the
        // cost before the unit, the wrong message would come back and the row would fail.
        for (qsizetype i = order.indexOf(field) + 1; i < order.size(); ++i) {
            if (order[i] == "name") e.name.clear();
            if (order[i] == "brand") e.brandId = QVariant();
            if (order[i] == "purchase") e.purchasePrice = "abc";
            if (order[i] == "selling") e.sellingPrice = "abc";
            if (order[i] == "unit") e.unit.clear();
            if (order[i] == "reorder") e.reorderLevel = "abc";
            if (order[i] == "cost") e.valuationCost = "abc";
        }
        // The tested box itself is set after the loop. The code appears here alone because it is
        // first in the order and so comes after no other box.
        if (field == "code") e.code = typed;
        if (field == "name") e.name = typed;
        if (field == "brand") e.brandId = QVariant();
        if (field == "purchase") e.purchasePrice = typed;
        if (field == "selling") e.sellingPrice = typed;
        if (field == "unit") e.unit = typed;
        if (field == "reorder") e.reorderLevel = typed;
        if (field == "cost") e.valuationCost = typed;
        const SaveOutcome o = Catalogue(book.db()).saveItem(true, true, e);
        QVERIFY(o);
        QCOMPARE(o->failure, (Failure{"Cannot Save", message}));
        QCOMPARE(o->box, box);
        // Still A1 alone, so B1 was not written with some of its values.
        QCOMPARE(book.db().scalar("SELECT COUNT(*) FROM StockLevel3").toInt(), 1);
    }

    void saveWithoutAddOnAnEmptyLevel()
    {
        test::TestBook book;
        // The entry itself is complete, so the refusal can come from the two flags alone: no Add
        // begun and no row to edit.
        const SaveOutcome o = Catalogue(book.db()).saveItem(false, false, item("B1", "Saw"));
        QVERIFY(o);
        QCOMPARE(o->failure.text, QStringLiteral("Click on Add Button before adding record."));
    }

    void aNewItemStoresTheDefaultsOfItsBoxes()
    {
        test::TestBook book;
        addTools(book.db());
        // Nothing but code and name was typed, so the values checked below come from newItemEntry
        // and from the save.
        QVERIFY(!Catalogue(book.db()).saveItem(true, true, item("B1", "Saw")));
        const db::RowSet r = book.db().rows("SELECT * FROM StockLevel3 WHERE ItemCode = 'B1'");
        QCOMPARE(r.count(), 1);
        QCOMPARE(r.value(u"PurchasePrice").toDouble(), 0.0);
        QCOMPARE(r.value(u"SellingPrice").toDouble(), 0.0);
        QCOMPARE(r.value(u"ReorderLevel").toDouble(), 0.0);
        QCOMPARE(r.value(u"Unit").toString(), QStringLiteral("Pcs"));
        QCOMPARE(r.value(u"BrandID").toInt(), 1);
        QCOMPARE(r.value(u"PackPcs").toInt(), 1);
        // 1 is weighted average, the method a new item starts with.
        QCOMPARE(r.value(u"ValuationType").toInt(), 1);
        // Status is 0 for an active item and 1 for an inactive one.
        QCOMPARE(r.value(u"Status").toInt(), 0);
        QCOMPARE(r.value(u"CatID").toString(), QStringLiteral("101"));
        QCOMPARE(r.value(u"SubCatID").toString(), QStringLiteral("10101"));
    }

    void theThreeSellingPricesAreTheTypedPrice()
    {
        test::TestBook book;
        addTools(book.db());
        ItemEntry e = item("B1", "Saw");
        // Thousands separators are accepted and the amount is rounded to two decimals: 1,250.505
        // is stored as 1250.51.
        e.sellingPrice = "1,250.505";
        // Parentheses mean a negative amount, so (3) is stored as -3, in both cost columns.
        e.valuationCost = "(3)";
        e.weightedAverage = false;
        e.inactive = true;
        QVERIFY(!Catalogue(book.db()).saveItem(true, true, e));
        const db::RowSet r = book.db().rows("SELECT * FROM StockLevel3 WHERE ItemCode = 'B1'");
        // There is one selling price box but three price columns, and the save has to fill all
        // three with the same amount.
        for (const auto column : {u"SellingPrice", u"sellingprice2", u"sellingprice3"})
            QCOMPARE(r.value(column).toDouble(), 1250.51);
        QCOMPARE(r.value(u"valuationCost1").toDouble(), -3.0);
        QCOMPARE(r.value(u"ValuationCost2").toDouble(), -3.0);
        QCOMPARE(r.value(u"ValuationType").toInt(), 0);
        QCOMPARE(r.value(u"Status").toInt(), 1);
    }

    void anExistingItemKeepsOrChangesItsCode()
    {
        test::TestBook book;
        addTools(book.db());
        addItem(book.db(), {"A2", "Pliers", "101", "10101"});
        Catalogue c(book.db());
        ItemEntry e = item("A1", "Hammer");
        // storedCode says which row is edited, while code holds what is typed in the box. Here
        // they are equal, so the save must not report the item's own code as taken.
        e.storedCode = "A1";
        e.sellingPrice = "99";
        QVERIFY(!c.saveItem(false, true, e));
        QCOMPARE(book.db().scalar("SELECT SellingPrice FROM StockLevel3 WHERE ItemCode = 'A1'").toDouble(), 99.0);

        // A2 belongs to another item, so changing A1 into it is refused and the row stays as it
        // was.
        e.code = "A2";
        const SaveOutcome taken = c.saveItem(false, true, e);
        QVERIFY(taken);
        QCOMPARE(taken->failure.text,
                 QStringLiteral("An item is already present with the same item code. Give a different item code."));

        // storedCode is still A1, because the refused save changed nothing in the book. A9 is
        // free, so the row is renamed: the counts below find one A9 and no A1, which rules out a
        // copy under the new code.
        e.code = "A9";
        QVERIFY(!c.saveItem(false, true, e));
        QCOMPARE(book.db().scalar("SELECT COUNT(*) FROM StockLevel3 WHERE ItemCode = 'A9'").toInt(), 1);
        QCOMPARE(book.db().scalar("SELECT COUNT(*) FROM StockLevel3 WHERE ItemCode = 'A1'").toInt(), 0);
    }

    void theCodeOfAnItemWithStockLinesStays()
    {
        test::TestBook book;
        addTools(book.db());
        // By position: type 91, FYID 1, not cancelled, InvLedger set, then one line with 2 of A1
        // going out. That single line is enough to fix the item's code.
        addDocument(book.db(), {91, 1, false, true}, {{"A1", QVariant(), 2.0}}); // a quotation line
        // Typed code A7 against stored code A1, that is, an attempt to rename the item.
        ItemEntry e = item("A7", "Hammer");
        e.storedCode = "A1";
        const SaveOutcome o = Catalogue(book.db()).saveItem(false, true, e);
        QVERIFY(o);
        QCOMPARE(o->failure, (Failure{"Cannot Save", "There have been ledger entries recorded for the selected item, "
                                                     "Hammer. Its item code cannot be changed."}));
        QCOMPARE(o->box, Box::ItemCode);
        // With the old code typed back in, the same entry saves, so stock lines lock the code and
        // not the rest of the item.
        e.code = "A1"; // its other boxes still save
        e.sellingPrice = "5";
        QVERIFY(!Catalogue(book.db()).saveItem(false, true, e));
    }

    void deleteRefusals()
    {
        test::TestBook book;
        Catalogue c(book.db());
        // These checks are told by the caller what is on the screen: whether there is a category,
        // or how many sub-categories or items there are. With none there is nothing to delete,
        // whatever the other arguments say.
        QCOMPARE(c.checkDeleteCategory(false, {}), (Outcome{Failure{"No Category", "There is no category to be deleted."}}));
        QCOMPARE(c.checkDeleteSubCategory(0, 0),
                 (Outcome{Failure{"No Sub Category", "There is no sub categories to be deleted."}}));
        QCOMPARE(c.checkDeleteItem(0, {}, {}),
                 (Outcome{Failure{"No Item Found", "There is no inventory item to be deleted."}}));
        addTools(book.db());
        QCOMPARE(c.checkDeleteCategory(true, "101")->text,
                 QStringLiteral("There have been sub categories present in this category. Delete them before deleting it."));
        const QString hasItems = "There have been items present in this sub category. Delete them before deleting it.";
        // The two numbers are the sub-categories in the list and the items in the selected one;
        // one item is enough for a refusal.
        QCOMPARE(c.checkDeleteSubCategory(1, 1)->text, hasItems);
        // The delete is given the code alone, so it has to find A1 in the book itself. This guards
        // against counts that were right when the list was shown and are out of date when the
        // delete runs.
        QCOMPARE(c.deleteSubCategory("10101"), Outcome{cannotDelete(hasItems)}); // read again from the book
        QCOMPARE(book.db().scalar("SELECT COUNT(*) FROM StockLevel2").toInt(), 1);
    }

    void anItemOnOneQuotationLineStays()
    {
        test::TestBook book;
        addTools(book.db());
        // Neither the cancelled state nor the kind of document matters; any line that names the
        // item keeps it, as deleting it would leave that line without its item.
        addDocument(book.db(), {91, 1, true, true}, {{"A1", QVariant(), 1.0}}); // cancelled, not moving stock
        Catalogue c(book.db());
        const Failure refusal{"Cannot Delete", "There have been ledger entries recorded for the selected item, Hammer."};
        QCOMPARE(c.checkDeleteItem(1, "A1", "Hammer"), Outcome{refusal});
        // The delete repeats the check, so a caller that goes straight to it is refused with the
        // same message.
        QCOMPARE(c.deleteItem("A1", "Hammer"), Outcome{refusal});
        QCOMPARE(book.db().scalar("SELECT COUNT(*) FROM StockLevel3").toInt(), 1);
    }

    void deletesGoLevelByLevel()
    {
        test::TestBook book;
        addTools(book.db());
        Catalogue c(book.db());
        QCOMPARE(c.deleteItemQuestion("Hammer"),
                 QStringLiteral("Are you sure, you want to delete this selected inventory item, Hammer?"));
        // Works from the bottom up, item, then sub-category, then category, because a level is
        // refused while it still holds rows of the level below.
        QVERIFY(!c.checkDeleteItem(1, "A1", "Hammer"));
        QVERIFY(!c.deleteItem("A1", "Hammer"));
        QVERIFY(!c.deleteSubCategory("10101"));
        QVERIFY(!c.deleteCategory("101"));
        QCOMPARE(book.db().scalar("SELECT COUNT(*) FROM StockLevel1").toInt(), 1); // the services' category
    }

    // Services ------------------------------------------------------------------

    void serviceCategoryRefusals_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<bool>("hasRow");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("no row, no Add") << false << false << "R" << "Repairs" << "Click on Add Button before adding record.";
        QTest::newRow("no code") << true << true << "" << "Repairs" << "Enter sub inventory category code to save.";
        QTest::newRow("no name") << true << true << "R" << "" << "Enter sub inventory category name to save.";
        const QString taken = "A category is already present with the same code. Give a different code.";
        // Sub-categories of items and of services share one table and one set of codes, so 10101
        // cannot be used again for a service category.
        QTest::newRow("an item sub-category's code") << true << true << "10101" << "Repairs" << taken;
        // Clashes with REP, which the test stores before saving, as letter case is ignored here
        // too.
        QTest::newRow("another letter case") << true << true << "rep" << "Repairs" << taken;
    }

    void serviceCategoryRefusals()
    {
        QFETCH(bool, adding);
        QFETCH(bool, hasRow);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, message);
        test::TestBook book;
        addTools(book.db());
        addSubCategory(book.db(), "REP", "Repairs", "Service");
        // Unlike the save of an item sub-category, this one is given no main category.
        const SaveOutcome o = services(book.db()).saveSubCategory(adding, hasRow, code, QString(), name);
        QVERIFY(o);
        QCOMPARE(o->failure, (Failure{"Cannot Save", message}));
    }

    void aServiceCategoryMayRenameItsCode()
    {
        test::TestBook book;
        addSubCategory(book.db(), "REP", "Repairs", "Service");
        addItem(book.db(), {"S1", "Fitting", "Service", "REP"});
        Catalogue s = services(book.db());
        // Typed and stored code are the same, which must not count as a clash.
        QVERIFY(!s.saveSubCategory(false, true, "REP", "REP", "Repairs")); // its own code
        // A new code has to be carried over to the services filed under the old one. Without that,
        // S1 would still point to REP, which no longer exists, and would belong to no category.
        QVERIFY(!s.saveSubCategory(false, true, "RPR", "REP", "Repairs"));
        QCOMPARE(book.db().scalar("SELECT SubCatID FROM StockLevel3 WHERE ItemCode = 'S1'").toString(),
                 QStringLiteral("RPR"));
    }

    void serviceRefusals_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message");
        // The name is empty and the price is no number as well, so the row also shows that the
        // code is checked first. The rows below mend one box at a time, which fixes the order as
        // code, code taken, name, price.
        QTest::newRow("no code") << "" << "" << "x" << "Enter service code to save.";
        const QString taken = "A service is already present with the same service code. Give a different service code.";
        // Items and services share a table too, so the code of the item A1 is taken for a service,
        // in small letters as well.
        QTest::newRow("an item's code") << "a1" << "" << "x" << taken;
        QTest::newRow("a service's code") << "S1" << "" << "x" << taken;
        QTest::newRow("no name") << "S2" << "" << "x" << "Enter service name to save.";
        QTest::newRow("price") << "S2" << "Fitting" << "x" << "Enter a numeric selling price.";
    }

    void serviceRefusals()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(QString, message);
        test::TestBook book;
        addTools(book.db());
        addSubCategory(book.db(), "REP", "Repairs", "Service");
        addItem(book.db(), {"S1", "Fitting", "Service", "REP"});
        // A plain entry, not one from newItemEntry; the test sets just the boxes that matter for a
        // service.
        ItemEntry e;
        e.code = code;
        e.name = name;
        e.sellingPrice = price;
        e.subCatId = "REP";
        const SaveOutcome o = services(book.db()).saveItem(true, true, e);
        QVERIFY(o);
        QCOMPARE(o->failure, (Failure{"Cannot Save", message}));
    }

    void aSavedServiceCarriesNoStockValues()
    {
        test::TestBook book;
        addSubCategory(book.db(), "REP", "Repairs", "Service");
        ItemEntry e;
        e.code = "S2";
        e.name = "Fitting";
        e.sellingPrice = "150";
        e.subCatId = "REP";
        e.inactive = true;
        // The service catalogue has to ignore this price; the stored purchase price is expected to
        // be 0 and not 99.
        e.purchasePrice = "99"; // not a service's to set
        QVERIFY(!services(book.db()).saveItem(true, true, e));
        const db::RowSet r = book.db().rows("SELECT * FROM StockLevel3 WHERE ItemCode = 'S2'");
        QCOMPARE(r.value(u"BrandID").toInt(), 1);
        QCOMPARE(r.value(u"PurchasePrice").toDouble(), 0.0);
        QCOMPARE(r.value(u"ReorderLevel").toDouble(), 0.0);
        QCOMPARE(r.value(u"valuationCost1").toDouble(), 0.0);
        QCOMPARE(r.value(u"ValuationCost2").toDouble(), 0.0);
        QCOMPARE(r.value(u"PackPcs").toInt(), 1);
        QCOMPARE(r.value(u"ValuationType").toInt(), 1);
        QCOMPARE(r.value(u"Status").toInt(), 1);
        // The test gives the entry no main category; the service catalogue files the row under its
        // own.
        QCOMPARE(r.value(u"CatID").toString(), QStringLiteral("Service"));
        // As with items, the one typed price goes into all three price columns.
        for (const auto column : {u"SellingPrice", u"sellingprice2", u"sellingprice3"})
            QCOMPARE(r.value(column).toDouble(), 150.0);
    }

    void serviceDeleteRefusals()
    {
        test::TestBook book;
        addSubCategory(book.db(), "REP", "Repairs", "Service");
        addItem(book.db(), {"S1", "Fitting", "Service", "REP"});
        addItem(book.db(), {"S2", "Tuning", "Service", "REP"});
        Catalogue s = services(book.db());
        // The numbers are again the rows in the list and the services in the selected category,
        // both supplied by the caller.
        QCOMPARE(s.checkDeleteSubCategory(0, 0),
                 (Outcome{Failure{"No Sub Category", "There is no sub categories to be deleted."}}));
        // One category must remain for services, so the last is refused even when it is empty.
        // Items have no such rule: their last sub-category can be deleted.
        QCOMPARE(s.checkDeleteSubCategory(1, 0),
                 (Outcome{Failure{"Cannot Delete", "The only service category cannot be deleted."}}));
        // With two categories the rule about the last one no longer applies, and the service
        // inside the category decides.
        QCOMPARE(s.checkDeleteSubCategory(2, 1)->text,
                 QStringLiteral("There have been service present in this category. Delete them before deleting it."));
        QVERIFY(!s.checkDeleteSubCategory(2, 0));
        QCOMPARE(s.checkDeleteItem(0, {}, {}),
                 (Outcome{Failure{"No Item Found", "There is no inventory item to be deleted."}}));
        // The book holds two services, but the check goes by the count it is given, and 1 means
        // that this is the last one.
        QCOMPARE(s.checkDeleteItem(1, "S1", "Fitting"),
                 (Outcome{Failure{"Cannot Delete", "The only service cannot be deleted."}}));
        // Type 32, FYID 1, cancelled, with one of S1 going out; a cancelled document still counts
        // as an entry for the service.
        addDocument(book.db(), {32, 1, true}, {{"S1", QVariant(), 1.0}});
        QCOMPARE(s.checkDeleteItem(2, "S1", "Fitting"),
                 (Outcome{Failure{"Cannot Delete", "There have been ledger entries recorded for the selected service, Fitting."}}));
        // S2 is on no document line, so it can go although S1 cannot.
        QVERIFY(!s.deleteItem("S2", "Tuning"));
        QCOMPARE(s.deleteItemQuestion("Tuning"),
                 QStringLiteral("Are you sure, you want to delete this selected inventory service, Tuning?"));
    }

    // Both catalogues share the tables: neither deletes the other's rows, and a
    // category that holds rows is refused by the delete itself as well.
    void eachCatalogueDeletesOnlyItsOwnRows()
    {
        test::TestBook book;
        addTools(book.db());
        addSubCategory(book.db(), "10102", "Power Tools", "101");
        addSubCategory(book.db(), "REP", "Repairs", "Service");
        addSubCategory(book.db(), "WASH", "Washing", "Service");
        addItem(book.db(), {"S1", "Fitting", "Service", "REP"});
        Catalogue items(book.db());
        Catalogue s = services(book.db());
        // A delete aimed at the other catalogue's row reports no failure, yet it must remove
        // nothing; the row counts below are what proves it.
        QVERIFY(!items.deleteItem("S1", "Fitting"));
        // WASH and 10102 hold no items. They are spared because they belong to the other
        // catalogue, and not because a full category is refused.
        QVERIFY(!items.deleteSubCategory("WASH"));
        QVERIFY(!s.deleteItem("A1", "Hammer"));
        QVERIFY(!s.deleteSubCategory("10102"));
        QCOMPARE(book.db().scalar("SELECT COUNT(*) FROM StockLevel3").toInt(), 2);
        // These are 10101, 10102, REP and WASH, so none of the four deletes above reached a row.
        QCOMPARE(book.db().scalar("SELECT COUNT(*) FROM StockLevel2").toInt(), 4);
        // REP belongs to this catalogue but holds S1, so now there is a refusal and not a silent
        // pass.
        QCOMPARE(s.deleteSubCategory("REP"),
                 Outcome{cannotDelete("There have been service present in this category. Delete them before deleting it.")});
        // The same code that the item catalogue left alone is deleted here, which brings the count
        // from 4 to 3.
        QVERIFY(!s.deleteSubCategory("WASH"));
        QCOMPARE(book.db().scalar("SELECT COUNT(*) FROM StockLevel2").toInt(), 3);
    }

    // Locations and brands ------------------------------------------------------

    void aNewLocationNeverTakesAKeyInUse()
    {
        test::TestBook book;
        db::Db& db = book.db();
        // Keys 1 (the seed's), 2 and 5: a count of rows would give 4, then 5.
        db.insert("StockLocation", {"LocationID", "LocationName"}, {2, "Shop"});
        db.insert("StockLocation", {"LocationID", "LocationName"}, {5, "Yard"});
        MasterLists lists(db);
        QList<qint64> keys;
        for (const char* name : {"Van", "Van", " "}) { // names need not be unique; blanks are a name
            // The null id marks a location that is not stored yet. The save writes the new key
            // back into row, which is why row is a named variable and can be read afterwards.
            NamedRow row{QVariant(), name, QString()};
            QVERIFY(!lists.saveLocation(true, true, row));
            keys << row.id.toLongLong();
        }
        // Three locations from before and three new ones make six different keys; a reused key
        // would lower the count.
        QCOMPARE(db.scalar("SELECT COUNT(DISTINCT LocationID) FROM StockLocation").toInt(), 6);
        // New keys lie above the highest one in use, 5, so the free keys 3 and 4 are not filled.
        for (qint64 key : keys)
            QVERIFY(key > 5);
    }

    void masterListRefusals()
    {
        test::TestBook book;
        MasterLists lists(book.db());
        NamedRow empty;
        // An empty name is refused, while the location test above stores a name made of one blank,
        // so the check does not trim what was typed.
        QCOMPARE(lists.saveLocation(true, true, empty), (Outcome{Failure{"Cannot Save", "Give location name to save."}}));
        QCOMPARE(lists.saveBrand(true, true, empty), (Outcome{Failure{"Cannot Save", "Give brand name to save."}}));
        NamedRow named{QVariant(), "Acme", QString()};
        QCOMPARE(lists.saveBrand(false, false, named),
                 (Outcome{Failure{"Cannot Save", "Click on Add Button before adding record."}}));
        QVERIFY(!lists.saveBrand(true, true, named));
        // Key 1 belongs to the built-in no-brand row, so a new brand must get a higher one.
        QVERIFY(named.id.toLongLong() > 1);
        named.name = "Acme Tools";
        // The id set by the first save now points to the stored brand, so this save renames that
        // row and does not add a second.
        QVERIFY(!lists.saveBrand(false, true, named));
        QCOMPARE(book.db().scalar("SELECT BrandName FROM Brands WHERE BrandID = ?", {named.id}).toString(),
                 QStringLiteral("Acme Tools"));
    }
};

KAVRI_GUILESS_TEST_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
