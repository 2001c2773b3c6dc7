/*
 * Drives the production window and the bill of material window through their own widgets and
 * checks what they show and store. Each test builds a Fixture of its own, which adds items and
 * costs to the test database and registers both windows; the session then opens them by name.
 * Typed lines and button clicks go in, and the outcome is read back from the boxes, the recorded
 * messages and the Transactions table. Order matters where the windows meet: a bill has to be
 * saved before the production window can import it, and the product line has to be typed before
 * the import is clicked.
 */
#include "documents/common/window/findwindow.h"
#include "documents/common/model/itemdocument.h"
#include "documents/common/window/itemgrid.h"
#include "documents/production/billofmaterialwindow.h"
#include "documents/production/productionwindow.h"
#include "documents/production/productionwindows.h"
#include "platform/db/db.h"
#include "platform/ui/picklist.h"
#include "support/testsession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>

#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

namespace {

// The focus chain from the first box, each widget that Tab reaches read as
// the control it belongs to.
QList<QWidget*> focusChain(QWidget* first, const QList<QWidget*>& expected)
{
    QList<QWidget*> seen = {first};
    // The walk ends when the chain comes round to the first widget or when as many controls are
    // seen as expected. A control that has lost its tab stop therefore leaves a list that differs
    // from the expected one, and the caller's QCOMPARE shows where.
    for (QWidget* at = first->nextInFocusChain(); at != first && seen.size() < expected.size();
         at = at->nextInFocusChain()) {
        if (!(at->focusPolicy() & Qt::TabFocus))
            continue;
        // A control such as a grid or a date box can hold inner widgets that take Tab themselves,
        // so an inner widget counts as the control around it. The check against the last entry
        // folds neighbours of one control into a single entry; a control met again after another
        // one is listed twice, which breaks the comparison. A tab stop outside the expected
        // controls adds nothing.
        for (QWidget* e : expected)
            if ((e == at || e->isAncestorOf(at)) && seen.constLast() != e)
                seen << e;
    }
    return seen;
}

} // namespace

// The wiring of the production window and the bill of material window:
// their boxes, the import, the save and the prints, Ctrl+P, the find windows
// and the menu's catalogue.
class ProductionWindowsTest : public QObject {
    Q_OBJECT

