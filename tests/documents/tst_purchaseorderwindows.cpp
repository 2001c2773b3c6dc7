/*
 * Drives the purchase order and inward gate pass windows through their own widgets, then checks
 * what the boxes show, what the session recorded and what reached the Transactions table. Each
 * test builds its own Fixture, so document numbers start again at 1 and nothing carries over from
 * one test or data row to the next. Tests that run on both windows open them as the common
 * DocumentWindow and reach the differing widgets through boxesOf. Questions and dialogs come up
 * while a click is still being handled, so an answer or an onModal handler must be in place before
 * the click that needs it.
 */
#include "documents/common/window/findwindow.h"
#include "documents/common/window/itemgrid.h"
#include "documents/common/window/letterheadsettings.h"
#include "documents/purchase/purchasewindow.h"
#include "documents/purchase/purchasewindows.h"
#include "documents/purchase_order/gatepassesin.h"
#include "documents/purchase_order/purchaseorders.h"
#include "documents/purchase_order/purchaseorderwindows.h"
#include "platform/db/db.h"
#include "support/testsession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

// The wiring of the purchase order and inward gate pass windows: their
// boxes, the save, print, the conversions into the windows of the documents
// made, the find windows, the print settings and the default terms.
class PurchaseOrderWindowsTest : public QObject {
    Q_OBJECT

    // A book with item A-1 (bought at 80) and the vendor Sky Suppliers; the
    // order, gate pass and purchase bill windows in the catalogue, opened in
    // a main window's area.
    struct Fixture : test::TestSession {
        // The rows go in before reloadLists, and the windows are registered before a test can open
        // them by name. A test that adds a party later has to call reloadLists again, as
        // findOpensTheChosenDocument does.
        Fixture()
        {
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            // The purchase price is set to 80, apart from the 100 given to addItem, so that the
            // two prices cannot be mistaken for each other.
            db().exec(QStringLiteral("UPDATE StockLevel3 SET PurchasePrice = 80 WHERE ItemCode = 'A-1'"));
            test::addParty(db(), 21001002, QStringLiteral("Sky Suppliers"));
            // A new order shows this text in its Conditions box; the tests of the new order and of
            // the saved one compare against it word for word.
            db().exec(QStringLiteral("UPDATE businessinfo SET termspo = ?"), {QStringLiteral("Deliver to our store.")});
            reloadLists();
            registerPurchaseOrderWindows(catalog);
            registerPurchaseWindows(catalog);
            windows.setArea(&area);
        }
        // Opens a window by its catalogue name and casts it to the class asked for. The result is
        // null when the session gives no window or one of another class, so a caller that may be
        // wrong about the name checks it first. The base DocumentWindow will do as the class when
        // the name comes from a data row.
        template <typename Window>
        Window* open(const QString& name)
        {
            auto* w = qobject_cast<Window*>(session.open(name));
            if (w)
                w->TrDate->setDate(kavri::today());
            return w;
        }
        PurchaseOrders* order() { return open<PurchaseOrders>(QStringLiteral("PurchaseOrders")); }
        GatePassesIn* gatePass() { return open<GatePassesIn>(QStringLiteral("GatePassesIn")); }
        // Types through the model's setData with the edit role. The code goes in first, and an
        // empty rate leaves the rate cell as the earlier entries left it. QVERIFY returns only
        // from the function it stands in: a refused entry marks the test as failed and ends this
        // helper, but the calling test runs on.
        static void typeLine(ItemGrid& grid, int row, const QString& code, const QString& qty, const QString& rate = {})
        {
            auto& m = grid.linesModel();
            QVERIFY(m.setData(m.index(row, ItemDocument::ItemCodeCol), code, Qt::EditRole));
            QVERIFY(m.setData(m.index(row, ItemDocument::QuantityCol), qty, Qt::EditRole));
            if (!rate.isEmpty())
                QVERIFY(m.setData(m.index(row, ItemDocument::RateCol), rate, Qt::EditRole));
        }
        // Counts by type alone, whatever the state of the documents, so 0 means that no document
        // of that type was stored at all.
        int count(int type) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ?"), {type}).toInt(); }
        QMdiArea area;
    };

