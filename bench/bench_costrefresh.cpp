// The weighted-average cost refresh of the signed-in year.

#include "bench.h"

#include "shell/costrefresh.h"

namespace kavri::bench {

namespace {

// Times the refresh of weighted costs up to the year's last day, run five times over in the same
// book.
void costRefresh(Book& book)
{
    time(book, QStringLiteral("cost refresh of the year"), [&] {
        shell::refreshWeightedCosts(book.db, book.state.CurrentFYID, book.state.FYEndDate);
        // Counted inside the timed function, so this query is part of every measured run.
        const int costed = book.db.scalar(QStringLiteral("SELECT COUNT(*) FROM StockLevel3"
                                                         " WHERE ValuationType <> 0 AND ValuationCost2 <> 7")).toInt();
        return QStringLiteral("%1 items with a weighted cost").arg(costed);
    });
}

const Group group(40, QStringLiteral("costrefresh"), costRefresh);

} // namespace

} // namespace kavri::bench
