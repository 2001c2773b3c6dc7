#include "platform/core/money.h"
#include "reports/common/progress.h"
#include "reports/receivables/ageing.h"
#include "reports/receivables/jobledger.h"
#include "reports/receivables/partybalances.h"
#include "reports/receivables/registers.h"
#include "reports/receivables/settlements.h"
#include "shell/linecopies.h"
#include "support/sqlitecounters.h"
#include "support/testbook.h"
#include "support/tradingbook.h"

#include <QtTest>

using namespace kavri;
using reports::Ageing;
using reports::Choice;
using reports::FilterKind;
using reports::Side;
using test::DeltaSupplies;
using test::StarTraders;

namespace {

// The tests' day, which the ageing counts to.
const QDate Day = test::testDay();

struct Book : test::TradingBook {
    test::Counter counter() { return {db(), state}; }

    qint64 invoice(const QDate& date, const QString& qty = QStringLiteral("1"))
    {
        qint64 made = 0;
        if (Outcome refused = test::saleInvoice(counter(), date, qty, &made))
            qFatal("%s", qPrintable(refused->text));
        return made;
    }
    qint64 bill(const QDate& date, const QString& qty = QStringLiteral("1"))
    {
        qint64 made = 0;
        if (Outcome refused = test::purchaseBill(counter(), date, qty, &made))
            qFatal("%s", qPrintable(refused->text));
        return made;
    }
    qint64 settle(int type, const QDate& date, const QString& invoiceNo, const QString& amount)
    {
        qint64 made = 0;
        if (Outcome refused = test::settlement(counter(), type, date, invoiceNo, amount, {}, &made))
            qFatal("%s", qPrintable(refused->text));
        return made;
    }
    void cancel(qint64 tranNo)
    {
        db().exec(QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE TranNo = ?"), {tranNo});
        shell::refreshLineCopies(db(), tranNo);
    }
    qint64 docNo(qint64 tranNo)
    {
        return db().scalar(QStringLiteral("SELECT DocNo FROM Transactions WHERE TranNo = ?"), {tranNo}).toLongLong();
    }
};

// The only bucket of a row's scheme that holds an amount.
QString bucketOf(const db::RowSet& rows, int row, Ageing::Scheme scheme)
{
    QString held;
    for (const QString& b : Ageing::buckets(scheme))
        if (!rows.value(row, b).isNull())
            held += b;
    return held;
}

// The condition of one party's documents.
reports::Condition partyIs(qint64 code)
{
    return {QStringLiteral(" AND r.PartyCode = ?"), {code}};
}

} // namespace

class ReceivablesTest : public QObject {
    Q_OBJECT

private slots:
    // A receivable's days and buckets on a fixed day: a boundary day in the
    // lower bucket, today and later in the first.
    void ageingBuckets_data()
    {
        QTest::addColumn<int>("daysBefore");
        QTest::addColumn<QString>("tenDays");
        QTest::addColumn<QString>("thirtyDays");
        QTest::newRow("dated after the day") << -3 << "010Days" << "030Days";
        QTest::newRow("today") << 0 << "010Days" << "030Days";
        QTest::newRow("10 days") << 10 << "010Days" << "030Days";
        QTest::newRow("11 days") << 11 << "1120Days" << "030Days";
        QTest::newRow("20 days") << 20 << "1120Days" << "030Days";
        QTest::newRow("21 days") << 21 << "2130Days" << "030Days";
        QTest::newRow("30 days") << 30 << "2130Days" << "030Days";
        QTest::newRow("31 days") << 31 << "Above30Days" << "3160Days";
        QTest::newRow("60 days") << 60 << "Above30Days" << "3160Days";
        QTest::newRow("61 days") << 61 << "Above30Days" << "6190Days";
        QTest::newRow("90 days") << 90 << "Above30Days" << "6190Days";
        QTest::newRow("91 days") << 91 << "Above30Days" << "Above90Days";
    }

