#include "documents/common/model/documentrows.h"
#include "platform/core/money.h"
#include "platform/shaping/shape.h"
#include "reports/analyses/profits.h"
#include "reports/ledgers/closingstock.h"
#include "reports/ledgers/journalreport.h"
#include "reports/ledgers/statements.h"
#include "reports/ledgers/trialbalance.h"
#include "reports/stock/stockbalances.h"
#include "shell/costrefresh.h"
#include "shell/linecopies.h"
#include "support/testbook.h"
#include "support/tradingbook.h"

#include <QtTest>

using namespace kavri;
using reports::BalanceSheetModel;
using reports::IncomeStatementModel;

namespace {

// The journal of a period as its grid lists it, every column of every line,
// with its totals.
QStringList journalOf(db::Db& db, const shell::AppState& state, const reports::Period& period)
{
    reports::JournalReport journal(db, state);
    journal.show(period);
    QStringList out;
    for (int row = 0; row < journal.lineCount(); ++row) {
        QStringList cells;
        for (const reports::Column& c : reports::JournalReport::columns())
            cells << c.text(journal.rows().value(row, c.field));
        out << cells.join(QLatin1Char('|'));
    }
    out << QStringLiteral("totals %1 %2").arg(journal.totalDebit(), 0, 'f', 2).arg(journal.totalCredit(), 0, 'f', 2);
    return out;
}

} // namespace

namespace {

constexpr qint64 Capital = 32001001;
constexpr qint64 Cash = 10001001;
constexpr qint64 OpeningInventory = 50001001;

// A trading year typed through the documents: anchor bolts valued at
// weighted average, two on hand at 80.00 from the opening voucher with the
// cash and the capital, bought and sold:
//   10 Jul  bill        10 @ 80.00   (800.00)
//   05 Aug  invoice      4 @ 100.00  (400.00)
//   20 Aug  receipt of the invoice    (400.00)
//   10 Sep  bill         4 @ 95.00   (380.00)
//   15 Oct  invoice      6 @ 100.00  (600.00)
//   20 Jan  bill         4 @ 95.00   (380.00), after the tests' day (15 Dec)
// The weighted cost is 80.00 up to 9 September, 83.75 from 10 September and
// 86.00 at the year's end.
struct StatementBook : test::TradingBook {
    StatementBook()
    {
        test::addParty(db(), Capital, QStringLiteral("Owner's Capital"));
        state.InvLedgerInvoice = 0;
        reloadLists();
        db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationType = 1, ValuationCost1 = 1 WHERE ItemCode = 'A-1'"));
        const qint64 opening = db().scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = 11 AND FYID = 1"))
                                   .toLongLong();
        using documents::LedgerLine;
        documents::replaceLedgerLines(db(), opening,
                                      {LedgerLine::debit(Cash, QString(), QStringLiteral("Opening"), 1000),
                                       LedgerLine::debit(OpeningInventory, QString(), QStringLiteral("Opening"), 160),
                                       LedgerLine::credit(Capital, QString(), QStringLiteral("Opening"), 1160)});
        db().insert(QStringLiteral("StockFlow"),
                    {QStringLiteral("TranNo"), QStringLiteral("Serial"), QStringLiteral("ItemCode"),
                     QStringLiteral("StockIn"), QStringLiteral("ItemValue")},
                    {opening, 1, QStringLiteral("A-1"), 2, 160});
        shell::refreshLineCopies(db(), opening);

        const test::Counter c{db(), state};
        mustSave(test::purchaseBill(c, QDate(2026, 7, 10), QStringLiteral("10")));
        mustSave(test::saleInvoice(c, QDate(2026, 8, 5), QStringLiteral("4")));
        mustSave(test::settlement(c, 39, QDate(2026, 8, 20), QStringLiteral("1"), QStringLiteral("400")));
        db().exec(QStringLiteral("UPDATE StockLevel3 SET PurchasePrice = 95 WHERE ItemCode = 'A-1'"));
        reloadLists();
        mustSave(test::purchaseBill(c, QDate(2026, 9, 10), QStringLiteral("4")));
        mustSave(test::saleInvoice(c, QDate(2026, 10, 15), QStringLiteral("6")));
        mustSave(test::purchaseBill(c, QDate(2027, 1, 20), QStringLiteral("4")));
    }

