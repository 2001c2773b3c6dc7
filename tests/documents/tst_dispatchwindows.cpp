/*
 * Works the delivery challan and gate pass windows through their own boxes, grid and buttons, and
 * checks what comes of it. A test builds its own Fixture, opens a window by document type, types a
 * customer and a line, clicks a button, and then reads the result from the widgets, from the
 * tables of the book or from the session's records of messages and opened windows. Dialogs are
 * answered by a function set as onModal before the click that opens them. Saving leaves the window
 * on the next new document, so tests that look at a saved one step back with RetBttn or query the
 * database. The order of steps matters for messages too: they pile up in the session, so a test
 * clears them before it expects none.
 */
#include "documents/common/window/findwindow.h"
#include "documents/common/window/itemgrid.h"
#include "documents/common/window/letterheadsettings.h"
#include "documents/dispatch/dispatchwindows.h"
#include "documents/sale_invoice/saleinvoicessimple.h"
#include "documents/sale_invoice/saleinvoicewindows.h"
#include "platform/db/db.h"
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
#include <QTableView>
#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

// The wiring of the challan and gate pass windows: their boxes, the save,
// print, conversions into the windows of the documents made, the find window
// and the print settings.
class DispatchWindowsTest : public QObject {
    Q_OBJECT

    // A book with item A-1 and customer 12001002, the challan, gate pass and
    // sale invoice windows in the catalogue, opened in a main window's area.
    struct Fixture : test::TestSession {
        // The item and the party are written first and the lists reloaded after them, since lists
        // read earlier would lack both. Both sets of windows are registered because conversions
        // open windows of the other set.
        Fixture()
        {
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            test::addParty(db(), 12001002, QStringLiteral("Star Traders"));
            reloadLists();
            registerDispatchWindows(catalog);
            registerSaleInvoiceWindows(catalog);
            windows.setArea(&area);
        }
        // The window of a type, opened as the menu opens it.
        template <typename Window = DispatchWindow>
        Window* open(int type)
        {
            // The type's row in the document table gives the window name that the session opens.
            // The cast yields null when the window is not of the class asked for; the default
            // suits challans and gate passes, and an invoice needs its class named.
            auto* w = qobject_cast<Window*>(session.open(documentType(type).window));
            // A fixed date keeps the documents independent of the day the tests run.
            if (w)
                w->TrDate->setDate(QDate(2026, 8, 10));
            return w;
        }
        QMdiArea area;
        static void typeLine(DispatchWindow& w, int row, const QString& code, const QString& qty)
        {
            // Edits go through setData() with the edit role, the way a grid's cell editor commits.
            // A failed QVERIFY here leaves only this helper: the test is marked failed, but its
            // caller carries on with the next statement.
            auto& m = w.Grid->linesModel();
            QVERIFY(m.setData(m.index(row, DispatchDocument::ItemCodeCol), code, Qt::EditRole));
            QVERIFY(m.setData(m.index(row, DispatchDocument::QuantityCol), qty, Qt::EditRole));
        }
        // The customer and one line typed into the window.
        void fill(DispatchWindow& w)
        {
            w.PartyCodeTxt->setText(QStringLiteral("12001002"));
            typeLine(w, 0, QStringLiteral("A-1"), QStringLiteral("2"));
            // Callers go on to expect an empty message list or to read its last entry, so a
            // warning left over from typing would be mistaken for the result of the click under
            // test.
            messages.clear(); // the short balance warning
        }
        // Counts the saved documents of one type. An expected 0 is how the refusal tests show that
        // nothing was written.
        int count(int type) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ?"), {type}).toInt(); }
    };

private slots:
    void opensOnANewDocument_data()
    {
        // Qt Test calls this first and then runs the slot of the same name without the suffix once
        // for each row.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("challan");
        // The cast makes the value an int whatever the constant's own type is, because a value's
        // type must match that of its column.
        QTest::newRow("DeliveryChallans") << int(tran::DeliveryChallan) << "Delivery Challans" << true;
        QTest::newRow("GatePassesOut") << int(tran::OutwardGatePass) << "Outwards Gate Passes" << false;
    }

