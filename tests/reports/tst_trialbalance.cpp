/*
 * Checks the trial balance against books whose figures can be worked out by hand, and once against
 * a random one. A test fills a ledger book, builds a request, calls refresh and then reads rows,
 * totals or print rows from the same TrialBalance, which keeps the result of the last refresh that
 * succeeded. Refresh returns a failure or nothing, so a negated call means that it worked. The
 * grid tests turn rows into strings with lines() and compare them whole, so wording and spacing
 * count as much as the figures.
 */
#include "platform/core/money.h"
#include "platform/shaping/shape.h"
#include "reports/ledgerbook.h"
#include "reports/ledgers/trialbalance.h"
#include "shell/bookdatabase.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace kavri;
using reports::TrialBalance;
using test::LedgerBook;
using test::LedgerLine;
using Form = TrialBalance::Form;
using Selection = TrialBalance::Selection;

namespace {

// A small book: the opening balances, a sale, a purchase, a receipt and a
// cancelled sale, and a sale of the next year.
struct SmallBook : LedgerBook {
    // The code begins with its groups: 32001001 belongs to sub type 32001 and main type 320, the
    // values stored with it below.
    static constexpr qint64 Capital = 32001001;

    SmallBook()
    {
        db().insert(QStringLiteral("AccLevel3"), {QStringLiteral("AccCode"), QStringLiteral("AccName"),
                                                  QStringLiteral("Level1ID"), QStringLiteral("Level2ID")},
                    {Capital, QStringLiteral("Accumulated Profit & Loss"), 320, 32001});
        // Each document of this book debits and credits the same amount, so totals over all
        // accounts must come out even.
        opening({dr(Cash, 1000), cr(Capital, 1000)});
        post(32, QDate(2026, 8, 1), {dr(Customer, 500), cr(Sales, 500)});
        post(22, QDate(2026, 9, 1), {dr(Purchases, 300), cr(Vendor, 300)});
        post(39, QDate(2026, 10, 1), {dr(Cash, 200), cr(Customer, 200)});
        // The amounts 999 and 777 occur in no other document, so a cancelled line or one of the
        // next year that slips into a sum is easy to recognise.
        post(LedgerBook::Doc(32, QDate(2026, 10, 5), true), {dr(Customer, 999), cr(Sales, 999)});
        post(LedgerBook::Doc(32, QDate(2027, 8, 1), false, 2), {dr(Customer, 777), cr(Sales, 777)});
    }

    // The default period splits the book: the August sale falls before 1 September and goes into
    // the opening balances, while the September purchase and the October receipt go into the
    // period columns.
    TrialBalance::Request request(Selection selection = Selection::All, QDate from = QDate(2026, 9, 1),
                                  QDate to = QDate(2026, 12, 31)) const
    {
        TrialBalance::Request r;
        r.selection = selection;
        r.from = from;
        r.to = to;
        return r;
    }
};

// The rows of one form as "code: figures", the figures in the grid's order.
QStringList lines(const TrialBalance& tb, Form form)
{
    const db::RowSet& rows = tb.rows(form);
    QStringList out;
    for (int i = 0; i < rows.count(); ++i) {
        QStringList figures;
        for (const reports::Column& c : TrialBalance::columns(form)) {
            if (c.field == QLatin1String("AccName"))
                continue;
            // An empty figure stays in the list as an empty string, so the join keeps its space: a
            // debit of 1200 without a credit ends in a space, and a credit of 300 without a debit
            // has two spaces before it.
            figures << c.text(rows.value(i, c.field));
        }
        out << figures.join(QLatin1Char(' '));
    }
    return out;
}

} // namespace

