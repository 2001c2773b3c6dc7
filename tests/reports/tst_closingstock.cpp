#include "reports/ledgerbook.h"
#include "reports/ledgers/closingstock.h"
#include "support/testbook.h"

#include <QtTest>

using namespace kavri;
using test::LedgerBook;

namespace {

// Two items at stored costs and a service, with stock bought before and on
// 15 September 2026 and sold after it.
struct StockBook : LedgerBook {
    StockBook()
    {
        item(QStringLiteral("A"), 10);
        item(QStringLiteral("B"), 2.5);
        db().insert(QStringLiteral("StockLevel2"), {QStringLiteral("SubCatID"), QStringLiteral("SubCatName"),
                                                    QStringLiteral("CatID")},
                    {QStringLiteral("Service01"), QStringLiteral("Repairs"), QStringLiteral("Service")});
        item(QStringLiteral("FIT"), 99, QStringLiteral("Service"));
        stock(post(22, QDate(2026, 8, 1), {}), QStringLiteral("A"), 10, 0);    // 100.00
        stock(post(22, QDate(2026, 9, 15), {}), QStringLiteral("B"), 4, 0);    //  10.00
        stock(post(22, QDate(2026, 9, 15), {}), QStringLiteral("FIT"), 5, 0);  // a service: nothing
        stock(post(32, QDate(2026, 10, 1), {}), QStringLiteral("A"), 0, 3);    // -30.00
    }

    double value(const QDate& cutOff, bool inclusive = true)
    {
        return reports::ComputeStockValue(db(), state, cutOff, inclusive);
    }

    struct Voucher {
        QString date;
        double debit = 0;
        double credit = 0;
    };
    Voucher voucher()
    {
        const qint64 tranNo = yearVoucher(51);
        return {db().scalar(QStringLiteral("SELECT TranDate FROM Transactions WHERE TranNo = ?"), {tranNo}).toString(),
                db().scalar(QStringLiteral("SELECT Debit FROM SubTransactions WHERE TranNo = ? AND AccCode = 13001001"),
                            {tranNo}).toDouble(),
                db().scalar(QStringLiteral("SELECT Credit FROM SubTransactions WHERE TranNo = ? AND AccCode = 50001006"),
                            {tranNo}).toDouble()};
    }

    // The voucher as a report reads it with the closing stock of a cut-off,
    // and the refusal; the book keeps its own voucher.
    struct Read {
        Outcome refused;
        Voucher seen;
        bool ran = false;
    };
    Read readAt(const QDate& cutOff, reports::ClosingCosts costs = reports::ClosingCosts::Stored)
    {
        Read r;
        r.refused = reports::WithClosingStock(db(), state, cutOff, costs, [&] {
            r.seen = voucher();
            r.ran = true;
        });
        return r;
    }

    // The voucher as a new year's book holds it.
    void verifyUntouched()
    {
        QCOMPARE(voucher().date, QStringLiteral("2027-06-30"));
        QCOMPARE(voucher().debit, 0.0);
        QCOMPARE(voucher().credit, 0.0);
    }
};

} // namespace

class ClosingStockTest : public QObject {
    Q_OBJECT

private slots:
    void theValueAtACutOff_data()
    {
        QTest::addColumn<QDate>("cutOff");
        QTest::addColumn<bool>("inclusive");
        QTest::addColumn<double>("value");
        QTest::newRow("before any line") << QDate(2026, 7, 31) << true << 0.0;
        QTest::newRow("on the day of a line, inclusive") << QDate(2026, 9, 15) << true << 110.0;
        QTest::newRow("on the day of a line, before it") << QDate(2026, 9, 15) << false << 100.0;
        QTest::newRow("after the sale") << QDate(2027, 6, 30) << true << 80.0;
    }

    void theValueAtACutOff()
    {
        QFETCH(QDate, cutOff);
        QFETCH(bool, inclusive);
        QFETCH(double, value);
        StockBook b;
        QCOMPARE(b.value(cutOff, inclusive), value);
    }

