#include "reports/common/progress.h"
#include "reports/common/rowsource.h"
#include "reports/stock/itemledger.h"
#include "reports/stock/manyitemledgers.h"
#include "reports/stock/productserials.h"
#include "reports/stock/stockbalances.h"
#include "reports/stockbook.h"
#include "platform/shaping/shape.h"
#include "support/testbook.h"

#include <QtTest>

using namespace kavri;
using reports::ItemLedger;
using reports::ManyItemLedgers;
using reports::StockBalances;
using test::StockBook;

Q_DECLARE_METATYPE(kavri::reports::ItemLedger::Request)
Q_DECLARE_METATYPE(kavri::reports::StockBalances::Request)

namespace {

ItemLedger::Request ledgerOf(const QString& item, std::optional<qint64> location = {}, QDate from = {}, QDate to = {})
{
    ItemLedger::Request r;
    r.itemCode = item;
    r.itemName = item;
    r.location = location;
    r.period = from.isValid();
    r.from = from;
    r.to = to;
    return r;
}

// The rows of a ledger as "date in out balance" texts.
QStringList ledgerLines(ItemLedger& ledger)
{
    QStringList out;
    reports::NoProgress progress;
    ledger.rows().forEachPage(
        [&](const db::RowSet& page) {
            for (int i = 0; i < page.count(); ++i)
                out << QStringLiteral("%1 %2 %3 %4")
                           .arg(page.value(i, u"TranDate").toString(), QString::number(page.value(i, u"StockIn").toDouble()),
                                QString::number(page.value(i, u"StockOut").toDouble()),
                                QString::number(page.value(i, u"Balance").toDouble()));
        },
        progress);
    return out;
}

StockBalances::Request balancesOf(QDate from = QDate(2026, 8, 1), QDate to = QDate(2026, 12, 31))
{
    StockBalances::Request r;
    r.from = from;
    r.to = to;
    return r;
}

// The balance rows as "code op in out close value" texts.
QStringList balanceLines(const db::RowSet& rows)
{
    QStringList out;
    for (int i = 0; i < rows.count(); ++i)
        out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                   .arg(rows.value(i, u"ItemCode").toString())
                   .arg(rows.value(i, u"OpBal").toDouble())
                   .arg(rows.value(i, u"QtyIn").toDouble())
                   .arg(rows.value(i, u"QtyOut").toDouble())
                   .arg(rows.value(i, u"ClBal").toDouble())
                   .arg(rows.value(i, u"ItemValues").toDouble());
    return out;
}

} // namespace

class StockReportsTest : public QObject {
    Q_OBJECT

private slots:
    // The ledger of an item over the year and over periods: the brought-
    // forward quantity and the listed lines count the same documents and
    // locations (cancelled documents, documents that move no stock, lines
    // without a location and other years count nowhere), so the running
    // balance goes on without a jump.
    void anItemsLedger_data()
    {
        QTest::addColumn<ItemLedger::Request>("request");
        QTest::addColumn<QString>("broughtForward");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<double>("totalIn");
        QTest::addColumn<double>("totalOut");
        QTest::newRow("the whole year, every location")
            << ledgerOf(QStringLiteral("A")) << QString()
            << QStringList{"2026-06-30 5 0 5", "2026-08-01 10 0 15", "2026-08-01 2 0 17", "2026-09-15 0 4 13",
                           "2026-09-15 0 1 12"}
            << 17.0 << 5.0;
        QTest::newRow("a period after the purchases")
            << ledgerOf(QStringLiteral("A"), {}, QDate(2026, 8, 2), QDate(2027, 6, 30)) << QStringLiteral("17.00")
            << QStringList{"2026-09-15 0 4 13", "2026-09-15 0 1 12"} << 0.0 << 5.0;
        QTest::newRow("a period at the main store")
            << ledgerOf(QStringLiteral("A"), test::StockBook::Main, QDate(2026, 8, 2), QDate(2027, 6, 30))
            << QStringLiteral("15.00") << QStringList{"2026-09-15 0 4 11", "2026-09-15 0 1 10"} << 0.0 << 5.0;
        QTest::newRow("from the year's first day: the opening voucher brought forward")
            << ledgerOf(QStringLiteral("A"), {}, QDate(2026, 7, 1), QDate(2026, 8, 31)) << QStringLiteral("5.00")
            << QStringList{"2026-08-01 10 0 15", "2026-08-01 2 0 17"} << 12.0 << 0.0;
        QTest::newRow("nothing before the period at the shop")
            << ledgerOf(QStringLiteral("A"), test::StockBook::Shop, QDate(2026, 7, 1), QDate(2026, 12, 31)) << QString()
            << QStringList{"2026-08-01 2 0 2"} << 2.0 << 0.0;
        QTest::newRow("a first date after the last")
            << ledgerOf(QStringLiteral("A"), {}, QDate(2026, 9, 1), QDate(2026, 8, 1)) << QStringLiteral("17.00")
            << QStringList{} << 0.0 << 0.0;
        QTest::newRow("a service is built like any item")
            << ledgerOf(QStringLiteral("FIT")) << QString() << QStringList{"2026-09-15 5 0 5"} << 5.0 << 0.0;
        QTest::newRow("an item without lines")
            << ledgerOf(QStringLiteral("NONE"), {}, QDate(2026, 8, 1), QDate(2026, 9, 1)) << QString() << QStringList{}
            << 0.0 << 0.0;
    }

