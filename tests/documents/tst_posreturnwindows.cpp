#include "documents/common/window/documentwindow.h"
#include "documents/common/window/findwindow.h"
#include "documents/common/window/itemgrid.h"
#include "documents/pos_return/findposreturns.h"
#include "documents/pos_return/posreturnwindows.h"
#include "documents/pos_return/saleinvoicespos.h"
#include "documents/pos_return/salereturns.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "platform/db/db.h"
#include "platform/ui/picklist.h"
#include "support/testsession.h"
#include "support/typist.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

// The wiring of the counter window, the sale return window and their find
// windows; the rules themselves are tested on the models.
class PosReturnWindowsTest : public QObject {
    Q_OBJECT

    struct Fixture : test::TestSession {
        Fixture()
        {
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            test::addItem(db(), QStringLiteral("B-2"), QStringLiteral("Bracket"), 50, QStringLiteral("Doz"));
            test::addParty(db(), 12001002, QStringLiteral("Star Traders"));
            reloadLists();
            registerPosReturnWindows(catalog);
        }
        // The counter, shown and active: the keys go where a cashier's would.
        std::unique_ptr<SaleInvoicesPOS> counter()
        {
            auto w = std::make_unique<SaleInvoicesPOS>(session);
            w->TrDate->setDate(QDate(2026, 8, 10));
            w->show();
            w->activateWindow();
            if (!QTest::qWaitForWindowActive(w.get()))
                qWarning("the counter window is not active");
            return w;
        }
        // Keys typed as a keyboard or a bar-code scanner types them: each to
        // the widget that has the focus.
        static void type(const QString& text)
        {
            for (const QChar c : text)
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
        static void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
        {
            QTest::keyClick(QApplication::focusWidget(), k, modifiers);
        }
        static void scan(const QString& code)
        {
            type(code);
            key(Qt::Key_Return);
        }
        int count(int type)
        {
            return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ?"), {type}).toInt();
        }
        static QString cell(ItemGrid* grid, int row, int column)
        {
            return grid->linesModel().index(row, column).data().toString();
        }
    };

private slots:
    void windowsJoinTheCatalogueUnderTheirRights()
    {
        Fixture f;
        QCOMPARE(f.catalog.find(QStringLiteral("SaleInvoicesPOS"))->right, 95);
        QCOMPARE(f.catalog.find(QStringLiteral("SaleReturns"))->right, 98);
    }

    void theCounterOpensOnAWalkInCashSale()
    {
        Fixture f;
        SaleInvoicesPOS w(f.session);
        QCOMPARE(w.windowTitle(), QStringLiteral("Point of Sale Invoices"));
        QCOMPARE(w.DocNo->text(), QStringLiteral("1"));
        QVERIFY(w.DocNo->isReadOnly());
        QCOMPARE(w.PartyCodeTxt->text(), QStringLiteral("12001001"));
        QCOMPARE(w.PartyNameTxt->text(), QStringLiteral("Walk-in Customer"));
        QVERIFY(!w.PartyNameTxt->isReadOnly());
        QCOMPARE(w.ACodeTxt->text(), QStringLiteral("10001001"));
        QCOMPARE(w.Acc->text(), QStringLiteral("Cash in Hand"));
        QCOMPARE(w.PayMode->currentText(), QStringLiteral("Cash"));
        QCOMPARE(w.PayMode->count(), 6);
        QCOMPARE(w.LocationList->currentText(), QStringLiteral("Main Store"));
        QVERIFY(w.EmpList->currentText().isEmpty());
        QVERIFY(!w.BalPic->isVisible());
        QCOMPARE(w.PrintBill.size(), 1);
        QCOMPARE(w.PrintBill[0]->text(), QStringLiteral("Print"));
        QVERIFY(!w.CancelOption->isVisible());
        QCOMPARE(w.Grid->currentIndex(), w.Grid->linesModel().index(0, ItemDocument::ItemCodeCol));
    }

