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

#include <algorithm>
#include <tuple>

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
        postItemLines(invoice);
    }
    qint64 invoice = 0;
    qint64 taxInvoice = 0;
    qint64 saleReturn = 0;
};

// A book of orders of one side with more than a page of lines, their
// supplies, and the tracking figures read from the lines alone.
struct TrackingBook {
    static constexpr qint64 Customer3 = 12001004;
    static constexpr qint64 Vendor2 = 21001003;

    TrackingBook(test::AnalysisBook& book, OrderSide side) : b(book), sale(side == OrderSide::Sale)
    {
        test::addParty(b.db(), Customer3, QStringLiteral("Chand Mart"));
        test::addParty(b.db(), Vendor2, QStringLiteral("Delta Metals"));
        const QList<qint64> parties = sale ? QList<qint64>{b.Customer, b.Customer2, Customer3}
                                           : QList<qint64>{b.Vendor, Vendor2};
        const int orderType = sale ? 93 : 92;
        QList<qint64> orders;
        for (int i = 0; i < 48; ++i) {
            const qint64 party = parties[i % parties.size()];
            QList<Line> lines;
            for (int l = 0; l < 5; ++l)
                lines.append({l % 2 ? QStringLiteral("B2") : QStringLiteral("A1"), double(1 + (i * 7 + l) % 9), 10});
            // Sale orders share references within a party, two at a time.
            const QString reference = sale && i != 5 ? QStringLiteral("R%1").arg(i / (2 * parties.size()) * 10 + i % parties.size())
                                                     : QString();
            const qint64 order = b.document(orderType, QDate(2026, 8, 1).addDays(i % 17), party, lines, reference);
            orders << order;
            references << (sale ? reference : QString::number(b.docNo(order)));
            partyOf << party;
        }
        sharedReference = references[1];
        // Another name typed for the party on one order of a shared reference.
        b.db().exec(QStringLiteral("UPDATE Transactions SET Text1 = 'Another Name' WHERE TranNo = ?"), {orders[sale ? 44 : 7]});
        // One order cancelled, one deleted.
        b.db().exec(QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE TranNo = ?"), {orders[9]});
        shell::refreshLineCopies(b.db(), orders[9]);
        remove(orders[10]);
        const QList<int> suppliers = sale ? QList<int>{94, 32, 30, 31} : QList<int>{20, 22, 21};
        for (int i = 0; i < 48; i += 2) {
            if (references[i].isEmpty())
                continue;
            const int type = suppliers[(i / 2) % suppliers.size()];
            const qint64 party = partyOf[i];
            const QString d1 = sale ? references[i] : QString();
            const QString d2 = sale ? QString() : references[i];
            const QDate date = QDate(2026, 9, 1).addDays(i % 11);
            switch ((i / 2) % 6) {
            case 0: // converted whole: the order's own lines
                b.document(type, date, party, linesOf(orders[i]), d1, d2);
                break;
            case 1: // part
                b.document(type, date, party, {{QStringLiteral("A1"), 3, 10}, {QStringLiteral("B2"), 1, 10}}, d1, d2);
                break;
            case 2: // beyond every order line of the item
                b.document(type, date, party, {{QStringLiteral("A1"), 60, 10}}, d1, d2);
                break;
            case 3: // cancelled, and one that moves no stock
                b.document(type, date, party, {{QStringLiteral("A1"), 5, 10}}, d1, d2, true);
                b.document(type, date, party, {{QStringLiteral("B2"), 5, 10}}, d1, d2, false, true);
                b.document(type, date, party, {{QStringLiteral("B2"), 2, 10}}, d1, d2);
                break;
            case 4: // deleted, then supplied again in two
                remove(b.document(type, date, party, {{QStringLiteral("A1"), 50, 10}}, d1, d2));
                b.document(type, date, party, {{QStringLiteral("A1"), 2, 10}}, d1, d2);
                b.document(type, date.addDays(1), party, {{QStringLiteral("A1"), 2.5, 10}}, d1, d2);
                break;
            default: // another party quoting the reference
                b.document(type, date, partyOf[i + 1], {{QStringLiteral("A1"), 4, 10}}, d1, d2);
                break;
            }
        }
        KAVRI_VERIFY_CONSISTENT(b.book);
    }

    QList<Line> linesOf(qint64 tranNo)
    {
        const db::RowSet rows = b.db().rows(QStringLiteral("SELECT ItemCode, COALESCE(StockIn, 0) + COALESCE(StockOut, 0) AS Qty"
                                                           " FROM StockFlow WHERE TranNo = ? ORDER BY FlowId"),
                                            {tranNo});
        QList<Line> lines;
        for (int i = 0; i < rows.count(); ++i)
            lines.append({rows.value(i, u"ItemCode").toString(), rows.value(i, u"Qty").toDouble(), 10});
        return lines;
    }
    void remove(qint64 tranNo)
    {
        for (const char* table : {"StockFlow", "SubTransactions", "Transactions"})
            b.db().exec(QStringLiteral("DELETE FROM %1 WHERE TranNo = ?").arg(QLatin1String(table)), {tranNo});
    }

    // An order line as the comparison shows it.
    static QString row(const QVariant& ref, qint64 tranNo, qint64 party, const QString& item, double ordered, double out,
                       double from)
    {
        return QStringLiteral("ref %1 order %2 party %3 item %4 %5 %6 %7 from %8")
            .arg(ref.toString())
            .arg(tranNo)
            .arg(party)
            .arg(item)
            .arg(ordered, 0, 'f', 2)
            .arg(out, 0, 'f', 2)
            .arg(ordered - out, 0, 'f', 2)
            .arg(from, 0, 'f', 2);
    }
    QString shown(reports::RowSource& rows, int r) const
    {
        return row(rows.value(r, u"Ref"), rows.value(r, u"TranNo").toLongLong(), rows.value(r, u"PartyCode2").toLongLong(),
                   rows.value(r, u"ItemCode").toString(), rows.value(r, u"QtyOrder").toDouble(),
                   rows.value(r, u"QtyOut").toDouble(), rows.value(r, u"SharedFrom").toDouble());
    }

    // The rows from the lines: each order line, in the order of its
    // document's date, number and its own serial within its reference, party
    // and item, takes what it ordered of their supply while enough is left,
    // the last all that is left; shown by party name, reference, date.
    QStringList fromTheLines() const
    {
        const QString reference = sale ? QStringLiteral("t.D1") : QStringLiteral("CAST(t.DocNo AS TEXT)");
        const QString quoted = sale ? QStringLiteral("t.D1") : QStringLiteral("t.D2");
        const QString quantity = sale ? QStringLiteral("s.StockOut") : QStringLiteral("s.StockIn");
        const db::RowSet lines = b.db().rows(
            QStringLiteral("SELECT %1 AS Ref, t.TranNo, t.DocNo, t.TranDate, t.Text1, t.PartyCode2, s.Serial, s.FlowId,"
                           " s.ItemCode, COALESCE(%2, 0) AS Qty FROM Transactions t JOIN StockFlow s ON s.TranNo = t.TranNo"
                           " WHERE t.TranType = ? AND t.FYID = ? AND t.Cancel = 0 AND t.PartyCode2 > 0"
                           " ORDER BY t.TranDate, t.DocNo, t.TranNo, s.Serial, s.FlowId")
                .arg(reference, quantity),
            {sale ? 93 : 92, b.state.CurrentFYID});
        const db::RowSet supplies = b.db().rows(
            QStringLiteral("SELECT %1 AS Ref, t.PartyCode2, s.ItemCode, SUM(COALESCE(%2, 0)) AS Qty FROM Transactions t"
                           " JOIN StockFlow s ON s.TranNo = t.TranNo WHERE t.TranType IN (%3) AND t.FYID = ?"
                           " AND t.Cancel = 0 AND t.InvLedger = 0 GROUP BY %1, t.PartyCode2, s.ItemCode")
                .arg(quoted, quantity,
                     sale ? QStringLiteral("30, 31, 32, 94") : QStringLiteral("20, 21, 22")),
            {b.state.CurrentFYID});
        QHash<QString, double> left;
        QHash<QString, double> before;
        QHash<QString, int> remaining;
        const auto keyOf = [](const db::RowSet& r, int i) {
            return r.value(i, u"Ref").toString() + u'|' + r.value(i, u"PartyCode2").toString() + u'|'
                 + r.value(i, u"ItemCode").toString();
        };
        for (int i = 0; i < supplies.count(); ++i)
            if (!supplies.value(i, u"Ref").isNull())
                left[keyOf(supplies, i)] = supplies.value(i, u"Qty").toDouble();
        for (int i = 0; i < lines.count(); ++i)
            ++remaining[keyOf(lines, i)];
        struct Shown {
            QString name, sortRef, date;
            qint64 docNo, tranNo, serial, flow;
            QString text;
        };
        QList<Shown> out;
        for (int i = 0; i < lines.count(); ++i) {
            const QString key = keyOf(lines, i);
            const double qty = lines.value(i, u"Qty").toDouble();
            const double available = std::max(0.0, left.value(key) - before.value(key));
            const double share = --remaining[key] == 0 ? available : std::min(available, qty);
            const double from = before.value(key);
            before[key] += qty;
            const QString ref = lines.value(i, u"Ref").toString();
            out.append({lines.value(i, u"Text1").toString(), sale ? ref : ref.rightJustified(12, u'0'),
                        lines.value(i, u"TranDate").toString(), lines.value(i, u"DocNo").toLongLong(),
                        lines.value(i, u"TranNo").toLongLong(), lines.value(i, u"Serial").toLongLong(),
                        lines.value(i, u"FlowId").toLongLong(),
                        row(lines.value(i, u"Ref"), lines.value(i, u"TranNo").toLongLong(),
                            lines.value(i, u"PartyCode2").toLongLong(), lines.value(i, u"ItemCode").toString(), qty, share,
                            from)});
        }
        std::sort(out.begin(), out.end(), [](const Shown& x, const Shown& y) {
            return std::tie(x.name, x.sortRef, x.date, x.docNo, x.tranNo, x.serial, x.flow)
                 < std::tie(y.name, y.sortRef, y.date, y.docNo, y.tranNo, y.serial, y.flow);
        });
        QStringList texts;
        for (const Shown& s : out)
            texts << s.text;
        return texts;
    }

    test::AnalysisBook& b;
    bool sale;
    QStringList references; // of each order written, in the order written
    QList<qint64> partyOf;
    QString sharedReference;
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
        QCOMPARE(r.rows().value(0, u"TranNo").toLongLong(), b.invoice);
        QCOMPARE(figures(r.rows(), 1, money), QStringLiteral("548.00 120.00 428.00"));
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
    // its lines count in the sales value, not in the cost or the profit. A
    // row none of whose costs is known reads "Cost not known" in its total
    // cost, in the grid's own columns; a row with some costs known shows
    // their sum.
    void aCostIsNotKnownOnlyWhereTheItemStoresNone_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("costless");
        QTest::addColumn<QString>("figures");
        QTest::addColumn<QString>("costCell");
        QTest::addColumn<double>("costs");
        const QStringList b2 = {QStringLiteral("B2")};
        const QStringList both = {QStringLiteral("A1"), QStringLiteral("B2")};
        const QString unknown = QStringLiteral("Cost not known");
        QTest::newRow("invoice-wise, one item") << int(ProfitKind::Invoice) << b2 << "160.00 50.00 70.00" << "50.00" << 155.0;
        QTest::newRow("item-wise, one item") << int(ProfitKind::Item) << b2 << "40.00 - -" << unknown << 55.0;
        QTest::newRow("party-wise, one item") << int(ProfitKind::Party) << b2 << "124.00 35.00 49.00" << "35.00" << 155.0;
        QTest::newRow("invoice-wise, every item") << int(ProfitKind::Invoice) << both << "160.00 - -" << unknown << 100.0;
        QTest::newRow("party-wise, every item") << int(ProfitKind::Party) << both << "124.00 - -" << unknown << 100.0;
    }

