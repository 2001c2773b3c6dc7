/*
 * Checks drillTarget, which takes a document type's number and the side of the report line and
 * returns the window to open or nothing, against tables of expected answers. Each _data function
 * fills the rows that the test of the same name fetches by column name, one run per row. An empty
 * window name in a row stands for no target, so one comparison covers both outcomes. The ledger
 * and stock sides share one table and the document side has its own. The opening voucher's targets
 * differ by side in more than the window, so they are compared whole in a separate test.
 */
#include "reports/common/drilldown.h"

#include "documents/common/model/documenttypes.h"

#include <QtTest>

using namespace kavri::reports;

// Where a report's row leads, by the type of its document: the window and
// the view right the table of document types gives it.
class DrillDownTest : public QObject {
    Q_OBJECT

private slots:
    void eachTypeOpensItsWindow_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("ledgerWindow"); // empty: opens nothing
        QTest::addColumn<QString>("stockWindow");
        // Compared only when above zero: 0 goes with the rows that open nothing, and -1 with the
        // opening voucher, whose two sides carry different rights.
        QTest::addColumn<int>("right");
        QTest::newRow("11 opening voucher") << 11 << "OpeningBalancesAcc" << "OpeningBalancesInv" << -1;
        QTest::newRow("20 inward gate pass") << 20 << "GatePassesIn" << "GatePassesIn" << 154;
        QTest::newRow("21 purchase with sales tax") << 21 << "" << "" << 0;
        QTest::newRow("22 purchase bill") << 22 << "PurchaseBillsSimple" << "PurchaseBillsSimple" << 59;
        QTest::newRow("25 purchase return") << 25 << "PurchaseReturns" << "PurchaseReturns" << 62;
        // Bank and cash payments and receipts and the general journal open from the ledger side
        // alone; their stock window is empty although they have a right.
        QTest::newRow("28 bank payment") << 28 << "BankPayments" << "" << 66;
        QTest::newRow("29 cash payment") << 29 << "CashPayments" << "" << 70;
        QTest::newRow("30 outward gate pass") << 30 << "GatePassesOut" << "GatePassesOut" << 158;
        QTest::newRow("31 sales tax invoice") << 31 << "" << "" << 0;
        QTest::newRow("32 sale invoice") << 32 << "SaleInvoicesSimple" << "SaleInvoicesSimple" << 94;
        QTest::newRow("35 sale return") << 35 << "SaleReturns" << "SaleReturns" << 100;
        QTest::newRow("38 bank receipt") << 38 << "BankReceipts" << "" << 104;
        QTest::newRow("39 cash receipt") << 39 << "CashReceipts" << "" << 108;
        QTest::newRow("41 general journal") << 41 << "GeneralJournal" << "" << 124;
        QTest::newRow("42 production") << 42 << "Production" << "Production" << 134;
        QTest::newRow("43 transfer") << 43 << "InventoryTransfers" << "InventoryTransfers" << 128;
        // Both adjustments share right 144 but open different windows, so a window can't be told
        // from its right.
        QTest::newRow("45 add adjustment") << 45 << "AddInventory" << "AddInventory" << 144;
        QTest::newRow("47 reduce adjustment") << 47 << "ReduceInventory" << "ReduceInventory" << 144;
        QTest::newRow("51 closing-stock voucher") << 51 << "" << "" << 0;
        QTest::newRow("91 quotation") << 91 << "" << "" << 0;
        QTest::newRow("92 purchase order") << 92 << "" << "" << 0;
        QTest::newRow("93 sale order") << 93 << "" << "" << 0;
        QTest::newRow("94 delivery challan") << 94 << "DeliveryChallans" << "DeliveryChallans" << 92;
        QTest::newRow("95 bill of material") << 95 << "" << "" << 0;
        QTest::newRow("no such type") << 77 << "" << "" << 0;
    }

    void eachTypeOpensItsWindow()
    {
        QFETCH(int, type);
        QFETCH(QString, ledgerWindow);
        QFETCH(QString, stockWindow);
        QFETCH(int, right);
        const auto ledger = drillTarget(type, LineSide::Ledger);
        const auto stock = drillTarget(type, LineSide::Stock);
        // A missing target becomes a null QString, which Qt compares equal to the empty text of
        // the row.
        QCOMPARE(ledger ? ledger->window : QString(), ledgerWindow);
        QCOMPARE(stock ? stock->window : QString(), stockWindow);
        // The ledger target may be dereferenced here: each row with a right above zero names a
        // ledger window, and a failed QCOMPARE above has already left the function.
        if (right > 0) {
            QCOMPARE(ledger->viewRight, right);
            QVERIFY(!ledger->openingBalances);
        }
    }

    // A list of documents opens those that post nothing too, each in its
    // type's window under its view right; a type no window shows opens
    // nothing.
    void aListOfDocumentsOpensEveryType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("window");
        QTest::newRow("32 sale invoice") << 32 << "SaleInvoicesSimple";
        // Quotations, orders and the bill of material give nothing on the ledger and stock sides
        // in the table above, but have a window here.
        QTest::newRow("91 quotation") << 91 << "Quotations";
        QTest::newRow("92 purchase order") << 92 << "PurchaseOrders";
        QTest::newRow("93 sale order") << 93 << "SaleOrders";
        QTest::newRow("95 bill of material") << 95 << "BillofMaterial";
        QTest::newRow("21 purchase with sales tax") << 21 << "";
        QTest::newRow("no such type") << 77 << "";
    }

    void aListOfDocumentsOpensEveryType()
    {
        QFETCH(int, type);
        QFETCH(QString, window);
        const auto target = drillTarget(type, LineSide::Document);
        QCOMPARE(target ? target->window : QString(), window);
        if (target) {
            // The expected right is read from the table of document types, not repeated as a
            // number. The check above zero that follows keeps two missing rights from passing as
            // equal.
            QCOMPARE(target->viewRight, kavri::documents::documentType(type).viewRight);
            QVERIFY(target->viewRight > 0);
            QVERIFY(!target->openingBalances);
        }
    }

    // The opening voucher brings up its side's opening-balance window under
    // that window's right.
    void theOpeningVoucherOpensItsSidesWindow()
    {
        // The inner parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        QCOMPARE(drillTarget(11, LineSide::Ledger), (DrillTarget{"OpeningBalancesAcc", 14, true}));
        QCOMPARE(drillTarget(11, LineSide::Stock), (DrillTarget{"OpeningBalancesInv", 24, true}));
    }
};

QTEST_GUILESS_MAIN(DrillDownTest)
#include "tst_drilldown.moc"
