#include "documents/common/model/itemdocument.h"
#include "documents/common/window/itemgrid.h"
#include "documents/journal/openingbalancesinv.h"
#include "documents/production/billofmaterialwindow.h"
#include "documents/production/productionwindows.h"
#include "documents/purchase/purchasebill.h"
#include "documents/purchase/purchasewindow.h"
#include "platform/db/db.h"
#include "platform/ui/picklist.h"
#include "shell/costrefresh.h"
#include "support/postdocument.h"
#include "support/testsession.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

namespace {

const qint64 HillMills = 21001005;

} // namespace

// The windows of a program signed in before another counter added a vendor
// and an item and bought at a new cost: the vendor's code box takes him
// typed and picked, the item grid's list offers the item and fills its
// line, the bill of materials and the opening stock propose the cost the
// purchase left, and a bill saved under a number the other took says so.
class SharedBookWindowsTest : public QObject {
    Q_OBJECT

    // This counter (the test's session) with the item K-1 (cost 7, valued at
    // its weighted average); the other program signed in after it; then,
    // here, the vendor Hill Mills and the item N-9 (bought at 180).
    struct Fixture : test::TestSession {
        Fixture()
        {
            test::addItem(db(), QStringLiteral("K-1"), QStringLiteral("Kettle"), 100);
            db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 7, ValuationType = 1 WHERE ItemCode = 'K-1'"));
            reloadLists();
            state.InvLedgerPurchase = 0;
            there = std::make_unique<test::OtherProgram>(book);
            registerProductionWindows(there->catalog);
            there->windows.setArea(&area);
            test::addParty(db(), HillMills, QStringLiteral("Hill Mills"));
            test::addItem(db(), QStringLiteral("N-9"), QStringLiteral("Night lamp"), 250);
            db().exec(QStringLiteral("UPDATE StockLevel3 SET PurchasePrice = 180 WHERE ItemCode = 'N-9'"));
            reloadLists(); // this counter's own lists, as its editors' closing reloads them
        }
        // A bill of Hill Mills for K-1 saved on this counter.
        void buy(const QString& quantity, const QString& rate)
        {
            PurchaseBill bill(db(), state);
            bill.newDocument();
            bill.date = QDate(2026, 8, 10);
            bill.setPartyCode(QString::number(HillMills));
            bill.edit(u"vendorInvoiceNo", QStringLiteral("HM-1"));
            QVERIFY(bill.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("K-1")));
            QVERIFY(bill.acceptEdit(0, ItemDocument::QuantityCol, quantity));
            QVERIFY(bill.acceptEdit(0, ItemDocument::RateCol, rate));
            bill.ComputeTotals();
            QVERIFY(test::postedOrWarned(bill));
        }
        static void showActive(QWidget& w)
        {
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QApplication::setActiveWindow(&w);
            QVERIFY(QTest::qWaitForWindowActive(&w));
        }
        // The vendor's invoice number and a line of two K-1, typed into a bill.
        static void typeTwoKettles(PurchaseBillsSimple& w, const QString& vendorInvoice)
        {
            w.D1->setText(vendorInvoice);
            emit w.D1->textEdited(w.D1->text());
            auto& m = w.Grid->linesModel();
            QVERIFY(m.setData(m.index(0, ItemDocument::ItemCodeCol), QStringLiteral("K-1"), Qt::EditRole));
            QVERIFY(m.setData(m.index(0, ItemDocument::QuantityCol), QStringLiteral("2"), Qt::EditRole));
        }
        static QString cell(ItemGrid* grid, int row, int column)
        {
            return grid->linesModel().index(row, column).data().toString();
        }
        int bills() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = 22")).toInt(); }

        std::unique_ptr<test::OtherProgram> there;
        QMdiArea area; // goes first, with the windows it holds
    };

    // The one pick list of the window that is showing.
    static PickList* shownList(QWidget& w)
    {
        for (PickList* list : w.findChildren<PickList*>())
            if (list->isVisible())
                return list;
        return nullptr;
    }

