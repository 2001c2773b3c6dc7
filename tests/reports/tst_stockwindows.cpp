/*
 * Drives the stock windows as an operator would, by clicks, typed codes and chosen rows, and
 * checks the grids, labels, messages, printed pages and sheets that come of it. Each test builds
 * its own Session, a small book of stock with known lines, and then a window on that session, so
 * no test depends on another's state. Refusals are read from the session's recorded messages.
 * Prints are asked for straight from the window as reports, written to a PDF in a temporary folder
 * and read back as text, so no printer takes part.
 */
#include "platform/report/painter.h"
#include "platform/shaping/shape.h"
#include "reports/common/progress.h"
#include "reports/stock/inventorybalances.h"
#include "reports/stock/inventoryledgers.h"
#include "reports/stock/stocktools.h"
#include "reports/stockbook.h"
#include "support/pdftext.h"
#include "support/printedpages.h"
#include "support/testsession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QApplication>
#include <QtTest>

using namespace kavri;
using reports::InventoryBalances;
using reports::InventoryLedgers;
using reports::PrintBins;
using reports::ProductSerial;

namespace {

// The stock windows on the small book of stock; the main window's area
// holds the child windows.
struct Session : test::StockBookOf<test::TestSession> {
    // Both registrations are needed before a window can be opened by name, as the balances window
    // does with the ledger. Tests that construct a window directly pass by the catalog.
    Session()
    {
        windows.setArea(&area);
        reports::registerStockWindows(catalog);
        reports::registerStockTools(catalog);
    }

    // Null when no ledger window is open, or when the child of that name is of another type; the
    // tests of a denied operator rely on the null.
    InventoryLedgers* ledgerWindow()
    {
        return qobject_cast<InventoryLedgers*>(windows.child(QStringLiteral("InventoryLedgers")));
    }

    // Declared here and not in the base, so it is destroyed before the base's members, and the
    // child windows it holds go with it.
    QMdiArea area;
};

// The index comes from the grid's model, so the grid must be filled first. Rows count from 0: row
// 3 is the fourth line.
void chooseRow(QTableView* grid, int row)
{
    grid->setCurrentIndex(grid->model()->index(row, 0));
}

// Matches the whole text with its letter case. A text not in the list gives -1, which clears the
// choice, so a misspelt name shows up as the window's "select a category" kind of refusal.
void choose(QComboBox* list, const QString& text)
{
    list->setCurrentIndex(list->findText(text));
}

} // namespace

