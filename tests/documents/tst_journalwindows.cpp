/*
 * Drives the journal windows as an operator would: text goes into the grids' models, buttons are
 * clicked, and labels, messages and database rows are read back. Each test builds its own Fixture,
 * opens a window by name through session.open and works on its public widgets. A modal dialog is
 * handled by the lambda in onModal, which has to be set before the click or open that raises the
 * dialog, and whose return value becomes the dialog's result. Messages collect in f.messages, so a
 * test clears them between steps when it later asks for the last one or for none.
 */
#include "documents/common/window/findwindow.h"
#include "documents/common/model/itemdocument.h"
#include "documents/common/window/itemgrid.h"
#include "documents/common/window/pettygrid.h"
#include "documents/journal/generaljournal.h"
#include "documents/journal/journalwindows.h"
#include "documents/journal/openingvoucher.h"
#include "documents/journal/openingbalancesacc.h"
#include "documents/journal/openingdocumentsdialog.h"
#include "documents/journal/openingbalancesinv.h"
#include "documents/journal/yearimportdialog.h"
#include "documents/journal/cleartransactions.h"
#include "documents/journal/printvouchers.h"
#include "platform/db/db.h"
#include "platform/ui/picklist.h"
#include "shell/financialyearsmodel.h"
#include "support/gridlist.h"
#include "support/testsession.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

// The wiring of the journal voucher window and its find window, the opening
// balances windows with their dialogs, carrying a year forward, clearing a
// year and printing vouchers by range.
class JournalWindowsTest : public QObject {
    Q_OBJECT