    // Components A-1 (cost 40) and B-2 (cost 12.5), the product P-1, both
    // windows in the catalogue, opened in a main window's area.
    struct Fixture : test::TestSession {
        // The items and their costs are written before reloadLists(), so that whatever it reads
        // from the database already includes them. The catalogue and the area are set last, ahead
        // of any call to session.open().
        Fixture()
        {
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            test::addItem(db(), QStringLiteral("B-2"), QStringLiteral("Bracket"), 50, QStringLiteral("Doz"));
            test::addItem(db(), QStringLiteral("P-1"), QStringLiteral("Pump"), 500);
            db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 40 WHERE ItemCode = 'A-1'"));
            db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 12.5 WHERE ItemCode = 'B-2'"));
            reloadLists();
            registerProductionWindows(catalog);
            windows.setArea(&area);
        }
        // Gives null when the session opens no window or one of another type. The fixed date keeps
        // the vouchers independent of the day on which the test runs.
        ProductionWindow* production()
        {
            auto* w = qobject_cast<ProductionWindow*>(session.open(QStringLiteral("Production")));
            if (w)
                w->TrDate->setDate(QDate(2026, 8, 10));
            return w;
        }
        BillOfMaterialWindow* bill() { return qobject_cast<BillOfMaterialWindow*>(session.open(QStringLiteral("BillofMaterial"))); }
        // Writes the cells with the edit role, as a grid's editor does when it commits. The code
        // goes first and a rate last, so a given rate has the final word; without one the line
        // keeps the rate the model gives it, as where 4 of B-2 come to 50.00 at the cost of 12.5.
        // A failed QVERIFY here leaves only this helper, and the calling test goes on.
        static void typeLine(ItemGrid& grid, int row, const QString& code, const QString& qty, const QString& rate = {})
        {
            auto& m = grid.linesModel();
            QVERIFY(m.setData(m.index(row, ItemDocument::ItemCodeCol), code, Qt::EditRole));
            QVERIFY(m.setData(m.index(row, ItemDocument::QuantityCol), qty, Qt::EditRole));
            if (!rate.isEmpty())
                QVERIFY(m.setData(m.index(row, ItemDocument::RateCol), rate, Qt::EditRole));
        }
        // A recipe of one pump: 2 anchor bolts at 40, labour 3, overhead 1.
        void saveBill(BillOfMaterialWindow& w)
        {
            // The Tab moves out of the code box as a user would, before the component line is
            // typed. The recipe then costs 2 x 40 + 3 + 1 = 84 for one pump, the figure that later
            // tests build on. Nothing is checked here, so a caller that depends on the save has to
            // look at the messages or the count.
            QTest::keyClicks(w.ICode, QStringLiteral("P-1"));
            QTest::keyClick(w.ICode, Qt::Key_Tab);
            typeLine(*w.Grid, 0, QStringLiteral("A-1"), QStringLiteral("2"));
            w.Labour->selectAll(); // as entering the box does
            QTest::keyClicks(w.Labour, QStringLiteral("3"));
            w.FOH->selectAll();
            QTest::keyClicks(w.FOH, QStringLiteral("1"));
            w.SaveBttn->click();
        }
        // Filters on the type alone, so documents of every financial year are counted.
        int count(int type) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ?"), {type}).toInt(); }
        // A member of the derived struct, so it is destroyed before the TestSession base and the
        // database and session that the base provides.
        QMdiArea area;
    };

private slots:
    void productionOpensOnANewVoucher()
    {
        Fixture f;
        auto* w = f.production();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Production & Assembly"));
        QCOMPARE(w->FrameOut->title(), QStringLiteral("FINISHED PRODUCT"));
        QCOMPARE(w->FrameIn->title(), QStringLiteral("PROCESS COMPONENTS"));
        QCOMPARE(w->DocNo->text(), QStringLiteral("1"));
        // The product grid has a single row because a voucher makes one product, while the
        // component grid offers 500.
        QCOMPARE(w->GridOut->model()->rowCount(), 1);
        QCOMPARE(w->GridIn->model()->rowCount(), 500);
        for (QLineEdit* b : {w->TotL, w->TotFOH, w->TotOS, w->TotM, w->TotCOP})
            QCOMPARE(b->text(), QStringLiteral("0.00"));
        QCOMPARE(w->IHead[0]->currentText(), QStringLiteral("Purchases"));
        QCOMPARE(w->IHead[1]->currentText(), QStringLiteral("Finished Goods Produced"));
        QCOMPARE(w->IHead[0]->count(), 3);
        QCOMPARE(w->LocationList->currentText(), QStringLiteral("Main Store"));
        // The order of these captions is also the index that printsAfterTheSave uses to pick a
        // button: 0 is "Print" and 1 is "Voucher".
        QStringList prints;
        for (QPushButton* b : w->PrintBill)
            prints << b->text();
        QCOMPARE(prints, (QStringList{"Print", "Voucher"}));
        // Opening the window asks for the costs to be refreshed exactly once.
        QCOMPARE(f.refresh.costs, 1);
    }