    // Fittings at a fixed cost of 7.00 and a price of 12.00, five of them in
    // the year's opening stock, none bought since; `qty` sold on `date` to
    // Star Traders.
    void sellFittings(const QDate& date, int qty)
    {
        test::addItem(db(), QStringLiteral("F-7"), QStringLiteral("Fitting"), 12);
        db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationType = 0, ValuationCost2 = 7 WHERE ItemCode = 'F-7'"));
        reloadLists();
        const qint64 opening = db().scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = 11 AND FYID = 1"))
                                   .toLongLong();
        db().insert(QStringLiteral("StockFlow"),
                    {QStringLiteral("TranNo"), QStringLiteral("Serial"), QStringLiteral("ItemCode"),
                     QStringLiteral("StockIn"), QStringLiteral("ItemValue")},
                    {opening, 2, QStringLiteral("F-7"), 5, 35});
        shell::refreshLineCopies(db(), opening);
        documents::SaleInvoice d(db(), state);
        d.newDocument();
        d.date = date;
        d.setPartyCode(QString::number(test::StarTraders));
        d.acceptEdit(0, documents::ItemDocument::ItemCodeCol, QStringLiteral("F-7"));
        d.acceptEdit(0, documents::ItemDocument::QuantityCol, QString::number(qty));
        d.recomputeTotals();
        mustSave(test::saveTyped(d, {}, nullptr));
    }

    static void mustSave(const Outcome& refused)
    {
        if (refused)
            throw std::runtime_error(refused->text.toStdString());
    }

    struct Voucher {
        QString date;
        double debit = 0;
        double credit = 0;
    };
    Voucher voucher()
    {
        const qint64 v = db().scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = 51 AND FYID = 1"))
                             .toLongLong();
        return {db().scalar(QStringLiteral("SELECT TranDate FROM Transactions WHERE TranNo = ?"), {v}).toString(),
                db().scalar(QStringLiteral("SELECT Debit FROM SubTransactions WHERE TranNo = ? AND AccCode = 13001001"), {v})
                    .toDouble(),
                db().scalar(QStringLiteral("SELECT Credit FROM SubTransactions WHERE TranNo = ? AND AccCode = 50001006"), {v})
                    .toDouble()};
    }
    double cost(const QString& column)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM StockLevel3 WHERE ItemCode = 'A-1'").arg(column)).toDouble();
    }

    // What a statement leaves: the voucher as the year was made with it and
    // the item costs as they were stored before.
    struct Kept {
        double cost1 = 0;
        double cost2 = 0;
    };
    Kept kept() { return {cost(QStringLiteral("ValuationCost1")), cost(QStringLiteral("ValuationCost2"))}; }
    void verifyLeftAsFound(const Kept& before)
    {
        QCOMPARE(voucher().date, QStringLiteral("2027-06-30"));
        QCOMPARE(voucher().debit, 0.0);
        QCOMPARE(voucher().credit, 0.0);
        QCOMPARE(cost(QStringLiteral("ValuationCost1")), before.cost1);
        QCOMPARE(cost(QStringLiteral("ValuationCost2")), before.cost2);
        KAVRI_VERIFY_CONSISTENT(book);
    }
};

// A statement's figures: each line's caption with its amount, each
// component's total ("component: Current Assets") and each side's total
// ("side: Assets"), as the print sums them.
QHash<QString, double> figures(const db::RowSet& sides, const QString& components, const QString& lines,
                               const QString& amount)
{
    QHash<QString, double> out;
    for (int s = 0; s < sides.count(); ++s) {
        const QString side = QStringLiteral("side: ") + sides.value(s, u"FSType").toString();
        out[side] += 0;
        const db::RowSet comps = shaping::chapter(sides, s, components);
        for (int c = 0; c < comps.count(); ++c) {
            const QString component = QStringLiteral("component: ") + comps.value(c, u"AccNatureTop").toString();
            out[component] += 0;
            const db::RowSet rows = shaping::chapter(comps, c, lines);
            for (int r = 0; r < rows.count(); ++r) {
                const double value = rows.value(r, amount).toDouble();
                out[rows.value(r, u"Type").toString()] += value;
                out[component] += value;
                out[side] += value;
            }
        }
    }
    for (auto it = out.begin(); it != out.end(); ++it)
        it.value() = roundMoney(it.value());
    return out;
}