// A slot that needs a book makes its own, so a change to accounts, costs or indexes cannot reach
// another test.
class TrialBalanceTest : public QObject {
    Q_OBJECT

private slots:
    // Traced for the customer: the August sale gives an opening balance of 500 debit, the October
    // receipt credits 200, and 300 debit is left. The vendor opens at nothing, which is worded as
    // Debit, and closes at 300 credit after the purchase.
    void bothFormsOfASmallBook()
    {
        SmallBook b;
        TrialBalance tb(b.db(), b.state);
        QVERIFY(!tb.refresh(b.request()));
        // Opening before 1 September, the period to 31 December, closing at 31 December.
        QCOMPARE(lines(tb, Form::SixColumn), (QStringList{
                                                 "10001001 1000.00 Debit 200.00 0.00 1200.00 Debit",
                                                 "12001002 500.00 Debit 0.00 200.00 300.00 Debit",
                                                 "21001002 0.00 Debit 0.00 300.00 300.00 Credit",
                                                 "32001001 1000.00 Credit 0.00 0.00 1000.00 Credit",
                                                 "40001001 500.00 Credit 0.00 0.00 500.00 Credit",
                                                 "50001002 0.00 Debit 300.00 0.00 300.00 Debit",
                                             }));
        QCOMPARE(lines(tb, Form::TwoColumn), (QStringList{
                                                 "10001001 1200.00 ",
                                                 "12001002 300.00 ",
                                                 "21001002  300.00",
                                                 "32001001  1000.00",
                                                 "40001001  500.00",
                                                 "50001002 300.00 ",
                                             }));
        QCOMPARE(tb.sixColumnRows().value(0, u"AccName").toString(), QStringLiteral("Cash in Hand"));
        // The openings are 1000 and 500 in debit against 1000 and 500 in credit. A zero balance is
        // worded as Debit, with an extra space in front that makes it as wide as Credit.
        QCOMPARE(TrialBalance::balanceText(tb.openingTotal()), QStringLiteral("0.00  Debit "));
        // The period debits cash 200 and purchases 300, and credits the customer 200 and the
        // vendor 300.
        QCOMPARE(TrialBalance::amountText(tb.debitTotal()), QStringLiteral("500.00"));
        QCOMPARE(TrialBalance::amountText(tb.creditTotal()), QStringLiteral("500.00"));
        QCOMPARE(TrialBalance::balanceText(tb.closingTotal()), QStringLiteral("0.00  Debit "));
        // Cash 1200, customer 300 and purchases 300 make 1800 in debit; vendor 300, capital 1000
        // and sales 500 make the same in credit.
        QCOMPARE(tb.twoColumnDebit(), 1800.0);
        QCOMPARE(tb.twoColumnCredit(), 1800.0);
    }

    // The selections: one main type, one sub type, a range of codes (both
    // ends included); the totals are those of the rows shown.
    void theSelections_data()
    {
        QTest::addColumn<int>("selection");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("second");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("closing");
        QTest::newRow("main type 120") << int(Selection::MainType) << qint64(120) << qint64(0)
                                       << QStringList{"12001002"} << "300.00  Debit ";
        QTest::newRow("sub type 50001") << int(Selection::SubType) << qint64(50001) << qint64(0)
                                        << QStringList{"50001002"} << "300.00  Debit ";
        // The customer's 300 debit against credits of 300, 1000 and 500 leaves 1500 credit: the
        // total of a selection need not be zero as that of the whole book is.
        QTest::newRow("range") << int(Selection::Range) << qint64(12001002) << qint64(40001001)
                               << QStringList{"12001002", "21001002", "32001001", "40001001"} << "1500.00 Credit ";
        // A first code above the last is not a failure: refresh succeeds and gives no rows and a
        // zero total.
        QTest::newRow("range the wrong way round") << int(Selection::Range) << qint64(40001001) << qint64(12001002)
                                                   << QStringList{} << "0.00  Debit ";
    }

    void theSelections()
    {
        QFETCH(int, selection);
        QFETCH(qint64, first);
        QFETCH(qint64, second);
        QFETCH(QStringList, codes);
        QFETCH(QString, closing);
        SmallBook b;
        TrialBalance::Request r = b.request(Selection(selection));
        // The same value goes into the fields of all three selections, so the expected rows also
        // show that refresh heeds the field of the chosen selection and ignores the others.
        r.mainType = first;
        r.subType = first;
        r.codeFrom = first;
        r.codeTo = second;
        TrialBalance tb(b.db(), b.state);
        QVERIFY(!tb.refresh(r));
        QStringList shown;
        for (int i = 0; i < tb.sixColumnRows().count(); ++i)
            shown << tb.sixColumnRows().value(i, u"AccCode").toString();
        QCOMPARE(shown, codes);
        QCOMPARE(TrialBalance::balanceText(tb.closingTotal()), closing);
    }

