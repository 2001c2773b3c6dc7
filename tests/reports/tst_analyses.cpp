#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "platform/shaping/shape.h"
#include "reports/analyses/itemanalysis.h"
#include "reports/analyses/ordertracking.h"
#include "reports/analyses/profits.h"
#include "reports/analysisbook.h"
#include "reports/common/progress.h"
#include "shell/linecopies.h"
#include "support/testbook.h"
#include "reports/stock/stockbalances.h"

#include <QtTest>

using namespace kavri;
using reports::AnalysisKind;
using reports::Condition;
using reports::ItemAnalysis;
using reports::OrderSide;
using reports::OrderTracking;
using reports::ProfitKind;
using reports::ProfitReport;
using Line = test::AnalysisBook::Line;

namespace {

// A row's figures as text, an empty figure as "-": "160.00 50.00 70.00".
QString figures(reports::RowSource& rows, int row, const QStringList& columns)
{
    QStringList out;
    for (const QString& c : columns) {
        const QVariant v = rows.value(row, c);
        out << (v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble(), 'f', 2));
    }
    return out.join(QLatin1Char(' '));
}

// The small book of the profit reports: item A1 bought in the year at 5, B2
// holding a fixed cost of 8 but never bought in the year, the service S1 at
// 100.
struct ProfitBook : test::AnalysisBook {
    ProfitBook()
    {
        document(22, QDate(2026, 7, 2), Vendor, {{QStringLiteral("A1"), 20, 5}});
        invoice = document(32, QDate(2026, 8, 1), Customer, {{QStringLiteral("A1"), 10, 12}, {QStringLiteral("B2"), 2, 20}});
        taxInvoice = document(31, QDate(2026, 8, 2), Customer2, {{QStringLiteral("A1"), 4, 12}, {QStringLiteral("S1"), 1, 500}});
        saleReturn = document(35, QDate(2026, 8, 3), Customer, {{QStringLiteral("A1"), 3, 12}});
        document(32, QDate(2026, 8, 4), Customer, {{QStringLiteral("A1"), 100, 12}}, {}, {}, true);
        document(94, QDate(2026, 8, 5), Customer, {{QStringLiteral("A1"), 7, 12}});
        // Document-level amounts never count.
        db().exec(QStringLiteral("UPDATE Transactions SET Discount = 30, Carriage = 9 WHERE TranNo = ?"), {invoice});
    }
    qint64 invoice = 0;
    qint64 taxInvoice = 0;
    qint64 saleReturn = 0;
};

// Every row of a profit report as its columns show it.
QStringList shown(ProfitReport& r, ProfitKind kind)
{
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i) {
        QStringList row;
        for (const reports::Column& c : ProfitReport::columns(kind)) {
            const QVariant v = r.rows().value(i, c.field);
            row << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2) : v.toString());
        }
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

