// The analyses, the profit reports and order tracking of the signed-in year:
// the sale and purchase lines of the busiest item (its count, totals and
// first page, a page far in), the profits by invoice (first page, a page
// mid-year), by item and by party, and the tracking of the year's sale and
// purchase orders with the supplying lines of one order line.

#include "bench.h"

#include "reports/analyses/itemanalysis.h"
#include "reports/analyses/ordertracking.h"
#include "reports/analyses/profits.h"

namespace kavri::bench {

namespace {

using reports::AnalysisKind;
using reports::ProfitKind;

// Times the item analyses, profit reports and order tracking through helpers that each build a new
// report object, show it and read from it. As this happens inside the function given to time(),
// every run repeats the whole work, and the text of the last run becomes the result on the printed
// line. The busiest item is the one with the most lines of DocType 32 in the signed-in year, the
// lower code winning a tie, so repeated runs on an unchanged book pick the same item.
QString busiestItem(Book& book)
{
    return book.db
        .scalar(QStringLiteral("SELECT ItemCode FROM StockFlow WHERE DocFYID = ? AND DocType = 32"
                               " GROUP BY ItemCode ORDER BY COUNT(*) DESC, ItemCode LIMIT 1"),
                {book.state.CurrentFYID})
        .toString();
}

QString analysisPage(Book& book, AnalysisKind kind, const QString& item, bool far)
{
    reports::ItemAnalysis a(book.db, book.state, kind);
    a.show(item, {});
    // Integer arithmetic keeps the row inside the list: 9000 lines give row 6000, one line gives
    // row 0, and an empty list gives row 0 too.
    const int row = far ? a.lineCount() * 2 / 3 : 0;
    return QStringLiteral("%1 lines of %2, quantity %3, row %4: %5")
        .arg(a.lineCount())
        .arg(item)
        .arg(a.quantity(), 0, 'f', 2)
        .arg(row)
        .arg(a.rows().value(row, u"TranRefShort").toString());
}

QString profits(Book& book, ProfitKind kind, bool far)
{
    reports::ProfitReport r(book.db, book.state, kind);
    r.show({});
    // Halfway down by row count, not by date: 5001 rows give row 2500.
    const int row = far ? r.rowCount() / 2 : 0;
    return QStringLiteral("%1 rows, sales %2, cost %3, profit %4, row %5 sales %6")
        .arg(r.rowCount())
        .arg(r.sales(), 0, 'f', 2)
        .arg(r.costs(), 0, 'f', 2)
        .arg(r.profit(), 0, 'f', 2)
        .arg(row)
        .arg(r.rows().value(row, u"TSales").toDouble(), 0, 'f', 2);
}

QString tracking(Book& book, reports::OrderSide side)
{
    reports::OrderTracking t(book.db, book.state, side);
    t.show({});
    const int rows = t.rows().count();
    // Row 0 exists only when there is an order line, so an empty tracking reports 0 documents
    // without asking for one.
    const int documents = rows == 0 ? 0 : t.documents(reports::OrderTracking::orderLine(t.rows(), 0)).count();
    return QStringLiteral("%1 order lines, the first supplied by %2 lines").arg(rows).arg(documents);
}

void analyses(Book& book)
{
    // Looked up once, ahead of the cases, so its grouping query counts in none of their times.
    const QString item = busiestItem(book);
    time(book, QStringLiteral("item sale analysis of the busiest item: count, totals, first page"),
         [&] { return analysisPage(book, AnalysisKind::Sale, item, false); });
    time(book, QStringLiteral("item sale analysis of the busiest item: a page two thirds in"),
         [&] { return analysisPage(book, AnalysisKind::Sale, item, true); });
    time(book, QStringLiteral("item purchase analysis of the busiest item: count, totals, first page"),
         [&] { return analysisPage(book, AnalysisKind::Purchase, item, false); });
    // Three runs instead of the default five; report() then takes the middle one, index 3 / 2 = 1
    // of the sorted times.
    time(book, QStringLiteral("invoice-wise profit of the year: count, totals, first page"),
         [&] { return profits(book, ProfitKind::Invoice, false); }, 3);
    time(book, QStringLiteral("invoice-wise profit of the year: a page mid-year"),
         [&] { return profits(book, ProfitKind::Invoice, true); }, 3);
    time(book, QStringLiteral("item-wise profit of the year"), [&] { return profits(book, ProfitKind::Item, false); }, 3);
    time(book, QStringLiteral("party-wise profit of the year"), [&] { return profits(book, ProfitKind::Party, false); }, 3);
    time(book, QStringLiteral("sale order tracking of the year"), [&] { return tracking(book, reports::OrderSide::Sale); }, 3);
    time(book, QStringLiteral("purchase order tracking of the year"),
         [&] { return tracking(book, reports::OrderSide::Purchase); }, 3);
}

// Constructed before main() runs, which is how groups() finds it. The groups receivables and stock
// also have order 31, and std::sort promises no order among equals.
const Group group(31, QStringLiteral("analyses"), analyses);

} // namespace

} // namespace kavri::bench
