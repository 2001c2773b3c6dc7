/*
 * Checks the dashboard's figures against one hand-computed trading day. OneDay posts an opening
 * voucher and a set of sales, returns, receipts, bills and payments through the document classes,
 * and the tests then read sales, cash, receivables and payables as formatted text for a chosen
 * date. The last three are lists in the order opening, increase, decrease, closing, so each can be
 * checked by adding it up. Other tests change the date, the financial year, the user or a right on
 * the same book and look at what that does to the figures.
 */
#include "documents/common/model/documentrows.h"
#include "documents/pos_return/posinvoice.h"
#include "inventory/stock.h"
#include "reports/dashboard/dashboard.h"
#include "shell/linecopies.h"
#include "support/tradingbook.h"

#include <QtTest>

using namespace kavri;
using documents::LedgerLine;
using reports::Dashboard;
using reports::DashboardFigures;

namespace {

constexpr qint64 Cash = 10001001;
constexpr qint64 OpeningInventory = 50001001;

// The dashboard's day is the tests' day. Before it: the year's opening
// voucher (cash 5,000, bank 2,000, Star Traders owes 1,500, Delta Supplies
// is owed 3,000) and an invoice of 500 on 10 December. On the day: invoices
// of 1,000 and 500, a counter sale of 300 in cash, a return of 200 against
// the first invoice, a cash receipt of 250 from Star Traders, a bill of 800
// from Delta Supplies and a cash payment of 300 of it, and a cancelled
// invoice of 700.
struct OneDay : test::TradingBook {
    QDate day = test::testDay();
    test::Counter counter{db(), state};

    // The order matters: the return and the receipt draw on the invoice of 10 December and the
    // payment on the bill, so those must be saved first. Sales come to 100 a unit and the bill to
    // 80, so a quantity of 10 gives 1,000 or 800.
    OneDay()
    {
        state.CurrencyCode = QStringLiteral("PKR");
        // Debits of 5,000 + 2,000 + 1,500 equal credits of 3,000 + 5,500, so the voucher balances
        // at 8,500.
        openingVoucher({LedgerLine::debit(Cash, {}, QStringLiteral("Opening"), 5000),
                        LedgerLine::debit(test::CityBank, {}, QStringLiteral("Opening"), 2000),
                        LedgerLine::debit(test::StarTraders, {}, QStringLiteral("Opening"), 1500),
                        LedgerLine::credit(test::DeltaSupplies, {}, QStringLiteral("Opening"), 3000),
                        LedgerLine::credit(OpeningInventory, {}, QStringLiteral("Opening"), 5500)});
        saved(test::saleInvoice(counter, QDate(2026, 12, 10), QStringLiteral("5")));
        saved(test::saleInvoice(counter, day, QStringLiteral("10")));
        saved(test::saleInvoice(counter, day, QStringLiteral("5")));
        counterSale(QStringLiteral("3"));
        saved(test::goodsReturn(counter, documents::tran::SaleReturn, day, QStringLiteral("2")));
        saved(test::settlement(counter, documents::tran::CashReceipt, day, QStringLiteral("1"), QStringLiteral("250")));
        saved(test::purchaseBill(counter, day, QStringLiteral("10")));
        saved(test::settlement(counter, documents::tran::CashPayment, day, QStringLiteral("V-1"), QStringLiteral("300")));
        cancelledInvoice(QStringLiteral("7"));
    }