// The figures of a month's end that an owner sets side by side, each read by
// the report that shows it: the journal's totals; the trial balance's
// movement less the closing stock it values at the month's last day, and
// that stock; the stock balances' value at that day and the cost of the
// month's stock out at the items' costs; the three profit reports' costs and
// sales; the income statement's income.
QHash<QString, double> monthEnd(db::Db& db, const shell::AppState& state, const reports::Period& month)
{
    QHash<QString, double> out;
    reports::JournalReport journal(db, state);
    journal.show(month);
    out[QStringLiteral("journal debits")] = journal.totalDebit();
    out[QStringLiteral("journal credits")] = journal.totalCredit();

    reports::TrialBalance tb(db, state);
    reports::TrialBalance::Request period;
    period.from = month.from;
    period.to = month.to;
    if (tb.refresh(period))
        return out;
    double closingStock = 0;
    const db::RowSet& six = tb.sixColumnRows();
    for (int i = 0; i < six.count(); ++i)
        if (six.value(i, u"AccCode").toLongLong() == reports::ClosingInventoryAcc)
            closingStock = six.value(i, u"Debits").toDouble();
    out[QStringLiteral("trial balance closing stock")] = closingStock;
    out[QStringLiteral("trial balance debits less closing stock")] = roundMoney(tb.debitTotal() - closingStock);
    out[QStringLiteral("trial balance credits less closing stock")] = roundMoney(tb.creditTotal() - closingStock);

    reports::StockBalances balances(db, state);
    reports::StockBalances::Request request;
    request.from = month.from;
    request.to = month.to;
    balances.refresh(request);
    double soldCost = 0;
    for (int i = 0; i < balances.rows().count(); ++i)
        soldCost += balances.rows().value(i, u"QtyOut").toDouble() * balances.rows().value(i, u"ValuationCost2").toDouble();
    out[QStringLiteral("stock balances value")] = balances.totalValue();
    out[QStringLiteral("stock balances cost of the stock out")] = roundMoney(soldCost);

    using reports::ProfitKind;
    const QList<std::pair<ProfitKind, QString>> kinds = {
        {ProfitKind::Invoice, QStringLiteral("invoice-wise")},
        {ProfitKind::Item, QStringLiteral("item-wise")},
        {ProfitKind::Party, QStringLiteral("party-wise")}};
    for (const auto& [kind, name] : kinds) {
        reports::ProfitReport profit(db, state, kind);
        profit.show(reports::filterConditions(reports::ProfitReport::filters(kind),
                                              {{reports::FilterKind::Period, true, true, month.from, month.to}}));
        out[name + QStringLiteral(" profit cost")] = profit.costs();
        out[name + QStringLiteral(" profit sales")] = profit.sales();
    }

    IncomeStatementModel is(db, state);
    IncomeStatementModel::Request r;
    r.period = IncomeStatementModel::Period::FromTo;
    r.from = month.from;
    r.to = month.to;
    if (is.build(r, test::testDay()))
        return out;
    const QHash<QString, double> shown =
        figures(is.rows(), QStringLiteral("Heads"), QStringLiteral("ChildCmd"), QStringLiteral("Diff"));
    out[QStringLiteral("income statement income")] = shown.value(QStringLiteral("Income"));
    return out;
}

using Figures = QList<std::pair<QString, double>>;

} // namespace

