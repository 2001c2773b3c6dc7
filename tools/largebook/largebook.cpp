#include "largebook.h"

#include "shell/bookdatabase.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>

namespace kavri::largebook {

namespace {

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
    db.exec(QStringLiteral(
        "INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES ('Repairs', 'Repairs', 'Service')"));
    // Items up to 300 before the services use weighted-average cost, the next
    // 200 a manual cost of 7; the last 100 are services.
    db.exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
        " INSERT INTO StockLevel3 (ItemCode, ItemName, Unit, ReorderLevel, Status, SellingPrice, BrandID, Rack,"
        "   ValuationType, ValuationCost2, CatID, SubCatID)"
        " SELECT printf('IT%05d', i), 'Item ' || i, 'pcs', i % 100, CASE WHEN i % 50 = 0 THEN 1 ELSE 0 END,"
        "   10 + i % 90, 2 + i % 20, 'R' || (i % 40),"
        "   CASE WHEN i <= %1 - 300 THEN 1 ELSE 0 END, 7,"
        "   CASE WHEN i > %1 - 100 THEN 'Service' ELSE 'C' || (i % 10) END,"
        "   CASE WHEN i > %1 - 100 THEN 'Repairs' ELSE 'C' || (i % 10) || printf('%02d', (i / 10) % 10) END"
        " FROM n").arg(Items));
}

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
        "      WHEN i % 100 < 75 THEN 35 WHEN i % 100 < 77 THEN 25 WHEN i % 100 < 80 THEN 43"
        "      WHEN i % 100 < 83 THEN 45 WHEN i % 100 < 85 THEN 47 WHEN i % 100 < 87 THEN 42"
        "      WHEN i % 100 < 90 THEN 30 WHEN i % 100 < 93 THEN 91 WHEN i % 100 < 96 THEN 94 ELSE 20 END,"
        " CASE WHEN i % 2 = 0 THEN 1 ELSE 2 END,"
        " CASE WHEN i % 53 = 0 THEN 1 ELSE 0 END,"
        " CASE WHEN (i % 100 < 30 AND i % 17 = 0) OR (i % 100 BETWEEN 90 AND 95) THEN 1 ELSE 0 END"
        " FROM n").arg(Documents));
    // Inward kinds bring stock in; production and transfers have a line out
    // for every line in; the others take stock out. Every item gets lines of
    // every kind.
    db.exec(QStringLiteral(
        "WITH RECURSIVE n(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM n WHERE j < %1)"
        " INSERT INTO StockFlow (TranNo, Serial, ItemName, ItemCode, StockIn, StockOut, Rate, ItemValue,"
        "   LocationID, DocFYID, DocDate, DocType, DocCancel, DocInvLedger)"
        " SELECT t.TranNo, n.j + 1, 'Item',"
        "   printf('IT%05d', 1 + (t.TranNo * 31 + t.TranNo / 100 + n.j * 1931) % %2),"
        "   CASE WHEN t.TranType IN (11, 20, 21, 22, 35, 45) OR (t.TranType IN (42, 43) AND n.j % 2 = 0)"
        "        THEN 1 + (t.TranNo + n.j) % 20 END,"
        "   CASE WHEN NOT (t.TranType IN (11, 20, 21, 22, 35, 45) OR (t.TranType IN (42, 43) AND n.j % 2 = 0))"
        "        THEN 1 + (t.TranNo + n.j) % 20 END,"
        "   10 + (t.TranNo % 90), (1 + (t.TranNo + n.j) % 20) * (10 + (t.TranNo % 90)),"
        "   1, t.FYID, t.TranDate, t.TranType, t.Cancel, t.InvLedger"
        " FROM Transactions t CROSS JOIN n WHERE t.TranNo > 10").arg(LinesPerDocument - 1).arg(Items));
}

} // namespace

void fill(db::Db& db)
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

std::unique_ptr<db::Db> open(const QString& file)
{
    db::DbConfig config;
    config.file = file;
    const bool exists = QFileInfo::exists(file);
    auto db = shell::openBook(config);
    if (!exists || db->scalar(QStringLiteral("SELECT COUNT(*) FROM StockFlow")).toInt() == 0)
        fill(*db);
    print(QStringLiteral("%1 items, %2 stock lines")
              .arg(db->scalar(QStringLiteral("SELECT COUNT(*) FROM StockLevel3")).toInt())
              .arg(db->scalar(QStringLiteral("SELECT COUNT(*) FROM StockFlow")).toInt()));
    return db;
}

void print(const QString& text)
{
    std::fprintf(stdout, "%s\n", qPrintable(text));
    std::fflush(stdout);
}

} // namespace kavri::largebook