private slots:
    void theVendorIsTypedAndPickedAndHisBillSaved()
    {
        Fixture f;
        PurchaseBillsSimple w(f.there->session);
        Fixture::showActive(w);
        w.TrDate->setDate(QDate(2026, 8, 10));

        w.PartyCodeTxt->setFocus();
        QTest::keyClicks(w.PartyCodeTxt, QString::number(HillMills));
        QTest::keyClick(w.PartyCodeTxt, Qt::Key_Tab);
        QCOMPARE(w.PartyCodeTxt->text(), QString::number(HillMills)); // kept when the box is left
        QCOMPARE(w.PartyNameTxt->text(), QStringLiteral("Hill Mills"));

        // Emptied and looked for by name in the list.
        w.PartyCodeTxt->setFocus();
        QTest::keyClick(w.PartyCodeTxt, Qt::Key_Escape);
        QVERIFY(w.PartyNameTxt->text().isEmpty());
        QTest::keyClicks(w.PartyCodeTxt, QStringLiteral("hill"));
        PickList* list = shownList(w);
        QVERIFY(list);
        QCOMPARE(list->count(), 1);
        QTest::keyClick(w.PartyCodeTxt, Qt::Key_Down);
        QVERIFY(list->hasFocus());
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(w.PartyCodeTxt->text(), QString::number(HillMills));
        QCOMPARE(w.PartyNameTxt->text(), QStringLiteral("Hill Mills"));

        Fixture::typeTwoKettles(w, QStringLiteral("HM-7"));
        w.SaveBttn->click();
        QVERIFY2(f.there->messages.isEmpty(), qPrintable(f.there->messages.last().text));
        QCOMPARE(f.bills(), 1);
    }

    // A bill saved on this counter takes the number the other counter's
    // window proposed; that window's save takes the next one and says so
    // before its next bill starts.
    void aBillSavedUnderAnotherNumberSaysSo()
    {
        Fixture f;
        PurchaseBillsSimple w(f.there->session);
        Fixture::showActive(w);
        QCOMPARE(w.DocNo->text(), QStringLiteral("1"));
        f.buy(QStringLiteral("1"), QStringLiteral("65")); // No. 1, here
        w.TrDate->setDate(QDate(2026, 8, 10));
        w.PartyCodeTxt->setFocus();
        QTest::keyClicks(w.PartyCodeTxt, QString::number(HillMills));
        QTest::keyClick(w.PartyCodeTxt, Qt::Key_Tab);
        Fixture::typeTwoKettles(w, QStringLiteral("HM-8"));
        w.SaveBttn->click();
        QCOMPARE(f.there->messages.shown().size(), 1);
        QCOMPARE(f.there->messages.last().title, QStringLiteral("Purchase Bill Saved"));
        QCOMPARE(f.there->messages.last().text, QStringLiteral("No. 1, the number proposed, was taken by another save "
                                                               "meanwhile; this purchase bill was saved as No. 2."));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT D1 FROM Transactions WHERE TranType = 22 AND DocNo = 2")).toString(),
                 QStringLiteral("HM-8"));
        QCOMPARE(w.DocNo->text(), QStringLiteral("3")); // the next bill
    }

    // The item grid's list offers the item another counter added; Enter
    // fills the line at the price the book holds.
    void theItemIsPickedFromTheGridsList()
    {
        Fixture f;
        PurchaseBillsSimple w(f.there->session);
        Fixture::showActive(w);
        w.Grid->setFocus();
        w.Grid->setCurrentIndex(w.Grid->linesModel().index(0, ItemDocument::ItemCodeCol));
        QTest::keyClick(w.Grid, Qt::Key_N);
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(box);
        QTest::keyClicks(box, QStringLiteral("ight"));
        QVERIFY(w.Grid->itemList()->isVisible());
        QCOMPARE(w.Grid->itemList()->count(), 1);
        QTest::keyClick(box, Qt::Key_Down);
        QVERIFY(w.Grid->itemList()->hasFocus());
        QTest::keyClick(w.Grid->itemList(), Qt::Key_Return);
        QCOMPARE(Fixture::cell(w.Grid, 0, ItemDocument::ItemCodeCol), QStringLiteral("N-9"));
        QCOMPARE(Fixture::cell(w.Grid, 0, ItemDocument::DescriptionCol), QStringLiteral("Night lamp"));
        QCOMPARE(Fixture::cell(w.Grid, 0, ItemDocument::RateCol), QStringLiteral("180.00"));
    }

    // Opened after the purchase, the bill of materials asks for the cost
    // refresh; once it has run, a component comes at the cost it left.
    void theBillOfMaterialsProposesTheCostAPurchaseLeft()
    {
        Fixture f;
        f.buy(QStringLiteral("10"), QStringLiteral("65"));
        auto* w = qobject_cast<BillOfMaterialWindow*>(f.there->session.open(QStringLiteral("BillofMaterial")));
        QVERIFY(w);
        QCOMPARE(f.there->refresh.costs, 1);
        shell::refreshWeightedCosts(f.there->db(), f.there->state.CurrentFYID, f.there->state.FYEndDate); // the timer's run
        auto& m = w->Grid->linesModel();
        QVERIFY(m.setData(m.index(0, ItemDocument::ItemCodeCol), QStringLiteral("K-1"), Qt::EditRole));
        QVERIFY(m.setData(m.index(0, ItemDocument::QuantityCol), QStringLiteral("2"), Qt::EditRole));
        QCOMPARE(Fixture::cell(w->Grid, 0, ItemDocument::RateCol), QStringLiteral("65.00"));
        QCOMPARE(w->TExc->text(), QStringLiteral("130.00"));
        QCOMPARE(w->TotalCost->text(), QStringLiteral("130.00"));
    }

    // Opened after the purchase, the opening stock asks for the cost refresh
    // too; once it has run, an item typed comes at the cost the purchase left.
    void theOpeningStockProposesTheCostAPurchaseLeft()
    {
        Fixture f;
        f.buy(QStringLiteral("10"), QStringLiteral("65"));
        OpeningBalancesInv w(f.there->session);
        QCOMPARE(f.there->refresh.costs, 1);
        shell::refreshWeightedCosts(f.there->db(), f.there->state.CurrentFYID, f.there->state.FYEndDate); // the timer's run
        auto& m = w.Grid->linesModel();
        QVERIFY(m.setData(m.index(0, ItemDocument::ItemCodeCol), QStringLiteral("K-1"), Qt::EditRole));
        QCOMPARE(Fixture::cell(w.Grid, 0, ItemDocument::RateCol), QStringLiteral("65.00"));
        QVERIFY(m.setData(m.index(0, ItemDocument::QuantityCol), QStringLiteral("3"), Qt::EditRole));
        QCOMPARE(w.TInc->text(), QStringLiteral("195.00"));
    }
};

KAVRI_TEST_MAIN(SharedBookWindowsTest)
#include "tst_sharedbookwindows.moc"
