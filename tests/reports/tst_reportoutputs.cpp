#include "layouts/layouts.h"
#include "platform/core/money.h"
#include "platform/report/painter.h"
#include "reports/common/progress.h"
#include "reports/analysisbook.h"
#include "reports/cancelleddocumentswindow.h"
#include "reports/ledgerbook.h"
#include "reports/common/filterpanel.h"
#include "reports/common/printdialog.h"
#include "reports/common/reportwindow.h"
#include "reports/ledgers/accbalances.h"
#include "reports/ledgers/accledgers.h"
#include "reports/ledgers/dailyjournal.h"
#include "reports/reportwindows.h"
#include "reports/trade/tradewindow.h"
#include "reports/stockbook.h"
#include "support/pdftext.h"
#include "support/printedpages.h"
#include "support/testsession.h"

#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace kavri;
using reports::AccBalances;
using reports::AccLedgers;
using reports::Column;
using reports::DailyJournal;
using reports::ColumnKind;
using Form = reports::TrialBalance::Form;

namespace {

// A book whose cash ledger runs over several pages of the grid and of the
// print: 450 receipts and payments from July to December, on the opening
// balance, and a cancelled receipt; the sales and purchases of the trade
// reports, the analyses' documents and the small book of stock.
struct Session : test::StockBookOf<test::TestSession, test::AnalysisBookOf<test::TestSession>> {
    static constexpr qint64 Discounts = 40001003;

    Session()
    {
        opening({dr(Cash, 5000), cr(Customer, 5000)});
        auto tx = db().transaction();
        for (int i = 0; i < 450; ++i) {
            const double amount = 10 + (i * 131 % 9000) / 4.0 + (i == 7 ? 1234567 : 0);
            const QDate date = QDate(2026, 7, 1).addDays(i * 183 / 450);
            if (i % 3 == 0)
                post(29, date, {dr(Vendor, amount), cr(Cash, amount, QStringLiteral("Paid"))});
            else
                post(39, date, {dr(Cash, amount, QStringLiteral("Received")), cr(Customer, amount)});
        }
        const qint64 voided = post(39, QDate(2026, 10, 5), {dr(Cash, 777, QStringLiteral("Void")), cr(Customer, 777)});
        db().exec(QStringLiteral("UPDATE Transactions SET PartyCode = ?, TrAmount = 777 WHERE TranNo = ?"), {Customer, voided});
        cancel(voided);
        // Invoices and bills open and settled in part, one of each on a job
        // (the invoices' income on an account other than sales, whose ledger
        // stays empty).
        db().exec(QStringLiteral("INSERT INTO Jobs (JobID, JobNo, JobDesc) VALUES (1, 1, 'Fitting')"));
        const qint64 receipt = db().scalar(QStringLiteral("SELECT MIN(TranNo) FROM Transactions WHERE TranType = 39")).toLongLong();
        const qint64 payment = db().scalar(QStringLiteral("SELECT MIN(TranNo) FROM Transactions WHERE TranType = 29")).toLongLong();
        for (int i = 1; i <= 3; ++i) {
            const QDate date(2026, 7 + i, 3 * i);
            const double amount = 1000.0 * i + 0.5;
            const qint64 invoice = post(32, date, {dr(Customer, amount), cr(Discounts, amount, QStringLiteral("Sold"))});
            ageingRow(false, invoice, i, date, Customer, amount, 0);
            const qint64 bill = post(22, date, {dr(Purchases, amount / 2), cr(Vendor, amount / 2)});
            ageingRow(true, bill, i, date, Vendor, amount / 2, 0, QStringLiteral("V-%1").arg(i));
            if (i == 1) {
                db().exec(QStringLiteral("UPDATE Transactions SET JobIDFrom = 1 WHERE TranNo IN (?, ?)"), {invoice, bill});
                ageingRow(false, receipt, i, date, Customer, 0, amount);
                ageingRow(true, payment, i, date, Vendor, 0, 100, QStringLiteral("V-1"));
            }
        }
        // Sales and purchases of two items, and a return of each from a
        // party that only returns, after the invoices and bills: the sale
        // and purchase reports print their type groups in the grid's order.
        // Bilal Stores (Customer2) is the analyses' second customer.
        account(21001003, QStringLiteral("Tin Works"));
        item(QStringLiteral("B-1"), 10);
        item(QStringLiteral("B-2"), 20);
        for (int i = 0; i < 6; ++i) {
            const QString code = i % 2 ? QStringLiteral("B-2") : QStringLiteral("B-1");
            trade(32, QDate(2026, 8, 3).addDays(i * 9), Customer, code, 2 + i, 100 + i * 5.5);
            trade(22, QDate(2026, 8, 4).addDays(i * 9), Vendor, code, 3 + i, 40 + i * 2.25);
        }
        trade(35, QDate(2026, 12, 1), 12001003, QStringLiteral("B-1"), 1, 100);
        trade(25, QDate(2026, 12, 2), 21001003, QStringLiteral("B-2"), 1, 40);
        tx.commit();
        // An item bought, ordered, received, sold and supplied: the analyses,
        // the profits and order tracking.
        const QString item = QStringLiteral("A1");
        document(22, QDate(2026, 7, 2), Vendor, {{item, 20, 5}});
        const qint64 order = document(92, QDate(2026, 7, 2), Vendor, {{item, 10, 5}});
        document(20, QDate(2026, 7, 3), Vendor, {{item, 4, 5}}, {}, QString::number(docNo(order)));
        document(93, QDate(2026, 7, 3), Customer, {{item, 10, 12}}, QStringLiteral("PO-1"));
        document(32, QDate(2026, 7, 4), Customer, {{item, 3, 12, 1.5}, {QStringLiteral("S1"), 1, 500}}, QStringLiteral("PO-1"));
        document(35, QDate(2026, 7, 5), Customer2, {{item, 1, 12}});
    }

