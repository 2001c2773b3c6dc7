// The large book of the benchmarks: a small one made by the generator keeps
// the book's invariants and balances, is the same for the same seed, and
// each kind's documents are what its model saves when the same document is
// typed into it.

#include "kinds.h"
#include "largebook.h"
#include "reports/ledgers/trialbalance.h"
#include "shell/appstate.h"
#include "support/testbook.h"
#include "support/writtenrows.h"

#include <QtTest>

using namespace kavri;
using largebook::Made;

namespace {

largebook::Options smallBook(quint64 seed = 1)
{
    largebook::Options o;
    o.documents = 600;
    o.years = 3;
    o.items = 400;
    o.parties = 40;
    o.lines = 6;
    o.seed = seed;
    return o;
}

// The documents of a book as one text: type, number, date, party, amount, cancel.
QString documentsOf(db::Db& db)
{
    const db::RowSet rows = db.rows(QStringLiteral(
        "SELECT t.TranType, t.DocNo, t.TranDate, t.PartyCode, t.PartyCode2, t.TrAmount, t.Cancel,"
        " (SELECT COUNT(*) FROM StockFlow s WHERE s.TranNo = t.TranNo) AS ItemLines,"
        " (SELECT SUM(COALESCE(Debit, 0)) FROM SubTransactions s WHERE s.TranNo = t.TranNo) AS Debits"
        " FROM Transactions t ORDER BY t.TranNo"));
    QStringList out;
    for (int i = 0; i < rows.count(); ++i) {
        QStringList row;
        for (const QString& c : rows.columns())
            row << rows.value(i, c).toString();
        out << row.join(QLatin1Char(' '));
    }
    return out.join(QLatin1Char('\n'));
}

// The header texts that hold the clock time of the save (a gate pass's time
// of supply) differ by the seconds between the two saves: left out.
test::Written withoutClockTimes(test::Written w)
{
    static const QRegularExpression clock(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    for (test::Row& row : w.header)
        for (auto it = row.begin(); it != row.end();)
            it = clock.match(it.value().toString()).hasMatch() ? row.erase(it) : std::next(it);
    return w;
}

} // namespace

class LargeBookTest : public QObject {
    Q_OBJECT

    test::TestBook book;
    largebook::Summary summary;

private slots:
    void initTestCase() { summary = largebook::fill(book.db(), smallBook()); }

    void keepsTheChecks()
    {
        KAVRI_VERIFY_CONSISTENT(book);
        QCOMPARE(book.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType NOT IN (11, 51, 95)")).toInt(),
                 600);
        QCOMPARE(book.db().scalar(QStringLiteral("SELECT COUNT(*) FROM FinancialYear")).toInt(), 3);
    }

    // Every year's counted ledger lines balance, and so does its trial balance.
    void balances()
    {
        const db::RowSet years = book.db().rows(QStringLiteral(
            "SELECT DocFYID, SUM(COALESCE(Debit, 0)) AS Dr, SUM(COALESCE(Credit, 0)) AS Cr FROM SubTransactions"
            " WHERE DocCancel = 0 GROUP BY DocFYID ORDER BY DocFYID"));
        QCOMPARE(years.count(), 3);
        for (int i = 0; i < years.count(); ++i) {
            QVERIFY(years.value(i, u"Dr").toDouble() > 1000);
            QVERIFY(std::abs(years.value(i, u"Dr").toDouble() - years.value(i, u"Cr").toDouble()) < 0.005);
        }
        for (int fyid = 1; fyid <= 3; ++fyid) {
            shell::AppState state = largebook::signedIn(book.db(), fyid);
            reports::TrialBalance tb(book.db(), state);
            reports::TrialBalance::Request r;
            r.from = state.FYStartDate;
            r.to = state.FYEndDate;
            QVERIFY(!tb.refresh(r));
            QVERIFY(tb.twoColumnDebit() > 0);
            QCOMPARE(tb.twoColumnDebit(), tb.twoColumnCredit());
        }
    }

    void everyKindIsWritten()
    {
        int shares = 0;
        for (const largebook::Kind& k : largebook::kinds()) {
            shares += k.share;
            QVERIFY2(summary.example.contains(k.name), qPrintable(k.name));
        }
        QCOMPARE(shares, 100);
    }

    void sameSeedSameBook()
    {
        test::TestBook again;
        largebook::fill(again.db(), smallBook());
        QCOMPARE(documentsOf(again.db()), documentsOf(book.db()));
        test::TestBook other;
        largebook::fill(other.db(), smallBook(2));
        QVERIFY(documentsOf(other.db()) != documentsOf(book.db()));
    }

    // A document of each kind, deleted and typed again into its model with
    // the same number, date, party, lines and settlement: the model writes
    // the same header, item lines, ledger lines and ageing rows.
    void copiesAreWhatTheModelsSave_data()
    {
        QTest::addColumn<QString>("kind");
        for (const largebook::Kind& k : largebook::kinds())
            QTest::newRow(qPrintable(k.name)) << k.name;
    }

    void copiesAreWhatTheModelsSave()
    {
        QFETCH(QString, kind);
        const Made made = summary.example.value(kind);
        QVERIFY(made.tranNo > 0);
        const test::Written copy = withoutClockTimes(test::writtenRows(book.db(), made.tranNo));
        QCOMPARE(copy.header.size(), 1);
        book.db().remove(QStringLiteral("Transactions"), QStringLiteral("TranNo = ?"), {made.tranNo});
        shell::AppState state = largebook::signedIn(book.db(), made.fyid);
        largebook::Sample typed = made.sample;
        typed.docNo = made.docNo;
        typed.date = made.date;
        typed.settledNo = made.settledNo;
        const qint64 saved = largebook::kindNamed(kind).save(book.db(), state, typed);
        test::compareWritten(copy, withoutClockTimes(test::writtenRows(book.db(), saved)));
        KAVRI_VERIFY_CONSISTENT(book);
    }
};

KAVRI_GUILESS_TEST_MAIN(LargeBookTest)
#include "tst_largebook.moc"
