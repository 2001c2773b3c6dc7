// The large book of the benchmarks: a small one made by the generator keeps
// the book's invariants and balances, is the same for the same seed, and
// each kind's documents are what its model saves when the same document is
// typed into it.

#include "kinds.h"
#include "largebook.h"
#include "reports/ledgers/trialbalance.h"
#include "shell/appstate.h"
#include "shell/bookcheck.h"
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

    // kavri-largebook --schema NAME writes its book into that schema, made
    // when it is not there yet (as a file named is made), at once rather
    // than waiting for a lock keyed on a schema that is none; the bench,
    // which reads a book, is told that it is not there.
    void aBookIsWrittenIntoASchemaNotYetThere()
    {
        if (book.engine() != db::Engine::Postgres)
            QSKIP("a schema of a PostgreSQL database");
        db::DbConfig config = book.config();
        config.schema += QStringLiteral("_written");
        largebook::Options tiny = smallBook();
        tiny.documents = 40;
        tiny.years = 1;
        const qint64 documents =
            largebook::open(config, tiny)->scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType NOT IN (11, 51, 95)")).toLongLong();
        book.db().exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(config.schema));
        QCOMPARE(documents, qint64(40));

        config.schema += QStringLiteral("_never");
        QString refused;
        try {
            largebook::openExisting(config);
        } catch (const std::exception& e) {
            refused = QString::fromUtf8(e.what());
        }
        QVERIFY2(refused.contains(QStringLiteral("has no schema %1").arg(config.schema)), qPrintable(refused));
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

    // A document of each kind with item lines whose first line was changed
    // behind its back (a line deleted, its quantity or rate changed), or
    // whose ledger lines moved apart from its totals while they still
    // balance: the check that ties them names it, and it alone.
    void aDamagedDocumentOfEachKindIsNamed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("damage");
        QTest::addColumn<QStringList>("broken");
        const QString firstLine = QStringLiteral("FlowId = (SELECT MIN(FlowId) FROM StockFlow WHERE TranNo = ?)");
        const QStringList deleted{QStringLiteral("DELETE FROM StockFlow WHERE ") + firstLine};
        const QStringList quantity{QStringLiteral("UPDATE StockFlow SET StockOut = StockOut + 1, StockIn = StockIn + 1 WHERE ")
                                   + firstLine};
        const QStringList rate{QStringLiteral("UPDATE StockFlow SET Rate = Rate + 1 WHERE ") + firstLine};
        const QStringList ledger{
            QStringLiteral("UPDATE SubTransactions SET Debit = Debit + 1 WHERE Serial ="
                           " (SELECT MIN(Serial) FROM SubTransactions WHERE TranNo = ? AND Debit IS NOT NULL)"),
            QStringLiteral("UPDATE SubTransactions SET Credit = Credit + 1 WHERE Serial ="
                           " (SELECT MIN(Serial) FROM SubTransactions WHERE TranNo = ? AND Credit IS NOT NULL)")};
        const QString totals = QStringLiteral("documents whose totals are not those of their item lines: 1");
        const QString lines = QStringLiteral("item lines whose amount is not their quantity at their rate, or whose net "
                                             "amount is not their amount less their discount: 1");
        const QString posted = QStringLiteral("documents whose ledger lines do not post the totals of their item lines: 1");
        const QStringList priced = {QStringLiteral("sale invoice, walk-in"), QStringLiteral("sale invoice, credit"),
                                    QStringLiteral("counter sale"), QStringLiteral("sale return"),
                                    QStringLiteral("purchase bill, credit"), QStringLiteral("purchase bill, cash"),
                                    QStringLiteral("purchase return"), QStringLiteral("add adjustment"),
                                    QStringLiteral("reduce adjustment"), QStringLiteral("inventory transfer"),
                                    QStringLiteral("delivery challan"), QStringLiteral("outward gate pass"),
                                    QStringLiteral("inward gate pass"), QStringLiteral("quotation"),
                                    QStringLiteral("sale order"), QStringLiteral("purchase order")};
        const auto row = [](const QString& kind, const char* damage) -> QTestData& {
            return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(kind, QString::fromLatin1(damage)))) << kind;
        };
        for (const QString& kind : priced) {
            const bool transfer = kind == QLatin1String("inventory transfer");
            row(kind, "a line deleted") << deleted << QStringList{totals};
            // A transfer's line that leaves no longer matches the one that comes in.
            row(kind, "a quantity changed") << quantity << (transfer ? QStringList{lines, totals} : QStringList{lines});
            row(kind, "a rate changed") << rate << QStringList{lines};
        }
        // The components a bill of material gives a production are scaled
        // amounts, not quantities at rates: its lines are tied by their sums.
        row(QStringLiteral("production voucher"), "a line deleted") << deleted << QStringList{totals};
        for (const char* kind : {"sale invoice, credit", "purchase bill, credit", "add adjustment", "production voucher"})
            row(QString::fromLatin1(kind), "its ledger lines moved") << ledger << QStringList{posted};
    }

    void aDamagedDocumentOfEachKindIsNamed()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, damage);
        QFETCH(QStringList, broken);
        const qint64 document = summary.example.value(kind).tranNo;
        QVERIFY(document > 0);
        QVERIFY(book.db().scalar(QStringLiteral("SELECT MIN(abs(GrossAmt)) FROM StockFlow WHERE TranNo = ?"), {document})
                    .toDouble()
                >= 1);
        auto tx = book.db().transaction();
        for (const QString& statement : damage)
            QCOMPARE(book.db().exec(statement, {document}), 1);
        QStringList found;
        for (const shell::FailedCheck& f : shell::failedChecks(book.db()))
            found << QStringLiteral("%1: %2").arg(f.name).arg(f.violations);
        tx.rollback();
        found.sort();
        broken.sort();
        QCOMPARE(found, broken);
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