class StatementsTest : public QObject {
    Q_OBJECT

private slots:
    // The balance sheet by component, to date and on a date: the stock in
    // hand at the cut-off enters the assets and the profit, and both sides
    // agree.
    void theBalanceSheet_data()
    {
        QTest::addColumn<bool>("toDate");
        QTest::addColumn<QDate>("on");
        QTest::addColumn<QString>("dateLine");
        QTest::addColumn<Figures>("expected");
        // On 31 August: 8 bolts at 80.00; the year's lines up to that day.
        QTest::newRow("on a date") << false << QDate(2026, 8, 31) << "As On  August 31, 2026"
                                   << Figures{{"Cash", 1400},
                                              {"Customers", 0},
                                              {"Stock in Trade", 640},
                                              {"Banks", 0},
                                              {"component: Current Assets", 2040},
                                              {"side: Assets", 2040},
                                              {"Suppliers", 800},
                                              {"Capital & Reserves", 1160},
                                              {BalanceSheetModel::ProfitCaption, 80},
                                              {"component: Capital & Reserves", 1240},
                                              {"side: Equity & Liabilities", 2040}};
        // To date: the lines and the stock of the tests' day (6 bolts at
        // 83.75), the January bill left out.
        QTest::newRow("to date") << true << QDate() << "As On  December 15, 2026"
                                 << Figures{{"Cash", 1400},
                                            {"Customers", 600},
                                            {"Stock in Trade", 502.5},
                                            {"side: Assets", 2502.5},
                                            {"Suppliers", 1180},
                                            {BalanceSheetModel::ProfitCaption, 162.5},
                                            {"side: Equity & Liabilities", 2502.5}};
    }

    void theBalanceSheet()
    {
        QFETCH(bool, toDate);
        QFETCH(QDate, on);
        QFETCH(QString, dateLine);
        QFETCH(Figures, expected);
        StatementBook b;
        const StatementBook::Kept before = b.kept();
        BalanceSheetModel bs(b.db(), b.state);
        const Outcome refused =
            bs.build({toDate ? BalanceSheetModel::Period::ToDate : BalanceSheetModel::Period::OnDate, on}, test::testDay());
        QVERIFY2(!refused, qPrintable(refused ? refused->text : QString()));
        QCOMPARE(bs.dateLine(), dateLine);
        const QHash<QString, double> shown =
            figures(bs.rows(), QStringLiteral("NatureCmd"), QStringLiteral("DetailCmd"), QStringLiteral("Balance"));
        for (const auto& [caption, amount] : expected) {
            QVERIFY2(shown.contains(caption), qPrintable(caption));
            QCOMPARE(shown.value(caption), amount);
        }
        b.verifyLeftAsFound(before);
    }

    // The balance sheet's rows: every main type of the two sides, a zero
    // one too, and the profit under component 30, the profit last; the
    // scratch table they are read from keeps nothing afterwards.
    void theBalanceSheetsRows()
    {
        StatementBook b;
        BalanceSheetModel bs(b.db(), b.state);
        QVERIFY(!bs.build({BalanceSheetModel::Period::OnDate, QDate(2026, 8, 31)}, test::testDay()));
        QVERIFY(!bs.build({BalanceSheetModel::Period::OnDate, QDate(2026, 8, 31)}, test::testDay()));
        db::RowSet rows(QStringList{"TypeID", "NatureID", "Type", "Balance"});
        for (int side = 0; side < bs.rows().count(); ++side) {
            const db::RowSet components = shaping::chapter(bs.rows(), side, u"NatureCmd");
            for (int c = 0; c < components.count(); ++c) {
                const db::RowSet lines = shaping::chapter(components, c, u"DetailCmd");
                for (int i = 0; i < lines.count(); ++i)
                    rows.addRow({lines.value(i, u"TypeID"), lines.value(i, u"NatureID"), lines.value(i, u"Type"),
                                 lines.value(i, u"Balance")});
            }
        }
        QStringList types;
        for (int i = 0; i < rows.count(); ++i)
            types << rows.value(i, u"TypeID").toString();
        QCOMPARE(types, (QStringList{"100", "110", "120", "130", "140", "210", "220", "320", "9999"}));
        QCOMPARE(rows.value(8, u"NatureID").toInt(), 30);
        QCOMPARE(rows.value(8, u"Type").toString(), QStringLiteral("Profit / (Loss) For The Period"));
        QCOMPARE(rows.value(8, u"Balance").toDouble(), 80.0);
        QCOMPARE(rows.value(1, u"Balance").toDouble(), 0.0);
        QCOMPARE(b.db().scalar(QStringLiteral("SELECT COUNT(*) FROM TempBS")).toInt(), 0);
        const db::RowSet capital = shaping::chapter(shaping::chapter(bs.rows(), 1, u"NatureCmd"), 2, u"DetailCmd");
        QCOMPARE(capital.count(), 2);
        QCOMPARE(capital.value(1, u"TypeID").toInt(), 9999);
    }

