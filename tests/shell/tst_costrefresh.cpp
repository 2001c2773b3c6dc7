/*
 * Checks which stock lines enter an item's weighted average cost and which column receives the
 * result. CostBook wraps a fresh test book: item() creates a catalogue entry with a starting cost,
 * line() and bought() add documents described by a Doc, refresh() runs the calculation for year 1
 * up to 30 June 2027, and cost() reads ValuationCost2 back. A test creates its items first, then
 * the documents, then refreshes and compares. Starting costs differ from the expected averages, so
 * an item that was skipped can be told from one that was rewritten.
 */
#include "platform/db/dialect.h"
#include "shell/costrefresh.h"
#include "shell/linecopies.h"
#include "support/testbook.h"

#include <QtTest>

using namespace kavri;

namespace {

// Brace lists fill these fields in order, so {21, 1, QDate(2027, 1, 5)} sets type, year and date
// and leaves both flags false. Keep the order when adding a field.
struct Doc {
    int type = 22;
    int fyid = 1;
    QDate date = QDate(2026, 9, 1);
    bool cancelled = false;
    bool notMovingStock = false;
};

// A small catalogue and documents in the seed year (1 July 2026 to 30 June
// 2027) and the next one, written as the document windows write them.
class CostBook {
public:
    CostBook()
    {
        db().exec(QStringLiteral("INSERT INTO StockLevel1 (CatID, CatName) VALUES ('GEN', 'General')"));
        db().exec(QStringLiteral("INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES ('GEN01', 'General', 'GEN')"));
        db().exec(QStringLiteral("INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES ('Fitting', 'Fitting', 'Service')"));
        // Year 2 is inserted directly, without vouchers, to give documents dated after 30 June
        // 2027 a year to belong to.
        db().exec(QStringLiteral("INSERT INTO FinancialYear (FYID, FinancialYearStart, FinancialYearEnd, Abbreviation)"
                                 " VALUES (2, '2027-07-01', '2028-06-30', '2027-28')"));
    }

    db::Db& db() { return book.db(); }

    // The default cost of 7 stays until a refresh replaces it. ValuationCost1 is not set here. A
    // category other than GEN gets the Fitting subcategory.
    void item(const QString& code, bool weighted, double cost = 7, const QString& category = QStringLiteral("GEN"))
    {
        db().insert(QStringLiteral("StockLevel3"),
                    {QStringLiteral("ItemCode"), QStringLiteral("ItemName"), QStringLiteral("ValuationType"),
                     QStringLiteral("ValuationCost2"), QStringLiteral("CatID"), QStringLiteral("SubCatID")},
                    {code, code, weighted ? 1 : 0, cost, category,
                     category == QLatin1String("GEN") ? QStringLiteral("GEN01") : QStringLiteral("Fitting")});
    }

    // One line of a new document (the year's opening voucher for type 11).
    void line(const Doc& d, const QString& itemCode, const QVariant& in, const QVariant& out, const QVariant& value)
    {
        qint64 tranNo = 0;
        // Year 1 already has its opening voucher, so the line is attached to that one, and the
        // date and flags in d have no effect.
        if (d.type == 11 && d.fyid == 1) {
            tranNo = db().scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE FYID = 1 AND TranType = 11"))
                         .toLongLong();
        } else {
            ++docNo_;
            tranNo = db().insert(QStringLiteral("Transactions"),
                                 {QStringLiteral("DocNo"), QStringLiteral("DocNo2"), QStringLiteral("TranDate"),
                                  QStringLiteral("TranType"), QStringLiteral("FYID"), QStringLiteral("Cancel"),
                                  QStringLiteral("InvLedger")},
                                 {docNo_, docNo_, db::sql::isoDate(d.date), d.type, d.fyid, d.cancelled ? 1 : 0,
                                  d.notMovingStock ? 1 : 0},
                                 QStringLiteral("TranNo"));
        }
        // Serial is fixed at 1 because a document gets one line, so add at most one opening line
        // to a book.
        db().insert(QStringLiteral("StockFlow"),
                    {QStringLiteral("TranNo"), QStringLiteral("Serial"), QStringLiteral("ItemCode"),
                     QStringLiteral("StockIn"), QStringLiteral("StockOut"), QStringLiteral("ItemValue")},
                    {tranNo, 1, itemCode, in, out, value});
        // The refresh works by TranNo, so it has to follow the insert of the line.
        shell::refreshLineCopies(db(), tranNo);
    }

