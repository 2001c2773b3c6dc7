#include "documents/cash_voucher/cashvoucher.h"
#include "documents/pos_return/salereturn.h"
#include "documents/purchase/purchasebill.h"
#include "documents/purchase/purchasereturn.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "reports/common/progress.h"
#include "reports/ledgers/accbalances.h"
#include "reports/ledgers/accledgers.h"
#include "reports/ledgers/statementwindows.h"
#include "reports/stock/inventorybalances.h"
#include "reports/stock/inventoryledgers.h"
#include "reports/trade/tradewindow.h"
#include "support/settlementtyping.h"
#include "platform/core/clock.h"
#include "support/testsession.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <functional>

// Each report's figures on one small book, against the sheet it is expected
// to give (tests/reports/figures/, one file a report, README.md there says
// which were worked out by hand from the documents and the posting rules):
// compared cell by cell, on both engines. When a figure is meant to change,
// the files are written anew from what the reports give by one command:
//
//     KAVRI_REFRESH_FIGURES=1 ctest --test-dir build -R '^tst_reportfigures$'
//
// and the change is read in the diff before it is committed.

using namespace kavri;

namespace {

constexpr qint64 StarTraders = 12001002;
constexpr qint64 HillStores = 12001003;
constexpr qint64 DeltaSupplies = 21001002;

// Two items bought from Delta Supplies and sold to Star Traders and Hill
// Stores, a return on each side, a receipt and a payment, all typed into the
// documents as a person types them, between July and October 2026; the
// reports stand on 15 December 2026.
//
//   PB 1   5 Jul  Delta Supplies, V-1   A-1 10 @ 80.00              800.00
//   PB 2  20 Jul  Delta Supplies, V-2   B-1 20 @ 40.00              800.00
//   SI 1   3 Aug  Star Traders          A-1  4 @ 100.00             400.00
//   SI 2  17 Aug  Hill Stores           A-1  2 @ 100.00, B-1 5 @ 60.00  500.00
//   SR 1   1 Sep  Star Traders, on SI 1 A-1  1 @ 100.00             100.00
//   PR 1  10 Sep  Delta Supplies, PB 1  A-1  2 @ 80.00              160.00
//   CR 1   1 Oct  Star Traders          150.00 of SI 1
//   CP 1  15 Oct  Delta Supplies        300.00 of PB 1
//
// Every document is on credit; the bills, returns and invoices move stock.
// The items keep their costs at the purchase prices (80.00, 40.00).
struct Book : test::TestSession {
    Book()
    {
        state.InvLedgerPurchase = 0;
        state.InvLedgerInvoice = 0;
        item(QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100, 80, QStringLiteral("GEN"));
        item(QStringLiteral("B-1"), QStringLiteral("Bracket"), 60, 40, QStringLiteral("HW"));
        test::addParty(db(), StarTraders, QStringLiteral("Star Traders"));
        test::addParty(db(), HillStores, QStringLiteral("Hill Stores"));
        test::addParty(db(), DeltaSupplies, QStringLiteral("Delta Supplies"));
        reloadLists();
        using namespace documents;
        QVERIFY(!goods<PurchaseBill>(QDate(2026, 7, 5), DeltaSupplies, {{"A-1", "10"}}, u"vendorInvoiceNo", "V-1"));
        QVERIFY(!goods<PurchaseBill>(QDate(2026, 7, 20), DeltaSupplies, {{"B-1", "20"}}, u"vendorInvoiceNo", "V-2"));
        QVERIFY(!goods<SaleInvoice>(QDate(2026, 8, 3), StarTraders, {{"A-1", "4"}}));
        QVERIFY(!goods<SaleInvoice>(QDate(2026, 8, 17), HillStores, {{"A-1", "2"}, {"B-1", "5"}}));
        QVERIFY(!goods<SaleReturn>(QDate(2026, 9, 1), StarTraders, {{"A-1", "1"}}, u"invoiceNo", "1"));
        QVERIFY(!goods<PurchaseReturn>(QDate(2026, 9, 10), DeltaSupplies, {{"A-1", "2"}}, u"billNo", "1"));
        QVERIFY(!settlement(tran::CashReceipt, QDate(2026, 10, 1), StarTraders, QStringLiteral("1"), QStringLiteral("150")));
        QVERIFY(!settlement(tran::CashPayment, QDate(2026, 10, 15), DeltaSupplies, QStringLiteral("V-1"),
                            QStringLiteral("300")));
        QCOMPARE(kavri::today(), today());
        // The book's invariants hold: balanced postings, the kept sums equal to the lines.
        KAVRI_VERIFY_CONSISTENT(book);
    }

    // The day the reports stand on: the tests' day.
    static QDate today() { return QDate(2026, 12, 15); }