    // A book with the customer Moon & Co, item A-1 (cost 40) and the
    // windows in the catalogue, opened in a main window's area.
    struct Fixture : test::TestSession {
        // The party, the item and its costs are written straight to the database, so the lists are
        // reloaded after them; lists read earlier would not know Moon & Co or A-1. The windows
        // must be registered before a test opens one by its name.
        Fixture()
        {
            test::addParty(db(), 12001002, QStringLiteral("Moon & Co"));
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            // There is no WHERE, so the costs go to whatever items the book holds. Cost and
            // purchase price differ on purpose in the checks: 5 pieces come to 200.00 at 40 but to
            // 175.00 at 35.
            db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 40, PurchasePrice = 35"));
            reloadLists();
            registerJournalWindows(catalog);
            windows.setArea(&area);
        }
        // Returns null when the window does not open or is of another class. The date is set to a
        // fixed day, so that the vouchers do not depend on the day the tests run.
        GeneralJournal* journal()
        {
            auto* w = qobject_cast<GeneralJournal*>(session.open(QStringLiteral("GeneralJournal")));
            if (w)
                w->TrDate->setDate(QDate(2026, 8, 10));
            return w;
        }
        // Writes through setData with the edit role, the way an editor hands over its text,
        // without key events. A failed QVERIFY leaves this helper and not the calling test: the
        // test is marked as failed but runs on.
        static void typeCell(QAbstractItemModel& m, int row, int column, const QString& text)
        {
            QVERIFY(m.setData(m.index(row, column), text, Qt::EditRole));
        }
        // A null result counts as 0, since an empty QVariant converts to 0.
        int count(const QString& sql) { return db().scalar(sql).toInt(); }
        QMdiArea area;
    };

private slots:
    void journalTypedAndSaved()
    {
        Fixture f;
        GeneralJournal* w = f.journal();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("General Journal Voucher"));
        QCOMPARE(w->DocNo->text(), QStringLiteral("1"));
        QCOMPARE(w->PrintBill.size(), 1);
        QCOMPARE(w->PrintBill[0]->text(), QStringLiteral("Voucher"));
        auto& m = w->Grid->linesModel();
        // The two lines are left unequal at first, 250 debit against 200 credit. This gives totals
        // of 250.00 and 200.00, a difference of 50.00, and an amount in words that follows the
        // 250.
        Fixture::typeCell(m, 0, DoubleEntryLines::AccCodeCol, QStringLiteral("12001002"));
        Fixture::typeCell(m, 0, DoubleEntryLines::DebitCol, QStringLiteral("250"));
        Fixture::typeCell(m, 1, DoubleEntryLines::AccCodeCol, QStringLiteral("40001001"));
        Fixture::typeCell(m, 1, DoubleEntryLines::CreditCol, QStringLiteral("200"));
        // The name was not typed: the model finds it from the account code.
        QCOMPARE(m.index(0, DoubleEntryLines::AccNameCol).data().toString(), QStringLiteral("Moon & Co"));
        QCOMPARE(w->DTot->text(), QStringLiteral("250.00"));
        QCOMPARE(w->CTot->text(), QStringLiteral("200.00"));
        QCOMPARE(w->DiffLbl->text(), QStringLiteral("There is a difference of Rs. 50.00 in totals."));
        QCOMPARE(w->AmtWords->text(), QStringLiteral("Rupees two hundred fifty and 00/100 only."));
        // Unbalanced: refused, nothing written, the lines kept.
        w->SaveBttn->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Cannot Save"));
        QCOMPARE(f.messages.last().text, QStringLiteral("Totals of debits and credits must be equal."));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = 41")), 0);
        // Emptied here so that the check for no messages after Ctrl+S speaks of the second save
        // and not of the refusal above.
        f.messages.clear();
        Fixture::typeCell(m, 1, DoubleEntryLines::CreditCol, QStringLiteral("250"));
        // With 250 on both sides the label is empty; it does not show a difference of 0.00.
        QCOMPARE(w->DiffLbl->text(), QString());
        QTest::keyClicks(w->Desc, QStringLiteral("Year-end adjustment"));
        // Ctrl+S in the grid saves once, and a new voucher follows.
        f.area.show();
        // Focus and shortcuts in Qt depend on a visible window, so the area is shown and exposed
        // before the key is sent. The button clicks above work without that.
        QVERIFY(QTest::qWaitForWindowExposed(&f.area));
        w->Grid->setFocus();
        QTest::keyClick(w->Grid, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = 41")), 1);
        QCOMPARE(w->DocNo->text(), QStringLiteral("2"));
        QCOMPARE(w->DTot->text(), QStringLiteral("0.00"));
        // Steps back from the new, empty voucher 2 to voucher 1, which is read from the database
        // again. The checks below therefore prove what was stored, not what was left in the
        // widgets.
        w->RetBttn->click();
        QCOMPARE(w->DocNo->text(), QStringLiteral("1"));
        QCOMPARE(w->Desc->text(), QStringLiteral("Year-end adjustment"));
        QCOMPARE(w->CTot->text(), QStringLiteral("250.00"));
        // Nothing was typed in the line's own description; it came back with the text of the
        // voucher's description.
        QCOMPARE(m.index(1, DoubleEntryLines::DescCol).data().toString(), QStringLiteral("Year-end adjustment"));
    }

    // "Voucher" saves, then shows the ledger voucher; a new voucher follows.
    // Escape closes the voucher's account list, in the code cell and in the
    // list, the cursor back in the cell and nothing written; a click where
    // the list was lands on the line under it (the list stayed open until the
    // cursor left the cell). The opening balances share the grid.
    void escapeClosesTheAccountList_data()
    {
        // The test body runs once for each row of this table, so both windows that hold the grid
        // go through the same steps.
        QTest::addColumn<QString>("window");
        QTest::newRow("journal voucher") << QStringLiteral("GeneralJournal");
        QTest::newRow("opening balances") << QStringLiteral("OpeningBalancesAcc");
    }

