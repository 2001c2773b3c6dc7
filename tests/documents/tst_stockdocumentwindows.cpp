/*
 * Drives the two adjustment windows and the transfer window through their own boxes and buttons,
 * then checks the result both in the window and with SQL on the test database. Each test builds
 * its own Fixture, so saved documents don't carry over and numbering starts at 1 every time. A
 * test types lines through the grid's model, clicks a button and reads the messages the session
 * recorded. Find dialogs are handled by the onModal hook while the click is still running, so
 * hooks and message answers must be set before the click that needs them.
 */
#include "documents/adjustments/adjustmentwindow.h"
#include "documents/adjustments/stockwindows.h"
#include "documents/adjustments/transferwindow.h"
#include "documents/common/window/findwindow.h"
#include "documents/common/model/itemdocument.h"
#include "documents/common/window/itemgrid.h"
#include "platform/db/db.h"
#include "support/testsession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

// The wiring of the add and reduce adjustment windows and the transfer
// window: their boxes, the save, the prints, rights, the find windows and the
// menu's catalogue.
class StockDocumentWindowsTest : public QObject {
    Q_OBJECT

    // A book with item A-1 (cost 40, purchase price 35), a second location
    // Yard and job 7, the three windows in the catalogue, opened in a main
    // window's area.
    struct Fixture : test::TestSession {
        // The order matters: rows go into the database first, then the lists are reloaded so the
        // boxes can offer Yard and job 7, and the windows are registered before a test asks for
        // one.
        Fixture()
        {
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            // With no WHERE this prices every stock row, so it has to follow addItem. The two
            // figures differ on purpose of the checks: adjustments use 40, so 2.5 gives 100.00,
            // while transfers use 35, so 4 gives 140.00 and not 160.00.
            db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 40, PurchasePrice = 35"));
            // The id 2 is what the tests pass to stockAt to read the stock at Yard; the Main Store
            // is read as location 1.
            db().insert(QStringLiteral("StockLocation"), {QStringLiteral("LocationID"), QStringLiteral("LocationName")},
                        {2, QStringLiteral("Yard")});
            // The number and description together make the text the job box shows, "7 (Fitting)".
            db().insert(QStringLiteral("Jobs"), {QStringLiteral("JobNo"), QStringLiteral("JobDesc"), QStringLiteral("Status")},
                        {7, QStringLiteral("Fitting"), 0});
            reloadLists();
            registerStockDocumentWindows(catalog);
            windows.setArea(&area);
        }
        // The default suits tests that only use what the three windows share; a test that needs
        // location or job boxes names the concrete window or casts later.
        template <typename Window = StockDocumentWindow>
        Window* open(int type)
        {
            // The document type is turned into a window name and opened through the session's
            // catalogue. The result is null if nothing opened or if the window is not of the
            // requested class.
            auto* w = qobject_cast<Window*>(session.open(documentType(type).window));
            if (w)
                w->TrDate->setDate(QDate(2026, 8, 10));
            return w;
        }
        // Sets the cells through the model with EditRole instead of sending keys, code first and
        // then quantity. A failing QVERIFY here returns from this helper only, so the calling test
        // carries on with the failure already recorded.
        static void typeLine(StockDocumentWindow& w, int row, const QString& code, const QString& qty)
        {
            auto& m = w.Grid->linesModel();
            QVERIFY(m.setData(m.index(row, ItemDocument::ItemCodeCol), code, Qt::EditRole));
            QVERIFY(m.setData(m.index(row, ItemDocument::QuantityCol), qty, Qt::EditRole));
        }
        // Counts stored documents of one type, so a test can tell a save that wrote nothing from
        // one that wrote once or twice.
        int count(int type) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ?"), {type}).toInt(); }
        // Stock is what came in minus what went out at one location, leaving out cancelled rows.
        // The inner COALESCE covers a row with only one side filled, the outer one a location
        // without rows, which gives 0.
        double stockAt(int location)
        {
            return db().scalar(QStringLiteral("SELECT COALESCE(SUM(COALESCE(StockIn, 0) - COALESCE(StockOut, 0)), 0) "
                                              "FROM StockFlow WHERE LocationID = ? AND DocCancel = 0"), {location}).toDouble();
        }
        // As a member of the derived struct, the area is destroyed before the TestSession base, so
        // windows it still holds go while the session and database exist.
        QMdiArea area;
    };

private slots:
    // Qt runs the test of the same name once for each row here. The costs column is 1 for both
    // adjustments and 0 for transfers, which are priced from the purchase price instead.
    void opensOnANewDocument_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("prints");
        QTest::addColumn<int>("costs"); // the items' costs recomputed on opening
        QTest::newRow("AddInventory") << int(tran::AddAdjustment) << "Add Inventory Adjustments"
                                      << "ADD INVENTORY ADJUSTMENTS" << QStringList{"Print", "Voucher"} << 1;
        QTest::newRow("ReduceInventory") << int(tran::ReduceAdjustment) << "Reduce Inventory Adjustments"
                                         << "REDUCE INVENTORY ADJUSTMENTS" << QStringList{"Print", "Voucher"} << 1;
        QTest::newRow("InventoryTransfers") << int(tran::Transfer) << "Inventory Transfers" << "INVENTORY TRANSFERS"
                                            << QStringList{"Print"} << 0;
    }

    void opensOnANewDocument()
    {
        QFETCH(int, type);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(QStringList, prints);
        QFETCH(int, costs);
        Fixture f;
        auto w = f.open(type);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), caption);
        // The heading is looked for by its text among all labels, so the test doesn't depend on
        // the label's name or place.
        const QList<QLabel*> labels = w->findChildren<QLabel*>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [&](QLabel* l) { return l->text() == title; }));
        // The database holds no document yet, so the first number offered is 1.
        QCOMPARE(w->DocNo->text(), QStringLiteral("1"));
        QCOMPARE(w->DocNo->maxLength(), 8);
        QCOMPARE(w->TInc->text(), QStringLiteral("0.00"));
        QCOMPARE(w->AmtWords->text(), QStringLiteral("Rupees zero and 00/100 only."));
        QStringList shown;
        for (QPushButton* b : w->PrintBill)
            shown << b->text();
        QCOMPARE(shown, prints);
        QCOMPARE(w->CI->text(), QStringLiteral("New Item"));
        QCOMPARE(w->EditBttn->text(), QStringLiteral("Find"));
        // The count is read right after opening and before any line is typed, so it covers the
        // opening alone.
        QCOMPARE(f.refresh.costs, costs);
        for (int column : {ItemDocument::FlowIdCol, ItemDocument::DiscRateCol, ItemDocument::DiscountCol,
                           ItemDocument::NetCol, ItemDocument::PackingCol})
            QVERIFY(w->Grid->isColumnHidden(column));
        // isHidden asks about the box's own state; a check on visibility would also pass merely
        // because a parent was not shown.
        QVERIFY(w->Grid->stockBox()->isHidden());
        QCOMPARE(w->Grid->linesModel().rowCount(), 500);
        // The transfer window has two location boxes and two job boxes where the adjustments have
        // one of each, so the defaults are checked per class.
        if (auto* transfer = qobject_cast<InventoryTransfers*>(w)) {
            QCOMPARE(transfer->LocationList1->currentText(), QStringLiteral("Main Store"));
            QCOMPARE(transfer->LocationList2->currentText(), QStringLiteral("Main Store"));
            QCOMPARE(transfer->JobList2->count(), 1);
        } else {
            QCOMPARE(qobject_cast<AdjustmentWindow*>(w)->LocationList->currentText(), QStringLiteral("Main Store"));
        }
    }

    void typingAndSavingAnAdjustment()
    {
        Fixture f;
        auto w = f.open<AdjustmentWindow>(tran::AddAdjustment);
        // The names are typed as text, not picked from the list, so the save has to resolve them.
        // The later check of location 2 shows that "Yard" was matched to its id.
        w->LocationList->setEditText(QStringLiteral("Yard"));
        w->JobList->setEditText(QStringLiteral("7 (Fitting)"));
        // The code is typed in lower case and still finds A-1: 2.5 at a cost of 40 gives the
        // 100.00 expected next.
        Fixture::typeLine(*w, 0, QStringLiteral("a-1"), QStringLiteral("2.5"));
        QCOMPARE(w->TInc->text(), QStringLiteral("100.00"));
        QCOMPARE(w->AmtWords->text(), QStringLiteral("Rupees one hundred and 00/100 only."));
        QTest::keyClicks(w->Desc, QStringLiteral("Found in the yard"));
        QVERIFY(f.messages.isEmpty());
        w->SaveBttn->click();
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        QCOMPARE(f.count(tran::AddAdjustment), 1);
        QCOMPARE(f.stockAt(2), 2.5);
        // A successful save leaves the window on a blank new document, hence the next number and a
        // zero total.
        QCOMPARE(w->DocNo->text(), QStringLiteral("2"));
        QCOMPARE(w->TInc->text(), QStringLiteral("0.00"));
        // The save blanked the window, so what shows after this click was read back from the
        // stored document. The quantity typed as 2.5 comes back with two decimals.
        w->RetBttn->click();
        QCOMPARE(w->DocNo->text(), QStringLiteral("1"));
        QCOMPARE(w->LocationList->currentText(), QStringLiteral("Yard"));
        QCOMPARE(w->JobList->currentText(), QStringLiteral("7 (Fitting)"));
        QCOMPARE(w->Desc->text(), QStringLiteral("Found in the yard"));
        QCOMPARE(w->TInc->text(), QStringLiteral("100.00"));
        QCOMPARE(w->Grid->linesModel().data(w->Grid->linesModel().index(0, ItemDocument::QuantityCol), Qt::DisplayRole)
                     .toString(),
                 QStringLiteral("2.50"));
    }

    // Stock moved from the main store to Yard from the transfer window.
    void typingAndSavingATransfer()
    {
        Fixture f;
        auto w = f.open<InventoryTransfers>(tran::Transfer);
        // Only the destination is changed; the source keeps its default, Main Store, which is
        // checked again after the document is reloaded.
        w->LocationList2->setEditText(QStringLiteral("Yard"));
        Fixture::typeLine(*w, 0, QStringLiteral("A-1"), QStringLiteral("4"));
        QCOMPARE(w->TInc->text(), QStringLiteral("140.00")); // at the purchase price
        w->SaveBttn->click();
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        // The fixture records no opening stock, so moving 4 out leaves the main store at -4 and
        // Yard at 4. It also shows that going below zero raises no message here.
        QCOMPARE(f.stockAt(1), -4.0);
        QCOMPARE(f.stockAt(2), 4.0);
        w->RetBttn->click();
        QCOMPARE(w->LocationList1->currentText(), QStringLiteral("Main Store"));
        QCOMPARE(w->LocationList2->currentText(), QStringLiteral("Yard"));
        // The transfer is stored as an out side and an in side, but the grid shows the item once,
        // in row 0. Row 1 would hold A-1 again if the in side were loaded too.
        QCOMPARE(w->Grid->linesModel().data(w->Grid->linesModel().index(1, ItemDocument::ItemCodeCol), Qt::DisplayRole)
                     .toString(),
                 QString()); // the in-line is no line of the grid
    }

    void refusalShowsItsMessageAndWritesNothing()
    {
        Fixture f;
        auto w = f.open<InventoryTransfers>(tran::Transfer);
        // No line is typed either, so the last message shows that the unknown location is what
        // gets reported, not the empty grid.
        w->LocationList2->setEditText(QStringLiteral("Nowhere"));
        w->SaveBttn->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Cannot Save"));
        QCOMPARE(f.messages.last().text, QStringLiteral("Select a correct location of inventory to transfer to."));
        QCOMPARE(f.count(tran::Transfer), 0);
        QCOMPARE(w->LocationList2->currentText(), QStringLiteral("Nowhere")); // kept as typed
    }

    void ctrlSSavesOnce()
    {
        Fixture f;
        // Built directly on the session, not through open(), so it is a top-level window. Being
        // declared after the fixture, it is destroyed first, while the session still exists.
        ReduceInventory w(f.session);
        w.show();
        // Keyboard shortcuts need a window that is really on screen, so the test waits for it
        // before sending Ctrl+S.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.TrDate->setDate(QDate(2026, 8, 10));
        Fixture::typeLine(w, 0, QStringLiteral("A-1"), QStringLiteral("1"));
        w.Grid->setFocus();
        // The key goes to the grid, which has the focus while lines are typed. One stored document
        // and the next number being 2 show that the key led to a single save.
        QTest::keyClick(w.Grid, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(f.count(tran::ReduceAdjustment), 1);
        QCOMPARE(w.DocNo->text(), QStringLiteral("2"));
    }

    // The button column is an index into PrintBill: 0 is Print and 1 is Voucher, which the
    // transfer window lacks. Both adjustments share the layout Voucher2, so only PrintTranType
    // tells their vouchers apart.
    void printSavesThenPreviews_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("layout");
        QTest::newRow("add adjustment") << int(tran::AddAdjustment) << 0 << "AddInvAdjustment";
        QTest::newRow("add adjustment's voucher") << int(tran::AddAdjustment) << 1 << "Voucher2";
        QTest::newRow("reduce adjustment") << int(tran::ReduceAdjustment) << 0 << "RedInvAdjustment";
        QTest::newRow("reduce adjustment's voucher") << int(tran::ReduceAdjustment) << 1 << "Voucher2";
        QTest::newRow("transfer") << int(tran::Transfer) << 0 << "InvTransfer";
    }

    void printSavesThenPreviews()
    {
        QFETCH(int, type);
        QFETCH(int, button);
        QFETCH(QString, layout);
        Fixture f;
        auto w = f.open(type);
        Fixture::typeLine(*w, 0, QStringLiteral("A-1"), QStringLiteral("2"));
        // Nothing is saved beforehand, so the one document counted below was written by the print
        // button itself.
        w->PrintBill[button]->click();
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        QCOMPARE(f.count(type), 1);
        QCOMPARE(f.windows.opened().last(), layout);
        QCOMPARE(f.state.PrintTranType, type);
        QVERIFY(!f.state.PrintRst.isOpen()); // released when the preview closed
        QCOMPARE(w->DocNo->text(), QStringLiteral("2"));
    }

    // Delete needs the right to open the window for new documents; browsing
    // the right to view them.
    void deleteAndBrowsingRights_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("openRight");
        QTest::addColumn<int>("viewRight");
        QTest::newRow("adjustment") << int(tran::AddAdjustment) << 142 << 144;
        QTest::newRow("transfer") << int(tran::Transfer) << 126 << 128;
    }

    // The steps build on each other: a new document can't be deleted, browsing is refused without
    // the view right, deleting is refused without the open right, and finally user 1 deletes the
    // document.
    void deleteAndBrowsingRights()
    {
        QFETCH(int, type);
        QFETCH(int, openRight);
        QFETCH(int, viewRight);
        Fixture f;
        auto w = f.open(type);
        Fixture::typeLine(*w, 0, QStringLiteral("A-1"), QStringLiteral("2"));
        w->SaveBttn->click();
        // The save has moved the window on to new document 2, so there is no stored record to
        // delete yet.
        w->DelBttn->click();
        QCOMPARE(f.messages.last().text, QStringLiteral("Select a record to be deleted."));
        f.denyOperator(viewRight);
        w->PrevBttn->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Not Allowed"));
        QCOMPARE(w->DocNo->text(), QStringLiteral("2")); // still the new document
        // This still brings back document 1 with the view right denied, unlike PrevBttn, and gives
        // the delete steps below a stored record to work on.
        w->RetBttn->click();
        QCOMPARE(w->DocNo->text(), QStringLiteral("1"));
        f.denyOperator(openRight);
        // The browsing refusal had the same title, "Not Allowed". Without clearing it, the check
        // below could pass on that old message.
        f.messages.clear();
        w->DelBttn->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Not Allowed"));
        QCOMPARE(f.count(type), 1);
        // Neither right is given back; changing to user 1 is enough for the delete to go through.
        // The Yes answers the question asked before deleting and must be set ahead of the click.
        f.state.CurrentUserID = 1;
        f.messages.answer(Messages::Answer::Yes);
        w->DelBttn->click();
        QCOMPARE(f.count(type), 0);
        // The whole table is counted, not one location, so for a transfer both the out and the in
        // rows must be gone.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM StockFlow")).toInt(), 0);
        QCOMPARE(w->DocNo->text(), QStringLiteral("1"));
    }

    // The headings are compared exactly, padding included, and the spaces before Status differ
    // from window to window, so they must be kept as they are.
    void findOpensTheChosenDocument_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("FindAddAdjustments") << int(tran::AddAdjustment) << "Find Add Inventory Adjustments"
            << QStringList{"Serial No.", "      Date", "Remarks", "Inventory Location", "        Amount", "     Status"};
        QTest::newRow("FindReduceAdjustments") << int(tran::ReduceAdjustment) << "Find Reduce Inventory Adjustments"
            << QStringList{"Serial No.", "      Date", "Remarks", "Inventory Location", "        Amount", "    Status"};
        QTest::newRow("FindTransfers") << int(tran::Transfer) << "Find Inventory Transfers"
            << QStringList{"Serial No.", "      Date", "Remarks", "Transfer From Location", "Transfer To Location",
                           "        Amount", "         Status"};
    }

    void findOpensTheChosenDocument()
    {
        QFETCH(int, type);
        QFETCH(QString, caption);
        QFETCH(QStringList, columns);
        Fixture f;
        auto w = f.open(type);
        // Both documents are entered in the same window, since each save leaves it blank for the
        // next. They become numbers 1 and 2.
        for (const QString& remarks : {QStringLiteral("Counted twice"), QStringLiteral("Broken in transit")}) {
            Fixture::typeLine(*w, 0, QStringLiteral("A-1"), QStringLiteral("1"));
            QTest::keyClicks(w->Desc, remarks);
            w->SaveBttn->click();
        }
        QStringList seen, heads, cells;
        // Runs in place of the user while the find dialog is open. It only collects values,
        // because QCOMPARE returns without a value on failure and can't be used in a lambda that
        // returns int; the checks follow after the click.
        f.onModal = [&](QDialog& dialog) {
            auto* find = qobject_cast<FindWindow*>(&dialog);
            if (!find)
                return int(QDialog::Rejected);
            seen << find->windowTitle() << QString::number(find->rowCount());
            for (int i = 0; i < find->TranGrid->model()->columnCount(); ++i)
                heads << find->TranGrid->model()->headerData(i, Qt::Horizontal).toString();
            QStringList items;
            for (int i = 0; i < find->ColList->count(); ++i)
                items << find->ColList->itemText(i);
            seen << items.join(QLatin1Char(','));
            // Index 2 is Remarks in the search list. Searching for "TRANSIT" has to find "Broken
            // in transit", so the match ignores case and accepts part of the text, cutting 2 rows
            // to 1.
            find->ColList->setCurrentIndex(2);
            find->ValueBox->setText(QStringLiteral("TRANSIT"));
            find->FindBttn_Click();
            seen << QString::number(find->rowCount());
            for (int i = 0; i < find->TranGrid->model()->columnCount(); ++i)
                cells << find->TranGrid->model()->index(0, i).data().toString();
            // After the search, row 0 is document 2. Opening it sets the dialog's result, which
            // the hook hands back so that the window loads the choice.
            find->TranGrid->selectRow(0);
            find->OpenFoundTransaction();
            return find->result();
        };
        w->EditBttn->click();
        // In order: the caption, the rows before the search, the searchable columns and the rows
        // after it. The search list leaves out the location and status columns and has no padding.
        QCOMPARE(seen, (QStringList{caption, "2", "Serial No.,Date,Remarks,Amount", "1"}));
        QCOMPARE(heads, columns);
        QCOMPARE(cells.first(), QStringLiteral("2"));
        QCOMPARE(cells.at(2), QStringLiteral("Broken in transit"));
        // Column 3 is the inventory location for adjustments and the source location for
        // transfers; both were left at the default.
        QCOMPARE(cells.at(3), QStringLiteral("Main Store"));
        QCOMPARE(w->DocNo->text(), QStringLiteral("2"));
        QCOMPARE(w->Desc->text(), QStringLiteral("Broken in transit"));
    }

    // A document chosen in the find window over typed work asks first; No
    // keeps what was typed.
    void findAsksBeforeTypedWorkIsDropped()
    {
        Fixture f;
        auto w = f.open(tran::AddAdjustment);
        Fixture::typeLine(*w, 0, QStringLiteral("A-1"), QStringLiteral("1"));
        w->SaveBttn->click();
        // Document 1 is stored with 1 at 40, or 40.00. This unsaved document 2 has 3 at 40, or
        // 120.00, so number and total both tell which one is showing.
        Fixture::typeLine(*w, 0, QStringLiteral("A-1"), QStringLiteral("3"));
        f.onModal = [&](QDialog& dialog) {
            auto* find = qobject_cast<FindWindow*>(&dialog);
            if (!find)
                return int(QDialog::Rejected);
            // No search is run, so row 0 is the only stored document, number 1.
            find->TranGrid->selectRow(0);
            find->OpenFoundTransaction();
            return find->result();
        };
        f.messages.answer(Messages::Answer::No);
        w->EditBttn->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Unsaved Changes"));
        QCOMPARE(w->DocNo->text(), QStringLiteral("2"));
        QCOMPARE(w->TInc->text(), QStringLiteral("120.00"));
        // The same hook and the same choice run again; only the answer differs, and now the typed
        // lines give way to document 1.
        f.messages.answer(Messages::Answer::Yes);
        w->EditBttn->click();
        QCOMPARE(w->DocNo->text(), QStringLiteral("1"));
        QCOMPARE(w->TInc->text(), QStringLiteral("40.00"));
    }

    // Tab runs through the header, the grid, the remarks, the cancel tick,
    // browsing and the toolbar; the number box is passed over.
    void tabOrder_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("AddInventory") << int(tran::AddAdjustment);
        QTest::newRow("InventoryTransfers") << int(tran::Transfer);
    }

    void tabOrder()
    {
        QFETCH(int, type);
        Fixture f;
        auto w = f.open(type);
        QList<QWidget*> expected = {w->TrDate};
        if (auto* t = qobject_cast<InventoryTransfers*>(w))
            expected << t->LocationList1 << t->LocationList2 << t->JobList1 << t->JobList2;
        else
            expected << qobject_cast<AdjustmentWindow*>(w)->LocationList << qobject_cast<AdjustmentWindow*>(w)->JobList;
        // The print buttons are added last from PrintBill, because their number differs between
        // the windows.
        expected << w->EmpList << w->Grid << w->Desc << w->CancelOption << w->PrevBttn << w->NextBttn << w->CI
                 << w->AddBttn << w->SaveBttn << w->CancelBttn << w->DelBttn << w->EditBttn << w->RetBttn;
        for (QPushButton* b : w->PrintBill)
            expected << b;
        // The focus chain from the date, each widget read as the control it belongs to.
        QList<QWidget*> seen = {w->TrDate};
        // The focus chain is circular, so the walk stops on returning to the date or once enough
        // controls are found.
        for (QWidget* at = w->TrDate->nextInFocusChain(); at != w->TrDate && seen.size() < expected.size();
             at = at->nextInFocusChain()) {
            // The chain also passes inner widgets, such as the line edit of a combo box;
            // isAncestorOf maps them to their control, and repeats in a row count once. Widgets
            // not in the expected list are skipped, which is why the number box gets its own check
            // below.
            for (QWidget* e : expected)
                if ((e == at || e->isAncestorOf(at)) && seen.constLast() != e)
                    seen << e;
        }
        QCOMPARE(seen, expected);
        QCOMPARE(w->DocNo->focusPolicy() & Qt::TabFocus, 0);
    }

    void findRefusesARemarksSearchWithoutText()
    {
        Fixture f;
        auto w = f.open(tran::Transfer);
        QString refusal;
        f.onModal = [&](QDialog& dialog) {
            auto* find = qobject_cast<FindWindow*>(&dialog);
            if (!find)
                return int(QDialog::Rejected);
            find->ColList->setCurrentIndex(2);
            find->FindBttn_Click();
            // The message is read while the dialog is open, straight after the search. If the hook
            // never ran, refusal would stay empty and the comparison would fail.
            refusal = f.messages.last().title + QLatin1Char(':') + f.messages.last().text;
            return int(QDialog::Rejected);
        };
        w->EditBttn->click();
        QCOMPARE(refusal, QStringLiteral("Cannot Find:Give remarks to find."));
    }

    void menuItemsFindTheirWindows()
    {
        Fixture f;
        // The first entry names std::pair so that the list's element type can be deduced; the
        // other two are converted to it. Both adjustments share right 142.
        for (const auto& [window, right] : {std::pair{QStringLiteral("AddInventory"), 142},
                                            {QStringLiteral("ReduceInventory"), 142},
                                            {QStringLiteral("InventoryTransfers"), 126}}) {
            const auto* entry = f.catalog.find(window);
            QVERIFY2(entry, qPrintable(window));
            QCOMPARE(entry->right, right);
        }
        QVERIFY(qobject_cast<ReduceInventory*>(f.session.open(QStringLiteral("ReduceInventory"))));
        f.denyOperator(126);
        // With the right passed in, open() checks it first: once 126 is denied it returns null and
        // leaves a message.
        QVERIFY(!f.session.open(QStringLiteral("InventoryTransfers"), 126));
        QCOMPARE(f.messages.last().title, QStringLiteral("Not Allowed"));
    }
};

// The Q_OBJECT class lives in a .cpp file, so the moc output has to be included here, after the
// class, for its meta-object code to be compiled.
KAVRI_TEST_MAIN(StockDocumentWindowsTest)
#include "tst_stockdocumentwindows.moc"