    // The empty QVariant leaves StockOut null, which makes the line inward. The value may be null
    // as well.
    void bought(const QString& itemCode, double quantity, const QVariant& value, const Doc& d = Doc())
    {
        line(d, itemCode, quantity, QVariant(), value);
    }

    // No target is passed: the tests rely on the default being ValuationCost2, the column that
    // cost() reads.
    void refresh() { shell::refreshWeightedCosts(db(), 1, QDate(2027, 6, 30)); }

    double cost(const QString& itemCode)
    {
        return db().scalar(QStringLiteral("SELECT ValuationCost2 FROM StockLevel3 WHERE ItemCode = ?"), {itemCode})
            .toDouble();
    }

private:
    test::TestBook book;
    int docNo_ = 100;
};

} // namespace

class CostRefreshTest : public QObject {
    Q_OBJECT

private slots:
    // (100 + 360) / (10 + 30) = 11.5. A plain mean of the unit costs 10 and 12 would give 11, so
    // the quantities must act as weights.
    void twoPurchasesGiveTheirAverage()
    {
        CostBook b;
        b.item(QStringLiteral("A"), true);
        b.bought(QStringLiteral("A"), 10, 100);
        b.bought(QStringLiteral("A"), 30, 360, {21, 1, QDate(2027, 1, 5)});
        b.refresh();
        QCOMPARE(b.cost(QStringLiteral("A")), 11.5);
    }

    // The item is bought 10 for 100 (cost 10); a second line of 30 for 360
    // makes it 11.5 when it counts.
    void whichLinesCount_data()
    {
        // Rows stream their values in this column order and with these exact types, so a cost is
        // written 10.0 and not 10.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("fyid");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<bool>("notMovingStock");
        QTest::addColumn<bool>("outward");
        QTest::addColumn<double>("cost");
        // A day well inside year 1 leaves the type, a flag or the direction to decide the result.
        const QDate day(2026, 11, 15);
        QTest::newRow("opening balance") << 11 << 1 << QDate(2026, 6, 30) << false << false << false << 11.5;
        QTest::newRow("purchase with sales tax") << 21 << 1 << day << false << false << false << 11.5;
        QTest::newRow("purchase bill") << 22 << 1 << day << false << false << false << 11.5;
        QTest::newRow("production") << 42 << 1 << day << false << false << false << 11.5;
        QTest::newRow("inventory addition") << 45 << 1 << day << false << false << false << 11.5;
        // The cut-off is inclusive: 30 June 2027 counts, while 1 July in the same year number,
        // further down, does not.
        QTest::newRow("on the year's last day") << 22 << 1 << QDate(2027, 6, 30) << false << false << false << 11.5;
        QTest::newRow("cancelled purchase") << 22 << 1 << day << true << false << false << 10.0;
        QTest::newRow("purchase not moving stock") << 22 << 1 << day << false << true << false << 10.0;
        QTest::newRow("transfer in") << 43 << 1 << day << false << false << false << 10.0;
        QTest::newRow("sale return") << 35 << 1 << day << false << false << false << 10.0;
        QTest::newRow("inward gate pass") << 20 << 1 << day << false << false << false << 10.0;
        QTest::newRow("another year") << 22 << 2 << QDate(2027, 8, 1) << false << false << false << 10.0;
        QTest::newRow("after the year's last day") << 22 << 1 << QDate(2027, 7, 1) << false << false << false << 10.0;
        // Type 42 also appears above as an inward line that counts, so here the direction alone
        // shuts the line out.
        QTest::newRow("production, component out") << 42 << 1 << day << false << false << true << 10.0;
        QTest::newRow("purchase return") << 25 << 1 << day << false << false << true << 10.0;
        QTest::newRow("sale invoice") << 32 << 1 << day << false << false << true << 10.0;
    }

    void whichLinesCount()
    {
        QFETCH(int, type);
        QFETCH(int, fyid);
        QFETCH(QDate, date);
        QFETCH(bool, cancelled);
        QFETCH(bool, notMovingStock);
        QFETCH(bool, outward);
        QFETCH(double, cost);
        CostBook b;
        b.item(QStringLiteral("A"), true);
        // This purchase counts in every row, so 10 means that the second line was left out, while
        // 7 would mean that the refresh wrote nothing.
        b.bought(QStringLiteral("A"), 10, 100);
        const Doc doc{type, fyid, date, cancelled, notMovingStock};
        if (outward)
            b.line(doc, QStringLiteral("A"), QVariant(), 30, 360);
        else
            b.line(doc, QStringLiteral("A"), 30, QVariant(), 360);
        b.refresh();
        QCOMPARE(b.cost(QStringLiteral("A")), cost);
    }

