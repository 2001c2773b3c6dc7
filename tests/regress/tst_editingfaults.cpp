// Faults found by typing a week of a small shop, keyboard first, at the
// smallest screen: values lost or changed between the screen and the book,
// picks that did not hold, keys that did nothing, the cursor in the wrong
// place. Each test failed before its mend.

#include "app/allwindows.h"
#include "documents/cash_voucher/cashvouchers.h"
#include "documents/common/model/documentrows.h"
#include "documents/common/model/itemdocument.h"
#include "documents/common/window/itemgrid.h"
#include "documents/common/window/pendingdocuments.h"
#include "documents/common/window/settlementgrid.h"
#include "documents/journal/openingbalancesinv.h"
#include "platform/db/db.h"
#include "shell/session.h"
#include "support/testsession.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

namespace {

// Item A-1 (cost 40), the customer Moon & Co, the supplier Delta Supplies
// with a bill of 3,200 (vendor invoice DS-9) and every window in the
// catalogue, opened in an area the size of the smallest screen.
struct Shop : test::TestSession {
    Shop()
    {
        test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
        db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 40, PurchasePrice = 40"));
        test::addParty(db(), 12001002, QStringLiteral("Moon & Co"));
        test::addParty(db(), 21001002, QStringLiteral("Delta Supplies"));
        const qint64 bill = db().insert(QStringLiteral("Transactions"),
                                        {"DocNo", "DocNo2", "TranDate", "TranType", "PartyCode2", "D1", "FYID", "Cancel"},
                                        {4, 4, QStringLiteral("2026-08-02"), 22, 21001002, QStringLiteral("DS-9"), 1, 0},
                                        QStringLiteral("TranNo"));
        AgeingRow r;
        r.payable = true;
        r.docNo = r.docNo2 = 4;
        r.vendorInvNo = QStringLiteral("DS-9");
        r.tranDate = r.tranDate2 = QDate(2026, 8, 2);
        r.partyCode = 21001002;
        r.tranType = 22;
        r.trAmount = 3200;
        r.fyid = 1;
        replaceAgeingRows(db(), bill, {r});
        reloadLists();
        app::registerAllWindows(catalog);
        area.resize(1024, 768);
        windows.setArea(&area);
        area.show();
        QApplication::setActiveWindow(&area);
    }

    template <typename W>
    W* open(const QString& name)
    {
        auto* w = qobject_cast<W*>(session.open(name));
        return w && QTest::qWaitForWindowActive(&area) ? w : nullptr;
    }

    int count(const QString& sql) { return db().scalar(sql).toInt(); }

    QMdiArea area;
};

void settle()
{
    for (int i = 0; i < 3; ++i)
        QTest::qWait(1);
}

// Types into the cell as a person does: the first key opens the cell, the
// rest go where the cursor then is.
void typeCell(QAbstractItemView* grid, const QModelIndex& cell, const QString& typed)
{
    grid->setFocus();
    grid->setCurrentIndex(cell);
    QTest::keyClicks(grid, typed.left(1));
    QTest::keyClicks(QApplication::focusWidget(), typed.mid(1));
}

} // namespace

class EditingFaultsTest : public QObject {
    Q_OBJECT

private slots:
    // Inventory opening balances: "abc" as a quantity was saved as 0 with no
    // word, and a save said nothing. Now the cell refuses it, the save
    // writes nothing, and a save that happened says so.
    void anOpeningQuantityThatIsNoNumberIsNeverSaved()
    {
        Shop s;
        auto* w = s.open<OpeningBalancesInv>(QStringLiteral("OpeningBalancesInv"));
        QVERIFY(w);
        auto& m = w->Grid->linesModel();
        QVERIFY(m.setData(m.index(0, ItemDocument::ItemCodeCol), QStringLiteral("A-1"), Qt::EditRole));
        typeCell(w->Grid, m.index(0, ItemDocument::QuantityCol), QStringLiteral("abc"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        settle();
        QCOMPARE(s.messages.last().title, QStringLiteral("Numeric Quantity"));
        QCOMPARE(s.messages.last().text, QStringLiteral("Quantity must be a numeric figure."));
        QCOMPARE(s.count(QStringLiteral("SELECT COUNT(*) FROM StockFlow")), 0);
        auto* editor = qobject_cast<QLineEdit*>(w->Grid->indexWidget(m.index(0, ItemDocument::QuantityCol)));
        QVERIFY(editor && editor->hasFocus());
        QCOMPARE(editor->text(), QStringLiteral("abc"));
        QVERIFY(w->SavedLbl->text().isEmpty());
        // Mended, the line is saved, and the window says so.
        s.messages.clear();
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("5"));
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messages.last().text));
        QCOMPARE(s.count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE StockIn = 5")), 1);
        QCOMPARE(w->SavedLbl->text(), QStringLiteral("The opening stock of Main Store was saved."));
        m.setData(m.index(1, ItemDocument::ItemCodeCol), QStringLiteral("A-1"), Qt::EditRole);
        QVERIFY(w->SavedLbl->text().isEmpty()); // typed work after the save is not saved yet
    }

