#include "documents/purchase_order/purchaseconversions.h"
#include "documents/purchase_order/purchaseorder.h"
#include "platform/core/clock.h"
#include "platform/db/dialect.h"
#include "reports/analyses/itemanalysis.h"
#include "reports/common/progress.h"
#include "reports/common/rowsource.h"
#include "reports/trade/tradereport.h"
#include "platform/shaping/shape.h"
#include "shell/bookdatabase.h"
#include "shell/linecopies.h"
#include "support/sqlitecounters.h"
#include "support/testbook.h"
#include "support/tradingbook.h"

#include <QtTest>

using namespace kavri;
using reports::Condition;
using reports::TradeReport;
using reports::TradeSide;
using reports::TradeView;
using namespace kavri::test;

namespace {

// Star Traders buys anchor bolts (100.00) and a fitting service (50.00),
// is renamed, buys again and returns two bolts; a cancelled invoice, and an
// invoice of a party whose account is then removed. Delta Supplies sells
// bolts (80.00) on two bills, one made from a purchase order, takes two back,
// and a cancelled bill.
struct Book : TradingBook {
    qint64 removedParty = 12001009;

    Book()
    {
        kavri::setToday(QDate(2026, 9, 30));
        // The built-in services category, with a sub-category.
        if (db().scalar(QStringLiteral("SELECT COUNT(*) FROM StockLevel2 WHERE SubCatID = 'Service01'")).toInt() == 0)
            db().exec(QStringLiteral("INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES ('Service01', 'Fitting', 'Service')"));
        addItem(db(), QStringLiteral("S-1"), QStringLiteral("Fitting"), 50, QStringLiteral("Job"), QStringLiteral("Service"));
        addParty(db(), removedParty, QStringLiteral("Gone Traders"));
        reloadLists();
        Counter c{db(), state};
        QVERIFY(!invoice(QDate(2026, 7, 10), StarTraders, {{"A-1", "3"}, {"S-1", "1"}}));
        db().exec(QStringLiteral("UPDATE AccLevel3 SET AccName = 'Star Traders Ltd' WHERE AccCode = ?"), {StarTraders});
        reloadLists();
        QVERIFY(!saleInvoice(c, QDate(2026, 8, 5), QStringLiteral("2")));
        QVERIFY(!goodsReturn(c, documents::tran::SaleReturn, QDate(2026, 8, 20), QStringLiteral("2")));
        QVERIFY(!invoice(QDate(2026, 8, 21), StarTraders, {{"A-1", "5"}}, true));
        QVERIFY(!invoice(QDate(2026, 8, 22), removedParty, {{"A-1", "1"}}));
        // Its code now names no account (an account removed from an older book).
        db().exec(QStringLiteral("UPDATE Transactions SET PartyCode2 = 12009999 WHERE PartyCode2 = ?"), {removedParty});
        const db::RowSet moved = db().rows(QStringLiteral("SELECT TranNo FROM Transactions WHERE PartyCode2 = 12009999"));
        for (int i = 0; i < moved.count(); ++i)
            shell::refreshLineCopies(db(), moved.value(i, 0).toLongLong());

        QVERIFY(!purchaseBill(c, QDate(2026, 7, 12), QStringLiteral("10")));
        QVERIFY(!goodsReturn(c, documents::tran::PurchaseReturn, QDate(2026, 8, 25), QStringLiteral("2")));
        qint64 cancelled = 0;
        QVERIFY(!purchaseBill(c, QDate(2026, 8, 26), QStringLiteral("7"), &cancelled));
        documents::PurchaseBill bill(db(), state);
        QVERIFY(!bill.open(cancelled));
        bill.cancelled = true;
        QVERIFY(!bill.post());
        documents::PurchaseOrder order(db(), state);
        order.newDocument();
        order.date = QDate(2026, 9, 1);
        order.setPartyCode(QString::number(DeltaSupplies));
        typeLine(order, QStringLiteral("4"));
        QVERIFY(!order.validate());
        QVERIFY(!order.post());
        documents::ConvertedDocument made;
        QVERIFY(!documents::convertPurchaseDocument(db(), state, documents::tran::PurchaseOrder, order.LastSavedTranNo,
                                                    documents::tran::PurchaseBill, &made, QStringLiteral("V-1")));
    }
    ~Book() { kavri::setToday({}); }

    // A sale invoice of these lines (code, quantity), cancelled or not.
    Outcome invoice(const QDate& date, qint64 party, const QList<std::pair<const char*, const char*>>& lines,
                    bool cancelled = false)
    {
        documents::SaleInvoice d(db(), state);
        d.newDocument();
        d.date = date;
        d.setPartyCode(QString::number(party));
        for (int i = 0; i < lines.size(); ++i) {
            d.acceptEdit(i, documents::ItemDocument::ItemCodeCol, QLatin1String(lines[i].first));
            d.acceptEdit(i, documents::ItemDocument::QuantityCol, QLatin1String(lines[i].second));
        }
        d.recomputeTotals();
        d.cancelled = cancelled;
        return saveTyped(d, {}, nullptr);
    }

    TradeReport shown(TradeSide side, TradeView view, const Condition& filters = {})
    {
        TradeReport r(db(), state, side, view);
        r.show(filters);
        return r;
    }
};

// The book above with more than a page of lines over ten days for each
// side, of three types of parties: Star Traders and the walk-in customer of
// the customers' first type, Moon Stores of another, Star Kiosk (four lines)
// of a third; Delta Supplies of the vendors' first type, Sun Mills of
// another, Sun Stall (four lines) of a third. One invoice is saved again for
// Moon Stores, one bill cancelled after its save, one invoice deleted. The
// customers lie in three regions and sectors: Star Traders in the north's
// city and in retail, Moon Stores in the north's town and in wholesale, Star
// Kiosk on the south's coast and in retail, the walk-in customer in none.
// The documents name three employees of two departments: Asad (sales) Star
// Traders' invoices, Moon Stores' on alternate days, one of Star Kiosk's two
// and one of Sun Stall's two bills, Bilal (sales) Star Kiosk's other invoice
// alone (at other rates), Kamran (stores) Moon Stores' other invoices, Sun
// Stall's other bill and Delta Supplies' bills; the walk-in customer's and Sun
// Mills' name none, one walk-in invoice not even 0 (as an older book's may
// hold). The invoice saved again for Moon Stores is Kamran's then (Asad's
// before), and the cancelled bill and the deleted invoice were Kamran's.
struct BusyBook : Book {
    static constexpr qint64 MoonStores = 12002005;
    static constexpr qint64 StarKiosk = 12003005;
    static constexpr qint64 SunMills = 21002005;
    static constexpr qint64 SunStall = 21003005;
    static constexpr qint64 WalkIn = 12001001;
    static constexpr qint64 Asad = 7;
    static constexpr qint64 Bilal = 8;
    static constexpr qint64 Kamran = 9;

