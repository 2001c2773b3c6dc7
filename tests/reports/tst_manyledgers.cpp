#include "platform/core/money.h"
#include "platform/shaping/shape.h"
#include "platform/db/dberror.h"
#include "platform/db/dialect.h"
#include "reports/common/rowsource.h"
#include "reports/common/workingrows.h"
#include "reports/ledgerbook.h"
#include "reports/ledgers/manyledgers.h"
#include "support/testbook.h"

#include <QtTest>

using namespace kavri;
using reports::ManyLedgers;
using test::LedgerBook;
using Selection = ManyLedgers::Selection;

namespace {

constexpr qint64 Gone = 60001099;

// The cash, sales, customer and vendor ledgers of a small year: the
// opening voucher, two vouchers on one day that bring the cash to nothing,
// a later receipt, and lines that are never counted (a cancelled voucher,
// another year's, a line without an amount). Every stored balance starts
// as -1 "X", so that what the store leaves alone shows.
struct ManyBook : LedgerBook {
    ManyBook()
    {
        opening({dr(Cash, 500), cr(Customer, 500)});
        post(41, QDate(2026, 8, 1), {dr(Cash, 100), cr(Sales, 100)});
        post(41, QDate(2026, 8, 1), {dr(Vendor, 600), cr(Cash, 600)});
        post(39, QDate(2026, 9, 1), {dr(Cash, 50), cr(Sales, 50)});
        cancel(post(39, QDate(2026, 8, 15), {dr(Cash, 999), cr(Sales, 999)}));
        post(Doc(41, QDate(2027, 8, 1), false, 2), {dr(Cash, 10), cr(Sales, 10)});
        const qint64 empty = post(41, QDate(2026, 8, 20), {dr(Cash, 5), cr(Sales, 5)});
        db().exec(QStringLiteral("UPDATE SubTransactions SET Debit = 0, Credit = NULL WHERE TranNo = ?"), {empty});
        shell::refreshLineCopies(db(), empty);
        db().exec(QStringLiteral("UPDATE SubTransactions SET Balance = -1, Status = 'X'"));
    }

    // An account with a line of 1 November that has since left the chart:
    // its lines carry its name, the chart no longer does.
    void accountThatLeftTheChart()
    {
        account(Gone, QStringLiteral("Old Freight"));
        post(41, QDate(2026, 11, 1),
             {documents::LedgerLine::debit(Gone, QStringLiteral("Old Freight"), QStringLiteral("Freight"), 30),
              cr(Cash, 30)});
        const bool sqlite = db().engine() == db::Engine::Sqlite;
        db().exec(sqlite ? QStringLiteral("PRAGMA foreign_keys = OFF")
                         : QStringLiteral("SET session_replication_role = replica"));
        db().exec(QStringLiteral("DELETE FROM AccLevel3 WHERE AccCode = ?"), {Gone});
        db().exec(sqlite ? QStringLiteral("PRAGMA foreign_keys = ON")
                         : QStringLiteral("SET session_replication_role = DEFAULT"));
    }

    // Each line's stored figures, "500.00 Debit", in the account's order.
    QStringList stored(qint64 account, int fyid = 1)
    {
        const db::RowSet rows = db().rows(QStringLiteral("SELECT Balance, Status FROM SubTransactions"
                                                         " WHERE AccCode = ? AND DocFYID = ? ORDER BY DocDate, Serial"),
                                          {account, fyid});
        QStringList out;
        for (int i = 0; i < rows.count(); ++i)
            out << QString::number(rows.value(i, u"Balance").toDouble(), 'f', 2) + QLatin1Char(' ')
                       + rows.value(i, u"Status").toString();
        return out;
    }

