/*
 * Drives the bank voucher window, the picker of pending documents and the find window as an
 * operator would, for receipts and payments, and checks widgets, messages and saved rows. The
 * Fixture posts two sale invoices and two bills, registers the windows in the catalog and builds
 * one voucher window of the wanted type. A dialog is answered by f.onModal, a callback that runs
 * while the dialog exists, so it has to be set before the key or click that opens it. Refusals are
 * read from f.messages afterwards, and the names of opened windows from f.windows.opened().
 */
#include "documents/bank_voucher/bankvouchers.h"
#include "documents/bank_voucher/findbankvouchers.h"
#include "documents/common/window/pettygrid.h"
#include "documents/common/window/settlementgrid.h"
#include "documents/purchase/purchasebill.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "platform/db/db.h"
#include "support/testsession.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

// Receipts and payments share one window class, so several tests take the type from data rows and
// expect captions, rights and account codes to differ by it.
class BankVouchersTest : public QObject {
    Q_OBJECT

    // Sale invoices 1 (1000.00) and 2 (500.00) of Star Traders, bills V-100
    // (800.00) and V-200 (400.00) of Delta Supplies, City Bank, and a bank
    // voucher window of the type.
    struct Fixture : test::TestSession {
        // The documents are posted before the window is built and are dated in August, ahead of
        // the window's 1 September. Quantity 10 gives an invoice of 1000.00 and a bill of 800.00,
        // quantity 5 gives 500.00 and 400.00. The customer thus owes 1500.00 and the vendor is
        // owed 1200.00, which the tests compare with.
        explicit Fixture(int type = tran::BankReceipt)
        {
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            db().exec(QStringLiteral("UPDATE StockLevel3 SET PurchasePrice = 80 WHERE ItemCode = 'A-1'"));
            test::addParty(db(), 11001001, QStringLiteral("City Bank"));
            test::addParty(db(), 12001002, QStringLiteral("Star Traders"));
            test::addParty(db(), 21001002, QStringLiteral("Delta Supplies"));
            reloadLists();
            state.InvLedgerPurchase = 0;
            // The order of the quantities fixes the document numbers: the first pass makes sale
            // invoice 1, the second makes 2.
            for (const QString& qty : {QStringLiteral("10"), QStringLiteral("5")}) {
                SaleInvoice inv(db(), state);
                inv.newDocument();
                inv.date = QDate(2026, 8, 10);
                inv.setPartyCode(QStringLiteral("12001002"));
                inv.acceptEdit(0, SaleInvoice::ItemCodeCol, QStringLiteral("A-1"));
                inv.acceptEdit(0, SaleInvoice::QuantityCol, qty);
                inv.ComputeTotals();
                inv.post();
                PurchaseBill bill(db(), state);
                bill.newDocument();
                bill.date = QDate(2026, 8, 3);
                bill.setPartyCode(QStringLiteral("21001002"));
                // Payments look a bill up by this vendor number, so it has to differ between the
                // two passes.
                bill.edit(u"vendorInvoiceNo", qty == QLatin1String("10") ? QStringLiteral("V-100") : QStringLiteral("V-200"));
                bill.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1"));
                bill.acceptEdit(0, ItemDocument::QuantityCol, qty);
                bill.ComputeTotals();
                bill.post();
            }
            // opensOnANewVoucher() finds the window's catalog entry, and the right stored in it,
            // through this registration.
            registerBankVoucherWindows(catalog);
            window = std::make_unique<BankVouchers>(session, type);
            window->TrDate->setDate(QDate(2026, 9, 1));
        }
        // Counts in the table itself, so a save is judged by the rows it left and not by what the
        // window shows.
        int vouchers(int type = tran::BankReceipt)
        {
            return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ?"), {type}).toInt();
        }
        // Needed by the tests that follow the keyboard focus: QApplication::focusWidget() reports
        // the focus of the active window, so the window must be on screen and active first. Tests
        // that don't follow the focus leave it hidden.
        void show()
        {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            window->activateWindow();
        }
        // Sends real key events. Unlike setText(), these make a QLineEdit emit textEdited as well,
        // as an operator's typing does.
        void type(QLineEdit* box, const QString& text)
        {
            box->setFocus();
            QTest::keyClicks(box, text);
        }
        // Row and column refer to the model behind the settlement grid, not to the petty grid.
        QModelIndex cell(int row, int column) { return window->AgingGrid->linesModel().index(row, column); }
        // As a member of the derived struct it is destroyed before the TestSession base, whose
        // session it was built with.
        std::unique_ptr<BankVouchers> window;
    };

private slots:
    void opensOnANewVoucher_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("captions"); // title, modes, party label, grid heading, money column
        QTest::addColumn<int>("right");
        // The captions are compared exactly, with the blanks at their start or end, as in
        // "Received From " and " Cheque Paid for Amount".
        QTest::newRow("receipts") << int(tran::BankReceipt)
            << QStringList{"Bank Receipts", "Receipt From Customer", "Petty Receipt", "Received From ",
                           "Detail of Sale Invoices Against Which Amount has been Received", "Cheque Received for Amt."}
            << 102;
        QTest::newRow("payments") << int(tran::BankPayment)
            << QStringList{"Bank Payments", "Payment To Vendor", "Petty Payment", "Paid To ",
                           "Detail of Purchase Invoices Against Which Amount has been Paid", " Cheque Paid for Amount"}
            << 64;
    }

    void opensOnANewVoucher()
    {
        QFETCH(int, type);
        QFETCH(QStringList, captions);
        QFETCH(int, right);
        Fixture f(type);
        auto& w = *f.window;
        QCOMPARE(w.windowTitle(), captions[0]);
        // The object name is the title without blanks: "Bank Receipts" gives "BankReceipts". The
        // title is copied first because remove() changes the string it is called on.
        QCOMPARE(w.objectName(), QString(captions[0]).remove(QLatin1Char(' ')));
        QCOMPARE(w.RecOpt[0]->text(), captions[1]);
        QCOMPARE(w.RecOpt[1]->text(), captions[2]);
        QVERIFY(w.RecOpt[0]->isChecked());
        QCOMPARE(w.Label3->text(), captions[3]);
        QCOMPARE(w.TrLbl2->text(), captions[4]);
        QCOMPARE(w.AgingGrid->model()->headerData(SettlementLines::CashCol, Qt::Horizontal).toString(), captions[5]);
        QCOMPARE(w.DocNo->text(), QStringLiteral("1"));
        // A new voucher starts with its full set of rows, 50 for settlements and 500 for petty
        // lines.
        QCOMPARE(w.AgingGrid->model()->rowCount(), 50);
        QCOMPARE(w.Grid->model()->rowCount(), 500);
        QCOMPARE(w.AmtWords->text(), QStringLiteral("Rupees zero and 00/100 only."));
        // The cheque: number and date on both, the drawee bank on receipts.
        QVERIFY(w.ChqNo && w.ChqDt);
        QCOMPARE(w.ChqNo->maxLength(), 20);
        QCOMPARE(w.ChqDt->maxLength(), 20);
        // A payment window has no such box and leaves the pointer null, so code shared by both
        // types must test it before use, as tabOrder() does.
        QCOMPARE(w.ChqBank != nullptr, type == tran::BankReceipt);
        if (w.ChqBank)
            QCOMPARE(w.ChqBank->maxLength(), 100);
        // The catalog key is again the title without blanks. Here remove() alters the list itself,
        // so this has to stay the last use of captions[0].
        QCOMPARE(f.catalog.find(captions[0].remove(QLatin1Char(' ')))->right, right);
    }

    // A customer's invoices settled by cheque with the keyboard: the bank and
    // the cheque typed, F4 and Enter in the picker, the next invoice typed,
    // then Print and, for the voucher reopened, Voucher.
    void settlingWithTheKeyboardAndPrinting()
    {
        Fixture f;
        f.show();
        auto& w = *f.window;
        // The name is looked up while typing: it is there after the last digit, before the box is
        // left.
        f.type(w.BankCode, QStringLiteral("11001001"));
        QCOMPARE(w.BankAcc->text(), QStringLiteral("City Bank"));
        QTest::keyClick(w.BankCode, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // past the bank's name
        QCOMPARE(QApplication::focusWidget(), w.ChqNo);
        QTest::keyClicks(w.ChqNo, QStringLiteral("CHQ-5521"));
        QTest::keyClick(w.ChqNo, Qt::Key_Tab);
        QTest::keyClicks(w.ChqBank, QStringLiteral("Habib Bank"));
        QTest::keyClick(w.ChqBank, Qt::Key_Tab);
        QTest::keyClicks(w.ChqDt, QStringLiteral("15/09/2026"));
        QTest::keyClick(w.ChqDt, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.PartyCode);
        QTest::keyClicks(w.PartyCode, QStringLiteral("12001002"));
        QCOMPARE(w.PartyAcc->text(), QStringLiteral("Star Traders"));
        // Both invoices are still open: 1000.00 + 500.00.
        QCOMPARE(w.PartyBal->text(), QStringLiteral("1500.00 Dr"));
        w.AgingGrid->setFocus();
        w.AgingGrid->setCurrentIndex(f.cell(0, 0));
        // Answers the picker. Enter on its grid takes the row that is current at opening, invoice
        // 1, and the picker's own result is passed back as if an operator had closed it. A dialog
        // of another kind is rejected.
        f.onModal = [&](QDialog& d) {
            auto* p = qobject_cast<PendingDocuments*>(&d);
            if (!p)
                return int(QDialog::Rejected);
            QTest::keyClick(p->InvoicesGrid, Qt::Key_Return);
            return p->result();
        };
        QTest::keyClick(w.AgingGrid, Qt::Key_F4);
        QCOMPARE(f.state.PrintTranType, int(tran::BankReceipt));
        // Taking an invoice fills in its whole open amount as the total to settle.
        QCOMPARE(f.cell(0, SettlementLines::TotalCol).data().toString(), QStringLiteral("1000.00"));
        w.AgingGrid->setCurrentIndex(f.cell(1, 0));
        // The first key sent to the grid opens an editor on the cell, and the editor takes the
        // focus. What follows must go to the focus widget, since the grid no longer receives it.
        QTest::keyClicks(w.AgingGrid, QStringLiteral("2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The 1 opens the editor and the 0 completes it to 10. Ten percent of invoice 2 (500.00)
        // is the 50.00 of tax, so the cash is 1500 - 50 = 1450.00, while the customer is still
        // credited with 1500.00.
        QTest::keyClick(w.AgingGrid, Qt::Key_1); // the rate
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(w.WHTax->text(), QStringLiteral("50.00"));
        QCOMPARE(w.Amt->text(), QStringLiteral("1450.00"));
        QCOMPARE(w.Amt2Party->text(), QStringLiteral("1500.00"));
        f.onModal = {};
        // Print on an unsaved voucher saves it first, hence the one voucher counted below. Button
        // 0 gives the note, button 1 further down the ledger voucher.
        w.PrintBill[0]->click();
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        QCOMPARE(f.vouchers(), 1);
        QCOMPARE(f.windows.opened(), (QStringList{"PendingInvoices", "RecPay"}));
        // 38 is the stored type of a bank receipt. The cheque number is kept in D1, its date as
        // typed in D1Date and the drawee bank in Text4.
        const auto h = f.db().rows(QStringLiteral("SELECT * FROM Transactions WHERE TranType = 38"));
        QCOMPARE(h.value(u"D1").toString(), QStringLiteral("CHQ-5521"));
        QCOMPARE(h.value(u"D1Date").toString(), QStringLiteral("15/09/2026"));
        QCOMPARE(h.value(u"Text4").toString(), QStringLiteral("Habib Bank"));
        QCOMPARE(w.DocNo->text(), QStringLiteral("2")); // a new voucher follows the print
        QVERIFY(w.ChqNo->text().isEmpty());
        // Goes back from the empty voucher 2 to the saved voucher 1, whose cheque must reappear.
        w.RetBttn->click();
        QCOMPARE(w.DocNo->text(), QStringLiteral("1"));
        QCOMPARE(w.ChqNo->text(), QStringLiteral("CHQ-5521"));
        QCOMPARE(w.ChqBank->text(), QStringLiteral("Habib Bank"));
        // The bank took in the cash alone, 1450.00. The customer's 1500.00 is cleared by cash and
        // tax together, and a zero balance is shown with Cr.
        QCOMPARE(w.CBBalance->text(), QStringLiteral("1450.00 Dr"));
        QCOMPARE(w.PartyBal->text(), QStringLiteral("0.00 Cr"));
        w.PrintBill[1]->click();
        QCOMPARE(f.windows.opened().last(), QStringLiteral("Voucher1"));
    }

    // A payment: F4 lists the vendor's bills, a bill number typed as a
    // pattern takes the next row, and the save settles both.
    void payingBills()
    {
        Fixture f(tran::BankPayment);
        f.show();
        auto& w = *f.window;
        w.BankCode->setText(QStringLiteral("11001001"));
        w.PartyCode->setText(QStringLiteral("21001002"));
        // The leading zeros must survive: the number is text from the box to column D1, which is
        // read back at the end.
        f.type(w.ChqNo, QStringLiteral("000123"));
        w.AgingGrid->setFocus();
        QString title;
        // Calls the pick directly instead of sending Enter; the row current at opening is V-100.
        // The title is copied out because the dialog is out of reach after the callback.
        f.onModal = [&](QDialog& d) {
            auto* p = qobject_cast<PendingDocuments*>(&d);
            title = p->windowTitle();
            p->PendingDocumentPick();
            return p->result();
        };
        QTest::keyClick(w.AgingGrid, Qt::Key_F4);
        QCOMPARE(f.windows.opened(), QStringList{"PendingBills"});
        QCOMPARE(title, QStringLiteral("Pending Purchase Invoices"));
        QCOMPARE(f.state.PrintTranType, int(tran::BankPayment));
        QCOMPARE(f.cell(0, SettlementLines::InvoiceNoCol).data().toString(), QStringLiteral("V-100"));
        // The typed number is matched as a pattern, without regard to case and with % for a run of
        // characters, so v-2% finds V-200 and the full number replaces what was typed.
        QVERIFY(w.AgingGrid->linesModel().setData(f.cell(1, 0), QStringLiteral("v-2%"), Qt::EditRole));
        QCOMPARE(f.cell(1, SettlementLines::InvoiceNoCol).data().toString(), QStringLiteral("V-200"));
        // 800.00 + 400.00, with no tax or discount taken off.
        QCOMPARE(w.Amt->text(), QStringLiteral("1200.00"));
        w.SaveBttn->click();
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        QCOMPARE(f.vouchers(tran::BankPayment), 1);
        // 28 is the stored type of a bank payment. What it settles of the vendor's bills is kept
        // in AgingCr, here 1200 for the two together.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT SUM(TotPayment) FROM AgingCr WHERE TranType = 28")).toDouble(), 1200.0);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT D1 FROM Transactions WHERE TranType = 28")).toString(),
                 QStringLiteral("000123"));
    }

    void f4WantsAVendor()
    {
        Fixture f(tran::BankPayment);
        f.show();
        f.window->AgingGrid->setFocus();
        // The party code is still empty, so there is no vendor whose bills could be listed: a
        // message appears and no picker is opened.
        QTest::keyClick(f.window->AgingGrid, Qt::Key_F4);
        QCOMPARE(f.messages.last().title, QStringLiteral("Select Vendor"));
        QCOMPARE(f.messages.last().text, QStringLiteral("Select correct vendor to view pending invoices."));
        QVERIFY(f.windows.opened().isEmpty());
    }

    // Tab: the bank, the cheque, the party, the grid, the advance, the remarks;
    // in petty mode from the cheque into the petty grid.
    void tabOrder_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("receipts") << int(tran::BankReceipt);
        QTest::newRow("payments") << int(tran::BankPayment);
    }

    void tabOrder()
    {
        QFETCH(int, type);
        Fixture f(type);
        f.show();
        auto& w = *f.window;
        // Starts at the bank's name, as settlingWithTheKeyboardAndPrinting() covers the step from
        // the code to it.
        QList<QWidget*> order = {w.BankAcc, w.ChqNo};
        if (w.ChqBank)
            order << w.ChqBank;
        order << w.ChqDt << w.PartyCode << w.PartyAcc << w.AgingGrid << w.AdvTxt << w.Desc;
        order.first()->setFocus();
        // Each Tab goes to the widget that really has the focus, so the first wrong stop fails at
        // its own place. The grid is one of the stops: Tab has to leave it, where a plain
        // QTableView would move on to the next cell.
        for (int i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), order[i]);
        }
        // In petty mode the party and the settlement grid drop out, and Tab from the cheque date
        // lands in the petty grid.
        w.RecOpt[1]->click();
        w.ChqDt->setFocus();
        QTest::keyClick(w.ChqDt, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.Grid);
    }

    // Only a bank is a bank account: a customer's code typed into the bank
    // box names nothing, and the save says so.
    void theBankBoxTakesBanksOnly()
    {
        Fixture f;
        auto& w = *f.window;
        w.BankCode->setText(QStringLiteral("12001002"));
        QVERIFY(w.BankAcc->text().isEmpty());
        // Party and invoice are filled in so that the bank is the one thing keeping the voucher
        // from being saved. The refusal must leave these entries alone: after correcting nothing
        // but the bank code, the second save succeeds.
        w.PartyCode->setText(QStringLiteral("12001002"));
        QVERIFY(w.AgingGrid->linesModel().setData(f.cell(0, 0), QStringLiteral("2"), Qt::EditRole));
        w.SaveBttn->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Cannot Save"));
        QCOMPARE(f.messages.last().text, QStringLiteral("Select correct bank account."));
        QCOMPARE(f.vouchers(), 0);
        w.BankCode->setText(QStringLiteral("11001001"));
        QCOMPARE(w.BankAcc->text(), QStringLiteral("City Bank"));
        w.SaveBttn->click();
        QCOMPARE(f.vouchers(), 1);
    }

    void operatorsWithoutTheBalanceRightSeeThePartysOnly()
    {
        Fixture f;
        // The fixture's own window was built while the right was still held, so the test builds a
        // second one after the denial.
        f.denyOperator(242);
        BankVouchers w(f.session, tran::BankPayment);
        // isHidden() is asked because the window is not shown: isVisible() would be false for its
        // children whatever the right says.
        QVERIFY(w.CBBalance->isHidden());
        QVERIFY(w.BalLbl1->isHidden());
        QVERIFY(!w.PartyBal->isHidden());
    }

    // The find window lists the year's vouchers with their cheques, searches
    // the cheque number anywhere in it and opens the voucher chosen.
    void findOpensAVoucher_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("headings"); // grid columns 2 and 9
        QTest::newRow("receipts") << int(tran::BankReceipt) << "FindBankReceipts"
                                  << QStringList{"Customer", "  Amount Rec."};
        QTest::newRow("payments") << int(tran::BankPayment) << "FindBankPayments" << QStringList{"Vendor", " Amount Paid"};
    }

    void findOpensAVoucher()
    {
        QFETCH(int, type);
        QFETCH(QString, window);
        QFETCH(QStringList, headings);
        Fixture f(type);
        auto& w = *f.window;
        w.BankCode->setText(QStringLiteral("11001001"));
        w.PartyCode->setText(type == tran::BankReceipt ? QStringLiteral("12001002") : QStringLiteral("21001002"));
        f.type(w.ChqNo, QStringLiteral("CHQ-5521"));
        // The first voucher settles document 2 by cheque CHQ-5521. The second one below is a petty
        // voucher of 75 without a cheque, which gives the cheque search something to leave out.
        QVERIFY(w.AgingGrid->linesModel().setData(f.cell(0, 0), type == tran::BankReceipt ? QStringLiteral("2")
                                                                                            : QStringLiteral("V-200"),
                                                  Qt::EditRole));
        w.SaveBttn->click();
        // The save has put up a new, empty voucher, so the bank has to be given again.
        w.BankCode->setText(QStringLiteral("11001001"));
        w.RecOpt[1]->click();
        auto& petty = w.Grid->linesModel();
        QVERIFY(petty.setData(petty.index(0, PettyLines::AccCodeCol), QStringLiteral("50001002"), Qt::EditRole));
        QVERIFY(petty.setData(petty.index(0, PettyLines::AmountCol), QStringLiteral("75"), Qt::EditRole));
        w.SaveBttn->click();
        QCOMPARE(f.vouchers(type), 2);
        // Opening works by TranNo, which need not equal the DocNo an operator sees, so the
        // expected number is looked up from document 1.
        const qint64 t = f.db().scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = ? AND DocNo = 1"),
                                       {type}).toLongLong();
        QList<int> listed;
        QStringList captions;
        // Lists two vouchers at opening and one after searching for 5521, which is only the end of
        // CHQ-5521 and so shows that a part is enough. Opening that row leaves its number in the
        // shared state, where the voucher window picks it up and clears the pending mark.
        f.onModal = [&](QDialog& d) {
            auto* find = qobject_cast<FindWindow*>(&d);
            listed << find->rowCount();
            captions << find->windowTitle() << find->TranGrid->model()->headerData(2, Qt::Horizontal).toString()
                     << find->TranGrid->model()->headerData(9, Qt::Horizontal).toString();
            find->ColList->setCurrentIndex(4); // "Cheque No."
            find->ValueBox->setText(QStringLiteral("5521"));
            find->FindBttn_Click();
            listed << find->rowCount();
            find->TranGrid->setCurrentIndex(find->TranGrid->model()->index(0, 0));
            find->OpenFoundTransaction();
            return int(QDialog::Accepted);
        };
        w.EditBttn->click();
        QCOMPARE(listed, (QList<int>{2, 1}));
        QCOMPARE(captions, (QStringList{type == tran::BankReceipt ? "Find Bank Receipts" : "Find Bank Payments"} + headings));
        QCOMPARE(f.windows.opened().first(), window);
        QCOMPARE(f.state.CurrentTranNo, t);
        QVERIFY(!f.state.OpenTranPending); // the voucher window has shown it
    }

    // An operator denied the view right of the type sees no voucher listed
    // and opens none.
    void findWantsTheViewRight_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("right");
        // The rights to view, 104 and 66, are separate from 102 and 64, which the catalog holds
        // for the voucher windows.
        QTest::newRow("receipts") << int(tran::BankReceipt) << 104;
        QTest::newRow("payments") << int(tran::BankPayment) << 66;
    }

    void findWantsTheViewRight()
    {
        QFETCH(int, type);
        QFETCH(int, right);
        Fixture f(type);
        f.window->BankCode->setText(QStringLiteral("11001001"));
        f.window->PartyCode->setText(type == tran::BankReceipt ? QStringLiteral("12001002") : QStringLiteral("21001002"));
        f.window->AdvTxt->setFocus();
        // An advance with no invoice settled is enough for a voucher to be saved.
        QTest::keyClicks(f.window->AdvTxt, QStringLiteral("50"));
        f.window->SaveBttn->click();
        QCOMPARE(f.vouchers(type), 1);
        f.denyOperator(right);
        // Stays -1 if the find window does not open, which keeps that case apart from the expected
        // 0: one voucher exists but is not listed.
        int listed = -1;
        f.onModal = [&](QDialog& d) {
            auto* find = qobject_cast<FindWindow*>(&d);
            listed = find->rowCount();
            find->RefBttn_Click();
            return int(QDialog::Rejected);
        };
        f.window->EditBttn->click();
        QCOMPARE(listed, 0);
        QCOMPARE(f.messages.last().title, QStringLiteral("Not Allowed"));
    }

    void findSearchesItsColumns()
    {
        Fixture f;
        const FindSpec receipts = findBankVoucherSpec(tran::BankReceipt);
        const FindSpec payments = findBankVoucherSpec(tran::BankPayment);
        QCOMPARE(receipts.heading, QStringLiteral("Bank Receipts"));
        QCOMPARE(receipts.viewRight, 104);
        QCOMPARE(receipts.documentWindow, QStringLiteral("BankReceipts"));
        QCOMPARE(payments.viewRight, 66);
        QCOMPARE(payments.documentWindow, QStringLiteral("BankPayments"));
        QStringList items;
        for (const FindEntry& e : payments.entries)
            items << e.caption;
        // The position in this list is the entry number that search() and the column box take:
        // Cheque No. is 4 and Amount Paid is 8. Inserting an entry shifts the numbers used below
        // and in findOpensAVoucher().
        QCOMPARE(items, (QStringList{"Serial No.", "Date", "Vendor Name", "Bank", "Cheque No.", "With-holding Tax",
                                     "Sales Tax", "Discount", "Amount Paid"}));
        FindModel model(f.db(), receipts.types, receipts.entries, 1);
        std::unique_ptr<db::KeysetRows> rows;
        // Searches that must be refused, by entry number, in the wording for receipts. The text
        // entries 2, 3 and 4 are searched with nothing given; the number entries 0 and 8 get
        // "abc", which is no number.
        const QList<std::pair<int, QString>> refusals = {{0, "Give serial no. to find."},
                                                         {2, "Give customer name to find."},
                                                         {3, "Give cash or bank name to find."},
                                                         {4, "Give cheque no. to find."},
                                                         {8, "Give amount received to find."}};
        for (const auto& [entry, message] : refusals) {
            const Outcome o = model.search(entry, entry == 0 || entry == 8 ? QStringLiteral("abc") : QString(), {}, rows);
            // As elsewhere, an Outcome that tests true carries the refusal.
            QVERIFY(o);
            QCOMPARE(o->title, QStringLiteral("Cannot Find"));
            QCOMPARE(o->text, message);
        }
    }
};

// The moc output follows the class because Q_OBJECT is used in a .cpp file and not in a header.
KAVRI_TEST_MAIN(BankVouchersTest)
#include "tst_bankvouchers.moc"