    // The boxes both windows have, whichever of the two is open.
    struct Boxes {
        // The vendor code, which the tests fill with setText before they save or convert.
        QLineEdit* code = nullptr;
        ItemGrid* grid = nullptr;
        // Hidden on a new document and shown once the document has been converted.
        QLabel* converted = nullptr;
        // The labels that name the documents made: two on an order, which converts both to a gate
        // pass and to a bill, and one on a gate pass, which converts to a bill only.
        QList<QLabel*> references;
        // Stays null for an order; the find test uses that to tell which of the two windows it is
        // working on.
        QLineEdit* orderNo = nullptr; // the gate pass's purchase order
        QPushButton* find = nullptr;
    };
    // The window passed must be one of the two classes: whatever is not a PurchaseOrders is taken
    // to be a GatePassesIn, and its members are read straight away.
    static Boxes boxesOf(DocumentWindow* w)
    {
        // The values are matched to the members of Boxes by position, so a member added or moved
        // there means changing both return statements here.
        if (auto* o = qobject_cast<PurchaseOrders*>(w))
            return {o->PartyCodeTxt, o->Grid, o->ConvLbl, {o->ConvLbl1, o->ConvLbl2}, nullptr, o->EditBttn};
        auto* g = qobject_cast<GatePassesIn*>(w);
        return {g->PartyCodeTxt, g->Grid, g->ConvLbl, {g->ConvLbl1}, g->D2, g->EditBttn};
    }

private slots:
    void orderWindowOpensOnANewOrder()
    {
        Fixture f;
        auto* w = f.order();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Purchase Orders"));
        // The database of the fixture holds no order yet, hence number 1.
        QCOMPARE(w->DocNo->text(), QStringLiteral("1"));
        QVERIFY(w->ConvLbl->isHidden());
        QCOMPARE(w->ConvertBttn2->text(), QStringLiteral("Convert I.G.P."));
        QCOMPARE(w->ConvertBttn3->text(), QStringLiteral("Convert Purchase"));
        QCOMPARE(w->SetBttn->text(), QStringLiteral("Print Settings"));
        // A double ampersand in the text of a Qt button is drawn as a single one; a lone ampersand
        // would mark a shortcut key instead.
        QCOMPARE(w->TermsDef->text(), QStringLiteral("Set as Default Terms && Conditions"));
        QCOMPARE(w->Conditions->toPlainText(), QStringLiteral("Deliver to our store."));
        QCOMPARE(w->TExc->text(), QStringLiteral("0.00"));
        QCOMPARE(w->AmtWords->text(), QStringLiteral("Rupees zero and 00/100 only."));
        QVERIFY(w->PartyNameTxt->isReadOnly());
        // An order has rates and gross amounts but no discount, net or packing columns; the gate
        // pass test below expects nearly the reverse.
        for (int column : {ItemDocument::DiscRateCol, ItemDocument::DiscountCol, ItemDocument::NetCol, ItemDocument::PackingCol})
            QVERIFY(w->Grid->isColumnHidden(column));
        for (int column : {ItemDocument::RateCol, ItemDocument::GrossCol})
            QVERIFY(!w->Grid->isColumnHidden(column));
        // The grid offers all its 500 rows from the start, so typeLine can write to a row without
        // adding it first.
        QCOMPARE(w->Grid->linesModel().rowCount(), 500);
    }

    void gatePassWindowOpensOnANewGatePass()
    {
        Fixture f;
        auto* w = f.gatePass();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Inwards Gate Passes"));
        QCOMPARE(w->DocNo->text(), QStringLiteral("1"));
        QCOMPARE(w->ConvertBttn4->text(), QStringLiteral("Convert Purchase"));
        QCOMPARE(w->LocationList->currentText(), QStringLiteral("Main Store"));
        // The time depends on when the test runs, so it is only checked to be filled in.
        QVERIFY(!w->SupplyTime->text().isEmpty());
        QVERIFY(w->TExc->isHidden());
        QVERIFY(w->Terms->isHidden());
        // A gate pass shows no money: rate, gross amount and discount rate are hidden in the grid,
        // and so are the total and the terms above. Packing is shown in their place.
        for (int column : {ItemDocument::RateCol, ItemDocument::GrossCol, ItemDocument::DiscRateCol})
            QVERIFY(w->Grid->isColumnHidden(column));
        QVERIFY(!w->Grid->isColumnHidden(ItemDocument::PackingCol));
    }