    BusyBook()
    {
        for (const auto& [code, name] : {std::pair{MoonStores, "Moon Stores"}, {StarKiosk, "Star Kiosk"},
                                         {SunMills, "Sun Mills"}, {SunStall, "Sun Stall"}})
            addParty(db(), code, QLatin1String(name));
        db().exec(QStringLiteral("INSERT INTO Employees (EmpID, EmpName, Department, Status)"
                                 " VALUES (7, 'Asad', 'Sales', 0), (8, 'Bilal', 'Sales', 0), (9, 'Kamran', 'Stores', 0)"));
        db().exec(QStringLiteral("INSERT INTO regions1 (Region1ID, Region1Name) VALUES (2, 'North'), (3, 'South')"));
        db().exec(QStringLiteral("INSERT INTO regions2 (Region2ID, Region2Name, Region1ID)"
                                 " VALUES (2, 'City', 2), (3, 'Town', 2), (4, 'Coast', 3)"));
        db().exec(QStringLiteral("INSERT INTO bizsectors (SectorID, SectorName) VALUES (2, 'Retail'), (3, 'Wholesale')"));
        for (const auto& [code, region, subRegion, sector] :
             {std::tuple{StarTraders, 2, 2, 2}, {MoonStores, 2, 3, 3}, {StarKiosk, 3, 4, 2}})
            db().exec(QStringLiteral("UPDATE AccLevel3 SET Region1ID = ?, Region2ID = ?, SectorID = ? WHERE AccCode = ?"),
                      {region, subRegion, sector, code});
        reloadLists();
        QList<qint64> invoices;
        QList<qint64> bills;
        for (int day = 0; day < 10; ++day) {
            const QDate date = QDate(2026, 7, 2).addDays(day * 3);
            for (const auto& [party, lines, employee] : {std::tuple{StarTraders, 16, "Asad"},
                                                         {MoonStores, 6, day % 2 == 0 ? "Asad" : "Kamran"},
                                                         {WalkIn, 8, ""}})
                save(TradeSide::Sale, date, party, lines, invoices, QLatin1String(employee));
            for (const auto& [party, lines, employee] : {std::tuple{DeltaSupplies, 21, "Kamran"}, {SunMills, 6, ""}})
                save(TradeSide::Purchase, date, party, lines, bills, QLatin1String(employee));
        }
        save(TradeSide::Sale, QDate(2026, 7, 9), StarKiosk, 2, invoices, QStringLiteral("Bilal"));
        save(TradeSide::Sale, QDate(2026, 7, 14), StarKiosk, 2, invoices, QStringLiteral("Asad"));
        save(TradeSide::Purchase, QDate(2026, 7, 9), SunStall, 2, bills, QStringLiteral("Asad"));
        save(TradeSide::Purchase, QDate(2026, 7, 14), SunStall, 2, bills, QStringLiteral("Kamran"));
        db().exec(QStringLiteral("UPDATE Transactions SET EmpID = NULL WHERE TranNo = ?"), {invoices[2]});
        shell::refreshLineCopies(db(), invoices[2]);
        documents::SaleInvoice again(db(), state);
        QVERIFY(!again.open(invoices[3 * 3]));
        again.setPartyCode(QString::number(MoonStores));
        again.edit(u"employee", QStringLiteral("Kamran"));
        again.acceptEdit(0, documents::ItemDocument::QuantityCol, QStringLiteral("9"));
        again.recomputeTotals();
        QVERIFY(!saveTyped(again, {}, nullptr));
        documents::PurchaseBill cancelled(db(), state);
        QVERIFY(!cancelled.open(bills[2 * 2]));
        cancelled.cancelled = true;
        QVERIFY(!cancelled.post());
        documents::SaleInvoice removed(db(), state);
        QVERIFY(!removed.open(invoices[5 * 3 + 1]));
        QVERIFY(!removed.remove());
    }

    // An invoice or a bill of `lines` lines of bolts, each of its own
    // quantity and, but for Star Traders and Delta Supplies, of its own
    // rate, of the employee named (or none); its key added to `made`.
    void save(TradeSide side, const QDate& date, qint64 party, int lines, QList<qint64>& made, const QString& employee)
    {
        std::unique_ptr<documents::TradeDocument> d;
        if (side == TradeSide::Sale)
            d = std::make_unique<documents::SaleInvoice>(db(), state);
        else
            d = std::make_unique<documents::PurchaseBill>(db(), state);
        d->newDocument();
        d->date = date;
        d->setPartyCode(QString::number(party));
        if (!employee.isEmpty())
            d->edit(u"employee", employee);
        if (side == TradeSide::Purchase)
            d->edit(u"vendorInvoiceNo", QStringLiteral("B-%1-%2").arg(date.toJulianDay()).arg(party % 1000));
        for (int i = 0; i < lines; ++i) {
            d->acceptEdit(i, documents::ItemDocument::ItemCodeCol, QStringLiteral("A-1"));
            d->acceptEdit(i, documents::ItemDocument::QuantityCol, QString::number(i + 1));
            if (party != StarTraders && party != DeltaSupplies)
                d->acceptEdit(i, documents::ItemDocument::RateCol, QString::number(90 + i + date.day() % 7));
        }
        d->recomputeTotals();
        qint64 key = 0;
        QVERIFY(!saveTyped(*d, {}, &key));
        made << key;
    }
};

// A column of every row, as text, in the report's order.
QStringList column(TradeReport& r, const char* field)
{
    QStringList out;
    for (int i = 0; i < r.rows().count(); ++i) {
        const QVariant v = r.rows().value(i, QString::fromLatin1(field));
        out << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2) : v.toString());
    }
    return out;
}

