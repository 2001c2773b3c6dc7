#include "documents/sale_invoice/saleinvoice.h"
#include "documents/sale_invoice/saleinvoicessimple.h"
#include "documents/sale_invoice/saleinvoicewindows.h"
#include "platform/core/clock.h"
#include "platform/report/preview.h"
#include "reports/common/opendocument.h"
#include "reports/ledgerbook.h"
#include "reports/ledgers/accbalances.h"
#include "reports/ledgers/accledgers.h"
#include "reports/ledgers/dailyjournal.h"
#include "reports/ledgers/ledgerwindows.h"
#include "shell/mainmenus.h"
#include "shell/parent.h"
#include "support/testsession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using namespace kavri;
using reports::AccBalances;
using reports::AccLedgers;
using reports::DailyJournal;

namespace {

// The windows of the reports and the sale invoice on a book with a customer's
// sale invoice (saved through its model), a receipt and the opening balances;
// the main window's area holds the child windows.
struct Session : test::LedgerBookOf<test::TestSession> {
    Session()
    {
        windows.setArea(&area);
        reports::registerLedgerWindows(catalog);
        documents::registerSaleInvoiceWindows(catalog);
        test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
        reloadLists();
        opening({dr(Cash, 1000), cr(Customer, 1000)});
        documents::SaleInvoice invoice(db(), state);
        invoice.newDocument();
        invoice.date = QDate(2026, 8, 10);
        invoice.setPartyCode(QString::number(Customer));
        invoice.acceptEdit(0, documents::ItemDocument::ItemCodeCol, QStringLiteral("A-1"));
        invoice.acceptEdit(0, documents::ItemDocument::QuantityCol, QStringLiteral("3"));
        QVERIFY(!invoice.validate());
        QVERIFY(!invoice.post());
        invoiceTranNo = invoice.tranNo();
        post(39, QDate(2026, 9, 1), {dr(Cash, 120), cr(Customer, 120)});
    }

    // A window of the catalogue the program does not have yet, as a plain widget.
    void addWindow(const QString& name, int right)
    {
        catalog.add(name, shell::WindowKind::Child, [](shell::Session&) { return new QWidget; }, right);
    }

    AccLedgers* ledgerWindow() { return qobject_cast<AccLedgers*>(windows.child(QStringLiteral("AccLedgers"))); }

    QMdiArea area;
    qint64 invoiceTranNo = 0;
};

void chooseRow(QTableView* grid, int row)
{
    grid->setCurrentIndex(grid->model()->index(row, 0));
}

} // namespace

class LedgerWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void theLedgerWindowShowsAnAccountsYear()
    {
        Session s;
        AccLedgers w(s.session);
        QCOMPARE(w.windowTitle(), QStringLiteral("Accounts Ledgers"));
        QCOMPARE(w.TtlLbl->text(), QStringLiteral("Totals Rs."));
        w.ViewBttn->click();
        QCOMPARE(s.messages.last().title, QStringLiteral("Select Account"));
        QCOMPARE(s.messages.last().text, QStringLiteral("Select a valid account to view ledger."));
        w.PrintBttn->click();
        QCOMPARE(s.messages.last().text, QStringLiteral("Select a valid account to print ledger."));
        s.messages.clear();

        w.ACodeTxt->setText(QString::number(s.Customer));
        QCOMPARE(w.Acc->text(), QStringLiteral("Ali Traders"));
        w.ViewBttn->click();
        QVERIFY(s.messages.isEmpty());
        QCOMPARE(w.gridModel().rowCount(), 3);
        QCOMPARE(w.gridModel().index(1, 1).data().toString(), QStringLiteral("SI 1"));
        QCOMPARE(w.gridModel().index(2, 5).data().toString(), QStringLiteral("120.00"));
        QCOMPARE(w.gridModel().index(2, 6).data().toString(), QStringLiteral("820.00"));
        QCOMPARE(w.gridModel().index(2, 7).data().toString(), QStringLiteral("Credit"));
        QCOMPARE(w.TotalDr->text(), QStringLiteral("300.00"));
        QCOMPARE(w.TotalCr->text(), QStringLiteral("1120.00"));
        QCOMPARE(w.Balance->text(), QStringLiteral("820.00"));
        QCOMPARE(w.Status->text(), QStringLiteral("Credit"));
        QCOMPARE(w.OBLbl1->text(), QString());
        chooseRow(w.LedgerGrid, 1);
        QCOMPARE(w.TranType->text(), QStringLiteral("Sale Invoice No. 1"));
    }

    // The check box only enables the pickers; the next Display shows the
    // period with the balance brought forward.
    void aPeriodWithItsBalanceBroughtForward()
    {
        Session s;
        AccLedgers w(s.session);
        QVERIFY(!w.LedgerDt[0]->isEnabled());
        w.ACodeTxt->setText(QString::number(s.Customer));
        w.DateOpt->click();
        QVERIFY(w.LedgerDt[0]->isEnabled() && w.LedgerDt[1]->isEnabled());
        w.LedgerDt[0]->setDate(QDate(2026, 9, 1));
        w.LedgerDt[1]->setDate(QDate(2026, 9, 30));
        QCOMPARE(w.gridModel().rowCount(), 0);
        w.ViewBttn->click();
        QCOMPARE(w.OBLbl1->text(), QStringLiteral("Balance Brought Forward  "));
        QCOMPARE(w.OBLbl2->text(), QStringLiteral("700.00"));
        QCOMPARE(w.OBLbl3->text(), QStringLiteral("Credit"));
        QCOMPARE(w.gridModel().rowCount(), 1);
        QCOMPARE(w.Balance->text(), QStringLiteral("820.00"));
    }

    // A double-click on a line opens its document in its own window.
    void aLineOpensItsDocument()
    {
        Session s;
        AccLedgers w(s.session);
        w.ACodeTxt->setText(QString::number(s.Customer));
        w.ViewBttn->click();
        chooseRow(w.LedgerGrid, 1);
        w.LedgerGrid_DblClick();
        auto* invoice = qobject_cast<documents::SaleInvoicesSimple*>(s.windows.child(QStringLiteral("SaleInvoicesSimple")));
        QVERIFY(invoice);
        QCOMPARE(invoice->DocNo->text(), QStringLiteral("1"));
        QCOMPARE(s.state.CurrentTranNo, s.invoiceTranNo);
        QVERIFY(!s.state.OpenTranPending);
    }

    // The drill-down of every report: the view right of the row's type,
    // the opening-balance window for the opening voucher, nothing for the
    // closing-stock voucher or a row without a document.
    void theDrillDownChecksTheRightOfItsType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("denied");
        QTest::addColumn<QString>("opened");  // empty: nothing opens
        QTest::addColumn<QString>("refusal"); // the right's description shown, empty for none
        QTest::newRow("add adjustment, its right denied") << 45 << 144 << "" << "View Inventory Adjustments";
        QTest::newRow("reduce adjustment, the same right") << 47 << 144 << "" << "View Inventory Adjustments";
        QTest::newRow("purchase return, purchases denied") << 25 << 59 << "PurchaseReturns" << "";
        QTest::newRow("reduce adjustment allowed") << 47 << 59 << "ReduceInventory" << "";
        QTest::newRow("opening voucher") << 11 << 0 << "OpeningBalancesAcc" << "";
        QTest::newRow("opening voucher, its right denied") << 11 << 14 << "" << "Opening Balances of Accounts";
        QTest::newRow("closing-stock voucher") << 51 << 0 << "" << "";
        QTest::newRow("quotation") << 91 << 0 << "" << "";
    }

    void theDrillDownChecksTheRightOfItsType()
    {
        QFETCH(int, type);
        QFETCH(int, denied);
        QFETCH(QString, opened);
        QFETCH(QString, refusal);
        Session s;
        for (const auto& [name, right] : {std::pair{"AddInventory", 144}, {"ReduceInventory", 144},
                                         {"PurchaseReturns", 62}, {"OpeningBalancesAcc", 14}, {"Quotations", 84}})
            s.addWindow(QString::fromLatin1(name), right);
        s.denyOperator(denied);
        s.state.CurrentTranNo = 77;
        reports::OpenDocumentFromReport(s.session, 5, type, reports::LineSide::Ledger);
        QCOMPARE(s.windows.opened(), opened.isEmpty() ? QStringList() : QStringList{opened});
        if (refusal.isEmpty()) {
            QVERIFY(s.messages.isEmpty());
        } else {
            QCOMPARE(s.messages.last().title, QStringLiteral("Not Allowed"));
            QVERIFY2(s.messages.last().text.startsWith(QStringLiteral("You do not have access to ")),
                     qPrintable(s.messages.last().text));
            QVERIFY(s.messages.last().text.contains(refusal, Qt::CaseInsensitive));
        }
        if (opened == QLatin1String("OpeningBalancesAcc")) {
            QCOMPARE(s.state.CurrentTranNo, qint64(0));
            QVERIFY(!s.state.OpenTranPending);
        } else if (!opened.isEmpty()) {
            QCOMPARE(s.state.CurrentTranNo, qint64(5));
        } else {
            QCOMPARE(s.state.CurrentTranNo, qint64(77)); // left as it was
        }
    }

    // A counter invoice opened from a report checks the view right of sale
    // invoices, the one the report's rows name, and opens in the sale
    // invoice window, which shows it as a point-of-sale invoice.
    void aCounterInvoiceChecksTheSaleInvoicesViewRight_data()
    {
        QTest::addColumn<int>("denied");
        QTest::addColumn<bool>("opens");
        QTest::newRow("the counter's view right denied") << 97 << true;
        QTest::newRow("the sale invoices' view right denied") << 94 << false;
    }

    void aCounterInvoiceChecksTheSaleInvoicesViewRight()
    {
        QFETCH(int, denied);
        QFETCH(bool, opens);
        Session s;
        if (!s.catalog.has(QStringLiteral("SaleInvoicesPOS")))
            s.addWindow(QStringLiteral("SaleInvoicesPOS"), 95);
        s.db().exec(QStringLiteral("UPDATE Transactions SET Text12 = '0' WHERE TranNo = ?"), {s.invoiceTranNo});
        s.denyOperator(denied);
        reports::OpenDocumentFromReport(s.session, s.invoiceTranNo, 32, reports::LineSide::Ledger);
        QCOMPARE(s.windows.opened(), opens ? QStringList{QStringLiteral("SaleInvoicesSimple")} : QStringList());
        QCOMPARE(s.messages.isEmpty(), opens);
        if (!opens)
            return;
        auto* w = qobject_cast<documents::SaleInvoicesSimple*>(s.windows.child(QStringLiteral("SaleInvoicesSimple")));
        QVERIFY(w);
        QCOMPARE(w->invoice().tranNo(), s.invoiceTranNo);
        QCOMPARE(w->InvTypeList->currentText(), QStringLiteral("P.O.S. Invoice"));
    }

    // The administrator is never asked for a right; a row without a document
    // and a window the program does not have open nothing.
    void theAdministratorOpensEveryType()
    {
        Session s;
        s.addWindow(QStringLiteral("AddInventory"), 144);
        s.db().exec(QStringLiteral("UPDATE userrights SET Operator1 = 1"));
        reports::OpenDocumentFromReport(s.session, 5, 45, reports::LineSide::Ledger);
        reports::OpenDocumentFromReport(s.session, 0, 45, reports::LineSide::Ledger);
        reports::OpenDocumentFromReport(s.session, 6, 41, reports::LineSide::Ledger);
        reports::OpenDocumentFromReport(s.session, 1, 11, reports::LineSide::Ledger);
        QCOMPARE(s.windows.opened(), QStringList{QStringLiteral("AddInventory")});
        QVERIFY(s.messages.isEmpty());
    }

    // A balance window asks for a ledger: it opens on that account for the
    // whole year, replacing a ledger that was open on another one.
    void openLedgerShowsTheAccountsYear()
    {
        Session s;
        reports::OpenLedger(s.session, QString::number(s.Cash));
        AccLedgers* first = s.ledgerWindow();
        QVERIFY(first);
        QCOMPARE(first->Acc->text(), QStringLiteral("Cash in Hand"));
        QCOMPARE(first->gridModel().rowCount(), 2);
        QVERIFY(!s.state.OpenLedgerRequest);
        first->DateOpt->click();
        reports::OpenLedger(s.session, QString::number(s.Customer));
        QTRY_VERIFY(s.ledgerWindow() && s.ledgerWindow()->Acc->text() == QLatin1String("Ali Traders"));
        QVERIFY(!s.ledgerWindow()->DateOpt->isChecked());
        QCOMPARE(s.ledgerWindow()->gridModel().rowCount(), 3);
    }

    void openLedgerChecksTheRightToViewLedgers()
    {
        Session s;
        s.denyOperator(240);
        reports::OpenLedger(s.session, QString::number(s.Cash));
        QVERIFY(!s.ledgerWindow());
        QCOMPARE(s.messages.last().title, QStringLiteral("Not Allowed"));
        QVERIFY(!s.state.OpenLedgerRequest);
    }

    // The trial balance's "Account Code" heading was cut off.
    void noHeadingIsCut()
    {
        Session s;
        AccBalances w(s.session);
        w.show();
        for (QTableView* grid : {w.DetailGrid, w.DetailGrid2}) {
            const QHeaderView* header = grid->horizontalHeader();
            for (int c = 0; c < header->count(); ++c) {
                const QString caption = grid->model()->headerData(c, Qt::Horizontal).toString();
                QVERIFY2(grid->isColumnHidden(c)
                             || header->sectionSize(c) >= header->fontMetrics().horizontalAdvance(caption),
                         qPrintable(caption));
            }
        }
    }

    // The selection options enable the controls they use; the checks move
    // the focus to the control to mend.
    void theTrialBalancesSelection()
    {
        Session s;
        AccBalances w(s.session);
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Trial Balance"));
        QVERIFY(w.AllOpt->isChecked() && w.TrialOpt[1]->isChecked());
        QVERIFY(!w.SubTypeOpt->isEnabled() && !w.CodeFrom->isEnabled());
        QVERIFY(!w.DetailGrid->isVisibleTo(&w) && w.DetailGrid2->isVisibleTo(&w));
        QCOMPARE(w.BalDt[0]->date(), QDate(2026, 7, 1));
        QCOMPARE(s.refresh.costs, 1);

        w.SelectOpt->click();
        QVERIFY(w.Acc->isEnabled() && w.SubTypeOpt->isEnabled() && !w.SubList->isEnabled());
        w.ViewBttn->click();
        QCOMPARE(s.messages.last().text, QStringLiteral("Select main account type to view balances."));
        QTRY_VERIFY(w.Acc->hasFocus() || w.Acc->lineEdit()->hasFocus());
        w.Acc->setCurrentIndex(w.Acc->findText(QStringLiteral("Customers (Current Assets)")));
        w.Acc_Click();
        QCOMPARE(w.SubList->count(), 1);
        w.SubTypeOpt->click();
        QVERIFY(w.SubList->isEnabled());
        w.PrintBttn->click();
        QCOMPARE(s.messages.last().text, QStringLiteral("Select sub account type to print balances."));

        w.RangeOpt->click();
        QVERIFY(w.Acc->currentText().isEmpty() && !w.SubTypeOpt->isChecked() && w.CodeFrom->isEnabled());
        w.CodeFrom->setText(QString::number(s.Cash));
        w.CodeTo->setText(QStringLiteral("99"));
        w.ExcelBttn->click();
        QCOMPARE(s.messages.last().title, QStringLiteral("Select Account Code"));
        QCOMPARE(s.messages.last().text, QStringLiteral("Select account code to end at."));
        QTRY_VERIFY(w.CodeTo->hasFocus());
    }

    // Display reads both forms with the closing stock of the last date, the
    // book keeping its voucher as it was, and the choice of form only shows
    // the other grid.
    void displayRefreshesBothForms()
    {
        Session s;
        AccBalances w(s.session);
        w.BalDt[1]->setDate(QDate(2026, 12, 31));
        w.ViewBttn->click();
        QVERIFY(s.messages.isEmpty());
        QCOMPARE(s.db().scalar(QStringLiteral("SELECT TranDate FROM Transactions WHERE TranType = 51 AND FYID = 1"))
                     .toString(), QStringLiteral("2027-06-30"));
        QVERIFY(w.gridModel(reports::TrialBalance::Form::TwoColumn).rowCount() > 0);
        QCOMPARE(w.TDr->text(), w.TCr->text());
        const int sixRows = w.gridModel(reports::TrialBalance::Form::SixColumn).rowCount();
        QVERIFY(sixRows > 0);
        w.TrialOpt[0]->click();
        QVERIFY(w.DetailGrid->isVisibleTo(&w) && !w.DetailGrid2->isVisibleTo(&w));
        QCOMPARE(w.OpenBalance->text(), QStringLiteral("0.00  Debit "));
        QCOMPARE(w.TotalDr->text(), w.TotalCr->text());
        QVERIFY(w.ViewBttn->isEnabled() && w.PrintBttn->isEnabled() && w.ExcelBttn->isEnabled());

        // A last date outside the year rewrites nothing and shows nothing new.
        w.BalDt[1]->setDate(QDate(2027, 7, 1));
        w.ViewBttn->click();
        QCOMPARE(s.messages.last().title, QStringLiteral("Closing Stock"));
        QVERIFY(w.ViewBttn->isEnabled());
        QCOMPARE(s.db().scalar(QStringLiteral("SELECT TranDate FROM Transactions WHERE TranType = 51 AND FYID = 1"))
                     .toString(), QStringLiteral("2027-06-30"));
        // A last date before the first is refused as the statements refuse it.
        w.BalDt[1]->setDate(QDate(2026, 12, 31));
        w.BalDt[0]->setDate(QDate(2027, 1, 5));
        w.ViewBttn->click();
        QCOMPARE(s.messages.last().title, QStringLiteral("Invalid Date"));
        QVERIFY(w.ViewBttn->isEnabled());
    }

    // Print shows the layout of the form and selection after the refresh.
    void printShowsTheLayoutOfTheFormAndSelection_data()
    {
        QTest::addColumn<bool>("six");
        QTest::addColumn<bool>("range");
        QTest::addColumn<QString>("layout");
        QTest::newRow("two columns, grouped") << false << false << "AccBalRpt2";
        QTest::newRow("six columns, grouped") << true << false << "AccBalRpt";
        QTest::newRow("two columns, range") << false << true << "AccBalRptRange2";
        QTest::newRow("six columns, range") << true << true << "AccBalRptRange";
    }

    void printShowsTheLayoutOfTheFormAndSelection()
    {
        QFETCH(bool, six);
        QFETCH(bool, range);
        QFETCH(QString, layout);
        Session s;
        AccBalances w(s.session);
        if (six)
            w.TrialOpt[0]->click();
        if (range) {
            w.RangeOpt->click();
            w.CodeFrom->setText(QString::number(s.Cash));
            w.CodeTo->setText(QString::number(s.Customer));
        }
        w.PrintBttn->click();
        QVERIFY2(s.messages.isEmpty(), qPrintable(s.messages.last().text));
        QVERIFY(s.windows.opened().contains(layout));
    }

    // Both windows open at the top left corner of the main window's area and
    // fit it on the smallest screen (1024 x 768).
    void theWindowsFitTheSmallestScreen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("ledger") << "AccLedgers";
        QTest::newRow("trial balance") << "AccBalances";
        QTest::newRow("journal") << "DailyJournal";
    }

    void theWindowsFitTheSmallestScreen()
    {
        QFETCH(QString, name);
        Session s;
        shell::Parent main(s.state, s.db(), s.catalog, &s.messages);
        main.resize(1024, 768);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QWidget* w = main.session().open(name);
        QVERIFY(w);
        auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        QVERIFY(frame);
        QTRY_COMPARE(frame->pos(), QPoint(0, 0));
        const QRect area = main.area()->viewport()->rect();
        QVERIFY2(area.contains(frame->geometry()),
                 qPrintable(QStringLiteral("%1 x %2 in %3 x %4").arg(frame->width()).arg(frame->height())
                                .arg(area.width()).arg(area.height())));
    }

    // The journal opens with an empty grid on the period it proposes;
    // Display lists the period's lines with their totals, the label above the
    // grid names the current line's document, and a double-click opens it.
    void theJournalListsAPeriodsLines()
    {
        Session s;
        const qint64 cancelled = s.post(39, QDate(2026, 9, 2), {s.dr(s.Cash, 40), s.cr(s.Customer, 40)});
        s.cancel(cancelled);
        DailyJournal w(s.session);
        QCOMPARE(w.windowTitle(), QStringLiteral("Journal Report"));
        QCOMPARE(w.TtlLbl->text(), QStringLiteral("Totals Rs."));
        QCOMPARE(w.shownGrid().rowCount(), 0);
        QVERIFY(!w.exports());
        const reports::Period proposed = reports::proposedPeriod(s.state, kavri::today());
        QCOMPARE(w.LedgerDt[0]->date(), proposed.from);
        QCOMPARE(w.LedgerDt[1]->date(), proposed.to);
        QVERIFY(w.LedgerDt[0]->isEnabled() && w.LedgerDt[1]->isEnabled());

        w.LedgerDt[0]->setDate(QDate(2026, 8, 1));
        w.LedgerDt[1]->setDate(QDate(2026, 9, 30));
        w.ViewBttn->click();
        QVERIFY(s.messages.isEmpty());
        reports::ReportTableModel& grid = w.shownGrid();
        QCOMPARE(grid.index(0, 0).data().toString(), QStringLiteral("SI 1"));
        // The label names the first line's document at once, and the note
        // under the totals says what they leave out.
        QCOMPARE(w.TranType->text(), QStringLiteral("Sale Invoice No. 1"));
        QCOMPARE(w.TotalsNote->text(), QStringLiteral("The totals leave out the documents marked \"Cancelled\"."));
        QCOMPARE(grid.index(grid.rowCount() - 1, 0).data().toString(), QStringLiteral("CR 2"));
        QCOMPARE(grid.index(grid.rowCount() - 1, 7).data().toString(), QStringLiteral("Cancelled"));
        QCOMPARE(grid.index(0, 7).data().toString(), QString());
        QCOMPARE(w.TotalDr->text(), w.TotalCr->text());
        // The cancelled receipt is listed, not counted.
        const double counted = s.db().scalar(QStringLiteral("SELECT SUM(Debit) FROM SubTransactions WHERE DocCancel = 0"
                                                            " AND DocDate >= '2026-08-01' AND DocDate < '2026-10-01'"))
                                   .toDouble();
        QCOMPARE(w.TotalDr->text(), QStringLiteral("%1").arg(counted, 0, 'f', 2));
        chooseRow(w.GJGrid, 0);
        QCOMPARE(w.TranType->text(), QStringLiteral("Sale Invoice No. 1"));
        w.GJGrid_DblClick();
        auto* invoice = qobject_cast<documents::SaleInvoicesSimple*>(s.windows.child(QStringLiteral("SaleInvoicesSimple")));
        QVERIFY(invoice);
        QCOMPARE(s.state.CurrentTranNo, s.invoiceTranNo);

        // A period the year does not hold is listed without a message: no
        // lines, totals of 0.00.
        w.LedgerDt[0]->setDate(QDate(2027, 7, 1));
        w.LedgerDt[1]->setDate(QDate(2027, 12, 31));
        s.messages.clear();
        w.ViewBttn->click();
        QVERIFY(s.messages.isEmpty());
        QCOMPARE(grid.rowCount(), 0);
        QCOMPARE(w.TotalDr->text(), QStringLiteral("0.00"));
        QCOMPARE(w.TotalCr->text(), QStringLiteral("0.00"));
        w.LedgerDt[1]->setDate(QDate(2026, 9, 30));

        // Print shows the journal of the dates as they stand now.
        w.LedgerDt[0]->setDate(QDate(2026, 9, 1));
        w.PrintBttn->click();
        QVERIFY(s.windows.opened().contains(QStringLiteral("GJ")));
        QCOMPARE(grid.index(0, 0).data().toString(), QStringLiteral("CR 1"));
    }

    // A print stopped while it is laid out leaves the next print whole.
    void aSecondPrintAfterAStoppedOneShowsEveryPage()
    {
        Session s;
        for (int i = 0; i < 150; ++i)
            s.post(39, QDate(2026, 9, 1 + i % 28), {s.dr(s.Cash, 10 + i), s.cr(s.Customer, 10 + i)});
        DailyJournal w(s.session);
        w.LedgerDt[0]->setDate(QDate(2026, 8, 1));
        w.LedgerDt[1]->setDate(QDate(2026, 9, 30));
        QList<int> pages;
        bool stop = true;
        s.onModal = [&](QDialog& d) -> int {
            auto* preview = qobject_cast<report::ReportPreview*>(&d);
            if (!preview)
                return int(QDialog::Rejected);
            if (stop) {
                d.show();
                QTimer::singleShot(0, &d, [&d] { d.reject(); });
                for (int i = 0; i < 100 && d.isVisible(); ++i)
                    QTest::qWait(20);
                pages << preview->laidOut();
            } else {
                pages << preview->pages().pages.size();
            }
            return int(QDialog::Rejected);
        };
        w.PrintBttn->click();
        stop = false;
        w.PrintBttn->click();
        w.PrintBttn->click();
        QCOMPARE(pages.size(), 3);
        QVERIFY(pages[0] >= 1);
        QVERIFY(pages[1] > pages[0]);
        QCOMPARE(pages[2], pages[1]);
    }

    // The journal's menu item checks right 180, named once in the menu table,
    // and enables itself because the window is in the catalogue.
    void theJournalsMenuItemAndRight()
    {
        Session s;
        QCOMPARE(shell::menuRight(QStringLiteral("DailyJournal")), 180);
        QCOMPARE(s.catalog.find(QStringLiteral("DailyJournal"))->right, 180);
        QCOMPARE(s.catalog.find(QStringLiteral("AccLedgers"))->right, 240);
        QCOMPARE(s.catalog.find(QStringLiteral("AccBalances"))->right, 248);
        shell::Parent main(s.state, s.db(), s.catalog, &s.messages);
        QVERIFY(main.menuItem(QStringLiteral("Report"), 10)->isEnabled());
        s.denyOperator(180);
        QVERIFY(!main.session().open(QStringLiteral("DailyJournal")));
        QCOMPARE(s.messages.last().title, QStringLiteral("Not Allowed"));
    }

    // A double-click on a row opens that account's ledger.
    void aRowOpensItsLedger()
    {
        Session s;
        AccBalances w(s.session);
        w.ViewBttn->click();
        chooseRow(w.DetailGrid2, 1);
        w.DetailGrid2_DblClick();
        QVERIFY(s.ledgerWindow());
        QCOMPARE(s.ledgerWindow()->ACodeTxt->text(), QString::number(s.Customer));
    }
};

KAVRI_TEST_MAIN(LedgerWindowsTest)
#include "tst_ledgerwindows.moc"
