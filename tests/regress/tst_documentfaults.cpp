#include "documents/common/window/itemgrid.h"
#include "documents/sale_invoice/invoicesettings.h"
#include "documents/sale_invoice/saleinvoicessimple.h"
#include "platform/db/db.h"
#include "platform/ui/windowhost.h"
#include "documents/invoicewindow.h"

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

// Faults found by trying the sale invoice window as a new user would.
class DocumentFaultsTest : public QObject {
    Q_OBJECT

    struct Fixture : test::InvoiceWindow {
        void type(QLineEdit* box, const QString& text)
        {
            box->selectAll();
            QTest::keyClicks(box, text);
        }
        // A saved credit invoice of 300, shown again in the window.
        qint64 savedAndShown()
        {
            window->PartyCodeTxt->setText(QStringLiteral("12001002"));
            typeLine(0, QStringLiteral("A-1"), QStringLiteral("3"));
            window->SaveBttn->click();
            window->RetBttn->click();
            messages.clear();
            return db().scalar(QStringLiteral("SELECT MAX(TranNo) FROM Transactions WHERE TranType = 32")).toLongLong();
        }
        double cashDebit(qint64 tranNo)
        {
            return db().scalar(QStringLiteral("SELECT Debit FROM SubTransactions WHERE TranNo = ? AND AccCode = 10001001"),
                               {tranNo}).toDouble();
        }
    };

private slots:
    // Closing an invoice while typing in a grid cell or an amount box ended the program.
    void closingWhileTypingKeepsTheProgramUp_data()
    {
        QTest::addColumn<bool>("cell");
        QTest::newRow("a cell of the grid") << true;
        QTest::newRow("an amount box") << false;
    }

    void closingWhileTypingKeepsTheProgramUp()
    {
        QFETCH(bool, cell);
        Fixture f;
        auto& w = *f.window;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        if (cell) {
            w.Grid->setFocus();
            w.Grid->setCurrentIndex(w.Grid->linesModel().index(0, SaleInvoice::ItemCodeCol));
            QTest::keyClick(w.Grid, Qt::Key_A);
            QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        } else {
            w.Carriage->setFocus();
            QTest::keyClicks(w.Carriage, QStringLiteral("12"));
        }
        f.window.reset();
        QCOMPARE(f.state.CurrentTranNo, 0);
    }

    // After another document window closed, Cancel said "Record Not Found" and the next Save kept the edit.
    void cancelReloadsTheWindowsOwnDocument()
    {
        Fixture f;
        const qint64 t = f.savedAndShown();
        f.type(f.window->Received, QStringLiteral("50"));
        f.state.CurrentTranNo = 0; // another document window closed meanwhile
        f.window->CancelBttn->click();
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        QCOMPARE(f.window->Received->text(), QStringLiteral("0.00"));
        QCOMPARE(f.window->invoice().tranNo(), t);
        QVERIFY(!f.window->invoice().modified());
    }

    // Cancel on an invoice someone else had deleted threw away what was typed.
    void cancelOfAVanishedDocumentKeepsTheWindow()
    {
        Fixture f;
        const qint64 t = f.savedAndShown();
        f.type(f.window->Received, QStringLiteral("50"));
        f.db().exec(QStringLiteral("DELETE FROM Transactions WHERE TranNo = ?"), {t});
        f.window->CancelBttn->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Record Not Found"));
        QCOMPARE(f.window->Received->text(), QStringLiteral("50"));
        QVERIFY(f.window->invoice().modified());
    }

