/*
 * Drives the purchase bill and purchase return windows as a user would, with clicks, typed keys
 * and grid edits, and checks what they show, what they store in Transactions and which messages
 * they raise. Each test builds its own Fixture, a session seeded with one item at purchase price
 * 80 and one vendor, so amounts and document numbers are predictable. Bills are stored as type 22
 * and returns as type 25. A return refers to a saved bill by its number, so the tests that save a
 * return enter a bill first. Messages pile up in the session, and each check for an empty list
 * depends on what came before it.
 */
#include "documents/common/window/findwindow.h"
#include "documents/common/window/itemgrid.h"
#include "platform/ui/picklist.h"
#include "documents/purchase/findpurchases.h"
#include "documents/purchase/purchasewindow.h"
#include "documents/purchase/purchasewindows.h"
#include "platform/db/db.h"
#include "support/gridlist.h"
#include "support/testsession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

// The wiring of the purchase bill and purchase return windows and of their
// find windows; the rules themselves are tested on the models.
class PurchaseWindowsTest : public QObject {
    Q_OBJECT

    struct Fixture : test::TestSession {
        // The item, its price and the vendor go into the database before reloadLists(), so that
        // the session's lists are loaded with them in place.
        Fixture()
        {
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            // There is no WHERE, so every row gets the price; the item above is the only one the
            // fixture adds. The expected amounts rest on it: 5 pieces at 80 make 400.00.
            db().exec(QStringLiteral("UPDATE StockLevel3 SET PurchasePrice = 80"));
            test::addParty(db(), 21001002, QStringLiteral("Sky Suppliers"));
            reloadLists();
            registerPurchaseWindows(catalog);
        }
        // Writes through the grid's model with EditRole instead of sending keys to a cell. A
        // failed QVERIFY returns from this helper only: the test is marked failed, but the caller
        // carries on with its next statement.
        static void typeLine(PurchaseWindow& w, int row, const QString& code, const QString& qty)
        {
            auto& m = w.Grid->linesModel();
            QVERIFY(m.setData(m.index(row, ItemDocument::ItemCodeCol), code, Qt::EditRole));
            QVERIFY(m.setData(m.index(row, ItemDocument::QuantityCol), qty, Qt::EditRole));
        }
        // Types and saves a bill of Sky for 5 of A-1 (400) in the window.
        static void enterBill(PurchaseBillsSimple& w, const QString& invoiceNo = QStringLiteral("INV-9"))
        {
            w.TrDate->setDate(QDate(2026, 8, 10));
            w.PartyCodeTxt->setText(QStringLiteral("21001002"));
            w.D1->setText(invoiceNo);
            // setText() does not emit textEdited, which Qt keeps for changes made by the user, so
            // the signal is sent by hand. Tests that type with keyClicks() need no such step.
            emit w.D1->textEdited(invoiceNo);
            typeLine(w, 0, QStringLiteral("A-1"), QStringLiteral("5"));
            // The save is not checked here; callers see its effect in their own counts or in what
            // a later window finds.
            w.SaveBttn->click();
        }
        // Counts the stored documents of one transaction type across all vendors and dates.
        int count(int type)
        {
            return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ?"), {type}).toInt();
        }
    };

private slots:
    void windowsJoinTheCatalogueUnderTheirRights()
    {
        Fixture f;
        QVERIFY(f.catalog.has(QStringLiteral("PurchaseBillsSimple")));
        QVERIFY(f.catalog.has(QStringLiteral("PurchaseReturns")));
        // These rights belong to the catalogue entries themselves; browsing and finding are held
        // by other numbers, tested further down.
        QCOMPARE(f.catalog.find(QStringLiteral("PurchaseBillsSimple"))->right, 57);
        QCOMPARE(f.catalog.find(QStringLiteral("PurchaseReturns"))->right, 60);
    }