    void ageingBuckets()
    {
        QFETCH(int, daysBefore);
        QFETCH(QString, tenDays);
        QFETCH(QString, thirtyDays);
        Book b;
        b.invoice(Day.addDays(-daysBefore), QStringLiteral("3"));
        Ageing ageing(b.db(), b.state, Side::Receivables);
        ageing.show({{}, {}, Day});
        const db::RowSet& rows = ageing.rows();
        QCOMPARE(rows.count(), 1);
        QCOMPARE(rows.value(0, u"DaysPast").toLongLong(), qint64(daysBefore));
        QCOMPARE(bucketOf(rows, 0, Ageing::Scheme::TenDays), tenDays);
        QCOMPARE(bucketOf(rows, 0, Ageing::Scheme::ThirtyDays), thirtyDays);
        QCOMPARE(rows.value(0, tenDays).toDouble(), 300.0);
        QCOMPARE(ageing.total(tenDays), 300.0);
        QCOMPARE(ageing.total(thirtyDays), 300.0);
        QCOMPARE(ageing.total(u"BalAmt"), 300.0);
    }

    // What is open is listed, oldest first: a settled invoice is not, a partly
    // settled one shows its whole amount and what is left; a cancelled
    // invoice is not listed and a cancelled receipt settles nothing.
    void ageingListsWhatIsOpen()
    {
        Book b;
        b.invoice(Day.addDays(-40), QStringLiteral("2")); // 1: settled in full
        b.invoice(Day.addDays(-5), QStringLiteral("3"));  // 2: settled in part
        const qint64 cancelled = b.invoice(Day.addDays(-50));
        b.invoice(Day.addDays(-70));                      // 4: its receipt cancelled
        b.settle(39, Day.addDays(-30), QStringLiteral("1"), QStringLiteral("200"));
        b.settle(38, Day.addDays(-1), QStringLiteral("2"), QStringLiteral("120"));
        b.cancel(b.settle(39, Day.addDays(-2), QStringLiteral("4"), QStringLiteral("100")));
        b.cancel(cancelled);
        Ageing ageing(b.db(), b.state, Side::Receivables);
        ageing.show({{}, {}, Day});
        const db::RowSet& rows = ageing.rows();
        QCOMPARE(rows.count(), 2);
        QCOMPARE(rows.value(0, u"DocNo").toInt(), 4);
        QCOMPARE(rows.value(0, u"BalAmt").toDouble(), 100.0);
        QCOMPARE(rows.value(1, u"DocNo").toInt(), 2);
        QCOMPARE(rows.value(1, u"TrAmounts").toDouble(), 300.0);
        QCOMPARE(rows.value(1, u"Payments").toDouble(), 120.0);
        QCOMPARE(rows.value(1, u"BalAmt").toDouble(), 180.0);
        QCOMPARE(ageing.total(u"BalAmt"), 280.0);
        QCOMPARE(ageing.total(u"Above30Days"), 100.0);
        QCOMPARE(ageing.total(u"6190Days"), 100.0);

        ageing.show({StarTraders + 1, {}, Day});
        QCOMPARE(ageing.rows().count(), 0);
        QCOMPARE(ageing.total(u"BalAmt"), 0.0);
    }

    // Two bills with one vendor invoice number stay two bills: two rows in the
    // ageing and in the settlement report, and a payment settles only the
    // bill it names.
    void twoBillsWithOneVendorInvoiceNumberStayTwo()
    {
        Book b;
        const qint64 first = b.bill(Day.addDays(-20), QStringLiteral("2"));
        const qint64 second = b.bill(Day.addDays(-20), QStringLiteral("3"));
        QCOMPARE(b.docNo(first), 1);
        QCOMPARE(b.docNo(second), 2);
        Ageing ageing(b.db(), b.state, Side::Payables);
        ageing.show({{}, {}, Day});
        QCOMPARE(ageing.rows().count(), 2);
        QCOMPARE(ageing.rows().value(0, u"VendorInvNo").toString(), QStringLiteral("V-1"));
        QCOMPARE(ageing.rows().value(1, u"VendorInvNo").toString(), QStringLiteral("V-1"));
        QCOMPARE(ageing.rows().value(0, u"BalAmt").toDouble(), 160.0);
        QCOMPARE(ageing.rows().value(1, u"BalAmt").toDouble(), 240.0);

        reports::InvoiceSettlement settlement(b.db(), b.state, Side::Payables);
        settlement.show({});
        QCOMPARE(settlement.rows().count(), 2);
        QCOMPARE(settlement.rows().value(0, u"TrAmounts").toDouble(), 160.0);
        QCOMPARE(settlement.rows().value(1, u"TrAmounts").toDouble(), 240.0);
        QCOMPARE(settlement.total(u"BalAmt"), 400.0);
        settlement.showSettlements(1);
        QCOMPARE(settlement.settlements().count(), 1);
        QCOMPARE(settlement.settlements().value(0, u"TranNo").toLongLong(), second);
    }