    // A delete the book refused ended the program.
    void aRefusedDeleteKeepsTheWindow()
    {
        Fixture f;
        const qint64 t = f.savedAndShown();
        if (f.book.engine() == db::Engine::Sqlite) {
            f.db().exec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON Transactions "
                                       "BEGIN SELECT RAISE(ABORT, 'the book refuses'); END"));
        } else {
            f.db().exec(QStringLiteral("CREATE FUNCTION keep() RETURNS trigger AS $$ BEGIN "
                                       "RAISE EXCEPTION 'the book refuses'; END $$ LANGUAGE plpgsql"));
            f.db().exec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON Transactions FOR EACH ROW EXECUTE FUNCTION keep()"));
        }
        f.messages.answer(Messages::Answer::Yes);
        f.window->DelBttn->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Cannot Delete"));
        QCOMPARE(f.window->invoice().tranNo(), t);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranNo = ?"), {t}).toInt(), 1);
    }

    // "1,000" typed in Amount Received was saved as 1 received in cash.
    void groupedAmountReceivedPostsItsValue()
    {
        Fixture f;
        f.window->PartyCodeTxt->setText(QStringLiteral("12001002"));
        f.typeLine(0, QStringLiteral("A-1"), QStringLiteral("30"));
        f.messages.clear();
        f.window->Received->selectAll();
        f.window->Received->insert(QStringLiteral("1,000")); // pasted
        emit f.window->Received->textEdited(f.window->Received->text());
        QCOMPARE(f.window->Balance->text(), QStringLiteral("2000.00"));
        f.window->SaveBttn->click();
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        const qint64 t = f.db().scalar(QStringLiteral("SELECT MAX(TranNo) FROM Transactions")).toLongLong();
        QCOMPARE(f.cashDebit(t), 1000.0);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT Received FROM Transactions WHERE TranNo = ?"), {t}).toDouble(), 1000.0);
    }

    // An invoice too large for its boxes was saved with its amount in words as "#Error# only.".
    void absurdTotalsAreRefused()
    {
        Fixture f;
        f.window->PartyCodeTxt->setText(QStringLiteral("12001002"));
        f.typeLine(0, QStringLiteral("A-1"), QStringLiteral("99999999"));
        auto& m = f.window->Grid->linesModel();
        QVERIFY(m.setData(m.index(0, SaleInvoice::RateCol), QStringLiteral("99999999"), Qt::EditRole));
        f.messages.clear();
        f.window->SaveBttn->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Cannot Save"));
        QVERIFY(f.messages.last().text.startsWith(QLatin1String("An amount of this invoice is too large.")));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = 32")).toInt(), 0);
        QVERIFY2(f.window->AmtWords->text().isEmpty(), qPrintable(f.window->AmtWords->text())); // no "#Error#" worded
    }

    // "1,5" and "1e300" were taken as amounts.
    void malformedNumbersAreNoAmounts()
    {
        Fixture f;
        f.window->PartyCodeTxt->setText(QStringLiteral("12001002"));
        f.typeLine(0, QStringLiteral("A-1"), QStringLiteral("2"));
        auto& m = f.window->Grid->linesModel();
        QVERIFY(!m.setData(m.index(0, SaleInvoice::QuantityCol), QStringLiteral("1,5"), Qt::EditRole));
        QCOMPARE(f.window->invoice().lines.quantity(0), 2.0);
        f.window->show();
        QApplication::setActiveWindow(f.window.get());
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        f.window->Carriage->setFocus();
        f.window->Carriage->setText(QStringLiteral("1e300"));
        emit f.window->Carriage->textEdited(f.window->Carriage->text());
        f.window->Received->setFocus(); // left: refused, the text and the cursor kept
        QTest::qWait(1);
        QCOMPARE(f.messages.last().title, QStringLiteral("Numeric Carriage"));
        QCOMPARE(f.window->Carriage->text(), QStringLiteral("1e300"));
        QVERIFY(f.window->Carriage->hasFocus());
        QCOMPARE(f.window->invoice().amount(u"carriage"), 0.0);
        f.window->Carriage->setText(QStringLiteral("0.00"));
        f.window->Received->setText(QStringLiteral("1.5e2"));
        emit f.window->Received->textEdited(f.window->Received->text());
        QCOMPARE(f.window->invoice().amount(u"received"), 0.0);
        QCOMPARE(f.window->Balance->text(), QStringLiteral("200.00"));
    }

    // Two counters typing invoices at once: the second could not save its
    // invoice; then, saved, it said nothing of the number it took.
    void aProposedNumberIsTakenAtTheSave()
    {
        Fixture f;
        SaleInvoice other(f.db(), f.state);
        other.newDocument();
        other.date = QDate(2026, 8, 10);
        other.setPartyCode(QStringLiteral("12001002"));
        QVERIFY(other.acceptEdit(0, SaleInvoice::ItemCodeCol, QStringLiteral("A-1")));
        QCOMPARE(other.docNo, f.window->DocNo->text());
        QVERIFY(!other.validate());
        QVERIFY(!other.post()); // takes number 1
        f.window->PartyCodeTxt->setText(QStringLiteral("12001002"));
        f.typeLine(0, QStringLiteral("A-1"), QStringLiteral("1"));
        f.messages.clear();
        f.window->AfterSaveAction = 0;
        f.window->SaveBttn->click();
        QCOMPARE(f.messages.shown().size(), 1); // the number it took, and nothing else
        QCOMPARE(f.messages.last().text, QStringLiteral("No. 1, the number proposed, was taken by another save "
                                                        "meanwhile; this sale invoice was saved as No. 2."));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(DISTINCT DocNo) FROM Transactions WHERE TranType = 32")).toInt(), 2);
        // a number typed by hand still collides
        SaleInvoice typed(f.db(), f.state);
        typed.newDocument();
        typed.docNo = QStringLiteral("1");
        QCOMPARE(typed.checkNumberFree()->text,
                 QStringLiteral("This Serial No. already exists in Sale Invoices. Saving this would create duplicate values."));
    }

    // A line of quantity -1 on an invoice brought one item back into stock.
    void aNegativeQuantityStaysInItsColumn()
    {
        Fixture f;
        f.window->PartyCodeTxt->setText(QStringLiteral("12001002"));
        f.typeLine(0, QStringLiteral("A-1"), QStringLiteral("3"));
        f.typeLine(1, QStringLiteral("A-1"), QStringLiteral("-1"));
        f.window->SaveBttn->click();
        const auto lines = f.db().rows(QStringLiteral("SELECT StockIn, StockOut, ItemValue FROM StockFlow ORDER BY TranNo, Serial"));
        QCOMPARE(lines.count(), 2);
        QVERIFY(lines.value(1, u"StockIn").isNull());
        QCOMPARE(lines.value(1, u"StockOut").toDouble(), -1.0);
        QCOMPARE(lines.value(1, u"ItemValue").toDouble(), -100.0);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // A line typed by mistake could not be deleted from the grid.
    void aLineIsDeletedFromTheGrid()
    {
        Fixture f;
        auto& w = *f.window;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        f.typeLine(0, QStringLiteral("A-1"), QStringLiteral("1"));
        f.typeLine(1, QStringLiteral("A-1"), QStringLiteral("2"));
        f.typeLine(2, QStringLiteral("A-1"), QStringLiteral("4"));
        f.messages.clear();
        QCOMPARE(w.NetTotal->text(), QStringLiteral("700.00"));
        w.Grid->setFocus();
        w.Grid->setCurrentIndex(w.Grid->linesModel().index(1, SaleInvoice::RateCol));
        QTest::keyClick(w.Grid, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(w.NetTotal->text(), QStringLiteral("500.00"));
        QCOMPARE(w.invoice().lines.quantity(1), 4.0);
        w.Grid->selectLine(0); // the row header clicked
        QTest::keyClick(w.Grid, Qt::Key_Delete);
        QCOMPARE(w.NetTotal->text(), QStringLiteral("400.00"));
    }

    // Enter stopped on the unit, gross and net cells, where nothing can be typed.
    void enterPassesOverCellsThatNeverEdit()
    {
        Fixture f;
        auto& w = *f.window;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        f.typeLine(0, QStringLiteral("A-1"), QStringLiteral("1"));
        w.Grid->setFocus();
        w.Grid->setCurrentIndex(w.Grid->linesModel().index(0, SaleInvoice::QuantityCol));
        QTest::keyClick(w.Grid, Qt::Key_Return);
        QCOMPARE(w.Grid->currentIndex().column(), int(SaleInvoice::RateCol));
        QTest::keyClick(w.Grid, Qt::Key_Return);
        QCOMPARE(w.Grid->currentIndex().column(), int(SaleInvoice::DiscRateCol));
        QTest::keyClick(w.Grid, Qt::Key_Return);
        QTest::keyClick(w.Grid, Qt::Key_Return);
        QCOMPARE(w.Grid->currentIndex().row(), 1);
        QCOMPARE(w.Grid->currentIndex().column(), int(SaleInvoice::ItemCodeCol));
    }

    // Tab in the address typed a tab instead of moving to the next box.
    void tabLeavesTheMultiLineBoxes()
    {
        Fixture f;
        auto& w = *f.window;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        w.PartyAddress->setFocus();
        QTest::keyClick(w.PartyAddress, Qt::Key_Tab);
        QVERIFY(w.PartyAddress->toPlainText().isEmpty());
        QVERIFY(w.PartyTel->hasFocus());
        QVERIFY(w.Desc->tabChangesFocus());
    }

    // Tab from the customer's telephone went back up to "Purchase Order No." instead of into the grid.
    void tabFromTheTelephoneGoesIntoTheGrid()
    {
        Fixture f;
        auto& w = *f.window;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.PartyTel->setFocus();
        QTest::keyClick(w.PartyTel, Qt::Key_Tab);
        QVERIFY(w.Grid->hasFocus() || w.Grid->isAncestorOf(QApplication::focusWidget()));
        w.IncomeCode->setFocus();
        QTest::keyClick(w.IncomeCode, Qt::Key_Tab);
        QVERIFY(w.PartyCodeTxt->hasFocus());
    }

    // On a 1024 x 768 screen the invoice window was cut off.
    void theWindowFitsTheSmallestScreen()
    {
        Fixture f;
        QVERIFY(f.window->minimumSizeHint().width() <= 1000);
        QVERIFY(f.window->size().width() <= 1000);
        QVERIFY(f.window->size().height() <= 680);
        QVERIFY(f.window->property(WindowHost::FixedFrame).toBool());
    }

    // Converting an invoice into a challan said nothing of the challan it made.
    void aConversionSaysWhatItWrote()
    {
        Fixture f;
        f.window->PartyCodeTxt->setText(QStringLiteral("12001002"));
        f.typeLine(0, QStringLiteral("A-1"), QStringLiteral("2"));
        f.messages.clear();
        f.window->ConvertBttn2->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Sale Invoice Converted"));
        QCOMPARE(f.messages.last().text,
                 QStringLiteral("The sale invoice was saved and converted into delivery challan No. 1."));
    }

    // The serial number and the print margin boxes took letters.
    void numberBoxesTakeDigitsOnly()
    {
        Fixture f;
        auto& w = *f.window;
        w.DocNo->selectAll();
        QTest::keyClicks(w.DocNo, QStringLiteral("1a2"));
        QCOMPARE(w.DocNo->text(), QStringLiteral("12"));
        InvoiceSettings settings(f.session);
        settings.TM->clear();
        QTest::keyClicks(settings.TM, QStringLiteral("3x5009"));
        QCOMPARE(settings.TM->text(), QStringLiteral("3500"));
    }
};

KAVRI_TEST_MAIN(DocumentFaultsTest)
#include "tst_documentfaults.moc"
