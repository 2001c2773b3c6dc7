/*
 * Checks the sale and purchase report windows from the outside: a test builds a window on a fresh
 * test session, clicks filter boxes and buttons, and reads the messages the session has collected.
 * The data functions hand side and view over as plain ints, which the tests cast to TradeSide and
 * TradeView, so the numbers in the rows must follow those enums. Display and Print are clicked in
 * turn on the same window, so the last message has to be read before the next click.
 */
#include "reports/common/filterpanel.h"
#include "reports/trade/tradewindow.h"
#include "support/testsession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace kavri;
using reports::TradeReportWindow;
using reports::TradeSide;
using reports::TradeView;

class TradeWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Each window opens on the year with its design's caption and filter
    // boxes (the item summaries add the two category boxes).
    void theWindowsOpenWithTheirFilters_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("party");
        // Side 0 is a sale and 1 a purchase; view 3 is the item summary, so the item purchase
        // summary is 1 and 3.
        QTest::newRow("sale summary") << 0 << 0 << "Sale Report" << "Customer";
        QTest::newRow("sale register") << 0 << 1 << "Sale Register" << "Customer";
        QTest::newRow("party sale summary") << 0 << 2 << "Party Sale Summary" << "Customer";
        QTest::newRow("item sale summary") << 0 << 3 << "Item Sale Summary" << "Customer";
        QTest::newRow("purchase summary") << 1 << 0 << "Purchase Report" << "Vendor";
        QTest::newRow("item purchase summary") << 1 << 3 << "Item Purchase Summary" << "Vendor";
    }

    void theWindowsOpenWithTheirFilters()
    {
        QFETCH(int, side);
        QFETCH(int, view);
        QFETCH(QString, caption);
        QFETCH(QString, party);
        test::TestSession s;
        TradeReportWindow w(s.session, TradeSide(side), TradeView(view));
        QCOMPARE(w.windowTitle(), caption);
        // Merely opening a window must not raise a message.
        QVERIFY(s.messages.isEmpty());
        reports::FilterPanel* panel = w.panel();
        QCOMPARE(panel->SelectionOpt[0]->text(), party);
        // A slot of SelectionOpt is null where the window has no such box, so code that reaches
        // into slot 8 or 4 has to know the view or side first.
        QCOMPARE(panel->SelectionOpt[8] != nullptr, view == 3);
        QCOMPARE(panel->SelectionOpt[4] != nullptr, side == 0);
        QVERIFY(!panel->ACodeTxt->isEnabled());
        QVERIFY(w.width() <= 1024 && w.height() <= 768);
    }

    // A ticked party without a valid party stops Display and Print in their
    // own words; nothing is printed.
    void aPartyFilterWithoutAPartyIsRefused()
    {
        test::TestSession s;
        TradeReportWindow w(s.session, TradeSide::Sale, TradeView::Party);
        // Ticking unlocks the code field, but no code is typed, so there is no valid party.
        w.panel()->SelectionOpt[0]->click();
        QVERIFY(w.panel()->ACodeTxt->isEnabled());
        w.ViewBttn->click();
        QCOMPARE(s.messages.last().title, QStringLiteral("Invalid Party"));
        QCOMPARE(s.messages.last().text, QStringLiteral("Select a valid party to view report"));
        // This text differs from Display's in one word, which proves that Print raised a message
        // of its own.
        w.PrintBttn->click();
        QCOMPARE(s.messages.last().text, QStringLiteral("Select a valid party to print report"));
    }

    // A ticked customer type without a type stops Print in the "view" words
    // of every report window; the item summary alone says "print".
    void aCustomerTypeWithoutATypeIsRefused_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("onPrint");
        QTest::newRow("sale summary") << 0 << "Select a valid customer type to view report";
        QTest::newRow("sale register") << 1 << "Select a valid customer type to view report";
        QTest::newRow("party sale summary") << 2 << "Select a valid customer type to view report";
        QTest::newRow("item sale summary") << 3 << "Select a valid customer type to print report";
    }

    void aCustomerTypeWithoutATypeIsRefused()
    {
        QFETCH(int, view);
        QFETCH(QString, onPrint);
        test::TestSession s;
        TradeReportWindow w(s.session, TradeSide::Sale, TradeView(view));
        w.panel()->SelectionOpt[2]->click();
        // Index -1 leaves the combo box with nothing chosen, even if an entry was selected before.
        w.panel()->SubList->setCurrentIndex(-1);
        w.ViewBttn->click();
        QCOMPARE(s.messages.last().title, QStringLiteral("Invalid Customer Type"));
        QCOMPARE(s.messages.last().text, QStringLiteral("Select a valid customer type to view report"));
        w.PrintBttn->click();
        QCOMPARE(s.messages.last().title, QStringLiteral("Invalid Customer Type"));
        QCOMPARE(s.messages.last().text, onPrint);
    }

    // The summary keeps the sheet's hidden total after discount (TEx); the
    // register's totals stand under gross, discount and net.
    void theTotalsBoxes()
    {
        test::TestSession s;
        TradeReportWindow summary(s.session, TradeSide::Sale, TradeView::Summary);
        // A failed QVERIFY leaves the test here, before the next lines dereference the pointer.
        QVERIFY(summary.totalBox(QStringLiteral("TotExTax")));
        QCOMPARE(summary.totalBox(QStringLiteral("TotExTax"))->objectName(), QStringLiteral("TEx"));
        // The window is never shown, so isVisible would be false for any box; isHidden tells that
        // this one was hidden explicitly.
        QVERIFY(summary.totalBox(QStringLiteral("TotExTax"))->isHidden());
        QCOMPARE(summary.totalBox(QStringLiteral("TotAmount"))->text(), QStringLiteral("0.00"));
        TradeReportWindow lines(s.session, TradeSide::Purchase, TradeView::Register);
        QCOMPARE(lines.totalBox(QStringLiteral("TotInAmt"))->objectName(), QStringLiteral("TIn"));
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
KAVRI_TEST_MAIN(TradeWindowsTest)
#include "tst_tradewindows.moc"
