// Times the item search and the list of items below their re-order level on
// the large scratch book.
//
//   bench_inventory [book.sqlite]
//
// The book is built on first use (about a minute) and kept for the next run
// when a file is named; without one it lives in a temporary folder.

#include "inventory/stock.h"
#include "timing.h"

#include <QCoreApplication>
#include <QTemporaryDir>

using namespace kavri;

namespace {

void time(const QString& what, const std::function<db::RowSet()>& query)
{
    bench::time(what, [&] { return QStringLiteral("%1 rows").arg(query().count()); });
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;
    auto db = largebook::open(argc > 1 ? QString::fromLocal8Bit(argv[1])
                                       : scratch.filePath(QStringLiteral("bench.sqlite")));
    const QString code = QStringLiteral("IT01234");
    time(QStringLiteral("item search, one code"), [&] { return inventory::searchItemRows(*db, 1, code); });
    time(QStringLiteral("item search, a brand"),
         [&] { return inventory::searchItemRows(*db, 1, QStringLiteral("Brand 7")); });
    time(QStringLiteral("item search, every item"),
         [&] { return inventory::searchItemRows(*db, 1, QStringLiteral("Item")); });
    time(QStringLiteral("below re-order level, all items"), [&] { return inventory::belowReorderRows(*db, 1, false); });
    time(QStringLiteral("below re-order level, levels above 0"),
         [&] { return inventory::belowReorderRows(*db, 1, true); });
    return 0;
}
