#include "platform/core/clock.h"
#include "reports/common/filterpanel.h"
#include "reports/common/progress.h"
#include "reports/ledgerbook.h"
#include "reports/receivables/agingwindow.h"
#include "reports/receivables/balancewindow.h"
#include "reports/receivables/jobledgers.h"
#include "reports/receivables/registerwindow.h"
#include "reports/receivables/settlementwindows.h"
#include "support/testsession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using namespace kavri;
using reports::Side;

namespace {

// Two invoices of Ali Traders, the first settled in part by a cash receipt,
// and a bill of Steel Mills, the first invoice on a job.
struct Session : test::LedgerBookOf<test::TestSession> {
    Session()
    {
        db().exec(QStringLiteral("INSERT INTO Jobs (JobID, JobNo, JobDesc, CustomerName) VALUES (1, 4, 'Fitting', 'Ali')"));
        first = post(32, QDate(2026, 9, 1), {dr(Customer, 500), cr(Sales, 500)});
        ageingRow(false, first, 1, QDate(2026, 9, 1), Customer, 500, 0);
        const qint64 second = post(32, QDate(2026, 11, 20), {dr(Customer, 300), cr(Sales, 300)});
        ageingRow(false, second, 2, QDate(2026, 11, 20), Customer, 300, 0);
        receipt = post(39, QDate(2026, 10, 1), {dr(Cash, 200), cr(Customer, 200)});
        db().exec(QStringLiteral("UPDATE Transactions SET PartyCode = ?, Text1 = 'Ali Traders', Received = 200 WHERE TranNo = ?"),
                  {Customer, receipt});
        ageingRow(false, receipt, 1, QDate(2026, 9, 1), Customer, 0, 200);
        const qint64 bill = post(22, QDate(2026, 9, 5), {dr(Purchases, 80), cr(Vendor, 80)});
        ageingRow(true, bill, 1, QDate(2026, 9, 5), Vendor, 80, 0, QStringLiteral("V-9"));
        db().exec(QStringLiteral("UPDATE Transactions SET JobIDFrom = 1 WHERE TranNo = ?"), {first});
    }
    qint64 first = 0;
    qint64 receipt = 0;
};

} // namespace

class ReceivableWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // The ageing opens on every customer; a customer without a valid code
    // or an employee not listed is refused in the command's words; the other
    // scheme shows its buckets and totals without a new query.
    void theAgeingWindow()
    {
        Session s;
        reports::AgingWindow w(s.session, Side::Receivables);
        QCOMPARE(w.windowTitle(), QStringLiteral("Accounts Receivables Aging"));
        QVERIFY(w.AllOpt->isChecked()); // it opened with neither party option chosen
        QVERIFY(w.GapOpt[0]->isChecked());
        QCOMPARE(w.shownGrid().rowCount(), 2);
        QVERIFY(!w.ACodeTxt->isEnabled());
        QCOMPARE(w.T[9]->text(), QStringLiteral("600.00"));
        QCOMPARE(w.T[4]->text(), QStringLiteral("300.00")); // 105 days old
        QCOMPARE(w.T[3]->text(), QStringLiteral("300.00")); // 25 days old: 21-30
        w.SelectOpt->click();
        QVERIFY(w.ACodeTxt->isEnabled());
        w.ViewBttn->click();
        QCOMPARE(s.messages.last().title, QStringLiteral("Select Customer"));
        QCOMPARE(s.messages.last().text, QStringLiteral("Select a valid customer to view aging."));
        w.PrintBttn->click();
        QCOMPARE(s.messages.last().text, QStringLiteral("Select a valid customer to print aging."));
        w.AllOpt->click();
        w.SelectionOpt1->click();
        w.EmployeeList->setCurrentText(QStringLiteral("Nobody"));
        w.ViewBttn->click();
        QCOMPARE(s.messages.last().title, QStringLiteral("Select Employee"));
        QCOMPARE(s.messages.last().text, QStringLiteral("Select a valid employee to view report"));
        QCOMPARE(w.shownGrid().rowCount(), 2);

        w.GapOpt[1]->click();
        QVERIFY(w.Grid30->isVisibleTo(&w) && !w.Grid->isVisibleTo(&w));
        QCOMPARE(w.shownGrid().rowCount(), 2);
        QCOMPARE(w.T[8]->text(), QStringLiteral("300.00"));
        reports::NoProgress progress;
        const auto print = w.print(progress);
        QCOMPARE(print->layout.name, QStringLiteral("AgingReport30"));
        QCOMPARE(print->pages().texts(QStringLiteral("T4")).value(0), QStringLiteral("300.00"));
        QCOMPARE(print->pages().texts(QStringLiteral("ReportLabel")).value(0), QStringLiteral("Accounts Receivables Aging"));
    }

    // The days count to today, whatever the signed-in year: before the year
    // has begun every document is younger than a day and stands in the
    // first bucket; after it has ended the days go on past its last day.
    void theAgeingCountsItsDaysToToday_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QStringList>("days");
        QTest::addColumn<QString>("firstBucket");
        QTest::addColumn<QString>("aboveThirty");
        QTest::newRow("a year not yet begun") << QDate(2026, 6, 1) << QStringList{"-92", "-172"} << "600.00" << "0.00";
        QTest::newRow("a year ended") << QDate(2027, 8, 1) << QStringList{"334", "254"} << "0.00" << "600.00";
    }

    void theAgeingCountsItsDaysToToday()
    {
        QFETCH(QDate, today);
        QFETCH(QStringList, days);
        QFETCH(QString, firstBucket);
        QFETCH(QString, aboveThirty);
        Session s;
        setToday(today);
        reports::AgingWindow w(s.session, Side::Receivables);
        reports::ReportTableModel& grid = w.shownGrid();
        QCOMPARE(grid.rowCount(), 2);
        QStringList shown;
        for (int row = 0; row < grid.rowCount(); ++row)
            shown << grid.value(row, u"DaysPast").toString();
        QCOMPARE(shown, days);
        QCOMPARE(w.T[1]->text(), firstBucket);
        QCOMPARE(w.T[4]->text(), aboveThirty);
    }

    // The payables' print shows the vendors' own invoice numbers.
    void thePayablesAgeingPrintsTheVendorsNumbers()
    {
        Session s;
        reports::AgingWindow w(s.session, Side::Payables);
        QVERIFY(!w.SelectionOpt1);
        reports::NoProgress progress;
        const auto print = w.print(progress);
        QCOMPARE(print->pages().texts(QStringLiteral("InvNo")), QStringList{QStringLiteral("V-9")});
        QCOMPARE(print->pages().texts(QStringLiteral("ReportLabel")).value(0), QStringLiteral("Accounts Payables Aging"));
        QCOMPARE(print->pages().texts(QStringLiteral("TLbl")).value(0), QStringLiteral("Totals  Rs."));
    }

    // The balances open on the year's first day to today; the print names
    // its window's title, name column and period, and the totals as shown.
    void theBalanceWindows()
    {
        Session s;
        reports::BalanceWindow w(s.session, reports::PartyBalances::Kind::Customers);
        QCOMPARE(w.BalDt[0]->date(), s.state.FYStartDate);
        QCOMPARE(w.BalDt[1]->date(), test::testDay());
        QCOMPARE(w.shownGrid().rowCount(), 1);
        QCOMPARE(w.CloseBalance->text(), QStringLiteral("600.00  Debit "));
        const auto print = [&] {
            reports::NoProgress progress;
            return *w.print(progress);
        }();
        const report::PageModel pages = print.pages();
        QCOMPARE(pages.texts(QStringLiteral("ReportLabel")).value(0), QStringLiteral("Customers' Balances"));
        QCOMPARE(pages.texts(QStringLiteral("Label11")).value(0), QStringLiteral("Customer Name"));
        QCOMPARE(pages.texts(QStringLiteral("ReportDate")).value(0),
                 QStringLiteral("From  July 01, 2026  To  December 15, 2026"));
        QCOMPARE(pages.texts(QStringLiteral("CBLbl")).value(0), w.CloseBalance->text());

        // A customer type that no customer has.
        reports::FilterPanel* panel = w.panel();
        panel->SelectionOpt[0]->click();
        panel->SubList->setCurrentIndex(-1);
        w.ViewBttn->click();
        QCOMPARE(s.messages.last().title, QStringLiteral("Invalid Customer Type"));
        reports::BalanceWindow cash(s.session, reports::PartyBalances::Kind::Cash);
        QCOMPARE(cash.windowTitle(), QStringLiteral("Cash & Bank Balances -- Liquidity Report"));
        QCOMPARE(cash.shownGrid().rowCount(), 1);
    }

    // The register: the receipt, an invalid party refused, the print's
    // heading the filter's period or the day the report stands on.
    void theReceiptsRegister()
    {
        Session s;
        reports::RegisterWindow w(s.session, reports::MoneyRegister::Kind::Receipts);
        QCOMPARE(w.shownGrid().rowCount(), 1);
        QCOMPARE(w.TRec->text(), QStringLiteral("200.00"));
        reports::NoProgress progress;
        QCOMPARE(w.print(progress)->pages().texts(QStringLiteral("ReportDate")).value(0),
                 QStringLiteral("For The Period Ended On  December 15, 2026"));
        reports::FilterPanel* panel = w.panel();
        panel->SelectionOpt[3]->click();
        panel->setPeriod({QDate(2026, 10, 1), QDate(2026, 10, 31)});
        w.PrintBttn->click();
        const auto print = w.print(progress);
        QCOMPARE(print->pages().texts(QStringLiteral("ReportDate")).value(0),
                 QStringLiteral("For The Period From  October 01, 2026  To  October 31, 2026"));
        QCOMPARE(print->pages().texts(QStringLiteral("TranDate")).value(0), QStringLiteral("01-10-26"));
        panel->SelectionOpt[0]->click();
        panel->ACodeTxt->setText(QStringLiteral("99999999"));
        w.ViewBttn->click();
        QCOMPARE(s.messages.last().title, QStringLiteral("Invalid Party"));
        QCOMPARE(s.messages.last().text, QStringLiteral("Select a valid party to view report"));
    }

    // The settlement per invoice: the lower grid follows the upper row.
    void theInvoiceSettlementFollowsTheRow()
    {
        Session s;
        reports::InvoiceSettlementWindow w(s.session, Side::Receivables);
        QCOMPARE(w.shownGrid().rowCount(), 2);
        QCOMPARE(w.detailGrid().rowCount(), 2); // the first invoice and its receipt
        QCOMPARE(w.RecTxt2->text(), QStringLiteral("200.00"));
        QCOMPARE(w.BalTxt->text(), QStringLiteral("600.00"));
        w.DetailGrid->setCurrentIndex(w.shownGrid().index(1, 0));
        QCOMPARE(w.detailGrid().rowCount(), 1);
        QCOMPARE(w.RecTxt2->text(), QStringLiteral("0.00"));
        reports::NoProgress progress;
        QCOMPARE(w.print(progress)->layout.name, QStringLiteral("SaleActivityInvoice"));
    }

    // The job ledger shows nothing until a job is chosen; choosing one shows
    // its details, Display its lines.
    void theJobLedger()
    {
        Session s;
        reports::JobLedgers w(s.session);
        QCOMPARE(w.shownGrid().rowCount(), 0);
        w.ViewBttn->click();
        QCOMPARE(s.messages.last().title, QStringLiteral("Select Job"));
        QCOMPARE(s.messages.last().text, QStringLiteral("Select a valid job to view ledger."));
        w.JobList->setCurrentIndex(0);
        QCOMPARE(w.JobTxt[0]->text(), QStringLiteral("Ali"));
        w.ViewBttn->click();
        QCOMPARE(w.shownGrid().rowCount(), 1);
        QCOMPARE(w.Balance->text(), QStringLiteral("500.00"));
        reports::NoProgress progress;
        const auto print = w.print(progress);
        QCOMPARE(print->pages().texts(QStringLiteral("LedgerAcc")).value(0), QStringLiteral("Job Ledger -- 4 (Fitting)"));
    }
};

KAVRI_TEST_MAIN(ReceivableWindowsTest)
#include "tst_receivablewindows.moc"