    // The settlement of each invoice: the invoice's own row and each document
    // that settled it, the sums of the whole key; a settled invoice stays
    // listed; a cancelled receipt counts nowhere; the period picks invoices
    // by their date and counts settlements of any date.
    void invoiceSettlements()
    {
        Book b;
        b.invoice(QDate(2026, 9, 10), QStringLiteral("2"));
        b.invoice(QDate(2026, 10, 5), QStringLiteral("1"));
        const qint64 receipt = b.settle(39, QDate(2026, 11, 2), QStringLiteral("1"), QStringLiteral("150"));
        b.settle(38, QDate(2026, 12, 1), QStringLiteral("1"), QStringLiteral("50"));
        b.cancel(b.settle(39, QDate(2026, 12, 2), QStringLiteral("2"), QStringLiteral("40")));
        reports::InvoiceSettlement s(b.db(), b.state, Side::Receivables);
        s.show({});
        QCOMPARE(s.rows().count(), 2);
        QCOMPARE(s.rows().value(0, u"DocNo").toInt(), 1);
        QCOMPARE(s.rows().value(0, u"Payments").toDouble(), 200.0);
        QCOMPARE(s.rows().value(0, u"BalAmt").toDouble(), 0.0);
        QCOMPARE(s.rows().value(1, u"BalAmt").toDouble(), 100.0);
        QCOMPARE(s.total(u"TrAmounts"), 300.0);
        QCOMPARE(s.total(u"Payments"), 200.0);
        QCOMPARE(s.total(u"BalAmt"), 100.0);
        s.showSettlements(0);
        const db::RowSet& rows = s.settlements();
        QCOMPARE(rows.count(), 3);
        QCOMPARE(rows.value(0, u"TranType").toInt(), 32);
        QCOMPARE(rows.value(0, u"TrAmount").toDouble(), 200.0);
        QCOMPARE(rows.value(1, u"TranNo").toLongLong(), receipt);
        QCOMPARE(rows.value(1, u"Name").toString(), QStringLiteral("Cash Receipt"));
        QCOMPARE(rows.value(2, u"TranType").toInt(), 38);
        QCOMPARE(s.settlementTotal(u"Payment"), 200.0);

        // September only: the first invoice, with its later receipts.
        s.show({QStringLiteral(" AND r.TranDate >= ? AND r.TranDate < ?"), {"2026-09-01", "2026-10-01"}});
        QCOMPARE(s.rows().count(), 1);
        QCOMPARE(s.total(u"Payments"), 200.0);
        s.show(partyIs(DeltaSupplies));
        QCOMPARE(s.rows().count(), 0);

        // By the employee of the invoice's document: counted and summed with it.
        const qint64 employee = b.db().insert(QStringLiteral("Employees"), {QStringLiteral("EmpName")},
                                              {QStringLiteral("Salman")}, QStringLiteral("EmpID"));
        b.db().exec(QStringLiteral("UPDATE Transactions SET EmpID = ? WHERE TranType = 32 AND DocNo = 2"), {employee});
        const QList<Choice> byEmployee = {{FilterKind::Employee, true, true, employee, {}}};
        s.show(reports::filterConditions(reports::InvoiceSettlement::filters(Side::Receivables), byEmployee));
        QCOMPARE(s.rows().count(), 1);
        QCOMPARE(s.rows().value(0, u"DocNo").toInt(), 2);
        QCOMPARE(s.rows().value(0, u"EmpName").toString(), QStringLiteral("Salman"));
        QCOMPARE(s.total(u"TrAmounts"), 100.0);
        QCOMPARE(s.total(u"BalAmt"), 100.0);
    }