    void anItemsLedger()
    {
        QFETCH(ItemLedger::Request, request);
        QFETCH(QString, broughtForward);
        QFETCH(QStringList, lines);
        QFETCH(double, totalIn);
        QFETCH(double, totalOut);
        StockBook b;
        ItemLedger ledger(b.db(), b.state);
        ledger.show(request);
        QCOMPARE(ledger.broughtForwardText(), broughtForward);
        QCOMPARE(ledger.broughtForwardCaption().isEmpty(), broughtForward.isEmpty());
        QCOMPARE(ledgerLines(ledger), lines);
        QCOMPARE(ledger.lineCount(), lines.size());
        QCOMPARE(ledger.totalIn(), totalIn);
        QCOMPARE(ledger.totalOut(), totalOut);
        QCOMPARE(ledger.closingBalance(), ledger.broughtForward() + totalIn - totalOut);
    }

    // A ledger longer than a page: a page read on its own, after the lines
    // before it summed in the index, carries the balance that reading every
    // page in turn gives; lines of one day keep the order they were stored in.
    void aPageReadOnItsOwnGoesOnFromTheLinesBefore()
    {
        StockBook b;
        {
            auto tx = b.db().transaction();
            for (int i = 0; i < 450; ++i) {
                const qint64 doc = b.post(i % 3 ? 32 : 22, QDate(2026, 10, 1).addDays(i / 100), {});
                b.line(doc, QStringLiteral("B"), i % 3 ? 0 : 3, i % 3 ? 1 : 0, StockBook::Main);
            }
            tx.commit();
        }
        ItemLedger inTurn(b.db(), b.state);
        inTurn.show(ledgerOf(QStringLiteral("B")));
        const QStringList all = ledgerLines(inTurn);
        QCOMPARE(all.size(), 452);
        ItemLedger jumped(b.db(), b.state);
        jumped.show(ledgerOf(QStringLiteral("B")));
        for (int row : {430, 250, 0, 451}) {
            const QString expected = all[row].section(QLatin1Char(' '), 3);
            QCOMPARE(QString::number(jumped.rows().value(row, u"Balance").toDouble()), expected);
        }
        QCOMPARE(QString::number(inTurn.closingBalance()), all.last().section(QLatin1Char(' '), 3));
    }