// Every row of a report's grid, or of its print (each type's rows), as
// the columns show them.
QStringList rowsOf(reports::RowSource& rows, const QList<reports::Column>& columns)
{
    QStringList out;
    for (int i = 0; i < rows.count(); ++i) {
        QStringList row;
        for (const reports::Column& c : columns) {
            const QVariant v = rows.value(i, c.field);
            row << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2) : v.toString());
        }
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

QStringList printedOf(TradeReport& r)
{
    reports::NoProgress progress;
    const db::RowSet groups = r.printRows(progress);
    QStringList out;
    for (int g = 0; r.view() != TradeView::Item && g < groups.count(); ++g) {
        reports::HeldRows details(shaping::chapter(groups, g, u"Details"));
        out << rowsOf(details, r.printColumns());
    }
    return out;
}

// The rows of a print's batches, every column; and how many batches.
QStringList readIn(const report::RowBatches& batches, int* count = nullptr)
{
    QStringList out;
    if (!batches)
        return out;
    batches([&out, count](const db::RowSet& batch, int, int) {
        if (count)
            ++*count;
        for (int i = 0; i < batch.count(); ++i) {
            QStringList row;
            for (const QVariant& v : batch.rowValues(i))
                row << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2) : v.toString());
            out << row.join(QLatin1Char('|'));
        }
        return true;
    });
    return out;
}

// The rows a long list's print reads from its batches, every column.
QStringList batchedOf(TradeReport& r)
{
    reports::NoProgress progress;
    const auto feed = r.printFeed(progress);
    return feed ? readIn(feed->batches) : QStringList();
}

// The lines of a print's batches as the print's columns show them, as
// printedOf gives the rows held at once.
QStringList linesOf(TradeReport& r, const report::RowBatches& batches)
{
    QStringList out;
    batches([&](const db::RowSet& batch, int, int) {
        // A type's heading alone is a batch of its own, its one row without a line.
        if (batch.isEmpty() || batch.value(0, u"Line").isNull())
            return true;
        reports::HeldRows lines(batch);
        out << rowsOf(lines, r.printColumns());
        return true;
    });
    return out;
}

} // namespace

class TradeReportsTest : public QObject {
    Q_OBJECT

private slots:
    // One row per document not cancelled, by date; returns negative; the
    // totals net them; a document whose party account is gone is still listed.
    void theSaleSummaryListsEveryDocumentOnce()
    {
        Book b;
        TradeReport r = b.shown(TradeSide::Sale, TradeView::Summary);
        QCOMPARE(column(r, "TranRefShort"), (QStringList{"SI 1", "SI 2", "SR 1", "SI 4"}));
        QCOMPARE(column(r, "TotAmount"), (QStringList{"350.00", "200.00", "-200.00", "100.00"}));
        QCOMPARE(column(r, "Text1"), (QStringList{"Star Traders", "Star Traders Ltd", "Star Traders Ltd", "Gone Traders"}));
        QCOMPARE(r.total(u"TotAmount"), 450.0);
        QCOMPARE(r.total(u"TotGross") - r.total(u"TotDiscount") + r.total(u"TotCarriage"), r.total(u"TotAmount"));
    }

    // Every sale and purchase grid shows its amounts with the thousands
    // grouped, as the totals boxes show them.
    void theGridsGroupTheirAmounts()
    {
        Book b;
        for (const TradeSide side : {TradeSide::Sale, TradeSide::Purchase}) {
            for (const TradeView view : {TradeView::Summary, TradeView::Register, TradeView::Party, TradeView::Item}) {
                const TradeReport r(b.db(), b.state, side, view);
                int amounts = 0;
                for (const reports::Column& c : r.columns()) {
                    if (c.kind != reports::ColumnKind::Amount)
                        continue;
                    ++amounts;
                    QCOMPARE(c.text(1234567.5), QStringLiteral("1,234,567.50"));
                    QCOMPARE(c.text(-1200), QStringLiteral("(1,200.00)"));
                }
                QVERIFY(amounts > 0);
            }
        }
    }

    // The lines: a return's quantity and amounts negative, its rate not; the
    // service line listed like any other.
    void theSaleRegisterSignsReturnLines()
    {
        Book b;
        TradeReport r = b.shown(TradeSide::Sale, TradeView::Register);
        QCOMPARE(column(r, "ItemCode"), (QStringList{"A-1", "S-1", "A-1", "A-1", "A-1"}));
        QCOMPARE(column(r, "TotQty"), (QStringList{"3.00", "1.00", "2.00", "-2.00", "1.00"}));
        QCOMPARE(column(r, "Rate"), (QStringList{"100.00", "50.00", "100.00", "100.00", "100.00"}));
        QCOMPARE(column(r, "Qty"), (QStringList{"3.00", "1.00", "2.00", "2.00", "1.00"}));
        QCOMPARE(r.total(u"TotInAmt"), 450.0);
    }

    // One party is one row, named by its account now, in name order; a party
    // whose account is gone keeps the name its documents hold.
    void thePartySummaryGroupsByTheCode()
    {
        Book b;
        TradeReport r = b.shown(TradeSide::Sale, TradeView::Party);
        QCOMPARE(column(r, "Text1"), (QStringList{"Gone Traders", "Star Traders Ltd"}));
        QCOMPARE(column(r, "TotInvoices"), (QStringList{"1", "3"}));
        QCOMPARE(column(r, "TotTrAmount"), (QStringList{"100.00", "350.00"}));
        QCOMPARE(r.total(u"TotInvoices"), 4.0);

        // The print: a row per party and type, unsigned; the grand total signed.
        reports::NoProgress progress;
        const db::RowSet groups = r.printRows(progress);
        QCOMPARE(groups.count(), 2);
        const db::RowSet returns = shaping::chapter(groups, 1, u"Details");
        QCOMPARE(returns.count(), 1);
        QCOMPARE(returns.value(0, u"TotIncAmount").toDouble(), 200.0);
        QCOMPARE(returns.value(0, u"TotTrAmount").toDouble(), -200.0);
    }

