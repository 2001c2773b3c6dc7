// The reports guide's trial report, sales by item per location
// (src/reports/README.md), compiled here as the guide writes it: its model
// and its registration, which the program does not hold.
#include "reports/common/listreport.h"
#include "reports/common/listwindow.h"
#include "reports/common/reportsql.h"
#include "reports/common/reportwindow.h"
#include "reports/ledgerbook.h"
#include "shell/session.h"
#include "support/testsession.h"

#include <QTableView>
#include <QtTest>

#include <memory>

namespace kavri::reports {

namespace {
#include "locationsales.inc"
} // namespace

void registerLocationSales(shell::WindowCatalog& catalog)
{
#include "locationsalesregistration.inc"
}

} // namespace kavri::reports

using namespace kavri;
using reports::Choice;
using reports::FilterKind;

namespace {

// Sales and a return of two items at two locations, and the documents the
// report leaves out: a cancelled sale, a sale of the next year, a purchase.
struct SalesBook : test::LedgerBookOf<test::TestSession> {
    SalesBook()
    {
        item(QStringLiteral("A-1"), 100);
        item(QStringLiteral("B-2"), 50, QStringLiteral("TOOLS"));
        db().insert(QStringLiteral("StockLocation"), {QStringLiteral("LocationID"), QStringLiteral("LocationName")},
                    {2, QStringLiteral("Yard")});
        const QDate august(2026, 8, 1), september(2026, 9, 10);
        line(Doc(32, august), QStringLiteral("A-1"), -5, 500, 1);
        line(Doc(32, august), QStringLiteral("B-2"), -2, 100, 1);
        line(Doc(32, september), QStringLiteral("A-1"), -3, 330, 2);
        line(Doc(35, august), QStringLiteral("A-1"), 1, 100, 1);
        line(Doc(32, august, true), QStringLiteral("A-1"), -10, 1000, 1);
        line(Doc(32, QDate(2027, 8, 1), false, 2), QStringLiteral("A-1"), -7, 700, 1);
        line(Doc(22, august), QStringLiteral("B-2"), 50, 2500, 1);
    }
    // A document of one item line at a location: a quantity below zero goes
    // out, one above zero comes in.
    void line(const Doc& d, const QString& itemCode, double quantity, double value, int location)
    {
        const qint64 tranNo = post(d, {});
        stock(tranNo, itemCode, std::max(quantity, 0.0), std::max(-quantity, 0.0), value);
        db().exec(QStringLiteral("UPDATE StockFlow SET LocationID = ? WHERE TranNo = ?"), {location, tranNo});
    }
};

// The rows as "item, location: quantity, value".
QStringList listed(reports::RowSource& rows)
{
    QStringList shown;
    for (int r = 0; r < rows.count(); ++r)
        shown << QStringLiteral("%1, %2: %3, %4")
                     .arg(rows.value(r, u"ItemCode").toString(), rows.value(r, u"LocationName").toString())
                     .arg(rows.value(r, u"Quantity").toDouble())
                     .arg(rows.value(r, u"ItemValue").toDouble());
    return shown;
}

} // namespace

class GuideReportTest : public QObject {
    Q_OBJECT

private slots:
    // The year's sales less their returns by item and location, with the
    // guide's three filters, on both engines.
    void theSalesLessReturnsByItemAndLocation_data()
    {
        QTest::addColumn<QList<Choice>>("choices");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("value");
        QTest::newRow("the year") << QList<Choice>{}
                                  << QStringList{"A-1, Main Store: 4, 400", "A-1, Yard: 3, 330", "B-2, Main Store: 2, 100"}
                                  << 9.0 << 830.0;
        QTest::newRow("a location") << QList<Choice>{{FilterKind::Location, true, true, 2, {}}}
                                    << QStringList{"A-1, Yard: 3, 330"} << 3.0 << 330.0;
        QTest::newRow("a category") << QList<Choice>{{FilterKind::Category, true, true, QStringLiteral("GEN"), {}}}
                                    << QStringList{"A-1, Main Store: 4, 400", "A-1, Yard: 3, 330"} << 7.0 << 730.0;
        QTest::newRow("a period")
            << QList<Choice>{{FilterKind::Period, true, true, QDate(2026, 8, 1), QDate(2026, 8, 31)}}
            << QStringList{"A-1, Main Store: 4, 400", "B-2, Main Store: 2, 100"} << 6.0 << 500.0;
    }

    void theSalesLessReturnsByItemAndLocation()
    {
        QFETCH(QList<Choice>, choices);
        QFETCH(QStringList, rows);
        QFETCH(double, quantity);
        QFETCH(double, value);
        SalesBook b;
        reports::LocationSales report(b.db(), b.state);
        report.select({reports::filterConditions(report.filters(), choices)});
        QCOMPARE(listed(report.rows()), rows);
        QCOMPARE(report.total(u"Quantity"), quantity);
        QCOMPARE(report.total(u"ItemValue"), value);
    }

    // The guide's registration gives a list window of the year's rows, under
    // its caption, whose rows open the item's ledger.
    void theRegistrationOpensItsWindow()
    {
        SalesBook b;
        reports::registerLocationSales(b.catalog);
        const shell::WindowCatalog::Entry* entry = b.catalog.find(QStringLiteral("LocationSales"));
        QVERIFY(entry);
        std::unique_ptr<QWidget> opened(entry->make(b.session));
        auto* window = qobject_cast<reports::ListWindow*>(opened.get());
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Sales by Location"));
        QVERIFY2(b.messages.isEmpty(), qPrintable(b.messages.last().text));
        QCOMPARE(window->DetailGrid->model()->rowCount(), 3);
    }
};

KAVRI_TEST_MAIN(GuideReportTest)
#include "tst_guidereport.moc"