    // The checks of Display, Print and Excel, in their order and words.
    void theLedgersChecks()
    {
        using C = ItemLedger::Command;
        QCOMPARE(ItemLedger::check({}, true, false, C::View)->failure,
                 (Failure{"Invalid Item", "Select a valid inventory item to view ledger."}));
        QCOMPARE(ItemLedger::check({}, false, false, C::Print)->failure,
                 (Failure{"Invalid Item", "Select a valid inventory item to print ledger."}));
        QCOMPARE(ItemLedger::check(QStringLiteral("A"), true, false, C::View)->failure,
                 (Failure{"Invalid Location", "Select a correct location of inventory."}));
        QVERIFY(!ItemLedger::check(QStringLiteral("A"), true, true, C::Print));
        QVERIFY(!ItemLedger::check(QStringLiteral("A"), false, false, C::View));
    }

    // The heading of a whole-year ledger is ended on today, or on the year's
    // last day once the year has ended.
    void thePeriodLines()
    {
        StockBook b;
        ItemLedger ledger(b.db(), b.state);
        ledger.show(ledgerOf(QStringLiteral("A")));
        QCOMPARE(ledger.printPeriodLine(QDate(2026, 12, 20)), QStringLiteral("Ledger For The Period Ended On  December 20, 2026"));
        QCOMPARE(ledger.sheetPeriodLine(QDate(2028, 1, 5)), QStringLiteral("Ledger For The Period Ended On June 30, 2027"));
        ledger.show(ledgerOf(QStringLiteral("A"), StockBook::Shop, QDate(2026, 8, 1), QDate(2026, 8, 31)));
        QCOMPARE(ledger.printPeriodLine({}), QStringLiteral("Ledger For The Period From  August 01, 2026  To  August 31, 2026"));
        QCOMPARE(ledger.locationLine(), QStringLiteral("Inventory Location: "));
    }

    // The balances of the small book by each selection: an item is listed
    // when any of its quantities is not zero (B bought and sold out), never a
    // service; the value is the closing quantity at the stored cost. Without
    // a location every counted line counts, a line without one too (A's
    // sale of 3 on 3 October).
    void theBalancesBySelection_data()
    {
        QTest::addColumn<StockBalances::Request>("request");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<double>("total");
        StockBalances::Request r = balancesOf();
        QTest::newRow("all items") << r << QStringList{"A 5 12 8 9 90", "B 0 4 4 0 0", "C 0 3 0 3 12"} << 102.0;
        r = balancesOf(QDate(2026, 7, 1));
        QTest::newRow("from the year's first day") << r << QStringList{"A 5 12 8 9 90", "B 0 4 4 0 0", "C 0 3 0 3 12"}
                                                    << 102.0;
        r = balancesOf(QDate(2026, 9, 16), QDate(2026, 9, 30));
        QTest::newRow("a period in September") << r << QStringList{"A 12 0 0 12 120", "B 0 4 0 4 10"} << 130.0;
        r = balancesOf();
        r.selection = StockBalances::Selection::Category;
        r.category = QStringLiteral("HW");
        QTest::newRow("a category") << r << QStringList{"C 0 3 0 3 12"} << 12.0;
        r.category = QStringLiteral("GEN");
        r.subCategoryTicked = true;
        r.subCategory = QStringLiteral("GEN01");
        QTest::newRow("a sub-category") << r << QStringList{"A 5 12 8 9 90", "B 0 4 4 0 0"} << 90.0;
        r = balancesOf();
        r.selection = StockBalances::Selection::Range;
        r.codeFrom = QStringLiteral("b");
        r.codeTo = QStringLiteral("FIT");
        QTest::newRow("a range, services left out") << r << QStringList{"B 0 4 4 0 0", "C 0 3 0 3 12"} << 12.0;
        r = balancesOf();
        r.brandTicked = true;
        r.brand = 2;
        QTest::newRow("a brand") << r << QStringList{"C 0 3 0 3 12"} << 12.0;
        r = balancesOf();
        r.locationTicked = true;
        r.location = StockBook::Shop;
        QTest::newRow("a location") << r << QStringList{"A 0 2 0 2 20", "C 0 3 0 3 12"} << 32.0;
        r = balancesOf(QDate(2026, 10, 1), QDate(2026, 9, 1));
        QTest::newRow("a first date after the last") << r << QStringList{"A 12 0 -5 17 170", "B 4 -4 0 0 0"} << 170.0;
        // A period reaching past the year lists the year's lines dated in
        // it (the next year's purchase of A counts nowhere); one wholly after
        // the year the stock the year ends with, unmoved; one wholly before
        // it nothing.
        r = balancesOf(QDate(2026, 9, 16), QDate(2027, 12, 31));
        QTest::newRow("a period past the year's end") << r << QStringList{"A 12 0 3 9 90", "B 0 4 4 0 0", "C 0 3 0 3 12"}
                                                      << 102.0;
        r = balancesOf(QDate(2027, 7, 1), QDate(2027, 12, 31));
        QTest::newRow("a period wholly after the year") << r << QStringList{"A 9 0 0 9 90", "C 3 0 0 3 12"} << 102.0;
        r = balancesOf(QDate(2025, 7, 1), QDate(2026, 6, 29));
        QTest::newRow("a period wholly before the year") << r << QStringList{} << 0.0;
    }