    // Items by code with the master's name: quantities and amounts net of
    // returns, the mean of the line rates; services too, in the grid and
    // under their category in print.
    void theItemSummaryNetsReturns()
    {
        Book b;
        TradeReport r = b.shown(TradeSide::Sale, TradeView::Item);
        QCOMPARE(column(r, "ItemCode"), (QStringList{"A-1", "S-1"}));
        QCOMPARE(column(r, "Quantity"), (QStringList{"4.00", "1.00"}));
        QCOMPARE(column(r, "ItemValues"), (QStringList{"400.00", "50.00"}));
        QCOMPARE(column(r, "AvgRate"), (QStringList{"100.00", "50.00"}));
        reports::NoProgress progress;
        const db::RowSet categories = r.printRows(progress);
        QCOMPARE(categories.count(), 2);
        QCOMPARE(categories.value(1, u"CatID").toString(), QStringLiteral("Service"));
    }

    // The purchase side: bills (the converted one too) and the return, the
    // cancelled bill left out, ordered by date and the vendor's number.
    void thePurchaseReports()
    {
        Book b;
        TradeReport summary = b.shown(TradeSide::Purchase, TradeView::Summary);
        QCOMPARE(column(summary, "TotAmount"), (QStringList{"800.00", "-160.00", "320.00"}));
        QCOMPARE(summary.total(u"TotAmount"), 960.0);
        TradeReport lines = b.shown(TradeSide::Purchase, TradeView::Register);
        QCOMPARE(column(lines, "TotQty"), (QStringList{"10.00", "-2.00", "4.00"}));
        TradeReport parties = b.shown(TradeSide::Purchase, TradeView::Party);
        QCOMPARE(column(parties, "TotInvoices"), (QStringList{"3"}));
        QCOMPARE(column(parties, "TotTrAmount"), (QStringList{"960.00"}));
        TradeReport items = b.shown(TradeSide::Purchase, TradeView::Item);
        QCOMPARE(column(items, "Quantity"), (QStringList{"12.00"}));
        QCOMPARE(column(items, "MinRate"), (QStringList{"80.00"}));
    }

    // Without a filter, or with a party's, the parties' type's, the
    // customers' region's or the documents' employee's filter alone (the
    // employee of every document here), a report of the year reads the sums
    // the book keeps; a filter that keeps the whole year reads the documents
    // and lines: the grid's rows, the print's rows and every total are the
    // same, on a book with cancelled documents, a bill cancelled after its
    // save, a converted one, a renamed party and one whose account is gone
    // (of no type or region), and where the vendors' type holds every
    // purchase.
    void theKeptSumsGiveTheFiguresOfTheLines_data()
    {
        QTest::addColumn<TradeSide>("side");
        QTest::addColumn<TradeView>("view");
        QTest::addColumn<reports::Choice>("choice");
        using reports::Choice;
        using reports::FilterKind;
        for (const auto& [side, sideName] : {std::pair{TradeSide::Sale, "sale"}, {TradeSide::Purchase, "purchase"}})
            for (const auto& [view, viewName] : {std::pair{TradeView::Summary, "summary"}, {TradeView::Register, "register"},
                                                 {TradeView::Party, "parties"}, {TradeView::Item, "items"}}) {
                const bool sale = side == TradeSide::Sale;
                QTest::addRow("%s %s", sideName, viewName) << side << view << Choice{};
                QTest::addRow("%s %s of a party", sideName, viewName)
                    << side << view << Choice{FilterKind::Party, true, true, sale ? StarTraders : DeltaSupplies, {}};
                QTest::addRow("%s %s of the parties' type", sideName, viewName)
                    << side << view
                    << Choice{sale ? FilterKind::CustomerType : FilterKind::VendorType, true, true,
                              sale ? qint64(12001) : qint64(21001), {}};
                if (sale)
                    QTest::addRow("%s %s of the customers' region", sideName, viewName)
                        << side << view << Choice{FilterKind::Region, true, true, qint64(1), {}};
                QTest::addRow("%s %s of the documents' employee", sideName, viewName)
                    << side << view << Choice{FilterKind::Employee, true, true, qint64(0), {}};
            }
    }

