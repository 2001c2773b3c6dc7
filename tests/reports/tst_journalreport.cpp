#include "platform/core/money.h"
#include "platform/db/dialect.h"
#include "reports/common/progress.h"
#include "reports/ledgerbook.h"
#include "reports/ledgers/journalreport.h"
#include "support/sqlitecounters.h"

#include <QtTest>

using namespace kavri;
using reports::JournalReport;
using reports::Period;
using test::LedgerBook;

namespace {

documents::LedgerLine dr(qint64 account, double amount)
{
    return LedgerBook::dr(account, amount);
}

documents::LedgerLine cr(qint64 account, double amount)
{
    return LedgerBook::cr(account, amount);
}

} // namespace

namespace {

// The texts of a column of every listed line, as the grid shows them.
QStringList shown(JournalReport& journal, const QString& field)
{
    const reports::Column* column = reports::findColumn(JournalReport::columns(), field);
    QStringList out;
    for (int row = 0; row < journal.lineCount(); ++row)
        out << column->text(journal.rows().value(row, field));
    return out;
}

QStringList references(JournalReport& journal)
{
    return shown(journal, QStringLiteral("TranRefShort"));
}

// A day of documents of three types: sale invoices 9 and 10 (after eight
// earlier ones), a cash receipt and a journal voucher.
struct DayBook : LedgerBook {
    DayBook()
    {
        for (int i = 0; i < 8; ++i)
            post(32, QDate(2026, 8, 1), {dr(Customer, 1), cr(Sales, 1)});
        post(32, Day, {dr(Customer, 100), cr(Sales, 100)});                       // SI 9
        post(32, Day, {dr(Customer, 250), dr(Cash, 50), cr(Sales, 280), cr(Vendor, 20)}); // SI 10
        post(39, Day, {dr(Cash, 70), cr(Customer, 70)});                          // CR 1
        post(41, Day, {dr(Purchases, 5), cr(Cash, 5)});                           // JV 1
    }
    static inline const QDate Day = QDate(2026, 8, 20);
};

} // namespace

class JournalReportTest : public QObject {
    Q_OBJECT

private slots:
    // A day's documents by short name, numbers as numbers (9 before 10);
    // within a document its debit lines, largest first, then its credits.
    void theLinesOfADayInTheJournalsOrder()
    {
        DayBook b;
        JournalReport journal(b.db(), b.state);
        journal.show({DayBook::Day, DayBook::Day});
        QCOMPARE(references(journal), (QStringList{"CR 1", "CR 1", "JV 1", "JV 1", "SI 9", "SI 9", "SI 10", "SI 10",
                                                   "SI 10", "SI 10"}));
        QCOMPARE(shown(journal, QStringLiteral("Debit")).mid(6), (QStringList{"250.00", "50.00", "", ""}));
        QCOMPARE(shown(journal, QStringLiteral("Credit")).mid(6), (QStringList{"", "", "280.00", "20.00"}));
        QCOMPARE(shown(journal, QStringLiteral("TranDate")).first(), QStringLiteral("20-08-26"));
        QCOMPARE(journal.rows().value(4, u"TranRefLong").toString(), QStringLiteral("Sale Invoice No. 9"));
        QCOMPARE(journal.totalDebit(), 475.0);
        QCOMPARE(journal.totalCredit(), 475.0);
    }

    // Cancelled documents are listed and marked, and left out of the totals.
    void cancelledDocumentsAreListedAndMarkedButNotCounted()
    {
        DayBook b;
        const qint64 cancelled = b.post(39, DayBook::Day, {dr(b.Cash, 1000), cr(b.Customer, 1000)}); // CR 2
        b.cancel(cancelled);
        JournalReport journal(b.db(), b.state);
        journal.show({DayBook::Day, DayBook::Day});
        QCOMPARE(journal.lineCount(), 12);
        QCOMPARE(references(journal).mid(2, 2), (QStringList{"CR 2", "CR 2"}));
        QCOMPARE(shown(journal, QStringLiteral("Cancel")).mid(0, 4), (QStringList{"", "", "Cancelled", "Cancelled"}));
        QCOMPARE(journal.totalDebit(), 475.0);
        QCOMPARE(journal.totalCredit(), 475.0);
    }