    // A scanner types the code and Enter: the line fills with one of the
    // item and the cursor waits on the next line's code; a code no item
    // carries stays in the cell, without a message.
    void scanAndGo()
    {
        Fixture f;
        auto w = f.counter();
        QVERIFY(w->F4Lbl->isVisible()); // the grid has the focus
        Fixture::scan(QStringLiteral("A-1"));
        Fixture::scan(QStringLiteral("b-2"));
        QCOMPARE(Fixture::cell(w->Grid, 0, ItemDocument::DescriptionCol), QStringLiteral("Anchor bolt"));
        QCOMPARE(Fixture::cell(w->Grid, 0, ItemDocument::QuantityCol), QStringLiteral("1.00"));
        QCOMPARE(Fixture::cell(w->Grid, 1, ItemDocument::ItemCodeCol), QStringLiteral("B-2"));
        QCOMPARE(Fixture::cell(w->Grid, 1, ItemDocument::NetCol), QStringLiteral("50.00"));
        QCOMPARE(w->Grid->currentIndex(), w->Grid->linesModel().index(2, ItemDocument::ItemCodeCol));
        QCOMPARE(w->NetTotal->text(), QStringLiteral("150.00"));
        QCOMPARE(w->GrTot->text(), QStringLiteral("150.00"));
        QVERIFY(!w->Grid->itemList()->isVisible()); // typing opens no list
        Fixture::scan(QStringLiteral("ZZ"));
        QTest::qWait(0);
        QVERIFY(f.messages.isEmpty());
        QCOMPARE(w->Grid->currentIndex().row(), 2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("ZZ"));
        QVERIFY(w->Grid->linesModel().editor().itemLines().isBlank(2));
    }

    // F4 lists the items with the stock box (stock in hand, price, category,
    // description); Down goes into the list and Enter fills the line.
    void f4ListsTheItemsWithTheirStock()
    {
        Fixture f;
        auto w = f.counter();
        Fixture::key(Qt::Key_F4);
        auto* list = w->Grid->itemList();
        QVERIFY(list->isVisible());
        QCOMPARE(list->count(), 2);
        QVERIFY(w->Grid->stockBox()->isVisible());
        QVERIFY(!w->Grid->stockBox()->findChild<QTableView*>()->isVisible()); // no history of sales
        Fixture::type(QStringLiteral("bra"));
        QCOMPARE(list->count(), 1); // the list follows what is typed
        Fixture::key(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list));
        QStringList shown;
        for (const QLabel* label : w->Grid->stockBox()->findChildren<QLabel*>())
            shown << label->text();
        QVERIFY2(shown.contains(QStringLiteral("0 Doz")), qPrintable(shown.join(QLatin1Char('|'))));
        QVERIFY2(shown.contains(QStringLiteral("Selling Price:")), qPrintable(shown.join(QLatin1Char('|'))));
        Fixture::key(Qt::Key_Return);
        QCOMPARE(Fixture::cell(w->Grid, 0, ItemDocument::ItemCodeCol), QStringLiteral("B-2"));
        QCOMPARE(Fixture::cell(w->Grid, 0, ItemDocument::QuantityCol), QStringLiteral("1.00"));
        QCOMPARE(w->Grid->currentIndex(), w->Grid->linesModel().index(1, ItemDocument::ItemCodeCol));
        QVERIFY(!list->isVisible());
        // F4 in another column shows the list as it last was.
        w->Grid->setCurrentIndex(w->Grid->linesModel().index(0, ItemDocument::QuantityCol));
        Fixture::key(Qt::Key_F4);
        QVERIFY(list->isVisible());
        QCOMPARE(list->count(), 1);
        Fixture::key(Qt::Key_Down);
        Fixture::key(Qt::Key_Return);
        QCOMPARE(Fixture::cell(w->Grid, 0, ItemDocument::ItemCodeCol), QStringLiteral("B-2"));
        QCOMPARE(Fixture::cell(w->Grid, 1, ItemDocument::ItemCodeCol), QString());
    }