    // Per party: every ageing row of the year whose document stands, or those
    // written in the period; the balance is what was raised less what settled.
    void partySettlements()
    {
        Book b;
        b.invoice(QDate(2026, 9, 10), QStringLiteral("2"));
        b.settle(39, QDate(2026, 11, 2), QStringLiteral("1"), QStringLiteral("150"));
        b.cancel(b.settle(39, QDate(2026, 11, 3), QStringLiteral("1"), QStringLiteral("10")));
        b.bill(QDate(2026, 9, 12), QStringLiteral("1"));
        reports::PartySettlement customers(b.db(), b.state, Side::Receivables);
        customers.show({});
        QCOMPARE(customers.rows().count(), 1);
        QCOMPARE(customers.rows().value(0, u"AccName").toString(), QStringLiteral("Star Traders"));
        QCOMPARE(customers.rows().value(0, u"TrAmounts").toDouble(), 200.0);
        QCOMPARE(customers.rows().value(0, u"TotPayments").toDouble(), 150.0);
        QCOMPARE(customers.rows().value(0, u"TotBalance").toDouble(), 50.0);

        Choice november{FilterKind::Period, true, true, QDate(2026, 11, 1), QDate(2026, 11, 30)};
        customers.show({november});
        QCOMPARE(customers.rows().value(0, u"TrAmounts").toDouble(), 0.0);
        QCOMPARE(customers.rows().value(0, u"TotBalance").toDouble(), -150.0);

        reports::PartySettlement vendors(b.db(), b.state, Side::Payables);
        vendors.show({});
        QCOMPARE(vendors.rows().count(), 1);
        QCOMPARE(vendors.rows().value(0, u"AccName").toString(), QStringLiteral("Delta Supplies"));
        QCOMPARE(vendors.total(u"TotBalance"), 80.0);
    }

    // A party settled to nothing in the period is listed, its debits and
    // credits counted, so that the totals balance; a party without lines is
    // not.
    void balancesListEveryPartyWithAFigure()
    {
        Book b;
        b.invoice(QDate(2026, 9, 10), QStringLiteral("2"));
        b.settle(39, QDate(2026, 10, 2), QStringLiteral("1"), QStringLiteral("200"));
        b.bill(QDate(2026, 9, 12), QStringLiteral("1"));
        reports::PartyBalances customers(b.db(), b.state, reports::PartyBalances::Kind::Customers);
        customers.show({QDate(2026, 9, 1), QDate(2026, 12, 31)}, {});
        QCOMPARE(customers.rows().count(), 1);
        QCOMPARE(customers.rows().value(0, u"AccCode").toLongLong(), StarTraders);
        QCOMPARE(customers.rows().value(0, u"Debits").toDouble(), 200.0);
        QCOMPARE(customers.rows().value(0, u"Credits").toDouble(), 200.0);
        QCOMPARE(customers.rows().value(0, u"CBalance").toDouble(), 0.0);
        QCOMPARE(customers.closingTotal(), 0.0);

        // Before the receipt: the invoice brought forward, nothing moving.
        customers.show({QDate(2026, 9, 11), QDate(2026, 9, 30)}, {});
        QCOMPARE(customers.rows().value(0, u"OBalance").toDouble(), 200.0);
        QCOMPARE(customers.rows().value(0, u"OStatus").toString(), QStringLiteral("Debit"));
        QCOMPARE(customers.openingTotal(), 200.0);

        reports::PartyBalances vendors(b.db(), b.state, reports::PartyBalances::Kind::Vendors);
        vendors.show({QDate(2026, 7, 1), QDate(2026, 12, 31)}, {});
        QCOMPARE(vendors.rows().count(), 1);
        QCOMPARE(vendors.rows().value(0, u"CStatus").toString(), QStringLiteral("Credit"));
        QCOMPARE(vendors.closingTotal(), -80.0);

        reports::PartyBalances cash(b.db(), b.state, reports::PartyBalances::Kind::Cash);
        cash.show({QDate(2026, 7, 1), QDate(2026, 12, 31)}, {});
        QCOMPARE(cash.rows().count(), 1);
        QCOMPARE(cash.rows().value(0, u"AccCode").toLongLong(), 10001001);
        QCOMPARE(cash.debitTotal(), 200.0);
    }

