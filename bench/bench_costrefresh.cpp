// Times one weighted-average cost refresh on a large scratch book:
// 5,000 items and 2,000,000 stock lines in 500,000 documents over two years.
//
//   bench_costrefresh [book.sqlite]
//
// The book is built on first use (about a minute) and kept for the next run
// when a file is named; without one it lives in a temporary folder.

#include "platform/db/db.h"
#include "shell/bookdatabase.h"
#include "shell/costrefresh.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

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

void addCatalogue(db::Db& db)
{
    db.exec(QStringLiteral("INSERT INTO StockLevel1 (CatID, CatName) VALUES ('GEN', 'General')"));
    db.exec(QStringLiteral("INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES ('GEN01', 'General', 'GEN')"));
    db.exec(QStringLiteral("INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES ('Repairs', 'Repairs', 'Service')"));
    // Items 1 to 4700 weighted average, 4701 to 4900 manual cost, the last 100 services.
    db.exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
        " INSERT INTO StockLevel3 (ItemCode, ItemName, Unit, ValuationType, ValuationCost2, CatID, SubCatID)"
        " SELECT printf('IT%05d', i), 'Item ' || i, 'pcs', CASE WHEN i <= 4900 - 200 THEN 1 ELSE 0 END, 7,"
        " CASE WHEN i > 4900 THEN 'Service' ELSE 'GEN' END, CASE WHEN i > 4900 THEN 'Repairs' ELSE 'GEN01' END"
        " FROM n").arg(Items));
}

// Documents of every kind that carries item lines, half in each year; a few
// purchases cancelled or not moving stock.
void addDocuments(db::Db& db)
{
    db.exec(QStringLiteral("INSERT INTO FinancialYear (FYID, FinancialYearStart, FinancialYearEnd, Abbreviation)"
                           " VALUES (2, '2027-07-01', '2028-06-30', '2027-28')"));
    db.exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
        " INSERT INTO Transactions (TranNo, DocNo, DocNo2, TranDate, TranType, FYID, Cancel, InvLedger)"
        " SELECT i + 10, i, i,"
        " date(CASE WHEN i % 2 = 0 THEN '2026-07-01' ELSE '2027-07-01' END, '+' || (i % 365) || ' days'),"
        " CASE WHEN i % 100 < 25 THEN 22 WHEN i % 100 < 30 THEN 21 WHEN i % 100 < 72 THEN 32"
        "      WHEN i % 100 < 75 THEN 35 WHEN i % 100 < 77 THEN 25 WHEN i % 100 < 82 THEN 43"
        "      WHEN i % 100 < 85 THEN 45 WHEN i % 100 < 88 THEN 47 WHEN i % 100 < 91 THEN 42"
        "      WHEN i % 100 < 96 THEN 30 ELSE 20 END,"
        " CASE WHEN i % 2 = 0 THEN 1 ELSE 2 END,"
        " CASE WHEN i % 53 = 0 THEN 1 ELSE 0 END,"
        " CASE WHEN i % 100 < 30 AND i % 17 = 0 THEN 1 ELSE 0 END"
        " FROM n").arg(Documents));
    // Inward kinds bring stock in; production and transfers have a line out
    // for every line in; the others take stock out.
    db.exec(QStringLiteral(
        "WITH RECURSIVE n(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM n WHERE j < %1)"
        " INSERT INTO StockFlow (TranNo, Serial, ItemCode, ItemName, StockIn, StockOut, Rate, ItemValue,"
        "   LocationID, DocFYID, DocDate, DocType, DocCancel, DocInvLedger)"
        " SELECT t.TranNo, n.j + 1, printf('IT%05d', 1 + abs(random()) % %2), 'Item',"
        "   CASE WHEN t.TranType IN (11, 20, 21, 22, 35, 45) OR (t.TranType IN (42, 43) AND n.j % 2 = 0)"
        "        THEN 1 + (t.TranNo + n.j) % 20 END,"
        "   CASE WHEN NOT (t.TranType IN (11, 20, 21, 22, 35, 45) OR (t.TranType IN (42, 43) AND n.j % 2 = 0))"
        "        THEN 1 + (t.TranNo + n.j) % 20 END,"
        "   10 + (t.TranNo % 90), (1 + (t.TranNo + n.j) % 20) * (10 + (t.TranNo % 90)),"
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

    QList<double> times;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer clock;
        clock.start();
        shell::refreshWeightedCosts(*db, 1, QDate(2027, 6, 30));
        times << clock.nsecsElapsed() / 1e9;
    }
    std::sort(times.begin(), times.end());
    print(QStringLiteral("one cost refresh: best %1 s, median %2 s, worst %3 s")
              .arg(times.first(), 0, 'f', 3)
              .arg(times[times.size() / 2], 0, 'f', 3)
              .arg(times.last(), 0, 'f', 3));
    print(QStringLiteral("items with a weighted cost: %1")
              .arg(db->scalar(QStringLiteral("SELECT COUNT(*) FROM StockLevel3 WHERE ValuationType <> 0"
                                             " AND ValuationCost2 <> 7")).toInt()));
    return 0;
}