    void aCostIsNotKnownOnlyWhereTheItemStoresNone()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, costless);
        QFETCH(QString, figures);
        QFETCH(QString, costCell);
        QFETCH(double, costs);
        ProfitBook b;
        for (const QString& item : costless)
            b.db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = NULL WHERE ItemCode = ?"), {item});
        ProfitReport r(b.db(), b.state, ProfitKind(kind));
        r.show({});
        const int row = kind == int(ProfitKind::Item) ? 1 : 0;
        const bool items = kind == int(ProfitKind::Item);
        const QStringList money = items ? QStringList{QStringLiteral("SaleValue"), QStringLiteral("TtlCost"),
                                                      QStringLiteral("Profit")}
                                        : QStringList{QStringLiteral("TSales"), QStringLiteral("TCosts"),
                                                      QStringLiteral("TPL")};
        QCOMPARE(::figures(r.rows(), row, money), figures);
        const QList<reports::Column>& columns = ProfitReport::columns(ProfitKind(kind));
        const reports::Column* cost = reports::findColumn(columns, money[1]);
        QCOMPARE(cost->caption, QStringLiteral("Total Cost"));
        QCOMPARE(cost->text(r.rows().value(row, money[1])), costCell);
        if (costCell == QStringLiteral("Cost not known"))
            QCOMPARE(reports::findColumn(columns, money[2])->text(r.rows().value(row, money[2])), QString());
        QCOMPARE(r.costs(), costs);
    }

    // The grids have the columns their designs give, in order, and no other.
    void theProfitGridsHaveTheirDesignsColumns_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("invoice-wise") << int(ProfitKind::Invoice)
                                      << QStringList{"Invoice No", "Date", "Party Code", "Party Name", "Sales Value",
                                                     "Total Cost", "Profit / (Loss)"};
        QTest::newRow("item-wise") << int(ProfitKind::Item)
                                   << QStringList{"Item Code", "Item Name", "Quantity", "Unit", "Unit Cost", "Total Cost",
                                                  "Sales Value", "Profit / (Loss)"};
        QTest::newRow("party-wise") << int(ProfitKind::Party)
                                    << QStringList{"Party Code", "Party Name", "Sales Value", "Total Cost",
                                                   "Profit / (Loss)"};
    }

    void theProfitGridsHaveTheirDesignsColumns()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, captions);
        QStringList shown;
        for (const reports::Column& c : ProfitReport::columns(ProfitKind(kind)))
            shown << c.caption;
        QCOMPARE(shown, captions);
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
        b.db().exec(QStringLiteral("UPDATE StockFlow SET StockOut = 6, GrossAmt = 72, ItemValue = 72"
                                   " WHERE TranNo = ? AND ItemCode = 'A1'"),
                    {b.invoice});
        shell::refreshLineCopies(b.db(), b.invoice);
        b.postItemLines(b.invoice);
        b.db().exec(QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE TranNo = ?"), {b.taxInvoice});
        shell::refreshLineCopies(b.db(), b.taxInvoice);
        b.db().exec(QStringLiteral("UPDATE StockFlow SET StockIn = 0, GrossAmt = 0, ItemValue = 0 WHERE TranNo = ?"),
                    {b.saleReturn});
        b.postItemLines(b.saleReturn);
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

    // Order tracking reads a page of order lines at a time, each with its
    // share of the supply of its reference, party and item. On a book of
    // more than a page of lines (orders of three parties, references shared
    // by orders of one party under two names, one without a reference,
    // supplies converted whole, part, beyond, cancelled, not moving stock,
    // deleted; orders cancelled and deleted), every row, read in any order,
    // is what the lines alone give, also with a party, an order or an item
    // chosen, and the supplying lines under each add up to its supply.
    void orderTrackingEqualsTheLines_data()
    {
        QTest::addColumn<OrderSide>("side");
        QTest::newRow("sale") << OrderSide::Sale;
        QTest::newRow("purchase") << OrderSide::Purchase;
    }
    void orderTrackingEqualsTheLines()
    {
        QFETCH(OrderSide, side);
        test::AnalysisBook b;
        TrackingBook book(b, side);
        OrderTracking t(b.db(), b.state, side);
        t.show({});
        const QStringList expected = book.fromTheLines();
        QVERIFY(expected.size() > reports::PagedSource::PageSize + 20);
        QCOMPARE(t.rows().count(), expected.size());
        // A row far in first, without the page before it.
        const int far = reports::PagedSource::PageSize + 7;
        QCOMPARE(book.shown(t.rows(), far), expected[far]);
        for (int row = 0; row < expected.size(); ++row)
            QCOMPARE(book.shown(t.rows(), row), expected[row]);
        QVERIFY(std::any_of(expected.begin(), expected.end(), [](const QString& r) { return r.contains(u" -"); }));
        int supplied = 0;
        for (int row = 0; row < expected.size(); ++row) {
            const OrderTracking::OrderLine line = OrderTracking::orderLine(t.rows(), row);
            const db::RowSet docs = t.documents(line);
            double quantity = 0;
            for (int i = 0; i < docs.count(); ++i)
                quantity += docs.value(i, side == OrderSide::Sale ? u"StockOut" : u"StockIn").toDouble();
            QVERIFY2(qAbs(quantity - line.share) < 1e-9, qPrintable(expected[row]));
            supplied += docs.count() > 0;
        }
        QVERIFY(supplied > 10);
        // The print's rows, read a large page at a time.
        reports::NoProgress progress;
        reports::HeldRows all(t.rows().all(progress));
        QCOMPARE(all.count(), expected.size());
        for (int row = 0; row < expected.size(); ++row)
            QCOMPARE(book.shown(all, row), expected[row]);

        // Narrowed to a party, an order, an item: the same rows of it.
        const auto narrowed = [&](const QString& text) {
            QStringList rows;
            for (const QString& r : expected)
                if (r.contains(text))
                    rows << r;
            return rows;
        };
        const auto compareShown = [&](const reports::TrackingRequest& request, const QStringList& rows) {
            t.show(request);
            QCOMPARE(t.rows().count(), rows.size());
            for (int row = rows.size() - 1; row >= 0; --row)
                QCOMPARE(book.shown(t.rows(), row), rows[row]);
        };
        const qint64 party = side == OrderSide::Sale ? book.Customer3 : book.Vendor2;
        compareShown({party, {}, {}}, narrowed(QStringLiteral(" party %1 ").arg(party)));
        compareShown({{}, book.sharedReference, {}}, narrowed(QStringLiteral("ref %1 ").arg(book.sharedReference)));
        compareShown({{}, {}, QStringLiteral("B2")}, narrowed(QStringLiteral(" item B2 ")));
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