    // An account whose period nets its opening balance to nothing still has
    // figures to show in six columns, so the six columns' totals balance; it
    // has no closing balance for the two columns.
    void anAccountNettedToNothingKeepsItsRow()
    {
        SmallBook b;
        // The customer's 500 from August, less 200 in October and 300 here, is nothing at 31
        // December.
        b.post(39, QDate(2026, 11, 1), {b.dr(b.Cash, 300), b.cr(b.Customer, 300)});
        TrialBalance tb(b.db(), b.state);
        QVERIFY(!tb.refresh(b.request()));
        QVERIFY(lines(tb, Form::SixColumn).contains(QStringLiteral("12001002 500.00 Debit 0.00 500.00 0.00 Debit")));
        QVERIFY(!lines(tb, Form::TwoColumn).join(QLatin1Char('|')).contains(QStringLiteral("12001002")));
        // Both are 800: cash 500 and purchases 300 against customer 500 and vendor 300. Without
        // the customer's row the credits would come to 300.
        QCOMPARE(tb.debitTotal(), tb.creditTotal());
    }

    // Cancelled documents and other years change no figure; lines after the
    // last date count in neither form.
    void onlyTheYearsCountedLinesCount()
    {
        SmallBook b;
        // February lies inside the year but after 31 December, the last date of the default
        // request.
        b.post(32, QDate(2027, 2, 1), {b.dr(b.Customer, 50), b.cr(b.Sales, 50)});
        TrialBalance tb(b.db(), b.state);
        QVERIFY(!tb.refresh(b.request()));
        QVERIFY(lines(tb, Form::TwoColumn).contains(QStringLiteral("12001002 300.00 ")));
        QVERIFY(lines(tb, Form::TwoColumn).contains(QStringLiteral("40001001  500.00")));
        // With the last date moved to 30 June the February sale counts, and sales go from 500 to
        // 550.
        QVERIFY(!tb.refresh(b.request(Selection::All, QDate(2026, 9, 1), QDate(2027, 6, 30))));
        QVERIFY(lines(tb, Form::TwoColumn).contains(QStringLiteral("40001001  550.00")));
    }

    // A last date before the first is refused as the statements refuse it,
    // and the forms keep what they showed.
    void aFirstDateAfterTheLastIsRefused()
    {
        SmallBook b;
        TrialBalance tb(b.db(), b.state);
        QVERIFY(!tb.refresh(b.request()));
        const QStringList before = lines(tb, Form::SixColumn);
        // Both dates lie inside the year, so their order is the one thing to refuse.
        const Outcome refused = tb.refresh(b.request(Selection::All, QDate(2026, 10, 2), QDate(2026, 8, 31)));
        QVERIFY(refused);
        QCOMPARE(refused->title, QStringLiteral("Invalid Date"));
        QCOMPARE(refused->text, QStringLiteral("The ending date should be greater than the beginning date."));
        QCOMPARE(lines(tb, Form::SixColumn), before);
        // The old request has to stay along with the old rows, or the period read from request()
        // would not be that of the figures shown.
        QCOMPARE(tb.request().from, QDate(2026, 9, 1));
    }

