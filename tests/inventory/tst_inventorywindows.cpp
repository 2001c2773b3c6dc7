/*
 * Drives the inventory windows as a user would, with clicks and keys, and checks the widgets, the
 * messages shown and the rows written to the database. Each test builds its own TestSession around
 * a fresh test book, fills it where needed with addTools, and then creates the window, which reads
 * the book as it opens. Dialogs are answered through onModal and questions through
 * messages.answer, so both have to be set before the click that raises them. The tests go from the
 * item and service editors through locations, brands and the bulk grids to the finders, the
 * re-order list and the access rights.
 */
#include "inventory/bulksettingswindows.h"
#include "inventory/catalogueeditor.h"
#include "inventory/chartofinventory.h"
#include "inventory/searchitem.h"
#include "inventory/invbelowreorder.h"
#include "inventory/inventorywindows.h"
#include "inventory/masterlistwindows.h"
#include "inventoryfixture.h"
#include "platform/report/preview.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"
#include "support/comboinput.h"
#include "support/testsession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QApplication>
#include <QtTest>

using namespace kavri;
using namespace kavri::inventory;
using kavri::test::addCategory;
using kavri::test::addDocument;
using kavri::test::addItem;
using kavri::test::addSubCategory;

// A signed-in session around a test book, with this area's windows in its catalogue.
struct TestSession : test::TestSession {
    // Registering the windows is what lets a test open them by name through session.open; the
    // names and rights tried further down depend on it.
    TestSession()
    {
        state.BusinessName = "Kavri Traders";
        state.CurrencyCode = "Rs.";
        registerWindows(catalog);
    }
};

namespace {

// After the sub category come re-order level, inactive flag, selling price, purchase price and
// brand, and for A2 also unit and valuation, where 0 is manual cost. So A1 has level 10, sells at
// 300, costs 200 and is of brand 7. Paint has no sub categories and no items, for the tests of
// empty lists, and the service S1 shows which lists take services and which do not.
void addTools(db::Db& db)
{
    db.exec("INSERT INTO Brands (BrandID, BrandName) VALUES (7, 'Stanley')");
    addCategory(db, "101", "Tools");
    addSubCategory(db, "10101", "Hand Tools", "101");
    addSubCategory(db, "10102", "Power Tools", "101");
    addCategory(db, "102", "Paint");
    addItem(db, {"A1", "Hammer", "101", "10101", 10, false, 300, 200, 7});
    addItem(db, {"A2", "Pliers", "101", "10101", 2, false, 25, 19.99, 1, "Pcs", 0});
    addItem(db, {"D1", "Drill", "101", "10102", 1, false, 4500, 4000, 7});
    addSubCategory(db, "REP", "Repairs", "Service");
    addItem(db, {"S1", "Fitting", "Service", "REP", 0, false, 150});
}

// Shows the items window active, as a person has it, and starts a new item,
// A3 Saw, typed into its code and name; false when the window never became
// active.
bool startANewSaw(ModifyInventory& w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    // Focus inside a window, and with it typing into a cell editor or popup, depends on the window
    // being active. The result is handed back so that the calling test can fail with its own
    // QVERIFY.
    if (!QTest::qWaitForWindowActive(&w))
        return false;
    // Add comes first: it clears the item boxes and starts the new record, so text typed before it
    // would go into the item on show.
    w.AddBttn3->click();
    QTest::keyClicks(w.InvTxt[0], "A3");
    QTest::keyClicks(w.InvTxt[1], "Saw");
    return true;
}

QStringList listTexts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Reads the text as displayed, so callers compare formatted figures such as 12.50, in the order
// the model has its rows at that moment.
QStringList gridColumn(const QAbstractItemModel* model, int column)
{
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->data(model->index(r, column), Qt::DisplayRole).toString();
    return out;
}

} // namespace

class InventoryWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // The item editor ------------------------------------------------------

    void anEmptyCatalogueOpensWithTheLowerFramesOff()
    {
        TestSession t;
        ModifyInventory w(t.session);
        QCOMPARE(w.windowTitle(), QStringLiteral("Chart of Inventory"));
        QCOMPARE(w.L1List->count(), 0); // the services' category is not this editor's
        QVERIFY(!w.L2Frame->isEnabled() && !w.L3Frame->isEnabled());
        // The window itself is not shown here, so isVisible would be false for any of its widgets.
        // isHidden tells whether this frame was hidden on its own account.
        QVERIFY(w.SCFrame->isHidden());
        w.SaveBttn->click();
        QCOMPARE(t.messages.last().text, QStringLiteral("Click on Add Button before adding record."));
        w.CancelBttn->click(); // nothing to cancel
        // The one message is from Save. Cancel with nothing being added stays silent, or there
        // would be two.
        QCOMPARE(t.messages.shown().size(), 1);
    }

    // The chart of inventory jumped when its hint line showed or hid, and "Weighted Average Price" was cut.
    void theBoxesStayPutAndNoOptionIsCut()
    {
        TestSession t;
        addTools(t.book.db());
        ModifyInventory w(t.session);
        w.show();
        // Widths and positions are settled by the layout once the window is on screen, so nothing
        // is measured before that.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (QRadioButton* option : w.CostOpt)
            QVERIFY2(option->width() >= option->sizeHint().width(), qPrintable(option->text()));
        const bool hintShown = w.SCFrame->isVisible();
        // The position is taken relative to the window, so a shift of any frame between the button
        // and the window would show.
        const QPoint save = w.SaveBttn3->mapTo(&w, QPoint());
        w.AddBttn2->click(); // a new sub category: the items' frame and its hint go out of use
        QCoreApplication::processEvents();
        // Checks that the hint really did change. If it had not, the unchanged button position
        // below would prove nothing.
        QVERIFY(w.SCFrame->isVisible() != hintShown);
        QCOMPARE(w.SaveBttn3->mapTo(&w, QPoint()), save);
    }

    void aCategoryASubCategoryAndAnItemAreAdded()
    {
        TestSession t;
        ModifyInventory w(t.session);
        w.AddBttn->click();
        QVERIFY(!w.CatCode->isReadOnly());
        QTest::keyClicks(w.CatCode, "101");
        QTest::keyClicks(w.CatCodeTxt, "Tools");
        w.SaveBttn->click();
        QVERIFY(t.messages.isEmpty());
        QVERIFY(w.CatCode->isReadOnly());
        QCOMPARE(listTexts(w.L1List), QStringList{"Tools"});
        // A level opens when the one above it has a saved record: the category opens the sub
        // categories, while items wait for a sub category.
        QVERIFY(w.L2Frame->isEnabled() && !w.L3Frame->isEnabled());

        w.AddBttn2->click();
        // The code is proposed from the category's own: 101 followed by 01, as this is its first
        // sub category.
        QCOMPARE(w.SubCatCode->text(), QStringLiteral("10101"));
        // While a record is being added at this level, the level above and the list beside it are
        // locked, so the new sub category cannot lose its parent halfway.
        QVERIFY(!w.L1Frame->isEnabled() && !w.L2List->isEnabled());
        QTest::keyClicks(w.SubCatCodeTxt, "Hand Tools");
        w.SaveBttn2->click();
        QVERIFY(w.L3Frame->isEnabled());
        QVERIFY(!w.SCFrame->isHidden());

        w.AddBttn3->click();
        QCOMPARE(w.InvTxt[4]->text(), QStringLiteral("Pcs"));
        QCOMPARE(w.InvTxt[3]->text(), QStringLiteral("0.00"));
        QCOMPARE(w.BrandList->currentText(), QStringLiteral("None"));
        // The first option, weighted average, is the default for a new item, and the box for a
        // manual cost is closed with it.
        QVERIFY(w.CostOpt[0]->isChecked() && w.InvTxt[9]->isReadOnly());
        // Finding an item and printing its label need a saved item, so both are off while adding.
        // The last print button stays on.
        QVERIFY(!w.FindBttn->isEnabled() && !w.PrintBttn[6]->isEnabled() && w.PrintBttn[7]->isEnabled());
        QTest::keyClicks(w.InvTxt[0], "A1");
        QTest::keyClicks(w.InvTxt[1], "Hammer");
        w.SaveBttn3->click();
        QVERIFY(t.messages.isEmpty());
        QCOMPARE(listTexts(w.L3List), QStringList{"Hammer"});
        // The sub category was not typed for the item; it comes from the one selected at the level
        // above.
        QCOMPARE(t.book.db().scalar("SELECT SubCatID FROM StockLevel3 WHERE ItemCode = 'A1'").toString(),
                 QStringLiteral("10101"));
        QVERIFY(w.FindBttn->isEnabled() && w.PrintBttn[6]->isEnabled());
    }

    void aRefusedItemSaveKeepsTheNewRow()
    {
        TestSession t;
        addTools(t.book.db());
        ModifyInventory w(t.session);
        w.AddBttn3->click();
        // Typed in small letters on purpose: a1 counts as the same code as the stored A1.
        QTest::keyClicks(w.InvTxt[0], "a1");
        w.SaveBttn3->click();
        QCOMPARE(t.messages.last().text,
                 QStringLiteral("An item is already present with the same item code. Give a different item code."));
        // After a refusal the item is still being added, so what was typed can be corrected and
        // saved again. The argument 2 stands for the item level.
        QVERIFY(w.editor().adding(2));
        w.InvTxt[0]->setText("A3");
        w.InvTxt[1]->setText("Saw");
        w.InvTxt[2]->clear(); // emptied with Backspace
        w.SaveBttn3->click();
        QCOMPARE(t.messages.last().text, QStringLiteral("Enter a numeric purchase price."));
        // Cancel ends the adding and leaves the list with its two saved items.
        w.CancelBttn3->click();
        QVERIFY(!w.editor().adding(2));
        QCOMPARE(listTexts(w.L3List), (QStringList{"Hammer", "Pliers"}));
    }

    // A figure beyond the largest an amount box takes, typed and saved with
    // Ctrl+S while the cursor is still in the box, is refused with the "too
    // large" message: nothing is saved and the box keeps the figure.
    void aFigureTooLargeIsNotSaved_data()
    {
        QTest::addColumn<int>("box");
        QTest::newRow("purchase price") << 2;
        QTest::newRow("selling price") << 3;
        QTest::newRow("re-order level") << 5;
    }

    void aFigureTooLargeIsNotSaved()
    {
        QFETCH(int, box);
        TestSession t;
        addTools(t.book.db());
        ModifyInventory w(t.session);
        QVERIFY(startANewSaw(w));
        QLineEdit* figure = w.InvTxt[box];
        figure->setFocus();
        // Selecting all makes the typed digits replace the figure already in the box instead of
        // joining it.
        figure->selectAll();
        QTest::keyClicks(figure, "99999999999999");
        // Cleared so that the messages looked at below can come from nothing but the save.
        t.messages.clear();
        // The shortcut saves without moving the focus, unlike a click on Save, so a check made
        // when the box loses focus would not have run yet.
        QTest::keyClick(figure, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!t.messages.isEmpty());
        QVERIFY2(t.messages.last().text.contains(QLatin1String("is too large")), qPrintable(t.messages.last().text));
        QCOMPARE(t.book.db().scalar("SELECT COUNT(*) FROM StockLevel3 WHERE ItemCode = 'A3'").toInt(), 0);
        QCOMPARE(figure->text(), QStringLiteral("99999999999999"));
        QVERIFY(figure->hasFocus());
    }

    void theValuationMethodFollowsTheItem()
    {
        TestSession t;
        addTools(t.book.db());
        ModifyInventory w(t.session);
        QCOMPARE(w.InvTxt[0]->text(), QStringLiteral("A1"));
        QCOMPARE(w.BrandList->currentText(), QStringLiteral("Stanley"));
        QVERIFY(w.CostOpt[0]->isChecked() && w.InvTxt[9]->isReadOnly());
        // The option's index and the stored value run opposite ways: the first option is weighted
        // average and saves 1, the second is manual cost and stands for 0. Pliers is stored with
        // 0, so the second option is checked and the cost box opens.
        w.L3List->setCurrentRow(1); // Pliers: manual cost
        QVERIFY(w.CostOpt[1]->isChecked() && !w.InvTxt[9]->isReadOnly());
        QCOMPARE(w.BrandList->currentText(), QStringLiteral("None"));
        w.CostOpt[0]->click();
        QVERIFY(w.InvTxt[9]->isReadOnly());
        // Saves the first option for Pliers, which changes the stored 0 to 1.
        w.SaveBttn3->click();
        QCOMPARE(t.book.db().scalar("SELECT ValuationType FROM StockLevel3 WHERE ItemCode = 'A2'").toInt(), 1);
    }

    void choosingACategoryWithoutSubCategoriesEmptiesTheItems()
    {
        TestSession t;
        addTools(t.book.db());
        ModifyInventory w(t.session);
        w.L1List->setCurrentRow(1); // Paint
        QCOMPARE(w.L2List->count(), 0);
        QCOMPARE(w.L3List->count(), 0);
        // With no sub category to belong to, an item could not be placed, so the whole item frame
        // goes off.
        QVERIFY(!w.L3Frame->isEnabled());
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier); // the item frame is off: nothing
        QVERIFY(t.messages.isEmpty());
    }

    void theKeysOfTheItemLevel()
    {
        TestSession t;
        addTools(t.book.db());
        ModifyInventory w(t.session);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(w.editor().adding(2));
        QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier); // already adding: nothing
        // Still Hammer and Pliers: the item being added does not show in the list before it is
        // saved.
        QCOMPARE(w.L3List->count(), 2);
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        // One message in all, so neither press of Ctrl+N above raised any.
        QCOMPARE(t.messages.shown().size(), 1);
        QCOMPARE(t.messages.last().text, QStringLiteral("Enter item code to save."));
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.editor().adding(2));
        QVERIFY(w.isVisible());
        QTest::keyClick(&w, Qt::Key_Escape); // nothing typed: Escape is still only the Cancel
        QVERIFY(w.isVisible());
    }

    void anItemWithStockLinesIsNotDeleted()
    {
        TestSession t;
        addTools(t.book.db());
        // Gives A1 a stock line, which is enough to make the deletion below refused without a
        // question.
        addDocument(t.book.db(), {91, 1, false, true}, {{"A1", {}, 1.0}});
        ModifyInventory w(t.session);
        w.DelBttn3->click();
        QCOMPARE(t.messages.last().title, QStringLiteral("Cannot Delete"));
        QCOMPARE(t.messages.last().text,
                 QStringLiteral("There have been ledger entries recorded for the selected item, Hammer."));
        w.L3List->setCurrentRow(1);
        // The answer has to be waiting before the click, because the question is asked and
        // answered inside it.
        t.messages.answer(Messages::Answer::Yes);
        w.DelBttn3->click();
        QCOMPARE(t.messages.last().text,
                 QStringLiteral("Are you sure, you want to delete this selected inventory item, Pliers?"));
        QCOMPARE(listTexts(w.L3List), QStringList{"Hammer"});
    }

    void theFinderMovesTheEditorToTheChosenItem()
    {
        TestSession t;
        addTools(t.book.db());
        ModifyInventory w(t.session);
        // Stands in for the user while the finder is up. The value returned is the dialog's
        // result, 1 for accepted and 0 for rejected.
        t.onModal = [](QDialog& dialog) {
            auto* finder = qobject_cast<ChartofInventory*>(&dialog);
            if (!finder)
                return 0;
            QTest::keyClicks(finder->SearchBox, "drill");
            finder->InvGrid_DblClick();
            return 1;
        };
        w.FindBttn->click();
        QCOMPARE(t.windows.opened(), QStringList{"ChartofInventory"});
        // Drill belongs to another sub category than the one on show, so the editor has to change
        // the second level before it can select the item in the third.
        QCOMPARE(w.SubCatCode->text(), QStringLiteral("10102"));
        QCOMPARE(w.InvTxt[0]->text(), QStringLiteral("D1"));
        QCOMPARE(w.L3List->currentItem()->text(), QStringLiteral("Drill"));
    }

    void aFindAsksBeforeDroppingTypedChanges_data()
    {
        QTest::addColumn<bool>("discard");
        QTest::addColumn<QString>("shownCode");
        QTest::newRow("No keeps the edit") << false << "A1";
        QTest::newRow("Yes shows the chosen item") << true << "D1";
    }

    void aFindAsksBeforeDroppingTypedChanges()
    {
        QFETCH(bool, discard);
        QFETCH(QString, shownCode);
        TestSession t;
        addTools(t.book.db());
        ModifyInventory w(t.session);
        w.InvTxt[1]->setFocus();
        // The typed text goes in at the end of the name, making it "Hammer XL". This is the
        // unsaved change that the question is about.
        QTest::keyClicks(w.InvTxt[1], " XL");
        t.onModal = [](QDialog& dialog) {
            auto* finder = qobject_cast<ChartofInventory*>(&dialog);
            QTest::keyClicks(finder->SearchBox, "drill");
            finder->InvGrid_DblClick();
            return 1;
        };
        t.messages.answer(discard ? Messages::Answer::Yes : Messages::Answer::No);
        w.FindBttn->click();
        QCOMPARE(t.messages.last().title, QStringLiteral("Unsaved Changes"));
        QCOMPARE(t.messages.last().text, QStringLiteral("The changes to this document have not been saved. Discard them?"));
        // With No the editor stays on A1, and the name checked below still has the typed letters.
        // With Yes it moves to D1 and the letters are lost.
        QCOMPARE(w.InvTxt[0]->text(), shownCode);
        if (!discard)
            QCOMPARE(w.InvTxt[1]->text(), QStringLiteral("Hammer XL"));
    }

    void theBrandButtonChecksTheBrandsRight()
    {
        TestSession t;
        addTools(t.book.db());
        // 25 is the right for brands, and the item window itself does not need it. The refusal
        // therefore comes from the button and not from opening the editor.
        t.denyOperator(25);
        ModifyInventory w(t.session);
        w.BrandBttn->click();
        QCOMPARE(t.messages.last().title, QStringLiteral("Not Allowed"));
        QCOMPARE(t.messages.last().text, QStringLiteral("You do not have access to Brands"));
        QVERIFY(t.windows.opened().isEmpty());
    }

    void aBrandPickedInTheOpenListIsSaved_data()
    {
        QTest::addColumn<bool>("mouse");
        QTest::newRow("Enter") << false;
        QTest::newRow("mouse") << true;
    }

    void aBrandPickedInTheOpenListIsSaved()
    {
        QFETCH(bool, mouse);
        TestSession t;
        addTools(t.book.db());
        ModifyInventory w(t.session);
        QVERIFY(startANewSaw(w));
        // The pick goes through the open list, by Enter or by mouse, since setting the index from
        // code would skip the handling that a real choice has to pass.
        QVERIFY(test::pickFromPopup(w.BrandList, "Stanley", mouse));
        QCOMPARE(w.BrandList->currentText(), QStringLiteral("Stanley"));
        w.SaveBttn3->click();
        QCOMPARE(t.messages.shown().size(), 0);
        // Brand 7 is Stanley, so the picked name was turned into its id on saving.
        QCOMPARE(t.book.db().scalar("SELECT BrandID FROM StockLevel3 WHERE ItemCode = 'A3'").toInt(), 7);
    }

    void aBrandAddedMeanwhileIsOffered()
    {
        TestSession t;
        addTools(t.book.db());
        ModifyInventory w(t.session);
        t.book.db().exec("INSERT INTO Brands (BrandName) VALUES ('Bosch')");
        // The list was filled when the window was built, before Bosch existed.
        QCOMPARE(w.BrandList->findText("Bosch"), -1);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Taking the focus is what reloads the brands. The item's own brand must survive the
        // reload, which the last check covers.
        w.BrandList->setFocus();
        QVERIFY(w.BrandList->findText("Bosch") >= 0);
        QCOMPARE(w.BrandList->currentText(), QStringLiteral("Stanley"));
    }

    void thePrintButtonsShowTheirLayouts()
    {
        TestSession t;
        addTools(t.book.db());
        ModifyInventory w(t.session);
        QStringList titles;
        QList<bool> rowsOpen;
        t.onModal = [&](QDialog& dialog) {
            titles << dialog.windowTitle();
            // Looks at the rows from inside the dialog, as they must be open while the preview is
            // up and closed once the click returns.
            rowsOpen << w.ListRst.isOpen();
            return 0;
        };
        for (int i = 0; i < 8; ++i)
            w.PrintBttn[i]->click();
        // The first six buttons are three pairs, each a chart followed by a price list, and the
        // last two are the small label and the sheet.
        QCOMPARE(t.windows.opened(), (QStringList{"StockList1", "StockList2", "StockList1", "StockList2", "StockList1",
                                                  "StockList2", "BarCodesPrint", "BarCodesPrint2"}));
        QCOMPARE(titles.first(), QStringLiteral("Chart of Inventory Items"));
        QCOMPARE(rowsOpen, QList<bool>(8, true));
        QVERIFY(!w.ListRst.isOpen());
    }

    void closingTheEditorsAsksForTheItemListAgain()
    {
        TestSession t;
        // Building and deleting the editor is enough; it need not be shown or changed for the
        // refresh to be asked for. The counters add up, so the services editor below brings the
        // items to 2.
        delete new ModifyInventory(t.session);
        QCOMPARE(t.refresh.items, 1);
        QCOMPARE(t.refresh.dashboard, 1);
        delete new ModifyServices(t.session);
        QCOMPARE(t.refresh.items, 2);
    }

    // The services editor ------------------------------------------------------

    void servicesAreKeptUnderTheirCategories()
    {
        TestSession t;
        ModifyServices w(t.session);
        QCOMPARE(w.windowTitle(), QStringLiteral("Chart of Services"));
        QVERIFY(!w.L3Frame->isEnabled());
        w.AddBttn2->click();
        QTest::keyClicks(w.SubCatCode, "REP");
        QTest::keyClicks(w.SubCatCodeTxt, "Repairs");
        w.SaveBttn2->click();
        QVERIFY(w.L3Frame->isEnabled());
        w.AddBttn3->click();
        QCOMPARE(w.InvTxt[3]->text(), QStringLiteral("0.00"));
        QCOMPARE(w.InvTxt[4]->text(), QString()); // services get no unit of their own
        QTest::keyClicks(w.InvTxt[0], "S1");
        // Refused for the missing name, but the code S1 stays in its box, so typing the name alone
        // is enough for the second save.
        w.SaveBttn3->click();
        QCOMPARE(t.messages.last().text, QStringLiteral("Enter service name to save."));
        QTest::keyClicks(w.InvTxt[1], "Fitting");
        w.SaveBttn3->click();
        QCOMPARE(listTexts(w.L3List), QStringList{"Fitting"});
        QCOMPARE(t.book.db().scalar("SELECT CatID FROM StockLevel3 WHERE ItemCode = 'S1'").toString(),
                 QStringLiteral("Service"));
        // The last service and the last service category are both refused, and the message after
        // each click is the refusal, not a question to confirm.
        w.DelBttn3->click();
        QCOMPARE(t.messages.last().text, QStringLiteral("The only service cannot be deleted."));
        w.DelBttn2->click();
        QCOMPARE(t.messages.last().text, QStringLiteral("The only service category cannot be deleted."));
    }

    void typingACategoryCodeShowsItsServices()
    {
        TestSession t;
        addTools(t.book.db());
        addSubCategory(t.book.db(), "WASH", "Washing", "Service");
        ModifyServices w(t.session);
        QCOMPARE(listTexts(w.L2List), (QStringList{"Repairs", "Washing"}));
        QCOMPARE(listTexts(w.L3List), QStringList{"Fitting"});
        w.SubCatCode->clear();
        // WAS is only the beginning of WASH and matches no whole code, so the list of services
        // empties until Cancel brings back the category that was on show.
        QTest::keyClicks(w.SubCatCode, "WAS");
        QCOMPARE(w.L3List->count(), 0);
        w.CancelBttn2->click();
        QCOMPARE(w.SubCatCode->text(), QStringLiteral("REP"));
        QCOMPARE(listTexts(w.L3List), QStringList{"Fitting"});
        t.onModal = [](QDialog&) { return 0; };
        w.PrintBttn[5]->click();
        QCOMPARE(t.windows.opened(), QStringList{"StockList4"});
    }

    // Locations and brands -------------------------------------------------------

    void aLocationIsAddedAndARefusalShown()
    {
        TestSession t;
        InvLocations w(t.session);
        QCOMPARE(listTexts(w.LocList), QStringList{"Main Store"});
        w.AddBttn->click();
        QVERIFY(!w.LocList->isEnabled() && !w.AddBttn->isEnabled());
        w.SaveBttn->click();
        QCOMPARE(t.messages.last().text, QStringLiteral("Give location name to save."));
        QTest::keyClicks(w.LocName, "Back Store");
        QTest::keyClicks(w.LocDesc, "Behind the shop");
        w.SaveBttn->click();
        QVERIFY(w.LocList->isEnabled());
        // The book starts with one location, Main Store, so the new one gets the next number, 2.
        QCOMPARE(t.book.db().scalar("SELECT LocationID FROM StockLocation WHERE LocationName = 'Back Store'").toInt(), 2);
        // Typing into a saved location is enough to start an edit, without any button. The list
        // locks so that another row cannot be chosen over the unsaved text.
        QTest::keyClicks(w.LocName, " 2");
        QVERIFY(!w.LocList->isEnabled()); // an edit waits for Save or Cancel
        w.CancelBttn->click();
        QVERIFY(w.LocList->isEnabled());
        QCOMPARE(t.book.db().scalar("SELECT COUNT(*) FROM StockLocation WHERE LocationName = 'Back Store 2'").toInt(), 0);
    }

    void brandsLeaveOutTheNoBrandRowAndPrintTheirPriceList()
    {
        TestSession t;
        addTools(t.book.db());
        InvBrands w(t.session);
        QCOMPARE(listTexts(w.LocList), QStringList{"Stanley"});
        w.PrintBttn[1]->click();
        QCOMPARE(t.windows.opened(), QStringList{"StockList3"});
        QVERIFY(!w.ListRst.isOpen());
        // Adding leaves no saved brand on show, so the print button that follows has no id to
        // print for, and the count of opened windows stays at 1.
        w.AddBttn->click();
        w.PrintBttn[1]->click(); // no saved brand shown: nothing
        QCOMPARE(t.windows.opened().size(), 1);
        QTest::keyClicks(w.LocName, "Bosch");
        w.SaveBttn->click();
        // The list is in order of name, so Bosch comes before Stanley although it was added later.
        QCOMPARE(listTexts(w.LocList), (QStringList{"Bosch", "Stanley"}));
    }

    // Bulk settings ---------------------------------------------------------------

    void theReorderGridRefusesATextAndSavesANumber()
    {
        TestSession t;
        addTools(t.book.db());
        InvReorderSettings w(t.session);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(gridColumn(w.Grid->model(), 0), (QStringList{"A1", "A2", "D1"})); // no service
        // Column 1 holds the name and cannot be edited; the re-order level in column 3 can.
        QVERIFY(!(w.Grid->model()->flags(w.Grid->model()->index(0, 1)) & Qt::ItemIsEditable));
        const QModelIndex level = w.Grid->model()->index(0, 3);
        w.Grid->setCurrentIndex(level);
        w.Grid->edit(level);
        // The view may destroy its cell editor when an edit ends. A QPointer turns null then, so
        // the check after Return can tell a closed editor from one still open.
        QPointer<QLineEdit> editor = w.Grid->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "abc");
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(editor && editor->isVisible()); // refused: still editing, with its message
        QCOMPARE(t.messages.last().text, QStringLiteral("Re-Order Level Quantity must be a numeric figure."));
        QCOMPARE(editor->text(), QStringLiteral("abc"));
        t.messages.clear();
        editor->selectAll();
        QTest::keyClicks(editor, "12.5");
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(gridColumn(w.Grid->model(), 3).first(), QStringLiteral("12.50"));
        // The grid already shows 12.50 while the table still has 10: values taken in a cell stay
        // in the model until Save writes them.
        QCOMPARE(t.book.db().scalar("SELECT ReorderLevel FROM StockLevel3 WHERE ItemCode = 'A1'").toDouble(), 10.0);
        w.SaveBttn->click();
        QCOMPARE(t.book.db().scalar("SELECT ReorderLevel FROM StockLevel3 WHERE ItemCode = 'A1'").toDouble(), 12.5);
        QVERIFY(t.messages.isEmpty());
    }

    // Enter in a value cell goes on to the next row's value, never to the
    // cells of codes and names that take nothing.
    void enterGoesToTheNextValue()
    {
        TestSession t;
        addTools(t.book.db());
        InvReorderSettings w(t.session);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Grid->setFocus();
        w.Grid->setCurrentIndex(w.Grid->model()->index(0, 3));
        // Typing a digit on the cell opens its editor with that digit in it. The focus is then in
        // the editor, which is why the next key goes to the focus widget and not to the grid.
        QTest::keyClick(w.Grid, Qt::Key_5);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(w.Grid->currentIndex().row(), 1);
        QCOMPARE(w.Grid->currentIndex().column(), 3);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("8"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Both levels came from typing alone: 10 became 5 and 2 became 8, without the second cell
        // being chosen by hand.
        QCOMPARE(gridColumn(w.Grid->model(), 3).mid(0, 2), (QStringList{"5.00", "8.00"}));
    }

    // Tab in a value cell takes the value and goes on to the window's next
    // control, as Tab from the grid itself does: Tab went from cell to cell
    // through every item and never reached Save.
    void tabTakesTheValueAndLeavesTheGrid()
    {
        TestSession t;
        addTools(t.book.db());
        InvReorderSettings w(t.session);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Grid->setFocus();
        w.Grid->setCurrentIndex(w.Grid->model()->index(0, 3));
        QTest::keyClick(w.Grid, Qt::Key_7);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(gridColumn(w.Grid->model(), 3).first(), QStringLiteral("7.00"));
        // The grid's children count as the grid here, because a cell editor is one of them and
        // would otherwise pass as another control.
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget() != w.Grid
                && !w.Grid->isAncestorOf(QApplication::focusWidget()));
        // The second half repeats Tab with no cell being edited, and it has to leave the grid in
        // the same way.
        w.Grid->setFocus();
        QTest::keyClick(w.Grid, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != w.Grid && !w.Grid->isAncestorOf(QApplication::focusWidget()));
    }

    void theListsChooseTheRows()
    {
        TestSession t;
        addTools(t.book.db());
        InvPrices w(t.session);
        QVERIFY(!w.CatList->isEnabled() && !w.BrandList->isEnabled());
        w.ItemOpt[2]->click();
        // All three items remain, as choosing the brand option alone does not yet say which brand.
        QCOMPARE(w.Grid->model()->rowCount(), 3); // no brand picked yet: the rows stay
        w.BrandList->setCurrentIndex(w.BrandList->findText("Stanley"));
        // The handler is called directly, in place of a user's pick from the list. Stanley leaves
        // A1 and D1, as Pliers has no brand.
        w.BrandList_Click();
        QCOMPARE(gridColumn(w.Grid->model(), 0), (QStringList{"A1", "D1"}));
        w.CatList->setCurrentIndex(w.CatList->findText("Paint"));
        w.CatList_Click(); // its option is not chosen: nothing
        QCOMPARE(w.Grid->model()->rowCount(), 2);
    }

    void anotherSelectionAsksBeforeDroppingTypedValues()
    {
        TestSession t;
        addTools(t.book.db());
        InvReorderSettings w(t.session);
        // Setting the value through the model's edit role counts as a typed change, without
        // opening a cell editor.
        w.Grid->model()->setData(w.Grid->model()->index(0, 3), 7.0, Qt::EditRole);
        // Paint is set while the first option is still chosen, so the rows do not change yet. It
        // takes effect once the second option is accepted.
        w.CatList->setCurrentIndex(w.CatList->findText("Paint"));
        t.messages.answer(Messages::Answer::No);
        w.ItemOpt[1]->click();
        QCOMPARE(t.messages.last().title, QStringLiteral("Unsaved Changes"));
        QVERIFY(w.ItemOpt[0]->isChecked() && !w.CatList->isEnabled()); // the rows on show stay, and their option
        QCOMPARE(gridColumn(w.Grid->model(), 3).first(), QStringLiteral("7.00"));
        t.messages.answer(Messages::Answer::Yes);
        w.ItemOpt[1]->click();
        QCOMPARE(w.Grid->model()->rowCount(), 0); // Paint has no items
        QCOMPARE(t.messages.shown().size(), 2);
        w.ItemOpt[0]->click(); // nothing typed: no question
        QCOMPARE(t.messages.shown().size(), 2);
        // The 7 that was dropped has not come back: the rows were read again and show the stored
        // level of 10.
        QCOMPARE(gridColumn(w.Grid->model(), 3).first(), QStringLiteral("10.00"));
    }

    void theMarginUpdatesAndCancelDrops()
    {
        TestSession t;
        addTools(t.book.db());
        InvPrices w(t.session);
        w.UpdateBttn->click();
        QCOMPARE(t.messages.last().title, QStringLiteral("Cannot Update"));
        QCOMPARE(t.messages.last().text, QStringLiteral("Enter profit margin in numeric."));
        QTest::keyClicks(w.ProfitTxt, "15");
        w.UpdateBttn->click();
        // The margin is put on the purchase price and the old selling price plays no part: 200
        // gives 230, 19.99 gives 22.9885 and shows as 22.99, and 4000 gives 4600.
        QCOMPARE(gridColumn(w.Grid->model(), 4), (QStringList{"230.00", "22.99", "4600.00"}));
        w.CancelBttn->click();
        QCOMPARE(gridColumn(w.Grid->model(), 4), (QStringList{"300.00", "25.00", "4500.00"}));
        // Neither the update nor the cancel wrote anything, so the stored price is still 300.
        QCOMPARE(t.book.db().scalar("SELECT SellingPrice FROM StockLevel3 WHERE ItemCode = 'A1'").toDouble(), 300.0);
    }

    void theValuationGridSwitchesOnADoubleClick()
    {
        TestSession t;
        addTools(t.book.db());
        InvValuation w(t.session);
        QCOMPARE(gridColumn(w.Grid->model(), 2),
                 (QStringList{"Weighted Average Cost", "Manual Cost", "Weighted Average Cost"}));
        w.Grid->setCurrentIndex(w.Grid->model()->index(1, 2));
        // Switches the current row alone. Pliers goes from manual to weighted average, so all
        // three rows are the same before the next button is used.
        w.Grid_DblClick();
        QCOMPARE(gridColumn(w.Grid->model(), 2)[1], QStringLiteral("Weighted Average Cost"));
        w.PPBttn->click();
        // This button sets the method for all rows at once, whatever they had before.
        QCOMPARE(gridColumn(w.Grid->model(), 2), QStringList(3, "Manual Cost"));
        w.SaveBttn->click();
        // Manual cost is stored as 0. The three are the items of the grid; the service S1 is not
        // in it and is not counted.
        QCOMPARE(t.book.db().scalar("SELECT COUNT(*) FROM StockLevel3 WHERE ValuationType = 0").toInt(), 3);
    }

    void aRefusedBatchIsReported()
    {
        TestSession t;
        addTools(t.book.db());
        InvReorderSettings w(t.session);
        w.Grid->model()->setData(w.Grid->model()->index(1, 3), 3.0, Qt::EditRole);
        // Another connection deletes the item after the grid has read it, as a second user might.
        // The row must also be a changed one, which is why A2's level is edited first.
        t.book.openAnother()->exec("DELETE FROM StockLevel3 WHERE ItemCode = 'A2'");
        w.SaveBttn->click();
        QCOMPARE(t.messages.last().title, QStringLiteral("Cannot Save"));
        QVERIFY(t.messages.last().text.startsWith("The item A2 (Pliers) has been deleted by another user."));
    }

    // Finders and the re-order list -----------------------------------------------------

    void theFinderNarrowsAndSorts()
    {
        TestSession t;
        addTools(t.book.db());
        ChartofInventory f(t.book.db(), t.messages);
        QCOMPARE(gridColumn(f.InvGrid->model(), 0), (QStringList{"A1", "A2", "D1"})); // no service
        f.InvGrid_HeadClick(1);
        QCOMPARE(gridColumn(f.InvGrid->model(), 1), (QStringList{"Drill", "Hammer", "Pliers"}));
        f.InvGrid_HeadClick(6); // the brand name does not sort
        QCOMPARE(gridColumn(f.InvGrid->model(), 1), (QStringList{"Drill", "Hammer", "Pliers"}));
        // No name or code contains "stan"; the match is on the brand, Stanley. The rows keep the
        // order by name chosen above, so Drill comes before Hammer.
        QTest::keyClicks(f.SearchBox, "stan");
        QCOMPARE(gridColumn(f.InvGrid->model(), 0), (QStringList{"D1", "A1"}));
        QTest::keyClicks(f.SearchBox, "x");
        QCOMPARE(f.visibleRows(), 0);
        // The text is back to "stan", which found two rows before, but an emptied list does not
        // fill again by itself.
        QTest::keyClick(f.SearchBox, Qt::Key_Backspace); // an empty list waits for Refresh
        QCOMPARE(f.visibleRows(), 0);
        // With no row to choose, a double click must not close the finder as accepted, or the
        // caller would go on without an item.
        f.InvGrid_DblClick();
        QVERIFY(f.result() != QDialog::Accepted);
        f.RefBttn->click();
        // Refresh undoes the sorting as well as the search: the rows are in order of code again
        // and the box is empty.
        QCOMPARE(gridColumn(f.InvGrid->model(), 0), (QStringList{"A1", "A2", "D1"}));
        QCOMPARE(f.SearchBox->text(), QString());
    }

    void theSearchListsItemsAndServices()
    {
        TestSession t;
        addTools(t.book.db());
        addDocument(t.book.db(), {22}, {{"A1", 5.0, {}}, {"S1", 2.0, {}}});
        SearchItem w(t.session, "");
        QCOMPARE(gridColumn(w.ItemGrid->model(), 0), (QStringList{"A1", "A2", "D1", "S1"}));
        // Items without stock lines show a blank, not 0.00, so A2 and D1 are empty here.
        QCOMPARE(gridColumn(w.ItemGrid->model(), 7), (QStringList{"5.00", "", "", "2.00"})); // the service: its own lines
        QCOMPARE(gridColumn(w.ItemGrid->model(), 6)[2], QStringLiteral("4,500.00"));
    }

    void theSearchReadsTheDashboardsBox()
    {
        TestSession t;
        addTools(t.book.db());
        // Starts at a value no model returns, so a search window that did not open cannot be
        // mistaken for one that opened with no rows.
        int rows = -1;
        t.onModal = [&](QDialog& dialog) {
            if (auto* search = qobject_cast<SearchItem*>(&dialog))
                rows = search->gridModel().rowCount();
            return 0;
        };
        showSearchItem(t.session, "drill");
        QCOMPARE(t.windows.opened(), QStringList{"SearchItem"});
        QCOMPARE(rows, 1);
    }

    void theReorderWindowListsPrintsAndKeepsItsMode()
    {
        TestSession t;
        addTools(t.book.db());
        // A1 now has 50 in hand against a level of 10 and drops out. A2 and D1 have nothing
        // against levels of 2 and 1, so they are listed.
        addDocument(t.book.db(), {22}, {{"A1", 50.0, {}}});
        QWidget* w = t.session.open("InvBelowReorder", 188);
        auto* list = qobject_cast<InvBelowReorder*>(w);
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QStringLiteral("Inventory Below Re-Order Level"));
        QCOMPARE(gridColumn(list->DetailGrid->model(), 0), (QStringList{"A2", "D1"}));
        QCOMPARE(gridColumn(list->DetailGrid->model(), 4), (QStringList{"0.00", "0.00"}));
        list->PrintBttn->click();
        QCOMPARE(t.windows.opened(), (QStringList{"InvBelowReorder", "InvBelowReorderRep"}));
        // The print must give its rows back when its preview closes, here the ones kept in the
        // session's state.
        QVERIFY(!t.state.ReportRst.isOpen());
        // The test deletes the window it got from open while the session is still there, as the
        // window works on that session.
        delete w;
    }

    void everyWindowIsInTheCatalogueAndChecksItsRight_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("refusal");
        // Items and services share one right, 22, and so have the same refusal. The other windows
        // have one each.
        QTest::newRow("items") << "ModifyInventory" << 22 << "You do not have access to Items and Services";
        QTest::newRow("services") << "ModifyServices" << 22 << "You do not have access to Items and Services";
        QTest::newRow("brands") << "InvBrands" << 25 << "You do not have access to Brands";
        QTest::newRow("locations") << "InvLocations" << 26 << "You do not have access to Stock Locations";
        QTest::newRow("prices") << "InvPrices" << 28 << "You do not have access to Price Settings";
        QTest::newRow("re-order levels") << "InvReorderSettings" << 32 << "You do not have access to Re-Order Level Settings";
        QTest::newRow("valuation") << "InvValuation" << 34 << "You do not have access to Cost Valuation Method";
        QTest::newRow("below re-order") << "InvBelowReorder" << 188 << "You do not have access to Items Below Re-Order Level";
    }

    void everyWindowIsInTheCatalogueAndChecksItsRight()
    {
        QFETCH(QString, window);
        QFETCH(int, right);
        QFETCH(QString, refusal);
        TestSession t;
        // Checked before the open below, so that a null result means the right was refused and not
        // that the name is unknown.
        QVERIFY(t.catalog.has(window));
        t.denyOperator(right);
        QVERIFY(!t.session.open(window, right));
        QCOMPARE(t.messages.last().text, refusal);
        QVERIFY(t.windows.opened().isEmpty());
    }

    void theNewItemButtonOpensTheEditor()
    {
        TestSession t;
        openItemEditor(t.session);
        QCOMPARE(t.windows.opened(), QStringList{"ModifyInventory"});
        // The right is taken away after one successful opening. The count staying at 1 then shows
        // that the second call opened nothing.
        t.denyOperator(22);
        openItemEditor(t.session);
        QCOMPARE(t.windows.opened().size(), 1);
        QCOMPARE(t.messages.last().title, QStringLiteral("Not Allowed"));
    }
};

// As in the other test, the moc output is included after the class because the class is defined in
// a source file.
KAVRI_TEST_MAIN(InventoryWindowsTest)
#include "tst_inventorywindows.moc"
