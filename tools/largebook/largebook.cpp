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

// Customers and vendors: the parties the documents' ledger lines name.
void addParties(db::Db& db)
{
    db.exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
        " INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID)"
        " SELECT 12001002 + i, 'Customer ' || i, 120, 12001 FROM n").arg(Customers - 1));
    db.exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
        " INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID)"
        " SELECT 21001002 + i, 'Vendor ' || i, 210, 21001 FROM n").arg(Vendors - 1));
}

// Three balanced ledger lines for every document that posts (purchases,
// returns, sales, production, adjustments): its party (a customer, a vendor,
// or the cost of adjusted inventory), its income or cost account, and cash
// for three documents in eight (the busiest account, some 80,000 lines a
// year) or carriage for the others. Sales, purchase returns and reductions
// debit the party with the whole amount; the others credit it.
void addLedgerLines(db::Db& db)
{
    addParties(db);
    db.exec(QStringLiteral(
        "WITH RECURSIVE n(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM n WHERE j < 2),"
        " d AS (SELECT TranNo, TranType, FYID, TranDate, Cancel,"
        "   10 + (TranNo * 7919 % 100000) / 100.0 AS a, 1 + (TranNo * 104729 % 50000) / 100.0 AS b,"
        "   TranNo * 2654435761 % 1000003 AS h, TranType IN (32, 25, 47) AS outward FROM Transactions"
        "   WHERE TranNo > 10 AND TranType IN (21, 22, 25, 32, 35, 42, 45, 47))"
        " INSERT INTO SubTransactions (TranNo, AccCode, AccName, \"desc\", Debit, Credit,"
        "   DocFYID, DocDate, DocType, DocCancel)"
        " SELECT d.TranNo,"
        "   CASE n.j WHEN 0 THEN CASE WHEN d.TranType IN (32, 35) THEN 12001002 + d.h % %1"
        "                             WHEN d.TranType IN (21, 22, 25) THEN 21001002 + d.h % %2"
        "                             ELSE 50001005 END"
        "            WHEN 1 THEN CASE d.TranType WHEN 32 THEN 40001001 WHEN 35 THEN 40001002"
        "                             WHEN 25 THEN 50001003 WHEN 42 THEN 50001008 ELSE 50001002 END"
        "            ELSE CASE WHEN d.h % 8 < 3 THEN 10001001"
        "                      WHEN d.outward THEN 60001001 ELSE 50001004 END END,"
        "   'Account', 'Line ' || n.j,"
        "   CASE WHEN (n.j = 0) = d.outward THEN CASE n.j WHEN 0 THEN d.a + d.b WHEN 1 THEN d.a ELSE d.b END END,"
        "   CASE WHEN (n.j = 0) <> d.outward THEN CASE n.j WHEN 0 THEN d.a + d.b WHEN 1 THEN d.a ELSE d.b END END,"
        "   d.FYID, d.TranDate, d.TranType, d.Cancel"
        " FROM d CROSS JOIN n ORDER BY d.TranNo, n.j").arg(Customers).arg(Vendors));
}

bool hasLedgerLines(const db::Db& db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM SubTransactions WHERE TranNo > 10 LIMIT 1) x"))
               .toInt() > 0;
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
        addLedgerLines(db);
    }
    db.exec(QStringLiteral("ANALYZE"));
    print(QStringLiteral("built the book in %1 s").arg(clock.elapsed() / 1000.0, 0, 'f', 1));
}

void addLedger(db::Db& db)
{
    QElapsedTimer clock;
    clock.start();
    {
        auto tx = db.transaction();
        addLedgerLines(db);
    }
    db.exec(QStringLiteral("ANALYZE"));
    print(QStringLiteral("added the ledger lines in %1 s").arg(clock.elapsed() / 1000.0, 0, 'f', 1));
}

std::unique_ptr<db::Db> open(const QString& file)
{
    db::DbConfig config;
    config.file = file;
    const bool exists = QFileInfo::exists(file);
    auto db = shell::openBook(config);
    if (!exists || db->scalar(QStringLiteral("SELECT COUNT(*) FROM StockFlow")).toInt() == 0)
        fill(*db);
    else if (!hasLedgerLines(*db))
        addLedger(*db); // a book written before the documents had ledger lines
    print(QStringLiteral("%1 items, %2 documents, %3 stock lines, %4 accounts, %5 ledger lines (%6 in the first year)")
              .arg(db->scalar(QStringLiteral("SELECT COUNT(*) FROM StockLevel3")).toInt())
              .arg(db->scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions")).toInt())
              .arg(db->scalar(QStringLiteral("SELECT COUNT(*) FROM StockFlow")).toInt())
              .arg(db->scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel3")).toInt())
              .arg(db->scalar(QStringLiteral("SELECT COUNT(*) FROM SubTransactions")).toInt())
              .arg(db->scalar(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE DocFYID = 1")).toInt()));
    return db;
}

void print(const QString& text)
{
    std::fprintf(stdout, "%s\n", qPrintable(text));
    std::fflush(stdout);
}

} // namespace kavri::largebook
