/*
 * Checks, with tables of values, how figures and dates are rounded, printed and read back, and
 * whether a date lies in a financial year. Each _data slot fills a table, and the slot of the same
 * name without the suffix runs once per row, fetching the columns and comparing one call's result
 * with them. The slots share no state, so they may run in any order or alone.
 */
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/core/yeardates.h"

#include <QtTest>

using namespace kavri;

// QFETCH finds a column by its name and type, so renaming one in a _data slot means renaming it in
// the slot that reads it.
class FormatTest : public QObject {
    Q_OBJECT

private slots:
    void roundMoneyHalfAwayFromZero_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        // The double nearest 2.675 lies just below it, so plain scaling and rounding can give
        // 2.67; the half cent as typed must still go up.
        QTest::newRow("2.675") << 2.675 << 2.68;
        QTest::newRow("-2.675") << -2.675 << -2.68;
        QTest::newRow("0.005") << 0.005 << 0.01;
        // Bounds any tolerance used for the half cents: one millionth below 1.005 must still round
        // down.
        QTest::newRow("1.004999") << 1.004999 << 1.00;
        QTest::newRow("-0.001") << -0.001 << 0.0;
        QTest::newRow("1.005") << 1.005 << 1.01;
        QTest::newRow("0.1+0.2") << (0.1 + 0.2) << 0.30;
        // 123456789.125 is exact in binary, a true tie: away from zero gives .13, where rounding
        // to even would give .12.
        QTest::newRow("large") << 123456789.125 << 123456789.13;
        QTest::newRow("whole") << 250.0 << 250.0;
    }

    void roundMoneyHalfAwayFromZero()
    {
        QFETCH(double, value);
        QFETCH(double, rounded);
        QCOMPARE(roundMoney(value), rounded);
    }

    void numbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::newRow("box") << 1234.5 << "0.00; (0.00)" << "1234.50";
        // The section after the semicolon serves negatives and brings its own sign, the
        // parentheses; the space before it is printed too.
        QTest::newRow("box negative") << -5.0 << "0.00; (0.00)" << " (5.00)";
        QTest::newRow("box grouped") << 1234567.891 << "#,##0.00; (#,##0.00)" << "1,234,567.89";
        QTest::newRow("box grouped negative") << -1234.5 << "#,##0.00; (#,##0.00)" << " (1,234.50)";
        QTest::newRow("grid") << -5.0 << "0.00;(0.00)" << "(5.00)";
        QTest::newRow("grid zero") << 0.0 << "0.00;(0.00)" << "0.00";
        QTest::newRow("grid grouped") << -1000000.0 << "#,##0.00;(#,##0.00)" << "(1,000,000.00)";
        QTest::newRow("whole") << 1234.5 << "#,##0;(#,##0)" << "1,235";
        // Rounding comes before grouping: 999.5 becomes 1000, which then needs a separator.
        QTest::newRow("whole negative") << -999.5 << "#,##0;(#,##0)" << "(1,000)";
        QTest::newRow("small") << 0.25 << "#,##0.00;(#,##0.00)" << "0.25";
        QTest::newRow("half cent") << 2.675 << "0.00;(0.00)" << "2.68";
        // The section follows the rounded figure, not the sign passed in: -0.004 becomes 0 and
        // prints without parentheses.
        QTest::newRow("rounds to zero") << -0.004 << "0.00;(0.00)" << "0.00";
        // With no negative section the minus sign is put before the only one.
        QTest::newRow("one section negative") << -3.0 << "0.00" << "-3.00";
        // A third section serves zero. The C++ literal stands for a backslash and a hyphen, and
        // both are expected in the text.
        QTest::newRow("zero section") << 0.0 << "0.00;(0.00);\\-" << "\\-";
        QTest::newRow("hundreds") << 999.0 << "#,##0.00;(#,##0.00)" << "999.00";
        // A printed quantity: whole whole, a fraction with its decimals.
        QTest::newRow("quantity whole") << 2.0 << "#,##0.##;(#,##0.##)" << "2";
        QTest::newRow("quantity half") << 1.5 << "#,##0.##;(#,##0.##)" << "1.5";
        QTest::newRow("quantity cents") << 1250.25 << "#,##0.##;(#,##0.##)" << "1,250.25";
        QTest::newRow("quantity negative") << -0.5 << "#,##0.##;(#,##0.##)" << "(0.5)";
        // When the optional decimals all drop out, the decimal point goes with them.
        QTest::newRow("quantity below a cent") << 3.004 << "0.##;(0.##)" << "3";
        QTest::newRow("quantity zero") << 0.0 << "0.##;(0.##)" << "0";
        QTest::newRow("one decimal always, one when needed") << 7.0 << "0.0#" << "7.0";
    }

    void numbers()
    {
        QFETCH(double, value);
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QCOMPARE(fmt::number(value, pattern), text);
    }

    void dates_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        const QDate d(2024, 3, 5);
        QTest::newRow("grid") << d << "dd-MM-yy" << "05-03-24";
        QTest::newRow("grid long") << d << "dd-MM-yyyy" << "05-03-2024";
        // Small m's mean the month here, as capital ones do in the grid's patterns.
        QTest::newRow("printed") << d << "mmmm dd, yyyy" << "March 05, 2024";
        QTest::newRow("status bar") << d << "mmm d, yyyy" << "Mar 5, 2024";
        QTest::newRow("status bar end") << QDate(2025, 6, 30) << "mmm d, yyyy" << "Jun 30, 2025";
        QTest::newRow("month first") << d << "MM-dd-yyyy" << "03-05-2024";
        QTest::newRow("year label") << QDate(2008, 7, 1) << "yyyy" << "2008";
        QTest::newRow("invalid") << QDate() << "dd-MM-yy" << "";
    }

    void dates()
    {
        QFETCH(QDate, date);
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QCOMPARE(fmt::date(date, pattern), text);
    }

    void timeOfDay()
    {
        // With hours in the pattern, mm is the minutes (07) while MM stays the month (03).
        QCOMPARE(fmt::dateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), QStringLiteral("dd-MM-yyyy hh:mm:ss")),
                 QStringLiteral("05-03-2024 14:07:09"));
    }

    void typedAmounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "250" << true << 250.0;
        QTest::newRow("parentheses") << "(250.00)" << true << -250.0;
        QTest::newRow("grouped") << "1,250.50" << true << 1250.5;
        QTest::newRow("minus") << "-3" << true << -3.0;
        QTest::newRow("spaces") << "  12.5 " << true << 12.5;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("letters") << "12abc" << false << 0.0;
        QTest::newRow("open parenthesis") << "(5" << false << 0.0;
        QTest::newRow("millions grouped") << "12,345,678.5" << true << 12345678.5;
        QTest::newRow("point first") << ".5" << true << 0.5;
        QTest::newRow("exponent") << "1.5e2" << false << 0.0;
        QTest::newRow("huge exponent") << "1e300" << false << 0.0;
        // Separators must mark groups of three, so this is refused rather than read as 15 or 1.5.
        QTest::newRow("separator out of place") << "1,5" << false << 0.0;
        QTest::newRow("separator in the decimals") << "1.250,5" << false << 0.0;
        QTest::newRow("infinity") << "inf" << false << 0.0;
    }

    void typedAmounts()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(double, value);
        bool good = false;
        // This call also sets good, so it must come before the check of good. Refused text must
        // give 0 as well as false.
        QCOMPARE(parseAmount(typed, &good), value);
        QCOMPARE(good, ok);
    }

    void amountsThatFitTheBoxes()
    {
        QVERIFY(fitsAmountBox(99999999999.99));
        QVERIFY(fitsAmountBox(-99999999999.99));
        QVERIFY(!fitsAmountBox(100000000000.0));
        // About 1e16, as a quantity times a rate may reach even when each factor fits.
        QVERIFY(!fitsAmountBox(99999999.0 * 99999999.0));
    }

    void dateInYear_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("message");
        // Both ends of the year belong to it. An empty message stands for a date that is accepted.
        QTest::newRow("first day") << QDate(2024, 7, 1) << "";
        QTest::newRow("last day") << QDate(2025, 6, 30) << "";
        QTest::newRow("before") << QDate(2024, 6, 30) << "Transaction date cannot be before starting date of financial year.";
        QTest::newRow("after") << QDate(2025, 7, 1) << "Transaction date cannot be after ending date of financial year.";
    }

    void dateInYear()
    {
        QFETCH(QDate, date);
        QFETCH(QString, message);
        const Outcome o = checkDateInYear(date, QDate(2024, 7, 1), QDate(2025, 6, 30));
        // An Outcome with a value is a refusal; an empty one lets the date through, and has no
        // title or text to read.
        QCOMPARE(o.has_value(), !message.isEmpty());
        if (o) {
            QCOMPARE(o->title, QStringLiteral("Cannot Save"));
            QCOMPARE(o->text, message);
        }
    }
};

// Runs on a QCoreApplication, so these tests need no display; a test that used widgets would need
// another main.
QTEST_GUILESS_MAIN(FormatTest)
#include "tst_format.moc"