    // The closing-stock voucher, read for the last date at the stored
    // costs, shows in the period columns of its two accounts; the book keeps
    // its voucher as it was.
    void theClosingStockAtTheStoredCosts()
    {
        SmallBook b;
        b.item(QStringLiteral("A"), 12.5);
        // 8 come in on 1 September and 3 go out on 10 January, on documents without ledger lines,
        // so the stock reaches the accounts through its valuation alone. At 31 December all 8 are
        // there, and 8 x 12.5 gives the 100.00 below; at the year's end it would be 5 x 12.5 =
        // 62.50.
        b.stock(b.post(22, QDate(2026, 9, 1), {}), QStringLiteral("A"), 8, 0);
        b.stock(b.post(32, QDate(2027, 1, 10), {}), QStringLiteral("A"), 0, 3);
        TrialBalance tb(b.db(), b.state);
        const TrialBalance::Request r = b.request();
        QVERIFY(!tb.refresh(r));
        QVERIFY(lines(tb, Form::SixColumn).contains(QStringLiteral("13001001 0.00 Debit 100.00 0.00 100.00 Debit")));
        QVERIFY(lines(tb, Form::SixColumn).contains(QStringLiteral("50001006 0.00 Debit 0.00 100.00 100.00 Credit")));
        // The stored voucher must still carry the year's last day and no debit: the value for 31
        // December appears in the rows without being written to the book.
        const qint64 voucher = b.yearVoucher(51);
        QCOMPARE(b.db().scalar(QStringLiteral("SELECT TranDate FROM Transactions WHERE TranNo = ?"), {voucher}).toString(),
                 QStringLiteral("2027-06-30"));
        QCOMPARE(b.db().scalar(QStringLiteral("SELECT SUM(Debit) FROM SubTransactions WHERE TranNo = ?"), {voucher})
                     .toDouble(),
                 0.0);
        KAVRI_VERIFY_CONSISTENT(b.book);
        // The cost stored is the one used, whatever the purchases say.
        b.db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 1 WHERE ItemCode = 'A'"));
        // The same request reads the cost anew, and 8 x 1 gives 8.00.
        QVERIFY(!tb.refresh(r));
        QVERIFY(lines(tb, Form::TwoColumn).contains(QStringLiteral("13001001 8.00 ")));
        // Outside the year the command is refused.
        TrialBalance::Request late = r;
        // The year ends on 30 June 2027, so this is the first day beyond it.
        late.to = QDate(2027, 7, 1);
        QVERIFY(tb.refresh(late));
    }

    // In any balanced book the two columns' debits equal their credits, and
    // the six columns' debits their credits, at every cut-off.
    void debitsEqualCreditsInAnyBalancedBook()
    {
        LedgerBook b;
        const QList<qint64> accounts = {b.Cash, b.Customer, b.Vendor, b.Sales, b.Purchases, 60001001, 60001002};
        // A constant seed builds the same book on every run, so a failure can be repeated.
        QRandomGenerator random(20260701);
        {
            // All 120 documents are written in one transaction, which is committed before the
            // trial balance reads the book.
            auto tx = b.db().transaction();
            for (int i = 0; i < 120; ++i) {
                QList<LedgerLine> lines;
                double rest = 0;
                // Two to four lines: one to three random ones, and a last one that balances them.
                const int count = 2 + random.bounded(3);
                for (int j = 0; j < count - 1; ++j) {
                    const double amount = random.bounded(100000) / 100.0;
                    const qint64 account = accounts[random.bounded(accounts.size())];
                    lines << (random.bounded(2) ? b.dr(account, amount) : b.cr(account, amount));
                    // The rest is the debits less the credits so far.
                    rest += lines.last().side == LedgerLine::Side::Debit ? amount : -amount;
                }
                // Adding cents as doubles leaves tiny remainders; rounding removes them, so the
                // last line is a whole number of cents.
                rest = roundMoney(rest);
                const qint64 last = accounts[random.bounded(accounts.size())];
                // A surplus of debits is credited and the other way round: a debit of 120.50 and a
                // credit of 20.25 leave 100.25 to credit. A rest of zero becomes a debit line of
                // nothing.
                lines << (rest > 0 ? b.cr(last, rest) : b.dr(last, -rest));
                // Adding 0 to 364 days to 1 July 2026 goes no further than 30 June 2027, so each
                // document stays in the year. About one in ten is cancelled, which keeps the book
                // balanced because both its sides drop out together.
                LedgerBook::Doc d(41, QDate(2026, 7, 1).addDays(random.bounded(365)), random.bounded(10) == 0);
                b.post(d, lines);
            }
            tx.commit();
        }
        TrialBalance tb(b.db(), b.state);
        for (const QDate& to : {QDate(2026, 9, 30), QDate(2027, 1, 31), QDate(2027, 6, 30)}) {
            TrialBalance::Request r;
            r.from = QDate(2026, 9, 1);
            r.to = to;
            QVERIFY(!tb.refresh(r));
            // An empty grid would have equal totals too, so the comparisons below mean something
            // only if there are rows.
            QVERIFY(!tb.twoColumnRows().isEmpty());
            QCOMPARE(tb.twoColumnDebit(), tb.twoColumnCredit());
            QCOMPARE(tb.debitTotal(), tb.creditTotal());
            // QCOMPARE allows doubles a relative tolerance, which is nothing at all next to 0.0.
            // These two totals must therefore be exactly zero, with no remainder left from adding
            // up.
            QCOMPARE(tb.openingTotal(), 0.0);
            QCOMPARE(tb.closingTotal(), 0.0);
        }
    }