    // The gate pass keeps the serials of its lines; an order line has none.
    void productSerialsOfTheGatePassOnly()
    {
        Fixture f;
        auto* order = f.order();
        Fixture::typeLine(*order->Grid, 0, QStringLiteral("A-1"), QStringLiteral("1"));
        // Both halves take the same steps, a filled first line made current and then the button,
        // so the window is the only difference that can explain why the panel stays hidden in one
        // and appears in the other.
        order->Grid->setCurrentIndex(order->Grid->linesModel().index(0, ItemDocument::DescriptionCol));
        order->Grid->SerialPanelButtonClick();
        QVERIFY(order->Grid->serialPanel()->isHidden());
        auto* gatePass = f.gatePass();
        Fixture::typeLine(*gatePass->Grid, 0, QStringLiteral("A-1"), QStringLiteral("1"));
        gatePass->Grid->setCurrentIndex(gatePass->Grid->linesModel().index(0, ItemDocument::DescriptionCol));
        gatePass->Grid->SerialPanelButtonClick();
        QVERIFY(!gatePass->Grid->serialPanel()->isHidden());
    }

    // The order: the vendor fills his details and balance, the lines their
    // total to the cent with its words, and the save stores them.
    void orderTypingAndSaving()
    {
        Fixture f;
        auto* w = f.order();
        // Setting the code alone fills the name, terms and balance; nothing has to be pressed or
        // left first.
        w->PartyCodeTxt->setText(QStringLiteral("21001002"));
        QCOMPARE(w->PartyNameTxt->text(), QStringLiteral("Sky Suppliers"));
        QCOMPARE(w->Terms->text(), QStringLiteral("30 days"));
        QCOMPARE(w->PartyBal->text(), QStringLiteral("0.00"));
        // The code is typed in lower case on purpose, and the line must still find item A-1 for
        // the total to come right. 12.25 + 12.25 = 24.50, so a total rounded to whole rupees would
        // show up both in the figure and in the words.
        Fixture::typeLine(*w->Grid, 0, QStringLiteral("a-1"), QStringLiteral("1"), QStringLiteral("12.25"));
        Fixture::typeLine(*w->Grid, 1, QStringLiteral("A-1"), QStringLiteral("1"), QStringLiteral("12.25"));
        QCOMPARE(w->TExc->text(), QStringLiteral("24.50"));
        QCOMPARE(w->AmtWords->text(), QStringLiteral("Rupees twenty-four and 50/100 only."));
        // keyClicks sends the keys one by one as a user would, which makes a QLineEdit emit
        // textEdited; setText would emit textChanged only. The text is deliberately not a date,
        // and it has to come back unchanged after the save.
        QTest::keyClicks(w->D1Dt, QStringLiteral("end of month"));
        w->SaveBttn->click();
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        // A successful save moves the window on to the next new document, so 2 here means that
        // order 1 was stored.
        QCOMPARE(w->DocNo->text(), QStringLiteral("2"));
        // Goes back from the new order 2 to the saved order 1. The new document had taken its
        // place on the screen, so the values compared below come from what was stored.
        w->RetBttn->click();
        QCOMPARE(w->DocNo->text(), QStringLiteral("1"));
        QCOMPARE(w->D1Dt->text(), QStringLiteral("end of month"));
        QCOMPARE(w->TExc->text(), QStringLiteral("24.50"));
        QCOMPARE(w->Conditions->toPlainText(), QStringLiteral("Deliver to our store."));
    }

