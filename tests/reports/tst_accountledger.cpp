/*
 * Checks the account ledger's running balance, totals, brought-forward balance, period headings
 * and refusal messages against books posted inside the tests. Several tests share VendorYear, and
 * their expected texts are counted from its figures, so a changed amount or date there changes
 * them all. Each test that reads a ledger builds it on a book's database and state and calls
 * show() with a request first. The closing and brought-forward balances are signed, debits
 * positive, while a row holds an unsigned balance with its side in Status.
 */
#include "platform/core/money.h"
#include "reports/common/progress.h"
#include "reports/ledgers/accountledger.h"
#include "reports/ledgerbook.h"

#include <QtTest>

using namespace kavri;
using reports::AccountLedger;
using test::LedgerBook;

namespace {

// A vendor's year: the opening balance (1,000.00 owed to him), a bill of
// 5,000.00 in August, a payment of 3,000.00 and a second bill of 250.50 on 5
// September, a return of 500.00 in October; a cancelled bill, a bill of the
// next year and a line without an amount that no ledger lists.
struct VendorYear : LedgerBook {
    // The order of posting matters: numbers count up per type, so the two bills that are listed
    // become PB 1 and PB 2, and the payment and bill of 5 September are expected in the order they
    // are written here.
    VendorYear()
    {
        // Fills the voucher the first year already has, dated 30 June 2026, so this balance lies
        // one day before the year's first day.
        opening({dr(Cash, 1000), cr(Vendor, 1000, QStringLiteral("Opening Balance"))});
        Doc bill{22, QDate(2026, 8, 10)};
        bill.reference = QStringLiteral("INV-77");
        post(bill, {dr(Purchases, 5000), cr(Vendor, 5000, QStringLiteral("Steel bars"))});
        post(29, QDate(2026, 9, 5), {dr(Vendor, 3000, QStringLiteral("Paid")), cr(Cash, 3000)});
        post(22, QDate(2026, 9, 5), {dr(Purchases, 250.5), cr(Vendor, 250.5, QStringLiteral("Bolts"))});
        post(25, QDate(2026, 10, 1), {dr(Vendor, 500, QStringLiteral("Returned")), cr(Purchases, 500)});
        // If this bill were counted, the vendor's credits would be 16249.50 instead of 6250.50.
        Doc cancelled{22, QDate(2026, 11, 1), true};
        post(cancelled, {dr(Purchases, 9999), cr(Vendor, 9999)});
        Doc nextYear{22, QDate(2027, 8, 1), false, 2};
        post(nextYear, {dr(Purchases, 777), cr(Vendor, 777)});
        // Dated inside the December period tested below, which must still come out without lines.
        post(41, QDate(2026, 12, 1), {dr(Vendor, 0), cr(Cash, 0)});
    }

    // The dates only matter when period is true; the heading test passes them with false and still
    // expects the whole-year line.
    AccountLedger::Request request(bool period = false, QDate from = {}, QDate to = {}) const
    {
        return {Vendor, QStringLiteral("Steel Mills"), period, from, to};
    }
};

// The running balance and side of every row, as "6000.00 Credit".
QStringList balances(AccountLedger& ledger)
{
    QStringList out;
    for (int i = 0; i < ledger.lineCount(); ++i)
        out << QStringLiteral("%1 %2").arg(ledger.rows().value(i, u"Balance").toDouble(), 0, 'f', 2)
                   .arg(ledger.rows().value(i, u"Status").toString());
    return out;
}

} // namespace