class AnalysesTest : public QObject {
    Q_OBJECT

private slots:
    // Per document: value net of line discounts, cost at the items' stored
    // costs (an item never bought in the year at the cost it holds); a
    // return negative; cancelled documents and challans left out.
    void profitByInvoice()
    {
        ProfitBook b;
        ProfitReport r(b.db(), b.state, ProfitKind::Invoice);
        r.show({});
        QCOMPARE(r.rowCount(), 3);
        const QStringList money = {QStringLiteral("TSales"), QStringLiteral("TCosts"), QStringLiteral("TPL")};
        QCOMPARE(figures(r.rows(), 0, money), QStringLiteral("160.00 66.00 94.00"));
        QCOMPARE(r.rows().value(0, u"CostUnknown").toInt(), 0);
        QCOMPARE(r.rows().value(0, u"TranNo").toLongLong(), b.invoice);
        QCOMPARE(figures(r.rows(), 1, money), QStringLiteral("548.00 120.00 428.00"));
        QCOMPARE(r.rows().value(1, u"CostUnknown").toInt(), 0);
        QCOMPARE(figures(r.rows(), 2, money), QStringLiteral("-36.00 -15.00 -21.00"));
        QCOMPARE(r.sales(), 672.0);
        QCOMPARE(r.costs(), 171.0);
        QCOMPARE(r.profit(), 501.0);

        // The customer and the period narrow the documents.
        r.show({QStringLiteral(" AND t0.PartyCode2 = ? AND t0.TranDate >= ? AND t0.TranDate < ?"),
                {b.Customer, QStringLiteral("2026-08-02"), QStringLiteral("2026-09-01")}});
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.rows().value(0, u"TranNo").toLongLong(), b.saleReturn);
        QCOMPARE(r.sales(), -36.0);
        QCOMPARE(r.costs(), -15.0);
        QCOMPARE(r.profit(), -21.0);
    }

    // Per item: services left out of all items, an item never bought in the
    // year at the cost it holds.
    void profitByItem()
    {
        ProfitBook b;
        ProfitReport r(b.db(), b.state, ProfitKind::Item);
        r.show({});
        QCOMPARE(r.rowCount(), 2);
        const QStringList cols = {QStringLiteral("QtySold"), QStringLiteral("SaleValue"), QStringLiteral("ValuationCost2"),
                                  QStringLiteral("TtlCost"), QStringLiteral("Profit")};
        QCOMPARE(r.rows().value(0, u"ItemCode").toString(), QStringLiteral("A1"));
        QCOMPARE(figures(r.rows(), 0, cols), QStringLiteral("11.00 132.00 5.00 55.00 77.00"));
        QCOMPARE(figures(r.rows(), 1, cols), QStringLiteral("2.00 40.00 8.00 16.00 24.00"));
        QCOMPARE(r.rows().value(1, u"CostUnknown").toInt(), 0);
        QCOMPARE(r.sales(), 172.0);
        QCOMPARE(r.costs(), 71.0);
        QCOMPARE(r.profit(), 101.0);

        // The services' category keeps the catalogue cost.
        reports::ItemScope services;
        services.of = reports::ItemScope::Of::Category;
        services.id = QStringLiteral("Service");
        r.show({}, services);
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(figures(r.rows(), 0, cols), QStringLiteral("1.00 500.00 100.00 100.00 400.00"));

        // Returns equal to the sales in quantity but not in value still show.
        b.document(35, QDate(2026, 8, 9), b.Customer, {{QStringLiteral("B2"), 2, 15}});
        r.show({});
        QCOMPARE(figures(r.rows(), 1, cols), QStringLiteral("0.00 10.00 8.00 0.00 10.00"));
    }

    // Per party, one row per code; the rows add up to the invoice-wise totals.
    void profitByParty()
    {
        ProfitBook b;
        b.db().exec(QStringLiteral("UPDATE Transactions SET Text1 = 'Ali T.' WHERE TranNo = ?"), {b.saleReturn});
        ProfitReport r(b.db(), b.state, ProfitKind::Party);
        r.show({});
        QCOMPARE(r.rowCount(), 2);
        const QStringList money = {QStringLiteral("TSales"), QStringLiteral("TCosts"), QStringLiteral("TPL")};
        QCOMPARE(r.rows().value(0, u"PartyCode2").toLongLong(), b.Customer);
        QCOMPARE(r.rows().value(0, u"Text1").toString(), QStringLiteral("Ali Traders"));
        QCOMPARE(figures(r.rows(), 0, money), QStringLiteral("124.00 51.00 73.00"));
        QCOMPARE(figures(r.rows(), 1, money), QStringLiteral("548.00 120.00 428.00"));
        QCOMPARE(r.sales(), 672.0);
        QCOMPARE(r.costs(), 171.0);
        QCOMPARE(r.profit(), 501.0);
    }

    // The item-wise grid lists the items by code; the print groups them
    // under their category and sub-category, in the order of that heading,
    // each group's items by code.
    void itemWiseRowsByCodePrintedByGroup()
    {
        ProfitBook b;
        b.item(QStringLiteral("00"), 4, QStringLiteral("ZZZ"));
        b.document(32, QDate(2026, 9, 1), b.Customer, {{QStringLiteral("00"), 1, 9}});
        ProfitReport r(b.db(), b.state, ProfitKind::Item);
        r.show({});
        QStringList codes;
        for (int i = 0; i < r.rowCount(); ++i)
            codes << r.rows().value(i, u"ItemCode").toString();
        QCOMPARE(codes, (QStringList{"00", "A1", "B2"}));
        const db::RowSet groups = r.groupedRows(ProfitReport::columns(ProfitKind::Item));
        QStringList printed;
        for (int g = 0; g < groups.count(); ++g) {
            QStringList items;
            const db::RowSet level3 = shaping::chapter(groups, g, u"level3");
            for (int i = 0; i < level3.count(); ++i)
                items << level3.value(i, u"ItemCode").toString();
            printed << groups.value(g, u"SCat").toString() + QStringLiteral(": ") + items.join(QLatin1Char(' '));
        }
        QCOMPARE(printed.size(), 2);
        QVERIFY(printed[0] < printed[1]);
        QVERIFY(printed.contains(QStringLiteral("ZZZ - ZZZ: 00")));
        QVERIFY(printed[0].endsWith(QStringLiteral(": A1 B2")) || printed[1].endsWith(QStringLiteral(": A1 B2")));
    }

    // An item that stores no cost is the only one whose cost is not known:
    // its lines count in the sales value, not in the cost or the profit, and
    // its row is marked in every profit report.
    void aCostIsNotKnownOnlyWhereTheItemStoresNone_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("figures");
        QTest::addColumn<double>("costs");
        QTest::newRow("invoice-wise") << int(ProfitKind::Invoice) << "160.00 50.00 70.00" << 155.0;
        QTest::newRow("item-wise") << int(ProfitKind::Item) << "40.00 - -" << 55.0;
        QTest::newRow("party-wise") << int(ProfitKind::Party) << "124.00 35.00 49.00" << 155.0;
    }

    void aCostIsNotKnownOnlyWhereTheItemStoresNone()
    {
        QFETCH(int, kind);
        QFETCH(QString, figures);
        QFETCH(double, costs);
        ProfitBook b;
        b.db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = NULL WHERE ItemCode = 'B2'"));
        ProfitReport r(b.db(), b.state, ProfitKind(kind));
        r.show({});
        const int row = kind == int(ProfitKind::Item) ? 1 : 0;
        const QStringList money = kind == int(ProfitKind::Item)
                                      ? QStringList{QStringLiteral("SaleValue"), QStringLiteral("TtlCost"),
                                                    QStringLiteral("Profit")}
                                      : QStringList{QStringLiteral("TSales"), QStringLiteral("TCosts"),
                                                    QStringLiteral("TPL")};
        QCOMPARE(::figures(r.rows(), row, money), figures);
        QCOMPARE(r.rows().value(row, u"CostUnknown").toInt(), 1);
        QCOMPARE(r.rows().value(row + 1, u"CostUnknown").toInt(), 0);
        QCOMPARE(r.costs(), costs);
    }

    // A fixed-cost item never bought in the year, sold once, is costed at
    // its stored cost in all three profit reports, at the cost the stock
    // balances value it at; every totals row reads sales less cost = profit.
    void oneCostPerItemInEveryReport()
    {
        ProfitBook b;
        b.item(QStringLiteral("F7"), 7);
        const qint64 sale = b.document(32, QDate(2026, 9, 1), b.Customer2, {{QStringLiteral("F7"), 3, 10}});
        reports::StockBalances balances(b.db(), b.state);
        reports::StockBalances::Request request;
        request.from = b.state.FYStartDate;
        request.to = b.state.FYEndDate;
        balances.refresh(request);
        double stockCost = 0;
        for (int i = 0; i < balances.rows().count(); ++i)
            if (balances.rows().value(i, u"ItemCode").toString() == QStringLiteral("F7"))
                stockCost = balances.rows().value(i, u"ValuationCost2").toDouble();
        QCOMPARE(stockCost, 7.0);
        for (const ProfitKind kind : {ProfitKind::Invoice, ProfitKind::Item, ProfitKind::Party}) {
            ProfitReport r(b.db(), b.state, kind);
            r.show(kind == ProfitKind::Item ? Condition{} : Condition{
                       kind == ProfitKind::Invoice ? QStringLiteral(" AND t0.TranNo = ?") : QStringLiteral(" AND t.TranNo = ?"),
                       {sale}});
            QCOMPARE(r.sales() - r.costs(), r.profit());
            if (kind == ProfitKind::Item) {
                QCOMPARE(r.rows().value(2, u"ItemCode").toString(), QStringLiteral("F7"));
                QCOMPARE(r.rows().value(2, u"ValuationCost2").toDouble(), stockCost);
                QCOMPARE(r.rows().value(2, u"TtlCost").toDouble(), 3 * stockCost);
                continue;
            }
            QCOMPARE(r.rowCount(), 1);
            QCOMPARE(r.costs(), 3 * stockCost);
            QCOMPARE(r.profit(), 30 - 3 * stockCost);
            QCOMPARE(r.rows().value(0, u"CostUnknown").toInt(), 0);
        }
    }

    // With no filter ticked the year's profits come from the sums the book
    // keeps; narrowed to the whole year they come from the lines: the rows
    // and the totals are the same, after a sale saved again with another
    // customer and quantity, one cancelled and a return whose lines come to
    // move nothing (no row of its own).
    void profitsFromKeptSumsEqualTheLines_data()
    {
        QTest::addColumn<ProfitKind>("kind");
        QTest::newRow("invoice-wise") << ProfitKind::Invoice;
        QTest::newRow("item-wise") << ProfitKind::Item;
        QTest::newRow("party-wise") << ProfitKind::Party;
    }

    void profitsFromKeptSumsEqualTheLines()
    {
        QFETCH(ProfitKind, kind);
        ProfitBook b;
        b.db().exec(QStringLiteral("UPDATE Transactions SET PartyCode2 = ? WHERE TranNo = ?"), {b.Customer2, b.invoice});
        b.db().exec(QStringLiteral("UPDATE StockFlow SET StockOut = 6, ItemValue = 72 WHERE TranNo = ? AND ItemCode = 'A1'"),
                    {b.invoice});
        shell::refreshLineCopies(b.db(), b.invoice);
        b.db().exec(QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE TranNo = ?"), {b.taxInvoice});
        shell::refreshLineCopies(b.db(), b.taxInvoice);
        b.db().exec(QStringLiteral("UPDATE StockFlow SET StockIn = 0, ItemValue = 0 WHERE TranNo = ?"), {b.saleReturn});
        KAVRI_VERIFY_CONSISTENT(b.book);
        ProfitReport kept(b.db(), b.state, kind);
        kept.show({});
        ProfitReport lines(b.db(), b.state, kind);
        const QString date = kind == ProfitKind::Invoice ? QStringLiteral("t0.TranDate") : QStringLiteral("s.DocDate");
        lines.show({QStringLiteral(" AND %1 >= ?").arg(date), {db::sql::isoDate(b.state.FYStartDate)}});
        QVERIFY(kept.rowCount() > 0);
        QCOMPARE(shown(kept, kind), shown(lines, kind));
        for (const auto& [k, l] : {std::pair{kept.sales(), lines.sales()}, {kept.costs(), lines.costs()},
                                   {kept.profit(), lines.profit()}, {kept.quantity(), lines.quantity()}})
            QCOMPARE(k, l);
    }

    // Two orders of one customer under one reference, one item, supplied by
    // one challan: the supply fills the older order first; a supply beyond
    // both shows on the last as a negative balance. A reference written
    // otherwise, a cancelled supply and one that does not move stock never
    // count.
    void saleOrdersSuppliedByOneChallan_data()
    {
        QTest::addColumn<double>("supplied");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("secondLines"); // the supplying lines under the second order line
        QTest::newRow("part") << 15.0 << "10.00 10.00 0.00" << "10.00 5.00 5.00" << 1;
        QTest::newRow("exactly") << 20.0 << "10.00 10.00 0.00" << "10.00 10.00 0.00" << 1;
        QTest::newRow("beyond") << 27.5 << "10.00 10.00 0.00" << "10.00 17.50 -7.50" << 1;
        QTest::newRow("less than the first") << 4.0 << "10.00 4.00 6.00" << "10.00 0.00 10.00" << 0;
    }
    void saleOrdersSuppliedByOneChallan()
    {
        QFETCH(double, supplied);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, secondLines);
        test::AnalysisBook b;
        const QString ref = QStringLiteral("PO-7");
        b.document(93, QDate(2026, 8, 3), b.Customer, {{QStringLiteral("A1"), 10, 12}}, ref);
        b.document(93, QDate(2026, 8, 1), b.Customer, {{QStringLiteral("A1"), 10, 12}}, ref);
        const qint64 challan = b.document(94, QDate(2026, 8, 5), b.Customer, {{QStringLiteral("A1"), supplied, 12}}, ref);
        b.document(94, QDate(2026, 8, 6), b.Customer, {{QStringLiteral("A1"), 50, 12}}, QStringLiteral("po-7"));
        b.document(94, QDate(2026, 8, 6), b.Customer, {{QStringLiteral("A1"), 50, 12}}, ref, {}, true);
        b.document(32, QDate(2026, 8, 7), b.Customer, {{QStringLiteral("A1"), 50, 12}}, ref, {}, false, true);
        OrderTracking t(b.db(), b.state, OrderSide::Sale);
        t.show({});
        QCOMPARE(t.rows().count(), 2);
        const QStringList cols = {QStringLiteral("QtyOrder"), QStringLiteral("QtyOut"), QStringLiteral("Bal")};
        QCOMPARE(t.rows().value(0, u"TranDate").toString(), QStringLiteral("2026-08-01"));
        QCOMPARE(figures(t.rows(), 0, cols), first);
        QCOMPARE(figures(t.rows(), 1, cols), second);
        // Under each order line the part of the supply its share took, the
        // amounts in proportion: the detail adds up to the line's figure.
        for (int row = 0; row < 2; ++row) {
            const db::RowSet docs = t.documents(OrderTracking::orderLine(t.rows(), row));
            QCOMPARE(docs.count(), row == 0 ? 1 : secondLines);
            double quantity = 0;
            for (int i = 0; i < docs.count(); ++i) {
                QCOMPARE(docs.value(i, u"TranNo").toLongLong(), challan);
                QCOMPARE(docs.value(i, u"ItemValue").toDouble(), docs.value(i, u"StockOut").toDouble() * 12);
                quantity += docs.value(i, u"StockOut").toDouble();
            }
            QCOMPARE(quantity, t.rows().value(row, u"QtyOut").toDouble());
        }

        // The order filter names the reference as typed.
        t.show({{}, QStringLiteral("po-7"), {}});
        QCOMPARE(t.rows().count(), 0);
    }

    // A purchase order received on a gate pass; the bill that does not
    // move stock counts once; receipts quote the order's number exactly.
    void purchaseOrderReceived()
    {
        test::AnalysisBook b;
        const qint64 order = b.document(92, QDate(2026, 8, 1), b.Vendor, {{QStringLiteral("A1"), 10, 5}});
        const QString number = QString::number(b.docNo(order));
        b.document(20, QDate(2026, 8, 2), b.Vendor, {{QStringLiteral("A1"), 4, 5}}, {}, number);
        b.document(22, QDate(2026, 8, 3), b.Vendor, {{QStringLiteral("A1"), 4, 5}}, {}, number, false, true);
        b.document(20, QDate(2026, 8, 4), b.Vendor, {{QStringLiteral("A1"), 4, 5}}, {}, QStringLiteral("0") + number);
        OrderTracking t(b.db(), b.state, OrderSide::Purchase);
        t.show({});
        QCOMPARE(t.rows().count(), 1);
        QCOMPARE(t.rows().value(0, u"Doc2").toString(), number);
        QCOMPARE(figures(t.rows(), 0, {QStringLiteral("QtyOrder"), QStringLiteral("QtyOut"), QStringLiteral("Bal")}),
                 QStringLiteral("10.00 4.00 6.00"));
        QCOMPARE(t.orderList().count(), 1);
    }

    // The sale lines of an item chosen by its code in any case: a return
    // negated with its rate unsigned, a cancelled invoice and a challan left
    // out, the lines by date; the purchase lines of the same item.
    void itemLines()
    {
        ProfitBook b;
        ItemAnalysis sale(b.db(), b.state, AnalysisKind::Sale);
        const QString code = sale.storedCode(QStringLiteral("a1"));
        QCOMPARE(code, QStringLiteral("A1"));
        QVERIFY(sale.storedCode(QStringLiteral("A%")).isEmpty());
        sale.show(code, {});
        QCOMPARE(sale.lineCount(), 3);
        QCOMPARE(figures(sale.rows(), 2, {QStringLiteral("Quantity"), QStringLiteral("Rate"), QStringLiteral("GrossAmount")}),
                 QStringLiteral("-3.00 12.00 -36.00"));
        QCOMPARE(sale.quantity(), 11.0);
        QCOMPARE(sale.net(), 132.0);

        ItemAnalysis bought(b.db(), b.state, AnalysisKind::Purchase);
        bought.show(code, {});
        QCOMPARE(bought.lineCount(), 1);
        QCOMPARE(bought.quantity(), 20.0);

        ItemAnalysis services(b.db(), b.state, AnalysisKind::Services);
        services.show(QStringLiteral("S1"), {});
        QCOMPARE(services.lineCount(), 1);
        QCOMPARE(services.net(), 500.0);
    }
};

KAVRI_GUILESS_TEST_MAIN(AnalysesTest)
#include "tst_analyses.moc"