    // The two flags say whether a main type or sub type is chosen, and a code of 0 means none. An
    // empty message stands for a command that is let through; its control of -1 is then not
    // compared.
    void theChecksOfTheCommands_data()
    {
        QTest::addColumn<int>("selection");
        QTest::addColumn<bool>("mainType");
        QTest::addColumn<bool>("subType");
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("to");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("control");
        using C = TrialBalance::Command;
        using F = TrialBalance::Control;
        QTest::newRow("all accounts") << int(Selection::All) << false << false << qint64(0) << qint64(0)
                                      << int(C::Display) << "" << "" << -1;
        // A sub type is chosen here, and it does not make up for the missing main type.
        QTest::newRow("no main type, display")
            << int(Selection::MainType) << false << true << qint64(0) << qint64(0) << int(C::Display)
            << "Select Main Account Type" << "Select main account type to view balances." << int(F::MainType);
        // Excel is refused in the words of Display, while Print has its own.
        QTest::newRow("no main type, excel")
            << int(Selection::MainType) << false << false << qint64(0) << qint64(0) << int(C::Excel)
            << "Select Main Account Type" << "Select main account type to view balances." << int(F::MainType);
        QTest::newRow("no main type, print")
            << int(Selection::MainType) << false << false << qint64(0) << qint64(0) << int(C::Print)
            << "Select Main Account Type" << "Select main account type to print balances." << int(F::MainType);
        QTest::newRow("no sub type, whatever the main type")
            << int(Selection::SubType) << true << false << qint64(0) << qint64(0) << int(C::Display)
            << "Select Sub Account Type" << "Select sub account type to view balances." << int(F::SubType);
        QTest::newRow("no sub type, print")
            << int(Selection::SubType) << false << false << qint64(0) << qint64(0) << int(C::Print)
            << "Select Sub Account Type" << "Select sub account type to print balances." << int(F::SubType);
        // Both codes are missing, and the first is the one reported.
        QTest::newRow("no first code") << int(Selection::Range) << false << false << qint64(0) << qint64(0)
                                       << int(C::Print) << "Select Account Code"
                                       << "Select account code to start from." << int(F::CodeFrom);
        QTest::newRow("no last code") << int(Selection::Range) << false << false << qint64(10001001) << qint64(0)
                                      << int(C::Display) << "Select Account Code" << "Select account code to end at."
                                      << int(F::CodeTo);
        // The check lets this through; refresh then gives an empty grid, as theSelections shows.
        QTest::newRow("a range the wrong way round")
            << int(Selection::Range) << false << false << qint64(40001001) << qint64(10001001) << int(C::Display)
            << "" << "" << -1;
    }

    // The check is static and works on the request alone, so no book is needed.
    void theChecksOfTheCommands()
    {
        QFETCH(int, selection);
        QFETCH(bool, mainType);
        QFETCH(bool, subType);
        QFETCH(qint64, from);
        QFETCH(qint64, to);
        QFETCH(int, command);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(int, control);
        TrialBalance::Request r;
        r.selection = Selection(selection);
        // A field that is not set here keeps the request's default, which counts as not chosen.
        if (mainType)
            r.mainType = 120;
        if (subType)
            r.subType = 12001;
        r.codeFrom = from;
        r.codeTo = to;
        const auto refused = TrialBalance::check(r, TrialBalance::Command(command));
        // Comparing the two conditions catches both an unexpected refusal and a missing one.
        QCOMPARE(refused.has_value(), !message.isEmpty());
        if (refused) {
            QCOMPARE(refused->failure.title, title);
            QCOMPARE(refused->failure.text, message);
            QCOMPARE(int(refused->control), control);
        }
    }