    // The cash and bank balances read the months the book keeps of the cash
    // and bank accounts alone, also on a book without planner statistics
    // (every shop's), not every account's months of the year; an account of
    // a main type between the two (105) is neither.
    void cashBalancesReadTheirOwnAccountsMonths()
    {
        Book b;
        db::Db& d = b.db();
        if (d.engine() != db::Engine::Sqlite)
            QSKIP("the steps counted are SQLite's");
        b.invoice(QDate(2026, 9, 10), QStringLiteral("2"));
        b.settle(39, QDate(2026, 10, 2), QStringLiteral("1"), QStringLiteral("200"));
        auto tx = d.transaction(); // rolled back: the months are not the lines'
        constexpr int Others = 400;
        for (int i = 0; i < Others; ++i)
            d.exec(QStringLiteral("INSERT INTO AccountMonths (FYID, AccCode, Month, Debit, Credit, Lines)"
                                  " VALUES (?, ?, '2026-08', 1, 0, 1)"),
                   {b.state.CurrentFYID, 12005000 + i});
        d.exec(QStringLiteral("INSERT INTO AccountMonths (FYID, AccCode, Month, Debit, Credit, Lines)"
                              " VALUES (?, 10500001, '2026-08', 7, 0, 1)"),
               {b.state.CurrentFYID});
        test::StepCounter steps(d);
        reports::PartyBalances cash(d, b.state, reports::PartyBalances::Kind::Cash);
        cash.show({QDate(2026, 7, 1), QDate(2026, 12, 31)}, {});
        QCOMPARE(cash.rows().count(), 1);
        QCOMPARE(cash.rows().value(0, u"AccCode").toLongLong(), 10001001);
        const int read = steps.mostSteps(QStringLiteral("FROM AccountMonths"));
        QVERIFY2(read > 0, "the kept months were not read");
        QVERIFY2(read < Others, qPrintable(QStringLiteral("%1 steps").arg(read)));
    }

    // A book whose statistics cover its ageing rows but not the sums kept
    // of them (as a start killed before it read those of the sums it had
    // made, under an earlier version, left it): the settlement per invoice
    // still reads the year's documents in their order, each one's sums by
    // its key, not the year's sums first (ten times as long on a book of a
    // million documents).
    void theSettlementReadsItsDocumentsFirstWithPartStatistics_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<QString>("documents");
        QTest::newRow("invoices") << Side::Receivables << "SEARCH r USING INDEX AgingDrDocuments";
        QTest::newRow("bills") << Side::Payables << "SEARCH r USING INDEX AgingCrDocuments";
    }
    void theSettlementReadsItsDocumentsFirstWithPartStatistics()
    {
        QFETCH(Side, side);
        QFETCH(QString, documents);
        Book b;
        db::Db& d = b.db();
        if (d.engine() != db::Engine::Sqlite)
            QSKIP("a SQLite planner's statistics");
        b.invoice(QDate(2026, 9, 10), QStringLiteral("2"));
        b.bill(QDate(2026, 9, 12), QStringLiteral("2"));
        test::planAsAMillionDocuments(d);
        d.exec(QStringLiteral("DELETE FROM sqlite_stat1 WHERE tbl IN ('ReceivableBalances', 'PayableBalances')"));
        d.exec(QStringLiteral("ANALYZE sqlite_master"));
        reports::InvoiceSettlement settlement(d, b.state, side);
        settlement.show({});
        QCOMPARE(settlement.rows().count(), 1);
        const db::KeysetRows& rows = dynamic_cast<reports::KeysetRows&>(settlement.rows()).keyset();
        const QString steps = test::planSteps(d, rows.pageSql(false, false, false), rows.query().params + QVariantList{200});
        QVERIFY2(steps.startsWith(documents), qPrintable(steps));
    }