    // Lines typed in both grids move the totals; the import fills the
    // components and prices the product; the save posts them.
    void importAndSave()
    {
        Fixture f;
        auto* b = f.bill();
        QVERIFY(b);
        f.saveBill(*b);
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        QCOMPARE(f.count(tran::BillOfMaterial), 1);
        // The two columns together hold the labour of 3 and the overhead of 1 typed in saveBill.
        // Only the sum is compared, so this line does not tell which column holds which.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT Tax1 + Tax2 FROM Transactions WHERE TranType = 95")).toDouble(), 4.0);
        auto* w = f.production();
        // This component is typed so that the import has something to replace: 4 x 12.5 gives
        // 50.00 now, and after the import the first row holds A-1 and the second is empty.
        Fixture::typeLine(*w->GridIn, 0, QStringLiteral("B-2"), QStringLiteral("4"));
        QCOMPARE(w->TotM->text(), QStringLiteral("50.00"));
        Fixture::typeLine(*w->GridOut, 0, QStringLiteral("P-1"), QStringLiteral("10"));
        w->ImportBttn->click();
        QVERIFY(f.messages.isEmpty());
        QCOMPARE(w->GridIn->model()->index(0, ItemDocument::ItemCodeCol).data().toString(), QStringLiteral("A-1"));
        QCOMPARE(w->GridIn->model()->index(1, ItemDocument::ItemCodeCol).data().toString(), QString());
        // The recipe for one pump is multiplied by the 10 typed: labour 3 x 10 = 30, overhead 1 x
        // 10 = 10, material 2 x 40 x 10 = 800, together 840. The value of goods made shows the
        // same 840, so the import has also priced the product, at 84 each, and the save below is
        // accepted.
        QCOMPARE(w->TotL->text(), QStringLiteral("30.00"));
        QCOMPARE(w->TotFOH->text(), QStringLiteral("10.00"));
        QCOMPARE(w->TotM->text(), QStringLiteral("800.00"));
        QCOMPARE(w->TotCOP->text(), QStringLiteral("840.00"));
        QCOMPARE(w->TotCGM->text(), QStringLiteral("840.00"));
        QVERIFY(w->AmtWords->text().contains(QLatin1String("eight hundred forty")));
        w->SaveBttn->click();
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        QCOMPARE(f.count(tran::Production), 1);
        // After a successful save the window moves on to a new voucher with the next number.
        QCOMPARE(w->DocNo->text(), QStringLiteral("2"));
    }

    void importWithoutProductSays()
    {
        Fixture f;
        auto* w = f.production();
        // Neither a product nor a quantity has been typed, so the import has no recipe to look up
        // and answers with a message instead.
        w->ImportBttn->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Select Correct Product"));
        QCOMPARE(f.messages.last().text,
                 QStringLiteral("Select a correct product with quantity greater than 0 to import components."));
    }

    void refusalShowsItsMessage()
    {
        Fixture f;
        auto* w = f.production();
        // One bolt costs 40 but the pump is valued at 39, so cost and value differ by 1 and the
        // save is refused. The zero count shows that nothing was stored along with the message.
        Fixture::typeLine(*w->GridIn, 0, QStringLiteral("A-1"), QStringLiteral("1"));
        Fixture::typeLine(*w->GridOut, 0, QStringLiteral("P-1"), QStringLiteral("1"), QStringLiteral("39"));
        w->SaveBttn->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Cannot Save"));
        QCOMPARE(f.messages.last().text,
                 QStringLiteral("Total cost of goods produced must be equal to total value of goods manufactured."));
        QCOMPARE(f.count(tran::Production), 0);
    }

    // Ctrl+P saves and prints the note once; "Voucher" the accounting voucher.
    void printsAfterTheSave_data()
    {
        QTest::addColumn<bool>("ctrlP");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("layout");
        // The button column is not used in this row, since the key press takes the place of the
        // click.
        QTest::newRow("Ctrl+P") << true << 0 << "ProdAssembly";
        QTest::newRow("Print") << false << 0 << "ProdAssembly";
        QTest::newRow("Voucher") << false << 1 << "Voucher2";
    }