    // With nothing saved yet the first number is 1. Titles, accounts and labels are compared as
    // whole strings, so the leading spaces in the quantity header count too.
    void opensOnANewDocument()
    {
        Fixture f;
        PurchaseBillsSimple bill(f.session);
        QCOMPARE(bill.windowTitle(), QStringLiteral("Purchases"));
        QCOMPARE(bill.DocNo->text(), QStringLiteral("1"));
        QCOMPARE(bill.IncomeCode->text(), QStringLiteral("50001002"));
        QCOMPARE(bill.IncomeAcc->text(), QStringLiteral("Purchases"));
        QCOMPARE(bill.PartyFrame->title(), QStringLiteral("Vendor"));
        QCOMPARE(bill.LocationList->currentText(), QStringLiteral("Main Store"));
        QCOMPARE(bill.CA->text(), QStringLiteral("New Vendor"));
        QCOMPARE(bill.Grid->linesModel().rowCount(), 500);
        QCOMPARE(bill.Grid->linesModel().headerData(ItemDocument::QuantityCol, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("     Quantity"));
        QCOMPARE(bill.Grid->stockBox()->findChild<QLabel*>(QStringLiteral("PriceLbl"))->text(),
                 QStringLiteral("Purchase Price Rs.:"));
        PurchaseReturns ret(f.session);
        QCOMPARE(ret.windowTitle(), QStringLiteral("Purchase Returns / Debit Notes"));
        QCOMPARE(ret.IncomeCode->text(), QStringLiteral("50001003"));
        QCOMPARE(ret.NoteType->currentText(), QStringLiteral("Purchase Return (Reduces Inventory)"));
        // The purchase date starts at today and changes once a bill is found: see
        // aReturnFindsItsBillAndSaves, where it becomes the bill's date.
        QCOMPARE(ret.D2Dt->date(), kavri::today());
    }

    // The item list of the bill drops with its stock box: the purchase price
    // and the item's latest purchases; the return's list comes alone.
    void theItemListAndItsStockBox()
    {
        Fixture f;
        PurchaseBillsSimple bill(f.session);
        // Gives the purchase history its single row, checked below with its quantity of 5.00.
        Fixture::enterBill(bill);
        PurchaseReturns ret(f.session);
        for (PurchaseWindow* w : {static_cast<PurchaseWindow*>(&bill), static_cast<PurchaseWindow*>(&ret)}) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            w->activateWindow();
            w->Grid->setFocus();
            // The key is meant for the code column, so that cell has to be current before the
            // letter is sent.
            w->Grid->setCurrentIndex(w->Grid->linesModel().index(0, ItemDocument::ItemCodeCol));
            QTest::keyClick(w->Grid, Qt::Key_A);
            QVERIFY(w->Grid->itemList()->isVisible());
        }
        // Checked after both windows have had their key, so the bill's box must still be up once
        // the return window has been activated.
        QVERIFY(bill.Grid->stockBox()->isVisible());
        QVERIFY(!ret.Grid->stockBox()->isVisible());
        auto* history = bill.Grid->stockBox()->findChild<QTableView*>();
        QVERIFY(history);
        QCOMPARE(history->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("  Bill No."));
        QCOMPARE(history->model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Vendor"));
        QCOMPARE(history->model()->rowCount(), 1);
        QCOMPARE(history->model()->index(0, 3).data().toString(), QStringLiteral("5.00"));
        // Gathers the text of every label in the box, so the price and stock are found whichever
        // label carries them; the joined list is printed if one is absent. The 5 Pcs equals the
        // quantity just bought.
        QStringList shown;
        for (const QLabel* label : bill.Grid->stockBox()->findChildren<QLabel*>())
            shown << label->text();
        QVERIFY2(shown.contains(QStringLiteral("80.00")), qPrintable(shown.join(QLatin1Char('|'))));
        QVERIFY2(shown.contains(QStringLiteral("5 Pcs")), qPrintable(shown.join(QLatin1Char('|'))));
    }

    // Escape closes the bill's item list and its stock box, in the code cell
    // and in the list, the cursor back in the cell and nothing written.
    void escapeClosesTheItemList()
    {
        Fixture f;
        PurchaseBillsSimple bill(f.session);
        bill.show();
        QApplication::setActiveWindow(&bill);
        QVERIFY(QTest::qWaitForWindowActive(&bill));
        test::escapeFromAGridList({bill.Grid, bill.Grid->itemList(), bill.Grid->stockBox(), ItemDocument::ItemCodeCol},
                                  0, QStringLiteral("an"));
        // Looks at the document's own lines, not the view, to prove that the abandoned text left
        // no entry in row 0.
        QVERIFY(bill.Grid->linesModel().editor().itemLines().isBlank(0));
    }

    void savingABillStartsANewOneAndRetrievesIt()
    {
        Fixture f;
        PurchaseBillsSimple w(f.session);
        w.TrDate->setDate(QDate(2026, 8, 10));
        w.PartyCodeTxt->setText(QStringLiteral("21001002"));
        // Setting the code is enough to bring in the vendor's name and terms; no editing signal is
        // sent by hand here.
        QCOMPARE(w.PartyNameTxt->text(), QStringLiteral("Sky Suppliers"));
        QCOMPARE(w.Terms->text(), QStringLiteral("30 days"));
        // The code is typed in lower case on purpose: a-1 must still find item A-1 and its price.
        Fixture::typeLine(w, 0, QStringLiteral("a-1"), QStringLiteral("5"));
        QVERIFY(f.messages.isEmpty()); // a purchase warns of no stock
        QCOMPARE(w.NetTotal->text(), QStringLiteral("400.00"));
        QCOMPARE(w.AmtWords->text(), QStringLiteral("Rupees four hundred and 00/100 only."));
        // The first save lacks the vendor's invoice number. It is refused with nothing stored, and
        // the window keeps its entries, since the second save succeeds after only D1 and Received
        // are filled in.
        w.SaveBttn->click();
        QCOMPARE(f.messages.last().text, QStringLiteral("Select correct vendor invoice number."));
        QCOMPARE(f.count(22), 0);
        // Drops the refusal just checked, so the empty-list check after the second save sees new
        // messages only.
        f.messages.clear();
        QTest::keyClicks(w.D1, QStringLiteral("INV-9"));
        // Selecting first makes the typed digits replace what the box holds instead of joining it.
        // The balance is then 400 - 150 = 250.
        w.Received->selectAll();
        QTest::keyClicks(w.Received, QStringLiteral("150"));
        QCOMPARE(w.Balance->text(), QStringLiteral("250.00"));
        w.SaveBttn->click();
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        QCOMPARE(f.count(22), 1);
        QCOMPARE(w.DocNo->text(), QStringLiteral("2"));
        QVERIFY(w.PartyCodeTxt->text().isEmpty());
        // After the save the window stands on the blank document 2; this button brings back the
        // bill just stored. The vendor's balance, 250.00 Cr, is the unpaid part of it.
        w.RetBttn->click();
        QCOMPARE(w.DocNo->text(), QStringLiteral("1"));
        QCOMPARE(w.D1->text(), QStringLiteral("INV-9"));
        QCOMPARE(w.Received->text(), QStringLiteral("150.00"));
        QCOMPARE(w.PartyBal->text(), QStringLiteral("250.00 Cr"));
        QCOMPARE(w.Grid->linesModel().index(0, ItemDocument::RateCol).data().toString(), QStringLiteral("80.00"));
    }

    void aReturnFindsItsBillAndSaves()
    {
        Fixture f;
        PurchaseBillsSimple bill(f.session);
        Fixture::enterBill(bill);
        PurchaseReturns w(f.session);
        w.TrDate->setDate(QDate(2026, 8, 20));
        w.PartyCodeTxt->setText(QStringLiteral("21001002"));
        QTest::keyClicks(w.D2, QStringLiteral("1"));
        // Keys alone do not end the edit, so the signal is sent by hand. It triggers the lookup of
        // bill 1, which fills in the vendor's invoice number and the bill's date.
        emit w.D2->editingFinished();
        QCOMPARE(w.D1->text(), QStringLiteral("INV-9"));
        QCOMPARE(w.D2Dt->date(), QDate(2026, 8, 10));
        w.NoteType->setCurrentIndex(1);
        // setCurrentIndex() does not emit activated, which Qt reserves for a user's choice, so it
        // is sent by hand. Choice 1 must end up as InvLedger 1 in the stored row.
        emit w.NoteType->activated(1);
        Fixture::typeLine(w, 0, QStringLiteral("A-1"), QStringLiteral("2"));
        QVERIFY(!w.Grid->stockBox()->isVisible());
        w.SaveBttn->click();
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        QCOMPARE(f.count(25), 1);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT InvLedger FROM Transactions WHERE TranType = 25")).toInt(), 1);
        w.RetBttn->click();
        QCOMPARE(w.NoteType->currentIndex(), 1);
        // The retrieved date is that of the bill, 10 August, not the return's own 20 August.
        QCOMPARE(w.D2Dt->date(), QDate(2026, 8, 10));
        // A number that names no bill of the vendor is refused.
        w.AddBttn->click();
        QVERIFY(f.messages.isEmpty());
        QCOMPARE(w.DocNo->text(), QStringLiteral("2"));
        // The first Add leaves the retrieved return for a new document, number 2. A second Add
        // while already on that new document is refused.
        w.AddBttn->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Cannot Add"));
        w.TrDate->setDate(QDate(2026, 8, 21));
        w.PartyCodeTxt->setText(QStringLiteral("21001002"));
        // No editingFinished is sent this time, so the number is left for the save to judge. D1 is
        // filled as well, so that a blank invoice number cannot be the cause of the refusal.
        QTest::keyClicks(w.D2, QStringLiteral("7"));
        QTest::keyClicks(w.D1, QStringLiteral("X"));
        Fixture::typeLine(w, 0, QStringLiteral("A-1"), QStringLiteral("1"));
        w.SaveBttn->click();
        QCOMPARE(f.messages.last().text, QStringLiteral("Purchase number must be a numeric figure. No saved purchase "
                                                        "bill of this vendor in this year has the number 7."));
        QCOMPARE(f.count(25), 1);
    }

    // Previous and next need right 58 in the bill window; the find window
    // lists and opens bills under right 59. The return window uses 62 for both.
    void browsingAndFindingHaveTheirOwnRights()
    {
        Fixture f;
        QMdiArea area; // the main window's, where a found bill opens in the window already there
        f.windows.setArea(&area);
        // Opened through the session rather than built directly, so the window sits in the area
        // and a found bill can load into this same one.
        auto* w = qobject_cast<PurchaseBillsSimple*>(f.session.open(QStringLiteral("PurchaseBillsSimple")));
        QVERIFY(w);
        Fixture::enterBill(*w);
        Fixture::enterBill(*w, QStringLiteral("INV-10"));
        QCOMPARE(f.count(22), 2);
        f.denyOperator(58);
        w->PrevBttn->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Not Allowed"));
        QCOMPARE(f.messages.last().text, QStringLiteral("You do not have access to Browse Purchase Bills"));
        // Two bills are stored, so the new document is number 3; the refused browse must leave it
        // there.
        QCOMPARE(w->DocNo->text(), QStringLiteral("3"));
        int listed = -1;
        // Plays the user's part while a modal dialog is up: it notes how many rows were found,
        // then opens the first. The starting value -1 remains if no find window ever appears.
        f.onModal = [&](QDialog& dialog) {
            auto* find = qobject_cast<FindWindow*>(&dialog);
            listed = find ? find->rowCount() : -1;
            if (find) {
                find->TranGrid->setCurrentIndex(find->TranGrid->model()->index(0, 0));
                find->OpenFoundTransaction();
            }
            return int(QDialog::Accepted);
        };
        w->EditBttn->click();
        QCOMPARE(listed, 2);
        // The first row is the older bill, and it replaces document 3 in the window that asked for
        // it.
        QCOMPARE(w->DocNo->text(), QStringLiteral("1"));
        QCOMPARE(w->D1->text(), QStringLiteral("INV-9"));

        // A 1 in this column withholds the right: the same Edit button that listed 2 bills now
        // lists none. The change is made straight in the table and holds from the next click.
        f.db().exec(QStringLiteral("UPDATE userrights SET Operator1 = 1 WHERE RightID = 59"));
        w->EditBttn->click();
        QCOMPARE(listed, 0);
        f.db().exec(QStringLiteral("UPDATE userrights SET Operator1 = 1 WHERE RightID = 62"));
        PurchaseReturns ret(f.session);
        ret.PrevBttn->click(); // no return yet: nothing to browse
        FindWindow returns(f.session, findPReturnsSpec());
        returns.FindBttn_Click();
        QCOMPARE(f.messages.last().text, QStringLiteral("You do not have access to View Purchase Returns"));
    }

    // Each row gives the position in the column list, the value to search for, the number of rows
    // then listed and the refusal expected, where an empty refusal means the messages are not
    // checked.
    void findWindowsSearchTheirColumns_data()
    {
        QTest::addColumn<bool>("returns");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("bill by vendor invoice") << false << 3 << "INV-10" << 1 << "";
        // Lower-case sky must match Sky Suppliers. Name and amount both find 2 rows, as the two
        // bills share the vendor and the 400 total and differ only in invoice number.
        QTest::newRow("bill by vendor name") << false << 7 << "sky" << 2 << "";
        QTest::newRow("bill by amount") << false << 8 << "400" << 2 << "";
        // A blank value is refused, yet the window still lists its documents, so the expected
        // count is the full 2 for bills and 1 for returns.
        QTest::newRow("bill serial missing") << false << 0 << "" << 2 << "Give serial no. to find.";
        QTest::newRow("bill order missing") << false << 5 << "" << 2 << "Give purchase order no. to find.";
        QTest::newRow("return by purchase no.") << true << 3 << "2" << 1 << "";
        // This is the date of the bill returned against; the return itself is dated 20 August.
        QTest::newRow("return by purchase date") << true << 4 << "2026-08-10" << 1 << "";
        QTest::newRow("return purchase date missing") << true << 4 << "" << 1 << "Give purchase date to find.";
    }

    void findWindowsSearchTheirColumns()
    {
        QFETCH(bool, returns);
        QFETCH(int, entry);
        QFETCH(QString, value);
        QFETCH(int, rows);
        QFETCH(QString, refusal);
        Fixture f;
        PurchaseBillsSimple bill(f.session);
        Fixture::enterBill(bill);
        Fixture::enterBill(bill, QStringLiteral("INV-10"));
        PurchaseReturns ret(f.session);
        ret.TrDate->setDate(QDate(2026, 8, 20));
        ret.PartyCodeTxt->setText(QStringLiteral("21001002"));
        // The return is made against the second bill, INV-10, which is why the search by purchase
        // number looks for 2.
        QTest::keyClicks(ret.D2, QStringLiteral("2"));
        emit ret.D2->editingFinished();
        Fixture::typeLine(ret, 0, QStringLiteral("A-1"), QStringLiteral("1"));
        ret.SaveBttn->click();
        QCOMPARE(f.count(25), 1);

        FindWindow find(f.session, returns ? findPReturnsSpec() : findPurchasesSpec());
        QCOMPARE(find.windowTitle(), returns ? QStringLiteral("Find Purchase Returns") : QStringLiteral("Find Purchases"));
        // Qt gives an empty text for a position outside the list, so this catches an entry number
        // that no longer exists before it is selected.
        QCOMPARE(find.ColList->itemText(entry).isEmpty(), false);
        find.ColList->setCurrentIndex(entry);
        find.ValueBox->setText(value);
        find.FindBttn_Click();
        if (!refusal.isEmpty()) {
            QCOMPARE(f.messages.last().title, QStringLiteral("Cannot Find"));
            QCOMPARE(f.messages.last().text, refusal);
        }
        QCOMPARE(find.rowCount(), rows);
    }

    // The button number is the index into PrintBill, 0 for Print and 1 for Voucher. Bills and
    // returns have their own print layouts but share the voucher layout.
    void printAndVoucherSaveFirst_data()
    {
        QTest::addColumn<bool>("returns");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("layout");
        QTest::newRow("bill, Print") << false << 0 << "PurchaseBill";
        QTest::newRow("bill, Voucher") << false << 1 << "Voucher2";
        QTest::newRow("return, Print") << true << 0 << "PReturn";
        QTest::newRow("return, Voucher") << true << 1 << "Voucher2";
    }

    // SaveBttn is never clicked on the document being printed: the print button itself must store
    // it, raise the count and move the window on to the next number.
    void printAndVoucherSaveFirst()
    {
        QFETCH(bool, returns);
        QFETCH(int, button);
        QFETCH(QString, layout);
        Fixture f;
        PurchaseBillsSimple bill(f.session);
        // Needed in both branches: the return refers to it as bill 1, and in the bill branch it
        // makes the printed bill the second, so the window ends on number 3.
        Fixture::enterBill(bill);
        if (!returns) {
            bill.TrDate->setDate(QDate(2026, 8, 11));
            Fixture::typeLine(bill, 0, QStringLiteral("A-1"), QStringLiteral("1"));
            bill.PartyCodeTxt->setText(QStringLiteral("21001002"));
            QTest::keyClicks(bill.D1, QStringLiteral("INV-11"));
            bill.PrintBill[button]->click();
            QCOMPARE(f.count(22), 2);
            QCOMPARE(bill.DocNo->text(), QStringLiteral("3"));
        } else {
            PurchaseReturns ret(f.session);
            ret.TrDate->setDate(QDate(2026, 8, 20));
            ret.PartyCodeTxt->setText(QStringLiteral("21001002"));
            QTest::keyClicks(ret.D2, QStringLiteral("1"));
            emit ret.D2->editingFinished();
            Fixture::typeLine(ret, 0, QStringLiteral("A-1"), QStringLiteral("1"));
            ret.PrintBill[button]->click();
            QCOMPARE(f.count(25), 1);
            QCOMPARE(ret.DocNo->text(), QStringLiteral("2"));
        }
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        QCOMPARE(f.windows.opened().last(), layout);
        // The preview is told the same type number that the document is stored under.
        QCOMPARE(f.state.PrintTranType, returns ? 25 : 22);
        QVERIFY(!f.state.PrintRst.isOpen()); // released when the preview closed
    }
};

// The moc output is included at the end because the Q_OBJECT class is defined in this source file
// and not in a header; the generated code needs the full class above it.
KAVRI_TEST_MAIN(PurchaseWindowsTest)
#include "tst_purchasewindows.moc"
