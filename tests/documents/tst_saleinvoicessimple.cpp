/*
 * Drives the sale invoice window through its own widgets, by keystrokes, clicks and field text,
 * and checks what comes out in the widgets, in the recorded messages and in the database. Each
 * test builds its own Fixture, which supplies the window, database, session state and message
 * recorder, so the first saved invoice is number 1 every time. Typed lines flow from the grid into
 * the totals, a save stores them and leaves a new invoice on screen, and the browse buttons read
 * them back. In the queries, TranType 32 selects the sale invoices.
 */
#include "accounts/codelookup.h"
#include "documents/common/window/itemgrid.h"
#include "documents/sale_invoice/saleinvoicessimple.h"
#include "platform/db/db.h"
#include "documents/invoicewindow.h"
#include "support/gridlist.h"
#include "support/typist.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name, which then runs once per row. A failed QCOMPARE or QVERIFY returns from
// its function, so later steps can rely on the earlier checks having held.
class SaleInvoicesSimpleTest : public QObject {
    Q_OBJECT

    using Fixture = test::InvoiceWindow;

private slots:
    void opensOnANewInvoice()
    {
        Fixture f;
        auto& w = *f.window;
        QCOMPARE(w.windowTitle(), QStringLiteral("Sale Invoices"));
        QCOMPARE(w.DocNo->text(), QStringLiteral("1"));
        QCOMPARE(w.IncomeCode->text(), QStringLiteral("40001001"));
        QCOMPARE(w.IncomeAcc->text(), QStringLiteral("Sales"));
        QCOMPARE(w.InvTypeList->currentText(), QStringLiteral("Sale Invoice"));
        QCOMPARE(w.LocationList->currentText(), QStringLiteral("Main Store"));
        QCOMPARE(w.NetTotal->text(), QStringLiteral("0.00"));
        // These three belong to cell editing and must stay hidden until a cell needs them.
        QVERIFY(!w.Grid->itemList()->isVisible());
        QVERIFY(!w.Grid->stockBox()->isVisible());
        QVERIFY(!w.Grid->serialPanel()->isVisible());
        QCOMPARE(w.Grid->linesModel().rowCount(), 500);
    }

    void savingWritesTheInvoiceAndStartsANewOne()
    {
        Fixture f;
        auto& w = *f.window;
        // Setting the code is enough to look the customer up: the name and terms follow without
        // leaving the field.
        w.PartyCodeTxt->setText(QStringLiteral("12001002"));
        QCOMPARE(w.PartyNameTxt->text(), QStringLiteral("Star Traders"));
        QCOMPARE(w.Terms->text(), QStringLiteral("30 days"));
        // The code is typed in lower case and still finds item A-1. At a price of 100, quantity 3
        // gives the 300.00 checked below.
        f.typeLine(0, QStringLiteral("a-1"), QStringLiteral("3"));
        QCOMPARE(f.messages.last().title, QStringLiteral("Short Item Balance")); // nothing in stock: a warning only
        f.messages.clear();
        QCOMPARE(w.NetTotal->text(), QStringLiteral("300.00"));
        QCOMPARE(w.AmtWords->text(), QStringLiteral("Rupees three hundred and 00/100 only."));
        // Selecting the old text first makes the typed digits replace it. The balance then follows
        // as 300 - 100 = 200.
        w.Received->selectAll();
        QTest::keyClicks(w.Received, QStringLiteral("100"));
        QCOMPARE(w.Balance->text(), QStringLiteral("200.00"));
        w.SaveBttn->click();
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        QCOMPARE(f.invoices(), 1);
        QCOMPARE(w.DocNo->text(), QStringLiteral("2")); // a new invoice follows
        QVERIFY(w.PartyCodeTxt->text().isEmpty());
        // The new invoice is on screen at this point, so this goes back to the saved one. The
        // values compared next were cleared or replaced by the save and have to come from storage.
        w.RetBttn->click();
        QCOMPARE(w.DocNo->text(), QStringLiteral("1"));
        QCOMPARE(w.PartyNameTxt->text(), QStringLiteral("Star Traders"));
        QCOMPARE(w.Received->text(), QStringLiteral("100.00"));
        QCOMPARE(w.Balance->text(), QStringLiteral("200.00"));
        QCOMPARE(w.Grid->linesModel().index(0, SaleInvoice::QuantityCol).data().toString(), QStringLiteral("3.00"));
    }