    void escapeClosesTheAccountList()
    {
        QFETCH(QString, window);
        Fixture f;
        f.area.resize(1024, 768);
        f.area.show();
        // Keys and focus go to the active window, so the test waits for activation and not just
        // for exposure. The area gets a fixed size first, because the steps include a click at the
        // place where the list was.
        QApplication::setActiveWindow(&f.area);
        QVERIFY(QTest::qWaitForWindowActive(&f.area));
        QWidget* w = f.session.open(window);
        QVERIFY(w);
        // Searches the window's children by type at any depth, so the same line serves both
        // windows whatever their member is called.
        auto* grid = w->findChild<PettyGrid*>();
        QVERIFY(grid);
        test::escapeFromAGridList({grid, grid->accountList(), nullptr, DoubleEntryLines::AccCodeCol}, 0,
                                  QStringLiteral("100"));
        // The typed 100 is the beginning of codes such as 10001001. A blank row afterwards proves
        // that Escape gave the text up together with the list.
        QVERIFY(grid->linesModel().table().isBlank(0));
        QVERIFY(f.messages.isEmpty());
    }

    void voucherPrintsAfterTheSave()
    {
        Fixture f;
        GeneralJournal* w = f.journal();
        auto& m = w->Grid->linesModel();
        Fixture::typeCell(m, 0, DoubleEntryLines::AccCodeCol, QStringLiteral("10001001"));
        Fixture::typeCell(m, 0, DoubleEntryLines::DebitCol, QStringLiteral("10"));
        Fixture::typeCell(m, 1, DoubleEntryLines::AccCodeCol, QStringLiteral("40001001"));
        Fixture::typeCell(m, 1, DoubleEntryLines::CreditCol, QStringLiteral("10"));
        QStringList shown;
        // Records the preview's title and answers Rejected, as if the operator had closed it. The
        // lambda holds references to locals of the test, so it must not be called after they are
        // gone.
        f.onModal = [&](QDialog& dialog) {
            shown << dialog.windowTitle();
            return int(QDialog::Rejected);
        };
        w->PrintBill[0]->click();
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        QCOMPARE(shown.size(), 1);
        // The print takes its voucher type from the shared state. It is the same 41 under which
        // the journal's rows are stored in Transactions.
        QCOMPARE(f.state.PrintTranType, 41);
        QCOMPARE(w->DocNo->text(), QStringLiteral("2"));
    }

    void journalFinder()
    {
        Fixture f;
        GeneralJournal* w = f.journal();
        // Saving leaves a new empty voucher in the window, which is why the second round can type
        // into rows 0 and 1 again. Depreciation becomes voucher 1 and the bad debts voucher 2.
        for (const QString& desc : {QStringLiteral("Depreciation"), QStringLiteral("Bad debts written off")}) {
            auto& m = w->Grid->linesModel();
            Fixture::typeCell(m, 0, DoubleEntryLines::AccCodeCol, QStringLiteral("10001001"));
            Fixture::typeCell(m, 0, DoubleEntryLines::DebitCol, QStringLiteral("10"));
            Fixture::typeCell(m, 1, DoubleEntryLines::AccCodeCol, QStringLiteral("40001001"));
            Fixture::typeCell(m, 1, DoubleEntryLines::CreditCol, QStringLiteral("10"));
            QTest::keyClicks(w->Desc, desc);
            w->SaveBttn->click();
        }
        QStringList seen, heads;
        // The lambda returns an int, so QVERIFY and QCOMPARE, which leave with a plain return,
        // cannot be used in it. What the dialog shows is collected in lists and compared after it
        // has closed.
        f.onModal = [&](QDialog& dialog) {
            auto* find = qobject_cast<FindWindow*>(&dialog);
            if (!find)
                return int(QDialog::Rejected);
            seen << find->windowTitle() << QString::number(find->rowCount());
            for (int i = 0; i < find->TranGrid->model()->columnCount(); ++i)
                heads << find->TranGrid->model()->headerData(i, Qt::Horizontal).toString();
            QStringList items;
            for (int i = 0; i < find->ColList->count(); ++i)
                items << find->ColList->itemText(i);
            seen << items.join(QLatin1Char(','));
            // Index 3 is Amount, where a text such as "ten" is no number, so the search is
            // answered with a message. The finder stays open for the next try.
            find->ColList->setCurrentIndex(3);
            find->ValueBox->setText(QStringLiteral("ten"));
            find->FindBttn_Click();
            seen << f.messages.last().text;
            // Index 2 is the description. "DEBTS" finds "Bad debts written off", so case does not
            // matter and a part of the text is enough; one of the two vouchers remains.
            find->ColList->setCurrentIndex(2);
            find->ValueBox->setText(QStringLiteral("DEBTS"));
            find->FindBttn_Click();
            seen << QString::number(find->rowCount());
            // The row has to be selected before the transaction is opened from it. The result that
            // this leaves in the dialog is passed on, so that the journal window loads the voucher
            // found.
            find->TranGrid->selectRow(0);
            find->OpenFoundTransaction();
            return find->result();
        };
        w->EditBttn->click();
        QCOMPARE(seen, (QStringList{"Find Genral Journal", "2", "Serial No.,Date,Remarks / Description,Amount",
                                    "Give amount to find.", "1"}));
        // Headings are compared to the letter, leading spaces included, so a change in a heading's
        // padding fails here.
        QCOMPARE(heads, (QStringList{"Serial No.", "      Date", "Description", "Employee", "        Amount", "       Status"}));
        QCOMPARE(w->DocNo->text(), QStringLiteral("2"));
        QCOMPARE(w->Desc->text(), QStringLiteral("Bad debts written off"));
    }