    // The gate pass takes our order's date when its number is left, and its
    // save refuses a vendor it does not know.
    void gatePassLooksUpTheOrderAndRefuses()
    {
        Fixture f;
        auto* order = f.order();
        order->PartyCodeTxt->setText(QStringLiteral("21001002"));
        // An order with a vendor and no lines is enough here, as the gate pass only needs its
        // date. It becomes order 1, the number typed below.
        order->SaveBttn->click();
        auto* w = f.gatePass();
        QTest::keyClicks(w->D2, QStringLiteral("1"));
        w->D1->setFocus();
        // A QLineEdit emits this by itself when it loses the focus, which depends on the window
        // being active; emitting it here makes the lookup run whether or not the focus really
        // moved.
        emit w->D2->editingFinished();
        QVERIFY(!w->D2Dt->text().isEmpty());
        // The vendor code of the gate pass was never filled. Looking up the order does not make up
        // for that, so the save is refused and the count below stays 0.
        w->SaveBttn->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Cannot Save"));
        QCOMPARE(f.messages.last().text, QStringLiteral("Select a correct vendor."));
        QCOMPARE(f.count(tran::InwardGatePass), 0);
    }

    // Each convert button saves the document, converts it and opens the
    // document made in its window; the source shows where it went and
    // refuses a second conversion of that kind.
    void convertOpensTheNewDocumentInItsWindow_data()
    {
        // The button is given by its object name, the window by its catalogue name. Every
        // reference ends in No. 1 because each row runs on a fresh fixture, where the document
        // made is the first of its type.
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("reference");
        QTest::newRow("order into gate pass") << "PurchaseOrders" << "ConvertBttn2" << "GatePassesIn" << "I.G.P. No. 1";
        QTest::newRow("order into bill") << "PurchaseOrders" << "ConvertBttn3" << "PurchaseBillsSimple" << "Purchase No. 1";
        QTest::newRow("gate pass into bill") << "GatePassesIn" << "ConvertBttn4" << "PurchaseBillsSimple" << "Purchase No. 1";
    }

    void convertOpensTheNewDocumentInItsWindow()
    {
        QFETCH(QString, source);
        QFETCH(QString, button);
        QFETCH(QString, window);
        QFETCH(QString, reference);
        Fixture f;
        auto* w = f.open<DocumentWindow>(source);
        QVERIFY(w);
        const Boxes b = boxesOf(w);
        b.code->setText(QStringLiteral("21001002"));
        Fixture::typeLine(*b.grid, 0, QStringLiteral("A-1"), QStringLiteral("2"));
        // findChild goes by the object name and gives null when no button has it, so the row's
        // spelling is checked before the click.
        QPushButton* convert = w->findChild<QPushButton*>(button);
        QVERIFY(convert);
        const bool bill = window == QLatin1String("PurchaseBillsSimple");
        // The answer is laid ready before the click, since the question comes up inside it. It is
        // set for the gate pass row too, where no question may be asked and the count of messages
        // shown must be 0.
        f.messages.answerText(QStringLiteral("INV-5"));
        convert->click();
        // A bill asks for the vendor's invoice number, and nothing else is said.
        QCOMPARE(f.messages.shown().size(), bill ? 1 : 0);
        if (bill) {
            QCOMPARE(f.messages.last().kind, MessageRecorder::Shown::Kind::Text);
            // The invoice number typed into the question has to end up in the stored bill, in its
            // D1 column.
            QCOMPARE(f.db().scalar(QStringLiteral("SELECT D1 FROM Transactions WHERE TranType = ?"), {tran::PurchaseBill}),
                     QVariant(QStringLiteral("INV-5")));
        }
        QCOMPARE(w->DocNo->text(), QStringLiteral("2")); // a new document in the source window
        auto* made = qobject_cast<DocumentWindow*>(f.windows.child(window));
        QVERIFY(made);
        QCOMPARE(made->DocNo->text(), QStringLiteral("1"));
        // The request to open the new document must have been used up by now; left standing, it
        // would still be pending when another window opens.
        QVERIFY(!f.state.OpenTranPending);
        // The conversion saved document 1 and moved the source window on to 2; this brings 1 back,
        // now with its converted label and the reference to the document made.
        w->RetBttn->click();
        QVERIFY(!b.converted->isHidden());
        QStringList labels;
        // The labels are searched together, because an order has two and the test does not fix
        // which of them holds which reference.
        for (QLabel* l : b.references)
            labels << l->text();
        QVERIFY2(labels.contains(reference), qPrintable(labels.join(QLatin1Char('|'))));
        // The second click is made on document 1. Had it saved anything, the window would have
        // moved on to a new number, as it did after the first conversion; that it still shows 1 is
        // the sign that the refusal came first.
        convert->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Cannot Save"));
        QVERIFY(f.messages.last().text.contains(QLatin1String("has already been converted")));
        QCOMPARE(w->DocNo->text(), QStringLiteral("1")); // nothing saved, the document still shown
    }