    static ManyLedgers::Request range(qint64 from, qint64 to)
    {
        ManyLedgers::Request r;
        r.selection = Selection::Range;
        r.codeFrom = from;
        r.codeTo = to;
        r.from = QDate(2026, 7, 1);
        r.to = QDate(2027, 6, 30);
        return r;
    }
};

// An account's printed figures: "code: opening side -> closing side | the
// lines' stored balances".
QStringList accounts(const db::RowSet& rows)
{
    QStringList out;
    for (int i = 0; i < rows.count(); ++i) {
        QString line = QStringLiteral("%1: %2 %3 -> %4 %5 |")
                           .arg(rows.value(i, u"AccCode").toLongLong())
                           .arg(rows.value(i, u"OpBalance").toDouble(), 0, 'f', 2)
                           .arg(rows.value(i, u"OpStatus").toString())
                           .arg(rows.value(i, u"ClBalance").toDouble(), 0, 'f', 2)
                           .arg(rows.value(i, u"ClStatus").toString());
        const db::RowSet lines = shaping::chapter(rows, i, u"ChildCmd");
        for (int l = 0; l < lines.count(); ++l)
            line += QStringLiteral(" %1 %2").arg(lines.value(l, u"Balance").toDouble(), 0, 'f', 2).arg(lines.value(l, u"Status").toString());
        out << line;
    }
    return out;
}

// The rows a print reads, in order, with the last progress it was told.
struct Read {
    QList<QVariantList> rows;
    int done = 0;
    int total = 0;
};

Read readAll(const report::RowBatches& batches)
{
    Read read;
    batches([&read](const db::RowSet& batch, int done, int total) {
        // Each part numbers its rows afresh in the key the pages are read
        // by (Key0), which nothing prints.
        for (int i = 0; i < batch.count(); ++i)
            read.rows << batch.rowValues(i).mid(0, batch.columnIndex(QStringLiteral("Key0")));
        read.done = done;
        read.total = total;
        return true;
    });
    return read;
}

} // namespace

class ManyLedgersTest : public QObject {
    Q_OBJECT

private slots:
    // Each listed line of the year prints its account's running balance
    // from the account's first line (the opening voucher's), in date and
    // writing order; a balance of nothing is 0 "Debit", a first credit is
    // "Credit". Lines of cancelled documents, of other years and without an
    // amount are not printed. The balances are the print's working rows:
    // the book's lines keep what they held.
    void theRunningBalancesAreThePrintsOwnRows()
    {
        ManyBook b;
        ManyLedgers ledgers(b.db(), b.state);
        ledgers.storeBalances(ManyBook::range(b.Cash, b.Customer));
        QCOMPARE(accounts(ledgers.rows()),
                 (QStringList{"10001001: 500.00 Debit -> 50.00 Debit | 500.00 Debit 600.00 Debit 0.00 Debit 50.00 Debit",
                              "12001001: 0.00 Debit -> 0.00 Debit |",
                              "12001002: 500.00 Credit -> 500.00 Credit | 500.00 Credit"}));
        QCOMPARE(b.stored(b.Cash), QStringList(6, QStringLiteral("-1.00 X")));
        QCOMPARE(b.stored(b.Sales), QStringList(4, QStringLiteral("-1.00 X")));
        // Stored again, the same rows, none twice.
        ledgers.storeBalances(ManyBook::range(b.Cash, b.Cash));
        QCOMPARE(accounts(ledgers.rows()),
                 QStringList{"10001001: 500.00 Debit -> 50.00 Debit | 500.00 Debit 600.00 Debit 0.00 Debit 50.00 Debit"});
        KAVRI_VERIFY_CONSISTENT(b.book);
    }

    // Two prints keep their own rows, and neither changes what the journal,
    // a ledger or any report reads from the book.
    void twoPrintsKeepTheirOwnRowsAndTheBookAsItWas()
    {
        ManyBook b;
        const db::RowSet before = b.db().rows(QStringLiteral("SELECT * FROM SubTransactions ORDER BY Serial"));
        ManyLedgers cash(b.db(), b.state);
        cash.storeBalances(ManyBook::range(b.Cash, b.Cash));
        {
            ManyLedgers sales(b.db(), b.state);
            sales.storeBalances(ManyBook::range(b.Sales, b.Sales));
            QCOMPARE(accounts(sales.rows()),
                     QStringList{"40001001: 0.00 Debit -> 150.00 Credit | 100.00 Credit 150.00 Credit"});
        }
        QCOMPARE(accounts(cash.rows()),
                 QStringList{"10001001: 500.00 Debit -> 50.00 Debit | 500.00 Debit 600.00 Debit 0.00 Debit 50.00 Debit"});
        const db::RowSet after = b.db().rows(QStringLiteral("SELECT * FROM SubTransactions ORDER BY Serial"));
        QCOMPARE(after.count(), before.count());
        for (int i = 0; i < before.count(); ++i)
            QCOMPARE(after.rowValues(i), before.rowValues(i));
    }