    // The accounts' opening balances: typed, saved with the warning of a
    // difference, a customer's invoices through their dialog.
    void openingAccounts()
    {
        Fixture f;
        auto* w = qobject_cast<OpeningBalancesAcc*>(f.session.open(QStringLiteral("OpeningBalancesAcc")));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Accounts Opening Balances"));
        auto& m = w->Grid->linesModel();
        Fixture::typeCell(m, 0, DoubleEntryLines::AccCodeCol, QStringLiteral("10001001"));
        Fixture::typeCell(m, 0, DoubleEntryLines::DebitCol, QStringLiteral("100"));
        Fixture::typeCell(m, 1, DoubleEntryLines::AccCodeCol, QStringLiteral("12001002"));
        Fixture::typeCell(m, 1, DoubleEntryLines::CreditCol, QStringLiteral("40"));
        // 100 debit less 40 credit leaves 60.00. Unlike a journal voucher, this difference does
        // not stop the save: both lines are written and the message comes as a warning.
        QCOMPARE(w->DiffLbl->text(), QStringLiteral("There is a difference of Rs. 60.00 in totals."));
        w->SaveBttn->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Opening Balances Saved"));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE DocType = 11")), 2);
        f.messages.clear();
        // The cash line has no invoices.
        w->Grid->setCurrentIndex(m.index(0, 0));
        w->PInvoices->click();
        QCOMPARE(f.messages.last().text, QStringLiteral("You can only give pending sale invoices for a customer."));
        f.messages.clear();
        // The customer's invoices, saved from their dialog, fill its debit;
        // the credit it held goes, and the dialog says so. An invoice's date
        // is not emptied while the invoice holds an amount.
        w->Grid->setCurrentIndex(m.index(1, 0));
        QString title;
        // Starts as true so that the check below fails if the dialog never opens and the edit is
        // never tried.
        bool dateEmptied = true;
        QStringList said;
        f.onModal = [&](QDialog& dialog) {
            auto* d = qobject_cast<OpeningDocumentsDialog*>(&dialog);
            if (!d)
                return int(QDialog::Rejected);
            title = d->windowTitle();
            auto& g = d->InvoicesGrid->linesModel();
            // Number, date, amount is the order the invoice grid asks of an operator: the date
            // needs a number, and the amount needs both.
            Fixture::typeCell(g, 0, OpeningDocuments::NumberCol, QStringLiteral("12"));
            Fixture::typeCell(g, 0, OpeningDocuments::DateCol, QStringLiteral("01-06-2026"));
            Fixture::typeCell(g, 0, OpeningDocuments::AmountCol, QStringLiteral("100"));
            dateEmptied = g.setData(g.index(0, OpeningDocuments::DateCol), QString(), Qt::EditRole);
            QCoreApplication::processEvents(); // said once the cell has closed
            // An early Rejected leaves the list of titles empty, so a wrong total shows up as a
            // failed comparison after the dialog.
            if (d->Tot->text() != QLatin1String("100.00"))
                return int(QDialog::Rejected);
            d->SaveBttn->click();
            // Both titles come from inside the dialog: the refused date first, then the note about
            // the cleared credit. The messages were emptied before the click, so nothing older is
            // mixed in.
            for (const auto& shown : f.messages.shown())
                said << shown.title;
            return d->result();
        };
        w->PInvoices->click();
        QCOMPARE(title, QStringLiteral("Detail of Sale Invoices"));
        QVERIFY(!dateEmptied);
        QCOMPARE(said, (QStringList{"Cannot Clear", "Opening Balance Changed"}));
        QCOMPARE(m.index(1, DoubleEntryLines::DebitCol).data().toString(), QStringLiteral("100.00"));
        QCOMPARE(m.index(1, DoubleEntryLines::CreditCol).data().toString(), QString());
        // The customer's 40 credit is gone and 100 debit stands in its place. With the cash line's
        // 100 that makes 200.00 debit against no credit.
        QCOMPARE(w->DiffLbl->text(), QStringLiteral("There is a difference of Rs. 200.00 in totals."));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE TranType = 11")), 1);
        // Search, then Cancel reads the lines again.
        QTest::keyClicks(w->SearchBox, QStringLiteral("moon"));
        // The search moves the current line to Moon & Co in row 1, though it was typed in small
        // letters.
        QCOMPARE(w->Grid->currentIndex().row(), 1);
        Fixture::typeCell(m, 2, DoubleEntryLines::AccCodeCol, QStringLiteral("40001001"));
        w->CancelBttn->click();
        QVERIFY(m.index(2, DoubleEntryLines::AccCodeCol).data().toString().isEmpty());
    }

    void openingStock()
    {
        Fixture f;
        // Added before the window is opened, so that its location list can offer Yard.
        f.db().insert(QStringLiteral("StockLocation"), {QStringLiteral("LocationID"), QStringLiteral("LocationName")},
                      {2, QStringLiteral("Yard")});
        auto* w = qobject_cast<OpeningBalancesInv*>(f.session.open(QStringLiteral("OpeningBalancesInv")));
        QVERIFY(w);
        QCOMPARE(w->LocationList->currentText(), QStringLiteral("Main Store"));
        auto& m = w->Grid->linesModel();
        Fixture::typeCell(m, 0, ItemDocument::ItemCodeCol, QStringLiteral("A-1"));
        Fixture::typeCell(m, 0, ItemDocument::QuantityCol, QStringLiteral("5"));
        QCOMPARE(w->TInc->text(), QStringLiteral("200.00"));
        // A text that names no location is accepted by the box but refused by the save. The typed
        // line survives the refusal, so putting the name back is enough to save it.
        w->LocationList->setEditText(QStringLiteral("Nowhere"));
        w->SaveBttn->click();
        QCOMPARE(f.messages.last().text, QStringLiteral("Select a correct location of inventory."));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM StockFlow")), 0);
        f.messages.clear();
        w->LocationList->setEditText(QStringLiteral("Main Store"));
        f.area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.area));
        w->Grid->setFocus();
        QTest::keyClick(w->Grid, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE LocationID = 1 AND StockIn = 5")), 1);
        // Another location over typed lines asks first; No keeps them.
        Fixture::typeCell(w->Grid->linesModel(), 1, ItemDocument::ItemCodeCol, QStringLiteral("A-1"));
        f.messages.answer(Messages::Answer::No);
        // The No given above answers the question raised by this change. The list then has to
        // return to Main Store, or the lines shown would belong to another location than the one
        // named.
        w->LocationList->setCurrentText(QStringLiteral("Yard"));
        QCOMPARE(f.messages.last().title, QStringLiteral("Unsaved Changes"));
        QCOMPARE(w->LocationList->currentText(), QStringLiteral("Main Store"));
        QCOMPARE(w->Grid->linesModel().index(1, ItemDocument::ItemCodeCol).data().toString(), QStringLiteral("A-1"));
        // No answer is set this time, and the change goes through. Yard has no lines, and the
        // unsaved second line is no longer there when Main Store is read again.
        w->LocationList->setCurrentText(QStringLiteral("Yard"));
        QCOMPARE(w->Grid->linesModel().index(0, ItemDocument::ItemCodeCol).data().toString(), QString());
        w->LocationList->setCurrentText(QStringLiteral("Main Store"));
        QCOMPARE(w->Grid->linesModel().index(1, ItemDocument::ItemCodeCol).data().toString(), QString());
        f.messages.clear();
        // Import Items asks first; No changes nothing.
        f.messages.answer(Messages::Answer::No);
        w->ImportBttn->click();
        QCOMPARE(f.messages.last().title, QStringLiteral("Import Confirmation"));
        QCOMPARE(w->Grid->linesModel().index(1, ItemDocument::ItemCodeCol).data().toString(), QString());
        // The second click is not answered with No, so the import runs. It adds A-1 in row 1
        // although row 0 already holds that item.
        w->ImportBttn->click();
        QCOMPARE(w->Grid->linesModel().index(1, ItemDocument::ItemCodeCol).data().toString(), QStringLiteral("A-1"));
    }

    // "Print" saves first, then shows the printed balances.
    void openingPrints()
    {
        Fixture f;
        QStringList shown;
        f.onModal = [&](QDialog& dialog) {
            shown << dialog.windowTitle();
            return int(QDialog::Rejected);
        };
        auto* acc = qobject_cast<OpeningBalancesAcc*>(f.session.open(QStringLiteral("OpeningBalancesAcc")));
        // An account without an amount is enough for a line to be stored, and below an item
        // without a quantity is too. The row counts after each click therefore show that Print
        // saved first.
        Fixture::typeCell(acc->Grid->linesModel(), 0, DoubleEntryLines::AccCodeCol, QStringLiteral("10001001"));
        acc->PrintBill->click();
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE DocType = 11")), 1);
        auto* inv = qobject_cast<OpeningBalancesInv*>(f.session.open(QStringLiteral("OpeningBalancesInv")));
        Fixture::typeCell(inv->Grid->linesModel(), 0, ItemDocument::ItemCodeCol, QStringLiteral("A-1"));
        inv->PrintBill->click();
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM StockFlow")), 1);
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.last().text));
        QCOMPARE(shown, (QStringList{"Accounts Opening Balances", "Inventory Opening Balances"}));
        QVERIFY(!acc->ListRst.isOpen() && !inv->ListRst.isOpen()); // released when the preview closed
    }

    // The import dialog refuses the same year, then carries an earlier one
    // and the opening balances window shows what it carried.
    void carryingAYear()
    {
        Fixture f;
        shell::FinancialYearsModel years(f.db(), f.state);
        const int earlier = years.nextYearId();
        // save() gives back a failure or nothing, so the negation means that the year was stored.
        QVERIFY(!years.save(earlier, QDate(2025, 7, 1), QDate(2026, 6, 30), true));
        auto* w = qobject_cast<OpeningBalancesAcc*>(f.session.open(QStringLiteral("OpeningBalancesAcc")));
        QStringList seen;
        f.onModal = [&](QDialog& dialog) {
            auto* d = qobject_cast<YearImportDialog*>(&dialog);
            if (!d)
                return int(QDialog::Rejected);
            seen << d->windowTitle();
            // The year is picked by its ID and not by its place, so the order of the list does not
            // matter.
            d->FinYearList->setCurrentIndex(d->FinYearList->findData(f.state.CurrentFYID));
            d->ImportBttn->click();
            seen << f.messages.last().text;
            d->FinYearList->setCurrentIndex(d->FinYearList->findData(earlier));
            d->ImportBttn->click();
            seen << f.messages.last().text;
            return d->result();
        };
        w->ImportBal->click();
        QCOMPARE(seen, (QStringList{"Import Opening Balances", "Opening balances cannot be imported to the same financial year.",
                                    "Are you sure, you want to import accounts balances?"}));
        auto& m = w->Grid->linesModel();
        // No account was typed in this test. Both rows come from the import, which shows that the
        // window read its lines again after the dialog closed.
        QCOMPARE(m.index(0, DoubleEntryLines::AccCodeCol).data().toString(), QStringLiteral("50001001"));
        QCOMPARE(m.index(1, DoubleEntryLines::AccCodeCol).data().toString(), QStringLiteral("32001001"));
    }

    void clearingAYear()
    {
        Fixture f;
        // The number of the opening voucher serves as the mark: it stays the same after No, and
        // has changed once the year is cleared.
        const qint64 opening = openingVoucherOf(f.db(), 1);
        QString title;
        f.onModal = [&](QDialog& dialog) {
            auto* d = qobject_cast<ClearTransactions*>(&dialog);
            if (!d)
                return int(QDialog::Rejected);
            title = d->windowTitle();
            f.messages.answer(Messages::Answer::No);
            d->ClearBttn->click();
            if (openingVoucherOf(f.db(), 1) != opening)
                return int(QDialog::Rejected);
            d->ClearBttn->click();
            return d->result();
        };
        // The window is itself a modal dialog, so the lambda has already run when open returns.
        f.session.open(QStringLiteral("ClearTransactions"));
        QCOMPARE(title, QStringLiteral("Clear Transactions"));
        QCOMPARE(f.messages.last().title, QStringLiteral("Confirmation"));
        QVERIFY(openingVoucherOf(f.db(), 1) != opening);
        QVERIFY(f.refresh.dashboard > 0);
        // An operator never reaches it.
        f.state.CurrentUserID = 2;
        // Emptied so that a title left from the first run cannot hide whether the dialog was
        // raised again for user 2.
        title.clear();
        f.session.open(QStringLiteral("ClearTransactions"));
        QVERIFY(title.isEmpty());
    }

    // The range print offers only the types the operator may view, and
    // checks a serial range before printing.
    void printVouchers()
    {
        Fixture f;
        // The right is taken away before the window opens, because the options are built from what
        // the operator may view. Eleven types are left, without the general journal.
        f.denyOperator(124);
        QStringList options;
        QString refusal;
        f.onModal = [&](QDialog& dialog) {
            auto* d = qobject_cast<PrintVouchers*>(&dialog);
            if (!d)
                return int(QDialog::Rejected);
            for (QAbstractButton* b : d->TypeOpt->buttons())
                options << b->text();
            // At first neither range can be filled in: the date and serial boxes are disabled
            // until a selection is made.
            if (d->VoucherType() != 22 || d->DateFrom->isEnabled() || d->SerialFrom->isEnabled())
                return int(QDialog::Rejected);
            // QButtonGroup finds a button by its ID, not by its position. ID 2 is the choice that
            // goes with the serial range; 5 to 4 then runs backwards and is refused before a
            // preview.
            d->Selection->button(2)->click();
            d->SerialFrom->setText(QStringLiteral("5"));
            d->SerialTo->setText(QStringLiteral("4"));
            d->PreviewBttn->click();
            refusal = f.messages.last().text;
            return int(QDialog::Rejected);
        };
        f.session.open(QStringLiteral("PrintVouchers"));
        QCOMPARE(options.size(), 11);
        QVERIFY(!options.contains(QStringLiteral("General Journal Vouchers")));
        QCOMPARE(refusal, QStringLiteral("The last document no. must not be less than the first."));
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the generated .moc has to be included at
// the end; without it the program does not link.
KAVRI_TEST_MAIN(JournalWindowsTest)
#include "tst_journalwindows.moc"