    // Lines of cancelled documents, of documents whose lines do not move
    // stock and of another year are not stock; the opening voucher's are.
    void whichLinesAreStock()
    {
        StockBook b;
        LedgerBook::Doc cancelled(22, QDate(2026, 8, 2), true);
        b.stock(b.post(cancelled, {}), QStringLiteral("A"), 50, 0);
        LedgerBook::Doc order(92, QDate(2026, 8, 2));
        order.notMovingStock = true;
        b.stock(b.post(order, {}), QStringLiteral("A"), 50, 0);
        b.stock(b.post(LedgerBook::Doc(22, QDate(2027, 8, 2), false, 2), {}), QStringLiteral("A"), 50, 0);
        QCOMPARE(b.value(QDate(2027, 6, 30)), 80.0);
        b.stock(b.yearVoucher(11), QStringLiteral("B"), 2, 0);
        QCOMPARE(b.value(QDate(2026, 7, 1)), 5.0);
    }

    // An item sold below nothing lowers the value, and the voucher carries
    // the negative amount as it is.
    void stockBelowNothingLowersTheValue()
    {
        StockBook b;
        b.stock(b.post(32, QDate(2026, 11, 1), {}), QStringLiteral("A"), 0, 20);
        QCOMPARE(b.value(QDate(2027, 6, 30)), -120.0);
        const auto r = b.readAt(QDate(2027, 6, 30));
        QVERIFY(!r.refused);
        QCOMPARE(r.seen.debit, -120.0);
        QCOMPARE(r.seen.credit, -120.0);
    }

