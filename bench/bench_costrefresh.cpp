// Times one weighted-average cost refresh on the large scratch book.
//
//   bench_costrefresh [book.sqlite]
//
// The book is built on first use (about a minute) and kept for the next run
// when a file is named; without one it lives in a temporary folder.

#include "shell/costrefresh.h"
#include "timing.h"

#include <QCoreApplication>
#include <QTemporaryDir>

using namespace kavri;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;
    auto db = largebook::open(argc > 1 ? QString::fromLocal8Bit(argv[1])
                                       : scratch.filePath(QStringLiteral("bench.sqlite")));
    bench::time(QStringLiteral("one cost refresh"), [&] {
        shell::refreshWeightedCosts(*db, 1, QDate(2027, 6, 30));
        const int costed = db->scalar(QStringLiteral("SELECT COUNT(*) FROM StockLevel3"
                                                     " WHERE ValuationType <> 0 AND ValuationCost2 <> 7")).toInt();
        return QStringLiteral("%1 items with a weighted cost").arg(costed);
    });
    return 0;
}