    void opensOnANewDocument()
    {
        QFETCH(int, type);
        QFETCH(QString, caption);
        QFETCH(bool, challan);
        Fixture f;
        auto w = f.open(type);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->DocNo->text(), QStringLiteral("1"));
        QCOMPARE(w->LocationList->currentText(), QStringLiteral("Main Store"));
        QVERIFY(!w->SupplyTime->text().isEmpty()); // the time now
        // isHidden() tells whether the widget itself was hidden. isVisible() would be of no use
        // here: the area is not shown, so it is false for its children in either case.
        QVERIFY(w->ConvLbl->isHidden());
        QVERIFY(w->Terms->isHidden());
        QVERIFY(w->TExc->isHidden());
        // A control that a type does not have is a null pointer, not a hidden widget. The challan
        // has ConvertBttn5 and SetBttn, the gate pass has D2, so code shared by both types must
        // test these pointers before use.
        QCOMPARE(w->ConvertBttn5 != nullptr, challan);
        QCOMPARE(w->SetBttn != nullptr, challan);
        QCOMPARE(w->D2 != nullptr, !challan);
        QCOMPARE(w->ConvertBttn4->text(), QStringLiteral("Convert Invoice"));
        QCOMPARE(w->PrintBill.size(), 1);
        QCOMPARE(w->PartyFrame->findChildren<QLineEdit*>().size(), 3); // code, name, telephone: no balance
        // The money columns are hidden but the line is still valued: typingAndSaving() reads an
        // amount from TExc, which is hidden as well.
        for (int column : {DispatchDocument::RateCol, DispatchDocument::GrossCol, DispatchDocument::DiscRateCol,
                           DispatchDocument::DiscountCol, DispatchDocument::NetCol})
            QVERIFY(w->Grid->isColumnHidden(column));
        QVERIFY(!w->Grid->isColumnHidden(DispatchDocument::PackingCol));
        QCOMPARE(w->Grid->linesModel().rowCount(), 500);
    }

    void typingAndSaving()
    {
        Fixture f;
        auto w = f.open(tran::OutwardGatePass);
        // setText() emits textChanged but not editingFinished, so the name and its read-only state
        // must follow the code as it changes, without waiting for the box to be left.
        w->PartyCodeTxt->setText(QStringLiteral("12001001"));
        QVERIFY(!w->PartyNameTxt->isReadOnly()); // the walk-in customer's name may be typed
        w->PartyCodeTxt->setText(QStringLiteral("12001002"));
        QCOMPARE(w->PartyNameTxt->text(), QStringLiteral("Star Traders"));
        QVERIFY(w->PartyNameTxt->isReadOnly());
        QCOMPARE(w->Terms->text(), QStringLiteral("30 days"));
        // The code is typed in lower case. The amount of 300.00, three pieces at the 100 given to
        // addItem(), shows that item A-1 was found all the same.
        Fixture::typeLine(*w, 0, QStringLiteral("a-1"), QStringLiteral("3"));
        QCOMPARE(f.messages.last().title, QStringLiteral("Short Item Balance")); // a warning only
        QCOMPARE(w->TExc->text(), QStringLiteral("300.00"));
        QTest::keyClicks(w->D2, QStringLiteral("17"));
        QTest::keyClicks(w->Vehicle, QStringLiteral("LEA-1234"));
        f.messages.clear();
        w->SaveBttn->click();
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        QCOMPARE(f.count(tran::OutwardGatePass), 1);
        // The save has moved the window on to document 2, so the values of document 1 are first
        // checked in the table and then, after RetBttn, in the boxes.
        QCOMPARE(w->DocNo->text(), QStringLiteral("2"));
        const auto h = f.db().rows(QStringLiteral("SELECT D2, Text7, TrAmount FROM Transactions WHERE TranType = 30"));
        QCOMPARE(h.value(u"D2").toString(), QStringLiteral("17"));
        QCOMPARE(h.value(u"Text7").toString(), QStringLiteral("LEA-1234"));
        w->RetBttn->click();
        QCOMPARE(w->DocNo->text(), QStringLiteral("1"));
        QCOMPARE(w->Vehicle->text(), QStringLiteral("LEA-1234"));
    }

    // Texts typed longer than their columns: each box and cell takes what
    // its column keeps and the save stores exactly what they show.
    void longTextsAreSavedAsShown()
    {
        Fixture f;
        // Focus and cell editors need a window that is really on screen, so this test shows the
        // area and waits for it, which the others do without.
        f.area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.area));
        auto w = f.open(tran::OutwardGatePass);
        w->PartyCodeTxt->setText(QStringLiteral("12001001")); // the walk-in customer: the name is typed
        Fixture::typeLine(*w, 0, QStringLiteral("A-1"), QStringLiteral("1"));
        // 300 characters, more than the 250 and 255 that the boxes and the cell are expected to
        // keep.
        const QString typed = QStringLiteral("0123456789").repeated(30);
        for (QLineEdit* box : {w->Vehicle, w->PartyNameTxt}) {
            box->setFocus();
            // Selecting the old text makes the typing replace it, so that the length reached is
            // that of the typed text alone.
            box->selectAll();
            QTest::keyClicks(box, typed);
        }
        const QModelIndex cell = w->Grid->linesModel().index(0, DispatchDocument::DescriptionCol);
        w->Grid->setFocus();
        w->Grid->setCurrentIndex(cell);
        // The cast picks the view's public edit() with one argument, whatever overloads the grid's
        // own class declares.
        static_cast<QAbstractItemView*>(w->Grid)->edit(cell);
        // For a cell being edited indexWidget() returns its open editor. The check below stops the
        // test if there is none, before the pointer is used.
        auto* editor = qobject_cast<QLineEdit*>(w->Grid->indexWidget(cell));
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        // Read before Return is pressed: committing closes the editor, and the pointer must not be
        // used after that.
        const QString description = editor->text();
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(w->Vehicle->text().size(), 250);
        QCOMPARE(w->PartyNameTxt->text().size(), 255);
        QCOMPARE(description.size(), 250);
        // Copied before the save, because afterwards the boxes belong to the next new document.
        const QString vehicle = w->Vehicle->text(), name = w->PartyNameTxt->text();
        f.messages.clear();
        w->SaveBttn->click();
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        const auto h = f.db().rows(QStringLiteral("SELECT Text1, Text7, TranNo FROM Transactions WHERE TranType = ?"),
                                   {tran::OutwardGatePass});
        QCOMPARE(h.value(u"Text7").toString(), vehicle);
        QCOMPARE(h.value(u"Text1").toString(), name);
        // The line's description is kept in StockFlow, found through the TranNo of the header row
        // just read.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT ItemName FROM StockFlow WHERE TranNo = ?"), {h.value(u"TranNo")})
                     .toString(),
                 description);
    }

    void refusalShowsItsMessageAndWritesNothing()
    {
        Fixture f;
        auto w = f.open(tran::DeliveryChallan);
        // Nothing has been typed, so both the customer and the lines are missing. The customer is
        // the one reported, which fixes which check answers first.
        w->SaveBttn->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Cannot Save"));
        QCOMPARE(f.messages.last().text, QStringLiteral("Select a correct customer."));
        QCOMPARE(f.count(tran::DeliveryChallan), 0);
    }

    void leavingTheOrderNumberLooksUpItsDate()
    {
        Fixture f;
        // The order is written straight into the table, with only the columns given here. Its
        // number is PO-7 and po-7 is typed below, so the lookup has to ignore case.
        f.db().insert(QStringLiteral("Transactions"),
                      {QStringLiteral("DocNo"), QStringLiteral("TranDate"), QStringLiteral("TranType"),
                       QStringLiteral("FYID"), QStringLiteral("D1")},
                      {1, QStringLiteral("2026-08-05"), tran::SaleOrder, 1, QStringLiteral("PO-7")});
        auto w = f.open(tran::DeliveryChallan);
        QTest::keyClicks(w->D1, QStringLiteral("po-7"));
        // keyClicks() does not finish the editing and no focus moves in a window that is not
        // shown, so the signal is emitted by hand to run the lookup.
        emit w->D1->editingFinished();
        QCOMPARE(w->D1Dt->text(), QLocale().toString(QDate(2026, 8, 5), QLocale::ShortFormat));
        QCOMPARE(w->document().text(u"orderDate"), w->D1Dt->text());
    }

    // "Convert Invoice" and "Convert O.G.P." save the document, convert it
    // and open the document made in its window.
    void convertOpensTheNewDocumentInItsWindow_data()
    {
        QTest::addColumn<int>("type");
        // Chooses ConvertBttn5 when true and ConvertBttn4 when false. A gate pass has no
        // ConvertBttn5, so a row for it must say false.
        QTest::addColumn<bool>("toGatePass");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("reference");
        QTest::newRow("challan into invoice") << int(tran::DeliveryChallan) << false << "SaleInvoicesSimple" << "Invoice No. 1";
        QTest::newRow("challan into gate pass") << int(tran::DeliveryChallan) << true << "GatePassesOut" << "O.G.P. No. 1";
        QTest::newRow("gate pass into invoice") << int(tran::OutwardGatePass) << false << "SaleInvoicesSimple" << "Invoice No. 1";
    }

    void convertOpensTheNewDocumentInItsWindow()
    {
        QFETCH(int, type);
        QFETCH(bool, toGatePass);
        QFETCH(QString, window);
        QFETCH(QString, reference);
        Fixture f;
        auto w = f.open(type);
        f.fill(*w);
        (toGatePass ? w->ConvertBttn5 : w->ConvertBttn4)->click();
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        QCOMPARE(f.count(type), 1);
        QCOMPARE(w->DocNo->text(), QStringLiteral("2")); // a new document in the source window
        // The window made is an invoice in two rows and a gate pass in the third, so the cast is
        // to DocumentWindow, which has the DocNo box needed here.
        auto* made = qobject_cast<DocumentWindow*>(f.windows.child(window));
        QVERIFY(made);
        QCOMPARE(made->DocNo->text(), QStringLiteral("1"));
        QVERIFY(!f.state.OpenTranPending);
        // The source shows where it went, and refuses a second conversion of that kind.
        w->RetBttn->click();
        QVERIFY(!w->ConvLbl->isHidden());
        // The reference may stand in either label, and ConvLbl2 may be missing. Only one
        // conversion has been made, so joining the two texts gives just that reference.
        QCOMPARE(w->ConvLbl1->text() + (w->ConvLbl2 ? w->ConvLbl2->text() : QString()), reference);
        (toGatePass ? w->ConvertBttn5 : w->ConvertBttn4)->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Cannot Save"));
        QVERIFY(f.messages.last().text.contains(QLatin1String("has already been converted")));
        QCOMPARE(w->DocNo->text(), QStringLiteral("1")); // nothing saved, the challan still shown
    }

    // The invoice's "Convert D.C." and "Convert O.G.P." open the challan or
    // gate pass made in its own window.
    void invoiceConversionOpensTheDispatchWindow_data()
    {
        QTest::addColumn<bool>("gatePass");
        QTest::addColumn<QString>("window");
        QTest::newRow("Convert D.C.") << false << "DeliveryChallans";
        QTest::newRow("Convert O.G.P.") << true << "GatePassesOut";
    }

    void invoiceConversionOpensTheDispatchWindow()
    {
        QFETCH(bool, gatePass);
        QFETCH(QString, window);
        Fixture f;
        SaleInvoicesSimple& invoice = *f.open<SaleInvoicesSimple>(tran::SaleInvoice);
        invoice.PartyCodeTxt->setText(QStringLiteral("12001002"));
        // typeLine() takes a DispatchWindow and uses its column numbers, so the invoice's line is
        // typed here with the columns of SaleInvoice.
        auto& m = invoice.Grid->linesModel();
        QVERIFY(m.setData(m.index(0, SaleInvoice::ItemCodeCol), QStringLiteral("A-1"), Qt::EditRole));
        QVERIFY(m.setData(m.index(0, SaleInvoice::QuantityCol), QStringLiteral("2"), Qt::EditRole));
        f.messages.clear();
        (gatePass ? invoice.ConvertBttn3 : invoice.ConvertBttn2)->click();
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        auto* made = qobject_cast<DispatchWindow*>(f.windows.child(window));
        QVERIFY(made);
        QCOMPARE(made->DocNo->text(), QStringLiteral("1"));
        QCOMPARE(made->PartyNameTxt->text(), QStringLiteral("Star Traders"));
        const auto& lines = made->Grid->linesModel();
        QCOMPARE(lines.data(lines.index(0, DispatchDocument::ItemCodeCol), Qt::DisplayRole).toString(), QStringLiteral("A-1"));
    }

    void convertChecksRightAndCancelFirst()
    {
        Fixture f;
        auto w = f.open(tran::DeliveryChallan);
        f.fill(*w);
        // The customer and the line are already valid at this point, so the refusal that follows
        // can only come from the right.
        f.denyOperator(93);
        w->ConvertBttn4->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Not Allowed"));
        QCOMPARE(f.messages.last().text, QStringLiteral("You do not have access to New Sale Invoices"));
        // With user 1 the denied right no longer stands in the way, and the next refusal is that
        // of the cancel mark.
        f.state.CurrentUserID = 1;
        w->CancelOption->click();
        w->ConvertBttn5->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Cannot Save"));
        QCOMPARE(f.messages.last().text,
                 QStringLiteral("This delivery challan is cancelled. A cancelled delivery challan cannot be converted."));
        // A conversion saves its document first, so a count of 0 shows that both checks run before
        // that save.
        QCOMPARE(f.count(tran::DeliveryChallan), 0);
    }

    void printSavesThenPreviews_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("layout");
        QTest::newRow("challan") << int(tran::DeliveryChallan) << "DeliveryChallan";
        QTest::newRow("gate pass") << int(tran::OutwardGatePass) << "OGP";
    }

    void printSavesThenPreviews()
    {
        QFETCH(int, type);
        QFETCH(QString, layout);
        Fixture f;
        auto w = f.open(type);
        f.fill(*w);
        // The list holds a single button for these windows, as opensOnANewDocument() checks, so
        // index 0 is the whole choice.
        w->PrintBill[0]->click();
        QCOMPARE(f.count(type), 1);
        // The preview is recorded under the name of its layout, DeliveryChallan or OGP, in the
        // same list as the windows.
        QCOMPARE(f.windows.opened().last(), layout);
        QCOMPARE(f.state.PrintTranType, type);
        QVERIFY(!f.state.PrintRst.isOpen()); // released when the preview closed
        QCOMPARE(w->DocNo->text(), QStringLiteral("2"));
    }

    void printSettingsWindow()
    {
        Fixture f;
        auto w = f.open(tran::DeliveryChallan);
        // What the dialog shows is collected here and compared after it closes, because a failed
        // QCOMPARE returns without a value and so cannot stand in a function that returns int.
        QStringList shown;
        // Called with the dialog in place of a user, so it must be set before SetBttn is clicked.
        // A dialog of another class is rejected and leaves the list empty, which fails the
        // comparison below.
        f.onModal = [&](QDialog& dialog) {
            auto* s = qobject_cast<LetterheadSettings*>(&dialog);
            if (!s)
                return int(QDialog::Rejected);
            shown << s->windowTitle();
            // Adds an entry only when the margin box is not hidden at the start. The exact
            // comparison of the list then fails with that text in it.
            if (s->TM->isVisible() || !s->TM->isHidden())
                shown << QStringLiteral("margin shown at first");
            s->HeadCheck->click();
            shown << (s->TM->isHidden() ? QStringLiteral("margin hidden") : QStringLiteral("margin shown"));
            // One below the lower limit of 300: the save is refused with a message and the dialog
            // can still be corrected. The 2400 that follows is within the range and is saved.
            s->TM->setText(QStringLiteral("299"));
            s->SaveBttn->click();
            shown << f.messages.last().text;
            s->TM->setText(QStringLiteral("2400"));
            s->SaveBttn->click();
            return s->result();
        };
        w->SetBttn->click();
        QCOMPARE(shown, (QStringList{"Delivery Challan Settings", "margin shown",
                                     "Please enter a value between 300 and 4000"}));
        QCOMPARE(f.windows.opened().last(), QStringLiteral("DCSettings"));
        // The setting is kept twice, in the session's state for the prints of this run and in
        // businessinfo, so both are checked.
        QCOMPARE(f.state.DCFormat, 2);
        QCOMPARE(f.state.DCTopMargin, 2400);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT DCF FROM businessinfo")).toInt(), 2);
    }

    void findOpensTheChosenDocument()
    {
        Fixture f;
        auto w = f.open(tran::OutwardGatePass);
        // Makes gate passes 1 and 2, which differ in the driver. The window is filled again each
        // time because a save leaves it on an empty document.
        for (const QString& driver : {QStringLiteral("Aslam"), QStringLiteral("Bilal")}) {
            f.fill(*w);
            QTest::keyClicks(w->Driver, driver);
            w->SaveBttn->click();
        }
        QStringList seen;
        f.onModal = [&](QDialog& dialog) {
            auto* find = qobject_cast<FindWindow*>(&dialog);
            if (!find)
                return int(QDialog::Rejected);
            seen << find->windowTitle() << QString::number(find->rowCount());
            find->ColList->setCurrentIndex(find->ColList->findText(QStringLiteral("Driver")));
            // Part of the name in another case: "bil" has to match Bilal and drop Aslam, which
            // takes the rows from 2 to 1.
            find->ValueBox->setText(QStringLiteral("bil"));
            find->FindBttn_Click();
            seen << QString::number(find->rowCount());
            // The row must be selected first, since it is what tells the find window which
            // document to open.
            find->TranGrid->selectRow(0);
            find->OpenFoundTransaction();
            return find->result();
        };
        w->EditBttn->click();
        QCOMPARE(seen, (QStringList{"Find Outwards Gate Passes", "2", "1"}));
        // After two saves the window stood on new document 3, so a 2 here can only come from the
        // document found.
        QCOMPARE(w->DocNo->text(), QStringLiteral("2"));
        QCOMPARE(w->Driver->text(), QStringLiteral("Bilal"));
    }

    void menuItemsFindTheirWindows()
    {
        Fixture f;
        const auto* challans = f.catalog.find(QStringLiteral("DeliveryChallans"));
        const auto* gatePasses = f.catalog.find(QStringLiteral("GatePassesOut"));
        QVERIFY(challans && gatePasses);
        QCOMPARE(challans->right, 90);
        QCOMPARE(gatePasses->right, 156);
        // Asks for the exact class, where Fixture::open() settles for the common DispatchWindow.
        QVERIFY(qobject_cast<DeliveryChallans*>(f.session.open(QStringLiteral("DeliveryChallans"))));
    }
};

// A class with Q_OBJECT declared in a source file needs its moc file included after it, as the
// next line does.
KAVRI_TEST_MAIN(DispatchWindowsTest)
#include "tst_dispatchwindows.moc"