    // Each print stores its rows again, so a line saved since the window
    // opened prints its balance.
    void aLineSavedSinceTheWindowOpenedPrintsItsBalance()
    {
        ManyBook b;
        ManyLedgers ledgers(b.db(), b.state);
        const ManyLedgers::Request cash = ManyBook::range(b.Cash, b.Cash);
        ledgers.storeBalances(cash);
        b.post(39, QDate(2026, 10, 1), {b.dr(b.Cash, 25), b.cr(b.Sales, 25)});
        ledgers.storeBalances(cash);
        QCOMPARE(accounts(ledgers.rows()),
                 QStringList{"10001001: 500.00 Debit -> 75.00 Debit | 500.00 Debit 600.00 Debit 0.00 Debit 50.00 Debit "
                             "75.00 Debit"});
        QCOMPARE(ledgers.lines().count(), 5);
    }

    // The accounts printed and their figures, by selection and period: the
    // brought-forward balance before the first date (also without a period),
    // the closing balance of the last printed line or else the brought-forward
    // one, the lines of the period.
    void theAccountsAndTheirLines_data()
    {
        QTest::addColumn<int>("selection");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("second");
        QTest::addColumn<bool>("period");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("a range, the whole year")
            << int(Selection::Range) << LedgerBook::Cash << LedgerBook::Customer << false << QDate(2026, 7, 1)
            << QDate(2027, 6, 30)
            << QStringList{"10001001: 500.00 Debit -> 50.00 Debit | 500.00 Debit 600.00 Debit 0.00 Debit 50.00 Debit",
                           "12001001: 0.00 Debit -> 0.00 Debit |",
                           "12001002: 500.00 Credit -> 500.00 Credit | 500.00 Credit"};
        QTest::newRow("a period with a balance brought forward")
            << int(Selection::Range) << LedgerBook::Cash << LedgerBook::Cash << true << QDate(2026, 8, 2)
            << QDate(2026, 12, 31) << QStringList{"10001001: 0.00 Debit -> 50.00 Debit | 50.00 Debit"};
        QTest::newRow("a period without lines closes where it opens")
            << int(Selection::Range) << LedgerBook::Sales << LedgerBook::Sales << true << QDate(2026, 10, 1)
            << QDate(2026, 12, 31) << QStringList{"40001001: 150.00 Credit -> 150.00 Credit |"};
        QTest::newRow("a period that ends before it begins")
            << int(Selection::Range) << LedgerBook::Cash << LedgerBook::Cash << true << QDate(2026, 8, 2)
            << QDate(2026, 8, 1) << QStringList{"10001001: 0.00 Debit -> 0.00 Debit |"};
        QTest::newRow("a range from a greater code") << int(Selection::Range) << LedgerBook::Customer
                                                     << LedgerBook::Cash << false << QDate(2026, 7, 1)
                                                     << QDate(2027, 6, 30) << QStringList{};
        QTest::newRow("a main type") << int(Selection::MainType) << qint64(400) << qint64(0) << false
                                     << QDate(2026, 7, 1) << QDate(2027, 6, 30)
                                     << QStringList{"40001001: 0.00 Debit -> 150.00 Credit | 100.00 Credit 150.00 Credit",
                                                    "40001002: 0.00 Debit -> 0.00 Debit |",
                                                    "40001003: 0.00 Debit -> 0.00 Debit |"};
        QTest::newRow("a sub type") << int(Selection::SubType) << qint64(0) << qint64(21001) << true
                                    << QDate(2026, 8, 1) << QDate(2026, 8, 1)
                                    << QStringList{"21001001: 0.00 Debit -> 0.00 Debit |",
                                                   "21001002: 0.00 Debit -> 600.00 Debit | 600.00 Debit"};
    }