    // The days and the totals come from those the book keeps, and equal
    // the lines: after a cancel, a document deleted with its lines and
    // another's amounts changed, for a day, a month and the year.
    void theKeptDaysGiveTheLinesCountAndTotals_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("a day") << DayBook::Day << DayBook::Day;
        QTest::newRow("a month") << QDate(2026, 8, 1) << QDate(2026, 8, 31);
        QTest::newRow("the year") << QDate(2026, 6, 30) << QDate(2027, 6, 30);
    }
    void theKeptDaysGiveTheLinesCountAndTotals()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        DayBook b;
        b.cancel(b.post(39, DayBook::Day, {dr(b.Cash, 1000), cr(b.Customer, 1000)}));
        const qint64 gone = b.post(41, QDate(2026, 8, 25), {dr(b.Purchases, 9), cr(b.Cash, 9)});
        b.db().exec(QStringLiteral("DELETE FROM Transactions WHERE TranNo = ?"), {gone});
        const qint64 changed = b.post(41, QDate(2026, 8, 26), {dr(b.Purchases, 3), cr(b.Cash, 3)});
        b.db().exec(QStringLiteral("UPDATE SubTransactions SET Debit = Debit * 2, Credit = Credit * 2 WHERE TranNo = ?"),
                    {changed});
        JournalReport journal(b.db(), b.state);
        journal.show({from, to});
        QVERIFY(!JournalReport::query(b.state.CurrentFYID, {from, to}).spanCounts.isEmpty());
        const db::RowSet lines = b.db().rows(
            QStringLiteral("SELECT COUNT(*) AS Lines, SUM(CASE WHEN DocCancel = 0 THEN Debit END) AS Debit,"
                           " SUM(CASE WHEN DocCancel = 0 THEN Credit END) AS Credit FROM SubTransactions"
                           " WHERE DocFYID = ? AND DocDate >= ? AND DocDate <= ? AND (Debit <> 0 OR Credit <> 0)"),
            {b.state.CurrentFYID, db::sql::isoDate(from), db::sql::isoDate(to)});
        QCOMPARE(journal.lineCount(), lines.value(u"Lines").toInt());
        QCOMPARE(journal.totalDebit(), roundMoney(lines.value(u"Debit").toDouble()));
        QCOMPARE(journal.totalCredit(), roundMoney(lines.value(u"Credit").toDouble()));
        QVERIFY(journal.lineCount() > 0);
        KAVRI_VERIFY_CONSISTENT(b.book);
    }

    // What a period holds: the signed-in year's lines dated in it that carry
    // an amount; the opening voucher is dated the day before the year.
    void whatAPeriodHolds()
    {
        DayBook b;
        b.opening({dr(b.Cash, 500), cr(b.Customer, 500)});
        LedgerBook::Doc nextYear(41, QDate(2027, 8, 20));
        nextYear.fyid = 2;
        b.post(nextYear, {dr(b.Cash, 9), cr(b.Sales, 9)});
        b.post(41, QDate(2026, 9, 1), {dr(b.Purchases, 0), cr(b.Cash, 0), dr(b.Cash, -5), cr(b.Sales, -5)});
        JournalReport journal(b.db(), b.state);
        journal.show({QDate(2026, 7, 1), QDate(2027, 6, 30)});
        QCOMPARE(journal.lineCount(), 16 + 10 + 2);
        QVERIFY(!references(journal).contains(QStringLiteral("OB 1")));
        QCOMPARE(shown(journal, QStringLiteral("Debit")).at(26), QStringLiteral("(5.00)"));
        journal.show({QDate(2026, 6, 30), QDate(2027, 6, 30)});
        QCOMPARE(references(journal).first(), QStringLiteral("OB 1"));
    }

    // Any period is listed, as the window shows no message of its own: one
    // that runs past the year lists the year's lines dated in it, one wholly
    // outside the year or ending before it begins lists none and totals 0.
    // A document of the next year dated in the period is never listed.
    void aPeriodReachingOutsideTheYearListsWhatTheYearHolds_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("lines");
        QTest::addColumn<double>("debits");
        QTest::newRow("past the year's end") << QDate(2026, 8, 20) << QDate(2027, 12, 31) << 10 << 475.0;
        QTest::newRow("from before the opening day") << QDate(2025, 1, 1) << QDate(2026, 8, 1) << 18 << 508.0;
        QTest::newRow("wholly after the year") << QDate(2027, 7, 1) << QDate(2027, 12, 31) << 0 << 0.0;
        QTest::newRow("wholly before the year") << QDate(2025, 7, 1) << QDate(2026, 6, 29) << 0 << 0.0;
        QTest::newRow("ending before it begins") << QDate(2026, 9, 1) << QDate(2026, 8, 1) << 0 << 0.0;
    }

    void aPeriodReachingOutsideTheYearListsWhatTheYearHolds()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, lines);
        QFETCH(double, debits);
        DayBook b;
        b.opening({dr(b.Cash, 500), cr(b.Customer, 500)});
        LedgerBook::Doc nextYear(41, QDate(2027, 8, 20));
        nextYear.fyid = 2;
        b.post(nextYear, {dr(b.Cash, 9), cr(b.Sales, 9)});
        JournalReport journal(b.db(), b.state);
        journal.show({from, to});
        QCOMPARE(journal.period().from, from);
        QCOMPARE(journal.lineCount(), lines);
        QCOMPARE(journal.totalDebit(), debits);
        QCOMPARE(journal.totalCredit(), debits);
    }

    // A day busier than a page, read at random and in turn, keeps the order
    // of the whole day: each page starts after the line before it.
    void aBusyDayOverSeveralPages()
    {
        LedgerBook b;
        {
            auto tx = b.db().transaction();
            for (int i = 0; i < 400; ++i)
                b.post(i % 3 == 0 ? 39 : 32, DayBook::Day,
                       {dr(b.Cash, 10 + i % 7), dr(b.Customer, 5), cr(b.Sales, 15 + i % 7)});
            tx.commit();
        }
        JournalReport inTurn(b.db(), b.state);
        inTurn.show({DayBook::Day, DayBook::Day});
        QCOMPARE(inTurn.lineCount(), 1200);
        QStringList all;
        reports::NoProgress progress;
        inTurn.rows().forEachPage(
            [&](const db::RowSet& page) {
                for (int i = 0; i < page.count(); ++i)
                    all << page.value(i, u"TranRefShort").toString() + QLatin1Char('/')
                               + page.value(i, u"Serial").toString();
            },
            progress);
        QCOMPARE(all.size(), 1200);
        QCOMPARE(all.first().section(QLatin1Char('/'), 0, 0), QStringLiteral("CR 1"));
        QCOMPARE(all.last().section(QLatin1Char('/'), 0, 0), QStringLiteral("SI 266"));
        JournalReport atRandom(b.db(), b.state);
        atRandom.show({DayBook::Day, DayBook::Day});
        for (int row : {1199, 613, 0, 400, 401, 199, 200, 950}) {
            const QString line = atRandom.rows().value(row, u"TranRefShort").toString() + QLatin1Char('/')
                                 + atRandom.rows().value(row, u"Serial").toString();
            QCOMPARE(line, all[row]);
        }
    }

    // A page in the middle of the year, reached at once, starts after the
    // line before it, found among the lines of its own day. A shop's SQLite
    // book has no planner statistics, and without them that search took the
    // period's bounds over the day: it read every line of the year.
    void aPageMidYearSearchesItsOwnDay()
    {
        LedgerBook b;
        if (b.db().engine() != db::Engine::Sqlite)
            QSKIP("a PostgreSQL server keeps its statistics");
        constexpr int Days = 60, PerDay = 7; // 21 lines a day: a page of 200 starts inside a day
        {
            auto tx = b.db().transaction();
            for (int day = 0; day < Days; ++day)
                for (int d = 0; d < PerDay; ++d)
                    b.post(32, QDate(2026, 7, 1).addDays(day * 3), {dr(b.Cash, 10), dr(b.Customer, 5), cr(b.Sales, 15)});
            tx.commit();
        }
        JournalReport journal(b.db(), b.state);
        journal.show({QDate(2026, 7, 1), QDate(2027, 6, 30)});
        QCOMPARE(journal.lineCount(), Days * PerDay * 3);
        test::StepCounter steps(b.db());
        const int row = journal.lineCount() / 2 + 10;
        QVERIFY(!journal.rows().value(row, u"TranRefShort").toString().isEmpty());
        const int searched = steps.mostSteps(QStringLiteral("SELECT s.DocDate AS Key0"));
        QVERIFY2(searched > 0, "the page was not reached by its key");
        QVERIFY2(searched < journal.lineCount(), qPrintable(QStringLiteral("%1 steps").arg(searched)));
    }
};

KAVRI_GUILESS_TEST_MAIN(JournalReportTest)
#include "tst_journalreport.moc"
