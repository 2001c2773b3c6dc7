/*
 * Drives the chart of accounts editor through its three levels: main types, sub types and
 * accounts, which the editor numbers 0, 1 and 2. A choice in one list decides what the next one
 * shows, and a new code is built on the code above it. Adding at one level locks the others until
 * Save or Cancel, so the tests follow that order and read editor().adding(level) for the state.
 * They rely on the accounts a new book already holds, 21 in all, and on their positions in the
 * lists.
 */
#include "accounts/chartofaccounts.h"
#include "accounts/modifyaccounts.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"
#include "shell/appstate.h"
#include "shell/rights.h"
#include "shell/session.h"
#include "support/testsession.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace kavri;
using namespace kavri::accounts;

using test::TestSession;

class ModifyAccountsTest : public QObject {
    Q_OBJECT

private slots:
    // Each code starts with the one above it: main type 100, sub type 10001, account 10001001. The
    // component list stays locked because it matters only while a main type is being added.
    void opensOnTheLowestRowsOfEachLevel()
    {
        TestSession t;
        ModifyAccounts w(t.session);
        QCOMPARE(w.MainCode->text(), QStringLiteral("100"));
        QCOMPARE(w.SubCode->text(), QStringLiteral("10001"));
        QCOMPARE(w.AccCode->text(), QStringLiteral("10001001"));
        QCOMPARE(w.AccCodeTxt->text(), QStringLiteral("Cash in Hand"));
        QVERIFY(w.L2Frame->isEnabled() && w.L3Frame->isEnabled());
        QVERIFY(!w.FSList->isEnabled());
    }

    // Makes a sub type and then the first account under it, checking at each step which parts of
    // the window are open for use.
    void addAndSaveASubTypeThenAnAccount()
    {
        TestSession t;
        ModifyAccounts w(t.session);
        // Selected by position, so the test depends on 500 being the tenth main type in the list.
        w.L1List->setCurrentRow(9); // 500
        QCOMPARE(w.MainCode->text(), QStringLiteral("500"));
        w.AddBttn2->click();
        QCOMPARE(w.SubCode->text(), QStringLiteral("50004"));
        // The level's own list is locked too, as moving to another row would abandon the new one.
        QVERIFY(!w.L1Frame->isEnabled() && !w.L3Frame->isEnabled() && !w.L2List->isEnabled());
        w.SaveBttn2->click();
        QCOMPARE(t.messages.last().text, QStringLiteral("Enter sub account type to save."));
        QVERIFY(w.editor().adding(1)); // a refused save keeps the new row
        QTest::keyClicks(w.SubCatCodeTxt, QStringLiteral("Freight"));
        w.SaveBttn2->click();
        QVERIFY(!w.editor().adding(1));
        QCOMPARE(w.L2List->currentItem()->text(), QStringLiteral("Freight"));
        QVERIFY(w.L1Frame->isEnabled());
        QVERIFY(w.L3Frame->isEnabled()); // the sub type level has rows
        // The accounts frame is open although its list is empty; otherwise no first account could
        // ever be added.
        QVERIFY(w.L3List->count() == 0);

        w.AddBttn3->click();
        // The first account of a sub type gets 001 after the sub type's code, here 50004 and 001.
        QCOMPARE(w.AccCode->text(), QStringLiteral("50004001"));
        QTest::keyClicks(w.AccCodeTxt, QStringLiteral("Freight on imports"));
        w.SaveBttn3->click();
        QCOMPARE(t.book.db().scalar(QStringLiteral("SELECT AccName FROM AccLevel3 WHERE AccCode = 50004001")).toString(),
                 QStringLiteral("Freight on imports"));
    }