    // A sale (32), sale return (35), purchase bill (22) or purchase return
    // (25) of one line, the party's name copied into it, a tenth off.
    void trade(int type, const QDate& date, qint64 party, const QString& code, double qty, double rate)
    {
        Doc d(type, date);
        d.reference = QStringLiteral("V-%1").arg(date.dayOfYear());
        const qint64 tranNo = post(d, {});
        const double gross = roundMoney(qty * rate);
        const double discount = roundMoney(gross / 10);
        db().exec(QStringLiteral("UPDATE Transactions SET PartyCode2 = ?, Text1 = (SELECT AccName FROM AccLevel3"
                                 " WHERE AccCode = ?), TrAmount = ?, Discount = 0, Carriage = 0 WHERE TranNo = ?"),
                  {party, party, gross - discount, tranNo});
        const bool in = type == 35 || type == 22;
        db().insert(QStringLiteral("StockFlow"),
                    {QStringLiteral("TranNo"), QStringLiteral("Serial"), QStringLiteral("ItemCode"), QStringLiteral("ItemName"),
                     in ? QStringLiteral("StockIn") : QStringLiteral("StockOut"), QStringLiteral("Unit"), QStringLiteral("Rate"),
                     QStringLiteral("GrossAmt"), QStringLiteral("DiscAmt"), QStringLiteral("ItemValue")},
                    {tranNo, 1, code, code, qty, QStringLiteral("Pcs"), rate, gross, discount, gross - discount});
        shell::refreshLineCopies(db(), tranNo);
    }
};

// The reports of the program, and the guide's example of a list report.
void registerReports(shell::WindowCatalog& catalog)
{
    reports::registerReportWindows(catalog);
    reports::registerCancelledDocuments(catalog);
}

// A printed or exported figure as the number it shows.
double number(const QString& text)
{
    QString t = text.trimmed();
    const bool negative = t.startsWith(QLatin1Char('('));
    t.remove(QLatin1Char(',')).remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    return negative ? -t.toDouble() : t.toDouble();
}

// The detail field of a print that prints a column, or null.
const report::Control* printedField(const report::Report& print, const QString& field)
{
    for (const report::Control& c : print.layout.detail.controls)
        if (c.kind == report::ControlKind::Field && c.column.compare(field, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// The total printed under a column: the report footer's sum of the column,
// or the text of the report footer's sum or label that stands under the
// column's field; none where the print shows no total of it.
std::optional<QString> printedTotal(const report::Report& print, const report::PageModel& pages, const QString& field)
{
    for (const report::Control& c : print.layout.reportFooter.controls)
        if (c.kind == report::ControlKind::Sum && c.column.compare(field, Qt::CaseInsensitive) == 0)
            return pages.texts(c.name).value(0);
    const report::Control* under = printedField(print, field);
    if (!under)
        return std::nullopt;
    const report::Control* best = nullptr;
    int most = 0;
    for (const report::Control& c : print.layout.reportFooter.controls) {
        if (c.kind != report::ControlKind::Sum && c.kind != report::ControlKind::Label)
            continue;
        const int overlap = std::min(c.left + c.width, under->left + under->width) - std::max(c.left, under->left);
        if (overlap > most) {
            most = overlap;
            best = &c;
        }
    }
    if (!best)
        return std::nullopt;
    return pages.texts(best->name).value(0);
}

// Every box of every totals strip of a window shows the widest total a year
// can hold whole, in the box's own form (its side after it, say): the text's
// first and last characters stand inside the box.
void verifyTotalsShowWholeFigures(QWidget& window)
{
    static const QRegularExpression figure(QStringLiteral("\\(?[0-9][0-9,]*\\.[0-9]{2}\\)?"));
    const QList<reports::TotalsStrip*> strips = window.findChildren<reports::TotalsStrip*>();
    for (reports::TotalsStrip* strip : strips) {
        for (QLineEdit* box : strip->findChildren<QLineEdit*>()) {
            QString text = box->text();
            if (figure.match(text).hasMatch())
                text.replace(figure, QStringLiteral("(999,999,999.99)"));
            else
                text = QStringLiteral("(999,999,999.99)");
            box->setText(text);
            box->grab(); // lays the text out as the screen shows it
            const int middle = box->height() / 2;
            QVERIFY2(box->cursorPositionAt(QPoint(1, middle)) == 0, qPrintable(window.objectName() + ": " + text));
            QVERIFY2(box->cursorPositionAt(QPoint(box->width() - 2, middle)) == text.size(),
                     qPrintable(window.objectName() + ": " + text));
        }
    }
}

// The layout a print was made from, as it is designed (its file).
std::optional<report::Report> designedLayout(const QString& name)
{
    for (const QString& path : layouts::all()) {
        if (!path.endsWith(QLatin1Char('/') + name + QStringLiteral(".json")))
            continue;
        const QStringList parts = path.split(QLatin1Char('/'));
        return layouts::load(parts.value(parts.size() - 2), name);
    }
    return std::nullopt;
}

// Every field whose layout gives it a format prints in that format, the
// column's own format standing only for the fields the layout leaves open.
void verifyFieldsKeepTheirLayoutsFormats(const report::Report& print)
{
    const std::optional<report::Report> designed = designedLayout(print.layout.name);
    QVERIFY2(designed, qPrintable(print.layout.name));
    for (const report::Control& field : designed->layout.detail.controls) {
        if (field.kind != report::ControlKind::Field || field.format.isEmpty())
            continue;
        for (const report::Control& printed : print.layout.detail.controls)
            if (printed.name == field.name)
                QCOMPARE(printed.format, field.format);
    }
}

// The sheet's column of a field, or -1.
int sheetColumn(const QList<Column>& sheet, const QString& field)
{
    for (int c = 0; c < sheet.size(); ++c)
        if (sheet[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// The grid's text of every row of a column, and its value as the export takes it.
QStringList gridTexts(reports::ReportTableModel& grid, int column)
{
    QStringList out;
    for (int row = 0; row < grid.rowCount(); ++row)
        out << grid.index(row, column).data().toString();
    return out;
}

QVariant cell(const spreadsheet::Workbook& book, int row, int column);

// The sheet's row that holds the grid's first row, after the headings.
int firstSheetRow(const spreadsheet::Workbook& book, reports::ReportTableModel& grid, const QList<Column>& columns)
{
    for (int row = 0; row <= book.cells().lastKey().row; ++row) {
        bool same = true;
        for (int c = 0; c < columns.size() && same; ++c)
            same = cell(book, row, c) == columns[c].value(grid.value(0, columns[c].field));
        if (same)
            return row;
    }
    return -1;
}

// A cell as the comparison of print and grid takes it: amounts as numbers
// (the print groups thousands).
QString comparable(const Column& column, const QString& text, const QString& format)
{
    if (column.kind == ColumnKind::Amount && !text.isEmpty() && text != column.emptyText)
        return QString::number(number(text), 'f', 4);
    if (column.kind == ColumnKind::Date && !text.isEmpty()) {
        // The day as each output writes it (a print may write two digits of the year).
        const QDate day = QDate::fromString(text, format);
        return day.isValid() ? day.toString(QStringLiteral("dd-MM-")) + QString::number(day.year() % 100) : text;
    }
    return text;
}

// Every row of the grid is printed and exported with the same figures: the
// grid's text in print and the column's value in the sheet, from `firstRow`
// on (no sheet: a report without an export), in the sheet's columns (the
// grid's, unless the export lays them out otherwise). The sheet keeps the
// grid's order; a print may gather the rows under headings of its own (a
// section per document type), so its rows are compared whole, in a total
// order of their texts.
void sameRows(reports::ReportTableModel& grid, const report::Report& print, const report::PageModel& pages,
              const spreadsheet::Workbook* book, int firstRow, QList<Column> sheet = {})
{
    if (sheet.isEmpty())
        sheet = grid.reportColumns();
    const QList<Column>& columns = grid.reportColumns();
    QList<QStringList> screenRows(grid.rowCount());
    QList<QStringList> printedRows(grid.rowCount());
    for (int c = 0; c < columns.size(); ++c) {
        const Column& column = columns[c];
        const QStringList screen = gridTexts(grid, c);
        if (const report::Control* field = printedField(print, column.field)) {
            const QStringList printed = pages.texts(field->name);
            QCOMPARE(printed.size(), screen.size());
            for (int row = 0; row < screen.size(); ++row) {
                screenRows[row] << comparable(column, screen[row], column.screenFormat());
                printedRows[row] << comparable(column, printed[row], field->format);
            }
        }
        const int at = sheetColumn(sheet, column.field);
        for (int row = 0; book && at >= 0 && row < screen.size(); ++row) {
            const QVariant exported = cell(*book, firstRow + row, at);
            QCOMPARE(exported, column.value(grid.value(row, column.field)));
            if (column.kind == ColumnKind::Amount && !screen[row].isEmpty() && screen[row] != column.emptyText) {
                QCOMPARE(exported.toDouble(), number(screen[row]));
                QCOMPARE(book->cells().value({firstRow + row, at}).style.numberFormat, sheet[at].sheetFormat());
            }
        }
    }
    std::sort(screenRows.begin(), screenRows.end());
    std::sort(printedRows.begin(), printedRows.end());
    for (int row = 0; row < screenRows.size(); ++row)
        QCOMPARE(printedRows[row], screenRows[row]);
    // The sheet's own columns (an address, a total the grid does not show),
    // from the same rows.
    for (int at = 0; book && at < sheet.size(); ++at)
        for (int row = 0; row < grid.rowCount(); ++row)
            QCOMPARE(cell(*book, firstRow + row, at), sheet[at].value(grid.value(row, sheet[at].field)));
}

QVariant cell(const spreadsheet::Workbook& book, int row, int column)
{
    const auto it = book.cells().find({row, column});
    return it == book.cells().end() ? QVariant() : it->value;
}

// The year, and an account or an item with lines where the report asks for one.
void chooseRowsToShow(reports::ReportWindow& w, const Session& s)
{
    if (reports::FilterPanel* panel = w.panel()) {
        panel->setPeriod({s.state.FYStartDate, s.state.FYEndDate});
        if (const reports::Filter* period = panel->filter(reports::FilterKind::Period); period && period->box >= 0) {
            panel->SelectionOpt[period->box]->setChecked(true);
            panel->SelectionOpt_Click(period->box);
        }
        if (panel->has(reports::FilterKind::Account))
            panel->ACodeTxt->setText(QString::number(s.Cash));
    }
    if (auto* jobs = w.findChild<QComboBox*>(QStringLiteral("JobList")))
        jobs->setCurrentIndex(0);
    if (auto* item = w.findChild<QLineEdit*>(QStringLiteral("ICode")); item && item->isEnabled())
        item->setText(QStringLiteral("A"));
}

} // namespace

class ReportOutputsTest : public QObject {
    Q_OBJECT

private slots:
    // The ledger's grid, print and sheet hold the same rows, balances and totals.
    void theLedgerOnScreenInPrintAndInTheSheet_data()
    {
        QTest::addColumn<bool>("period");
        QTest::newRow("whole year") << false;
        QTest::newRow("a period with a balance brought forward") << true;
    }

    void theLedgerOnScreenInPrintAndInTheSheet()
    {
        QFETCH(bool, period);
        Session s;
        AccLedgers w(s.session);
        w.ACodeTxt->setText(QString::number(s.Cash));
        if (period) {
            w.DateOpt->click();
            w.LedgerDt[0]->setDate(QDate(2026, 8, 15));
            w.LedgerDt[1]->setDate(QDate(2026, 11, 30));
        }
        w.ViewBttn->click();
        QVERIFY(w.gridModel().rowCount() > reports::PagedRows::PageSize);
        reports::NoProgress progress;
        const QDate today(2026, 12, 20);
        const auto print = w.ledgerReport(today, progress);
        QVERIFY(print);
        const report::PageModel pages = print->pages();
        QVERIFY(pages.pages.size() > 2);
        const auto book = w.ledgerWorkbook(today, progress);
        QVERIFY(book);
        sameRows(w.gridModel(), *print, pages, &*book, 5);

        // The totals and the brought-forward line, as the window shows them.
        const int rows = w.gridModel().rowCount();
        QCOMPARE(number(pages.texts(QStringLiteral("Function1")).value(0)), number(w.TotalDr->text()));
        QCOMPARE(number(pages.texts(QStringLiteral("Function2")).value(0)), number(w.TotalCr->text()));
        QCOMPARE(number(pages.texts(QStringLiteral("Total1")).value(0)), number(w.Balance->text()));
        QCOMPARE(pages.texts(QStringLiteral("Total2")).value(0), w.Status->text());
        QCOMPARE(cell(*book, 5 + rows + 1, 4).toDouble(), number(w.TotalDr->text()));
        QCOMPARE(cell(*book, 5 + rows + 1, 5).toDouble(), number(w.TotalCr->text()));
        QCOMPARE(cell(*book, 5 + rows + 1, 6).toDouble(), number(w.Balance->text()));
        QCOMPARE(cell(*book, 5 + rows + 1, 7).toString(), w.Status->text());
        QCOMPARE(pages.texts(QStringLiteral("Bal1")).value(0), w.OBLbl1->text());
        QCOMPARE(number(pages.texts(QStringLiteral("Bal2")).value(0)), number(w.OBLbl2->text()));
        QCOMPARE(cell(*book, 4, 3).toString(), w.OBLbl1->text());
        QCOMPARE(cell(*book, 4, 6).isNull(), !period);
        QCOMPARE(cell(*book, 4, 7).toString(), w.OBLbl3->text());
        QCOMPARE(cell(*book, 0, 0).toString(), QStringLiteral("Cash in Hand"));
        QCOMPARE(cell(*book, 1, 0).toString(),
                 period ? QStringLiteral("Ledger For The Period From August 15, 2026 To November 30, 2026")
                        : QStringLiteral("Ledger For The Period Ended On December 30, 2026")); // its last line, after "today"
        QCOMPARE(cell(*book, 3, 1).toString(), QStringLiteral("Tran No"));
        QVERIFY(book->cells().value({3, 1}).style.bold);
    }

    // An account without lines: the headings, the brought-forward line, no
    // totals row.
    void anEmptyLedgersSheet()
    {
        Session s;
        AccLedgers w(s.session);
        w.ACodeTxt->setText(QString::number(s.Sales));
        w.ViewBttn->click();
        reports::NoProgress progress;
        const auto book = w.ledgerWorkbook(QDate(2026, 12, 20), progress);
        QVERIFY(book);
        QCOMPARE(book->cells().lastKey().row, 3);
    }

    // The trial balance's grid, print and sheet in each form and for a
    // grouped and a range selection.
    void theTrialBalanceOnScreenInPrintAndInTheSheet_data()
    {
        QTest::addColumn<bool>("six");
        QTest::addColumn<bool>("range");
        QTest::newRow("six columns, all accounts") << true << false;
        QTest::newRow("two columns, all accounts") << false << false;
        QTest::newRow("six columns, a range") << true << true;
        QTest::newRow("two columns, a range") << false << true;
    }

    void theTrialBalanceOnScreenInPrintAndInTheSheet()
    {
        QFETCH(bool, six);
        QFETCH(bool, range);
        Session s;
        AccBalances w(s.session);
        if (six)
            w.TrialOpt[0]->click();
        if (range) {
            w.RangeOpt->click();
            w.CodeFrom->setText(QString::number(s.Cash));
            w.CodeTo->setText(QString::number(s.Vendor));
        }
        w.BalDt[0]->setDate(QDate(2026, 9, 1));
        w.BalDt[1]->setDate(QDate(2026, 11, 30));
        w.ViewBttn->click();
        const Form form = six ? Form::SixColumn : Form::TwoColumn;
        reports::ReportTableModel& grid = w.gridModel(form);
        QVERIFY(grid.rowCount() >= 3);
        const report::Report print = w.trialBalanceReport();
        const report::PageModel pages = print.pages();
        reports::NoProgress progress;
        const auto book = w.trialBalanceWorkbook(progress);
        QVERIFY(book);
        sameRows(grid, print, pages, &*book, 4);

        const int totalsRow = 4 + grid.rowCount() + 1;
        if (six) {
            QCOMPARE(pages.texts(QStringLiteral("OBLbl")).value(0), w.OpenBalance->text());
            QCOMPARE(pages.texts(QStringLiteral("CBLbl")).value(0), w.CloseBalance->text());
            QCOMPARE(number(pages.texts(QStringLiteral("Function1")).value(0)), number(w.TotalDr->text()));
            QCOMPARE(number(pages.texts(QStringLiteral("Function2")).value(0)), number(w.TotalCr->text()));
            QCOMPARE(cell(*book, totalsRow, 2).toString(), w.OpenBalance->text());
            QCOMPARE(cell(*book, totalsRow, 4).toDouble(), number(w.TotalDr->text()));
            QCOMPARE(cell(*book, totalsRow, 5).toDouble(), number(w.TotalCr->text()));
            QCOMPARE(cell(*book, totalsRow, 6).toString(), w.CloseBalance->text());
        } else {
            const QString debits = range ? QStringLiteral("Function1") : QStringLiteral("Function3");
            const QString credits = range ? QStringLiteral("Function2") : QStringLiteral("Function4");
            QCOMPARE(number(pages.texts(debits).value(0)), number(w.TDr->text()));
            QCOMPARE(number(pages.texts(credits).value(0)), number(w.TCr->text()));
            QCOMPARE(cell(*book, totalsRow, 2).toDouble(), number(w.TDr->text()));
            QCOMPARE(cell(*book, totalsRow, 3).toDouble(), number(w.TCr->text()));
        }
        // Both forms' sheets name the period the filter and the print name.
        QCOMPARE(cell(*book, 1, 0).toString(), QStringLiteral("From September 01, 2026 To November 30, 2026"));
        QCOMPARE(cell(*book, 0, 0).toString(), QStringLiteral("Trial Balance"));
        QCOMPARE(cell(*book, 3, 0).toString(), QStringLiteral("Acc Code"));
        QCOMPARE(pages.texts(QStringLiteral("ReportDate")).value(0), QStringLiteral("From  September 01, 2026  To  November 30, 2026"));
        QCOMPARE(pages.texts(QStringLiteral("ReportLabel")).value(0),
                 range ? QStringLiteral("Accounts Balances") : QStringLiteral("Trial Balance"));
        // The code column is headed as every balance print heads it.
        for (const report::Control& c : print.layout.pageHeader.controls + print.layout.groups.value(1).header.controls)
            if (c.kind == report::ControlKind::Label && c.caption.contains(QStringLiteral("Code")))
                QCOMPARE(c.caption, QStringLiteral("Acc Code"));
    }

    // Every report of the catalogue, on a small book: the grid, the print's
    // pages and (where the report exports) the sheet hold the same rows with
    // the same figures, and the same totals under the same columns; the
    // sheet's totals row has its caption. A report joins by being registered.
    void everyReportShowsPrintsAndExportsTheSameRows_data()
    {
        QTest::addColumn<QString>("name");
        shell::WindowCatalog catalog;
        registerReports(catalog);
        for (const QString& name : catalog.names())
            QTest::newRow(qPrintable(name)) << name;
    }

    void everyReportShowsPrintsAndExportsTheSameRows()
    {
        QFETCH(QString, name);
        Session s;
        registerReports(s.catalog);
        std::unique_ptr<QWidget> opened(s.catalog.find(name)->make(s.session));
        // A report that only prints: the print of the choices it opens with.
        if (auto* dialog = qobject_cast<reports::PrintDialog*>(opened.get())) {
            const std::optional<report::Report> print = dialog->print();
            QVERIFY2(s.messages.isEmpty(), qPrintable(s.messages.isEmpty() ? QString() : s.messages.last().text));
            QVERIFY(print);
            QVERIFY(!print->pages().pages.isEmpty());
            return;
        }
        auto* w = qobject_cast<reports::ReportWindow*>(opened.get());
        QVERIFY2(w, "a registered report is a report window");
        chooseRowsToShow(*w, s);
        QVERIFY(w->runCommand(reports::Command::Display));
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messages.isEmpty() ? QString() : s.messages.last().text));
        reports::ReportTableModel& grid = w->shownGrid();
        QVERIFY(grid.rowCount() > 0);

        reports::NoProgress progress;
        const std::optional<report::Report> print = w->print(progress);
        QVERIFY(print);
        const report::PageModel pages = print->pages();
        const std::optional<spreadsheet::Workbook> book = w->sheet(progress);
        QCOMPARE(book.has_value(), w->exports());
        const QList<Column> sheet = w->sheetColumns();
        const int firstRow = book ? firstSheetRow(*book, grid, sheet) : -1;
        QVERIFY(!book || firstRow > 0);
        sameRows(grid, *print, pages, book ? &*book : nullptr, firstRow, sheet);

        // Every total the window shows stands in the sheet, and in print
        // wherever the layout prints it.
        const QList<Column>& columns = grid.reportColumns();
        const int totalsRow = firstRow + grid.rowCount() + 1;
        if (book) {
            // The totals row has its caption before the first total.
            QString caption;
            for (int c = 0; c < columns.size() && !columns[c].total && caption.isEmpty(); ++c)
                caption = cell(*book, totalsRow, c).toString();
            QVERIFY(caption.startsWith(QStringLiteral("Total")));
        }
        for (int c = 0; c < columns.size(); ++c) {
            if (!columns[c].total)
                continue;
            QLineEdit* shown = w->shownTotals()->boxOf(columns[c].field);
            QVERIFY2(shown, qPrintable(columns[c].field));
            if (const std::optional<QString> printed = printedTotal(*print, pages, columns[c].field))
                QCOMPARE(number(*printed), number(shown->text()));
            const int at = sheetColumn(sheet, columns[c].field);
            if (book) {
                QVERIFY2(at >= 0, qPrintable(columns[c].field));
                QCOMPARE(cell(*book, totalsRow, at).toDouble(), number(shown->text()));
                QCOMPARE(book->cells().value({totalsRow, at}).style.numberFormat, sheet[at].sheetFormat());
            }
        }
        verifyTotalsShowWholeFigures(*w);
        verifyFieldsKeepTheirLayoutsFormats(*print);
    }

    // A profit report's row none of whose costs is known reads "Cost not
    // known" in its total cost in the grid, in print and in the sheet alike.
    void aCostNotKnownReadsAlikeOnScreenInPrintAndInTheSheet_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"InvoiceProfit", "ItemSaleProfit", "PartyProfit"})
            QTest::newRow(name) << name;
    }

    void aCostNotKnownReadsAlikeOnScreenInPrintAndInTheSheet()
    {
        QFETCH(QString, name);
        Session s;
        s.db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = NULL"));
        registerReports(s.catalog);
        std::unique_ptr<QWidget> opened(s.catalog.find(name)->make(s.session));
        auto* w = qobject_cast<reports::ReportWindow*>(opened.get());
        QVERIFY(w);
        chooseRowsToShow(*w, s);
        QVERIFY(w->runCommand(reports::Command::Display));
        reports::ReportTableModel& grid = w->shownGrid();
        const QString unknown = QStringLiteral("Cost not known");
        int cost = -1;
        for (int c = 0; c < grid.columnCount(); ++c)
            if (grid.reportColumns()[c].caption == QStringLiteral("Total Cost"))
                cost = c;
        QVERIFY(cost >= 0);
        QVERIFY(gridTexts(grid, cost).contains(unknown));

        reports::NoProgress progress;
        const std::optional<report::Report> print = w->print(progress);
        QVERIFY(print);
        const report::PageModel pages = print->pages();
        const report::Control* printedCost = printedField(*print, grid.reportColumns()[cost].field);
        QVERIFY(printedCost);
        QCOMPARE(pages.texts(printedCost->name).count(unknown), gridTexts(grid, cost).count(unknown));
        const std::optional<spreadsheet::Workbook> book = w->sheet(progress);
        const QList<Column> sheet = w->sheetColumns();
        const int firstRow = book ? firstSheetRow(*book, grid, sheet) : -1;
        QVERIFY(!book || firstRow > 0);
        sameRows(grid, *print, pages, book ? &*book : nullptr, firstRow, sheet);
    }

    // The long prints read their rows a page of the list at a time while
    // their pages are laid out: they print the same pages as their rows held
    // at once (the sale reports: grouped by type as before, from chapters),
    // with "Page N of M" right on every page.
    void theLongPrintsPrintTheSamePagesAsTheirRowsHeld_data()
    {
        QTest::addColumn<QString>("print");
        for (const char* print : {"journal", "ledger", "sale register", "sale report", "purchase register"})
            QTest::newRow(print) << QString::fromLatin1(print);
    }

    void theLongPrintsPrintTheSamePagesAsTheirRowsHeld()
    {
        QFETCH(QString, print);
        Session s;
        reports::NoProgress progress;
        std::optional<report::Report> batched;
        std::optional<report::Report> held;
        std::unique_ptr<QWidget> window;
        if (print == QLatin1String("journal")) {
            auto* w = new DailyJournal(s.session);
            window.reset(w);
            w->LedgerDt[0]->setDate(s.state.FYStartDate);
            w->LedgerDt[1]->setDate(s.state.FYEndDate);
            w->ViewBttn->click();
            batched = w->print(progress);
        } else if (print == QLatin1String("ledger")) {
            auto* w = new AccLedgers(s.session);
            window.reset(w);
            w->ACodeTxt->setText(QString::number(s.Cash));
            w->ViewBttn->click();
            batched = w->ledgerReport(QDate(2026, 12, 20), progress);
        } else {
            using reports::TradeView;
            const auto side = print.startsWith(QLatin1String("sale")) ? reports::TradeSide::Sale : reports::TradeSide::Purchase;
            const TradeView view = print.endsWith(QLatin1String("register")) ? TradeView::Register : TradeView::Summary;
            auto* w = new reports::TradeReportWindow(s.session, side, view);
            window.reset(w);
            QVERIFY(w->runCommand(reports::Command::Display));
            QVERIFY(w->report().rows().count() > 0);
            batched = w->print(progress);
            QVERIFY(batched);
            held = *batched;
            held->batches = {};
            held->groupKeys.clear();
            held->detailColumn.clear();
            held->data = w->report().printRows(progress);
        }
        QVERIFY(batched && batched->batches);
        if (!held) {
            // The same rows, held.
            held = *batched;
            held->batches = {};
            db::RowSet all;
            QVERIFY(batched->rows()([&all](const db::RowSet& batch, int, int) {
                if (!all.isOpen())
                    all = db::RowSet(batch.columns());
                for (int i = 0; i < batch.count(); ++i)
                    all.addRow(batch.rowValues(i));
                return true;
            }));
            all.acceptChanges();
            held->data = all;
        }
        const report::PageModel expected = held->pages();
        QVERIFY(!expected.pages.isEmpty());
        QCOMPARE(test::placesAndTexts(batched->pages()), test::placesAndTexts(expected));

        QStringList numbers;
        QVERIFY(batched->eachPage([&](report::Page page, int number) {
            for (const report::Item& item : page.items) {
                if (item.text.simplified().startsWith(QStringLiteral("Page ")))
                    numbers << item.text.simplified();
            }
            return number > 0;
        }));
        QCOMPARE(numbers.size(), expected.pages.size());
        for (qsizetype p = 0; p < numbers.size(); ++p)
            QCOMPARE(numbers[p], QStringLiteral("Page %1 of %2").arg(p + 1).arg(expected.pages.size()));
    }

    // A register under a filter, each type read by the days its display
    // counted, one day a read, prints the same pages as its rows held at
    // once. Its PDF stopped after a few reads stands nowhere, and the next
    // is whole.
    void aFilteredRegisterPrintsTheSamePagesReadDayByDay_data()
    {
        using reports::Choice;
        using reports::FilterKind;
        QTest::addColumn<Choice>("choice");
        QTest::newRow("a customer") << Choice{FilterKind::Party, true, true, Session::Customer, {}};
        QTest::newRow("a month") << Choice{FilterKind::Period, true, true, QDate(2026, 8, 1), QDate(2026, 8, 31)};
        QTest::newRow("the customers' type") << Choice{FilterKind::CustomerType, true, true, qint64(12001), {}};
    }

    void aFilteredRegisterPrintsTheSamePagesReadDayByDay()
    {
        QFETCH(reports::Choice, choice);
        Session s;
        reports::TradeReportWindow w(s.session, reports::TradeSide::Sale, reports::TradeView::Register);
        QVERIFY(w.runCommand(reports::Command::Display));
        reports::TradeReport& r = w.report();
        r.show(reports::filterConditions(r.filters(), {choice}));
        QVERIFY(r.rows().count() > 1);
        reports::NoProgress progress;
        std::optional<report::Report> batched = w.print(progress);
        QVERIFY(batched && batched->batches);
        batched->batches = r.printBatches(1);
        report::Report held = *batched;
        held.batches = {};
        held.groupKeys.clear();
        held.detailColumn.clear();
        held.data = r.printRows(progress);
        const report::PageModel expected = held.pages();
        QCOMPARE(test::placesAndTexts(batched->pages()), test::placesAndTexts(expected));

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("register.pdf"));
        int reads = 0;
        const report::PdfWritten stopped = report::writePdf(*batched, pdf, [&reads](int, int) { return ++reads < 2; });
        QVERIFY(stopped.cancelled);
        QVERIFY(!stopped.failed);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(report::writePdf(*batched, pdf).done());
        QCOMPARE(test::pdfText(pdf).count(QLatin1Char('\f')), expected.pages.size());
    }