// The test runner calls each private slot in turn; a slot ending in _data only supplies the rows
// for the slot of the same name. A failed check returns from its slot at once, so later checks may
// count on earlier ones.
class StockWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // The ledger window refuses without an item or a location, then shows the
    // item's year, or a period at one location with its quantity brought
    // forward; the item's code is found whatever its letter case.
    void theLedgerWindowShowsAnItemsYear()
    {
        Session s;
        InventoryLedgers w(s.session);
        QCOMPARE(w.windowTitle(), QStringLiteral("Inventory Ledgers"));
        w.ViewBttn->click();
        QCOMPARE(s.messages.last().title, QStringLiteral("Invalid Item"));
        QCOMPARE(s.messages.last().text, QStringLiteral("Select a valid inventory item to view ledger."));
        // The same missing item is refused in other words for a print than for a view, so both
        // buttons are tried.
        w.PrintBttn->click();
        QCOMPARE(s.messages.last().text, QStringLiteral("Select a valid inventory item to print ledger."));
        // Cleared so that the empty list checked after the next display proves that this display
        // raised nothing.
        s.messages.clear();

        w.ICode->setText(QStringLiteral("a"));
        QCOMPARE(w.IName->text(), QStringLiteral("A"));
        w.ViewBttn->click();
        QVERIFY(s.messages.isEmpty());
        QCOMPARE(w.gridModel().rowCount(), 5);
        QCOMPARE(w.gridModel().index(1, 1).data().toString(), QStringLiteral("PB 1"));
        QCOMPARE(w.gridModel().index(2, 3).data().toString(), QStringLiteral("Shop"));
        QCOMPARE(w.gridModel().index(4, 11).data().toString(), QStringLiteral("12.00"));
        // The boxes agree with the last grid row: 17.00 in less 5.00 out leaves 12.00.
        QCOMPARE(w.TotalIn->text(), QStringLiteral("17.00"));
        QCOMPARE(w.TotalOut->text(), QStringLiteral("5.00"));
        QCOMPARE(w.Balance->text(), QStringLiteral("12.00"));
        // Without a period there is nothing before the first line to bring forward, so the label
        // stays blank.
        QCOMPARE(w.OBLbl1->text(), QString());
        // The label below the grid follows the current row, so moving the row is enough to change
        // it.
        chooseRow(w.DetailGrid, 3);
        QCOMPARE(w.TranType->text(), QStringLiteral("Sale Invoice No. 1"));

        QVERIFY(!w.LocationList->isEnabled());
        w.LocationOpt->click();
        QVERIFY(w.LocationList->isEnabled());
        // The location option is on but no location is chosen yet, so this display has to be
        // refused.
        w.ViewBttn->click();
        QCOMPARE(s.messages.last().title, QStringLiteral("Invalid Location"));
        QCOMPARE(s.messages.last().text, QStringLiteral("Select a correct location of inventory."));
        choose(w.LocationList, QStringLiteral("Main Store"));
        w.DateOpt->click();
        w.LedgerDt[0]->setDate(QDate(2026, 8, 2));
        w.LedgerDt[1]->setDate(QDate(2027, 6, 30));
        w.ViewBttn->click();
        QCOMPARE(w.OBLbl1->text(), QStringLiteral("Balance Brought Forward"));
        // 15.00 stood at this location before August 2; the two lines of the period take a net
        // 5.00 from it, which gives the balance of 10.00 below. Over all locations the year ended
        // on 12.00, so the filter by location is really at work.
        QCOMPARE(w.OBLbl2->text(), QStringLiteral("15.00"));
        QCOMPARE(w.gridModel().rowCount(), 2);
        QCOMPARE(w.Balance->text(), QStringLiteral("10.00"));
    }

    // The printed ledger and its sheet read as the window shows it.
    void thePrintedLedgerAndItsSheet()
    {
        Session s;
        s.state.BusinessName = QStringLiteral("Kavri Traders");
        InventoryLedgers w(s.session);
        w.ICode->setText(QStringLiteral("A"));
        w.DateOpt->click();
        w.LedgerDt[0]->setDate(QDate(2026, 8, 2));
        w.LedgerDt[1]->setDate(QDate(2026, 12, 31));
        w.ViewBttn->click();
        reports::NoProgress progress;
        const auto print = w.ledgerReport(QDate(2026, 12, 20), progress);
        QVERIFY(print);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("ledger.pdf"));
        // The result holds an error only when writing failed, hence the negation.
        QVERIFY(!report::writePdf(print->pages(), pdf));
        // Runs of blanks and line breaks become single spaces, so a phrase is found even where the
        // PDF splits it over lines.
        const QString text = test::pdfText(pdf).simplified();
        for (const QString& expected :
             {QStringLiteral("Kavri Traders"), QStringLiteral("A A"),
              QStringLiteral("Ledger For The Period From August 02, 2026 To December 31, 2026"),
              QStringLiteral("All Inventory Locations"), QStringLiteral("Balance Brought Forward"),
              QStringLiteral("17.00"), QStringLiteral("Printed By: Admin"), QStringLiteral("Totals")})
            QVERIFY2(text.contains(expected), qPrintable(expected));
        // The sheet is built from the same window and period as the print, so both must carry the
        // 17.00 brought forward.
        const auto book = w.ledgerWorkbook(QDate(2026, 12, 20), progress);
        QVERIFY(book);
        // Cells are keyed by row, then column, both from 0: the item is in row 0, the period in
        // row 1, the headings in row 3 and the quantity brought forward in row 4.
        QCOMPARE(book->cells().value({0, 0}).value.toString(), QStringLiteral("A"));
        QCOMPARE(book->cells().value({1, 0}).value.toString(),
                 QStringLiteral("Ledger For The Period From August 02, 2026 To December 31, 2026"));
        QCOMPARE(book->cells().value({3, 11}).value.toString(), QStringLiteral("Balance Quantity"));
        QCOMPARE(book->cells().value({4, 3}).value.toString(), QStringLiteral("Balance Brought Forward"));
        QCOMPARE(book->cells().value({4, 11}).value.toDouble(), 17.0);
        QCOMPARE(book->cells().value({5, 11}).value.toDouble(), 13.0);
        QCOMPARE(book->cells().value({8, 5}).value.toDouble(), 5.0);
        // 17 brought forward less 5 leaves 12, the same balance as the window shows for the whole
        // year.
        QCOMPARE(book->cells().value({8, 11}).value.toDouble(), 12.0);
    }

    // A balance row opens its item's ledger for the whole year, after the
    // right to view stock ledgers; a denied operator sees "Not Allowed".
    void aBalanceRowOpensTheItemsLedger()
    {
        Session s;
        InventoryBalances w(s.session);
        // Constructing the window asks for the costs once, before anything is displayed.
        QCOMPARE(s.refresh.costs, 1);
        w.ViewBttn->click();
        QCOMPARE(w.gridModel().rowCount(), 3);
        chooseRow(w.DetailGrid, 0);
        // The handler is called directly, since a real double click would need the grid shown and
        // the mouse placed on a cell.
        w.DetailGrid_DblClick();
        // The ledger fills itself through the event loop, so the check is repeated until the
        // item's name appears. The window is tested for null first because the name is read
        // through it.
        QTRY_VERIFY(s.ledgerWindow() && s.ledgerWindow()->IName->text() == QLatin1String("A"));
        QCOMPARE(s.ledgerWindow()->gridModel().rowCount(), 5);
        // The request left in the shared state to name the item is empty again once the ledger has
        // opened.
        QVERIFY(!s.state.OpenLedgerRequest);

        Session denied;
        // The right is taken away before the window is built and used, in a second session, so the
        // first session's open ledger cannot be mistaken for this one's.
        denied.denyOperator(232);
        InventoryBalances w2(denied.session);
        w2.ViewBttn->click();
        chooseRow(w2.DetailGrid, 0);
        w2.DetailGrid_DblClick();
        QVERIFY(!denied.ledgerWindow());
        QCOMPARE(denied.messages.last().title, QStringLiteral("Not Allowed"));
        // Opening the ledger by its name is refused as well, so the right is not held by the
        // double click alone.
        QVERIFY(!denied.session.open(QStringLiteral("InventoryLedgers")));
    }

    // After Display, Tab from the grid reaches the print and export buttons
    // (it went from cell to cell and never left the grid).
    void tabLeavesTheGridForThePrints()
    {
        Session s;
        InventoryBalances w(s.session);
        w.show();
        QApplication::setActiveWindow(&w);
        // Keyboard focus is given only inside an active window; without this wait the focus check
        // at the end could fail for reasons of the desktop.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.ViewBttn->click();
        // With a current cell, Tab has somewhere to go inside the grid, which is the case to be
        // ruled out.
        chooseRow(w.DetailGrid, 0);
        w.DetailGrid->setFocus();
        QTest::keyClick(w.DetailGrid, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.PrintBttn[0]);
    }

    // The selection options enable the controls they use; the checks move
    // the focus; a range whose first code comes after its last is refused.
    void theBalancesSelection()
    {
        Session s;
        InventoryBalances w(s.session);
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Inventory Balances"));
        QCOMPARE(w.TtlLbl->text(), QStringLiteral("Total Value of Inventory in Hand  Rs."));
        QCOMPARE(w.BalDt[0]->date(), QDate(2026, 7, 1));
        QCOMPARE(w.BalDt[1]->date(), QDate(2026, 12, 15));
        QVERIFY(!w.Cat->isEnabled() && !w.CodeFrom->isEnabled());
        // Blank before the first display, unlike the "0.00" that a display without rows gives at
        // the end of this test.
        QCOMPARE(w.InvValLbl->text(), QString());

        w.SelectOpt->click();
        QVERIFY(w.Cat->isEnabled() && w.SubTypeOpt->isEnabled());
        w.ViewBttn->click();
        QCOMPARE(s.messages.last().text, QStringLiteral("Select an inventory category to view balances."));
        choose(w.Cat, QStringLiteral("HW"));
        // Setting the list's index from code does not send the signal of a user's choice, so the
        // handler that fills the sub-category list is called by hand.
        w.Cat_Click();
        QCOMPARE(w.SubList->count(), 1);
        w.ViewBttn->click();
        QCOMPARE(w.gridModel().rowCount(), 1);
        QCOMPARE(w.InvValLbl->text(), QStringLiteral("12.00"));

        w.RangeOpt->click();
        QVERIFY(w.CodeFrom->isEnabled() && !w.Cat->isEnabled());
        w.CodeFrom->setText(QStringLiteral("C"));
        w.CodeTo->setText(QStringLiteral("FIT"));
        // The code is found and its name shown, yet the display still refuses it.
        QCOMPARE(w.AccTo->text(), QStringLiteral("FIT"));
        w.ViewBttn->click();
        QCOMPARE(s.messages.last().text, QStringLiteral("Select item code to end at.")); // a service ends no range
        // The lower-case code is accepted as item A, so the refusal that follows is about order
        // alone: C comes after A.
        w.CodeTo->setText(QStringLiteral("a"));
        w.ViewBttn->click();
        QCOMPARE(s.messages.last().text, QStringLiteral("The item code to start from comes after the item code to end at."));
        // The focus may return to the first code only after pending events have run, so this is
        // retried.
        QTRY_VERIFY(w.CodeFrom->hasFocus());
        s.messages.clear();
        w.CodeFrom->setText(QStringLiteral("A"));
        w.CodeTo->setText(QStringLiteral("B"));
        w.SelectSub->click();
        choose(w.SubCat, QStringLiteral("Acme"));
        w.ViewBttn->click();
        QVERIFY(s.messages.isEmpty());
        // No item from A to B is of this brand: an empty result is shown as such, with a value of
        // 0.00 and no message.
        QCOMPARE(w.gridModel().rowCount(), 0);
        QCOMPARE(w.InvValLbl->text(), QStringLiteral("0.00"));
    }

    // The four printed forms: grouped or a range, quantities or values, with
    // the brand and location lines; the value forms in landscape.
    void thePrintedBalances_data()
    {
        QTest::addColumn<bool>("range");
        QTest::addColumn<bool>("values");
        QTest::newRow("grouped quantities") << false << false;
        QTest::newRow("grouped values") << false << true;
        QTest::newRow("range quantities") << true << false;
        QTest::newRow("range values") << true << true;
    }

    void thePrintedBalances()
    {
        QFETCH(bool, range);
        QFETCH(bool, values);
        Session s;
        s.state.BusinessName = QStringLiteral("Kavri Traders");
        InventoryBalances w(s.session);
        if (range) {
            w.RangeOpt->click();
            w.CodeFrom->setText(QStringLiteral("A"));
            w.CodeTo->setText(QStringLiteral("C"));
        }
        w.LocationOpt->click();
        choose(w.LocationList, QStringLiteral("Shop"));
        w.BalDt[1]->setDate(QDate(2026, 12, 31));
        w.ViewBttn->click();
        const report::Report print = w.balancesReport(values);
        // The layout is chosen by values and by grouping, so the second argument is the opposite
        // of range.
        QCOMPARE(print.layout.name, reports::StockBalances::printLayout(values, !range));
        QCOMPARE(print.layout.orientation, values ? report::Orientation::Landscape : report::Orientation::Portrait);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("balances.pdf"));
        QVERIFY(!report::writePdf(print.pages(), pdf));
        const QString text = test::pdfText(pdf).simplified();
        QStringList expected{"Kavri Traders", "Inventory Balances", "From July 01, 2026 To December 31, 2026",
                             "All Brands", "Inventory Location: Shop", "Closing Balance", "Printed By: Admin"};
        if (values)
            expected << "Cost Rs." << "Value Rs.";
        // The total value line is expected only where the values are grouped; the range form with
        // values is checked for its two money columns alone.
        if (values && !range)
            expected << "Total Value of Inventory in Hand Rs.";
        if (!range)
            expected << "HW01";
        for (const QString& e : expected)
            QVERIFY2(text.contains(e), qPrintable(e));
        // Compared both ways: a form with values must show the currency, and a form with
        // quantities must not show it anywhere.
        QCOMPARE(text.contains(QStringLiteral("Rs.")), values);
    }

    // The serial search counts what it finds and tells the days passed since
    // the current row's document; an empty search does nothing.
    void theSerialTracking()
    {
        Session s;
        ProductSerial w(s.session);
        QCOMPARE(w.windowTitle(), QStringLiteral("Product Serial Tracking"));
        w.TrackBttn->click();
        QCOMPARE(w.gridModel().rowCount(), 0);
        // A search without text leaves the label blank and does not report zero records.
        QCOMPARE(w.TranLbl5->text(), QString());
        w.SerialTxt->setText(QStringLiteral("1234"));
        w.TrackBttn->click();
        QCOMPARE(w.gridModel().rowCount(), 3);
        QCOMPARE(w.TranLbl5->text(), QStringLiteral("3 Records Found."));
        // Read before any row is chosen by the test, so the search itself has settled on a current
        // row. Moving to the last row gives 75 days, so the two documents lie 61 days apart.
        QCOMPARE(w.TranLbl6->text(), QStringLiteral("No of days Passed 136"));
        chooseRow(w.DetailGrid, 2);
        QCOMPARE(w.TranLbl6->text(), QStringLiteral("No of days Passed 75"));
        QCOMPARE(w.gridModel().index(2, 0).data().toString(), QStringLiteral("SI 2"));
    }

    // The print of many ledgers shows its wait labels when it opens, then
    // its selection; it refuses a category not chosen and prints the ledgers
    // of the items chosen, from its own working rows read a page at a time:
    // the same pages as those rows held, and the book's lines as they were.
    void thePrintOfManyLedgers()
    {
        Session s;
        s.state.BusinessName = QStringLiteral("Kavri Traders");
        // Taken before the window exists, and ordered by key so that the rows can be compared one
        // by one afterwards.
        const db::RowSet before = s.db().rows(QStringLiteral("SELECT * FROM StockFlow ORDER BY FlowId"));
        PrintBins w(s.session);
        // Visibility is asked relative to the window, which this test never shows; the plain
        // question would answer no for every control.
        QVERIFY(!w.LFrame->isVisibleTo(&w));
        // The selection appears only after the working rows are stored, which happens through the
        // event loop.
        QTRY_VERIFY(w.stored());
        QVERIFY(w.LFrame->isVisibleTo(&w));
        QVERIFY(!w.WaitLbl->isVisibleTo(&w));
        w.LedgerOpt[1]->click();
        w.PrintBttn->click();
        QCOMPARE(s.messages.last().text, QStringLiteral("Select correct main inventory category to print ledgers."));
        choose(w.MainList, QStringLiteral("GEN"));
        w.PeriodOpt->click();
        w.LedgerDt[0]->setDate(QDate(2026, 9, 1));
        w.LedgerDt[1]->setDate(QDate(2026, 9, 30));
        // Each ledger starts a page of its own, so the two items printed, A and B, make exactly
        // two pages.
        w.NewPageOpt->click();
        const auto print = w.ledgersReport(QDate(2026, 12, 20));
        QVERIFY(print && print->batches);
        const report::PageModel pages = print->pages();
        QCOMPARE(pages.pages.size(), 2);
        // A copy of the same report with the reading in batches taken out and all its rows given
        // at once. Equal places and texts show that page breaks and totals do not depend on how
        // the rows are read.
        report::Report held = *print;
        held.batches = {};
        held.groupKeys.clear();
        held.detailColumn.clear();
        held.data = w.model().printRows();
        QCOMPARE(test::placesAndTexts(pages), test::placesAndTexts(held.pages()));
        const db::RowSet after = s.db().rows(QStringLiteral("SELECT * FROM StockFlow ORDER BY FlowId"));
        // The counts must agree first, since the loop reads both sets by the same row number.
        QCOMPARE(after.count(), before.count());
        for (int i = 0; i < before.count(); ++i)
            QCOMPARE(after.rowValues(i), before.rowValues(i));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("ledgers.pdf"));
        QVERIFY(!report::writePdf(pages, pdf));
        const QString text = test::pdfText(pdf).simplified();
        for (const QString& expected :
             {QStringLiteral("Kavri Traders"), QStringLiteral("A A"), QStringLiteral("B B"),
              QStringLiteral("Ledger For The Period From September 01, 2026 To September 30, 2026"),
              QStringLiteral("Balance Brought Forward"), QStringLiteral("17.00"), QStringLiteral("12.00"),
              QStringLiteral("Printed By: Admin")})
            QVERIFY2(text.contains(expected), qPrintable(expected));
        // Item C belongs to the book but not to the category chosen, so its heading must be
        // absent.
        QVERIFY(!text.contains(QStringLiteral("C C")));
    }

    // A line saved by another counter after the window opened prints its
    // running quantity, and the lines after it theirs.
    void aLineSavedAfterTheWindowOpenedPrintsItsQuantity()
    {
        Session s;
        PrintBins w(s.session);
        // The wait is what makes the line late: saved any earlier, it could be among the rows the
        // window stores on opening.
        QTRY_VERIFY(w.stored());
        s.line(s.post(22, QDate(2026, 9, 25), {}), QStringLiteral("A"), 4, 0, s.Main);
        const auto print = w.ledgersReport(QDate(2026, 12, 20));
        QVERIFY(print);
        QVERIFY(s.messages.isEmpty());
        // Looks through every item's chapter of lines for item A's line of that day and returns
        // its running quantity. A missing line gives -1, which matches neither expected figure.
        const auto quantity = [&](const char* day) {
            const db::RowSet items = w.model().printRows();
            for (int i = 0; i < items.count(); ++i) {
                const db::RowSet lines = shaping::chapter(items, i, u"ChildCmd");
                for (int l = 0; l < lines.count(); ++l)
                    if (lines.value(l, u"ItemCode").toString() == QLatin1String("A")
                        && lines.value(l, u"TranDate").toString() == QLatin1String(day))
                        return lines.value(l, u"Balance").toDouble();
            }
            return -1.0;
        };
        QCOMPARE(quantity("2026-09-25"), 16.0);
        // The later line stands 3 below the new one's 16, so its running quantity was worked out
        // with the new line counted in.
        QCOMPARE(quantity("2026-10-03"), 13.0);
    }
};

// The include that follows must stay: the test class is declared in a source file, so its
// generated meta-object code has to be compiled here.
KAVRI_TEST_MAIN(StockWindowsTest)
#include "tst_stockwindows.moc"