    void theBalancesBySelection()
    {
        QFETCH(StockBalances::Request, request);
        QFETCH(QStringList, rows);
        QFETCH(double, total);
        StockBook b;
        StockBalances balances(b.db(), b.state);
        balances.refresh(request);
        QCOMPARE(balanceLines(balances.rows()), rows);
        QCOMPARE(balances.totalValue(), total);
        QCOMPARE(StockBalances::totalText(balances.totalValue()), QString::number(total, 'f', 2));
    }

    // A negative closing quantity is listed with a negative value.
    void aNegativeClosingQuantity()
    {
        StockBook b;
        b.line(b.post(32, QDate(2026, 12, 1), {}), QStringLiteral("C"), 0, 5, StockBook::Shop);
        StockBalances balances(b.db(), b.state);
        balances.refresh(balancesOf());
        QCOMPARE(balanceLines(balances.rows()).last(), QStringLiteral("C 0 3 5 -2 -8"));
        QCOMPARE(StockBalances::totalText(balances.totalValue()), QStringLiteral("82.00"));
        QCOMPARE(StockBalances::totalText(-8), QStringLiteral(" (8.00)"));
    }

    // The checks of the three commands, in order and in their words.
    void theBalancesChecks_data()
    {
        QTest::addColumn<StockBalances::Request>("request");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        using S = StockBalances::Selection;
        using C = StockBalances::Command;
        StockBalances::Request r = balancesOf();
        r.selection = S::Category;
        QTest::newRow("no category") << r << int(C::Display) << "Select Category"
                                     << "Select an inventory category to view balances.";
        QTest::newRow("no category, print") << r << int(C::Print) << "Select Category"
                                            << "Select an inventory category to print balances.";
        r.subCategoryTicked = true;
        QTest::newRow("no sub-category") << r << int(C::Excel) << "Select Sub Inventory Category"
                                         << "Select sub inventory category to view balances.";
        r.category = QStringLiteral("GEN");
        QTest::newRow("a print looks at the category only") << r << int(C::Print) << "" << "";
        r = balancesOf();
        r.selection = S::Range;
        QTest::newRow("no first code") << r << int(C::Display) << "Select Item Code" << "Select item code to start from.";
        r.codeFrom = QStringLiteral("B");
        QTest::newRow("no last code") << r << int(C::Print) << "Select Item Code" << "Select item code to end at.";
        r.codeTo = QStringLiteral("a");
        QTest::newRow("a first code after the last") << r << int(C::Display) << "Select Item Code"
                                                     << "The item code to start from comes after the item code to end at.";
        r = balancesOf();
        r.brandTicked = true;
        QTest::newRow("no brand") << r << int(C::Display) << "Select Brand Name" << "Select brand name to view balances.";
        QTest::newRow("no brand, print") << r << int(C::Print) << "Select Brand Name"
                                         << "Select brand name to print balances.";
        r = balancesOf();
        r.locationTicked = true;
        QTest::newRow("no location") << r << int(C::Print) << "Select Location" << "Select a correct location of inventory.";
        // Any period is taken, one the year does not hold or one ending
        // before it begins too: the window shows no message of its own.
        QTest::newRow("a first date after the year") << balancesOf(QDate(2027, 7, 1), QDate(2027, 7, 31))
                                                     << int(C::Display) << "" << "";
        QTest::newRow("a last date after the year") << balancesOf(QDate(2027, 6, 1), QDate(2027, 7, 1))
                                                    << int(C::Print) << "" << "";
        QTest::newRow("a first date before the year") << balancesOf(QDate(2026, 6, 30), QDate(2026, 7, 31))
                                                      << int(C::Excel) << "" << "";
        QTest::newRow("a period ending before it begins")
            << balancesOf(QDate(2026, 9, 1), QDate(2026, 8, 31)) << int(C::Display) << "" << "";
        QTest::newRow("the whole year") << balancesOf(QDate(2026, 7, 1), QDate(2027, 6, 30)) << int(C::Display) << ""
                                        << "";
    }