    // The item-code cell's pick list, by keyboard: typing opens and filters
    // it, Down goes into it, Enter picks the item and closes it.
    void theItemCellPicksFromItsList()
    {
        Fixture f;
        // A second item gives the filter something to separate from A-1. The lists are reloaded
        // because the item is added straight to the database after the window was built.
        test::addItem(f.db(), QStringLiteral("B-2"), QStringLiteral("Bracket"), 50);
        f.reloadLists();
        auto& w = *f.window;
        w.show();
        // isVisible() is true only when the parents are shown too, so the list and stock box
        // checks need the window on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        w.Grid->setFocus();
        w.Grid->setCurrentIndex(w.Grid->linesModel().index(0, SaleInvoice::ItemCodeCol));
        // The key goes to the grid, which opens the cell editor and passes the letter on. The
        // editor is then reached as the focus widget, and later letters have to be sent to it
        // instead of the grid.
        QTest::keyClick(w.Grid, Qt::Key_B);
        auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(cell);
        QVERIFY(w.Grid->itemList()->isVisible());
        QCOMPARE(w.Grid->itemList()->count(), 2); // "b" is in "A-1  (Anchor bolt)" too
        QTest::keyClicks(cell, QStringLiteral("r"));
        QCOMPARE(w.Grid->itemList()->count(), 1); // "br" only in "B-2  (Bracket)"
        QVERIFY(w.Grid->stockBox()->isVisible());
        QTest::keyClick(cell, Qt::Key_Down);
        QVERIFY(w.Grid->itemList()->hasFocus());
        // Focus has moved to the list, so Enter goes there. B-2 is the only entry left, so it must
        // be the one picked.
        QTest::keyClick(w.Grid->itemList(), Qt::Key_Return);
        QCOMPARE(w.invoice().lines.itemCode(0), QStringLiteral("B-2"));
        QVERIFY(!w.Grid->itemList()->isVisible());
        QVERIFY(!w.Grid->stockBox()->isVisible());
        QCOMPARE(w.NetTotal->text(), QStringLiteral("0.00")); // quantity 0 until typed
    }

    // Escape closes the item list and its stock box, in the code cell and
    // in the list, the cursor back in the cell and nothing written; a click
    // where the list was lands on the line under it (both stayed open until
    // the cursor left the cell, over the lines below).
    void escapeClosesTheItemList()
    {
        Fixture f;
        auto& w = *f.window;
        w.show();
        // The checks are about where the cursor goes, and keyboard focus is only dependable in an
        // active window.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // "an" occurs in "A-1  (Anchor bolt)", so the list has an entry to show before Escape
        // closes it.
        test::escapeFromAGridList({w.Grid, w.Grid->itemList(), w.Grid->stockBox(), SaleInvoice::ItemCodeCol}, 0,
                                  QStringLiteral("an"));
        QVERIFY(w.invoice().lines.isBlank(0));
        QVERIFY(f.messages.isEmpty());
    }

    // A Y typed on "Credit Limit Increase" answered nothing and went into the
    // Telephone box behind it, which the next save stored ("T6y"). The
    // question's underlined letters answer it, also when typed while it
    // opened, and it shows no icon.
    void theCreditLimitQuestionIsAnsweredByItsLetters_data()
    {
        // Each row holds the letter typed at the question and the number of invoices that must
        // exist afterwards.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("invoices");
        QTest::newRow("y") << "y" << 1;
        QTest::newRow("n") << "n" << 0;
    }