    // The grouped print: every main type that has accounts, its sub types
    // with accounts, and under them the rows of the grid; each heading with
    // the closing balance of its accounts.
    void theGroupedPrintHoldsTheGridsRows_data()
    {
        QTest::addColumn<int>("selection");
        QTest::addColumn<qint64>("chosen");
        QTest::addColumn<QStringList>("groups");
        // A string is one main type with its code, balance and side; after each bar comes a sub
        // type with the same three, and after the colon its account codes. So 120 with 300.00
        // Debit holds sub type 12001, which holds account 12001002. Nothing after the colon means
        // that the sub type has no row in the grid, and its heading is printed all the same with a
        // zero balance.
        QTest::newRow("all accounts")
            << int(Selection::All) << qint64(0)
            << QStringList{"100 1200.00 Debit|10001 1200.00 Debit:10001001",
                           "120 300.00 Debit|12001 300.00 Debit:12001002",
                           "130 0.00 Debit|13001 0.00 Debit:",
                           "140 0.00 Debit|14001 0.00 Debit:",
                           "210 300.00 Credit|21001 300.00 Credit:21001002",
                           "220 0.00 Debit|22001 0.00 Debit:",
                           "320 1000.00 Credit|32001 1000.00 Credit:32001001",
                           "400 500.00 Credit|40001 500.00 Credit:40001001",
                           "500 300.00 Debit|50001 300.00 Debit:50001002|50002 0.00 Debit:|50003 0.00 Debit:",
                           "600 0.00 Debit|60001 0.00 Debit:"};
        QTest::newRow("one main type") << int(Selection::MainType) << qint64(500)
                                       << QStringList{"500 300.00 Debit|50001 300.00 Debit:50001002|50002 0.00 Debit:"
                                                      "|50003 0.00 Debit:"};
        // A chosen sub type is still printed under the heading of its main type.
        QTest::newRow("one sub type") << int(Selection::SubType) << qint64(12001)
                                      << QStringList{"120 300.00 Debit|12001 300.00 Debit:12001002"};
    }

    void theGroupedPrintHoldsTheGridsRows()
    {
        QFETCH(int, selection);
        QFETCH(qint64, chosen);
        QFETCH(QStringList, groups);
        SmallBook b;
        TrialBalance::Request r = b.request(Selection(selection));
        r.mainType = chosen;
        r.subType = chosen;
        TrialBalance tb(b.db(), b.state);
        QVERIFY(!tb.refresh(r));
        QVERIFY(tb.printsGrouped());
        // The same groups are expected of both forms, because each account of this book with a row
        // in six columns also has a closing balance for the two columns.
        for (Form form : {Form::SixColumn, Form::TwoColumn}) {
            const db::RowSet types = tb.printRows(form);
            QStringList shown;
            for (int i = 0; i < types.count(); ++i) {
                QString group = QStringLiteral("%1 %2 %3").arg(types.value(i, u"TypeID").toString())
                                    .arg(types.value(i, u"TBalance").toDouble(), 0, 'f', 2)
                                    .arg(types.value(i, u"TStatus").toString());
                // A chapter is the set of child rows under one parent row. The index must belong
                // to the set it is read from: i picks a main type, j a sub type within that main
                // type's own chapter.
                const db::RowSet subs = shaping::chapter(types, i, u"level2");
                for (int j = 0; j < subs.count(); ++j) {
                    QStringList codes;
                    const db::RowSet accounts = shaping::chapter(subs, j, u"level3");
                    for (int k = 0; k < accounts.count(); ++k)
                        codes << accounts.value(k, u"AccCode").toString();
                    group += QStringLiteral("|%1 %2 %3:%4").arg(subs.value(j, u"Level2ID").toString())
                                 .arg(subs.value(j, u"TBalance").toDouble(), 0, 'f', 2)
                                 .arg(subs.value(j, u"TStatus").toString(), codes.join(QLatin1Char(',')));
                }
                shown << group;
            }
            QCOMPARE(shown, groups);
        }
    }

    // An account whose sub type or main type is not in the chart prints all
    // the same, under a heading of its own: the print holds every row of the
    // grid.
    void anAccountWithoutItsGroupStillPrints()
    {
        SmallBook b;
        // The vendor still has 300 in credit and so a row in the grid, but no longer names a sub
        // type to stand under.
        b.db().exec(QStringLiteral("UPDATE AccLevel3 SET Level2ID = NULL WHERE AccCode = ?"), {b.Vendor});
        TrialBalance tb(b.db(), b.state);
        QVERIFY(!tb.refresh(b.request()));
        // Counted under all headings, the accounts must come to the grid's six; a print that
        // matched accounts to sub types strictly would hold five.
        int printed = 0;
        const db::RowSet types = tb.printRows(Form::SixColumn);
        for (int i = 0; i < types.count(); ++i) {
            const db::RowSet subs = shaping::chapter(types, i, u"level2");
            for (int j = 0; j < subs.count(); ++j)
                printed += shaping::chapter(subs, j, u"level3").count();
        }
        QCOMPARE(printed, tb.sixColumnRows().count());
    }