    void theBalancesChecks()
    {
        QFETCH(StockBalances::Request, request);
        QFETCH(int, command);
        QFETCH(QString, title);
        QFETCH(QString, text);
        test::StockBook b;
        const auto refusal = StockBalances::check(request, StockBalances::Command(command));
        QCOMPARE(refusal ? refusal->failure : Failure{}, (Failure{title, text}));
    }

    // The grouped print holds the grid's rows under their sub-category under
    // their category; the range print holds them as they are.
    void thePrintedBalancesHoldTheGridsRows()
    {
        StockBook b;
        StockBalances balances(b.db(), b.state);
        balances.refresh(balancesOf());
        const db::RowSet grouped = balances.printRows();
        QStringList printed;
        for (int c = 0; c < grouped.count(); ++c) {
            const db::RowSet subs = shaping::chapter(grouped, c, u"level2");
            for (int s = 0; s < subs.count(); ++s) {
                const db::RowSet items = shaping::chapter(subs, s, u"level3");
                for (int i = 0; i < items.count(); ++i)
                    printed << grouped.value(c, u"CatID").toString() + QLatin1Char('/')
                                   + subs.value(s, u"SubCatID").toString() + QLatin1Char('/')
                                   + items.value(i, u"ItemCode").toString();
            }
        }
        QCOMPARE(printed, (QStringList{"GEN/GEN01/A", "GEN/GEN01/B", "HW/HW01/C"}));
        QCOMPARE(StockBalances::printLayout(true, balances.printsGrouped()), QStringLiteral("StockBalRpt2"));
        StockBalances::Request range = balancesOf();
        range.selection = StockBalances::Selection::Range;
        range.codeFrom = QStringLiteral("A");
        range.codeTo = QStringLiteral("C");
        balances.refresh(range);
        QCOMPARE(balances.printRows().count(), 3);
        QCOMPARE(StockBalances::printLayout(false, balances.printsGrouped()), QStringLiteral("StockBalRptRange"));
        QCOMPARE(balances.brandLine(), QStringLiteral("All Brands"));
        QCOMPARE(balances.locationLine(), QStringLiteral("All Inventory Locations"));
        QCOMPARE(balances.printPeriodLine(), QStringLiteral("From  August 01, 2026  To  December 31, 2026"));
    }