    // MANUAL is not weighted and FIT is weighted but in the Service category, so both keep their
    // cost. A moves from 7 to 100 / 4 = 25, which shows that the refresh did run.
    void manualCostsAndServicesAreUntouched()
    {
        CostBook b;
        b.item(QStringLiteral("MANUAL"), false, 42);
        b.item(QStringLiteral("FIT"), true, 55, QStringLiteral("Service"));
        b.item(QStringLiteral("A"), true);
        for (const QString& code : {QStringLiteral("MANUAL"), QStringLiteral("FIT"), QStringLiteral("A")})
            b.bought(code, 4, 100);
        b.refresh();
        QCOMPARE(b.cost(QStringLiteral("MANUAL")), 42.0);
        QCOMPARE(b.cost(QStringLiteral("FIT")), 55.0);
        QCOMPARE(b.cost(QStringLiteral("A")), 25.0);
    }

    // EARLIER has its only line in year 2, and NOVALUE has a quantity but a null value. With
    // nothing to average, the old cost must stay and not become 0 or null.
    void itemsWithoutACostKeepTheirs()
    {
        CostBook b;
        b.item(QStringLiteral("EARLIER"), true, 13);
        b.item(QStringLiteral("NOVALUE"), true, 14);
        b.bought(QStringLiteral("EARLIER"), 5, 100, {22, 2, QDate(2027, 9, 1)});
        b.bought(QStringLiteral("NOVALUE"), 5, QVariant());
        b.refresh();
        QCOMPARE(b.cost(QStringLiteral("EARLIER")), 13.0);
        QCOMPARE(b.cost(QStringLiteral("NOVALUE")), 14.0);
    }

    // The line counts, but 50 / 0 has no result, so the cost becomes 0. This differs from an item
    // without a usable line, which would keep its 9.
    void quantityZeroGivesCostZero()
    {
        CostBook b;
        b.item(QStringLiteral("A"), true, 9);
        b.bought(QStringLiteral("A"), 0, 50);
        b.refresh();
        QCOMPARE(b.cost(QStringLiteral("A")), 0.0);
    }

    void costIsNotRounded()
    {
        CostBook b;
        b.item(QStringLiteral("A"), true);
        b.bought(QStringLiteral("A"), 3, 10);
        b.refresh();
        // QCOMPARE allows doubles only a tiny relative difference, so a cost rounded to 3.33 would
        // fail.
        QCOMPARE(b.cost(QStringLiteral("A")), 10.0 / 3.0);
    }

    // A line dated on the cut-off counts in the cost at the cut-off
    // (ValuationCost2) and not in the cost on the day before (ValuationCost1);
    // each refresh writes its own column only.
    void theCostBeforeACutOffLeavesOutItsDay_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<double>("cost1");
        QTest::addColumn<double>("cost2");
        // ValuationCost1 reads as 0 because item() does not set it; ValuationCost2 is 460 / 40.
        QTest::newRow("at the cut-off") << false << 0.0 << 11.5;
        // Only the line of 31 December counts, 100 / 10 = 10, and ValuationCost2 keeps the 7 from
        // item().
        QTest::newRow("before the cut-off") << true << 10.0 << 7.0;
    }

    void theCostBeforeACutOffLeavesOutItsDay()
    {
        QFETCH(bool, before);
        QFETCH(double, cost1);
        QFETCH(double, cost2);
        CostBook b;
        b.item(QStringLiteral("A"), true);
        b.bought(QStringLiteral("A"), 10, 100, {22, 1, QDate(2026, 12, 31)});
        b.bought(QStringLiteral("A"), 30, 360, {22, 1, QDate(2027, 1, 1)});
        // Both rows use the same cut-off; the target picks the column and also whether the cut-off
        // day itself counts.
        shell::refreshWeightedCosts(b.db(), 1, QDate(2027, 1, 1),
                                    before ? shell::CostTarget::ValuationCost1 : shell::CostTarget::ValuationCost2);
        QCOMPARE(b.db().scalar(QStringLiteral("SELECT ValuationCost1 FROM StockLevel3 WHERE ItemCode = 'A'")).toDouble(),
                 cost1);
        QCOMPARE(b.cost(QStringLiteral("A")), cost2);
    }
};

KAVRI_GUILESS_TEST_MAIN(CostRefreshTest)
#include "tst_costrefresh.moc"