    // The question for the vendor's invoice number, cancelled, saves and
    // converts nothing; answered blank, the bill's own refusal is shown and
    // no bill is made.
    void aBillsVendorInvoiceIsAskedBeforeTheConversion_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("type");
        QTest::newRow("order") << "PurchaseOrders" << "ConvertBttn3" << int(tran::PurchaseOrder);
        QTest::newRow("gate pass") << "GatePassesIn" << "ConvertBttn4" << int(tran::InwardGatePass);
    }

    void aBillsVendorInvoiceIsAskedBeforeTheConversion()
    {
        // Three clicks on the same window and the same document: the question cancelled, answered
        // with a blank, then answered with INV-7. Only the last one may store anything.
        QFETCH(QString, source);
        QFETCH(QString, button);
        QFETCH(int, type);
        Fixture f;
        auto* w = f.open<DocumentWindow>(source);
        const Boxes b = boxesOf(w);
        b.code->setText(QStringLiteral("21001002"));
        Fixture::typeLine(*b.grid, 0, QStringLiteral("A-1"), QStringLiteral("2"));
        QPushButton* convert = w->findChild<QPushButton*>(button);
        // No answer has been laid ready, which the recorder treats as cancelling the question.
        convert->click(); // the question cancelled
        QCOMPARE(f.messages.last().kind, MessageRecorder::Shown::Kind::Text);
        QCOMPARE(f.count(type), 0);
        // A single blank is still an answer, so this goes past the cancel case and reaches the
        // bill's own check, which takes a blank number as missing.
        f.messages.answerText(QStringLiteral(" "));
        convert->click();
        QCOMPARE(f.messages.last().text, QStringLiteral("Select correct vendor invoice number."));
        QCOMPARE(f.count(tran::PurchaseBill), 0);
        // Refused before anything was saved, the document still on the screen: the number given, it converts.
        QCOMPARE(f.count(type), 0);
        QCOMPARE(b.code->text(), QStringLiteral("21001002"));
        f.messages.answerText(QStringLiteral("INV-7"));
        convert->click();
        // Exactly one of each: the two refused attempts left no source document behind, and the
        // last click stored both the source and its bill.
        QCOMPARE(f.count(type), 1);
        QCOMPARE(f.count(tran::PurchaseBill), 1);
    }

    // The right and the cancel tick are asked before anything is saved.
    void convertChecksTheRightAndTheTick()
    {
        Fixture f;
        auto* w = f.order();
        w->PartyCodeTxt->setText(QStringLiteral("21001002"));
        f.db().insert(QStringLiteral("Users"), {QStringLiteral("UserID"), QStringLiteral("UserName")},
                      {2, QStringLiteral("Clerk")});
        // 152 is the right of the GatePassesIn window in the catalogue, as
        // menuItemsFindTheirWindows checks. Converting an order into a gate pass therefore needs
        // the right to the gate pass window, not just to the order.
        f.denyOperator(152);
        w->ConvertBttn2->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Not Allowed"));
        QVERIFY(f.messages.last().text.startsWith(QLatin1String("You do not have access to ")));
        // User 1 is put back so that the next refusal can only come from the cancel tick, not from
        // a missing right.
        f.state.CurrentUserID = 1;
        w->CancelOption->click();
        w->ConvertBttn3->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Cannot Save"));
        QCOMPARE(f.messages.last().text,
                 QStringLiteral("This purchase order is cancelled. A cancelled purchase order cannot be converted."));
        // Covers both attempts: neither the missing right nor the cancel tick let the order itself
        // be saved.
        QCOMPARE(f.count(tran::PurchaseOrder), 0);
    }

    void printSavesThenPreviews_data()
    {
        // The layout is the name under which the preview is recorded as opened; the type is both
        // what gets stored and what the print state must hold.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("type");
        QTest::newRow("order") << "PurchaseOrders" << "PurchaseOrder" << tran::PurchaseOrder;
        QTest::newRow("gate pass") << "GatePassesIn" << "IGP" << tran::InwardGatePass;
    }

    void printSavesThenPreviews()
    {
        QFETCH(QString, window);
        QFETCH(QString, layout);
        QFETCH(int, type);
        Fixture f;
        auto* w = f.open<DocumentWindow>(window);
        const Boxes b = boxesOf(w);
        b.code->setText(QStringLiteral("21001002"));
        Fixture::typeLine(*b.grid, 0, QStringLiteral("A-1"), QStringLiteral("2"));
        // The one click has to save, print and start a new document. The number 2 at the end shows
        // that document 1 was stored and the window moved on.
        w->PrintBill[0]->click();
        QCOMPARE(f.count(type), 1);
        QCOMPARE(f.windows.opened().last(), layout);
        QCOMPARE(f.state.PrintTranType, type);
        QVERIFY(!f.state.PrintRst.isOpen()); // released when the preview closed
        QCOMPARE(w->DocNo->text(), QStringLiteral("2"));
    }

    // The print settings and the default terms are kept from the window by
    // whoever may open it: the administrator, and an operator too.
    void printSettingsAndDefaultTerms()
    {
        Fixture f;
        auto* w = f.order();
        QStringList shown;
        // Runs in place of showing the dialog and returns its result. Both return statements must
        // give an int, since the return type of the lambda is deduced from them. Any dialog other
        // than the settings is turned away.
        f.onModal = [&](QDialog& dialog) {
            auto* s = qobject_cast<LetterheadSettings*>(&dialog);
            if (!s)
                return int(QDialog::Rejected);
            // Noted before the tick is clicked, so it tells the state the dialog opened in. The
            // first opening has the margin hidden, and its click leads to format 2; the second
            // opens with the margin shown, and the same click goes back to format 1.
            shown << s->windowTitle() << (s->TM->isHidden() ? QStringLiteral("margin hidden") : QStringLiteral("margin shown"));
            s->HeadCheck->click();
            s->TM->setText(QStringLiteral("1500"));
            s->SaveBttn->click();
            return s->result();
        };
        w->SetBttn->click();
        QCOMPARE(shown, (QStringList{"Purchase Order Settings", "margin hidden"}));
        QCOMPARE(f.windows.opened().last(), QStringLiteral("POSettings"));
        QCOMPARE(f.state.POFormat, 2);
        QCOMPARE(f.state.POTopMargin, 1500);
        w->Conditions->setPlainText(QStringLiteral("Delivery in two weeks."));
        w->TermsDef->click();
        QVERIFY(f.messages.isEmpty()); // no message
        w->CancelBttn->click(); // a new order again, with the new default
        QCOMPARE(w->Conditions->toPlainText(), QStringLiteral("Delivery in two weeks."));
        f.db().insert(QStringLiteral("Users"), {QStringLiteral("UserID"), QStringLiteral("UserName")},
                      {2, QStringLiteral("Clerk")});
        f.state.CurrentUserID = 2;
        // Emptied so that the check after the operator's click speaks of the operator's actions
        // alone.
        f.messages.clear();
        shown.clear();
        w->SetBttn->click();
        QCOMPARE(shown, (QStringList{"Purchase Order Settings", "margin shown"}));
        QCOMPARE(f.state.POFormat, 1); // the operator's click of the tick put the header back
        w->Conditions->setPlainText(QStringLiteral("Anything."));
        w->TermsDef->click();
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        // Reads the stored terms directly, since the window would show the typed text whether or
        // not it was kept.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT termspo FROM businessinfo")).toString(),
                 QStringLiteral("Anything."));
    }

    void findOpensTheChosenDocument_data()
    {
        // The entry is the line picked in the list of search fields, and the refusal is the
        // message for that field when no value is given. Orders are searched by vendor name, gate
        // passes by order number.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("orders") << "PurchaseOrders" << "Find Purchase Orders" << "Vendor Name" << "Give vendor name to find.";
        QTest::newRow("gate passes") << "GatePassesIn" << "Find Inwards Gate Passes" << "Purchase Order No."
                                     << "Give purchase order no. to find.";
    }

    void findOpensTheChosenDocument()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QString, entry);
        QFETCH(QString, refusal);
        Fixture f;
        test::addParty(f.db(), 21001003, QStringLiteral("Zed Traders"));
        // The fixture loaded its lists before Zed Traders was added, so they are loaded again
        // before the window opens.
        f.reloadLists();
        auto* w = f.open<DocumentWindow>(window);
        const Boxes b = boxesOf(w);
        QLineEdit* code = b.code;
        QLineEdit* d2 = b.orderNo;
        // Stores two documents: number 1 for Sky Suppliers and number 2 for Zed Traders, on gate
        // passes with the order numbers PO-7 and ZX-9. Each save leaves a new document on the
        // screen, ready for the next round; keyClicks adds to what a box already holds, so the
        // order number box must be empty again by then.
        for (const QString& vendor : {QStringLiteral("21001002"), QStringLiteral("21001003")}) {
            code->setText(vendor);
            if (d2)
                QTest::keyClicks(d2, vendor == QLatin1String("21001003") ? QStringLiteral("ZX-9") : QStringLiteral("PO-7"));
            Fixture::typeLine(*b.grid, 0, QStringLiteral("A-1"), QStringLiteral("1"));
            w->SaveBttn->click();
        }
        QStringList seen;
        f.onModal = [&](QDialog& dialog) {
            auto* find = qobject_cast<FindWindow*>(&dialog);
            if (!find)
                return int(QDialog::Rejected);
            seen << find->windowTitle() << QString::number(find->rowCount());
            find->ColList->setCurrentIndex(find->ColList->findText(entry));
            // The value box is still empty, so this first search has to be refused with the
            // message of the chosen field.
            find->FindBttn_Click();
            seen << f.messages.last().text;
            // Lower case and only the start of the value: zx has to find ZX-9, and zed has to find
            // Zed Traders.
            find->ValueBox->setText(d2 ? QStringLiteral("zx") : QStringLiteral("zed"));
            find->FindBttn_Click();
            seen << QString::number(find->rowCount());
            // One row is left after the search, so the first row is the document looked for.
            find->TranGrid->selectRow(0);
            find->OpenFoundTransaction();
            return find->result();
        };
        b.find->click();
        // Both documents are listed at first, the empty search is refused, and the real search
        // leaves one.
        QCOMPARE(seen, (QStringList{caption, "2", refusal, "1"}));
        // After the two saves the window stood on new document 3, so the 2 can only come from
        // opening the one found.
        QCOMPARE(w->DocNo->text(), QStringLiteral("2"));
        QCOMPARE(code->text(), QStringLiteral("21001003"));
    }

    void menuItemsFindTheirWindows()
    {
        Fixture f;
        const auto* orders = f.catalog.find(QStringLiteral("PurchaseOrders"));
        const auto* gatePasses = f.catalog.find(QStringLiteral("GatePassesIn"));
        // Checked before the rights are read through the two pointers.
        QVERIFY(orders && gatePasses);
        QCOMPARE(orders->right, 52);
        QCOMPARE(gatePasses->right, 152);
        QVERIFY(qobject_cast<PurchaseOrders*>(f.session.open(QStringLiteral("PurchaseOrders"))));
        QVERIFY(qobject_cast<GatePassesIn*>(f.session.open(QStringLiteral("GatePassesIn"))));
    }
};

// The test class with its Q_OBJECT stands in a source file and not in a header, so the moc output
// has to be included below it.
KAVRI_TEST_MAIN(PurchaseOrderWindowsTest)
#include "tst_purchaseorderwindows.moc"
