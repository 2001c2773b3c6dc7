/*
 * Checks how AppState turns a stock movement code into five ledger flags, and how its shared
 * account and item lists load from a test book.
 */
#include "shell/appstate.h"
#include "support/testbook.h"

#include <QtTest>

using kavri::shell::AppState;

class AppStateTest : public QObject {
    Q_OBJECT

private slots:
    void stockMovementFlags_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<int>>("flags"); // IGP, Purchase, OGP, DC, Invoice
        // The tens digit clears IGP (1) or Purchase (2); the units digit clears OGP, DC or
        // Invoice. So 11 leaves Purchase, DC and Invoice set.
        QTest::newRow("11") << 11 << QList<int>{0, 1, 0, 1, 1};
        QTest::newRow("12") << 12 << QList<int>{0, 1, 1, 0, 1};
        QTest::newRow("13") << 13 << QList<int>{0, 1, 1, 1, 0};
        QTest::newRow("21") << 21 << QList<int>{1, 0, 0, 1, 1};
        QTest::newRow("22") << 22 << QList<int>{1, 0, 1, 0, 1};
        QTest::newRow("23") << 23 << QList<int>{1, 0, 1, 1, 0};
        QTest::newRow("unknown") << 24 << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("none") << 0 << QList<int>{0, 0, 0, 0, 0};
    }

    void stockMovementFlags()
    {
        QFETCH(int, code);
        QFETCH(QList<int>, flags);
        AppState s;
        s.setStockMovement(13); // an earlier value must not linger
        s.setStockMovement(code);
        QCOMPARE((QList<int>{s.InvLedgerIGP, s.InvLedgerPurchase, s.InvLedgerOGP, s.InvLedgerDC, s.InvLedgerInvoice}),
                 flags);
    }

    void sharedListsAreOrderedByCode()
    {
        kavri::test::TestBook book;
        AppState s;
        // Set before the reloads; book is declared first, so it outlives the state holding this
        // pointer.
        s.KRVTconn = &book.db();
        s.reloadAccounts();
        s.reloadItems();
        QCOMPARE(s.AccountsRst.value(0, u"AccCode").toInt(), 10001001);
        // Only the two end rows are compared, not the order between them.
        QCOMPARE(s.AccountsRst.value(s.AccountsRst.count() - 1, u"AccCode").toInt(), 60001002);
        // Tells an opened list without rows from one not opened.
        QVERIFY(s.ItemsRst.isOpen());
        QCOMPARE(s.ItemsRst.count(), 0);
    }
};

KAVRI_GUILESS_TEST_MAIN(AppStateTest)
#include "tst_appstate.moc"