    void item(const QString& code, const QString& name, double price, double cost, const QString& category)
    {
        test::addItem(db(), code, name, price, QStringLiteral("Pcs"), category);
        db().exec(QStringLiteral("UPDATE StockLevel3 SET PurchasePrice = ?, ValuationCost2 = ?, ValuationType = 1"
                                 " WHERE ItemCode = ?"),
                  {cost, cost, code});
    }

    // A document of goods of the party, its lines (code, quantity) at the
    // prices the catalogue proposes, with a reference typed into a field
    // (the vendor's invoice, the invoice or bill a return is made on).
    template <class Document>
    Outcome goods(const QDate& date, qint64 party, const QList<std::pair<const char*, const char*>>& lines,
                  QStringView field = {}, const char* reference = nullptr)
    {
        Document d(db(), state);
        d.newDocument();
        d.date = date;
        d.setPartyCode(QString::number(party));
        if (reference)
            d.edit(field, QString::fromLatin1(reference));
        if constexpr (requires(Document& r) { r.ReturnSourceLookup(); })
            d.ReturnSourceLookup();
        for (int i = 0; i < lines.size(); ++i) {
            d.acceptEdit(i, documents::ItemDocument::ItemCodeCol, QString::fromLatin1(lines[i].first));
            d.acceptEdit(i, documents::ItemDocument::QuantityCol, QString::fromLatin1(lines[i].second));
        }
        d.recomputeTotals();
        return saved(d);
    }

    // A cash receipt or payment settling `amount` of a document by its
    // number (the vendor's on a payment).
    Outcome settlement(int type, const QDate& date, qint64 party, const QString& number, const QString& amount)
    {
        documents::CashVoucher v(db(), state, type);
        v.newDocument();
        v.date = date;
        v.setMoneyCode(QStringLiteral("10001001"));
        v.setPartyCode(QString::number(party));
        if (!test::typeSettlement(v, 0, {number, amount}))
            return cannotSave(number + QStringLiteral(" is not open to settle"));
        return saved(v);
    }

    static Outcome saved(documents::DocumentModel& d)
    {
        if (Outcome refused = d.validate())
            return refused;
        return d.post();
    }
};

// A cell as the figures files write it: a number in its shortest form, a
// date as yyyy-MM-dd, a text with its tabs and line breaks escaped.
QString cellText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        QString number = QString::number(value.toDouble(), 'f', 6);
        while (number.endsWith(QLatin1Char('0')))
            number.chop(1);
        if (number.endsWith(QLatin1Char('.')))
            number.chop(1);
        return number == QLatin1String("-0") ? QStringLiteral("0") : number;
    }
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    default:
        break;
    }
    return value.toString().replace(QLatin1Char('\t'), QStringLiteral("\\t")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

using Cells = QList<QStringList>; // rows of cells

// A sheet's cells from A1 to its last row and column.
Cells sheetCells(const spreadsheet::Workbook& book)
{
    Cells rows;
    for (auto it = book.cells().cbegin(); it != book.cells().cend(); ++it) {
        while (rows.size() <= it.key().row)
            rows << QStringList();
        QStringList& row = rows[it.key().row];
        while (row.size() <= it.key().column)
            row << QString();
        row[it.key().column] = cellText(it->value);
    }
    return rows;
}

// A print as cells: one row for each item that prints a text, in print
// order: its page, its section, its control and the text.
Cells printCells(const report::PageModel& pages)
{
    Cells rows;
    for (qsizetype p = 0; p < pages.pages.size(); ++p)
        for (const report::Item& item : pages.pages[p].items)
            if (!item.text.isEmpty())
                rows << QStringList{QString::number(p + 1), item.section, item.name, cellText(item.text)};
    return rows;
}

QString cellsText(const Cells& rows)
{
    QString text;
    for (QStringList row : rows) {
        while (!row.isEmpty() && row.last().isEmpty())
            row.removeLast();
        text += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

Cells parseCells(const QString& text)
{
    Cells rows;
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (const QString& line : lines)
        rows << (line.isEmpty() ? QStringList() : line.split(QLatin1Char('\t')));
    return rows;
}

QString figuresPath(const QString& name)
{
    return QStringLiteral(KAVRI_SOURCE_DIR "/tests/reports/figures/") + name + QStringLiteral(".tsv");
}

// The report's cells against its file, cell by cell (B7 is row 7, column
// B); or the file written anew from them when a refresh is asked for.
void compareFigures(const QString& name, const Cells& found)
{
    QFile file(figuresPath(name));
    if (qEnvironmentVariableIsSet("KAVRI_REFRESH_FIGURES")) {
        QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(file.fileName()));
        file.write(cellsText(found).toUtf8());
        return;
    }
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName() + QStringLiteral(": no expected figures")));
    const Cells expected = parseCells(QString::fromUtf8(file.readAll()));
    QStringList differences;
    for (qsizetype r = 0; r < std::max(expected.size(), found.size()); ++r) {
        const QStringList want = expected.value(r);
        const QStringList got = found.value(r);
        for (qsizetype c = 0; c < std::max(want.size(), got.size()); ++c)
            if (want.value(c) != got.value(c))
                differences << QStringLiteral("%1%2: expected \"%3\", found \"%4\"")
                                   .arg(spreadsheet::columnName(int(c)))
                                   .arg(r + 1)
                                   .arg(want.value(c), got.value(c));
    }
    QVERIFY2(differences.isEmpty(), qPrintable(name + QStringLiteral(":\n") + differences.join(QLatin1Char('\n'))));
}