    // Cash Payments: after F4 picked the bill of 3,200, typing 2000 into
    // "Cash Paid for Amount" said "Cannot Modify" and lost the figure, and the
    // save paid 3,200. The design's message stays; what was typed goes into
    // the total column, which takes the amount, and the save pays 2,000.
    void aPartPaymentTypedIntoTheCashColumnLandsInTheTotal()
    {
        Shop s;
        auto* w = s.open<CashVouchers>(QStringLiteral("CashPayments"));
        QVERIFY(w);
        w->TrDate->setDate(QDate(2026, 9, 1));
        w->BankCode->setFocus();
        QTest::keyClicks(w->BankCode, QStringLiteral("10001001"));
        w->PartyCode->setFocus();
        QTest::keyClicks(w->PartyCode, QStringLiteral("21001002"));
        s.onModal = [](QDialog& d) {
            if (auto* pending = qobject_cast<PendingDocuments*>(&d))
                pending->PendingDocumentPick();
            return d.result();
        };
        w->AgingGrid->setFocus();
        QTest::keyClick(w->AgingGrid, Qt::Key_F4);
        auto& m = w->AgingGrid->linesModel();
        QCOMPARE(m.index(0, SettlementLines::TotalCol).data().toString(), QStringLiteral("3200.00"));
        s.messages.clear();
        typeCell(w->AgingGrid, m.index(0, SettlementLines::CashCol), QStringLiteral("2000"));
        QCOMPARE(s.messages.shown().size(), 1);
        QCOMPARE(s.messages.last().title, QStringLiteral("Cannot Modify"));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(w->AgingGrid->currentIndex(), m.index(0, SettlementLines::TotalCol));
        QCOMPARE(editor->text(), QStringLiteral("2000"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(m.index(0, SettlementLines::CashCol).data().toString(), QStringLiteral("2000.00"));
        QTest::keyClick(w->AgingGrid, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(s.messages.shown().size() == 1, qPrintable(s.messages.last().text));
        QCOMPARE(s.db().scalar(QStringLiteral("SELECT Payment FROM AgingCr WHERE TranType = 29")).toDouble(), 2000.0);
        QCOMPARE(s.db().scalar(QStringLiteral("SELECT TotPayment FROM AgingCr WHERE TranType = 29")).toDouble(), 2000.0);
    }
    // Cash receipts: an amount typed into "Total Credited to Party" on a row
    // with no invoice vanished. Now the design's message says why, and the
    // cursor goes to the invoice cell it names; an invoice number that names
    // no pending invoice is refused with a message and stays as typed.
    void anAmountOnARowWithoutInvoiceSaysWhyAndPointsToTheInvoice()
    {
        Shop s;
        auto* w = s.open<CashVouchers>(QStringLiteral("CashReceipts"));
        QVERIFY(w);
        w->TrDate->setDate(QDate(2026, 9, 1));
        w->BankCode->setFocus();
        QTest::keyClicks(w->BankCode, QStringLiteral("10001001"));
        w->PartyCode->setFocus();
        QTest::keyClicks(w->PartyCode, QStringLiteral("12001002"));
        auto& m = w->AgingGrid->linesModel();
        s.messages.clear();
        w->AgingGrid->setFocus();
        w->AgingGrid->setCurrentIndex(m.index(0, SettlementLines::TotalCol));
        QTest::keyClicks(w->AgingGrid, QStringLiteral("5"));
        QCOMPARE(s.messages.shown().size(), 1);
        QCOMPARE(s.messages.last().title, QStringLiteral("Select Invoice"));
        QCOMPARE(s.messages.last().text, QStringLiteral("Select invoice no. before entering amount credited to party."));
        QCOMPARE(w->AgingGrid->currentIndex(), m.index(0, SettlementLines::InvoiceNoCol));
        s.messages.clear();
        typeCell(w->AgingGrid, m.index(0, SettlementLines::InvoiceNoCol), QStringLiteral("7"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        QCOMPARE(s.messages.shown().size(), 1);
        QCOMPARE(s.messages.last().title, QStringLiteral("Select Invoice"));
        QCOMPARE(s.messages.last().text, QStringLiteral("Invoice no. 7 is not a pending invoice of the selected "
                                                        "customer. Press F4 to view pending invoices."));
        auto* editor = qobject_cast<QLineEdit*>(w->AgingGrid->indexWidget(m.index(0, SettlementLines::InvoiceNoCol)));
        QVERIFY(editor && editor->hasFocus());
        QCOMPARE(editor->text(), QStringLiteral("7"));
    }
};

QTEST_MAIN(EditingFaultsTest)
#include "tst_editingfaults.moc"