    // The printed pages as a person reads them.
    void thePrintsReadAsDesigned()
    {
        Session s;
        s.state.BusinessName = QStringLiteral("Kavri Traders");
        QTemporaryDir dir;

        AccLedgers ledger(s.session);
        ledger.ACodeTxt->setText(QString::number(s.Customer));
        ledger.DateOpt->click();
        ledger.LedgerDt[0]->setDate(QDate(2026, 9, 1));
        ledger.LedgerDt[1]->setDate(QDate(2026, 9, 30));
        ledger.ViewBttn->click();
        reports::NoProgress progress;
        const QString ledgerPdf = dir.filePath(QStringLiteral("ledger.pdf"));
        QVERIFY(!report::writePdf(ledger.ledgerReport(QDate(2026, 12, 20), progress)->pages(), ledgerPdf));
        const QString ledgerText = test::pdfText(ledgerPdf);
        for (const QString& expected :
             {QStringLiteral("Kavri Traders"), QStringLiteral("12001002"), QStringLiteral("Ali Traders"),
              QStringLiteral("Ledger For The Period From  September 01, 2026  To  September 30, 2026"),
              QStringLiteral("Debit Rs."), QStringLiteral("Balance Brought Forward"), QStringLiteral("Printed By: Admin"),
              QStringLiteral("Totals  Rs."), QStringLiteral("Page 1 of")})
            QVERIFY2(ledgerText.simplified().contains(expected.simplified()), qPrintable(expected));

        AccBalances balances(s.session);
        balances.TrialOpt[0]->click();
        balances.BalDt[1]->setDate(QDate(2026, 12, 31));
        balances.ViewBttn->click();
        const QString tbPdf = dir.filePath(QStringLiteral("tb.pdf"));
        QVERIFY(!report::writePdf(balances.trialBalanceReport().pages(), tbPdf));
        const QString tbText = test::pdfText(tbPdf);
        for (const QString& expected :
             {QStringLiteral("Trial Balance"), QStringLiteral("From  July 01, 2026  To  December 31, 2026"),
              QStringLiteral("Customers"), QStringLiteral("Cash Customers"), QStringLiteral("Opening"),
              QStringLiteral("Ali Traders"), QStringLiteral("Totals  Rs.")})
            QVERIFY2(tbText.simplified().contains(expected.simplified()), qPrintable(expected));
    }