    void printsAfterTheSave()
    {
        QFETCH(bool, ctrlP);
        QFETCH(int, button);
        QFETCH(QString, layout);
        Fixture f;
        // Built directly instead of through session.open(), so it is a window of its own outside
        // the area. Declared after the fixture, it is destroyed before the session it was given.
        ProductionWindow window(f.session);
        auto* w = &window;
        w->TrDate->setDate(QDate(2026, 8, 10));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        Fixture::typeLine(*w->GridIn, 0, QStringLiteral("A-1"), QStringLiteral("1"));
        // The rate of 40 equals the cost of the one bolt, which the save demands; the 39 in
        // refusalShowsItsMessage is turned down.
        Fixture::typeLine(*w->GridOut, 0, QStringLiteral("P-1"), QStringLiteral("1"), QStringLiteral("40"));
        if (ctrlP) {
            // The key goes to the grid because the shortcut has to work while the focus is inside
            // a child control, not just on the window itself.
            w->GridIn->setFocus();
            QTest::keyClick(w->GridIn, Qt::Key_P, Qt::ControlModifier);
        } else {
            w->PrintBill[button]->click();
        }
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        QCOMPARE(f.count(tran::Production), 1);
        // Exactly one opening of the layout is expected, so a key press that is handled twice
        // fails here. The checks after it show that the print's row set has been closed again and
        // that the window stands on the next voucher.
        QCOMPARE(f.windows.opened().count(layout), 1);
        QCOMPARE(f.state.PrintTranType, int(tran::Production));
        QVERIFY(!f.state.PrintRst.isOpen());
        QCOMPARE(w->DocNo->text(), QStringLiteral("2"));
    }

    // The find windows: production vouchers of the year, bills of every year.
    void findWindows()
    {
        Fixture f;
        auto* b = f.bill();
        f.saveBill(*b);
        auto* w = f.production();
        Fixture::typeLine(*w->GridOut, 0, QStringLiteral("P-1"), QStringLiteral("2"));
        w->ImportBttn->click();
        QTest::keyClicks(w->Desc, QStringLiteral("Second batch"));
        w->SaveBttn->click();
        QCOMPARE(f.count(tran::Production), 1);
        // A recipe saved while another year was signed in.
        f.db().exec(QStringLiteral("INSERT INTO FinancialYear (FYID, FinancialYearStart, FinancialYearEnd, Abbreviation)"
                                   " VALUES (2, '2027-07-01', '2028-06-30', '2027-28')"));
        // Moves the saved bill into the second year, while the production voucher stays in its
        // own. The bill must still turn up below, which shows that its search is not limited to
        // the year signed in.
        f.db().exec(QStringLiteral("UPDATE Transactions SET FYID = 2 WHERE TranType = 95"));
        QStringList seen;
        // Stands in for the user in each modal dialog. A dialog that is not a find window is
        // rejected and adds nothing to the list, so the comparison at the end fails if the
        // expected window did not come.
        f.onModal = [&](QDialog& dialog) {
            auto* find = qobject_cast<FindWindow*>(&dialog);
            if (!find)
                return int(QDialog::Rejected);
            seen << find->windowTitle() << QString::number(find->rowCount());
            QStringList items;
            for (int i = 0; i < find->ColList->count(); ++i)
                items << find->ColList->itemText(i);
            seen << items.join(QLatin1Char(','));
            // Both windows offer five columns, so it is "Outsource Party" that tells them apart:
            // production searches column 3, the remarks, and the bill searches column 1, the
            // product code. The search texts differ in case from the stored "Second batch" and
            // "P-1", so a match also shows that case is ignored.
            find->ColList->setCurrentIndex(find->ColList->count() == 5 && items.contains("Outsource Party") ? 3 : 1);
            find->ValueBox->setText(find->windowTitle() == QLatin1String("Find Bill of Material") ? QStringLiteral("p-")
                                                                                                  : QStringLiteral("BATCH"));
            find->FindBttn_Click();
            seen << QString::number(find->rowCount());
            // The found row has to be selected before it is opened; the dialog's result then goes
            // back to the window that asked for it.
            find->TranGrid->selectRow(0);
            find->OpenFoundTransaction();
            return find->result();
        };
        w->EditBttn->click();
        QCOMPARE(w->Desc->text(), QStringLiteral("Second batch"));
        b->EditBttn->click();
        QCOMPARE(seen, (QStringList{"Find Production & Assembly", "1", "Serial No.,Date,Outsource Party,Remarks,Amount", "1",
                                    "Find Bill of Material", "1", "Serial No.,Product Code,Product Name,Remarks,Amount",
                                    "1"}));
        QCOMPARE(b->ICode->text(), QStringLiteral("P-1"));
        QCOMPARE(b->IName->text(), QStringLiteral("Pump"));
        // 2 x 40 + 3 + 1 = 84, worked out again from the recipe that was opened.
        QCOMPARE(b->TotalCost->text(), QStringLiteral("84.00"));
    }

