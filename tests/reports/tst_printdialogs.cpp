/*
 * Checks the balance sheet, the income statement and the print of many ledgers on a small book
 * whose figures can be worked out by hand. A Session posts the documents, then a case makes a
 * dialog, sets its options and clicks View or Print, and looks at the recorded messages and opened
 * windows. The print itself comes from the dialog's print() and is checked twice: as a page model,
 * whose texts are looked up by field name, and as the text of a PDF written from it. Other cases
 * cover rights, the way in from the ledger window, and screen size.
 */
#include "platform/report/painter.h"
#include "reports/ledgerbook.h"
#include "reports/ledgers/accledgers.h"
#include "reports/ledgers/ledgerwindows.h"
#include "reports/ledgers/printledgers.h"
#include "reports/ledgers/statementwindows.h"
#include "shell/parent.h"
#include "support/pdftext.h"
#include "support/printedpages.h"
#include "support/testsession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace kavri;
using reports::BalanceSheet;
using reports::IncomeStatement;
using reports::PrintLedgers;

namespace {

// The statements and the ledgers of many accounts on a small book: the
// opening cash and a customer's balance, a bolt bought and sold, a receipt.
struct Session : test::LedgerBookOf<test::TestSession> {
    // The expected figures in the cases below all follow from these postings, so changing one
    // means working them out again. Over the whole year cash is 1,000 + 300 = 1,300 debit and the
    // customer 1,000 - 500 + 300 = 800 credit. The dates a month apart let a period cut between
    // documents.
    Session()
    {
        state.BusinessName = QStringLiteral("Kavri Traders");
        reports::registerLedgerWindows(catalog);
        item(QStringLiteral("A-1"), 80);
        opening({dr(Cash, 1000), cr(Customer, 1000)});
        // Ten bolts come in for 800, which is 80 each, the same as the item's own figure. The sale
        // takes out 4, so 6 remain, worth 480.
        stock(post(22, QDate(2026, 8, 1), {dr(Purchases, 800), cr(Vendor, 800)}), QStringLiteral("A-1"), 10, 0, 800);
        stock(post(32, QDate(2026, 9, 1), {dr(Customer, 500), cr(Sales, 500)}), QStringLiteral("A-1"), 0, 4);
        post(39, QDate(2026, 10, 1), {dr(Cash, 300), cr(Customer, 300)});
    }

    // The texts of a print as a person reads them.
    static QString read(const report::Report& print)
    {
        // The directory and the PDF in it are deleted on return, so the text has to be taken out
        // before then.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("print.pdf"));
        // writePdf() gives back something that tests true when it fails. The empty text returned
        // then makes verifyReads() fail on the first text it looks for.
        if (report::writePdf(print.pages(), pdf))
            return {};
        return test::pdfText(pdf).simplified();
    }
};

// The expected texts are simplified as the PDF's text was, so the double spaces in a period line
// match the single ones read. A failure names the missing text and leaves only this helper, not
// the calling case.
void verifyReads(const QString& text, const QStringList& expected)
{
    for (const QString& e : expected)
        QVERIFY2(text.contains(e.simplified()), qPrintable(e));
}

} // namespace

class PrintDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // "On &Date" turns the date on; View previews the balance sheet, whose
    // two sides print the same total.
    void theBalanceSheet()
    {
        Session s;
        BalanceSheet w(s.session);
        QCOMPARE(w.windowTitle(), QStringLiteral("Balance Sheet"));
        QVERIFY(w.Period[0]->isChecked());
        QVERIFY(!w.DateOn->isEnabled());
        QCOMPARE(w.DateOn->date(), test::testDay());
        QCOMPARE(w.PreviewBttn->toolTip(), QStringLiteral("Preview Balance Sheet"));
        // A click, unlike setting the date field directly, goes the way a user's choice does and
        // turns the date on.
        w.Period[1]->click();
        QVERIFY(w.DateOn->isEnabled());
        // This day falls after the sale and before the receipt of October 1, so cash still stands
        // at 1,000 and the customer at 1,000 - 500 = 500 credit.
        w.DateOn->setDate(QDate(2026, 9, 30));
        w.PreviewBttn->click();
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messages.last().text));
        QCOMPARE(s.windows.opened(), QStringList{QStringLiteral("BalSheet")});
        QVERIFY(w.PreviewBttn->isEnabled());

        const std::optional<report::Report> print = w.print();
        QVERIFY(print);
        const report::PageModel pages = print->pages();
        QCOMPARE(pages.pages.size(), 2); // a page per side
        const QStringList sides = pages.texts(QStringLiteral("Function2"));
        QCOMPARE(sides.size(), 2);
        // The customer's credit lowers the assets: 1,000 - 500 + 480 = 980 on one side, 800 + 180
        // = 980 on the other.
        QCOMPARE(sides[0], sides[1]);
        // Cash 1,000, the customer's credit of 500, 6 bolts at 80.00; the
        // vendor 800 and the profit 500 - 800 + 480 = 180.
        QCOMPARE(sides[0], QStringLiteral("980"));
        verifyReads(Session::read(*print),
                    {"Kavri Traders", "Balance Sheet", "As On  September 30, 2026", "Amount Rs.", "Assets",
                     "Current Assets", "Stock in Trade", "480", "Total", "Equity & Liabilities",
                     "Profit / (Loss) For The Period", "180", "Printed By: Admin", "Page 1 of 2"});
    }

    // The options turn their dates on; a period ending before it begins is
    // refused and previews nothing; View previews the income statement.
    void theIncomeStatement()
    {
        Session s;
        IncomeStatement w(s.session);
        QCOMPARE(w.windowTitle(), QStringLiteral("Income Statement"));
        QVERIFY(w.Period[0]->isChecked());
        // The first option uses no date, the second only DateUpto, the third DateFrom and DateTo.
        // Choosing one must also turn off the dates of the option left behind.
        QVERIFY(!w.DateUpto->isEnabled() && !w.DateFrom->isEnabled() && !w.DateTo->isEnabled());
        QCOMPARE(w.DateFrom->date(), test::testDay());
        w.Period[1]->click();
        QVERIFY(w.DateUpto->isEnabled() && !w.DateFrom->isEnabled());
        w.Period[2]->click();
        QVERIFY(!w.DateUpto->isEnabled() && w.DateFrom->isEnabled() && w.DateTo->isEnabled());
        // The period ends one day before it begins, the smallest step that must be refused.
        w.DateFrom->setDate(QDate(2026, 9, 2));
        w.DateTo->setDate(QDate(2026, 9, 1));
        w.PreviewBttn->click();
        QCOMPARE(s.messages.last().title, QStringLiteral("Invalid Date"));
        QCOMPARE(s.messages.last().text, QStringLiteral("The ending date should be greater than the beginning date."));
        QVERIFY(s.windows.opened().isEmpty());
        QVERIFY(w.PreviewBttn->isEnabled());

        // The refusal stays in the record until cleared, and would make the check for no messages
        // after the second View fail.
        s.messages.clear();
        w.DateFrom->setDate(QDate(2026, 8, 1));
        w.DateTo->setDate(QDate(2026, 9, 30));
        w.PreviewBttn->click();
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messages.last().text));
        QCOMPARE(s.windows.opened(), QStringList{QStringLiteral("IncStatement")});
        const std::optional<report::Report> print = w.print();
        QVERIFY(print);
        // Both the purchase and the sale fall in the period. The cost is 800 less the 480 still in
        // stock, 320, printed in brackets; 500 - 320 leaves 180.
        QCOMPARE(print->pages().texts(QStringLiteral("Function2")), QStringList{QStringLiteral("180")});
        verifyReads(Session::read(*print),
                    {"Kavri Traders", "Income Statement", "For The Period From  August 01, 2026  To  September 30, 2026",
                     "Amount Rs.", "Revenue", "Income", "500", "Cost of Sales & Expenses", "(320)",
                     "Net Profit / (Loss) for the Period", "Printed By: Admin"});
    }

    // The window shows its waiting labels, then offers its choices, each
    // option turning on the controls it uses; Print checks the choice and
    // puts the cursor where it is to be mended. Nothing of the book changes.
    void printingManyLedgersChoices()
    {
        Session s;
        // The stored status of the customer's receipt line is read before the window is made and
        // compared once its update has finished, to show that the update leaves the book as it
        // was.
        const QVariant status = s.db().scalar(
            QStringLiteral("SELECT Status FROM SubTransactions WHERE AccCode = ? AND DocType = 39"), {s.Customer});
        PrintLedgers w(s.session);
        QCOMPARE(w.windowTitle(), QStringLiteral("Print Accounts Ledgers"));
        // The dialog is never shown here, so isVisible() would be false for every child.
        // isVisibleTo() asks whether the child would show if the dialog did.
        QVERIFY(w.WaitLbl->isVisibleTo(&w) && w.WaitLbl2->isVisibleTo(&w));
        QVERIFY(!w.LFrame->isVisibleTo(&w));
        // The update is done from the event loop, which QTRY_VERIFY keeps running until updated()
        // holds or its time is up.
        QTRY_VERIFY(w.updated());
        QVERIFY(!w.WaitLbl->isVisibleTo(&w));
        QVERIFY(w.LFrame->isVisibleTo(&w));
        QCOMPARE(s.db().scalar(QStringLiteral("SELECT Status FROM SubTransactions WHERE AccCode = ? AND DocType = 39"),
                               {s.Customer}),
                 status);

        QVERIFY(w.LedgerOpt[0]->isChecked() && !w.MainList->isEnabled() && !w.CodeFrom->isEnabled());
        QVERIFY(!w.LedgerDt[0]->isEnabled());
        w.PeriodOpt->click();
        QVERIFY(w.LedgerDt[0]->isEnabled() && w.LedgerDt[1]->isEnabled());
        w.LedgerOpt[1]->click();
        QVERIFY(w.MainList->isEnabled() && w.SubTypeOpt->isEnabled() && !w.SubList->isEnabled());
        // Nothing has been picked in the main type list yet, so this print must stop at that
        // check.
        w.PrintBttn->click();
        QCOMPARE(s.messages.last().title, QStringLiteral("Select Account Type"));
        QCOMPARE(s.messages.last().text, QStringLiteral("Select correct main account type to print ledgers."));
        w.MainList->setCurrentText(QStringLiteral("Customers (Current Assets)"));
        // Setting the text from code does not send the activated signal that a user's choice
        // sends, so the handler is called directly, before the list of sub types is looked at.
        w.MainList_Click();
        w.SubTypeOpt->click();
        QVERIFY(w.SubList->isEnabled());
        QVERIFY(w.SubList->count() > 0);
        // Moving on to the range of codes must also empty the main type and uncheck the sub type,
        // so that no choice lingers from the option left behind.
        w.LedgerOpt[2]->click();
        QVERIFY(!w.MainList->isEnabled() && w.MainList->currentText().isEmpty() && !w.SubTypeOpt->isChecked());
        QVERIFY(w.CodeFrom->isEnabled());
        w.PrintBttn->click();
        QCOMPARE(s.messages.last().text, QStringLiteral("Select account code to start from."));
        // With the start given, the next print gets past the first check and stops at the missing
        // end code, which shows the order of the checks.
        w.CodeFrom->setText(QString::number(s.Cash));
        w.PrintBttn->click();
        QCOMPARE(s.messages.last().text, QStringLiteral("Select account code to end at."));
        QVERIFY(s.windows.opened().isEmpty());
    }

    // The printed ledgers: an account's heading, period line and
    // brought-forward line (only with a period), its lines with their stored
    // balances, its totals and closing balance; a new page per account when
    // asked.
    void thePrintedLedgersOfManyAccounts_data()
    {
        // The two rows change the period and the page break together, and the expected values
        // below are chosen from the same two flags.
        QTest::addColumn<bool>("period");
        QTest::addColumn<bool>("newPage");
        QTest::newRow("the whole year") << false << false;
        QTest::newRow("a period, a page each") << true << true;
    }

    void thePrintedLedgersOfManyAccounts()
    {
        QFETCH(bool, period);
        QFETCH(bool, newPage);
        Session s;
        PrintLedgers w(s.session);
        // Runs the window's timer step directly instead of waiting for the event loop, as
        // printingManyLedgersChoices does.
        w.Timer1_Timer();
        w.LedgerOpt[2]->click();
        // The range includes both its ends. The walk-in customer's code, 12001001, lies between
        // them, so that account is printed too, with zero figures, although nothing is posted to
        // it.
        w.CodeFrom->setText(QString::number(s.Cash));
        w.CodeTo->setText(QString::number(s.Customer));
        if (period) {
            w.PeriodOpt->click();
            // The period starts on the day of the sale, so the sale and the receipt are inside it,
            // while the opening balances and the purchase come before.
            w.LedgerDt[0]->setDate(QDate(2026, 9, 1));
            w.LedgerDt[1]->setDate(QDate(2026, 12, 31));
        }
        if (newPage)
            w.NewPageOpt->click();
        w.PrintBttn->click();
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messages.last().text));
        QCOMPARE(s.windows.opened(), QStringList{QStringLiteral("AccLedgerMulti")});

        const std::optional<report::Report> print = w.print();
        // This print gets its rows in batches, not as one held set, so the layout has to be
        // compared with one made from all the rows.
        QVERIFY(print && print->batches);
        const report::PageModel pages = print->pages();
        // The same pages as the working rows held, each account with its lines.
        report::Report held = *print;
        // Without batches, group keys and detail column, the copy is laid out from the model's
        // rows alone. The two ways must agree in every place and text.
        held.batches = {};
        held.groupKeys.clear();
        held.detailColumn.clear();
        held.data = w.model().rows();
        QCOMPARE(test::placesAndTexts(pages), test::placesAndTexts(held.pages()));
        // Cash in Hand, Walk-in Customer, Ali Traders.
        QCOMPARE(pages.texts(QStringLiteral("AccCode")),
                 (QStringList{"10001001", "12001001", "12001002"}));
        QCOMPARE(pages.pages.size(), newPage ? 3 : 1);
        // The closing balances are the same with and without a period, because what came before
        // the period is brought forward: cash 1,000 + 300, the customer 1,000 - 500 + 300 credit.
        // A zero balance reads "Debit".
        QCOMPARE(pages.texts(QStringLiteral("clbalance")), (QStringList{"1300.00", "0.00", "800.00"}));
        QCOMPARE(pages.texts(QStringLiteral("clstatus")), (QStringList{"Debit", "Debit", "Credit"}));
        const QStringList broughtForward = period ? QStringList{"1,000.00", "0.00", "1,000.00"} : QStringList();
        const QStringList sides = period ? QStringList{"Debit", "Debit", "Credit"} : QStringList();
        // With a period the debit totals leave out the amount brought forward: cash has 300
        // instead of 1,000 + 300. The customer's one debit, the sale of 500, falls in both.
        const QStringList debits = period ? QStringList{"300.00", "0.00", "500.00"} : QStringList{"1300.00", "0.00", "500.00"};
        QCOMPARE(pages.texts(QStringLiteral("BBF2")), broughtForward);
        QCOMPARE(pages.texts(QStringLiteral("BBF3")), sides);
        QCOMPARE(pages.texts(QStringLiteral("Function1")), debits);
        const QString text = Session::read(*print);
        verifyReads(text, {"Kavri Traders", "Cash in Hand", "Ali Traders", "Debit Rs.", "Balance Rs.", "Totals  Rs.",
                           "Printed By: Admin", "Page 1 of"});
        verifyReads(text, {period ? QStringLiteral("Ledger For The Period From  September 01, 2026  To  December 31, 2026")
                                  : QStringLiteral("Ledger For The Period Ended On  December 15, 2026")});
        // The brought-forward line must be there with a period and absent without one.
        QCOMPARE(text.contains(QStringLiteral("Balance Brought Forward")), period);
    }

    // The menu items open the windows under their rights; the ledger
    // window's button opens the print of many ledgers.
    void theMenuOpensThemUnderTheirRights_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("right");
        QTest::newRow("balance sheet") << "BalanceSheet" << 254;
        QTest::newRow("income statement") << "IncomeStatement" << 252;
        QTest::newRow("many ledgers") << "PrintLedgers" << 240;
    }

    // The window is opened once while allowed and asked for again after its right is denied. The
    // list still holding a single name proves that the second call opened nothing.
    void theMenuOpensThemUnderTheirRights()
    {
        QFETCH(QString, name);
        QFETCH(int, right);
        Session s;
        s.session.open(name);
        QCOMPARE(s.windows.opened(), QStringList{name});
        s.denyOperator(right);
        s.session.open(name);
        QCOMPARE(s.messages.last().title, QStringLiteral("Not Allowed"));
        QCOMPARE(s.windows.opened(), QStringList{name});
    }

    void theLedgerWindowOpensThePrintOfManyLedgers()
    {
        Session s;
        reports::AccLedgers w(s.session);
        // The button is checked first because clicking a disabled button does nothing, which would
        // look like a window that failed to open.
        QVERIFY(w.MultiBttn->isEnabled());
        w.MultiBttn->click();
        QCOMPARE(s.windows.opened(), QStringList{QStringLiteral("PrintLedgers")});
    }

    // Each dialog fits the smallest screen (1024 x 768).
    void theDialogsFitTheSmallestScreen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("balance sheet") << "BalanceSheet";
        QTest::newRow("income statement") << "IncomeStatement";
        QTest::newRow("many ledgers") << "PrintLedgers";
    }

    void theDialogsFitTheSmallestScreen()
    {
        QFETCH(QString, name);
        Session s;
        // Made through the catalog's entry, as the program makes it, so the name must be one that
        // registerLedgerWindows() has added. The pointer here owns the window.
        std::unique_ptr<QWidget> w(s.catalog.find(name)->make(s.session));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // The ledgers dialog swaps its waiting labels for its choices when the update ends, so it
        // is measured only after that.
        if (auto* ledgers = qobject_cast<PrintLedgers*>(w.get()))
            QTRY_VERIFY(ledgers->updated());
        // The frame counts the title bar and borders, which are known only once the window is on
        // screen; hence the wait for it to be exposed. The height allowed is 700, which keeps 68
        // of the screen's 768 free.
        const QSize shown = w->frameGeometry().size();
        QVERIFY2(shown.width() <= 1024 && shown.height() <= 700,
                 qPrintable(QStringLiteral("%1 x %2").arg(shown.width()).arg(shown.height())));
    }
};

KAVRI_TEST_MAIN(PrintDialogsTest)
#include "tst_printdialogs.moc"