    // The income statement by component: to date, up to a date, and for a
    // period, whose opening stock (valued at the costs before its first day)
    // is charged to the cost of sales while the voucher holds the stock in
    // hand at the period's end.
    void theIncomeStatement_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("dateLine");
        QTest::addColumn<double>("openingStock");
        QTest::addColumn<Figures>("expected");
        QTest::newRow("to date") << int(IncomeStatementModel::Period::ToDate) << QDate() << QDate()
                                 << "For The Period Ended On  December 15, 2026" << 0.0
                                 << Figures{{"Income", 1000},
                                            {"Purchases & Cost of Sales", -837.5},
                                            {"Selling & Distribution Expenses", 0},
                                            {"side: Revenue", 1000},
                                            {"side: Cost of Sales & Expenses", -837.5}};
        QTest::newRow("up to a date") << int(IncomeStatementModel::Period::Upto) << QDate() << QDate(2026, 8, 31)
                                      << "For The Period Ended On  August 31, 2026" << 0.0
                                      << Figures{{"Income", 400},
                                                 {"Purchases & Cost of Sales", -320},
                                                 {"component: Cost of Sales", -320}};
        // 8 bolts at 80.00 before September, 6 at 83.75 at the end of October.
        QTest::newRow("a period") << int(IncomeStatementModel::Period::FromTo) << QDate(2026, 9, 1)
                                  << QDate(2026, 10, 31) << "For The Period From  September 01, 2026  To  October 31, 2026"
                                  << 640.0
                                  << Figures{{"Income", 600}, {"Purchases & Cost of Sales", -517.5}};
        // From the year's first day: the opening voucher's stock opens the
        // period, its ledger lines lie before it.
        QTest::newRow("a period from the first day") << int(IncomeStatementModel::Period::FromTo) << QDate(2026, 7, 1)
                                                     << QDate(2026, 8, 31)
                                                     << "For The Period From  July 01, 2026  To  August 31, 2026"
                                                     << 160.0
                                                     << Figures{{"Income", 400}, {"Purchases & Cost of Sales", -320}};
        QTest::newRow("one day") << int(IncomeStatementModel::Period::FromTo) << QDate(2026, 10, 15)
                                 << QDate(2026, 10, 15) << "For The Period From  October 15, 2026  To  October 15, 2026"
                                 << 1005.0
                                 << Figures{{"Income", 600}, {"Purchases & Cost of Sales", -502.5}};
    }

    void theIncomeStatement()
    {
        QFETCH(int, period);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, dateLine);
        QFETCH(double, openingStock);
        QFETCH(Figures, expected);
        StatementBook b;
        const StatementBook::Kept before = b.kept();
        IncomeStatementModel is(b.db(), b.state);
        IncomeStatementModel::Request r;
        r.period = IncomeStatementModel::Period(period);
        r.upto = to;
        r.from = from;
        r.to = to;
        const Outcome refused = is.build(r, test::testDay());
        QVERIFY2(!refused, qPrintable(refused ? refused->text : QString()));
        QCOMPARE(is.dateLine(), dateLine);
        QCOMPARE(is.openingStock(), openingStock);
        const QHash<QString, double> shown =
            figures(is.rows(), QStringLiteral("Heads"), QStringLiteral("ChildCmd"), QStringLiteral("Diff"));
        for (const auto& [caption, amount] : expected) {
            QVERIFY2(shown.contains(caption), qPrintable(caption));
            QCOMPARE(shown.value(caption), amount);
        }
        QCOMPARE(is.netProfit(), roundMoney(shown.value(QStringLiteral("side: Revenue"))
                                            + shown.value(QStringLiteral("side: Cost of Sales & Expenses"))));
        b.verifyLeftAsFound(before);
    }

    // The profit of the income statement is the balance sheet's profit row
    // on the same day.
    void theProfitIsTheSameInBothStatements()
    {
        StatementBook b;
        BalanceSheetModel bs(b.db(), b.state);
        IncomeStatementModel is(b.db(), b.state);
        QVERIFY(!bs.build({BalanceSheetModel::Period::OnDate, QDate(2026, 9, 30)}, test::testDay()));
        IncomeStatementModel::Request r;
        r.period = IncomeStatementModel::Period::Upto;
        r.upto = QDate(2026, 9, 30);
        QVERIFY(!is.build(r, test::testDay()));
        QCOMPARE(is.netProfit(), bs.profit());
    }

    // After the year has ended, "to date" stands on the year's last day.
    void toDateAfterTheYear()
    {
        StatementBook b;
        BalanceSheetModel bs(b.db(), b.state);
        QVERIFY(!bs.build({BalanceSheetModel::Period::ToDate, {}}, QDate(2027, 9, 1)));
        QCOMPARE(bs.dateLine(), QStringLiteral("As On  June 30, 2027"));
        const auto shown =
            figures(bs.rows(), QStringLiteral("NatureCmd"), QStringLiteral("DetailCmd"), QStringLiteral("Balance"));
        QCOMPARE(shown.value(QStringLiteral("Stock in Trade")), 10 * 86.0);
    }

    // The statements and the trial balance read the closing stock of their
    // own cut-off and leave the book as they found it: the journal of a
    // month reads the same after a balance sheet on a day of that month, one
    // of another month, an income statement and a trial balance.
    void reportsLeaveTheJournalAsItWas()
    {
        StatementBook b;
        const reports::Period october{QDate(2026, 10, 1), QDate(2026, 10, 31)};
        const QStringList before = journalOf(b.db(), b.state, october);
        QVERIFY(before.size() > 1);
        const StatementBook::Kept kept = b.kept();
        BalanceSheetModel bs(b.db(), b.state);
        QVERIFY(!bs.build({BalanceSheetModel::Period::OnDate, QDate(2026, 10, 20)}, test::testDay()));
        QCOMPARE(journalOf(b.db(), b.state, october), before);
        QVERIFY(!bs.build({BalanceSheetModel::Period::OnDate, QDate(2026, 8, 31)}, test::testDay()));
        QCOMPARE(journalOf(b.db(), b.state, october), before);
        IncomeStatementModel::Request r;
        r.period = IncomeStatementModel::Period::Upto;
        r.upto = QDate(2026, 10, 31);
        QVERIFY(!IncomeStatementModel(b.db(), b.state).build(r, test::testDay()));
        QCOMPARE(journalOf(b.db(), b.state, october), before);
        reports::TrialBalance tb(b.db(), b.state);
        reports::TrialBalance::Request period;
        period.from = october.from;
        period.to = october.to;
        QVERIFY(!tb.refresh(period));
        QCOMPARE(journalOf(b.db(), b.state, october), before);
        // The trial balance's period movement counts the stock it valued at
        // its last date, which the book does not keep.
        QCOMPARE(tb.debitTotal(), tb.creditTotal());
        b.verifyLeftAsFound(kept);
    }

    // A month's end on a year typed through the documents, the costs stored
    // as the cost timer stores them: every pair of figures that should agree
    // does, in a month of a sale and its receipt, one of a bill and no sale,
    // and one of sales of a weighted-cost item and of a fixed-cost one.
    void aMonthEndsFiguresAgree_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QString>("one");
        QTest::addColumn<QString>("other");
        QTest::addColumn<double>("expected");
        const QList<std::tuple<const char*, const char*, const char*>> pairs = {
            {"journal debits = trial balance debits", "journal debits", "trial balance debits less closing stock"},
            {"journal credits = trial balance credits", "journal credits", "trial balance credits less closing stock"},
            {"closing stock = stock balances value", "trial balance closing stock", "stock balances value"},
            {"invoice-wise cost = stock cost", "invoice-wise profit cost", "stock balances cost of the stock out"},
            {"item-wise cost = stock cost", "item-wise profit cost", "stock balances cost of the stock out"},
            {"party-wise cost = stock cost", "party-wise profit cost", "stock balances cost of the stock out"},
            {"invoice-wise sales = income", "invoice-wise profit sales", "income statement income"},
            {"item-wise sales = income", "item-wise profit sales", "income statement income"},
            {"party-wise sales = income", "party-wise profit sales", "income statement income"},
        };
        // The bolts cost 83.75 as the cost timer stores it (1,340.00 for 16
        // bought by the tests' day), the fixed-cost fittings 7.00 with 5 from
        // the year's opening and none bought. August: 4 bolts sold for
        // 400.00 and the receipt, 8 bolts left; September: 4 bolts bought at
        // 95.00, 12 left; October: 6 bolts sold for 600.00 and 2 fittings
        // for 24.00, 6 bolts and 3 fittings left.
        const QList<std::pair<QDate, QList<double>>> months = {
            {QDate(2026, 8, 1), {800, 800, 705, 335, 335, 335, 400, 400, 400}},
            {QDate(2026, 9, 1), {380, 380, 1040, 0, 0, 0, 0, 0, 0}},
            {QDate(2026, 10, 1), {624, 624, 523.5, 516.5, 516.5, 516.5, 624, 624, 624}},
        };
        for (const auto& [first, amounts] : months) {
            for (int i = 0; i < int(pairs.size()); ++i) {
                const auto& [name, one, other] = pairs[i];
                QTest::addRow("%s, %s", qPrintable(first.toString(QStringLiteral("MMMM"))), name)
                    << first << one << other << amounts.value(i);
            }
        }
    }

    void aMonthEndsFiguresAgree()
    {
        QFETCH(QDate, first);
        QFETCH(QString, one);
        QFETCH(QString, other);
        QFETCH(double, expected);
        StatementBook b;
        b.sellFittings(QDate(2026, 10, 20), 2);
        shell::refreshWeightedCosts(b.db(), b.state.CurrentFYID, test::testDay());
        const QHash<QString, double> f = monthEnd(b.db(), b.state, {first, first.addMonths(1).addDays(-1)});
        QVERIFY2(f.contains(one), qPrintable(one));
        QVERIFY2(f.contains(other), qPrintable(other));
        QCOMPARE(f.value(one), f.value(other));
        QCOMPARE(f.value(one), expected);
    }

    // A cut-off outside the signed-in year and a period ending before it
    // begins are refused, and nothing is written: not the voucher, not the
    // costs, not the scratch table.
    void refusalsWriteNothing_data()
    {
        QTest::addColumn<int>("statement");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        const QString outside = QStringLiteral("The closing stock is valued on a day of the financial year. Choose a "
                                               "date from 01-07-2026 to 30-06-2027.");
        QTest::newRow("balance sheet after the year") << 0 << QDate() << QDate(2027, 7, 15) << "Closing Stock" << outside;
        QTest::newRow("income statement up to a day before the year")
            << 1 << QDate() << QDate(2026, 6, 30) << "Closing Stock" << outside;
        QTest::newRow("a period ending before it begins")
            << 2 << QDate(2026, 10, 2) << QDate(2026, 10, 1) << "Invalid Date"
            << "The ending date should be greater than the beginning date.";
    }

    void refusalsWriteNothing()
    {
        QFETCH(int, statement);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, title);
        QFETCH(QString, message);
        StatementBook b;
        b.db().exec(QStringLiteral("INSERT INTO TempBS (TypeID, NatureID, Type, Balance) VALUES (1, 10, 'Kept', 5)"));
        b.db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 2"));
        Outcome refused;
        if (statement == 0) {
            refused = BalanceSheetModel(b.db(), b.state).build({BalanceSheetModel::Period::OnDate, to}, test::testDay());
        } else {
            IncomeStatementModel::Request r;
            r.period = statement == 1 ? IncomeStatementModel::Period::Upto : IncomeStatementModel::Period::FromTo;
            r.upto = to;
            r.from = from;
            r.to = to;
            refused = IncomeStatementModel(b.db(), b.state).build(r, test::testDay());
        }
        QVERIFY(refused);
        QCOMPARE(refused->title, title);
        QCOMPARE(refused->text, message);
        QCOMPARE(b.voucher().date, QStringLiteral("2027-06-30"));
        QCOMPARE(b.voucher().debit, 0.0);
        QCOMPARE(b.cost(QStringLiteral("ValuationCost2")), 2.0);
        QCOMPARE(b.db().scalar(QStringLiteral("SELECT Type FROM TempBS")).toString(), QStringLiteral("Kept"));
    }
};

KAVRI_GUILESS_TEST_MAIN(StatementsTest)
#include "tst_statements.moc"