    void theCreditLimitQuestionIsAnsweredByItsLetters()
    {
        QFETCH(QString, typed);
        QFETCH(int, invoices);
        Fixture f;
        // With a limit of 1, a single A-1 at 100 is enough to exceed it and make the save ask.
        f.db().exec(QStringLiteral("UPDATE AccLevel3 SET CreditLimit = 1 WHERE AccCode = 12001002"));
        f.reloadLists();
        auto& w = *f.window;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.PartyCodeTxt->setText(QStringLiteral("12001002"));
        f.typeLine(0, QStringLiteral("a-1"), QStringLiteral("1"));
        // The cursor is left in the telephone box on purpose: a letter that slips past the
        // question would turn "T6" into "T6y" and show up in the final check.
        w.PartyTel->setFocus();
        w.PartyTel->selectAll();
        QTest::keyClicks(w.PartyTel, QStringLiteral("T6"));
        // Drops whatever typing the line raised, so that the count of one below covers the
        // question alone.
        f.messages.clear();
        f.messages.openBoxes(true);
        // Ctrl+S and the letter are both queued before either is handled, so the letter is already
        // waiting while the question opens. "\x13" is the control character that Ctrl+S produces.
        test::queueKey(&w, Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
        test::queueKeys(&w, typed);
        QVERIFY2(test::readQueuedKeys(), "the letter did not answer the question");
        f.messages.openBoxes(false);
        QCOMPARE(f.messages.shown().size(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("Credit Limit Increase"));
        QCOMPARE(f.messages.last().icon, Messages::Icon::None);
        QCOMPARE(f.invoices(), invoices);
        // After "n" the invoice is still on screen and the box itself can be read. After "y" the
        // save has moved on to a new invoice, so the stored telephone text is read instead.
        if (invoices == 0)
            QCOMPARE(w.PartyTel->text(), QStringLiteral("T6"));
        else
            QCOMPARE(f.db().scalar(QStringLiteral("SELECT Text3 FROM Transactions WHERE TranType = 32")).toString(),
                     QStringLiteral("T6"));
    }

    void refusalShowsItsMessageAndWritesNothing()
    {
        Fixture f;
        // The invoice is untouched, so the missing customer is what stops the save.
        f.window->SaveBttn->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Cannot Save"));
        QCOMPARE(f.messages.last().text,
                 QStringLiteral("Select a correct customer. You may select Account Code '12001001' for a Walk-in (Cash) Customer."));
        QCOMPARE(f.invoices(), 0);
    }

    void ctrlSSavesOnce()
    {
        Fixture f;
        auto& w = *f.window;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.PartyCodeTxt->setText(QStringLiteral("12001001"));
        f.typeLine(0, QStringLiteral("A-1"), QStringLiteral("1"));
        w.Grid->setFocus();
        // The key is sent to the grid, not the window, so the shortcut has to work from there, and
        // a count of 1 shows that it did not fire twice.
        QTest::keyClick(w.Grid, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(f.invoices(), 1);
        // Nothing was typed in Received: for the walk-in cash customer 12001001 the full total, 1
        // x 100, is stored as received.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT Received FROM Transactions WHERE TranType = 32")).toDouble(), 100.0);
    }

    void browsingAndDeleting()
    {
        Fixture f;
        auto& w = *f.window;
        // Every save leaves an empty invoice, so the customer has to be set again each time. The
        // three invoices get quantities 1, 2 and 3.
        for (int i = 0; i < 3; ++i) {
            w.PartyCodeTxt->setText(QStringLiteral("12001002"));
            f.typeLine(0, QStringLiteral("A-1"), QString::number(i + 1));
            w.SaveBttn->click();
        }
        QCOMPARE(f.invoices(), 3);
        w.NextBttn->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Last Record"));
        w.PrevBttn->click(); // from a new invoice: the last one
        QCOMPARE(w.DocNo->text(), QStringLiteral("3"));
        w.PrevBttn->click();
        QCOMPARE(w.DocNo->text(), QStringLiteral("2"));
        // The reply is set before the click, because the question is asked and answered within it.
        f.messages.answer(Messages::Answer::No);
        w.DelBttn->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Delete Confirmation"));
        QCOMPARE(f.invoices(), 3);
        f.messages.answer(Messages::Answer::Yes);
        w.DelBttn->click();
        QCOMPARE(f.invoices(), 2);
        // Invoices 1 and 3 remain, and the new one is number 4: numbering continues after the
        // highest number, neither reusing the deleted 2 nor counting the rows, which would give 3.
        QCOMPARE(w.DocNo->text(), QStringLiteral("4"));
        // The window now shows a new, unsaved invoice, so there is nothing to delete.
        w.DelBttn->click();
        QCOMPARE(f.messages.last().text, QStringLiteral("Select a record to be deleted."));
    }

    void typedWorkIsNotDroppedWithoutAQuestion()
    {
        Fixture f;
        auto& w = *f.window;
        w.PartyCodeTxt->setText(QStringLiteral("12001002"));
        f.typeLine(0, QStringLiteral("A-1"), QStringLiteral("1"));
        // One invoice is saved first so that Previous has somewhere to go when the second, typed
        // one is on screen.
        w.SaveBttn->click();
        w.PartyCodeTxt->setText(QStringLiteral("12001002"));
        f.typeLine(0, QStringLiteral("A-1"), QStringLiteral("7"));
        f.messages.answer(Messages::Answer::No);
        w.PrevBttn->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Unsaved Changes"));
        QCOMPARE(w.DocNo->text(), QStringLiteral("2")); // still the typed invoice
        QCOMPARE(w.NetTotal->text(), QStringLiteral("700.00"));
    }

    void operatorsNeedTheViewRightToBrowse()
    {
        Fixture f;
        f.db().exec(QStringLiteral("UPDATE userrights SET Operator1 = 1 WHERE RightID = 94"));
        f.window->PartyCodeTxt->setText(QStringLiteral("12001001"));
        f.typeLine(0, QStringLiteral("A-1"), QStringLiteral("1"));
        f.window->SaveBttn->click();
        // The user changes only after the save, so the invoice is stored under the fixture's
        // starting user and the refusal concerns browsing alone. The new invoice, number 2, stays
        // on screen.
        f.state.CurrentUserID = 2;
        f.window->PrevBttn->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Not Allowed"));
        QCOMPARE(f.messages.last().text, QStringLiteral("You do not have access to View Sale Invoices"));
        QCOMPARE(f.window->DocNo->text(), QStringLiteral("2"));
    }

    void cellsOfABlankLineRefuseWithTheirMessage()
    {
        Fixture f;
        auto& w = *f.window;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Grid->setCurrentIndex(w.Grid->linesModel().index(0, SaleInvoice::QuantityCol));
        QTest::keyClick(w.Grid, Qt::Key_5);
        QCOMPARE(f.messages.last().title, QStringLiteral("Select Inventory Item"));
    }

    void printAndVoucherSaveFirst_data()
    {
        // "button" is the index into PrintBill, and "layout" is the name that must be the last one
        // opened.
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("layout");
        QTest::newRow("Print") << 0 << "Invoice";
        QTest::newRow("Voucher") << 1 << "Voucher2";
    }

    void printAndVoucherSaveFirst()
    {
        QFETCH(int, button);
        QFETCH(QString, layout);
        Fixture f;
        f.window->PartyCodeTxt->setText(QStringLiteral("12001002"));
        f.typeLine(0, QStringLiteral("A-1"), QStringLiteral("2"));
        // Save is never clicked here: the button itself has to store the invoice before it opens
        // the layout, which is why one invoice exists and number 2 follows.
        f.window->PrintBill[button]->click();
        QCOMPARE(f.invoices(), 1);
        QCOMPARE(f.windows.opened().last(), layout);
        QVERIFY(!f.state.PrintRst.isOpen()); // released when the preview closed
        QCOMPARE(f.window->DocNo->text(), QStringLiteral("2"));
    }

    void convertedInvoiceIsSavedAndReferenced()
    {
        Fixture f;
        f.window->PartyCodeTxt->setText(QStringLiteral("12001002"));
        f.typeLine(0, QStringLiteral("A-1"), QStringLiteral("2"));
        // The invoice is unsaved when this is clicked, so the conversion has to store it as well.
        // It also writes one transaction of type 30 and notes that document's number in Text10 of
        // the invoice.
        f.window->ConvertBttn3->click();
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = 30")).toInt(), 1);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT Text10 FROM Transactions WHERE TranType = 32")).toString(),
                 QStringLiteral("O.G.P. No. 1"));
        f.window->CancelOption->setChecked(true);
        f.window->ConvertBttn2->click();
        QCOMPARE(f.messages.last().text,
                 QStringLiteral("This sale invoice is cancelled. A cancelled sale invoice cannot be converted."));
    }