    void billWindowRefusesAProductOfItsOwn()
    {
        Fixture f;
        auto* b = f.bill();
        QCOMPARE(b->windowTitle(), QStringLiteral("Bill of Materials"));
        // isVisibleTo() tells whether the box would show if its window did, so the check does not
        // depend on the window being on screen.
        QVERIFY(!b->TrDate->isVisibleTo(b));
        QTest::keyClicks(b->ICode, QStringLiteral("P-1"));
        QTest::keyClick(b->ICode, Qt::Key_Tab);
        QCOMPARE(b->IName->text(), QStringLiteral("Pump"));
        QCOMPARE(b->UnitBox->text(), QStringLiteral("Pcs"));
        Fixture::typeLine(*b->Grid, 0, QStringLiteral("P-1"), QStringLiteral("1"));
        b->SaveBttn->click();
        QCOMPARE(f.messages.last().text, QStringLiteral("A product cannot be a component of itself. Remove P-1 from the components."));
        QCOMPARE(f.count(tran::BillOfMaterial), 0);
    }

    // A recipe describes one unit of its product: the quantity box shows 1
    // for a new recipe and takes no typing; a recipe of an older book shows
    // the quantity it keeps, and its save keeps it.
    void billQuantityIsLocked()
    {
        Fixture f;
        auto* b = f.bill();
        QCOMPARE(b->QtyBox->text(), QStringLiteral("1"));
        QVERIFY(b->QtyBox->isReadOnly());
        QCOMPARE(b->QtyBox->focusPolicy(), Qt::ClickFocus); // no tab stop; a click lands there, and no key
        b->QtyBox->setFocus(); // with the cursor put there, keys change nothing
        QTest::keyClicks(b->QtyBox, QStringLiteral("57"));
        QTest::keyClick(b->QtyBox, Qt::Key_Backspace);
        QCOMPARE(b->QtyBox->text(), QStringLiteral("1"));
        f.saveBill(*b);
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        // Reads the column again at every call, so the stored quantity can be compared before and
        // after the second save.
        const auto quantity = [&] {
            return f.db().scalar(QStringLiteral("SELECT AdditionalTax FROM Transactions WHERE TranType = 95")).toDouble();
        };
        QCOMPARE(quantity(), 1.0);
        // Puts a quantity into the row that the locked box would not accept, as an older book may
        // hold. Going back one record then has to show 7, and saving must not reset it to 1.
        f.db().exec(QStringLiteral("UPDATE Transactions SET AdditionalTax = 7 WHERE TranType = 95"));
        b->PrevBttn->click();
        QCOMPARE(b->ICode->text(), QStringLiteral("P-1"));
        QCOMPARE(b->QtyBox->text(), QStringLiteral("7"));
        b->SaveBttn->click();
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        QCOMPARE(quantity(), 7.0);
        QCOMPARE(b->QtyBox->text(), QStringLiteral("1")); // the new recipe after the save
    }

    // Escape in the product's list closes it and keeps what was typed; in
    // the box itself it empties the box.
    void escapeInTheProductList()
    {
        Fixture f;
        f.area.resize(1024, 768);
        f.area.show();
        // hasFocus() is true only in the active window, so the area has to be shown and activated
        // before the focus checks below mean anything.
        QApplication::setActiveWindow(&f.area);
        QVERIFY(QTest::qWaitForWindowActive(&f.area));
        auto* b = f.bill();
        b->ICode->setFocus();
        QTest::keyClicks(b->ICode, QStringLiteral("P-1"));
        PickList* list = nullptr;
        // A window can have several pick list controllers; the one wanted is attached to the
        // product code box.
        for (auto* picker : b->findChildren<PickListController*>())
            if (picker->box() == b->ICode)
                list = picker->list();
        QVERIFY(list);
        // The list may open a moment after the typing, so this polls instead of checking once.
        // Key_Down then moves the focus into the list, and the first Escape is sent there and the
        // second to the box.
        QTRY_VERIFY(list->isVisible());
        QTest::keyClick(b->ICode, Qt::Key_Down);
        QVERIFY(list->hasFocus());
        QTest::keyClick(list, Qt::Key_Escape);
        QVERIFY(!list->isVisible());
        QVERIFY(b->ICode->hasFocus());
        QCOMPARE(b->ICode->text(), QStringLiteral("P-1"));
        QCOMPARE(b->IName->text(), QStringLiteral("Pump"));
        QTest::keyClick(b->ICode, Qt::Key_Escape);
        QCOMPARE(b->ICode->text(), QString());
        QCOMPARE(b->IName->text(), QString());
        QVERIFY(f.messages.isEmpty());
    }

