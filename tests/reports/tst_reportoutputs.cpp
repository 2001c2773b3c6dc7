#include "platform/core/money.h"
#include "platform/report/painter.h"
#include "reports/common/progress.h"
#include "reports/ledgerbook.h"
#include "reports/ledgers/accbalances.h"
#include "reports/ledgers/accledgers.h"
#include "support/pdftext.h"
#include "support/testsession.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace kavri;
using reports::AccBalances;
using reports::AccLedgers;
using reports::Column;
using reports::ColumnKind;
using Form = reports::TrialBalance::Form;

namespace {

// A book whose cash ledger runs over several pages of the grid and of the
// print: 450 receipts and payments from July to December, on the opening
// balance.
struct Session : test::LedgerBookOf<test::TestSession> {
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
        tx.commit();
    }
};

// A printed or exported figure as the number it shows.
double number(const QString& text)
{
    QString t = text.trimmed();
    const bool negative = t.startsWith(QLatin1Char('('));
    t.remove(QLatin1Char(',')).remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    return negative ? -t.toDouble() : t.toDouble();
}

// The texts of each printed column, as the print lays them out.
QStringList printed(const report::PageModel& pages, const QString& field)
{
    return pages.texts(field);
}

// The grid's text of every row of a column, and its value as the export takes it.
QStringList gridTexts(reports::ReportTableModel& grid, int column)
{
    QStringList out;
    for (int row = 0; row < grid.rowCount(); ++row)
        out << grid.index(row, column).data().toString();
    return out;
}

// Every row of the grid is printed and exported with the same figures: the
// grid's text in print (amounts compared as numbers, the print groups
// thousands) and the column's value in the sheet, from `firstRow` on.
void sameRows(reports::ReportTableModel& grid, const report::PageModel& pages, const spreadsheet::Workbook& book,
              int firstRow)
{
    const QList<Column>& columns = grid.reportColumns();
    for (int c = 0; c < columns.size(); ++c) {
        const Column& column = columns[c];
        const QStringList screen = gridTexts(grid, c);
        const QStringList print = printed(pages, column.field);
        QCOMPARE(print.size(), screen.size());
        for (int row = 0; row < screen.size(); ++row) {
            if (column.kind == ColumnKind::Amount && !screen[row].isEmpty())
                QCOMPARE(number(print[row]), number(screen[row]));
            else
                QCOMPARE(print[row], screen[row]);
            const QVariant stored = grid.value(row, column.field);
            const auto cell = book.cells().find({firstRow + row, c});
            const QVariant exported = cell == book.cells().end() ? QVariant() : cell->value;
            QCOMPARE(exported, column.value(stored));
            if (column.kind == ColumnKind::Amount && !screen[row].isEmpty())
                QCOMPARE(exported.toDouble(), number(screen[row]));
        }
    }
}

QVariant cell(const spreadsheet::Workbook& book, int row, int column)
{
    const auto it = book.cells().find({row, column});
    return it == book.cells().end() ? QVariant() : it->value;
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
        sameRows(w.gridModel(), pages, *book, 5);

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
        const report::PageModel pages = w.trialBalanceReport().pages();
        reports::NoProgress progress;
        const auto book = w.trialBalanceWorkbook(progress);
        QVERIFY(book);
        sameRows(grid, pages, *book, 4);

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
            QCOMPARE(cell(*book, 1, 0).toString(), QStringLiteral("From September 01, 2026 To November 30, 2026"));
        } else {
            const QString debits = range ? QStringLiteral("Function1") : QStringLiteral("Function3");
            const QString credits = range ? QStringLiteral("Function2") : QStringLiteral("Function4");
            QCOMPARE(number(pages.texts(debits).value(0)), number(w.TDr->text()));
            QCOMPARE(number(pages.texts(credits).value(0)), number(w.TCr->text()));
            QCOMPARE(cell(*book, totalsRow, 2).toDouble(), number(w.TDr->text()));
            QCOMPARE(cell(*book, totalsRow, 3).toDouble(), number(w.TCr->text()));
            QCOMPARE(cell(*book, 1, 0).toString(), QStringLiteral("As On November 30, 2026"));
        }
        QCOMPARE(cell(*book, 0, 0).toString(), QStringLiteral("Trial Balance"));
        QCOMPARE(cell(*book, 3, 0).toString(), QStringLiteral("Acc Code"));
        QCOMPARE(pages.texts(QStringLiteral("ReportDate")).value(0), QStringLiteral("From  September 01, 2026  To  November 30, 2026"));
        QCOMPARE(pages.texts(QStringLiteral("ReportLabel")).value(0),
                 range ? QStringLiteral("Accounts Balances") : QStringLiteral("Trial Balance"));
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
