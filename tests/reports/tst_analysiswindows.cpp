/*
 * Drives the analysis, profit and tracking windows through their own buttons and fields, then
 * checks the grids they fill and the messages they show. The test bodies build a fresh Session,
 * whose constructor writes the same few documents, so row counts and quantities can be traced back
 * to those documents and no message carries over from another test. Refusals are read from the
 * session's message record: a count that stays the same after a click shows that the click was
 * accepted. The registration tests work on the window catalogue instead, opening windows by name
 * with and without the right.
 */
#include "reports/analyses/analysiswindows.h"
#include "reports/analyses/itemanalysiswindow.h"
#include "reports/analyses/profitwindow.h"
#include "reports/analyses/trackingwindow.h"
#include "reports/analysisbook.h"
#include "reports/common/filterpanel.h"
#include "shell/mainmenus.h"
#include "support/testsession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using namespace kavri;
using reports::AnalysisKind;
using reports::ItemAnalysisWindow;
using reports::ProfitKind;
using reports::ProfitWindow;
using reports::TrackingWindow;

namespace {

// A customer's order supplied in two challans, and an invoice.
struct Session : test::AnalysisBookOf<test::TestSession> {
    Session()
    {
        document(22, QDate(2026, 7, 2), Vendor, {{QStringLiteral("A1"), 20, 5}});
        document(93, QDate(2026, 8, 1), Customer, {{QStringLiteral("A1"), 10, 12}, {QStringLiteral("B2"), 5, 9}},
                 QStringLiteral("R-1"));
        // The reference R-1 ties this document and the next to the order above, so 4 + 2 = 6 of
        // the 10 ordered A1 count as supplied. The last document takes 3 more of A1 without that
        // reference, and nothing supplies B2. The tracking test depends on these quantities.
        document(94, QDate(2026, 8, 2), Customer, {{QStringLiteral("A1"), 4, 12}}, QStringLiteral("R-1"));
        document(94, QDate(2026, 8, 3), Customer, {{QStringLiteral("A1"), 2, 12}}, QStringLiteral("R-1"));
        document(32, QDate(2026, 8, 4), Customer, {{QStringLiteral("A1"), 3, 12}}, {}, {}, false, true);
    }
};

} // namespace

class AnalysisWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Display refuses without an item, in the window's own words, and lists
    // the item's lines once one is typed; the totals under their columns.
    void anAnalysisAsksForItsItem_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("sale") << int(AnalysisKind::Sale) << "Invalid Item" << "Select a valid inventory item to view analysis.";
        QTest::newRow("purchase") << int(AnalysisKind::Purchase) << "Invalid Item"
                                  << "Select a valid inventory item to view analysis.";
        QTest::newRow("services") << int(AnalysisKind::Services) << "Invalid Service"
                                  << "Select a correct service to view analysis.";
    }
    void anAnalysisAsksForItsItem()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QString, text);
        Session s;
        ItemAnalysisWindow w(s.session, AnalysisKind(kind));
        w.ViewBttn->click();
        QCOMPARE(s.messages.last().title, title);
        QCOMPARE(s.messages.last().text, text);
        // Typed in lower case although the documents use A1; the name filling in shows that the
        // code was still matched.
        w.ICode->setText(QStringLiteral("a1"));
        QVERIFY(!w.IName->text().isEmpty());
        w.ViewBttn->click();
        // Still the one refusal of the first click, so the second was accepted.
        QCOMPARE(s.messages.shown().size(), 1);
        QVERIFY(w.shownGrid().rowCount() > 0);
        // Comparing two booleans covers both sides: the button is null for services and must exist
        // for the sale and purchase analyses.
        QCOMPARE(w.LedgerBttn == nullptr, AnalysisKind(kind) == AnalysisKind::Services);
    }

    // A ticked customer without a valid code: the analysis's words, Display
    // and Print alike in the sale analysis, Print's own in the purchase one.
    void theFiltersRefuseInTheAnalysesWords()
    {
        Session s;
        ItemAnalysisWindow sale(s.session, AnalysisKind::Sale);
        sale.ICode->setText(QStringLiteral("A1"));
        sale.panel()->SelectionOpt[0]->click();
        sale.PrintBttn->click();
        QCOMPARE(s.messages.last().text, QStringLiteral("Select a valid party to view analysis"));
        // The second click on option 0 takes back the first, which leaves the employee as the only
        // ticked choice without a code.
        sale.panel()->SelectionOpt[1]->click();
        sale.panel()->SelectionOpt[0]->click();
        sale.ViewBttn->click();
        QCOMPARE(s.messages.last().title, QStringLiteral("Invalid Employee"));
        QCOMPARE(s.messages.last().text, QStringLiteral("Select a valid employee to print analysis"));
        ItemAnalysisWindow bought(s.session, AnalysisKind::Purchase);
        bought.ICode->setText(QStringLiteral("A1"));
        bought.panel()->SelectionOpt[0]->click();
        bought.PrintBttn->click();
        QCOMPARE(s.messages.last().text, QStringLiteral("Select a valid party to print analysis"));
    }

    // The item-wise scope: a category to choose, then its sub-category.
    void theItemWiseScope()
    {
        Session s;
        ProfitWindow w(s.session, ProfitKind::Item);
        QVERIFY(!w.Cat->isEnabled());
        w.SelectOpt->click();
        QVERIFY(w.Cat->isEnabled());
        w.ViewBttn->click();
        QCOMPARE(s.messages.last().title, QStringLiteral("Select Category"));
        w.Cat->setCurrentIndex(w.Cat->findText(QStringLiteral("GEN")));
        // Called directly because setCurrentIndex does not emit activated, the signal Qt keeps for
        // a choice made by the user.
        w.Cat_Click();
        w.SubTypeOpt->click();
        w.ViewBttn->click();
        QCOMPARE(s.messages.last().text, QStringLiteral("Select sub inventory category to view analysis."));
        w.SubList->setCurrentIndex(0);
        w.ViewBttn->click();
        // One refusal for the category and one for the sub-category; the third click added none.
        QCOMPARE(s.messages.shown().size(), 2);
        QCOMPARE(w.shownGrid().rowCount(), 1); // A1 sold; B2 only ordered
        w.AllOpt->click();
        QVERIFY(!w.SubTypeOpt->isChecked());
    }

    // The order lines, then the supplying lines of the current one.
    void trackingShowsTheSupplyOfTheCurrentLine()
    {
        Session s;
        TrackingWindow w(s.session, reports::OrderSide::Sale);
        QCOMPARE(w.OrderList->count(), 1);
        w.POOpt[1]->click();
        w.ViewBttn->click();
        // One order is listed, but it is not chosen by itself: Display refuses until an index is
        // set.
        QCOMPARE(s.messages.last().title, QStringLiteral("Select Sale Order"));
        w.OrderList->setCurrentIndex(0);
        w.ViewBttn->click();
        QCOMPARE(w.shownGrid().rowCount(), 2);
        // Row 0 is the A1 line of the order: 4 + 2 = 6. The 3 invoiced without the reference are
        // not counted.
        QCOMPARE(w.shownGrid().value(0, u"QtyOut").toDouble(), 6.0);
        // No line was picked by hand, so Display itself makes the first line current and lists its
        // two supplying documents.
        QCOMPARE(w.documentGrid().rowCount(), 2);
        // Moving to the B2 line refills the document grid without another Display, and nothing has
        // supplied B2.
        w.OrderGrid->setCurrentIndex(w.shownGrid().index(1, 0));
        QCOMPARE(w.documentGrid().rowCount(), 0);
    }

    // Every window joins the catalogue under the right of the menu item that
    // opens it: refused to a user without that right, opened for one with it.
    void theWindowsAreRegistered_data()
    {
        QTest::addColumn<QString>("name");
        shell::WindowCatalog catalog;
        reports::registerAnalysisWindows(catalog);
        // The rows come from the catalogue itself, so a newly registered window is tested without
        // an edit here. An empty catalogue would leave nothing to check, hence this guard.
        QVERIFY(!catalog.names().isEmpty());
        for (const QString& name : catalog.names())
            QTest::newRow(qPrintable(name)) << name;
    }

    void theWindowsAreRegistered()
    {
        QFETCH(QString, name);
        const int right = shell::menuRight(name);
        QVERIFY2(right > 0, "a menu item opens it");
        // Each pass has its own Session, so the denied right and the refusal message of the first
        // cannot affect the second.
        for (const bool denied : {true, false}) {
            Session s;
            reports::registerAnalysisWindows(s.catalog);
            // The right held by the catalogue and the one held by the menu are looked up
            // separately and must agree.
            QCOMPARE(reports::rightOf(s.session, name), right);
            if (denied)
                s.denyOperator(right);
            else
                s.state.CurrentUserID = 2;
            QWidget* opened = s.session.open(name);
            QCOMPARE(opened != nullptr, !denied);
            QCOMPARE(s.windows.opened().contains(name), !denied);
            if (denied)
                QCOMPARE(s.messages.last().title, QStringLiteral("Not Allowed"));
            // Null in the denied pass, where delete does nothing. Otherwise the window goes before
            // the Session it was opened from.
            delete opened;
        }
    }

    // The rights their menu items name.
    void theirRights()
    {
        Session s;
        reports::registerAnalysisWindows(s.catalog);
        // Fixed numbers catch what the test above cannot: a menu and a catalogue that agree on the
        // wrong right.
        QCOMPARE(reports::rightOf(s.session, QStringLiteral("InvoiceProfit")), 224);
        QCOMPARE(reports::rightOf(s.session, QStringLiteral("SaleOrdersTracking")), 191);
    }
};

KAVRI_TEST_MAIN(AnalysisWindowsTest)
#include "tst_analysiswindows.moc"
