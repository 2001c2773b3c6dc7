#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "reports/analyses/itemanalysis.h"
#include "reports/analyses/ordertracking.h"
#include "reports/analyses/profits.h"
#include "reports/analysisbook.h"
#include "reports/common/progress.h"
#include "shell/linecopies.h"
#include "support/testbook.h"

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
// holding a cost of 8 but never bought in the year, the service S1 at 100.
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
    // Per document: value net of line discounts, cost at the current
    // average, a line of an item never bought in the year left out of the
    // cost and the profit and its row marked; a return negative; cancelled
    // documents and challans left out.
    void profitByInvoice()
    {
        ProfitBook b;
        ProfitReport r(b.db(), b.state, ProfitKind::Invoice);
        r.show({});
        QCOMPARE(r.rowCount(), 3);
        const QStringList money = {QStringLiteral("TSales"), QStringLiteral("TCosts"), QStringLiteral("TPL")};
        QCOMPARE(figures(r.rows(), 0, money), QStringLiteral("160.00 50.00 70.00"));
        QCOMPARE(r.rows().value(0, u"CostUnknown").toInt(), 1);
        QCOMPARE(r.rows().value(0, u"TranNo").toLongLong(), b.invoice);
        QCOMPARE(figures(r.rows(), 1, money), QStringLiteral("548.00 120.00 428.00"));
        QCOMPARE(r.rows().value(1, u"CostUnknown").toInt(), 0);
        QCOMPARE(figures(r.rows(), 2, money), QStringLiteral("-36.00 -15.00 -21.00"));
        QCOMPARE(r.sales(), 672.0);
        QCOMPARE(r.costs(), 155.0);
        QCOMPARE(r.profit(), 477.0);

        // The customer and the period narrow the documents.
        r.show({QStringLiteral(" AND t0.PartyCode2 = ? AND t0.TranDate >= ? AND t0.TranDate < ?"),
                {b.Customer, QStringLiteral("2026-08-02"), QStringLiteral("2026-09-01")}});
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.rows().value(0, u"TranNo").toLongLong(), b.saleReturn);
        QCOMPARE(r.sales(), -36.0);
        QCOMPARE(r.costs(), -15.0);
        QCOMPARE(r.profit(), -21.0);
    }

    // Per item: services left out of all items, an item without a known
    // cost keeps its quantity and value with an empty cost and profit.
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
        QCOMPARE(figures(r.rows(), 1, cols), QStringLiteral("2.00 40.00 - - -"));
        QCOMPARE(r.rows().value(1, u"CostUnknown").toInt(), 1);
        QCOMPARE(r.sales(), 172.0);
        QCOMPARE(r.costs(), 55.0);
        QCOMPARE(r.profit(), 77.0);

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
        QCOMPARE(figures(r.rows(), 1, cols), QStringLiteral("0.00 10.00 - - -"));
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
        QCOMPARE(figures(r.rows(), 0, money), QStringLiteral("124.00 35.00 49.00"));
        QCOMPARE(figures(r.rows(), 1, money), QStringLiteral("548.00 120.00 428.00"));
        QCOMPARE(r.sales(), 672.0);
        QCOMPARE(r.costs(), 155.0);
        QCOMPARE(r.profit(), 477.0);
    }

    // With no filter ticked the year's profits come from the sums the book
    // keeps; narrowed to the whole year they come from the lines: the rows
    // and the totals are the same, after a sale saved again with another
    // customer and quantity and one cancelled.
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
        QTest::newRow("part") << 15.0 << "10.00 10.00 0.00" << "10.00 5.00 5.00";
        QTest::newRow("exactly") << 20.0 << "10.00 10.00 0.00" << "10.00 10.00 0.00";
        QTest::newRow("beyond") << 27.5 << "10.00 10.00 0.00" << "10.00 17.50 -7.50";
        QTest::newRow("less than the first") << 4.0 << "10.00 4.00 6.00" << "10.00 0.00 10.00";
    }
    void saleOrdersSuppliedByOneChallan()
    {
        QFETCH(double, supplied);
        QFETCH(QString, first);
        QFETCH(QString, second);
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
        const db::RowSet docs = t.documents(ref, b.Customer, QStringLiteral("A1"));
        QCOMPARE(docs.count(), 1);
        QCOMPARE(docs.value(0, u"TranNo").toLongLong(), challan);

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
