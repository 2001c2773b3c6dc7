// Times the item search and the list of items below their re-order level on a
// large scratch book: 5,000 items and 2,000,000 stock lines in 500,000
// documents over two years.
//
//   bench_inventory [book.sqlite]
//
// The book is built on first use (about a minute) and kept for the next run
// when a file is named; without one it lives in a temporary folder.

#include "inventory/stock.h"
#include "platform/db/db.h"
#include "shell/bookdatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace kavri;

namespace {

constexpr int Items = 5000;
constexpr int Documents = 500000;
constexpr int LinesPerDocument = 4;

void print(const QString& text)
{
    std::fprintf(stdout, "%s\n", qPrintable(text));
    std::fflush(stdout);
}

// Ten categories of ten sub-categories, twenty brands; the last 100 items are
// services, every 50th item inactive; re-order levels from 0 to 99.
void addCatalogue(db::Db& db)
{
    db.exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)"
        " INSERT INTO Brands (BrandID, BrandName) SELECT i + 1, 'Brand ' || i FROM n"));
    db.exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9)"
        " INSERT INTO StockLevel1 (CatID, CatName) SELECT 'C' || i, 'Category ' || i FROM n"));
    db.exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99)"
        " INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID)"
        " SELECT 'C' || (i / 10) || printf('%02d', i % 10), 'Sub-category ' || i, 'C' || (i / 10) FROM n"));
    db.exec(QStringLiteral("INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES ('Repairs', 'Repairs', 'Service')"));
    db.exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
        " INSERT INTO StockLevel3 (ItemCode, ItemName, Unit, ReorderLevel, Status, SellingPrice, BrandID, Rack,"
        "   CatID, SubCatID)"
        " SELECT printf('IT%05d', i), 'Item ' || i, 'pcs', i % 100, CASE WHEN i % 50 = 0 THEN 1 ELSE 0 END,"
        "   10 + i % 90, 2 + i % 20, 'R' || (i % 40),"
        "   CASE WHEN i > %1 - 100 THEN 'Service' ELSE 'C' || (i % 10) END,"
        "   CASE WHEN i > %1 - 100 THEN 'Repairs' ELSE 'C' || (i % 10) || printf('%02d', (i / 10) % 10) END"
        " FROM n").arg(Items));
}

// Documents of every kind that carries item lines, half in each year; some
// cancelled, some not moving stock.
void addDocuments(db::Db& db)
{
    db.exec(QStringLiteral("INSERT INTO FinancialYear (FYID, FinancialYearStart, FinancialYearEnd, Abbreviation)"
                           " VALUES (2, '2027-07-01', '2028-06-30', '2027-28')"));
    db.exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
        " INSERT INTO Transactions (TranNo, DocNo, DocNo2, TranDate, TranType, FYID, Cancel, InvLedger)"
        " SELECT i + 10, i, i,"
        " date(CASE WHEN i % 2 = 0 THEN '2026-07-01' ELSE '2027-07-01' END, '+' || (i % 365) || ' days'),"
        " CASE WHEN i % 100 < 30 THEN 22 WHEN i % 100 < 80 THEN 32 WHEN i % 100 < 85 THEN 91"
        "      WHEN i % 100 < 90 THEN 94 WHEN i % 100 < 95 THEN 45 ELSE 47 END,"
        " CASE WHEN i % 2 = 0 THEN 1 ELSE 2 END,"
        " CASE WHEN i % 53 = 0 THEN 1 ELSE 0 END,"
        " CASE WHEN i % 100 >= 80 AND i % 100 < 90 THEN 1 ELSE 0 END"
        " FROM n").arg(Documents));
    db.exec(QStringLiteral(
        "WITH RECURSIVE n(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM n WHERE j < %1)"
        " INSERT INTO StockFlow (TranNo, Serial, ItemCode, ItemName, StockIn, StockOut, Rate, ItemValue,"
        "   LocationID, DocFYID, DocDate, DocType, DocCancel, DocInvLedger)"
        " SELECT t.TranNo, n.j + 1, printf('IT%05d', 1 + (t.TranNo * 31 + n.j * 1931) % %2), 'Item',"
        "   CASE WHEN t.TranType IN (22, 45) THEN 1 + (t.TranNo + n.j) % 20 END,"
        "   CASE WHEN t.TranType NOT IN (22, 45) THEN 1 + (t.TranNo + n.j) % 20 END,"
        "   10, 10 * (1 + (t.TranNo + n.j) % 20),"
        "   1, t.FYID, t.TranDate, t.TranType, t.Cancel, t.InvLedger"
        " FROM Transactions t CROSS JOIN n WHERE t.TranNo > 10").arg(LinesPerDocument - 1).arg(Items));
}

void build(db::Db& db)
{
    QElapsedTimer clock;
    clock.start();
    {
        auto tx = db.transaction();
        addCatalogue(db);
        addDocuments(db);
    }
    db.exec(QStringLiteral("ANALYZE"));
    print(QStringLiteral("built the book in %1 s").arg(clock.elapsed() / 1000.0, 0, 'f', 1));
}

// The median of five runs, with the rows of the last.
void time(const QString& what, const std::function<db::RowSet()>& run)
{
    QList<double> times;
    int rows = 0;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer clock;
        clock.start();
        rows = run().count();
        times << clock.nsecsElapsed() / 1e9;
    }
    std::sort(times.begin(), times.end());
    print(QStringLiteral("%1: %2 rows, median %3 s, slowest %4 s")
              .arg(what)
              .arg(rows)
              .arg(times[2], 0, 'f', 3)
              .arg(times.last(), 0, 'f', 3));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;
    db::DbConfig config;
    config.file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : scratch.filePath(QStringLiteral("bench.sqlite"));
    const bool exists = QFileInfo::exists(config.file);
    auto db = shell::openBook(config);
    if (!exists || db->scalar(QStringLiteral("SELECT COUNT(*) FROM StockFlow")).toInt() == 0)
        build(*db);
    print(QStringLiteral("%1 items, %2 stock lines")
              .arg(db->scalar(QStringLiteral("SELECT COUNT(*) FROM StockLevel3")).toInt())
              .arg(db->scalar(QStringLiteral("SELECT COUNT(*) FROM StockFlow")).toInt()));

    time(QStringLiteral("item search, one code"), [&] { return inventory::searchItemRows(*db, 1, QStringLiteral("IT01234")); });
    time(QStringLiteral("item search, a brand"), [&] { return inventory::searchItemRows(*db, 1, QStringLiteral("Brand 7")); });
    time(QStringLiteral("item search, every item"), [&] { return inventory::searchItemRows(*db, 1, QStringLiteral("Item")); });
    time(QStringLiteral("below re-order level, all items"), [&] { return inventory::belowReorderRows(*db, 1, false); });
    time(QStringLiteral("below re-order level, levels above 0"), [&] { return inventory::belowReorderRows(*db, 1, true); });
    return 0;
}