// QtTest runs each private slot as a test and takes the rows for it from the slot of the same name
// ending in _data, so the two must be renamed together.
class AccountLedgerTest : public QObject {
    Q_OBJECT

private slots:
    void aVendorsLedgerOverTheYear()
    {
        VendorYear b;
        AccountLedger ledger(b.db(), b.state);
        ledger.show(b.request());
        // Credits add to what is owed and debits lessen it: 1000 + 5000 = 6000, less 3000 is 3000,
        // plus 250.50 is 3250.50, less 500 is 2750.50.
        QCOMPARE(balances(ledger), (QStringList{"1000.00 Credit", "6000.00 Credit", "3000.00 Credit",
                                                "3250.50 Credit", "2750.50 Credit"}));
        // A whole-year ledger lists the opening voucher as its first row, so there is no balance
        // to bring forward and the caption stays empty.
        QVERIFY(!ledger.broughtForwardShown());
        QCOMPARE(ledger.broughtForwardCaption(), QString());
        QCOMPARE(ledger.totalDebit(), 3500.0);
        QCOMPARE(ledger.totalCredit(), 6250.5);
        // Debits less credits: 3500 - 6250.50 = -2750.50, a negative figure for a credit balance.
        QCOMPARE(ledger.closingBalance(), -2750.5);
        QCOMPARE(ledger.closingSide(), QStringLiteral("Credit"));
        QCOMPARE(AccountLedger::amountText(std::fabs(ledger.closingBalance())), QStringLiteral("2750.50"));

        // The first row is the year's opening voucher; each row names its document.
        reports::RowSource& rows = ledger.rows();
        QCOMPARE(rows.value(0, u"TranType").toInt(), 11);
        QCOMPARE(rows.value(0, u"TranRefShort").toString(), QStringLiteral("OB 1"));
        QCOMPARE(rows.value(0, u"TranDate").toString(), QStringLiteral("2026-06-30"));
        QCOMPARE(rows.value(1, u"TranRefShort").toString(), QStringLiteral("PB 1"));
        QCOMPARE(rows.value(1, u"TranRefLong").toString(), QStringLiteral("Purchase Bill No. 1"));
        QCOMPARE(rows.value(1, u"d1").toString(), QStringLiteral("INV-77"));
        QCOMPARE(rows.value(1, u"desc").toString(), QStringLiteral("Steel bars"));
        QCOMPARE(rows.value(1, u"Credit").toDouble(), 5000.0);
        // The side a line does not use is null, not zero.
        QVERIFY(rows.value(1, u"Debit").isNull());
        // Two lines of one day in the order they were written.
        QCOMPARE(rows.value(2, u"TranRefShort").toString(), QStringLiteral("CP 1"));
        QCOMPARE(rows.value(3, u"TranRefShort").toString(), QStringLiteral("PB 2"));
    }