    void theAccountsAndTheirLines()
    {
        QFETCH(int, selection);
        QFETCH(qint64, first);
        QFETCH(qint64, second);
        QFETCH(bool, period);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, expected);
        ManyBook b;
        ManyLedgers ledgers(b.db(), b.state);
        ManyLedgers::Request r;
        r.selection = Selection(selection);
        r.mainType = first;
        r.subType = second;
        r.codeFrom = first;
        r.codeTo = second;
        r.period = period;
        r.from = from;
        r.to = to;
        ledgers.storeBalances(r);
        QCOMPARE(accounts(ledgers.rows()), expected);
    }

    // Every account of the chart, with or without lines, and an account that
    // has left the chart with every line of its ledger, under the name its
    // lines carry.
    void allAccountsAndOneThatLeftTheChart()
    {
        ManyBook b;
        b.accountThatLeftTheChart();
        ManyLedgers ledgers(b.db(), b.state);
        ManyLedgers::Request all;
        all.from = QDate(2026, 7, 1);
        all.to = QDate(2027, 6, 30);
        ledgers.storeBalances(all);
        const db::RowSet rows = ledgers.rows();
        const int chart = b.db().scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel3")).toInt();
        QCOMPARE(rows.count(), chart + 1);
        const QStringList shown = accounts(rows);
        QCOMPARE(shown.last(), QStringLiteral("60001099: 0.00 Debit -> 30.00 Debit | 30.00 Debit"));
        QCOMPARE(rows.value(rows.count() - 1, u"AccountName").toString(), QStringLiteral("Old Freight"));
        QVERIFY(shown.contains(QStringLiteral("13001001: 0.00 Debit -> 0.00 Debit |")));
        ledgers.storeBalances(ManyBook::range(Gone, Gone));
        QCOMPARE(accounts(ledgers.rows()), QStringList{shown.last()});
    }

    // A printed line's stored balance is the brought-forward balance plus
    // the period's debits less its credits up to that line.
    void aPeriodsBalancesRunOnFromTheBroughtForward()
    {
        ManyBook b;
        for (int i = 0; i < 40; ++i)
            b.post(39, QDate(2026, 7, 1).addDays(i * 7), {b.dr(b.Cash, 10.05 * (i % 7)), b.cr(b.Sales, 10.05 * (i % 7))});
        ManyLedgers ledgers(b.db(), b.state);
        ManyLedgers::Request r = ManyBook::range(b.Cash, b.Cash);
        r.period = true;
        r.from = QDate(2026, 9, 10);
        r.to = QDate(2027, 2, 28);
        ledgers.storeBalances(r);
        const db::RowSet rows = ledgers.rows();
        const auto signedOf = [](const QVariant& amount, const QVariant& side) {
            return side.toString() == QLatin1String("Credit") ? -amount.toDouble() : amount.toDouble();
        };
        double running = signedOf(rows.value(0, u"OpBalance"), rows.value(0, u"OpStatus"));
        const db::RowSet lines = shaping::chapter(rows, 0, u"ChildCmd");
        QVERIFY(lines.count() > 10);
        for (int i = 0; i < lines.count(); ++i) {
            running = roundMoney(running + lines.value(i, u"Debit").toDouble() - lines.value(i, u"Credit").toDouble());
            QCOMPARE(signedOf(lines.value(i, u"Balance"), lines.value(i, u"Status")), running);
        }
        QCOMPARE(signedOf(rows.value(0, u"ClBalance"), rows.value(0, u"ClStatus")), running);
    }

    // The print stores its working rows a few accounts at a time, as it
    // reaches them, an account of many lines a few months at a time: it
    // reads the same rows, in the same order, as those stored at once, and
    // its progress counts them truthfully.
    void aPrintStoredAPartAtATimeReadsTheRowsStoredAtOnce_data()
    {
        QTest::addColumn<int>("partRows");
        QTest::addColumn<bool>("period");
        QTest::newRow("an account a part") << 1 << false;
        QTest::newRow("parts of ten rows") << 10 << false;
        QTest::newRow("a period, parts of two rows") << 2 << true;
    }

    void aPrintStoredAPartAtATimeReadsTheRowsStoredAtOnce()
    {
        QFETCH(int, partRows);
        QFETCH(bool, period);
        ManyBook b;
        for (int i = 0; i < 12; ++i)
            b.post(39, QDate(2026, 7, 3).addDays(i * 20), {b.dr(b.Cash, 10 + i), b.cr(b.Customer, 10 + i)});
        // Lines in the months of the period but not on its days.
        b.post(41, QDate(2026, 8, 2), {b.dr(b.Vendor, 5), b.cr(b.Cash, 5)});
        b.post(41, QDate(2027, 1, 25), {b.dr(b.Vendor, 7), b.cr(b.Cash, 7)});
        b.accountThatLeftTheChart();
        ManyLedgers::Request r;
        r.from = period ? QDate(2026, 8, 10) : QDate(2026, 7, 1);
        r.to = period ? QDate(2027, 1, 20) : QDate(2027, 6, 30);
        r.period = period;
        ManyLedgers ledgers(b.db(), b.state);
        ledgers.storeBalances(r);
        const Read atOnce = readAll(reports::printBatches(ledgers.lines()));
        const Read inParts = readAll(ledgers.printBatches(r, partRows));
        QVERIFY(atOnce.rows.size() > 20);
        QCOMPARE(inParts.rows, atOnce.rows);
        QCOMPARE(inParts.done, int(atOnce.rows.size()));
        if (!period)
            QCOMPARE(inParts.total, inParts.done);
        QVERIFY(inParts.total >= inParts.done);
    }

    // A print laid out again after the book broke off its first pass (the
    // server lost, and with the connection its temporary table, or a part's
    // store refused half way) read a working table that was gone or empty
    // where the pass had stopped in the part the table held: "no such
    // table", or a print without those rows. The next pass stores its parts
    // afresh and reads every row, wherever the first one stopped.
    void aPassBrokenOffIsReadWholeByTheNext_data()
    {
        QTest::addColumn<int>("accountsAPart");
        QTest::addColumn<int>("stoppedAt"); // the row of the first pass the book refused
        QTest::addColumn<bool>("inTheStore");
        QTest::newRow("in its only part") << 10 << 2 << false;
        QTest::newRow("in the first of its parts") << 2 << 1 << false;
        QTest::newRow("in a later part") << 2 << 3 << false;
        QTest::newRow("in a later part's store") << 2 << 2 << true;
    }

    void aPassBrokenOffIsReadWholeByTheNext()
    {
        QFETCH(int, accountsAPart);
        QFETCH(int, stoppedAt);
        QFETCH(bool, inTheStore);
        ManyBook b;
        const QList<qint64> codes = {b.Cash, b.Customer, b.Vendor, b.Sales};
        QList<reports::WorkingRows::Part> parts;
        for (int i = 0; i < codes.size(); ++i) {
            if (i % accountsAPart == 0)
                parts.append(reports::WorkingRows::Part{});
            parts.last().keys << codes[i];
        }
        reports::WorkingRows working(b.db(), QStringLiteral("Test"), {QStringLiteral("AccName TEXT")});
        bool broken = false;
        int stores = 0;
        const auto store = [&](const reports::WorkingRows::Part& part) {
            if (inTheStore && !broken && ++stores == 2) {
                broken = true;
                b.db().exec(QStringLiteral("DELETE FROM ") + working.table()); // what the store had done
                throw db::DbError(db::DbError::Kind::Lost, QStringLiteral("server closed the connection unexpectedly"));
            }
            working.fill({QStringLiteral("SELECT AccCode, AccName FROM AccLevel3 WHERE AccCode IN (%1)")
                              .arg(db::sql::placeholders(part.keys.size())),
                          part.keys});
        };
        const report::RowBatches batches = working.inParts(parts, store, int(codes.size()));
        int read = 0;
        try {
            batches([&](const db::RowSet& batch, int, int) {
                for (int i = 0; i < batch.count(); ++i) {
                    if (!inTheStore && ++read == stoppedAt) {
                        broken = true;
                        b.db().runScript(QStringLiteral("DROP TABLE ") + working.table()); // gone with the connection
                        throw db::DbError(db::DbError::Kind::Lost,
                                          QStringLiteral("server closed the connection unexpectedly"));
                    }
                }
                return true;
            });
            QFAIL("the first pass was not broken off");
        } catch (const db::DbError&) {
        }
        QVERIFY(broken);
        QStringList names;
        try {
            batches([&](const db::RowSet& batch, int, int) {
                for (int i = 0; i < batch.count(); ++i)
                    names << batch.value(i, u"AccName").toString();
                return true;
            });
        } catch (const db::DbError& e) {
            QFAIL(e.what());
        }
        QStringList named;
        for (qint64 code : codes)
            named << b.db().scalar(QStringLiteral("SELECT AccName FROM AccLevel3 WHERE AccCode = ?"), {code}).toString();
        QCOMPARE(names, named);
    }

    // The checks of Print, in order.
    // A shop's SQLite book has no planner statistics: the working rows still
    // read each account's lines through the index of its lines (not every
    // line of the year once for each account), whether of every account,
    // of some over a period or of a part of a print.
    void eachAccountsLinesAreReadThroughTheirIndexWithoutStatistics_data()
    {
        QTest::addColumn<bool>("period");
        QTest::addColumn<bool>("inPart");
        QTest::newRow("every account, the year") << false << false;
        QTest::newRow("every account, a period") << true << false;
        QTest::newRow("a part of a print") << false << true;
    }
    void eachAccountsLinesAreReadThroughTheirIndexWithoutStatistics()
    {
        QFETCH(bool, period);
        QFETCH(bool, inPart);
        ManyBook b;
        if (b.db().engine() != db::Engine::Sqlite)
            QSKIP("a PostgreSQL server keeps its statistics");
        QCOMPARE(b.db().scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'")).toInt(), 0);
        ManyLedgers ledgers(b.db(), b.state);
        ManyLedgers::Request r;
        r.period = period;
        r.from = period ? QDate(2026, 8, 1) : QDate(2026, 7, 1);
        r.to = QDate(2027, 6, 30);
        const reports::WorkingRows::Part part =
            inPart ? reports::WorkingRows::Part{{b.Cash}, QStringLiteral("2026-08-01"), QStringLiteral("2026-09-01"), false}
                   : reports::WorkingRows::Part{};
        const reports::WorkingRows::Select select = ledgers.balancesSelect(r, part);
        const QString steps = test::planSteps(b.db(), select.sql, select.params);
        const QRegularExpression joined(QStringLiteral("^SEARCH s USING (COVERING )?INDEX \\w+ \\(AccCode=\\?.*\\) LEFT-JOIN$"),
                                        QRegularExpression::MultilineOption);
        QVERIFY2(steps.contains(joined), qPrintable(steps));
        ledgers.storeBalances(r, part);
        QVERIFY(ledgers.rows().count() > 0);
    }

    void theChecksOfPrint_data()
    {
        QTest::addColumn<int>("selection");
        QTest::addColumn<bool>("typeChosen");
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("to");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("control");
        QTest::newRow("all accounts") << int(Selection::All) << false << qint64(0) << qint64(0) << "" << "" << -1;
        QTest::newRow("no main type") << int(Selection::MainType) << false << qint64(0) << qint64(0)
                                      << "Select Account Type" << "Select correct main account type to print ledgers."
                                      << int(ManyLedgers::Control::MainType);
        QTest::newRow("no sub type") << int(Selection::SubType) << false << qint64(0) << qint64(0)
                                     << "Select Account Type" << "Select correct sub account type to print ledgers."
                                     << int(ManyLedgers::Control::SubType);
        QTest::newRow("a sub type") << int(Selection::SubType) << true << qint64(0) << qint64(0) << "" << "" << -1;
        QTest::newRow("no first code") << int(Selection::Range) << false << qint64(0) << qint64(10001001)
                                       << "Select Account Code" << "Select account code to start from."
                                       << int(ManyLedgers::Control::CodeFrom);
        QTest::newRow("no last code") << int(Selection::Range) << false << qint64(10001001) << qint64(0)
                                      << "Select Account Code" << "Select account code to end at."
                                      << int(ManyLedgers::Control::CodeTo);
    }

    void theChecksOfPrint()
    {
        QFETCH(int, selection);
        QFETCH(bool, typeChosen);
        QFETCH(qint64, from);
        QFETCH(qint64, to);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(int, control);
        ManyLedgers::Request r;
        r.selection = Selection(selection);
        if (typeChosen)
            r.subType = 12001;
        r.codeFrom = from;
        r.codeTo = to;
        const auto refusal = ManyLedgers::check(r);
        QCOMPARE(bool(refusal), control >= 0);
        if (refusal) {
            QCOMPARE(refusal->failure.title, title);
            QCOMPARE(refusal->failure.text, message);
            QCOMPARE(int(refusal->control), control);
        }
    }

    // The period line: the period, or the day a whole-year print ends on.
    void thePeriodLine()
    {
        ManyBook b;
        ManyLedgers ledgers(b.db(), b.state);
        ManyLedgers::Request r = ManyBook::range(b.Cash, b.Cash);
        ledgers.storeBalances(r);
        QCOMPARE(ManyLedgers::periodLine(r, b.state, QDate(2026, 12, 15), ledgers.lastDate(r)),
                 QStringLiteral("Ledger For The Period Ended On  December 15, 2026"));
        QCOMPARE(ManyLedgers::periodLine(r, b.state, QDate(2027, 9, 1), ledgers.lastDate(r)),
                 QStringLiteral("Ledger For The Period Ended On  June 30, 2027"));
        b.post(39, QDate(2027, 1, 20), {b.dr(b.Cash, 5), b.cr(b.Sales, 5)});
        ledgers.storeBalances(r);
        QCOMPARE(ManyLedgers::periodLine(r, b.state, QDate(2026, 12, 15), ledgers.lastDate(r)),
                 QStringLiteral("Ledger For The Period Ended On  January 20, 2027"));
        r.period = true;
        r.from = QDate(2026, 9, 1);
        r.to = QDate(2026, 9, 30);
        QCOMPARE(ManyLedgers::periodLine(r, b.state, QDate(2026, 12, 15), ledgers.lastDate(r)),
                 QStringLiteral("Ledger For The Period From  September 01, 2026  To  September 30, 2026"));
    }

    // The window of many ledgers opened and closed without printing, as a
    // counter open all day opens it, makes and drops no table: the
    // statements the connection keeps prepared stay kept, rather than being
    // prepared afresh after every opening. A print's table goes with it.
    void openingsThatPrintNothingKeepTheConnectionsStatements()
    {
        ManyBook b;
        b.stored(b.Cash);
        const int kept = b.db().keptStatements();
        QVERIFY(kept > 0);
        for (int i = 0; i < 100; ++i)
            ManyLedgers closed(b.db(), b.state);
        QCOMPARE(b.db().keptStatements(), kept);
        {
            ManyLedgers printed(b.db(), b.state);
            printed.storeBalances(ManyBook::range(b.Cash, b.Cash));
        }
        ManyLedgers again(b.db(), b.state);
        again.storeBalances(ManyBook::range(b.Cash, b.Cash));
        QCOMPARE(accounts(again.rows()),
                 QStringList{"10001001: 500.00 Debit -> 50.00 Debit | 500.00 Debit 600.00 Debit 0.00 Debit 50.00 Debit"});
    }
};

KAVRI_GUILESS_TEST_MAIN(ManyLedgersTest)
#include "tst_manyledgers.moc"