    // The typed serial is found anywhere in a line's serials, letter case
    // aside, in cancelled documents and documents that move no stock too,
    // never in another year; a % is a character like any other.
    void theSerialSearch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("part of a serial") << "12"
                                          << QStringList{"PB 1 A", "SI 1 A", "SI 2 A"};
        QTest::newRow("another serial of the line") << "a120" << QStringList{"PB 1 A"};
        QTest::newRow("a percent sign is a character") << "%" << QStringList{"PO 1 A"};
        QTest::newRow("an underscore is a character") << "_" << QStringList{};
        QTest::newRow("nothing matches") << "ZZZ" << QStringList{};
    }

    void theSerialSearch()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        StockBook b;
        const db::RowSet rows = reports::ProductSerials::search(b.db(), b.state.CurrentFYID, typed);
        QStringList got;
        for (int i = 0; i < rows.count(); ++i)
            got << rows.value(i, u"TranRefShort").toString() + QLatin1Char(' ') + rows.value(i, u"ItemCode").toString();
        QCOMPARE(got, found);
        QCOMPARE(reports::ProductSerials::countText(rows.count()), QString::number(found.size()) + " Records Found.");
        QCOMPARE(reports::ProductSerials::daysText(QDate(2026, 12, 20), QDate(2026, 12, 15)),
                 QStringLiteral("No of days Passed -5"));
    }

    // The running quantities a print stores: per item from the year's first
    // line in date and line order, in one statement; lines of cancelled
    // documents, of documents that move no stock and of other years are not
    // printed. They are the print's working rows: the book's lines keep
    // theirs.
    void theRunningQuantitiesAreThePrintsOwnRows()
    {
        StockBook b;
        b.db().exec(QStringLiteral("UPDATE StockFlow SET Balance = -1"));
        ManyItemLedgers many(b.db(), b.state);
        ManyItemLedgers::Request all;
        all.from = b.state.FYStartDate;
        all.to = b.state.FYEndDate;
        many.storeBalances(all);
        const db::RowSet items = many.printRows();
        QStringList got;
        for (int i = 0; i < items.count(); ++i) {
            const db::RowSet lines = shaping::chapter(items, i, u"ChildCmd");
            for (int l = 0; items.value(i, u"ItemCode").toString() == QLatin1String("A") && l < lines.count(); ++l)
                got << lines.value(l, u"TranDate").toString() + QLatin1Char(' ')
                           + QString::number(lines.value(l, u"Balance").toDouble());
        }
        QCOMPARE(got, (QStringList{"2026-06-30 5", "2026-08-01 15", "2026-08-01 17", "2026-09-15 13", "2026-09-15 12",
                                   "2026-10-03 9"}));
        QCOMPARE(b.db().scalar(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE Balance <> -1")).toInt(), 0);
        KAVRI_VERIFY_CONSISTENT(b.book);
    }

    // The print stores its working rows a few items at a time, as it
    // reaches them: it reads the same rows, in the same order, as those
    // stored at once, and its progress counts them truthfully.
    void aPrintOfManyLedgersStoredAPartAtATimeReadsTheRowsStoredAtOnce_data()
    {
        QTest::addColumn<int>("partRows");
        QTest::addColumn<bool>("period");
        QTest::newRow("an item a part") << 1 << false;
        QTest::newRow("parts of four rows") << 4 << false;
        QTest::newRow("a period, parts of two rows") << 2 << true;
    }

    void aPrintOfManyLedgersStoredAPartAtATimeReadsTheRowsStoredAtOnce()
    {
        QFETCH(int, partRows);
        QFETCH(bool, period);
        StockBook b;
        ManyItemLedgers many(b.db(), b.state);
        ManyItemLedgers::Request r;
        r.period = period;
        r.from = period ? QDate(2026, 8, 1) : b.state.FYStartDate;
        r.to = period ? QDate(2026, 9, 20) : b.state.FYEndDate;
        const auto readAll = [](const report::RowBatches& batches, int* done = nullptr, int* total = nullptr) {
            QList<QVariantList> rows;
            batches([&](const db::RowSet& batch, int doneNow, int totalNow) {
                // Each part numbers its rows afresh in the key the pages
                // are read by (Key0), which nothing prints.
                for (int i = 0; i < batch.count(); ++i)
                    rows << batch.rowValues(i).mid(0, batch.columnIndex(QStringLiteral("Key0")));
                if (done)
                    *done = doneNow;
                if (total)
                    *total = totalNow;
                return true;
            });
            return rows;
        };
        many.storeBalances(r);
        const QList<QVariantList> atOnce = readAll(reports::printBatches(many.lines()));
        int done = 0;
        int total = 0;
        QCOMPARE(readAll(many.printBatches(r, partRows), &done, &total), atOnce);
        QVERIFY(atOnce.size() > 5);
        QCOMPARE(done, int(atOnce.size()));
        if (!period)
            QCOMPARE(total, done);
        QVERIFY(total >= done);
    }

    // A shop's SQLite book has no planner statistics: the working rows still
    // read each item's lines through the index of its lines (not every line
    // of the year once for each item), whether of every item, over a period
    // or of a part of a print.
    void eachItemsLinesAreReadThroughTheirIndexWithoutStatistics_data()
    {
        QTest::addColumn<bool>("period");
        QTest::addColumn<bool>("inPart");
        QTest::newRow("every item, the year") << false << false;
        QTest::newRow("every item, a period") << true << false;
        QTest::newRow("a part of a print") << false << true;
    }
    void eachItemsLinesAreReadThroughTheirIndexWithoutStatistics()
    {
        QFETCH(bool, period);
        QFETCH(bool, inPart);
        StockBook b;
        if (b.db().engine() != db::Engine::Sqlite)
            QSKIP("a PostgreSQL server keeps its statistics");
        QCOMPARE(b.db().scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'")).toInt(), 0);
        ManyItemLedgers many(b.db(), b.state);
        ManyItemLedgers::Request r;
        r.period = period;
        r.from = period ? QDate(2026, 8, 1) : b.state.FYStartDate;
        r.to = b.state.FYEndDate;
        const QVariantList only = inPart ? QVariantList{QStringLiteral("A")} : QVariantList{};
        const reports::WorkingRows::Select select = many.balancesSelect(r, only);
        const QString steps = test::planSteps(b.db(), select.sql, select.params);
        const QRegularExpression joined(QStringLiteral("^SEARCH f USING (COVERING )?INDEX \\w+ \\(ItemCode=\\?.*\\) LEFT-JOIN$"),
                                        QRegularExpression::MultilineOption);
        QVERIFY2(steps.contains(joined), qPrintable(steps));
        many.storeBalances(r, only);
        QVERIFY(many.lines().count() > 0);
    }

    // The print of many ledgers: every selected item, services never, with
    // its lines of the period in order, brought forward and closing.
    void thePrintOfManyLedgers()
    {
        StockBook b;
        ManyItemLedgers many(b.db(), b.state);
        ManyItemLedgers::Request r;
        r.period = true;
        r.from = QDate(2026, 9, 1);
        r.to = QDate(2026, 9, 30);
        many.storeBalances(r);
        const db::RowSet items = many.printRows();
        QStringList got;
        for (int i = 0; i < items.count(); ++i) {
            const db::RowSet lines = shaping::chapter(items, i, u"ChildCmd");
            got << QStringLiteral("%1 %2 %3 %4")
                       .arg(items.value(i, u"InvName").toString())
                       .arg(items.value(i, u"OpBalance").toDouble())
                       .arg(lines.count())
                       .arg(items.value(i, u"ClBalance").toDouble());
        }
        QCOMPARE(got, (QStringList{"A   A 17 2 12", "B   B 0 1 4", "C   C 0 0 0"}));
        ManyItemLedgers::Request categoryNotChosen;
        categoryNotChosen.selection = ManyItemLedgers::Selection::Category;
        QCOMPARE(ManyItemLedgers::check(categoryNotChosen)->failure,
                 (Failure{"Select Category", "Select correct main inventory category to print ledgers."}));
        r.selection = ManyItemLedgers::Selection::Range;
        r.codeFrom = QStringLiteral("C");
        r.codeTo = QStringLiteral("A");
        QVERIFY(!ManyItemLedgers::check(r));
        many.storeBalances(r);
        QCOMPARE(many.printRows().count(), 0);
        QCOMPARE(many.lines().count(), 0);
    }
};

KAVRI_GUILESS_TEST_MAIN(StockReportsTest)
#include "tst_stockreports.moc"