    // Periods of the vendor's year: the balance brought forward from the
    // year's lines before the first day, the lines of the period, the totals
    // without the brought-forward balance and the closing balance with it.
    void aVendorsLedgerOverAPeriod_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        // Three empty parts, written "||", stand for a ledger without a brought-forward balance.
        QTest::addColumn<QString>("broughtForward"); // caption | amount | side
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<double>("debits");
        QTest::addColumn<double>("credits");
        QTest::addColumn<QString>("closing");        // Balance box and Status
        // The opening 1000 and August's 5000 come forward as 6000; the totals count only
        // September's 3000 and 250.50, and the closing balance is 6000 - 3000 + 250.50 = 3250.50.
        QTest::newRow("September") << QDate(2026, 9, 1) << QDate(2026, 9, 30)
                                   << "Balance Brought Forward  |6000.00|Credit"
                                   << QStringList{"3000.00 Credit", "3250.50 Credit"} << 3000.0 << 250.5
                                   << "3250.50 Credit";
        // The opening voucher is dated the day before, so its 1000 is brought forward and stays
        // out of the credit total.
        QTest::newRow("from the year's first day")
            << QDate(2026, 7, 1) << QDate(2026, 8, 31) << "Balance Brought Forward  |1000.00|Credit"
            << QStringList{"6000.00 Credit"} << 0.0 << 5000.0 << "6000.00 Credit";
        // One day earlier the same voucher becomes a row of the period: nothing is brought
        // forward, and the credits are 1000 + 5000 = 6000.
        QTest::newRow("from before the year: the opening voucher inside")
            << QDate(2026, 6, 30) << QDate(2026, 8, 31) << "||" << QStringList{"1000.00 Credit", "6000.00 Credit"}
            << 0.0 << 6000.0 << "6000.00 Credit";
        // With no rows the balance brought forward is also the closing amount, but the closing
        // side is empty, which leaves the trailing space in the expected text.
        QTest::newRow("a period without lines") << QDate(2026, 12, 1) << QDate(2026, 12, 31)
                                                << "Balance Brought Forward  |2750.50|Credit" << QStringList{}
                                                << 0.0 << 0.0 << "2750.50 ";
        // A reversed period is not refused: it lists nothing, and the balance brought forward
        // depends on the first day alone, 1000 + 5000 - 3000 + 250.50 = 3250.50.
        QTest::newRow("first day after the last") << QDate(2026, 9, 6) << QDate(2026, 9, 1)
                                                  << "Balance Brought Forward  |3250.50|Credit" << QStringList{}
                                                  << 0.0 << 0.0 << "3250.50 ";
        // Both ends of a period are inclusive, so a single day lists its own two lines.
        QTest::newRow("one day") << QDate(2026, 9, 5) << QDate(2026, 9, 5)
                                 << "Balance Brought Forward  |6000.00|Credit"
                                 << QStringList{"3000.00 Credit", "3250.50 Credit"} << 3000.0 << 250.5
                                 << "3250.50 Credit";
    }

    void aVendorsLedgerOverAPeriod()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, broughtForward);
        QFETCH(QStringList, rows);
        QFETCH(double, debits);
        QFETCH(double, credits);
        QFETCH(QString, closing);
        VendorYear b;
        AccountLedger ledger(b.db(), b.state);
        ledger.show(b.request(true, from, to));
        QCOMPARE(QStringList({ledger.broughtForwardCaption(), ledger.broughtForwardAmount(),
                              ledger.broughtForwardSide()}).join(QLatin1Char('|')),
                 broughtForward);
        QCOMPARE(balances(ledger), rows);
        QCOMPARE(ledger.totalDebit(), debits);
        QCOMPARE(ledger.totalCredit(), credits);
        // The closing amount is formatted without its sign because the side beside it carries it.
        QCOMPARE(AccountLedger::amountText(std::fabs(ledger.closingBalance())) + QLatin1Char(' ') + ledger.closingSide(),
                 closing);
    }

    // A balance of exactly nothing reads "0.00" and "Debit", before the
    // period as after a line.
    void aZeroBalanceIsADebit()
    {
        LedgerBook b;
        // The customer is credited 100 and then debited 100, both before the period shown first,
        // so exactly zero is brought forward.
        b.post(39, QDate(2026, 8, 1), {b.dr(b.Cash, 100), b.cr(b.Customer, 100)});
        b.post(32, QDate(2026, 8, 2), {b.dr(b.Customer, 100), b.cr(b.Sales, 100)});
        AccountLedger ledger(b.db(), b.state);
        ledger.show({b.Customer, QStringLiteral("Ali Traders"), true, QDate(2026, 8, 3), QDate(2026, 8, 31)});
        QCOMPARE(ledger.broughtForwardAmount(), QStringLiteral("0.00"));
        QCOMPARE(ledger.broughtForwardSide(), QStringLiteral("Debit"));
        // The same ledger is shown again for the whole year; the second request must replace the
        // period of the first.
        ledger.show({b.Customer, QStringLiteral("Ali Traders"), false, {}, {}});
        QCOMPARE(balances(ledger), (QStringList{"100.00 Credit", "0.00 Debit"}));
    }

    // However the grid jumps about, every row has the balance that counting
    // the lines from the first one gives; only a few pages are kept.
    void pagesReadInAnyOrderKeepTheRunningBalance_data()
    {
        QTest::addColumn<bool>("period");
        QTest::newRow("whole year") << false;
        QTest::newRow("period with a balance brought forward") << true;
    }

    void pagesReadInAnyOrderKeepTheRunningBalance()
    {
        QFETCH(bool, period);
        LedgerBook b;
        QList<double> amounts;
        {
            auto tx = b.db().transaction();
            // More lines than a print reads at once, so that its pages go on
            // from one another too.
            for (int i = 0; i < 2300; ++i) {
                // Amounts run from 1 to at most 501.50, so no line is empty and dropped from the
                // count. They are multiples of 0.25, which a double holds exactly: i = 1 gives 1 +
                // 37 + 0.25 = 38.25.
                const double amount = 1 + (i * 37 % 500) + (i % 7) / 4.0;
                const bool debit = i % 3 != 0;
                // Seven documents share a day; the last, i = 2299, falls 328 days after 1 July
                // 2026, still inside the year.
                const QDate date = QDate(2026, 7, 1).addDays(i / 7); // pages start inside a day
                if (debit)
                    b.post(39, date, {b.dr(b.Cash, amount), b.cr(b.Sales, amount)});
                else
                    b.post(29, date, {b.dr(b.Purchases, amount), b.cr(b.Cash, amount)});
                // Signed as Cash sees it, debits positive, in the order of posting: -1, then
                // 38.25, then 75.50.
                amounts << (debit ? amount : -amount);
            }
            tx.commit();
        }
        const QDate from = period ? QDate(2026, 7, 1).addDays(50) : QDate();
        // Must agree with the start date above: 50 days of seven lines lie before the period.
        const int skipped = period ? 350 : 0; // seven lines a day
        AccountLedger ledger(b.db(), b.state);
        ledger.show({b.Cash, QStringLiteral("Cash in Hand"), period, from, QDate(2027, 6, 30)});
        QCOMPARE(ledger.lineCount(), 2300 - skipped);
        QList<double> expected;
        double running = 0;
        // The running balance counts the skipped lines too, though only later ones are kept, so in
        // the period case expected[0] already includes the balance brought forward. Rounding at
        // each step keeps the sums to whole cents.
        for (int i = 0; i < amounts.size(); ++i) {
            running = roundMoney(running + amounts[i]);
            if (i >= skipped)
                expected << running;
        }
        double broughtForward = 0;
        for (int i = 0; i < skipped; ++i)
            broughtForward = roundMoney(broughtForward + amounts[i]);
        QCOMPARE(ledger.broughtForward(), broughtForward);
        // Puts the sign back from Status, so that a balance on the wrong side fails even when its
        // amount is right.
        const auto signedAt = [&](int row) {
            const double balance = ledger.rows().value(row, u"Balance").toDouble();
            return ledger.rows().value(row, u"Status").toString() == QLatin1String("Credit") ? -balance : balance;
        };
        // The rows jump forwards and backwards, and neighbours such as 199 and 200 or 650 and 651
        // are partly asked for apart, so a balance cannot simply be carried on from the row read
        // before.
        for (int row : {650, 820, 0, 420, 199, 200, 801, 401, 600, 651, 399, ledger.lineCount() - 1}) {
            QCOMPARE(signedAt(row), expected[row]);
            // The cast is unchecked, so it holds only while the ledger's rows are a PagedRows. The
            // limit is tested after every jump, not just at the end.
            QVERIFY(static_cast<reports::PagedRows&>(ledger.rows()).keptPages() <= reports::PagedRows::KeptPages);
        }
        QCOMPARE(ledger.closingBalance(), expected.last());
        // Rows count from zero, so lineCount() is one past the last row; reading there gives null.
        QVERIFY(ledger.rows().value(ledger.lineCount(), u"Balance").isNull());

        // Read in order, a page at a time, as the print and the export read them.
        reports::NoProgress progress;
        const db::RowSet all = ledger.rows().all(progress);
        QCOMPARE(all.count(), ledger.lineCount());
        // The Balance column has no sign, hence the absolute value of the expected figure.
        for (int row = 0; row < all.count(); ++row)
            QCOMPARE(all.value(row, u"Balance").toDouble(), std::fabs(expected[row]));
    }

    void aCancelledReadStopsAndHoldsNothing()
    {
        VendorYear b;
        AccountLedger ledger(b.db(), b.state);
        ledger.show(b.request());
        struct Cancel : reports::Progress {
            // Returning false asks the read to stop at its first report of progress.
            bool advance(int, int) override { return false; }
        } cancel;
        // A stopped read gives back a row set that is not open, not the part read so far.
        QVERIFY(!ledger.rows().all(cancel).isOpen());
    }

    void theAccountMustBeChosen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("message");
        // The command travels through the table as an int and is cast back for the call; it
        // decides the last words of the message.
        QTest::newRow("display") << "" << int(AccountLedger::Command::View) << "Select a valid account to view ledger.";
        QTest::newRow("print") << "" << int(AccountLedger::Command::Print) << "Select a valid account to print ledger.";
        QTest::newRow("chosen") << "Cash in Hand" << int(AccountLedger::Command::Print) << "";
    }

    void theAccountMustBeChosen()
    {
        QFETCH(QString, name);
        QFETCH(int, command);
        QFETCH(QString, message);
        const Outcome refused = AccountLedger::checkAccount(name, AccountLedger::Command(command));
        // An empty Outcome means the account was accepted, so a refusal is expected exactly when
        // the row has a message.
        QCOMPARE(refused.has_value(), !message.isEmpty());
        if (refused) {
            QCOMPARE(refused->title, QStringLiteral("Select Account"));
            QCOMPARE(refused->text, message);
        }
    }

    // The heading line names the period; a whole-year ledger is ended on
    // today, or on the year's last day once the year is over, or on the
    // last date it lists when that lies after.
    void theHeadingNamesThePeriod_data()
    {
        QTest::addColumn<bool>("period");
        // Passed in as data, so the results do not depend on the clock.
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("print");
        QTest::addColumn<QString>("sheet");
        QTest::newRow("whole year, today inside") << false << QDate(2026, 11, 3)
                                                  << "Ledger For The Period Ended On  November 03, 2026"
                                                  << "Ledger For The Period Ended On November 03, 2026";
        // The later cancelled bill of November and the December line without an amount are not
        // listed, so neither moves the date past 1 October.
        QTest::newRow("whole year, lines after today") << false << QDate(2026, 9, 20) // the last line: 1 October
                                                       << "Ledger For The Period Ended On  October 01, 2026"
                                                       << "Ledger For The Period Ended On October 01, 2026";
        QTest::newRow("whole year, after the year") << false << QDate(2028, 2, 1)
                                                    << "Ledger For The Period Ended On  June 30, 2027"
                                                    << "Ledger For The Period Ended On June 30, 2027";
        // A chosen period is named by its own two dates, and today has no part in it.
        QTest::newRow("a period") << true << QDate(2028, 2, 1)
                                  << "Ledger For The Period From  September 01, 2026  To  September 30, 2026"
                                  << "Ledger For The Period From September 01, 2026 To September 30, 2026";
    }

    void theHeadingNamesThePeriod()
    {
        QFETCH(bool, period);
        QFETCH(QDate, today);
        QFETCH(QString, print);
        QFETCH(QString, sheet);
        VendorYear b;
        AccountLedger ledger(b.db(), b.state);
        ledger.show(b.request(period, QDate(2026, 9, 1), QDate(2026, 9, 30)));
        // The printed line sets its dates off with double spaces, the sheet's with single ones, so
        // each has its own expected text.
        QCOMPARE(ledger.printPeriodLine(today), print);
        QCOMPARE(ledger.sheetPeriodLine(today), sheet);
    }
};

// The test class stands in a .cpp file with Q_OBJECT, so its moc output has to be included here,
// after the class.
KAVRI_GUILESS_TEST_MAIN(AccountLedgerTest)
#include "tst_accountledger.moc"