using Figures = std::function<Cells(Book&)>;

} // namespace

Q_DECLARE_METATYPE(Figures)

namespace {

Cells trialBalance(Book& b, bool six)
{
    reports::AccBalances w(b.session);
    w.TrialOpt[six ? 0 : 1]->click();
    w.BalDt[0]->setDate(b.state.FYStartDate);
    w.BalDt[1]->setDate(Book::today());
    w.ViewBttn->click();
    reports::NoProgress progress;
    const auto book = w.trialBalanceWorkbook(progress);
    return book ? sheetCells(*book) : Cells();
}

Cells accountLedger(Book& b, qint64 account)
{
    reports::AccLedgers w(b.session);
    w.ACodeTxt->setText(QString::number(account));
    w.ViewBttn->click();
    reports::NoProgress progress;
    const auto book = w.ledgerWorkbook(Book::today(), progress);
    return book ? sheetCells(*book) : Cells();
}

Cells itemLedger(Book& b, const QString& item)
{
    reports::InventoryLedgers w(b.session);
    w.ICode->setText(item);
    w.ViewBttn->click();
    reports::NoProgress progress;
    const auto book = w.ledgerWorkbook(Book::today(), progress);
    return book ? sheetCells(*book) : Cells();
}

Cells stockBalances(Book& b)
{
    reports::InventoryBalances w(b.session);
    w.BalDt[1]->setDate(Book::today());
    w.ViewBttn->click();
    reports::NoProgress progress;
    const auto book = w.balancesWorkbook(progress);
    return book ? sheetCells(*book) : Cells();
}

Cells tradeReport(Book& b, reports::TradeSide side, reports::TradeView view)
{
    reports::TradeReportWindow w(b.session, side, view);
    reports::NoProgress progress;
    const auto book = w.sheet(progress);
    return book ? sheetCells(*book) : Cells();
}

template <class Statement>
Cells statement(Book& b)
{
    Statement w(b.session);
    const std::optional<report::Report> print = w.print();
    return print ? printCells(print->pages()) : Cells();
}

} // namespace

class ReportFiguresTest : public QObject {
    Q_OBJECT

private slots:
    void theFiguresAreThoseExpected_data()
    {
        using reports::TradeSide;
        using reports::TradeView;
        QTest::addColumn<QString>("name");
        QTest::addColumn<Figures>("figures");
        QTest::newRow("trial balance, six columns")
            << "TrialBalance-six" << Figures([](Book& b) { return trialBalance(b, true); });
        QTest::newRow("trial balance, two columns")
            << "TrialBalance-two" << Figures([](Book& b) { return trialBalance(b, false); });
        QTest::newRow("ledger of cash") << "AccLedger-cash" << Figures([](Book& b) { return accountLedger(b, 10001001); });
        QTest::newRow("ledger of Star Traders")
            << "AccLedger-StarTraders" << Figures([](Book& b) { return accountLedger(b, StarTraders); });
        QTest::newRow("ledger of Delta Supplies")
            << "AccLedger-DeltaSupplies" << Figures([](Book& b) { return accountLedger(b, DeltaSupplies); });
        QTest::newRow("stock ledger of A-1") << "InventoryLedger-A-1" << Figures([](Book& b) { return itemLedger(b, "A-1"); });
        QTest::newRow("stock balances") << "InventoryBalances" << Figures(stockBalances);
        for (const TradeSide side : {TradeSide::Sale, TradeSide::Purchase})
            for (const TradeView view : {TradeView::Summary, TradeView::Register, TradeView::Party, TradeView::Item}) {
                const QString name = reports::TradeReport::windowName(side, view);
                QTest::newRow(qPrintable(name))
                    << name << Figures([side, view](Book& b) { return tradeReport(b, side, view); });
            }
        QTest::newRow("balance sheet") << "BalanceSheet" << Figures(statement<reports::BalanceSheet>);
        QTest::newRow("income statement") << "IncomeStatement" << Figures(statement<reports::IncomeStatement>);
    }

    void theFiguresAreThoseExpected()
    {
        QFETCH(QString, name);
        QFETCH(Figures, figures);
        Book b;
        const Cells found = figures(b);
        QVERIFY2(b.messages.isEmpty(), qPrintable(b.messages.last().title + QStringLiteral(": ") + b.messages.last().text));
        QVERIFY(!found.isEmpty());
        compareFigures(name, found);
    }
};

KAVRI_TEST_MAIN(ReportFiguresTest)
#include "tst_reportfigures.moc"