    // Cancel does two jobs: during an add it drops the new row and shows the former account again,
    // and otherwise it puts back the stored name.
    void cancelDropsTheNewRowOrTheTypedName()
    {
        TestSession t;
        ModifyAccounts w(t.session);
        w.AddBttn3->click();
        w.CancelBttn3->click();
        QCOMPARE(w.AccCode->text(), QStringLiteral("10001001"));
        QCOMPARE(w.L3List->count(), 1);
        w.AccCodeTxt->setFocus();
        QTest::keyClicks(w.AccCodeTxt, QStringLiteral(" (renamed)"));
        w.CancelBttn3->click();
        QCOMPARE(w.AccCodeTxt->text(), QStringLiteral("Cash in Hand"));
        // The 21 accounts the book began with: neither the dropped add nor the undone rename left
        // a row.
        QCOMPARE(t.book.db().scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel3")).toInt(), 21);
    }

    // A main type has no level above it to take its code from, so the financial component chosen
    // in FSList supplies it.
    void newMainTypeTakesItsCodeFromTheComponent()
    {
        TestSession t;
        ModifyAccounts w(t.session);
        w.AddBttn->click();
        QVERIFY(w.FSList->isEnabled());
        QVERIFY(!w.L2Frame->isEnabled() && !w.L3Frame->isEnabled());
        // The list items carry the component's number as their data. Choosing 40 turns the code
        // into 401, and 40 itself is stored as the NatureID.
        w.FSList->setCurrentIndex(w.FSList->findData(40));
        QCOMPARE(w.MainCode->text(), QStringLiteral("401"));
        QTest::keyClicks(w.CatCodeTxt, QStringLiteral("Other Income"));
        w.SaveBttn->click();
        QCOMPARE(t.book.db().scalar(QStringLiteral("SELECT NatureID FROM AccLevel1 WHERE TypeID = 401")).toInt(), 40);
        QVERIFY(!w.FSList->isEnabled());
        QCOMPARE(w.MainCode->text(), QStringLiteral("401"));
        QVERIFY(!w.L3Frame->isEnabled()); // no sub type yet
        QVERIFY(!w.SCFrame->isVisible());
    }

    // The first two deletes are refused outright and ask nothing. The question appears only for an
    // account of the user's own, so the test makes one.
    void deletesAskAndRefuse()
    {
        TestSession t;
        ModifyAccounts w(t.session);
        w.DelBttn3->click();
        QCOMPARE(t.messages.last().text, QStringLiteral("This is a default account. You cannot delete it."));
        w.DelBttn->click();
        QCOMPARE(t.messages.last().text, QStringLiteral("This account type cannot be deleted."));
        w.AddBttn3->click();
        QTest::keyClicks(w.AccCodeTxt, QStringLiteral("Petty Cash"));
        w.SaveBttn3->click();
        t.messages.answer(Messages::Answer::No);
        w.DelBttn3->click();
        QCOMPARE(t.messages.last().text, QStringLiteral("Are you sure, you want to delete this selected account, Petty Cash?"));
        // No leaves both accounts in the list, "Cash in Hand" and "Petty Cash".
        QCOMPARE(w.L3List->count(), 2);
        t.messages.answer(Messages::Answer::Yes);
        w.DelBttn3->click();
        QCOMPARE(w.L3List->count(), 1);
    }

    // Ctrl+N, Ctrl+S and Escape act on the accounts, level 2, wherever the focus is in the window.
    void shortcutsWorkTheAccountLevel()
    {
        TestSession t;
        ModifyAccounts w(t.session);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(w.editor().adding(2));
        QCOMPARE(w.AccCode->text(), QStringLiteral("10001002"));
        QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier); // already adding: nothing
        // The list keeps its one row during the add: a new account has a code in the box but no
        // row in the list until it is saved.
        QCOMPARE(w.L3List->count(), 1);
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(t.messages.last().text, QStringLiteral("Enter account name to save."));
        // Escape cancels with Shift held down as well.
        QTest::keyClick(&w, Qt::Key_Escape, Qt::ShiftModifier);
        QVERIFY(!w.editor().adding(2));
        QVERIFY(w.isVisible()); // Escape cancelled the add; the window stays
        QTest::keyClick(&w, Qt::Key_Escape); // nothing typed: Escape is still only the Cancel
        QVERIFY(w.isVisible());
    }

    void pickerOffersTheModeAndPositionsTheEditor()
    {
        TestSession t;
        // The second argument picks the rows: 120 gives the accounts of that main type, one in a
        // new book, while 1 gives the whole chart.
        QCOMPARE(accountPickerRows(t.book.db(), 120).count(), 1);
        QCOMPARE(accountPickerRows(t.book.db(), 1).count(), 21);
        ChartofAccounts picker(t.book.db(), t.messages, 1);
        QTest::keyClicks(picker.SearchBox, QStringLiteral("1001"));
        const int withText = picker.visibleRows();
        // The text must match some accounts but not all, or the filter would prove nothing.
        QVERIFY(withText > 0 && withText < 21);
        // Typed after what is there, so the box now holds "1001zzz".
        QTest::keyClicks(picker.SearchBox, QStringLiteral("zzz"));
        QCOMPARE(picker.visibleRows(), 0);
        picker.RefBttn->click();
        QCOMPARE(picker.visibleRows(), 21);
        QVERIFY(picker.SearchBox->text().isEmpty());

        ModifyAccounts w(t.session);
        // The order is account, main type, sub type. The editor has to select all three levels to
        // reach the account.
        w.showAccount({50001006, 500, 50001});
        QCOMPARE(w.MainCode->text(), QStringLiteral("500"));
        QCOMPARE(w.SubCode->text(), QStringLiteral("50001"));
        QCOMPARE(w.AccCode->text(), QStringLiteral("50001006"));
        QCOMPARE(w.L3List->currentItem()->text(), QStringLiteral("Closing Inventory"));
    }

