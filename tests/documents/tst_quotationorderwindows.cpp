/*
 * Drives the quotation and sale order windows as a user would, by typing into boxes and clicking
 * buttons, then checks the boxes, the messages and the rows in Transactions. The fixture fills a
 * test database, registers the windows and opens one through the session. Modal dialogs are
 * answered by the onModal callback, which must be in place before the click that raises them. A
 * successful save, conversion or print leaves the window on a new document, so the tests step back
 * with RetBttn to look at the one just saved.
 */
#include "documents/common/window/findwindow.h"
#include "documents/common/window/itemgrid.h"
#include "documents/common/window/letterheadsettings.h"
#include "documents/dispatch/dispatchwindows.h"
#include "documents/quotation_order/customerorderref.h"
#include "documents/quotation_order/orderwindows.h"
#include "documents/sale_invoice/saleinvoicessimple.h"
#include "documents/sale_invoice/saleinvoicewindows.h"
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

// The wiring of the quotation and sale order windows: their boxes, the save,
// print, the conversions into the windows of the documents made, the find
// window, the print settings and the default terms.
class QuotationOrderWindowsTest : public QObject {
    Q_OBJECT

    // A book with item A-1 and customer 12001002 (contact Mr. Rashid,
    // account manager Aslam); the quotation, sale order, challan and sale
    // invoice windows in the catalogue, opened in a main window's area.
    struct Fixture : test::TestSession {
        Fixture()
        {
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            test::addParty(db(), 12001002, QStringLiteral("Star Traders"));
            // The new employee's id is stored in the customer's row, which is how choosing the
            // customer later brings up Aslam in EmpList.
            const qint64 aslam = db().insert(QStringLiteral("Employees"), {QStringLiteral("EmpName"), QStringLiteral("Status")},
                                             {QStringLiteral("Aslam"), 0}, QStringLiteral("EmpID"));
            db().exec(QStringLiteral("UPDATE AccLevel3 SET Contact = ?, EmpID = ? WHERE AccCode = 12001002"),
                      {QStringLiteral("Mr. Rashid"), aslam});
            // These are the default terms that a new quotation is expected to show in Conditions.
            db().exec(QStringLiteral("UPDATE businessinfo SET termsquote = ?"), {QStringLiteral("Prices in rupees.")});
            // The records above were written straight to the tables, so the lists are read again
            // before a window uses them.
            reloadLists();
            registerQuotationOrderWindows(catalog);
            // Conversions open the challan or invoice they make in its own window, so those
            // windows must be in the catalogue too.
            registerDispatchWindows(catalog);
            registerSaleInvoiceWindows(catalog);
            windows.setArea(&area);
            // The customer's order reference asked by "Convert Order".
            onModal = [this](QDialog& dialog) {
                // Dialogs of another class are rejected at once, so an unexpected one cannot block
                // the test waiting for a user.
                auto* ask = qobject_cast<CustomerOrderRef*>(&dialog);
                if (!ask)
                    return int(QDialog::Rejected);
                // Noted before the answer is chosen, so a question that is closed still counts as
                // asked.
                asked << ask->windowTitle();
                // A null orderRef stands for a user who closes the question; any other text is
                // typed in and confirmed with OK.
                if (orderRef.isNull())
                    return int(QDialog::Rejected);
                ask->D1->setText(orderRef);
                ask->OkBttn->click();
                return ask->result();
            };
        }
        QuotationOrderWindow* open(int type)
        {
            // The cast gives null when the session opens no window or one of another class, and
            // callers get that null back.
            auto* w = qobject_cast<QuotationOrderWindow*>(session.open(documentType(type).window));
            // Dated today whatever the window proposes, so a test can put the document outside the
            // financial year by moving the year's end to yesterday.
            if (w)
                w->TrDate->setDate(kavri::today());
            return w;
        }
        static void typeLine(QuotationOrderWindow& w, int row, const QString& code, const QString& qty,
                             const QString& rate = {})
        {
            // Lines go through the grid's model with the edit role, as an edit in a cell does. A
            // failed QVERIFY returns from this helper and marks the test failed, but the calling
            // test runs on.
            auto& m = w.Grid->linesModel();
            QVERIFY(m.setData(m.index(row, QuotationOrder::ItemCodeCol), code, Qt::EditRole));
            QVERIFY(m.setData(m.index(row, QuotationOrder::QuantityCol), qty, Qt::EditRole));
            // Without a rate the line keeps the one the item brings.
            if (!rate.isEmpty())
                QVERIFY(m.setData(m.index(row, QuotationOrder::RateCol), rate, Qt::EditRole));
        }
        // The customer, a sale order's reference and one line typed into the window.
        void fill(QuotationOrderWindow& w)
        {
            w.PartyCodeTxt->setText(QStringLiteral("12001002"));
            // D1 is null in a quotation window, which has no customer reference to fill in.
            if (w.D1)
                QTest::keyClicks(w.D1, QStringLiteral("PO-7"));
            typeLine(w, 0, QStringLiteral("A-1"), QStringLiteral("2"));
        }
        // Counts the stored documents of one type, which shows both that a save wrote its row and
        // that a refusal wrote none.
        int count(int type) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ?"), {type}).toInt(); }
        // The window manager holds a pointer to this area, so it has to live as long as the
        // windows are in use.
        QMdiArea area;
        QString orderRef = QStringLiteral("PO-7");
        QStringList asked;
    };

private slots:
    void opensOnANewDocument_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("quotation");
        QTest::newRow("Quotations") << int(tran::Quotation) << "Quotations" << true;
        QTest::newRow("SaleOrders") << int(tran::SaleOrder) << "Sale Orders" << false;
    }

    void opensOnANewDocument()
    {
        QFETCH(int, type);
        QFETCH(QString, caption);
        QFETCH(bool, quotation);
        Fixture f;
        auto w = f.open(type);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->DocNo->text(), QStringLiteral("1"));
        // The label naming converted documents stays hidden until there is a conversion to show.
        QVERIFY(w->ConvLbl->isHidden());
        // One label for each kind of document that can be made: a quotation becomes an order, a
        // challan or an invoice, a sale order just the last two.
        QCOMPARE(w->ConvLbls.size(), quotation ? 3 : 2);
        // Boxes that a type lacks are null pointers, not hidden widgets, so code shared by both
        // types must test them before use.
        QCOMPARE(w->ConvertBttn != nullptr, quotation);
        QCOMPARE(w->SetBttn != nullptr, quotation);
        QCOMPARE(w->TermsDef != nullptr, quotation);
        QCOMPARE(w->PartyContact != nullptr, quotation);
        QCOMPARE(w->JobList != nullptr, !quotation);
        QCOMPARE(w->D1 != nullptr, !quotation);
        if (quotation) {
            QCOMPARE(w->Subject->text(), QStringLiteral("QUOTATION"));
            QCOMPARE(w->Conditions->toPlainText(), QStringLiteral("Prices in rupees."));
            // In a Qt button text a doubled ampersand shows as one; a single one would mark a
            // shortcut key.
            QCOMPARE(w->TermsDef->text(), QStringLiteral("Set as Default Terms && Conditions"));
            QCOMPARE(w->ConvertBttn->text(), QStringLiteral("Convert Order"));
        }
        QCOMPARE(w->ConvertBttn2->text(), QStringLiteral("Convert D.C."));
        QCOMPARE(w->ConvertBttn4->text(), QStringLiteral("Convert Invoice"));
        QCOMPARE(w->PrintBill.size(), 1);
        QCOMPARE(w->TExc->text(), QStringLiteral("0.00"));
        QCOMPARE(w->AmtWords->text(), QStringLiteral("Rupees zero and 00/100 only."));
        // These columns are hidden, not removed, so the column numbers of the document stay valid
        // in the grid.
        for (int column : {QuotationOrder::DiscRateCol, QuotationOrder::DiscountCol, QuotationOrder::NetCol,
                           QuotationOrder::PackingCol})
            QVERIFY(w->Grid->isColumnHidden(column));
        for (int column : {QuotationOrder::RateCol, QuotationOrder::GrossCol})
            QVERIFY(!w->Grid->isColumnHidden(column));
        // The grid offers its 500 rows from the start, before a line is typed.
        QCOMPARE(w->Grid->linesModel().rowCount(), 500);
        QCOMPARE(w->document().hasStockBox(), quotation);
    }

    void typingAndSaving_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("words");
        // Two lines at 12.25 make 24.50. The quotation shows 24.00, although 123,349.50 prints as
        // 123,350.00: in both cases the half goes to the even unit.
        QTest::newRow("quotation rounds to whole units") << int(tran::Quotation) << "24.00"
                                                         << "Rupees twenty-four and 00/100 only.";
        QTest::newRow("sale order keeps its cents") << int(tran::SaleOrder) << "24.50"
                                                    << "Rupees twenty-four and 50/100 only.";
    }

    void typingAndSaving()
    {
        QFETCH(int, type);
        QFETCH(QString, total);
        QFETCH(QString, words);
        Fixture f;
        auto w = f.open(type);
        w->PartyCodeTxt->setText(QStringLiteral("12001001"));
        QVERIFY(!w->PartyNameTxt->isReadOnly()); // the walk-in customer's name may be typed
        // Going from the walk-in customer to a named one must lock the name again and fill in the
        // terms, account manager, balance and contact.
        w->PartyCodeTxt->setText(QStringLiteral("12001002"));
        QCOMPARE(w->PartyNameTxt->text(), QStringLiteral("Star Traders"));
        QVERIFY(w->PartyNameTxt->isReadOnly());
        QCOMPARE(w->Terms->text(), QStringLiteral("30 days"));
        QCOMPARE(w->EmpList->currentText(), QStringLiteral("Aslam"));
        QCOMPARE(w->PartyBal->text(), QStringLiteral("0.00"));
        if (w->PartyContact)
            QCOMPARE(w->PartyContact->text(), QStringLiteral("Mr. Rashid"));
        // The code is typed in lower case and must still be accepted for item A-1. The typed rate
        // of 12.25 takes the place of the item's price of 100.
        Fixture::typeLine(*w, 0, QStringLiteral("a-1"), QStringLiteral("1"), QStringLiteral("12.25"));
        Fixture::typeLine(*w, 1, QStringLiteral("A-1"), QStringLiteral("1"), QStringLiteral("12.25"));
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text)); // no short balance: nothing moves
        QCOMPARE(w->TExc->text(), total);
        QCOMPARE(w->AmtWords->text(), words);
        // This box takes free text, not just a date, and the text must be stored and shown again
        // as typed.
        QTest::keyClicks(w->D1Dt, QStringLiteral("end of month"));
        if (w->D1)
            QTest::keyClicks(w->D1, QStringLiteral("PO-7"));
        w->SaveBttn->click();
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        QCOMPARE(f.count(type), 1);
        // The save has moved the window on to the next number, ready for a new document.
        QCOMPARE(w->DocNo->text(), QStringLiteral("2"));
        const auto h = f.db().rows(QStringLiteral("SELECT D1Date, TrAmount, InvLedger FROM Transactions WHERE TranType = ?"), {type});
        QCOMPARE(h.value(u"D1Date").toString(), QStringLiteral("end of month"));
        // The amount stored is the total shown, so a quotation is saved rounded, as 24 and not
        // 24.50.
        QCOMPARE(h.value(u"TrAmount").toDouble(), total.toDouble());
        QCOMPARE(h.value(u"InvLedger").toInt(), 1);
        // Stepping back loads document 1 from the database, so the checks below prove that it was
        // stored and not just left in the boxes.
        w->RetBttn->click();
        QCOMPARE(w->DocNo->text(), QStringLiteral("1"));
        QCOMPARE(w->D1Dt->text(), QStringLiteral("end of month"));
        QCOMPARE(w->TExc->text(), total);
    }

    void refusalShowsItsMessageAndWritesNothing()
    {
        Fixture f;
        auto w = f.open(tran::SaleOrder);
        w->PartyCodeTxt->setText(QStringLiteral("12001002"));
        // The order has no lines either, yet the missing reference is what the message names, so
        // that check comes before any complaint about lines.
        w->SaveBttn->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Cannot Save"));
        QCOMPARE(f.messages.last().text, QStringLiteral("Select a correct sale order customer reference no."));
        QCOMPARE(f.count(tran::SaleOrder), 0);
    }

    // Each convert button saves the document, converts it and opens the
    // document made in its window; the source shows where it went and
    // refuses a second conversion of that kind.
    void convertOpensTheNewDocumentInItsWindow_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("label"); // the "Converted To:" label that names it
        QTest::addColumn<QString>("reference");
        // The label index counts within the window's own list. A sale order has no order label, so
        // its challan is at 0 and its invoice at 1, where a quotation has them at 1 and 2.
        QTest::newRow("quotation into sale order") << int(tran::Quotation) << "ConvertBttn" << "SaleOrders" << 0 << "Order No. 1";
        QTest::newRow("quotation into challan") << int(tran::Quotation) << "ConvertBttn2" << "DeliveryChallans" << 1 << "D.C. No. 1";
        QTest::newRow("quotation into invoice") << int(tran::Quotation) << "ConvertBttn4" << "SaleInvoicesSimple" << 2 << "Invoice No. 1";
        QTest::newRow("sale order into challan") << int(tran::SaleOrder) << "ConvertBttn2" << "DeliveryChallans" << 0 << "D.C. No. 1";
        QTest::newRow("sale order into invoice") << int(tran::SaleOrder) << "ConvertBttn4" << "SaleInvoicesSimple" << 1 << "Invoice No. 1";
    }

    void convertOpensTheNewDocumentInItsWindow()
    {
        QFETCH(int, type);
        QFETCH(QString, button);
        QFETCH(QString, window);
        QFETCH(int, label);
        QFETCH(QString, reference);
        Fixture f;
        auto w = f.open(type);
        f.fill(*w);
        // The button is found by its object name, so the names in the table must match those the
        // window gives its widgets.
        QPushButton* convert = w->findChild<QPushButton*>(button);
        QVERIFY(convert);
        convert->click();
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        // The customer's reference is asked for when a sale order is made; the other conversions
        // must raise no question.
        QCOMPARE(f.asked, window == QLatin1String("SaleOrders") ? QStringList{QStringLiteral("Convert Order")} : QStringList{});
        // SaveBttn was not clicked, so this one row was written by the convert button.
        QCOMPARE(f.count(type), 1);
        QCOMPARE(w->DocNo->text(), QStringLiteral("2")); // a new document in the source window
        auto* made = qobject_cast<DocumentWindow*>(f.windows.child(window));
        QVERIFY(made);
        QCOMPARE(made->DocNo->text(), QStringLiteral("1"));
        // The flag must be down again once the new document is open.
        QVERIFY(!f.state.OpenTranPending);
        // The reference answered in the dialog must arrive in the order that was made.
        if (auto* order = qobject_cast<QuotationOrderWindow*>(made))
            QCOMPARE(order->D1->text(), QStringLiteral("PO-7"));
        // The window stands on a new document after converting, so it goes back to the source to
        // see its label and to try the same conversion again.
        w->RetBttn->click();
        QVERIFY(!w->ConvLbl->isHidden());
        QCOMPARE(w->ConvLbls[label]->text(), reference);
        convert->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Cannot Save"));
        QVERIFY(f.messages.last().text.contains(QLatin1String("has already been converted")));
        QCOMPARE(w->DocNo->text(), QStringLiteral("1")); // nothing saved, the document still shown
    }

    // What the issue is done by: one quotation becomes an order, a challan
    // and an invoice from its window.
    void aQuotationBecomesAnOrderAChallanAndAnInvoice()
    {
        Fixture f;
        auto w = f.open(tran::Quotation);
        f.fill(*w);
        // After each conversion the window has moved on, so it returns to quotation 1 before the
        // next button. A conversion of one kind must not block the others.
        for (QPushButton* button : {w->ConvertBttn, w->ConvertBttn2, w->ConvertBttn4}) {
            button->click();
            QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
            w->RetBttn->click();
            QCOMPARE(w->DocNo->text(), QStringLiteral("1"));
        }
        // Each convert button saves before it converts; still one quotation after three rounds
        // shows that the saved one is updated, not copied.
        QCOMPARE(f.count(tran::Quotation), 1);
        for (int made : {int(tran::SaleOrder), int(tran::DeliveryChallan), int(tran::SaleInvoice)})
            QCOMPARE(f.count(made), 1);
        QCOMPARE(w->ConvLbls[0]->text() + w->ConvLbls[1]->text() + w->ConvLbls[2]->text(),
                 QStringLiteral("Order No. 1D.C. No. 1Invoice No. 1"));
    }

    // The right, the cancel tick, a conversion that cannot follow and the
    // customer's order reference are asked, in that order, before anything
    // is saved.
    void convertChecksInOrder()
    {
        Fixture f;
        auto w = f.open(tran::Quotation);
        f.fill(*w);
        f.db().insert(QStringLiteral("Users"), {QStringLiteral("UserID"), QStringLiteral("UserName")},
                      {2, QStringLiteral("Clerk")});
        // 86 is the right of the sale order window, the document to be made, and not the 82 of the
        // quotation window the button sits in.
        f.denyOperator(86);
        w->ConvertBttn->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Not Allowed"));
        QCOMPARE(f.messages.last().text, QStringLiteral("You do not have access to New Sale Orders"));
        // Back to user 1, whom the denied right does not stop, so the next check in line can be
        // reached.
        f.state.CurrentUserID = 1;
        // The click ticks the box; the second click further down clears it again, so that the
        // cancel check no longer hides the ones after it.
        w->CancelOption->click();
        w->ConvertBttn->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Cannot Save"));
        QCOMPARE(f.messages.last().text,
                 QStringLiteral("This quotation is cancelled. A cancelled quotation cannot be converted."));
        w->CancelOption->click();
        const QDate end = f.state.FYEndDate;
        // The year now ends yesterday while the quotation is dated today, so the conversion is
        // refused for its date. The old end is put back afterwards.
        f.state.FYEndDate = kavri::today().addDays(-1);
        w->ConvertBttn4->click();
        QCOMPARE(f.messages.last().text, QStringLiteral("Transaction date cannot be after ending date of financial year."));
        f.state.FYEndDate = end;
        QVERIFY(f.asked.isEmpty()); // nothing asked while the conversion could not follow
        // A null reference makes the fixture's handler close the dialog, which stops the
        // conversion.
        f.orderRef = QString();     // the question closed
        w->ConvertBttn->click();
        // This reference is not null, so the dialog is confirmed with OK and the refusal comes
        // from the check of the reference itself.
        f.orderRef = QStringLiteral("");
        w->ConvertBttn->click();
        QCOMPARE(f.asked, (QStringList{"Convert Order", "Convert Order"}));
        QCOMPARE(f.messages.last().text, QStringLiteral("Select a correct sale order customer reference no."));
        // Five clicks on convert buttons have been refused or broken off, and not even the source
        // quotation may have been stored.
        QCOMPARE(f.count(tran::Quotation), 0);
        QCOMPARE(f.count(tran::SaleOrder), 0);
    }

    void printSavesThenPreviews_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("layout");
        QTest::newRow("quotation") << int(tran::Quotation) << "Quotation";
        QTest::newRow("sale order") << int(tran::SaleOrder) << "SaleOrder";
    }

    void printSavesThenPreviews()
    {
        QFETCH(int, type);
        QFETCH(QString, layout);
        Fixture f;
        auto w = f.open(type);
        f.fill(*w);
        // The print button is the first to store this document, so the count of one below shows
        // that it saves before it previews.
        w->PrintBill[0]->click();
        QCOMPARE(f.count(type), 1);
        // The preview is recorded under the name of its layout, which tells whether the window
        // chose the right one for its type.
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
        auto w = f.open(tran::Quotation);
        QStringList shown;
        // Takes the place of the fixture's handler, so in this test the settings dialog is
        // answered and other dialogs are rejected.
        f.onModal = [&](QDialog& dialog) {
            auto* s = qobject_cast<LetterheadSettings*>(&dialog);
            if (!s)
                return int(QDialog::Rejected);
            shown << s->windowTitle() << (s->TM->isHidden() ? QStringLiteral("margin hidden") : QStringLiteral("margin shown"));
            // A click flips the tick, so the same handler does opposite things on its two runs:
            // first it turns the header off, giving format 11, then on again, giving format 1.
            s->HeadCheck->click();
            s->TM->setText(QStringLiteral("1500"));
            s->SaveBttn->click();
            return s->result();
        };
        w->SetBttn->click();
        QCOMPARE(shown, (QStringList{"Quotation Settings", "margin hidden"}));
        QCOMPARE(f.windows.opened().last(), QStringLiteral("QuoteSettings"));
        QCOMPARE(f.state.QuotationFormat, 11);
        QCOMPARE(f.state.QuotationTopMargin, 1500);
        w->Conditions->setPlainText(QStringLiteral("Delivery in two weeks."));
        w->TermsDef->click();
        QVERIFY(f.messages.isEmpty()); // no message
        // Cancelling starts a fresh quotation, which has to pick up the terms just stored as
        // default.
        w->CancelBttn->click(); // a new quotation again, with the new default
        QCOMPARE(w->Subject->text(), QStringLiteral("QUOTATION"));
        QCOMPARE(w->Conditions->toPlainText(), QStringLiteral("Delivery in two weeks."));

        f.db().insert(QStringLiteral("Users"), {QStringLiteral("UserID"), QStringLiteral("UserName")},
                      {2, QStringLiteral("Clerk")});
        // The same steps are now taken as the clerk, who has been denied no right here. Messages
        // and notes are cleared first so that the checks see this run alone.
        f.state.CurrentUserID = 2;
        f.messages.clear();
        shown.clear();
        w->SetBttn->click();
        // The margin box is visible from the start this time, because the first run left format 11
        // in force.
        QCOMPARE(shown, (QStringList{"Quotation Settings", "margin shown"}));
        QCOMPARE(f.state.QuotationFormat, 1); // the operator's click of the tick put the header back
        w->Conditions->setPlainText(QStringLiteral("Anything."));
        w->TermsDef->click();
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        // Read from the table itself, since the default has to be stored and not just held by the
        // window.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT termsquote FROM businessinfo")).toString(),
                 QStringLiteral("Anything."));
    }

    void findOpensTheChosenDocument()
    {
        Fixture f;
        auto w = f.open(tran::SaleOrder);
        // Saves two orders, which get numbers 1 and 2. The reference is typed key by key, so it
        // comes out right just when the save has emptied the box.
        for (const QString& reference : {QStringLiteral("PO-7"), QStringLiteral("ZX-9")}) {
            w->PartyCodeTxt->setText(QStringLiteral("12001002"));
            QTest::keyClicks(w->D1, reference);
            Fixture::typeLine(*w, 0, QStringLiteral("A-1"), QStringLiteral("1"));
            w->SaveBttn->click();
        }
        QStringList seen;
        f.onModal = [&](QDialog& dialog) {
            auto* find = qobject_cast<FindWindow*>(&dialog);
            if (!find)
                return int(QDialog::Rejected);
            seen << find->windowTitle() << QString::number(find->rowCount());
            find->ColList->setCurrentIndex(find->ColList->findText(QStringLiteral("Customer Order Ref. No.")));
            // Searching with nothing typed must give a message that names the chosen column.
            find->FindBttn_Click();
            seen << f.messages.last().text;
            // Part of the reference in lower case is enough to find ZX-9 and leave out PO-7, so
            // one of the two rows remains.
            find->ValueBox->setText(QStringLiteral("zx"));
            find->FindBttn_Click();
            seen << QString::number(find->rowCount());
            // Opening acts on the selected row, so the one match is selected first.
            find->TranGrid->selectRow(0);
            find->OpenFoundTransaction();
            return find->result();
        };
        // The dialog is modal, so the handler has finished and filled the list by the time the
        // click returns.
        w->EditBttn->click();
        QCOMPARE(seen, (QStringList{"Find Sale Orders", "2", "Give customer order ref. no. name to find.", "1"}));
        // The order found was the second one saved, so the window must now show number 2 with its
        // reference.
        QCOMPARE(w->DocNo->text(), QStringLiteral("2"));
        QCOMPARE(w->D1->text(), QStringLiteral("ZX-9"));
    }

    void menuItemsFindTheirWindows()
    {
        Fixture f;
        const auto* quotations = f.catalog.find(QStringLiteral("Quotations"));
        const auto* orders = f.catalog.find(QStringLiteral("SaleOrders"));
        QVERIFY(quotations && orders);
        // These numbers decide who may open each window; 86 is also the right denied in the
        // conversion test, so the two must agree.
        QCOMPARE(quotations->right, 82);
        QCOMPARE(orders->right, 86);
        // The casts are to the two concrete classes, so a catalogue entry that opened the other
        // type's window would fail here.
        QVERIFY(qobject_cast<Quotations*>(f.session.open(QStringLiteral("Quotations"))));
        QVERIFY(qobject_cast<SaleOrders*>(f.session.open(QStringLiteral("SaleOrders"))));
    }
};

KAVRI_TEST_MAIN(QuotationOrderWindowsTest)
#include "tst_quotationorderwindows.moc"