    // A tender typed while the computer was slow to read the keys: 150 and Enter (refused: not the full
    // amount), then 500 and Enter were read only once the refusal was up, and the figure was lost. It lands in
    // the box the refusal puts the cursor in, and the Enter after it answers the message.
    void aTenderTypedOnPastItsRefusalLandsInItsBox()
    {
        Fixture f;
        auto w = f.counter();
        Fixture::scan(QStringLiteral("A-1"));
        Fixture::scan(QStringLiteral("A-1"));
        Fixture::key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->Received));
        f.messages.openBoxes(true);
        test::queueKeys(w.get(), QStringLiteral("150\n500\n"));
        QVERIFY2(test::readQueuedKeys(), "the keys typed on did not answer the message");
        f.messages.openBoxes(false);
        QCOMPARE(f.messages.shown().size(), 1);
        QCOMPARE(f.messages.last().text,
                 QStringLiteral("You are saving a Point of Sale Invoice. You must receive full amount of invoice."));
        QVERIFY(w->BalPic->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->Received));
        QCOMPARE(w->Received->text(), QStringLiteral("500"));
        QCOMPARE(f.count(32), 0);
        Fixture::key(Qt::Key_Return);
        QCOMPARE(f.count(32), 1);
        QCOMPARE(w->DocNo->text(), QStringLiteral("2"));
    }

    // Ctrl+S opens the tender panel; Escape goes back to the grid without a
    // save; a short tender is refused with the panel kept open; Enter on a
    // full one saves, closes the panel and starts the next sale.
    void theTenderPanel()
    {
        Fixture f;
        auto w = f.counter();
        Fixture::scan(QStringLiteral("A-1"));
        Fixture::scan(QStringLiteral("A-1"));
        Fixture::key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(w->BalPic->isVisible());
        QVERIFY(!w->FormPic->isEnabled());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->Received));
        QCOMPARE(w->AfterSaveAction, 0);
        QCOMPARE(w->Received->text(), QStringLiteral("200.00")); // the net total proposed
        QCOMPARE(w->Balance->text(), QStringLiteral("0.00"));
        Fixture::key(Qt::Key_Escape);
        QVERIFY(!w->BalPic->isVisible());
        QVERIFY(w->FormPic->isEnabled());
        QCOMPARE(f.count(32), 0);

        w->SaveBttn->click();
        Fixture::type(QStringLiteral("150"));
        QCOMPARE(w->Balance->text(), QStringLiteral(" (50.00)"));
        Fixture::key(Qt::Key_Return);
        QCOMPARE(f.messages.last().title, QStringLiteral("Cannot Save"));
        QCOMPARE(f.messages.last().text,
                 QStringLiteral("You are saving a Point of Sale Invoice. You must receive full amount of invoice."));
        QCOMPARE(f.count(32), 0);
        QVERIFY(w->BalPic->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->Received));
        f.messages.clear();

        w->Received->selectAll();
        Fixture::type(QStringLiteral("500"));
        QCOMPARE(w->Balance->text(), QStringLiteral("300.00"));
        Fixture::key(Qt::Key_Return);
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        QCOMPARE(f.count(32), 1);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT Received FROM Transactions WHERE TranType = 32")).toDouble(), 200.0);
        QVERIFY(!w->BalPic->isVisible());
        QVERIFY(w->FormPic->isEnabled());
        QCOMPARE(w->DocNo->text(), QStringLiteral("2"));
        QCOMPARE(w->NetTotal->text(), QStringLiteral("0.00"));
        QCOMPARE(w->Received->text(), QStringLiteral("0.00"));
        QVERIFY(f.windows.opened().isEmpty()); // no receipt after a save alone
        QCOMPARE(w->Grid->currentIndex(), w->Grid->linesModel().index(0, ItemDocument::ItemCodeCol));
        w->RetBttn->click();
        QCOMPARE(w->DocNo->text(), QStringLiteral("1"));
        QCOMPARE(w->Received->text(), QStringLiteral("200.00")); // received in full
        QCOMPARE(w->Balance->text(), QStringLiteral("0.00"));
    }

    // The tender panel showed "Save (Ctrl+S)" but Ctrl+S there did nothing.
    void ctrlSInTheOpenTenderPanelSaves()
    {
        Fixture f;
        auto w = f.counter();
        Fixture::scan(QStringLiteral("A-1"));
        Fixture::key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(w->BalPic->isVisible());
        QCOMPARE(w->TenderSave->text(), QStringLiteral("Save (Ctrl+S)"));
        Fixture::key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        QCOMPARE(f.count(32), 1);
        QVERIFY(!w->BalPic->isVisible());
    }

    // Ctrl+P saves and prints the receipt; pressing Ctrl+S and then Ctrl+P
    // while the panel is open makes the save print.
    void printingTheReceipt()
    {
        Fixture f;
        auto w = f.counter();
        Fixture::scan(QStringLiteral("A-1"));
        int receipts = 0;
        QString change;
        f.onModal = [&](QDialog& dialog) {
            receipts += dialog.inherits("kavri::report::ReportPreview") ? 1 : 0;
            change = w->Balance->text(); // the window still shows the sale
            return int(QDialog::Rejected);
        };
        Fixture::key(Qt::Key_S, Qt::ControlModifier);
        Fixture::key(Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(w->AfterSaveAction, 1);
        Fixture::type(QStringLiteral("120"));
        Fixture::key(Qt::Key_Return);
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        QCOMPARE(f.windows.opened(), QStringList{"Invoice7"});
        QCOMPARE(receipts, 1);
        QCOMPARE(change, QStringLiteral("20.00"));
        QCOMPARE(f.count(32), 1);
        QCOMPARE(w->DocNo->text(), QStringLiteral("2"));
        QVERIFY(!f.state.PrintRst.isOpen());
        // Ctrl with Shift is no shortcut.
        Fixture::key(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!w->BalPic->isVisible());
    }

    // With the mouse alone: a double-click in the code cell lists the items,
    // a double-click there fills the line; Save opens the tender panel with
    // the net total proposed, and its own buttons save or go back.
    void theMouseAloneRingsUpASale()
    {
        Fixture f;
        auto w = f.counter();
        const QRect code = w->Grid->visualRect(w->Grid->linesModel().index(0, ItemDocument::ItemCodeCol));
        QTest::mousePress(w->Grid->viewport(), Qt::LeftButton, {}, code.center());
        QTest::mouseDClick(w->Grid->viewport(), Qt::LeftButton, {}, code.center());
        auto* list = w->Grid->itemList();
        QVERIFY(list->isVisible());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QCOMPARE(Fixture::cell(w->Grid, 0, ItemDocument::ItemCodeCol), QStringLiteral("A-1"));
        QCOMPARE(w->Grid->currentIndex(), w->Grid->linesModel().index(1, ItemDocument::ItemCodeCol));
        QTest::mouseClick(w->SaveBttn, Qt::LeftButton);
        QVERIFY(w->BalPic->isVisible());
        QTest::mouseClick(w->TenderCancel, Qt::LeftButton);
        QVERIFY(!w->BalPic->isVisible());
        QCOMPARE(f.count(32), 0);
        QTest::mouseClick(w->PrintBill[0], Qt::LeftButton);
        QCOMPARE(w->Received->text(), QStringLiteral("100.00"));
        QTest::mouseClick(w->TenderSave, Qt::LeftButton);
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        QCOMPARE(f.count(32), 1);
        QVERIFY(f.windows.opened().isEmpty()); // saved without the receipt
    }

    // The customer box falls back to the walk-in customer when left with a
    // code the chart does not hold; the debit account keeps its pick list of
    // cash and bank accounts.
    void customerAndDebitAccountBoxes()
    {
        Fixture f;
        auto w = f.counter();
        w->PartyCodeTxt->setFocus();
        w->PartyCodeTxt->selectAll();
        Fixture::type(QStringLiteral("12001002"));
        QCOMPARE(w->PartyNameTxt->text(), QStringLiteral("Star Traders"));
        QVERIFY(w->PartyNameTxt->isReadOnly());
        w->PartyCodeTxt->selectAll();
        Fixture::type(QStringLiteral("999"));
        QVERIFY(w->PartyNameTxt->text().isEmpty());
        w->Grid->setFocus();
        QCOMPARE(w->PartyCodeTxt->text(), QStringLiteral("12001001"));
        QCOMPARE(w->PartyNameTxt->text(), QStringLiteral("Walk-in Customer"));
        w->ACodeTxt->setFocus();
        w->ACodeTxt->selectAll();
        Fixture::type(QStringLiteral("100"));
        // The list offers the cash and bank accounts whose code or name holds "100".
        QStringList offered;
        for (PickList* list : w->findChildren<PickList*>())
            if (list->isVisible())
                for (int i = 0; i < list->count(); ++i)
                    offered << list->item(i)->text();
        QCOMPARE(offered, QStringList{QStringLiteral("10001001  Cash in Hand")});
        Fixture::key(Qt::Key_Escape);
        QVERIFY(w->ACodeTxt->text().isEmpty());
    }

    // A counter sale asked for in the sale invoice window opens at the
    // counter, whose rules post it (a report's drill-down alone opens it in
    // the window it names).
    void aCounterSaleOpensAtTheCounter()
    {
        Fixture f;
        QMdiArea area;
        f.windows.setArea(&area);
        PosInvoice sale(f.db(), f.state);
        sale.newDocument();
        sale.date = QDate(2026, 8, 10);
        QVERIFY(sale.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1")));
        sale.setTendered(100);
        QVERIFY(!sale.validate() && !sale.post());
        QVERIFY(documents::openDocument(f.session, QStringLiteral("SaleInvoicesSimple"), 94, sale.LastSavedTranNo));
        SaleInvoicesPOS* counter = nullptr;
        for (QMdiSubWindow* sub : area.subWindowList())
            if (auto* w = qobject_cast<SaleInvoicesPOS*>(sub->widget()))
                counter = w;
        QVERIFY(counter);
        QCOMPARE(counter->invoice().tranNo(), sale.LastSavedTranNo);
    }

    // The find window lists the counter's sales of the year only, searches
    // by employee and by the user who last edited, and opens the sale chosen.
    void findingCounterSales()
    {
        Fixture f;
        QMdiArea area;
        f.windows.setArea(&area);
        auto* w = qobject_cast<SaleInvoicesPOS*>(f.session.open(QStringLiteral("SaleInvoicesPOS")));
        QVERIFY(w);
        SaleInvoice ordinary(f.db(), f.state);
        ordinary.newDocument();
        ordinary.date = QDate(2026, 8, 9);
        ordinary.setPartyCode(QStringLiteral("12001002"));
        QVERIFY(ordinary.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1")));
        QVERIFY(!ordinary.validate() && !ordinary.post()); // sale invoice 1
        for (int i = 0; i < 2; ++i) {
            w->NewTransaction();
            w->invoice().date = QDate(2026, 8, 10);
            QVERIFY(w->invoice().acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1")));
            w->invoice().setTendered(100);
            QVERIFY(!w->invoice().validate() && !w->invoice().post()); // counter sales 2 and 3
        }
        FindWindow find(f.session, findSalesPOSSpec());
        QCOMPARE(find.windowTitle(), QStringLiteral("Find Sales"));
        QCOMPARE(find.rowCount(), 2);
        QCOMPARE(find.ColList->count(), 6);
        find.ColList->setCurrentIndex(4); // "User Login"
        find.ValueBox->setText(QStringLiteral("adm"));
        find.FindBttn_Click();
        QCOMPARE(find.rowCount(), 2);
        find.ColList->setCurrentIndex(3); // "Employee"
        find.ValueBox->clear();
        find.FindBttn_Click();
        QCOMPARE(f.messages.last().text, QStringLiteral("Give employee name to find."));
        find.ValueBox->setText(QStringLiteral("x"));
        find.FindBttn_Click();
        QCOMPARE(find.rowCount(), 0);
        find.RefBttn_Click();
        find.TranGrid->setCurrentIndex(find.TranGrid->model()->index(0, 0));
        find.OpenFoundTransaction();
        QCOMPARE(w->DocNo->text(), QStringLiteral("2"));
        QCOMPARE(w->Received->text(), QStringLiteral("100.00"));
    }

    // A return names its invoice, which gives its date; Print saves and
    // shows the credit note, and the next return starts.
    void aReturnIsEnteredAndItsCreditNotePrinted()
    {
        Fixture f;
        SaleInvoice invoice(f.db(), f.state);
        invoice.newDocument();
        invoice.date = QDate(2026, 8, 10);
        invoice.setPartyCode(QStringLiteral("12001002"));
        QVERIFY(invoice.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1")));
        QVERIFY(invoice.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("5")));
        QVERIFY(!invoice.validate() && !invoice.post());

        SaleReturns w(f.session);
        QCOMPARE(w.windowTitle(), QStringLiteral("Sale Returns / Credit Notes"));
        QCOMPARE(w.IncomeCode->text(), QStringLiteral("40001002"));
        QCOMPARE(w.IncomeAcc->text(), QStringLiteral("Sale Returns"));
        QCOMPARE(w.NoteType->currentText(), QStringLiteral("Sale Return (Increases Inventory)"));
        QCOMPARE(w.D1Dt->date(), kavri::today());
        QCOMPARE(w.PrintBill.size(), 2);
        w.TrDate->setDate(QDate(2026, 8, 20));
        w.PartyCodeTxt->setText(QStringLiteral("12001002"));
        QCOMPARE(w.PartyBal->text(), QStringLiteral("500.00 Dr"));
        QTest::keyClicks(w.D1, QStringLiteral("1"));
        emit w.D1->editingFinished();
        QCOMPARE(w.D1Dt->date(), QDate(2026, 8, 10));
        auto& m = w.Grid->linesModel();
        QVERIFY(m.setData(m.index(0, ItemDocument::ItemCodeCol), QStringLiteral("A-1"), Qt::EditRole));
        QVERIFY(m.setData(m.index(0, ItemDocument::QuantityCol), QStringLiteral("2"), Qt::EditRole));
        QCOMPARE(w.NetTotal->text(), QStringLiteral("200.00"));
        QCOMPARE(w.Balance->text(), QStringLiteral("200.00"));
        w.PrintBill[0]->click();
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        QCOMPARE(f.count(35), 1);
        QCOMPARE(f.windows.opened(), QStringList{"SReturn"});
        QCOMPARE(w.DocNo->text(), QStringLiteral("2"));
        w.RetBttn->click();
        QCOMPARE(w.D1->text(), QStringLiteral("1"));
        QCOMPARE(w.PartyNameTxt->text(), QStringLiteral("Star Traders"));
        QCOMPARE(w.PartyBal->text(), QStringLiteral("300.00 Dr"));
        // A number that names no invoice of the customer is refused.
        w.AddBttn->click();
        w.TrDate->setDate(QDate(2026, 8, 21));
        w.PartyCodeTxt->setText(QStringLiteral("12001002"));
        QTest::keyClicks(w.D1, QStringLiteral("7"));
        QVERIFY(m.setData(m.index(0, ItemDocument::ItemCodeCol), QStringLiteral("A-1"), Qt::EditRole));
        QVERIFY(m.setData(m.index(0, ItemDocument::QuantityCol), QStringLiteral("1"), Qt::EditRole));
        w.SaveBttn->click();
        QCOMPARE(f.messages.last().text, QStringLiteral("Sale invoice number must be a numeric figure. No saved sale "
                                                        "invoice of this customer in this year has the number 7."));
        QCOMPARE(f.count(35), 1);
        // The voucher follows a save with the Voucher button.
        f.messages.clear();
        w.D1->selectAll();
        QTest::keyClicks(w.D1, QStringLiteral("1"));
        w.PrintBill[1]->click();
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        QCOMPARE(f.count(35), 2);
        QCOMPARE(f.windows.opened().last(), QStringLiteral("Voucher2"));
    }

    void findingSaleReturns_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("by invoice no.") << 3 << "1" << 1 << "";
        QTest::newRow("invoice no. missing") << 3 << "" << 2 << "Give invoice no. to find.";
        QTest::newRow("invoice no. with a wildcard") << 3 << "%" << 2 << "";
        QTest::newRow("by invoice date") << 4 << "2026-08-10" << 1 << "";
        QTest::newRow("invoice date missing") << 4 << "" << 2 << "Give invoice date to find.";
        QTest::newRow("by customer") << 5 << "star" << 2 << "";
        QTest::newRow("by terms") << 2 << "30 DAYS" << 2 << "";
    }

    void findingSaleReturns()
    {
        QFETCH(int, entry);
        QFETCH(QString, value);
        QFETCH(int, rows);
        QFETCH(QString, refusal);
        Fixture f;
        for (int i = 0; i < 2; ++i) {
            SaleInvoice invoice(f.db(), f.state);
            invoice.newDocument();
            invoice.date = QDate(2026, 8, 10 + i);
            invoice.setPartyCode(QStringLiteral("12001002"));
            QVERIFY(invoice.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1")));
            QVERIFY(invoice.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("1")));
            QVERIFY(!invoice.validate() && !invoice.post());
            SaleReturn r(f.db(), f.state);
            r.newDocument();
            r.date = QDate(2026, 8, 20);
            r.setPartyCode(QStringLiteral("12001002"));
            r.edit(u"invoiceNo", QString::number(i + 1));
            QVERIFY(r.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1")));
            QVERIFY(r.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("1")));
            QVERIFY(!r.validate() && !r.post());
        }
        FindWindow find(f.session, findSReturnsSpec());
        QCOMPARE(find.windowTitle(), QStringLiteral("Find Sale Returns"));
        QCOMPARE(find.rowCount(), 2);
        find.ColList->setCurrentIndex(entry);
        find.ValueBox->setText(value);
        find.FindBttn_Click();
        if (!refusal.isEmpty()) {
            QCOMPARE(f.messages.last().title, QStringLiteral("Cannot Find"));
            QCOMPARE(f.messages.last().text, refusal);
        }
        QCOMPARE(find.rowCount(), rows);
    }

    // Previous and next browse the counter's own sales under right 97.
    void browsingNeedsTheViewRight()
    {
        Fixture f;
        auto w = f.counter();
        Fixture::scan(QStringLiteral("A-1"));
        w->SaveBttn->click();
        Fixture::type(QStringLiteral("100"));
        Fixture::key(Qt::Key_Return);
        QCOMPARE(f.count(32), 1);
        f.denyOperator(97);
        w->PrevBttn->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Not Allowed"));
        QCOMPARE(w->DocNo->text(), QStringLiteral("2"));
    }
};

KAVRI_TEST_MAIN(PosReturnWindowsTest)

#include "tst_posreturnwindows.moc"