    // The printed journal: its headings, the cancelled receipt marked on
    // paper as on screen, the totals in the currency.
    void thePrintedJournalReadsAsDesigned()
    {
        Session s;
        s.state.BusinessName = QStringLiteral("Kavri Traders");
        DailyJournal w(s.session);
        w.LedgerDt[0]->setDate(QDate(2026, 10, 1));
        w.LedgerDt[1]->setDate(QDate(2026, 10, 31));
        w.ViewBttn->click();
        reports::NoProgress progress;
        const auto print = w.print(progress);
        QVERIFY(print);
        QCOMPARE(print->layout.title, QStringLiteral("General Journal"));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("journal.pdf"));
        QVERIFY(!report::writePdf(print->pages(), pdf));
        const QString text = test::pdfText(pdf).simplified();
        for (const QString& expected :
             {QStringLiteral("Kavri Traders"), QStringLiteral("Journal Report"),
              QStringLiteral("For The Period From  October 01, 2026  To  October 31, 2026"), QStringLiteral("Debit Rs."),
              QStringLiteral("Credit Rs."), QStringLiteral("Cancelled"), QStringLiteral("Void"),
              QStringLiteral("Totals  Rs."), QStringLiteral("Printed By: Admin"), QStringLiteral("Page 1 of"),
              QStringLiteral("The totals leave out the documents marked \"Cancelled\".")})
            QVERIFY2(text.contains(expected.simplified()), qPrintable(expected));
        QCOMPARE(number(print->pages().texts(QStringLiteral("TotalDr")).value(0)), w.journal().totalDebit());
    }

    // The sheet written to a file reads back as the window built it.
    void theSheetIsWrittenAsBuilt()
    {
        Session s;
        AccBalances w(s.session);
        w.ViewBttn->click();
        reports::NoProgress progress;
        const auto book = w.trialBalanceWorkbook(progress);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("tb.xlsx"));
        QVERIFY(!book->save(file));
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/sharedStrings.xml")});
        QVERIFY(unzip.waitForFinished());
        const QString strings = QString::fromUtf8(unzip.readAllStandardOutput());
        QVERIFY(strings.contains(QStringLiteral("Trial Balance")));
        QVERIFY(strings.contains(QStringLiteral("Ali Traders")));
    }
};

KAVRI_TEST_MAIN(ReportOutputsTest)
#include "tst_reportoutputs.moc"