    // "(250)" typed as the bill's overheads became +250 instead of a refused negative overhead.
    void overheadsInBracketsAreNegativeAndRefused()
    {
        Fixture f;
        auto* b = f.bill();
        QTest::keyClicks(b->ICode, QStringLiteral("P-1"));
        QTest::keyClick(b->ICode, Qt::Key_Tab);
        Fixture::typeLine(*b->Grid, 0, QStringLiteral("A-1"), QStringLiteral("2"));
        b->FOH->selectAll();
        QTest::keyClicks(b->FOH, QStringLiteral("(250)"));
        // The brackets stay in the box as typed. The save reads them as a minus sign, finds an
        // overhead below zero and stores nothing.
        QCOMPARE(b->FOH->text(), QStringLiteral("(250)"));
        b->SaveBttn->click();
        QCOMPARE(f.messages.last().text,
                 QStringLiteral("Estimated labour cost and factory overheads cannot be less than zero."));
        QCOMPARE(f.count(tran::BillOfMaterial), 0);
    }

    void tabOrder()
    {
        Fixture f;
        auto* w = f.production();
        // The order follows the work and not the array index: IHead[1] comes between the product
        // grid and the import, IHead[0] after the outside costs. The print buttons are added last,
        // in the order they have in PrintBill.
        QList<QWidget*> expected = {w->TrDate, w->LocationList, w->JobList, w->EmpList, w->Desc, w->GridOut,
                                    w->IHead[1], w->ImportBttn, w->GridIn, w->TotL, w->TotFOH, w->PartyList, w->TotOS,
                                    w->IHead[0], w->CancelOption, w->PrevBttn, w->NextBttn, w->CI, w->AddBttn,
                                    w->SaveBttn, w->CancelBttn, w->DelBttn, w->EditBttn, w->RetBttn};
        for (QPushButton* b : w->PrintBill)
            expected << b;
        QCOMPARE(focusChain(w->TrDate, expected), expected);
        QCOMPARE(w->TotM->focusPolicy(), Qt::ClickFocus); // locked: no tab stop
        QCOMPARE(w->TotCOP->focusPolicy(), Qt::ClickFocus);
        auto* b = f.bill();
        const QList<QWidget*> bill = {b->ICode, b->Desc, b->Grid, b->Labour, b->FOH, b->PrevBttn,
                                      b->NextBttn, b->CI, b->AddBttn, b->SaveBttn, b->CancelBttn, b->DelBttn,
                                      b->EditBttn, b->RetBttn};
        QCOMPARE(focusChain(b->ICode, bill), bill);
    }

    void menuItemsFindTheirWindows()
    {
        Fixture f;
        for (const auto& [window, right] : {std::pair{QStringLiteral("Production"), 132},
                                            {QStringLiteral("BillofMaterial"), 129}}) {
            const auto* entry = f.catalog.find(window);
            QVERIFY2(entry, qPrintable(window));
            QCOMPARE(entry->right, right);
        }
        // The right is taken away only after the catalogue has been checked. Opening with that
        // same right must then give no window and leave a message.
        f.denyOperator(132);
        QVERIFY(!f.session.open(QStringLiteral("Production"), 132));
        QCOMPARE(f.messages.last().title, QStringLiteral("Not Allowed"));
    }
};

KAVRI_TEST_MAIN(ProductionWindowsTest)
#include "tst_productionwindows.moc"