    // A set Outcome is a refusal. It ends the run at once, because QVERIFY would only return from
    // this helper and let the test go on with a document missing from its sums.
    static void saved(const Outcome& refused)
    {
        if (refused)
            qFatal("not saved: %s", qPrintable(refused->text));
    }
    void openingVoucher(const QList<LedgerLine>& lines)
    {
        // The year's opening voucher is already in the book, so it is looked up and given new
        // lines instead of being posted again.
        const qint64 tranNo = db().scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = 11 AND FYID = 1"))
                                  .toLongLong();
        documents::replaceLedgerLines(db(), tranNo, lines);
        // Has to follow the replacement, since the copies kept on the lines must be renewed for
        // the new ones.
        shell::refreshLineCopies(db(), tranNo);
    }
    void counterSale(const QString& qty)
    {
        documents::PosInvoice sale(db(), state);
        sale.newDocument();
        sale.date = day;
        sale.setDebitCode(QString::number(Cash));
        test::typeLine(sale, qty);
        // Set after the line is typed, because the net total depends on it. Tendering exactly that
        // total makes the whole sale cash, so it adds to cash and not to receivables.
        sale.setTendered(sale.amount(u"netTotal"));
        saved(test::saveTyped(sale, {}, nullptr));
    }
    void cancelledInvoice(const QString& qty)
    {
        // Filled in by the first save. The invoice is then reopened by this number and saved again
        // as cancelled, so the book holds a document that was once valid.
        qint64 tranNo = 0;
        saved(test::saleInvoice(counter, day, qty, &tranNo));
        documents::SaleInvoice invoice(db(), state);
        saved(invoice.open(tranNo));
        invoice.cancelled = true;
        saved(test::saveTyped(invoice, {}, nullptr));
    }
    // A new Dashboard for each call, so a test can change the user, the year or a right on the
    // book and simply ask again.
    DashboardFigures figures(const QDate& on) { return Dashboard(db(), state).figures(on); }
};

} // namespace