    // A range of codes can cut through the groups, so it prints as a flat list: printRows gives
    // the account rows themselves, without headings or chapters above them.
    void aRangePrintsTheGridsRows()
    {
        SmallBook b;
        TrialBalance::Request r = b.request(Selection::Range);
        r.codeFrom = 10001001;
        r.codeTo = 21001002;
        TrialBalance tb(b.db(), b.state);
        QVERIFY(!tb.refresh(r));
        QVERIFY(!tb.printsGrouped());
        // The three are 10001001, 12001002 and 21001002, with both ends of the range included.
        QCOMPARE(tb.printRows(Form::TwoColumn).count(), 3);
        QCOMPARE(TrialBalance::printLayout(Form::TwoColumn, false), QStringLiteral("AccBalRptRange2"));
        QCOMPARE(TrialBalance::printLayout(Form::SixColumn, true), QStringLiteral("AccBalRpt"));
    }

    // A book made before the ledger lines' indexes held the date, and then
    // before the year's lines were indexed by date, gets the indexes of now
    // at the next start and loses those they replace.
    void anOlderBookGetsTheDatedIndexes()
    {
        SmallBook b;
        db::Db& d = b.db();
        // These statements take the book back to its older state: the two indexes of now go, and
        // the three they replaced come back.
        d.exec(QStringLiteral("DROP INDEX SubTransactionsLedger"));
        d.exec(QStringLiteral("DROP INDEX SubTransactionsDate"));
        d.exec(QStringLiteral("CREATE INDEX SubTransactionsAccount ON SubTransactions (AccCode, DocFYID, DocDate)"));
        d.exec(QStringLiteral("CREATE INDEX SubTransactionsYear ON SubTransactions (DocFYID, DocCancel, AccCode, Debit, Credit)"));
        d.exec(QStringLiteral("CREATE INDEX SubTransactionsYearDate ON SubTransactions (DocFYID, DocCancel, AccCode, DocDate)"));
        shell::keepUp(d);
        shell::keepUp(d); // twice: nothing more happens
        // The names are returned in lower case, hence the spelling in the checks below.
        const QStringList indexes = test::indexNames(d, QStringLiteral("SubTransactions"));
        QVERIFY2(indexes.contains(QStringLiteral("subtransactionsledger")), qPrintable(indexes.join(u' ')));
        QVERIFY(indexes.contains(QStringLiteral("subtransactionsdate")));
        QVERIFY(!indexes.contains(QStringLiteral("subtransactionsaccount")));
        QVERIFY(!indexes.contains(QStringLiteral("subtransactionsyear")));
        QVERIFY(!indexes.contains(QStringLiteral("subtransactionsyeardate")));
        TrialBalance tb(d, b.state);
        // Indexes may change the speed but not the figures, so the debits are the same 1800 as in
        // an untouched book.
        QVERIFY(!tb.refresh(b.request()));
        QCOMPARE(tb.twoColumnDebit(), 1800.0);
    }

    void theMainTypeList()
    {
        SmallBook b;
        TrialBalance tb(b.db(), b.state);
        const db::RowSet types = tb.mainTypes();
        // The text is checked at row 0, so the order of the list matters here as well as its
        // wording.
        QCOMPARE(types.value(0, u"MainType").toString(), QStringLiteral("Accrued & Other Liabilities (Current Liabilities)"));
        // This is one more than the ten headings of the grouped print, which holds main types with
        // accounts alone; the list to choose from is not cut down that way.
        QCOMPARE(types.count(), 11);
        const db::RowSet subs = tb.subTypes(500);
        QCOMPARE(subs.value(0, u"L2AccName").toString(), QStringLiteral("Factory Overhead"));
    }
};

// The tests read rows and texts and create no widgets, so a main without a GUI is enough.
KAVRI_GUILESS_TEST_MAIN(TrialBalanceTest)
#include "tst_trialbalance.moc"