    // The registers: the cash and the bank voucher of one number side by
    // side, cancelled vouchers left out, the totals of the amounts.
    void registers()
    {
        Book b;
        b.invoice(QDate(2026, 9, 10), QStringLiteral("5"));
        b.bill(QDate(2026, 9, 12), QStringLiteral("5"));
        b.settle(39, QDate(2026, 10, 2), QStringLiteral("1"), QStringLiteral("100"));
        b.settle(38, QDate(2026, 10, 1), QStringLiteral("1"), QStringLiteral("50"));
        b.settle(39, QDate(2026, 10, 3), QStringLiteral("1"), QStringLiteral("25"));
        b.cancel(b.settle(38, QDate(2026, 10, 4), QStringLiteral("1"), QStringLiteral("7")));
        b.settle(29, QDate(2026, 10, 5), QStringLiteral("V-1"), QStringLiteral("60"));
        reports::MoneyRegister receipts(b.db(), b.state, reports::MoneyRegister::Kind::Receipts);
        receipts.show({});
        QCOMPARE(receipts.rows().count(), 3);
        QCOMPARE(receipts.rows().value(0, u"TranRefShort").toString().endsWith(QStringLiteral(" 1")), true);
        QCOMPARE(receipts.rows().value(1, u"DocNo").toInt(), 1);
        QCOMPARE(receipts.rows().value(2, u"DocNo").toInt(), 2);
        QCOMPARE(receipts.total(u"Received"), 175.0);
        reports::MoneyRegister payments(b.db(), b.state, reports::MoneyRegister::Kind::Payments);
        payments.show({});
        QCOMPARE(payments.rows().count(), 1);
        QCOMPARE(payments.total(u"Received"), 60.0);
        // A customer type: the first five digits of the party's code.
        receipts.show({QStringLiteral(" AND t.PartyCode / 1000 = ?"), {StarTraders / 1000 + 1}});
        QCOMPARE(receipts.rows().count(), 0);
        receipts.show({QStringLiteral(" AND t.PartyCode / 1000 = ?"), {StarTraders / 1000}});
        QCOMPARE(receipts.rows().count(), 3);
    }

    // A job's income and cost lines with the running profit: a sale's income
    // line but not its customer's, nothing of other jobs or cancelled
    // documents.
    void jobLedger()
    {
        Book b;
        b.db().exec(QStringLiteral("INSERT INTO Jobs (JobID, JobNo, JobDesc) VALUES (1, 7, 'Bridge'), (2, 8, 'Road')"));
        const qint64 sale = b.invoice(QDate(2026, 9, 10), QStringLiteral("10"));
        const qint64 bought = b.bill(QDate(2026, 9, 12), QStringLiteral("5"));
        const qint64 other = b.invoice(QDate(2026, 9, 11), QStringLiteral("1"));
        const qint64 cancelled = b.invoice(QDate(2026, 9, 13), QStringLiteral("1"));
        for (const auto& [tranNo, job] : {std::pair{sale, 1}, {bought, 1}, {other, 2}, {cancelled, 1}})
            b.db().exec(QStringLiteral("UPDATE Transactions SET JobIDFrom = ? WHERE TranNo = ?"), {job, tranNo});
        b.cancel(cancelled);
        reports::JobLedger ledger(b.db(), b.state);
        QCOMPARE(ledger.jobs().value(0, u"Job").toString(), QStringLiteral("7 (Bridge)"));
        ledger.show(1);
        const db::RowSet& rows = ledger.rows();
        QCOMPARE(rows.count(), 2);
        QCOMPARE(rows.value(0, u"Credit").toDouble(), 1000.0);
        QCOMPARE(rows.value(0, u"Balance").toDouble(), 1000.0);
        QCOMPARE(rows.value(1, u"Debit").toDouble(), 400.0);
        QCOMPARE(rows.value(1, u"Balance").toDouble(), 600.0);
        QCOMPARE(ledger.balance(), 600.0);
        QCOMPARE(ledger.debitTotal(), 400.0);
        QCOMPARE(ledger.creditTotal(), 1000.0);
    }

    // Job 0 is what every document without a job carries: no job. Its ledger
    // is empty, when the ledger is made and when it is asked for.
    void noJobHasNoLedger()
    {
        Book b;
        const qint64 sale = b.invoice(QDate(2026, 9, 10), QStringLiteral("10"));
        b.db().exec(QStringLiteral("UPDATE Transactions SET JobIDFrom = ? WHERE TranNo = ?"), {reports::JobLedger::NoJob, sale});
        reports::JobLedger ledger(b.db(), b.state);
        QCOMPARE(ledger.rows().count(), 0);
        ledger.show(reports::JobLedger::NoJob);
        QCOMPARE(ledger.rows().count(), 0);
        QCOMPARE(ledger.balance(), 0.0);
    }
};

KAVRI_GUILESS_TEST_MAIN(ReceivablesTest)
#include "tst_receivables.moc"
