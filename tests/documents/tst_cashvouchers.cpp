/*
 * Drives the cash receipt and payment window with keys, clicks and texts set in its boxes, and
 * checks what it shows against what reaches the database. A Fixture fills a test session with two
 * customers, a vendor, two open sale invoices and a purchase bill, registers the windows and
 * builds the one under test. Edits reach the voucher through the grids' models, and its totals
 * feed the amount boxes; a successful save moves on to a new voucher. Dialogs are answered by the
 * session's onModal handler, which has to be set before the key or click that opens one. Tests
 * that follow the focus show and activate the window first.
 */
#include "documents/cash_voucher/cashvouchers.h"
#include "documents/cash_voucher/findcashvouchers.h"
#include "documents/common/window/pettygrid.h"
#include "documents/common/window/settlementgrid.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "platform/db/db.h"
#include "platform/ui/picklist.h"
#include "support/testsession.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

class CashVouchersTest : public QObject {
    Q_OBJECT

    // Sale invoices 1 (1000.00) and 2 (500.00) of Star Traders, a bill of
    // Delta Supplies, and a cash receipt window.
    struct Fixture : test::TestSession {
        // The steps build on each other: the lists are reloaded once the item and the parties are
        // stored, the invoices use those codes, and the window is made last, when there is
        // something to settle and the catalog is filled.
        explicit Fixture(int type = tran::CashReceipt)
        {
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            test::addParty(db(), 12001002, QStringLiteral("Star Traders"));
            test::addParty(db(), 12001003, QStringLiteral("Moon & Co"));
            test::addParty(db(), 21001002, QStringLiteral("Delta Supplies"));
            reloadLists();
            for (const QString& qty : {QStringLiteral("10"), QStringLiteral("5")}) {
                SaleInvoice inv(db(), state);
                inv.newDocument();
                inv.date = QDate(2026, 8, 10);
                inv.setPartyCode(QStringLiteral("12001002"));
                inv.acceptEdit(0, SaleInvoice::ItemCodeCol, QStringLiteral("A-1"));
                inv.acceptEdit(0, SaleInvoice::QuantityCol, qty);
                inv.ComputeTotals();
                inv.post();
            }
            // The bill is written straight into the tables instead of being posted. The key
            // returned by insert() ties its ageing row to it, and only that row carries the
            // amount, 640. Its own number is 4 and the vendor's is DS-9, so a test can tell which
            // of the two it sees.
            const qint64 bill = db().insert(QStringLiteral("Transactions"),
                                            {"DocNo", "DocNo2", "TranDate", "TranType", "PartyCode2", "D1", "FYID", "Cancel"},
                                            {4, 4, QDate(2026, 8, 2), 22, 21001002, QStringLiteral("DS-9"), 1, 0},
                                            QStringLiteral("TranNo"));
            AgeingRow r;
            r.payable = true;
            r.docNo = r.docNo2 = 4;
            r.vendorInvNo = QStringLiteral("DS-9");
            r.tranDate = r.tranDate2 = QDate(2026, 8, 2);
            r.partyCode = 21001002;
            r.tranType = 22;
            r.trAmount = 640;
            r.fyid = 1;
            replaceAgeingRows(db(), bill, {r});
            registerCashVoucherWindows(catalog);
            window = std::make_unique<CashVouchers>(session, type);
            // A fixed date after the invoices of 10 August keeps the results from depending on the
            // day of the run.
            window->TrDate->setDate(QDate(2026, 9, 1));
        }
        // Counts by type alone, cancelled vouchers included, so it tells how many saves reached
        // the table.
        int vouchers(int type = tran::CashReceipt)
        {
            return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ?"), {type}).toInt();
        }
        // Needed where a test asks for the focus widget or for isVisible(): in a window that was
        // never shown, children are not visible and do not become the application's focus widget.
        void show()
        {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            window->activateWindow();
        }
        // The codes are typed key by key, as an operator would, and the focus is left in
        // PartyCode. A test that goes on in a grid sets the focus there itself.
        void party(const QString& cash, const QString& party)
        {
            window->BankCode->setFocus();
            QTest::keyClicks(window->BankCode, cash);
            window->PartyCode->setFocus();
            QTest::keyClicks(window->PartyCode, party);
        }
        QModelIndex cell(int row, int column) { return window->AgingGrid->linesModel().index(row, column); }
        // As a member of the derived struct, the window is destroyed before the session and
        // database of the base, which it uses to the end.
        std::unique_ptr<CashVouchers> window;
    };

private slots:
    void opensOnANewVoucher_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("captions"); // title, modes, party label, grid heading, total column
        // The blanks at the start or end of some captions are part of the text and are compared
        // too.
        QTest::newRow("receipts") << int(tran::CashReceipt)
            << QStringList{"Cash Receipts", "Receipt From Customer", "Petty Receipt", "Received From ",
                           "Detail of Sale Invoices Against Which Amount has been Received", "  Total Credited to Party"};
        QTest::newRow("payments") << int(tran::CashPayment)
            << QStringList{"Cash Payments", "Payment To Vendor", "Petty Payment", "Paid To ",
                           "Detail of Purchase Invoices Against Which Amount has been Paid", "   Total Debited to Party"};
    }

    void opensOnANewVoucher()
    {
        QFETCH(int, type);
        QFETCH(QStringList, captions);
        Fixture f(type);
        auto& w = *f.window;
        QCOMPARE(w.windowTitle(), captions[0]);
        QCOMPARE(w.RecOpt[0]->text(), captions[1]);
        QCOMPARE(w.RecOpt[1]->text(), captions[2]);
        QVERIFY(w.RecOpt[0]->isChecked());
        QCOMPARE(w.Label3->text(), captions[3]);
        QCOMPARE(w.TrLbl2->text(), captions[4]);
        QCOMPARE(w.AgingGrid->model()->headerData(SettlementLines::TotalCol, Qt::Horizontal).toString(), captions[5]);
        QVERIFY(w.AgingGrid->isColumnHidden(SettlementLines::PartyCol));
        QVERIFY(w.AgingGrid->isColumnHidden(SettlementLines::DocNoCol));
        QCOMPARE(w.DocNo->text(), QStringLiteral("1"));
        // Both grids start with a fixed number of blank rows, whichever mode is shown; rowCount()
        // therefore says nothing about how many lines are filled.
        QCOMPARE(w.AgingGrid->model()->rowCount(), 50);
        QCOMPARE(w.Grid->model()->rowCount(), 500);
        QCOMPARE(w.Panels->currentIndex(), 0);
        QCOMPARE(w.Amt2Party->text(), QStringLiteral("0.00"));
        QCOMPARE(w.AdvTxt->text(), QStringLiteral("0.00"));
        QCOMPARE(w.AmtWords->text(), QStringLiteral("Rupees zero and 00/100 only."));
        // The window is not shown in this test, so isVisible() would be false for all its
        // children; isHidden() tells what was hidden on purpose.
        QVERIFY(w.F4Lbl->isHidden());
        QVERIFY(!w.CBBalance->isHidden());
        // remove() changes captions[0] in place, turning "Cash Receipts" into the catalog name
        // CashReceipts, so this check has to stay after the one on the title.
        QVERIFY(f.catalog.has(captions[0].remove(QLatin1Char(' '))));
    }

    void windowsJoinTheCatalogUnderTheirRights()
    {
        Fixture f;
        // Both windows are in the catalog although the Fixture opens only one of them, since one
        // call registers the two.
        QCOMPARE(f.catalog.find(QStringLiteral("CashReceipts"))->right, 106);
        QCOMPARE(f.catalog.find(QStringLiteral("CashPayments"))->right, 68);
    }

    // A customer's invoices settled with the keyboard: codes typed, F4 and
    // Enter in the picker, a number typed into the next row, then Print.
    void settlingWithTheKeyboardAndPrinting()
    {
        Fixture f;
        f.show();
        auto& w = *f.window;
        f.party(QStringLiteral("10001001"), QStringLiteral("12001002"));
        QCOMPARE(w.BankAcc->text(), QStringLiteral("Cash in Hand"));
        QCOMPARE(w.PartyAcc->text(), QStringLiteral("Star Traders"));
        // Both invoices are still open: 1000.00 + 500.00 = 1500.00 on the debit side.
        QCOMPARE(w.PartyBal->text(), QStringLiteral("1500.00 Dr"));
        w.AgingGrid->setFocus();
        w.AgingGrid->setCurrentIndex(f.cell(0, 0));
        QVERIFY(w.F4Lbl->isVisible());
        QStringList picked;
        f.onModal = [&](QDialog& d) {
            auto* p = qobject_cast<PendingDocuments*>(&d);
            if (!p)
                return int(QDialog::Rejected);
            // The spy has to exist before the Space key, as it counts only signals sent after it
            // was made. Its count is the last text in picked, and "0" proves that Space did not
            // close the list.
            QSignalSpy finished(p, &QDialog::finished);
            QTest::keyClick(p->InvoicesGrid, Qt::Key_Space); // other keys than Enter and Escape close nothing
            picked << p->windowTitle() << p->NoLbl->text() << p->PartyCodeLbl->text() << p->PartyNameLbl->text()
                   << p->InvTxt->text() << p->BalTxt->text() << QString::number(finished.count());
            QTest::keyClick(p->InvoicesGrid, Qt::Key_Return); // the first, oldest invoice
            // Passes on the dialog's own result, so the window acts on whether Enter really
            // accepted the pick.
            return p->result();
        };
        QTest::keyClick(w.AgingGrid, Qt::Key_F4);
        QCOMPARE(picked, (QStringList{"Pending Sale Invoices", "2 Invoices", "12001002", "Star Traders", "1500.00",
                                      "1500.00", "0"}));
        // Opening the list left the type in the state; 39 is what receipts are stored under.
        QCOMPARE(f.state.PrintTranType, 39);
        QCOMPARE(f.cell(0, SettlementLines::TotalCol).data().toString(), QStringLiteral("1000.00"));
        QCOMPARE(w.Amt->text(), QStringLiteral("1000.00"));
        // The next row by its number, then the total and the tax rate.
        w.AgingGrid->setCurrentIndex(f.cell(1, 0));
        // The typed digit opens an editor that takes the focus, so Enter is sent to the focus
        // widget and not to the grid.
        QTest::keyClicks(w.AgingGrid, QStringLiteral("2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.cell(1, SettlementLines::DateCol).data().toString(), QStringLiteral("10-08-2026"));
        QCOMPARE(w.AgingGrid->currentIndex().column(), int(SettlementLines::RateCol)); // Enter moved on
        // The rate of 10 is typed in two parts, the 1 to the grid to open the editor and the 0 to
        // the editor. 10% of invoice 2's 500.00 is a tax of 50.00, so the cash is 1500.00 - 50.00
        // = 1450.00, while the party is still credited with 1500.00.
        QTest::keyClick(w.AgingGrid, Qt::Key_1);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(w.WHTax->text(), QStringLiteral("50.00"));
        QCOMPARE(w.Amt->text(), QStringLiteral("1450.00"));
        QCOMPARE(w.Amt2Party->text(), QStringLiteral("1500.00"));
        QVERIFY(w.AmtWords->text().startsWith(QLatin1String("Rupees one thousand, five hundred and 00/100")));
        // The handler for the pending list is taken off, so it has no part in the preview that
        // follows.
        f.onModal = {};
        // Print saves first: one click has to give one stored voucher, its note and a blank new
        // voucher, and raise no message.
        w.PrintBill[0]->click();
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        QCOMPARE(f.vouchers(), 1);
        QCOMPARE(f.windows.opened(), (QStringList{"PendingInvoices", "RecPay"}));
        QCOMPARE(w.DocNo->text(), QStringLiteral("2")); // a new voucher follows the print
        QVERIFY(w.AgingGrid->linesModel().table().isBlank(0));
        // Steps back to the voucher just saved. The party now owes nothing, because cash and tax
        // together settled the whole 1500.00.
        w.RetBttn->click();
        QCOMPARE(w.DocNo->text(), QStringLiteral("1"));
        QCOMPARE(w.PartyAcc->text(), QStringLiteral("Star Traders"));
        QCOMPARE(w.Amt2Party->text(), QStringLiteral("1500.00"));
        QCOMPARE(w.PartyBal->text(), QStringLiteral("0.00 Cr"));
        // The second print button gives the ledger voucher, here for a voucher that is already
        // stored.
        w.PrintBill[1]->click();
        QCOMPARE(f.windows.opened().last(), QStringLiteral("Voucher1"));
    }

    // Ctrl+S in a grid saves once, as everywhere in the window.
    void ctrlSSavesOnce()
    {
        Fixture f;
        f.show();
        auto& w = *f.window;
        f.party(QStringLiteral("10001001"), QStringLiteral("12001002"));
        // The row is filled through the model, without an editor, so the shortcut meets the grid
        // itself and not an open cell.
        QVERIFY(w.AgingGrid->linesModel().setData(f.cell(0, 0), QStringLiteral("2"), Qt::EditRole));
        w.AgingGrid->setFocus();
        QTest::keyClick(w.AgingGrid, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        // A second save from the same key would meet the new, blank voucher. It would show as a
        // message, a second row or a further number, and the three checks cover these.
        QCOMPARE(f.vouchers(), 1);
        QCOMPARE(w.DocNo->text(), QStringLiteral("2"));
    }

    // Tab runs from the party into the grid of the mode shown, then to the remarks.
    void tabReachesTheGridOfTheMode()
    {
        Fixture f;
        f.show();
        auto& w = *f.window;
        w.PartyAcc->setFocus();
        QTest::keyClick(w.PartyAcc, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.AgingGrid);
        QTest::keyClick(w.AgingGrid, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.Desc);
        w.RecOpt[1]->click();
        // The start is the cash account this time: in petty mode one Tab leads from it straight to
        // the petty grid, so neither the party boxes nor the settlement grid may take the focus on
        // the way.
        w.BankAcc->setFocus();
        QTest::keyClick(w.BankAcc, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.Grid);
        QTest::keyClick(w.Grid, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.Desc);
    }

    void f4WantsAParty()
    {
        Fixture f;
        f.show();
        f.window->AgingGrid->setFocus();
        QTest::keyClick(f.window->AgingGrid, Qt::Key_F4);
        QCOMPARE(f.messages.last().title, QStringLiteral("Select Customer"));
        QCOMPARE(f.messages.last().text, QStringLiteral("Select correct customer to view pending invoices."));
        // The refusal has to come before the list is opened, not after it.
        QVERIFY(f.windows.opened().isEmpty());
    }

    void paymentsPickBills()
    {
        Fixture f(tran::CashPayment);
        f.show();
        auto& w = *f.window;
        f.party(QStringLiteral("10001001"), QStringLiteral("21001002"));
        w.AgingGrid->setFocus();
        QString title, number;
        f.onModal = [&](QDialog& d) {
            auto* p = qobject_cast<PendingDocuments*>(&d);
            title = p->windowTitle();
            // The first column of the list shows the vendor's number. After the pick the row holds
            // both numbers: DS-9 where the operator sees it, and the bill's own number 4 in the
            // DocNo column, which the grid hides.
            number = p->InvoicesGrid->model()->index(0, 0).data().toString();
            // The pick is called directly, without a key; the list has just one bill, so there is
            // no row to choose first.
            p->PendingDocumentPick();
            return p->result();
        };
        QTest::keyClick(w.AgingGrid, Qt::Key_F4);
        QCOMPARE(f.windows.opened(), QStringList{"PendingBills"});
        QCOMPARE(title, QStringLiteral("Pending Purchase Invoices"));
        QCOMPARE(number, QStringLiteral("DS-9"));
        QCOMPARE(f.cell(0, SettlementLines::InvoiceNoCol).data().toString(), QStringLiteral("DS-9"));
        QCOMPARE(f.cell(0, SettlementLines::DocNoCol).data().toString(), QStringLiteral("4"));
        w.SaveBttn->click();
        QCOMPARE(f.vouchers(tran::CashPayment), 1);
        // The bill itself has type 22, so a row of type 29 is the payment's own. It must carry the
        // full 640, which the voucher could only learn from the bill's ageing row.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT TotPayment FROM AgingCr WHERE TranType = 29")).toDouble(), 640.0);
    }

    // The list offers what the voucher does not settle yet: invoice 1, in
    // row 0, is left out on the next row, and offered again on its own row
    // (a pick there replaces it).
    void pendingListLeavesOutWhatTheVoucherSettles()
    {
        Fixture f;
        f.show();
        auto& w = *f.window;
        f.party(QStringLiteral("10001001"), QStringLiteral("12001002"));
        w.AgingGrid->setFocus();
        w.AgingGrid->setCurrentIndex(f.cell(0, 0));
        QTest::keyClicks(w.AgingGrid, QStringLiteral("1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.cell(0, SettlementLines::TotalCol).data().toString(), QStringLiteral("1000.00"));
        QStringList offered;
        // The handler serves both rounds of the loop. It empties the list first, so the second
        // round does not add to the first, and it rejects the dialog, so the voucher's rows stay
        // as they were.
        f.onModal = [&](QDialog& d) {
            auto* p = qobject_cast<PendingDocuments*>(&d);
            offered.clear();
            for (int r = 0; p && r < p->InvoicesGrid->model()->rowCount(); ++r)
                offered << p->InvoicesGrid->model()->index(r, 0).data().toString();
            return int(QDialog::Rejected);
        };
        for (const auto& [row, expected] : {std::pair{1, QStringList{"2"}}, std::pair{0, QStringList{"1", "2"}}}) {
            // The focus is set again in each round, since the dialog came in between.
            w.AgingGrid->setFocus();
            w.AgingGrid->setCurrentIndex(f.cell(row, 0));
            QTest::keyClick(w.AgingGrid, Qt::Key_F4);
            QCOMPARE(offered, expected);
        }
    }

    // The mouse opens the pending list too: a double-click in an Invoice No.
    // cell, a click on "Press F4 to view pending invoices.".
    void pendingListOpensByMouse()
    {
        Fixture f;
        f.show();
        auto& w = *f.window;
        f.party(QStringLiteral("10001001"), QStringLiteral("12001002"));
        w.AgingGrid->setFocus();
        // Standing on an Invoice No. cell brings up the label, which has to be visible before it
        // can be clicked.
        w.AgingGrid->setCurrentIndex(f.cell(1, 0));
        QVERIFY(w.F4Lbl->isVisible());
        QTest::mouseClick(w.F4Lbl, Qt::LeftButton);
        QCOMPARE(f.windows.opened(), QStringList{"PendingInvoices"});
        // visualRect() gives viewport coordinates, so the click is sent to the viewport; sent to
        // the grid, it would be off by the size of the headers.
        const QRect cell = w.AgingGrid->visualRect(f.cell(0, SettlementLines::InvoiceNoCol));
        QTest::mouseDClick(w.AgingGrid->viewport(), Qt::LeftButton, {}, cell.center());
        // Just one more entry: the presses that make up a double-click must not open the list as
        // well.
        QCOMPARE(f.windows.opened(), (QStringList{"PendingInvoices", "PendingInvoices"}));
        // The double-click also moves the current cell, from row 1 to row 0, so a pick would land
        // in the row that was clicked.
        QCOMPARE(w.AgingGrid->currentIndex(), f.cell(0, SettlementLines::InvoiceNoCol));
    }

    // Cells that take nothing say why; the cash cell in its own words.
    void blankRowsRefuseWithTheirMessage()
    {
        Fixture f;
        f.show();
        auto& w = *f.window;
        w.AgingGrid->setFocus();
        // Row 0 has no invoice yet, so the key brings a message that names the column's own
        // subject, here the discount.
        w.AgingGrid->setCurrentIndex(f.cell(0, SettlementLines::DiscountCol));
        QTest::keyClick(w.AgingGrid, Qt::Key_5);
        QCOMPARE(f.messages.last().title, QStringLiteral("Select Invoice"));
        QCOMPARE(f.messages.last().text, QStringLiteral("Select invoice no. before entering discount."));
        w.AgingGrid->setCurrentIndex(f.cell(0, SettlementLines::CashCol));
        QTest::keyClick(w.AgingGrid, Qt::Key_5);
        QCOMPARE(f.messages.last().title, QStringLiteral("Cannot Modify"));
    }

    // The rows of one mode wait while the other is shown; the mode shown is saved.
    void modesKeepTheirRows()
    {
        Fixture f;
        auto& w = *f.window;
        // The window stays unshown: the codes are set as text and the cells written through the
        // models, neither of which needs the focus.
        w.BankCode->setText(QStringLiteral("10001001"));
        w.PartyCode->setText(QStringLiteral("12001002"));
        QVERIFY(w.AgingGrid->linesModel().setData(f.cell(0, 0), QStringLiteral("1"), Qt::EditRole));
        w.RecOpt[1]->click();
        QCOMPARE(w.Panels->currentIndex(), 1);
        auto& petty = w.Grid->linesModel();
        QVERIFY(petty.setData(petty.index(0, PettyLines::AccCodeCol), QStringLiteral("50001002"), Qt::EditRole));
        QVERIFY(petty.setData(petty.index(0, PettyLines::AmountCol), QStringLiteral("75"), Qt::EditRole));
        QCOMPARE(w.TAmt->text(), QStringLiteral("75.00"));
        QCOMPARE(w.AmtWords->text(), QStringLiteral("Rupees seventy-five and 00/100 only."));
        // Back in the first mode the total comes from the settlement row alone, 1000.00. The 75.00
        // of the petty row is kept but not added.
        w.RecOpt[0]->click();
        QCOMPARE(w.Amt2Party->text(), QStringLiteral("1000.00"));
        QCOMPARE(w.AmtWords->text(), QStringLiteral("Rupees one thousand and 00/100 only."));
        w.RecOpt[1]->click();
        // The settlement row is still filled at this point, yet the voucher is stored as petty,
        // because saving goes by the mode shown.
        w.SaveBttn->click();
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT Nature FROM Transactions WHERE TranType = 39")).toString(),
                 QStringLiteral("Petty Receipt"));
        QCOMPARE(w.Panels->currentIndex(), 1); // a new voucher keeps the mode
    }

    // Texts typed longer than their columns: the remarks box and the petty
    // grid's description cell take what their columns keep, and the save
    // stores exactly what they show.
    void longTextsAreSavedAsShown()
    {
        Fixture f;
        f.show();
        auto& w = *f.window;
        w.BankCode->setText(QStringLiteral("10001001"));
        w.RecOpt[1]->click();
        auto& petty = w.Grid->linesModel();
        QVERIFY(petty.setData(petty.index(0, PettyLines::AccCodeCol), QStringLiteral("50001002"), Qt::EditRole));
        QVERIFY(petty.setData(petty.index(0, PettyLines::AmountCol), QStringLiteral("75"), Qt::EditRole));
        // 300 characters, more than either field takes: the remarks stop at 250, the description
        // at DescLength.
        const QString typed = QStringLiteral("0123456789").repeated(30);
        w.Desc->setFocus();
        QTest::keyClicks(w.Desc, typed);
        const QModelIndex cell = petty.index(0, PettyLines::DescCol);
        w.Grid->setFocus();
        w.Grid->setCurrentIndex(cell);
        // Goes through the base class, where edit() with an index is public. indexWidget() then
        // gives the editor that was opened.
        static_cast<QAbstractItemView*>(w.Grid)->edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(w.Grid->indexWidget(cell));
        QVERIFY(editor);
        // Typing replaces selected text, so whatever the cell held before takes no part of the
        // allowed length.
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        // Read before Enter, since the editor is gone once the cell is closed.
        const QString description = editor->text();
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(w.Desc->text().size(), 250);
        QCOMPARE(description.size(), int(PettyLines::DescLength));
        const QString remarks = w.Desc->text();
        // From here on only messages raised by the save count.
        f.messages.clear();
        w.SaveBttn->click();
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        // desc is a keyword in SQL, so as a column name it has to stand in quotes.
        const auto h = f.db().rows(QStringLiteral("SELECT TranNo, \"desc\" AS Remarks FROM Transactions WHERE TranType = 39"));
        QCOMPARE(h.value(u"Remarks").toString(), remarks);
        // The account code picks out the petty line; the voucher's cash line has the same TranNo.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT \"desc\" FROM SubTransactions WHERE TranNo = ? AND AccCode = 50001002"),
                               {h.value(u"TranNo")})
                     .toString(),
                 description);
    }

    // The petty grid's account cell: typed text filters the list of every
    // account; Down goes into it and Enter picks.
    void pettyAccountFromTheList()
    {
        Fixture f;
        f.show();
        auto& w = *f.window;
        w.RecOpt[1]->click();
        w.Grid->setFocus();
        w.Grid->setCurrentIndex(w.Grid->linesModel().index(0, PettyLines::AccCodeCol));
        // The 4 opens both the editor and the list under it. The seven digits typed next complete
        // 40001003, which leaves a single account to choose from.
        QTest::keyClick(w.Grid, Qt::Key_4);
        auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(cell);
        QVERIFY(w.Grid->accountList()->isVisible());
        QTest::keyClicks(cell, QStringLiteral("0001003"));
        QCOMPARE(w.Grid->accountList()->count(), 1);
        QTest::keyClick(cell, Qt::Key_Down);
        QTest::keyClick(w.Grid->accountList(), Qt::Key_Return);
        // The pick fills in the name along with the code, so both are checked in the voucher
        // itself and not in the grid.
        QCOMPARE(w.voucher().pettyLines.line(0).accCode, QStringLiteral("40001003"));
        QCOMPARE(w.voucher().pettyLines.line(0).accName, QStringLiteral("Discount Earned"));
        QVERIFY(!w.Grid->accountList()->isVisible());
        // A code that names no account keeps its cell in editing.
        w.Grid->setCurrentIndex(w.Grid->linesModel().index(1, PettyLines::AccCodeCol));
        QTest::keyClick(w.Grid, Qt::Key_9);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(w.voucher().pettyLines.isBlank(1));
        // Lets queued events run before the focus is checked, so an editor that closes a moment
        // after the Enter would be noticed.
        QCoreApplication::processEvents();
        auto* still = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(still && w.Grid->isAncestorOf(still));
        QCOMPARE(still->text(), QStringLiteral("99"));
        // An account cell left empty is no refusal: Enter moves on.
        QTest::keyClick(still, Qt::Key_Escape);
        // Escape has given up the refused 99, which would otherwise hold the focus in row 1. F2
        // then opens the cell without typing, so Enter meets an empty text and moves to the
        // description in the same row.
        w.Grid->setCurrentIndex(w.Grid->linesModel().index(2, PettyLines::AccCodeCol));
        QTest::keyClick(w.Grid, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), w.Grid);
        QCOMPARE(w.Grid->currentIndex().row(), 2);
        QCOMPARE(w.Grid->currentIndex().column(), int(PettyLines::DescCol));
    }

    // Another party's invoice: the refusal names it and the grid stands on it.
    void anotherPartysInvoiceIsShownInTheGrid()
    {
        Fixture f;
        f.show();
        auto& w = *f.window;
        w.BankCode->setText(QStringLiteral("10001001"));
        w.PartyCode->setText(QStringLiteral("12001002"));
        QVERIFY(w.AgingGrid->linesModel().setData(f.cell(0, 0), QStringLiteral("1"), Qt::EditRole));
        QVERIFY(w.AgingGrid->linesModel().setData(f.cell(1, 0), QStringLiteral("2"), Qt::EditRole));
        // Changing the party leaves the rows alone; the mismatch is found only on saving. Both
        // invoices belong to Star Traders, and the refusal names number 2, the one in the lower
        // row.
        w.PartyCode->setText(QStringLiteral("12001003"));
        // The focus is put outside the grid first, so finding it there afterwards shows that the
        // refusal moved it.
        w.DocNo->setFocus();
        w.SaveBttn->click();
        QCOMPARE(f.messages.last().text, QStringLiteral("Sale Invoice No. 2 does not belong to Moon & Co."));
        QCOMPARE(w.AgingGrid->currentIndex().row(), 1);
        QVERIFY(w.AgingGrid->hasFocus());
        QCOMPARE(f.vouchers(), 0);
    }

    void operatorsWithoutTheBalanceRightSeeThePartysOnly()
    {
        Fixture f;
        // The Fixture's own window was built while the right was still held, so a second one is
        // made after it is denied.
        f.denyOperator(242);
        CashVouchers w(f.session, tran::CashReceipt);
        QVERIFY(w.CBBalance->isHidden());
        QVERIFY(w.BalLbl1->isHidden());
        QVERIFY(!w.PartyBal->isHidden());
    }

    // The find window lists the year's receipts and opens the one chosen.
    void findOpensAVoucher()
    {
        Fixture f;
        auto& w = *f.window;
        w.BankCode->setText(QStringLiteral("10001001"));
        w.PartyCode->setText(QStringLiteral("12001002"));
        QVERIFY(w.AgingGrid->linesModel().setData(f.cell(0, 0), QStringLiteral("2"), Qt::EditRole));
        w.SaveBttn->click();
        const qint64 t = f.db().scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = 39")).toLongLong();
        // Starts below zero, so a handler that never ran is not mistaken for a list without rows.
        int listed = -1;
        QString heading;
        f.onModal = [&](QDialog& d) {
            auto* find = qobject_cast<FindWindow*>(&d);
            listed = find->rowCount();
            heading = find->TranGrid->model()->headerData(2, Qt::Horizontal).toString();
            // Entry 7 is the amount, and 500 finds the receipt for invoice 2. The rows before and
            // after the search are added up, 1 + 1 = 2, so both lists must have held the voucher.
            find->ColList->setCurrentIndex(7);
            find->ValueBox->setText(QStringLiteral("500"));
            find->FindBttn_Click();
            listed += find->rowCount();
            find->TranGrid->setCurrentIndex(find->TranGrid->model()->index(0, 0));
            find->OpenFoundTransaction();
            return int(QDialog::Accepted);
        };
        w.EditBttn->click();
        QCOMPARE(listed, 2);
        QCOMPARE(heading, QStringLiteral("Customer"));
        QCOMPARE(f.windows.opened().first(), QStringLiteral("FindCashReceipts"));
        // The find window hands over only the number, through the state; the voucher window reads
        // it there and takes back the pending mark once the voucher is on screen.
        QCOMPARE(f.state.CurrentTranNo, t);
        QVERIFY(!f.state.OpenTranPending); // the voucher window has shown it
    }

    void findSearchesItsColumns()
    {
        Fixture f;
        FindSpec payments = findCashVoucherSpec(tran::CashPayment);
        QCOMPARE(payments.windowTitle, QStringLiteral("Find Cash Payments"));
        QCOMPARE(payments.heading, QStringLiteral("Cash Payments"));
        QCOMPARE(payments.viewRight, 70);
        QCOMPARE(payments.entries[2].caption, QStringLiteral("Vendor Name"));
        QCOMPARE(payments.entries[7].missing, QStringLiteral("Give amount paid to find."));
        FindModel model(f.db(), payments.types, payments.entries, 1);
        std::unique_ptr<db::KeysetRows> rows;
        // A text that is not a number is answered with the column's own message and no search is
        // made. 0 is a proper amount to look for, so the next search is accepted.
        QCOMPARE(model.search(4, QStringLiteral("abc"), {}, rows)->text, QStringLiteral("Give with-holding tax amount to find."));
        QVERIFY(!model.search(5, QStringLiteral("0"), {}, rows)); // sales tax: every voucher stores 0
        // The spec for receipts leaves the window title empty, where the one for payments sets it.
        QCOMPARE(findCashVoucherSpec(tran::CashReceipt).windowTitle, QString());
    }
};

// The class uses Q_OBJECT inside a .cpp, so its moc output has to be included after it, as the
// next line does.
KAVRI_TEST_MAIN(CashVouchersTest)
#include "tst_cashvouchers.moc"