class DashboardTest : public QObject {
    Q_OBJECT

private slots:
    void aFigureIsShownAsWholeCurrency_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("thousands") << QVariant(1750.0) << "PKR 1,750";
        QTest::newRow("negative in parentheses") << QVariant(-700.0) << "PKR (700)";
        QTest::newRow("millions, rounded") << QVariant(1234567.5) << "PKR 1,234,568";
        QTest::newRow("zero") << QVariant(0.0) << "NIL";
        // An amount too small to make a cent reads the same as zero, not as PKR 0.
        QTest::newRow("less than a cent") << QVariant(0.004) << "NIL";
        QTest::newRow("no rows") << QVariant() << "NIL";
    }
    void aFigureIsShownAsWholeCurrency()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        // An invalid QVariant stands for a query without rows and becomes nullopt, which must read
        // the same as zero.
        const std::optional<double> v = value.isValid() ? std::optional<double>(value.toDouble()) : std::nullopt;
        QCOMPARE(reports::dashboardFigure(QStringLiteral("PKR"), v), shown);
    }

    void theDayGivesItsFigures()
    {
        OneDay book;
        const DashboardFigures f = book.figures(book.day);
        // 1,000 + 500 + 300 at the counter - 200 returned; the cancelled 700 is left out.
        QCOMPARE(f.sales, QStringLiteral("PKR 1,600"));
        // Opening is cash 5,000 + bank 2,000. In come 300 from the counter and 250 from the
        // receipt, out go 300, which leaves 7,250.
        QCOMPARE(f.cash, (QStringList{"PKR 7,000", "PKR 550", "PKR 300", "PKR 7,250"}));
        // Opening is 1,500 + the 500 invoiced on 10 December. The day adds 1,000 + 500 and takes
        // off the 200 returned and the 250 received: 2,000 + 1,500 - 450 = 3,050.
        QCOMPARE(f.receivables, (QStringList{"PKR 2,000", "PKR 1,500", "PKR (450)", "PKR 3,050"}));
        // 3,000 owed at the opening + the bill of 800 - the 300 paid = 3,500.
        QCOMPARE(f.payables, (QStringList{"PKR 3,000", "PKR 800", "PKR (300)", "PKR 3,500"}));
    }

    void theNextDayOpensWithTheDaysBalances()
    {
        OneDay book;
        const DashboardFigures f = book.figures(book.day.addDays(1));
        QCOMPARE(f.sales, QStringLiteral("NIL"));
        // The opening equals the closing of the day before, and days without movement show NIL
        // between the two balances.
        QCOMPARE(f.cash, (QStringList{"PKR 7,250", "NIL", "NIL", "PKR 7,250"}));
        QCOMPARE(f.receivables, (QStringList{"PKR 3,050", "NIL", "NIL", "PKR 3,050"}));
        QCOMPARE(f.payables, (QStringList{"PKR 3,500", "NIL", "NIL", "PKR 3,500"}));
    }

    void theFirstDayOpensWithTheOpeningVoucher()
    {
        OneDay book;
        // The opening voucher counts as the opening balance even on the year's first day.
        // Receivables are 1,500 here, as the December invoice is still to come.
        const DashboardFigures f = book.figures(book.state.FYStartDate);
        QCOMPARE(f.sales, QStringLiteral("NIL"));
        QCOMPARE(f.cash.first(), QStringLiteral("PKR 7,000"));
        QCOMPARE(f.receivables.first(), QStringLiteral("PKR 1,500"));
        QCOMPARE(f.payables.first(), QStringLiteral("PKR 3,000"));
    }

    void returnsAboveTheDaysSalesShowInParentheses()
    {
        OneDay book;
        const QDate later(2026, 12, 20);
        // What is still open on the invoice of 10 December: 50.
        OneDay::saved(test::goodsReturn(book.counter, documents::tran::SaleReturn, later, QStringLiteral("0.5")));
        QCOMPARE(book.figures(later).sales, QStringLiteral("PKR (50)"));
    }

    void anotherYearsDocumentsAreLeftOut()
    {
        OneDay book;
        // The date stays the same, so only the year's number can exclude the documents, the
        // opening voucher among them.
        book.state.CurrentFYID = 2;
        const DashboardFigures f = book.figures(book.day);
        QCOMPARE(f.sales, QStringLiteral("NIL"));
        QCOMPARE(f.cash, (QStringList{"NIL", "NIL", "NIL", "NIL"}));
    }

    void aDeniedRightShowsNotAvailable_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("group");
        QTest::newRow("sales") << 212 << "sales";
        QTest::newRow("cash and banks") << 242 << "cash";
        QTest::newRow("receivables") << 244 << "receivables";
        QTest::newRow("payables") << 246 << "payables";
    }
    void aDeniedRightShowsNotAvailable()
    {
        QFETCH(int, right);
        QFETCH(QString, group);
        OneDay book;
        book.denyOperator(right);
        const DashboardFigures f = book.figures(book.day);
        const QStringList denied{"N.A.", "N.A.", "N.A.", "N.A."};
        QCOMPARE(f.sales, group == "sales" ? QStringLiteral("N.A.") : QStringLiteral("PKR 1,600"));
        // Both sides are booleans, so each row also proves that the groups whose right was not
        // denied still show figures.
        QCOMPARE(f.cash == denied, group == "cash");
        QCOMPARE(f.receivables == denied, group == "receivables");
        QCOMPARE(f.payables == denied, group == "payables");
        if (group != "receivables")
            QCOMPARE(f.receivables.last(), QStringLiteral("PKR 3,050"));
    }

    void theReorderCountIsTheListsCount()
    {
        OneDay book;
        test::addItem(book.db(), QStringLiteral("B-1"), QStringLiteral("Never moved"), 10);
        test::addItem(book.db(), QStringLiteral("D-1"), QStringLiteral("Inactive"), 10);
        // A-1 falls below its level through this change. D-1 gets the same level but is made
        // inactive next, so it must stay out; B-1 is listed without any stock lines.
        book.db().exec(QStringLiteral("UPDATE StockLevel3 SET ReorderLevel = 1000 WHERE ItemCode IN ('A-1', 'D-1')"));
        book.db().exec(QStringLiteral("UPDATE StockLevel3 SET Status = 1 WHERE ItemCode = 'D-1'"));
        const db::RowSet listed = inventory::belowReorderRows(book.db(), 1, false);
        QStringList codes;
        for (int i = 0; i < listed.count(); ++i)
            codes << listed.value(i, u"ItemCode").toString();
        QCOMPARE(codes, (QStringList{"A-1", "B-1"}));
        QCOMPARE(book.figures(book.day).belowReorder, QStringLiteral("2 Items"));
        // The day plays no part.
        QCOMPARE(book.figures(book.day.addDays(-30)).belowReorder, QStringLiteral("2 Items"));
    }

    void notesAreTheUsersOwn()
    {
        OneDay book;
        Dashboard admin(book.db(), book.state);
        // An empty Outcome means the notes were saved, hence the negation.
        QVERIFY(!admin.saveNotes(QStringLiteral("Call Star Traders on Monday")));
        QCOMPARE(admin.notes(), QStringLiteral("Call Star Traders on Monday"));
        book.state.CurrentUserID = 2;
        QCOMPARE(Dashboard(book.db(), book.state).notes(), QString());
    }
};

// No widget is created here, so a main without a GUI application is enough.
QTEST_GUILESS_MAIN(DashboardTest)
#include "tst_dashboard.moc"