    // A report reads the voucher dated the cut-off with the value at the
    // stored costs, rounded to cents, its lines' copies following; the book
    // keeps its voucher, copies and kept sums as they were.
    void theVoucherIsReadForTheCutOffAndKeptAsItWas()
    {
        StockBook b;
        b.db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 10.0 / 3 WHERE ItemCode = 'B'"));
        int copies = -1;
        const Outcome refused = reports::WithClosingStock(b.db(), b.state, QDate(2026, 9, 30), reports::ClosingCosts::Stored, [&] {
            const auto v = b.voucher();
            QCOMPARE(v.date, QStringLiteral("2026-09-30"));
            QCOMPARE(v.debit, 113.33);
            QCOMPARE(v.credit, 113.33);
            copies = b.db().scalar(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE DocType = 51"
                                                  " AND DocFYID = 1 AND DocDate = '2026-09-30'")).toInt();
        });
        QVERIFY(!refused);
        QCOMPARE(copies, 2);
        b.verifyUntouched();
        QCOMPARE(b.db().scalar(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE DocType = 51 AND DocFYID = 1"
                                              " AND DocDate = '2027-06-30'")).toInt(), 2);
        KAVRI_VERIFY_CONSISTENT(b.book);
    }

    // Only a cut-off inside the signed-in year is read; a year without its
    // voucher is said so. Nothing is read or written either way.
    void aCutOffOutsideTheYearWritesNothing_data()
    {
        QTest::addColumn<QDate>("cutOff");
        QTest::addColumn<bool>("voucherMissing");
        QTest::addColumn<QString>("message");
        QTest::newRow("before the year") << QDate(2026, 6, 30) << false
                                         << "The closing stock is valued on a day of the financial year. Choose a date "
                                            "from 01-07-2026 to 30-06-2027.";
        QTest::newRow("after the year") << QDate(2027, 7, 1) << false
                                        << "The closing stock is valued on a day of the financial year. Choose a date "
                                           "from 01-07-2026 to 30-06-2027.";
        QTest::newRow("no voucher") << QDate(2027, 1, 1) << true
                                    << "This financial year has no closing-stock voucher. Open Financial Years and "
                                       "save the year once to make it again.";
    }

    void aCutOffOutsideTheYearWritesNothing()
    {
        QFETCH(QDate, cutOff);
        QFETCH(bool, voucherMissing);
        QFETCH(QString, message);
        StockBook b;
        if (voucherMissing)
            b.db().exec(QStringLiteral("DELETE FROM Transactions WHERE TranType = 51 AND FYID = 1"));
        const auto r = b.readAt(cutOff);
        QVERIFY(r.refused);
        QVERIFY(!r.ran);
        QCOMPARE(r.refused->title, QStringLiteral("Closing Stock"));
        QCOMPARE(r.refused->text, message);
        if (!voucherMissing)
            b.verifyUntouched();
    }

    // A write the database refuses fails and leaves the voucher as it was.
    void aRefusedWriteLeavesTheVoucher()
    {
        StockBook b;
        {
            const test::HeldWriteLock lock(b.book, {QStringLiteral("Transactions"), QStringLiteral("SubTransactions")});
            b.db().setBusyTimeout(100);
            QVERIFY_THROWS_EXCEPTION(db::DbError, b.readAt(QDate(2026, 9, 30)));
        }
        b.verifyUntouched();
    }

    // The stock held up to a day (or before it) at the costs of that day,
    // written nowhere: an item at weighted average at the cost of its
    // stock-in lines in that time, an item costed by hand at its stored cost
    // (whatever its cost before a period holds).
    void theStockAtTheCostsOfADay_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("inclusive");
        QTest::addColumn<double>("value");
        // 10 of A at 10.00 and 2 of C at 12.00; B comes on the day.
        QTest::newRow("before a day") << QDate(2026, 9, 15) << false << 100.0 + 24.0;
        QTest::newRow("on a day") << QDate(2026, 9, 15) << true << 100.0 + 10.0 + 24.0;
        // 7 of A; C bought again on the day, at (48 + 80) / 8 = 16.00.
        QTest::newRow("before the day C is bought again") << QDate(2026, 10, 10) << false << 70.0 + 10.0 + 24.0;
        QTest::newRow("on the day C is bought again") << QDate(2026, 10, 10) << true << 70.0 + 10.0 + 6 * 16.0;
    }

    void theStockAtTheCostsOfADay()
    {
        QFETCH(QDate, day);
        QFETCH(bool, inclusive);
        QFETCH(double, value);
        StockBook b;
        b.item(QStringLiteral("C"), 7);
        b.db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationType = 1, ValuationCost2 = 99 WHERE ItemCode = 'C'"));
        b.db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost1 = 0 WHERE ItemCode = 'A'"));
        b.stock(b.post(22, QDate(2026, 8, 10), {}), QStringLiteral("C"), 4, 0, 48);  // at 12.00
        b.stock(b.post(32, QDate(2026, 9, 1), {}), QStringLiteral("C"), 0, 2);
        b.stock(b.post(22, QDate(2026, 10, 10), {}), QStringLiteral("C"), 4, 0, 80); // at 20.00
        QCOMPARE(reports::StockValueAtCosts(b.db(), b.state, day, inclusive), value);
        QCOMPARE(b.db().scalar(QStringLiteral("SELECT ValuationCost2 FROM StockLevel3 WHERE ItemCode = 'C'")).toDouble(),
                 99.0);
        QCOMPARE(b.db().scalar(QStringLiteral("SELECT ValuationCost1 FROM StockLevel3 WHERE ItemCode = 'C'")).toDouble(),
                 7.0);
    }

    // The voucher at the costs of its cut-off leaves the stored costs alone.
    void theVoucherAtTheCostsOfItsCutOff()
    {
        StockBook b;
        b.db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationType = 1, ValuationCost2 = 99 WHERE ItemCode = 'B'"));
        b.db().exec(QStringLiteral("UPDATE StockFlow SET ItemValue = 12 WHERE ItemCode = 'B'")); // 4 at 3.00
        QCOMPARE(b.readAt(QDate(2026, 9, 30), reports::ClosingCosts::AtCutOff).seen.debit, 100.0 + 12.0);
        QCOMPARE(b.readAt(QDate(2026, 9, 30)).seen.debit, 100.0 + 4 * 99.0);
        QCOMPARE(b.db().scalar(QStringLiteral("SELECT ValuationCost2 FROM StockLevel3 WHERE ItemCode = 'B'")).toDouble(),
                 99.0);
    }
};

KAVRI_GUILESS_TEST_MAIN(ClosingStockTest)
#include "tst_closingstock.moc"