    void theKeptSumsGiveTheFiguresOfTheLines()
    {
        QFETCH(TradeSide, side);
        QFETCH(TradeView, view);
        QFETCH(reports::Choice, choice);
        Book b;
        const bool documents = view == TradeView::Summary || view == TradeView::Party;
        Condition ofParty;
        if (choice.ticked)
            ofParty = reports::filterConditions(TradeReport(b.db(), b.state, side, view).filters(), {choice});
        Condition wholeYear = ofParty;
        wholeYear += {documents ? QStringLiteral(" AND t.TranDate >= ?") : QStringLiteral(" AND s.DocDate >= ?"),
                      {db::sql::isoDate(b.state.FYStartDate)}};
        KAVRI_VERIFY_CONSISTENT(b.book);
        // Then again with the returns marked cancelled on the documents and
        // their lines' copies, all that these reports read: a type of the
        // side without documents.
        for (bool returnsCancelled : {false, true}) {
            if (returnsCancelled) {
                const db::RowSet returns = b.db().rows(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType IN (25, 35)"));
                b.db().exec(QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE TranType IN (25, 35)"));
                for (int i = 0; i < returns.count(); ++i)
                    shell::refreshLineCopies(b.db(), returns.value(i, 0).toLongLong());
            }
            TradeReport kept = b.shown(side, view, ofParty);
            TradeReport lines = b.shown(side, view, wholeYear);
            QVERIFY(kept.rows().count() > 0);
            QCOMPARE(rowsOf(kept.rows(), kept.columns()), rowsOf(lines.rows(), lines.columns()));
            QCOMPARE(printedOf(kept), printedOf(lines));
            QCOMPARE(batchedOf(kept), batchedOf(lines));
            for (const reports::TotalBox& box : kept.totalBoxes())
                QCOMPARE(kept.total(box.field), lines.total(box.field));
        }
    }

    // A report of the parties' type, of a party, of the customers' region,
    // sub region or sector, of the documents' employee or his department, or
    // of several of these, on a book of more than a page of lines over several
    // days with documents saved again for another party and employee,
    // cancelled and deleted: its rows, its print's rows and its totals
    // are those of the same report read from the lines (the kept sums answer
    // these filters), and its count and net total those worked out from the
    // documents and their lines alone.
    void aTypesOrAPartysReportEqualsItsLines_data()
    {
        QTest::addColumn<TradeSide>("side");
        QTest::addColumn<QList<reports::Choice>>("choices");
        QTest::addColumn<QString>("parties");
        using reports::Choice;
        using reports::FilterKind;
        QTest::newRow("sale, the customers' first type")
            << TradeSide::Sale << QList<Choice>{{FilterKind::CustomerType, true, true, qint64(12001), {}}}
            << "a.Level2ID = 12001";
        QTest::newRow("sale, another type") << TradeSide::Sale
                                            << QList<Choice>{{FilterKind::CustomerType, true, true, qint64(12002), {}}}
                                            << "a.Level2ID = 12002";
        QTest::newRow("sale, a type of few lines")
            << TradeSide::Sale << QList<Choice>{{FilterKind::CustomerType, true, true, qint64(12003), {}}}
            << "a.Level2ID = 12003";
        QTest::newRow("sale, the walk-in customer")
            << TradeSide::Sale << QList<Choice>{{FilterKind::Party, true, true, BusyBook::WalkIn, {}}}
            << "t.PartyCode2 = 12001001";
        QTest::newRow("sale, a type and a party of another type")
            << TradeSide::Sale
            << QList<Choice>{{FilterKind::CustomerType, true, true, qint64(12001), {}},
                             {FilterKind::Party, true, true, BusyBook::MoonStores, {}}}
            << "a.Level2ID = 12001 AND t.PartyCode2 = 12002005";
        QTest::newRow("sale, a region of customers of two types")
            << TradeSide::Sale << QList<Choice>{{FilterKind::Region, true, true, qint64(2), {}}} << "a.Region1ID = 2";
        QTest::newRow("sale, a region of few lines")
            << TradeSide::Sale << QList<Choice>{{FilterKind::Region, true, true, qint64(3), {}}} << "a.Region1ID = 3";
        QTest::newRow("sale, the walk-in customer's region")
            << TradeSide::Sale << QList<Choice>{{FilterKind::Region, true, true, qint64(1), {}}} << "a.Region1ID = 1";
        QTest::newRow("sale, a region and a sub region of it")
            << TradeSide::Sale
            << QList<Choice>{{FilterKind::Region, true, true, qint64(2), {}}, {FilterKind::SubRegion, true, true, qint64(3), {}}}
            << "a.Region1ID = 2 AND a.Region2ID = 3";
        QTest::newRow("sale, a sector of two types and two regions")
            << TradeSide::Sale << QList<Choice>{{FilterKind::Sector, true, true, qint64(2), {}}} << "a.SectorID = 2";
        QTest::newRow("sale, a type and a region")
            << TradeSide::Sale
            << QList<Choice>{{FilterKind::CustomerType, true, true, qint64(12001), {}}, {FilterKind::Region, true, true, qint64(2), {}}}
            << "a.Level2ID = 12001 AND a.Region1ID = 2";
        QTest::newRow("sale, a type and a sector")
            << TradeSide::Sale
            << QList<Choice>{{FilterKind::CustomerType, true, true, qint64(12001), {}}, {FilterKind::Sector, true, true, qint64(1), {}}}
            << "a.Level2ID = 12001 AND a.SectorID = 1";
        QTest::newRow("sale, a region, a sector and a party of both")
            << TradeSide::Sale
            << QList<Choice>{{FilterKind::Party, true, true, BusyBook::MoonStores, {}},
                             {FilterKind::Region, true, true, qint64(2), {}},
                             {FilterKind::Sector, true, true, qint64(3), {}}}
            << "t.PartyCode2 = 12002005 AND a.Region1ID = 2 AND a.SectorID = 3";
        QTest::newRow("sale, an employee") << TradeSide::Sale
                                           << QList<Choice>{{FilterKind::Employee, true, true, BusyBook::Kamran, {}}}
                                           << "t.EmpID = 9";
        QTest::newRow("sale, an employee of few lines")
            << TradeSide::Sale << QList<Choice>{{FilterKind::Employee, true, true, BusyBook::Bilal, {}}} << "t.EmpID = 8";
        QTest::newRow("sale, no employee named")
            << TradeSide::Sale << QList<Choice>{{FilterKind::Employee, true, true, qint64(0), {}}} << "t.EmpID = 0";
        QTest::newRow("sale, a department of two employees")
            << TradeSide::Sale << QList<Choice>{{FilterKind::Department, true, true, QStringLiteral("Sales"), {}}}
            << "e.Department = 'Sales'";
        QTest::newRow("sale, an employee and a party of his and another's")
            << TradeSide::Sale
            << QList<Choice>{{FilterKind::Party, true, true, BusyBook::MoonStores, {}},
                             {FilterKind::Employee, true, true, BusyBook::Kamran, {}}}
            << "t.PartyCode2 = 12002005 AND t.EmpID = 9";
        QTest::newRow("sale, a department and a type")
            << TradeSide::Sale
            << QList<Choice>{{FilterKind::CustomerType, true, true, qint64(12001), {}},
                             {FilterKind::Department, true, true, QStringLiteral("Sales"), {}}}
            << "a.Level2ID = 12001 AND e.Department = 'Sales'";
        QTest::newRow("sale, a department and a region of few lines")
            << TradeSide::Sale
            << QList<Choice>{{FilterKind::Region, true, true, qint64(3), {}},
                             {FilterKind::Department, true, true, QStringLiteral("Sales"), {}}}
            << "a.Region1ID = 3 AND e.Department = 'Sales'";
        QTest::newRow("purchase, an employee")
            << TradeSide::Purchase << QList<Choice>{{FilterKind::Employee, true, true, BusyBook::Kamran, {}}}
            << "t.EmpID = 9";
        QTest::newRow("purchase, an employee of few lines and his vendors' type")
            << TradeSide::Purchase
            << QList<Choice>{{FilterKind::VendorType, true, true, qint64(21003), {}},
                             {FilterKind::Employee, true, true, BusyBook::Asad, {}}}
            << "t.PartyCode2 / 1000 = 21003 AND t.EmpID = 7";
        QTest::newRow("purchase, the vendors' first type")
            << TradeSide::Purchase << QList<Choice>{{FilterKind::VendorType, true, true, qint64(21001), {}}}
            << "t.PartyCode2 / 1000 = 21001";
        QTest::newRow("purchase, a type of few lines")
            << TradeSide::Purchase << QList<Choice>{{FilterKind::VendorType, true, true, qint64(21003), {}}}
            << "t.PartyCode2 / 1000 = 21003";
        QTest::newRow("purchase, a type and its party")
            << TradeSide::Purchase
            << QList<Choice>{{FilterKind::VendorType, true, true, qint64(21002), {}},
                             {FilterKind::Party, true, true, BusyBook::SunMills, {}}}
            << "t.PartyCode2 / 1000 = 21002 AND t.PartyCode2 = 21002005";
    }

    void aTypesOrAPartysReportEqualsItsLines()
    {
        QFETCH(TradeSide, side);
        QFETCH(QList<reports::Choice>, choices);
        QFETCH(QString, parties);
        BusyBook b;
        KAVRI_VERIFY_CONSISTENT(b.book);
        const bool sale = side == TradeSide::Sale;
        const QString types = sale ? QStringLiteral("(32, 35)") : QStringLiteral("(22, 25)");
        const QString documents = QStringLiteral("FROM Transactions t LEFT JOIN AccLevel3 a ON a.AccCode = t.PartyCode2"
                                                 " LEFT JOIN Employees e ON e.EmpID = t.EmpID"
                                                 " WHERE t.FYID = ? AND t.Cancel = 0 AND t.TranType IN %1 AND %2")
                                      .arg(types, parties);
        const QString sign = sale ? QStringLiteral("CASE WHEN t.TranType = 35 THEN -1 ELSE 1 END")
                                  : QStringLiteral("CASE WHEN t.TranType = 25 THEN -1 ELSE 1 END");
        const QVariantList year{b.state.CurrentFYID};
        for (const auto& [view, counted, net] :
             {std::tuple{TradeView::Summary, "COUNT(*)", "COALESCE(t.TrAmount, 0)"},
              {TradeView::Register, "COUNT(*)", "COALESCE(l.ItemValue, 0)"},
              {TradeView::Party, "COUNT(DISTINCT t.PartyCode2)", "COALESCE(t.TrAmount, 0)"},
              {TradeView::Item, "COUNT(DISTINCT l.ItemCode)", "COALESCE(l.ItemValue, 0)"}}) {
            const bool byLines = view == TradeView::Register || view == TradeView::Item;
            const QString from = byLines ? documents.section(QStringLiteral(" WHERE"), 0, 0)
                                               + QStringLiteral(" JOIN StockFlow l ON l.TranNo = t.TranNo WHERE")
                                               + documents.section(QStringLiteral(" WHERE"), 1)
                                         : documents;
            const db::RowSet raw = b.db().rows(
                QStringLiteral("SELECT %1 AS Rows, SUM(%2 * %3) AS Net %4").arg(QLatin1String(counted), sign, QLatin1String(net), from),
                year);
            TradeReport kept(b.db(), b.state, side, view);
            const Condition filters = reports::filterConditions(kept.filters(), choices);
            kept.show(filters);
            Condition wholeYear = filters;
            wholeYear += {byLines ? QStringLiteral(" AND s.DocDate >= ?") : QStringLiteral(" AND t.TranDate >= ?"),
                          {db::sql::isoDate(b.state.FYStartDate)}};
            TradeReport lines = b.shown(side, view, wholeYear);
            // A list's days are those the book keeps, not counted from its lines.
            if (view == TradeView::Summary || view == TradeView::Register)
                if (auto* listed = dynamic_cast<reports::KeysetRows*>(&kept.rows()))
                    QVERIFY(!listed->keyset().query().spanCounts.isEmpty());
            QCOMPARE(kept.rows().count(), raw.value(0, u"Rows").toInt());
            QCOMPARE(rowsOf(kept.rows(), kept.columns()), rowsOf(lines.rows(), lines.columns()));
            QCOMPARE(printedOf(kept), printedOf(lines));
            QCOMPARE(batchedOf(kept), batchedOf(lines));
            for (const reports::TotalBox& box : kept.totalBoxes())
                QCOMPARE(kept.total(box.field), lines.total(box.field));
            const QString netTotal = view == TradeView::Summary  ? QStringLiteral("TotAmount")
                                     : view == TradeView::Register ? QStringLiteral("TotInAmt")
                                     : view == TradeView::Party    ? QStringLiteral("TotTrAmount")
                                                                   : QString();
            if (!netTotal.isEmpty())
                QCOMPARE(kept.total(netTotal), raw.value(0, u"Net").toDouble());
        }
    }

    // The summary and the register under a filter print, each type read by
    // the days the display counted, a day or two at a time or many, the
    // same rows in the same order as held at once; a type without rows under
    // the filter prints its heading alone. Stopped after its first read, a
    // print has read that read's rows alone, and the next is whole.
    void aFilteredListPrintsTheSameRowsReadInShortSteps_data()
    {
        QTest::addColumn<TradeSide>("side");
        QTest::addColumn<TradeView>("view");
        QTest::addColumn<reports::Choice>("choice");
        using reports::Choice;
        using reports::FilterKind;
        for (const auto& [side, sideName] : {std::pair{TradeSide::Sale, "sale"}, {TradeSide::Purchase, "purchase"}})
            for (const auto& [view, viewName] : {std::pair{TradeView::Summary, "summary"}, {TradeView::Register, "register"}}) {
                const bool sale = side == TradeSide::Sale;
                QTest::addRow("%s %s, no filter", sideName, viewName) << side << view << Choice{};
                QTest::addRow("%s %s of a party", sideName, viewName)
                    << side << view << Choice{FilterKind::Party, true, true, sale ? StarTraders : DeltaSupplies, {}};
                QTest::addRow("%s %s of two months", sideName, viewName)
                    << side << view << Choice{FilterKind::Period, true, true, QDate(2026, 7, 1), QDate(2026, 8, 31)};
                QTest::addRow("%s %s of the parties' type", sideName, viewName)
                    << side << view
                    << Choice{sale ? FilterKind::CustomerType : FilterKind::VendorType, true, true,
                              sale ? qint64(12001) : qint64(21001), {}};
            }
    }

    void aFilteredListPrintsTheSameRowsReadInShortSteps()
    {
        QFETCH(TradeSide, side);
        QFETCH(TradeView, view);
        QFETCH(reports::Choice, choice);
        Book b;
        TradeReport r(b.db(), b.state, side, view);
        r.show(choice.ticked ? reports::filterConditions(r.filters(), {choice}) : Condition{});
        QVERIFY(r.rows().count() > 0);
        const QStringList held = printedOf(r);
        QCOMPARE(held.size(), r.rows().count());
        const QStringList whole = readIn(r.printBatches());
        int reads = 0;
        QCOMPARE(readIn(r.printBatches(1), &reads), whole);
        QVERIFY(reads >= 2);
        QCOMPARE(readIn(r.printBatches(2)), whole);
        QCOMPARE(linesOf(r, r.printBatches(1)), held);

        int firstRead = -1;
        QVERIFY(!r.printBatches(1)([&firstRead](const db::RowSet& batch, int done, int total) {
            firstRead = batch.count();
            return done == 0 && total > 0;
        }));
        QVERIFY(firstRead >= 0 && firstRead < r.rows().count());
        QCOMPARE(readIn(r.printBatches(1)), whole);
    }

    // A shop's SQLite book has no planner statistics: a summary's page still
    // reads a party's documents through their index by date (not every
    // document of the days its page covers), and a period's through the
    // index of the year's documents by type and date (not the documents'
    // rows by their date alone); a party's register reads the index of the
    // party's lines (not every line of the weeks its page covers), but that
    // of the year's lines by day for a party of a large share of them (not
    // every line of his year, which the index of his lines holds by item).
    void aPageReadsItsIndexWithoutStatistics_data()
    {
        QTest::addColumn<TradeView>("view");
        QTest::addColumn<qint64>("party");
        QTest::addColumn<QString>("index");
        const qint64 fewLines = 12009999; // one line of the year's 300
        QTest::newRow("summary, a party") << TradeView::Summary << StarTraders << "TransactionsPartyDays";
        QTest::newRow("summary, a period") << TradeView::Summary << qint64(0) << "TransactionsTrade";
        QTest::newRow("register, a party of few lines") << TradeView::Register << fewLines << "StockFlowParty";
        QTest::newRow("register, a party of many") << TradeView::Register << StarTraders << "StockFlowTradeDay";
    }
    void aPageReadsItsIndexWithoutStatistics()
    {
        QFETCH(TradeView, view);
        QFETCH(qint64, party);
        QFETCH(QString, index);
        BusyBook b;
        if (b.db().engine() != db::Engine::Sqlite)
            QSKIP("a PostgreSQL server keeps its statistics");
        QCOMPARE(b.db().scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'")).toInt(), 0);
        TradeReport r(b.db(), b.state, TradeSide::Sale, view);
        const QDate from = b.state.FYStartDate;
        r.show(reports::filterConditions(
            r.filters(), {party != 0 ? reports::Choice{reports::FilterKind::Party, true, true, party, {}}
                                     : reports::Choice{reports::FilterKind::Period, true, true, from, from.addMonths(3)}}));
        QVERIFY(r.rows().count() > 0);
        const db::KeysetRows& rows = dynamic_cast<reports::KeysetRows&>(r.rows()).keyset();
        const QVariantList params = QVariantList{db::sql::isoDate(from), db::sql::isoDate(from.addMonths(3))}
                                  + rows.query().params + QVariantList{200};
        const QString steps = test::planSteps(b.db(), rows.pageSql(false, true, true), params);
        QVERIFY2(steps.contains(QStringLiteral("USING INDEX ") + index) || steps.contains(QStringLiteral("COVERING INDEX ") + index),
                 qPrintable(steps));
    }

    // A book whose planner statistics cover some indexes and not others (a
    // start killed before it read those of the indexes it had made, under
    // an earlier version): the year's item summary still reads each item's
    // rates from the side's index of rates, not the year's lines of each
    // item through an index by day that looks cheap for want of them.
    void theItemSummaryReadsItsRatesWithPartStatistics()
    {
        BusyBook b;
        db::Db& d = b.db();
        if (d.engine() != db::Engine::Sqlite)
            QSKIP("the steps counted are SQLite's");
        test::planAsAMillionDocuments(d);
        const auto stepsOfItems = [&] {
            d.exec(QStringLiteral("ANALYZE sqlite_master")); // the planner reads them again
            test::StepCounter steps(d);
            TradeReport r = b.shown(TradeSide::Sale, TradeView::Item);
            return r.rows().count() > 0 ? steps.mostSteps(QStringLiteral("MIN(r.Rate)")) : -1;
        };
        const int whole = stepsOfItems();
        d.exec(QStringLiteral("DELETE FROM sqlite_stat1 WHERE idx IN ('StockFlowDay', 'StockFlowTradeDay')"));
        const int part = stepsOfItems();
        QVERIFY2(whole > 0 && part <= 2 * whole, qPrintable(QStringLiteral("%1 steps, %2 with part statistics").arg(whole).arg(part)));
    }

    // The same book: an item's sale analysis reads that item's lines of the
    // year, not the year's sale lines in their order by day.
    void theItemAnalysisReadsItsItemsLinesWithPartStatistics()
    {
        BusyBook b;
        db::Db& d = b.db();
        if (d.engine() != db::Engine::Sqlite)
            QSKIP("the steps counted are SQLite's");
        addItem(d, QStringLiteral("C-1"), QStringLiteral("Clamp"), 30);
        b.reloadLists();
        QVERIFY(!b.invoice(QDate(2026, 8, 3), StarTraders, {{"C-1", "2"}}));
        test::planAsAMillionDocuments(d);
        const auto stepsOfAnalysis = [&] {
            d.exec(QStringLiteral("ANALYZE sqlite_master"));
            test::StepCounter steps(d);
            reports::ItemAnalysis sale(d, b.state, reports::AnalysisKind::Sale);
            sale.show(QStringLiteral("C-1"), {});
            return sale.lineCount() == 1 ? steps.mostSteps(QStringLiteral("FROM StockFlow s")) : -1;
        };
        const int whole = stepsOfAnalysis();
        d.exec(QStringLiteral("DELETE FROM sqlite_stat1 WHERE idx IN ('StockFlowDay', 'StockFlowTradeDay')"));
        const int part = stepsOfAnalysis();
        QVERIFY2(whole > 0 && part <= 2 * whole, qPrintable(QStringLiteral("%1 steps, %2 with part statistics").arg(whole).arg(part)));
    }

    // A book made when the year's lines by day were held by item within a
    // day gets them in the order they were written at its next start, loses
    // those it had, and a party's register, which names the index by day on
    // SQLite, shows the same lines from it.
    void anOlderBookGetsItsLinesByDayInTheirOrder()
    {
        BusyBook b;
        db::Db& d = b.db();
        const auto registerOf = [&](qint64 party) {
            TradeReport r(d, b.state, TradeSide::Sale, TradeView::Register);
            r.show(reports::filterConditions(r.filters(), {reports::Choice{reports::FilterKind::Party, true, true, party, {}}}));
            return column(r, "TotInAmt");
        };
        const QStringList star = registerOf(StarTraders);
        const QStringList moon = registerOf(BusyBook::MoonStores);
        QVERIFY(star.size() > 100);
        d.exec(QStringLiteral("DROP INDEX StockFlowDay"));
        d.exec(QStringLiteral("DROP INDEX StockFlowTradeDay"));
        d.exec(QStringLiteral("CREATE INDEX StockFlowDate ON StockFlow (DocFYID, DocCancel, DocInvLedger, DocDate, ItemCode,"
                              " LocationID, StockIn, StockOut, DocType, ItemValue)"));
        d.exec(QStringLiteral("CREATE INDEX StockFlowTrade ON StockFlow (DocFYID, DocType, DocCancel, DocDate, ItemCode, Rate,"
                              " StockIn, StockOut, GrossAmt, DiscAmt, ItemValue)"));
        shell::keepUp(d);
        shell::keepUp(d); // twice: nothing more happens
        const QStringList indexes = test::indexNames(d, QStringLiteral("StockFlow"));
        QVERIFY2(indexes.contains(QStringLiteral("stockflowday")), qPrintable(indexes.join(u' ')));
        QVERIFY(indexes.contains(QStringLiteral("stockflowtradeday")));
        QVERIFY(!indexes.contains(QStringLiteral("stockflowdate")));
        QVERIFY(!indexes.contains(QStringLiteral("stockflowtrade")));
        QCOMPARE(registerOf(StarTraders), star);
        QCOMPARE(registerOf(BusyBook::MoonStores), moon);
    }

    // Each filter's condition keeps only its documents.
    void filtersNarrowTheRows()
    {
        Book b;
        const Condition party{QStringLiteral(" AND t.PartyCode2 = ?"), {StarTraders}};
        TradeReport r = b.shown(TradeSide::Sale, TradeView::Summary, party);
        QCOMPARE(r.rows().count(), 3);
        const Condition period{QStringLiteral(" AND s.DocDate >= ? AND s.DocDate < ?"),
                               {QStringLiteral("2026-08-01"), QStringLiteral("2026-08-21")}};
        TradeReport lines = b.shown(TradeSide::Sale, TradeView::Register, period);
        QCOMPARE(column(lines, "TotQty"), (QStringList{"2.00", "-2.00"}));
        // A condition on a master's column brings its join into the count and
        // the totals, which otherwise read the documents or lines alone.
        const Condition byAccount{QStringLiteral(" AND a.AccCode = ? AND e.EmpID IS NULL"), {StarTraders}};
        for (const auto& [view, field] : {std::pair{TradeView::Summary, u"TotAmount"}, std::pair{TradeView::Register, u"TotInAmt"}}) {
            TradeReport viaMaster = b.shown(TradeSide::Sale, view, byAccount);
            TradeReport viaDocument = b.shown(TradeSide::Sale, view, party);
            QCOMPARE(viaMaster.rows().count(), viaDocument.rows().count());
            QCOMPARE(viaMaster.total(field), viaDocument.total(field));
            QVERIFY(viaMaster.total(field) != 0);
        }
    }

    // The period line names the filter's period, or the day the report
    // stands on: today inside the year, the year's last day after it.
    void thePeriodLine()
    {
        Book b;
        QCOMPARE(reports::tradePeriodLine(false, {}, b.state, QDate(2026, 9, 30)),
                 QStringLiteral("For The Period Ended On  September 30, 2026"));
        QCOMPARE(reports::tradePeriodLine(false, {}, b.state, QDate(2028, 1, 5)),
                 QStringLiteral("For The Period Ended On  June 30, 2027"));
        QCOMPARE(reports::tradePeriodLine(true, {QDate(2026, 7, 1), QDate(2026, 7, 31)}, b.state, QDate(2026, 9, 30)),
                 QStringLiteral("For The Period From  July 01, 2026  To  July 31, 2026"));
    }
};

KAVRI_GUILESS_TEST_MAIN(TradeReportsTest)
#include "tst_tradereports.moc"