    // One row for each level with a changed name, and one with an add under way, since both count
    // as unsaved work.
    void findAsksBeforeDroppingTypedWork_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("adding");
        QTest::newRow("a main type's new name") << 0 << false;
        QTest::newRow("a sub type's new name") << 1 << false;
        QTest::newRow("an account's new name") << 2 << false;
        QTest::newRow("a new sub type") << 1 << true;
    }

    void findAsksBeforeDroppingTypedWork()
    {
        QFETCH(int, level);
        QFETCH(bool, adding);
        TestSession t;
        ModifyAccounts w(t.session);
        // The level serves as an index, so the boxes must stand in the order main type, sub type,
        // account; the same goes for the Add buttons below.
        QLineEdit* name = QList<QLineEdit*>{w.CatCodeTxt, w.SubCatCodeTxt, w.AccCodeTxt}[level];
        if (adding)
            QList<QPushButton*>{w.AddBttn, w.AddBttn2, w.AddBttn3}[level]->click();
        QTest::keyClicks(name, QStringLiteral(" typed"));
        // Read back rather than assumed, because the box starts with a name in some rows and empty
        // in the one that adds.
        const QString typed = name->text();
        const PickedAccount chosen{50001006, 500, 50001};
        t.messages.answer(Messages::Answer::No);
        w.showAccount(chosen);
        QCOMPARE(t.messages.last().title, QStringLiteral("Unsaved Changes"));
        QCOMPARE(t.messages.last().text, QStringLiteral("The changes to this document have not been saved. Discard them?"));
        QCOMPARE(name->text(), typed); // No keeps the edit
        // Refusing to leave also keeps the add under way, if there was one.
        QCOMPARE(w.editor().adding(level), adding);
        t.messages.answer(Messages::Answer::Yes);
        w.showAccount(chosen);
        QCOMPARE(w.AccCode->text(), QStringLiteral("50001006"));
        // addingLevel() is negative when no level is being added.
        QVERIFY(w.editor().addingLevel() < 0);
        QVERIFY(w.L1List->isEnabled() && w.L2List->isEnabled() && w.L3List->isEnabled());
        QCOMPARE(t.messages.shown().size(), 2);
        // The count stays at 2 afterwards, so moving away from an unchanged account asks nothing.
        w.showAccount({10001001, 100, 10001}); // nothing typed: no question
        QCOMPARE(t.messages.shown().size(), 2);
        QCOMPARE(w.AccCodeTxt->text(), QStringLiteral("Cash in Hand"));
    }

    void nameBoxesSelectTheirNameOnFocus()
    {
        TestSession t;
        ModifyAccounts w(t.session);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        for (QLineEdit* name : {w.CatCodeTxt, w.SubCatCodeTxt, w.AccCodeTxt}) {
            // Takes the focus away first, so that each name box really gains it; a box that
            // already has it receives no focus event.
            w.L1List->setFocus();
            // A QLineEdit selects its text by itself when reached by Tab, but not by mouse, so
            // this reason tests the editor's own handling.
            name->setFocus(Qt::MouseFocusReason);
            // Retried for a while, as the selection may be made only after the focus event has
            // been dealt with.
            QTRY_COMPARE(name->selectedText(), name->text());
            // An empty name would equal an empty selection and let the line above pass for
            // nothing.
            QVERIFY(!name->text().isEmpty());
        }
    }

    void chartButtonsPrintTheirPartOfTheChart()
    {
        TestSession t;
        ModifyAccounts w(t.session);
        w.L1List->setCurrentRow(9); // 500
        w.PrintBttn[2]->click();
        QCOMPARE(t.windows.opened().last(), QStringLiteral("AccList"));
        // The record set lives in the shared state, not in the window, so it has to be closed for
        // the next report to open it afresh.
        QVERIFY(!t.state.AccListRst.isOpen()); // released when the preview closed
        w.PrintBttn[0]->click();
        QCOMPARE(t.windows.opened().count(QStringLiteral("AccList")), 2);
    }

    void closingAsksForTheAccountListAgain()
    {
        TestSession t;
        {
            // The inner braces destroy the window before the count is read; that is the moment the
            // refresh is asked for.
            ModifyAccounts w(t.session);
        }
        QCOMPARE(t.refresh.accounts, 1);
    }
};

KAVRI_TEST_MAIN(ModifyAccountsTest)
#include "tst_modifyaccounts.moc"