    void windowClosingHandsTheDocumentBack()
    {
        Fixture f;
        // A value other than 0 is set first, so that the 0 found afterwards proves the closing
        // window cleared it.
        f.state.CurrentTranNo = 77;
        f.window.reset();
        QCOMPARE(f.state.CurrentTranNo, 0);
        QCOMPARE(f.refresh.dashboard, 1);
    }

    void openingAPendingDocument()
    {
        Fixture f;
        f.window->PartyCodeTxt->setText(QStringLiteral("12001002"));
        f.typeLine(0, QStringLiteral("A-1"), QStringLiteral("2"));
        f.window->SaveBttn->click();
        const qint64 t = f.db().scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = 32")).toLongLong();
        // The first window has to go before the state is filled in, because closing it sets
        // CurrentTranNo back to 0 and the new window would have nothing to open.
        f.window.reset();
        f.state.CurrentTranNo = t;
        f.state.OpenTranPending = true;
        // The constructor itself opens the pending document and clears the flag, so the same
        // document is not opened a second time.
        SaleInvoicesSimple w(f.session);
        QCOMPARE(w.DocNo->text(), QStringLiteral("1"));
        QVERIFY(!f.state.OpenTranPending);
        // No transaction has this number. The failed lookup must report it and leave invoice 1 on
        // screen.
        f.state.CurrentTranNo = 9999;
        w.EditingRecord();
        QCOMPARE(f.messages.last().title, QStringLiteral("Record Not Found"));
        QCOMPARE(w.DocNo->text(), QStringLiteral("1"));
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
KAVRI_TEST_MAIN(SaleInvoicesSimpleTest)
#include "tst_saleinvoicessimple.moc"
