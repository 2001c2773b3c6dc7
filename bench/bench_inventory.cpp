// The item search and the list of items below their re-order level.

#include "bench.h"

#include "inventory/stock.h"

namespace kavri::bench {

namespace {

// Times item searches and re-order lists through one local helper, which turns a query into a case
// whose result is its row count.
void inventoryLists(Book& book)
{
    const int year = book.state.CurrentFYID;
    const auto rows = [&](const QString& what, const std::function<db::RowSet()>& query) {
        // The query runs here, inside the timed function, and not where the case is listed;
        // capturing it by reference holds because time() finishes every run before it returns.
        time(book, what, [&] { return QStringLiteral("%1 rows").arg(query().count()); });
    };
    rows(QStringLiteral("item search, one code"), [&] { return inventory::searchItemRows(book.db, year, QStringLiteral("IT01234")); });
    rows(QStringLiteral("item search, a brand"), [&] { return inventory::searchItemRows(book.db, year, QStringLiteral("Brand 7")); });
    rows(QStringLiteral("item search, every item"), [&] { return inventory::searchItemRows(book.db, year, QStringLiteral("Item")); });
    rows(QStringLiteral("below re-order level, all items"), [&] { return inventory::belowReorderRows(book.db, year, false); });
    rows(QStringLiteral("below re-order level, levels above 0"),
         [&] { return inventory::belowReorderRows(book.db, year, true); });
}

const Group group(50, QStringLiteral("inventory"), inventoryLists);

} // namespace

} // namespace kavri::bench
