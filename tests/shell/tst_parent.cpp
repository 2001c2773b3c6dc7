/*
 * Drives the main window through its menus, keys and close button, against a test book and a
 * catalogue whose windows are bare QDialog and QWidget objects. Frame builds the signed-in window;
 * a test triggers menu items through choose() and reads the outcome from the opened windows and
 * the recorded messages. Refusals are prepared by writing to the userrights table with deny(). The
 * window works on the AppState and catalogue held by Frame, so a test can change either after
 * construction. Messages are cleared before the action under test, so that what is read afterwards
 * comes from that action.
 */
#include "platform/ui/messages.h"
#include "shell/appstate.h"
#include "shell/parent.h"
#include "shell/signin.h"
#include "support/testbook.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QtTest>

using namespace kavri;
using namespace kavri::shell;

// The main window, signed in as a given user, with a catalogue of stand-in windows.
class Frame {
public:
    // The denied rights are written for operator 1, which is user 2, before the state is filled
    // and the window built. A test that reads the state straight after construction needs them in
    // place by then.
    explicit Frame(int user = 1, const QList<int>& denied = {})
    {
        for (int right : denied)
            deny(right);
        SignIn(book.db()).fillState(1, 1, state);
        // fillState() gets the same arguments whoever signs in. The wanted user is put in
        // afterwards but before Parent is constructed, so the window starts with the right one.
        state.CurrentUserID = user;
        for (const QString& name : {QStringLiteral("ModifyAccounts"), QStringLiteral("ModifyCustomers"),
                                    QStringLiteral("UserLogins"), QStringLiteral("About")})
            catalog.add(name, WindowKind::Modal, [](Session&) { return new QDialog; });
        for (const QString& name : {QStringLiteral("SaleInvoicesSimple"), QStringLiteral("InventoryLedgers"),
                                    QStringLiteral("AccBalances")})
            catalog.add(name, WindowKind::Child, [name](Session&) {
                auto* w = new QWidget;
                // The title repeats the catalogue name, which lets a test tell from the active
                // subwindow which entry it came from.
                w->setWindowTitle(name);
                return w;
            }, name == QLatin1String("SaleInvoicesSimple") ? 93 : 0); // a document window brings its right

        parent = std::make_unique<Parent>(state, book.db(), catalog, &messages);
        // Answers for the dialog without running it; a real modal loop would block the test until
        // somebody closed the window.
        parent->windows().setModalRunner([](QDialog&) { return int(QDialog::Accepted); });
    }

    // Sets the operator's column to 1, which means denied. Operator n is user n + 1, so the
    // default of 1 denies the right to user 2.
    void deny(int right, int operatorNo = 1)
    {
        // The operator number is part of a column name, which cannot be a bound parameter, so it
        // is put into the text; the right is bound.
        book.db().exec(QStringLiteral("UPDATE userrights SET Operator%1 = 1 WHERE RightID = ?").arg(operatorNo), {right});
    }

    void choose(const QString& menu, int index)
    {
        QAction* a = parent->menuItem(menu, index);
        // QVERIFY2 returns from choose() before a null action could be triggered. It leaves this
        // function alone: the calling test is marked as failed but runs on.
        QVERIFY2(a, qPrintable(QStringLiteral("%1_%2").arg(menu).arg(index)));
        a->trigger();
    }

    test::TestBook book;
    AppState state;
    WindowCatalog catalog;
    MessageRecorder messages;
    // Declared last and so destroyed first, while the book, state, catalogue and messages it was
    // given still exist.
    std::unique_ptr<Parent> parent;
};

class ParentTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;

private slots:
    void initTestCase()
    {
        // QSettings derives the place of its user files from this variable, so it has to be set
        // before settings are first used. The back-up tests then write into the temporary
        // directory.
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
        // A QSettings object made without arguments takes its file from these two names.
        QCoreApplication::setOrganizationName(QStringLiteral("KavriTest"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_parent"));
    }

    void captionStatusBarAndMenus()
    {
        Frame f;
        QCOMPARE(f.parent->windowTitle(), QStringLiteral("Kavri Point of Sale - My Business"));
        QCOMPARE(f.parent->statusText(), QStringLiteral("Financial Year Starting From  Jul 1, 2026  To  Jun 30, 2027"));
        QStringList captions;
        for (QAction* a : f.parent->menuBar()->actions())
            captions << a->text();
        QCOMPARE(captions, (QStringList{"&Administration", "&Maintain", "&Purchases", "&Sales", "Ad&justments",
                                        "&Reports", "A&bout"}));
        // In Qt a doubled ampersand is a literal one, not an access letter: the menu shows "Cash &
        // Bank Balances".
        QCOMPARE(f.parent->menuItem("Report", 210)->text(), QStringLiteral("Cash && Bank Balances"));
        QVERIFY(f.parent->findChild<QMenu*>("ProfitRep"));
        QVERIFY(f.parent->menuItem("Main", 10)->isEnabled());
        QVERIFY(!f.parent->menuItem("Main", 40)->isEnabled()); // not built yet: in the menu, disabled
    }

    // A name saved in My Company asks for the welcome screen afresh: the
    // title shows it at once (it kept the old name until the next start).
    void theTitleFollowsTheBusinessName()
    {
        Frame f;
        f.state.BusinessName = QStringLiteral("Moon Hardware");
        f.parent->requestDashboard();
        QCOMPARE(f.parent->windowTitle(), QStringLiteral("Kavri Point of Sale - Moon Hardware"));
    }

    // After a save the welcome screen, loaded afresh by the refresh, came to the front and took the keys.
    void aRefreshOpensTheWelcomeScreenBehind()
    {
        Frame f;
        // Added after the window was built, and here because the default catalogue has no
        // Navigation entry; requestDashboard() has to find it below.
        f.catalog.add(QStringLiteral("Navigation"), WindowKind::Child, [](Session&) { return new QWidget; });
        f.parent->resize(1024, 768);
        f.parent->show();
        // QApplication::focusWidget() is null unless a window of the program is active, so the
        // focus checks below depend on this.
        QApplication::setActiveWindow(f.parent.get());
        QVERIFY(QTest::qWaitForWindowActive(f.parent.get()));
        f.choose("SaleMod", 55);
        QWidget* invoice = f.parent->windows().child(QStringLiteral("SaleInvoicesSimple"));
        QVERIFY(invoice);
        auto* typing = new QLineEdit(invoice);
        // A child added to a widget that is already visible stays hidden until it is shown, and a
        // hidden widget cannot hold the focus.
        typing->show();
        typing->setFocus();
        QCOMPARE(QApplication::focusWidget(), typing);
        f.parent->requestDashboard();
        QVERIFY(f.parent->windows().child(QStringLiteral("Navigation")));
        // Being behind means two things: the invoice is still the active subwindow, and the key
        // focus has not left its line edit.
        QCOMPARE(f.parent->area()->activeSubWindow()->widget(), invoice);
        QCOMPARE(QApplication::focusWidget(), typing);
    }

    void sharedListsLoadAfterStartUp()
    {
        Frame f;
        // Right after construction the lists are still closed. They open while events are
        // processed, which the next line allows for up to 3000 ms.
        QVERIFY(!f.state.AccountsRst.isOpen());
        QTRY_VERIFY_WITH_TIMEOUT(f.state.AccountsRst.isOpen() && f.state.ItemsRst.isOpen(), 3000);
        QCOMPARE(f.state.AccountsRst.value(0, u"AccCode").toInt(), 10001001);
    }

    void childWindowsOpenOnce()
    {
        Frame f;
        f.choose("SaleMod", 55);
        f.choose("SaleMod", 55);
        // Choosing the item twice leaves one subwindow and one entry in opened(), so going back to
        // an open child is not recorded as an opening.
        QCOMPARE(f.parent->area()->subWindowList().size(), 1);
        QCOMPARE(f.parent->windows().opened(), QStringList{"SaleInvoicesSimple"});
        f.choose("Main", 10);
        f.choose("Main", 10);
        QCOMPARE(f.parent->windows().opened().count("ModifyAccounts"), 2); // modal: afresh each time
    }

    // No key closed a child window or moved between them; Purchases, Bill of Materials and Production had no access letter.
    void childWindowKeysAndAccessLetters()
    {
        Frame f;
        f.parent->resize(1024, 768);
        f.parent->show();
        QApplication::setActiveWindow(f.parent.get());
        QVERIFY(QTest::qWaitForWindowActive(f.parent.get()));
        f.choose("SaleMod", 55);
        f.choose("Report", 150);
        f.choose("Report", 240);
        QMdiArea* area = f.parent->area();
        QCOMPARE(area->subWindowList().size(), 3);
        // Needs an active subwindow, since activeSubWindow() returns null when there is none.
        const auto active = [area] { return area->activeSubWindow()->widget()->windowTitle(); };
        QCOMPARE(active(), QStringLiteral("AccBalances"));
        QTest::keyClick(f.parent.get(), Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(active() != QStringLiteral("AccBalances"));
        // Qt reports Shift+Tab as Key_Backtab, so the way back is sent as that key with both
        // modifiers.
        QTest::keyClick(f.parent.get(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(active(), QStringLiteral("AccBalances"));
        QTest::keyClick(f.parent.get(), Qt::Key_F4, Qt::ControlModifier);
        // Polled, so that a removal that waits for the event loop counts as well: three windows
        // become two.
        QTRY_COMPARE(area->subWindowList().size(), 2);
        for (const auto& [menu, index, text] : {std::tuple{"PurchaseMod", 35, "&Purchases"},
                                                std::tuple{"AdjustmentMod", 30, "&Bill of Materials"},
                                                std::tuple{"AdjustmentMod", 40, "&Production"}})
            QCOMPARE(f.parent->menuItem(menu, index)->text(), QString::fromLatin1(text));
    }

    // Two different items, Main 10 and Main 12, stand behind right 12 and must give the same
    // refusal. Right 93 for the sale invoices is the number given with the catalogue entry in
    // Frame.
    void deniedRightRefusesEveryItemThatSharesIt_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("description");
        QTest::newRow("chart of accounts") << "Main" << 10 << 12 << "Chart of Accounts, Customers, Vendors and Banks";
        QTest::newRow("customers share it") << "Main" << 12 << 12 << "Chart of Accounts, Customers, Vendors and Banks";
        QTest::newRow("sale invoices") << "SaleMod" << 55 << 93 << "New Sale Invoices";
        QTest::newRow("stock ledgers") << "Report" << 150 << 232 << "Inventory Ledgers";
    }

    void deniedRightRefusesEveryItemThatSharesIt()
    {
        QFETCH(QString, menu);
        QFETCH(int, index);
        QFETCH(int, right);
        QFETCH(QString, description);
        Frame f(2);
        // Denied after the window was built: the right has to be looked up when the item is
        // chosen, not remembered from the start.
        f.deny(right);
        f.messages.clear();
        f.choose(menu, index);
        QCOMPARE(f.messages.last().title, QStringLiteral("Not Allowed"));
        QCOMPARE(f.messages.last().text, QStringLiteral("You do not have access to ") + description);
        QVERIFY(f.parent->windows().opened().isEmpty());
    }

    void administratorIsNeverRefused()
    {
        Frame f(1);
        // Fills the nine operator columns for right 93; user 1 has no column among them and still
        // gets the window.
        for (int op = 1; op <= 9; ++op)
            f.deny(93, op);
        f.messages.clear();
        f.choose("SaleMod", 55);
        QVERIFY(f.messages.isEmpty());
        QCOMPARE(f.parent->windows().opened(), QStringList{"SaleInvoicesSimple"});
    }

    void administratorOnlyItems()
    {
        // No right is denied in this book, yet user 3 is refused: this item goes by the user and
        // has a message of its own.
        Frame f(3);
        f.messages.clear();
        f.choose("General", 50);
        QCOMPARE(f.messages.last().title, QStringLiteral("Not Allowed"));
        QCOMPARE(f.messages.last().text, QStringLiteral("You do not have access to edit user logins."));
        QVERIFY(f.parent->windows().opened().isEmpty());
        Frame admin(1);
        admin.choose("General", 50);
        QCOMPARE(admin.parent->windows().opened(), QStringList{"UserLogins"});
    }

    void welcomeScreenFollowsRightTwo()
    {
        Frame f(2);
        QVERIFY(f.state.WelcomeScreenAllowed);
        Frame denied(2, {2});
        QVERIFY(!denied.state.WelcomeScreenAllowed);
        // The same denial as for user 2 above, but user 1 is not bound by it.
        Frame admin(1, {2});
        QVERIFY(admin.state.WelcomeScreenAllowed);
    }

    void closeAsksAboutABackUp()
    {
        Frame f;
        f.parent->show();
        f.choose("SaleMod", 55);
        f.messages.clear();
        // Set before close(), because the question is put and answered while close() runs.
        f.messages.answer(Messages::Answer::Cancel);
        QVERIFY(!f.parent->close());
        QCOMPARE(f.messages.last().title, QStringLiteral("Back-Up Confirmation"));
        QCOMPARE(f.messages.last().text, QStringLiteral("Do you want to save back-up of your data?"));
        QCOMPARE(f.parent->area()->subWindowList().size(), 1); // untouched
        f.messages.answer(Messages::Answer::No);
        QVERIFY(f.parent->close());
    }

    void missingBackUpProgramIsReportedAndTheProgramStays()
    {
        // Nothing can be started from this path, so the back-up fails, and the close must be
        // called off although the answer was Yes.
        QSettings().setValue(QStringLiteral("backup/program"), QStringLiteral("/nonexistent/kavri-backup"));
        Frame f;
        f.parent->show();
        f.messages.clear();
        f.messages.answer(Messages::Answer::Yes);
        QVERIFY(!f.parent->close());
        QCOMPARE(f.messages.last().title, QStringLiteral("Back-Up Utility"));
        QVERIFY(f.parent->isVisible());

        f.messages.clear();
        f.choose("General", 120); // the back-up item asks nothing, and stays when it fails
        // Exactly one message means that the failure was reported without a question before it.
        QCOMPARE(f.messages.shown().size(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("Back-Up Utility"));
        QVERIFY(f.parent->isVisible());
        QVERIFY(!f.state.SkipBackupPrompt);
        // Settings outlive the Frame and are shared by the tests of this class, so the key is
        // taken out again.
        QSettings().remove(QStringLiteral("backup/program"));
    }

    void backUpItemClosesWithoutAsking()
    {
        // This program ends at once with success, so the item can go on to close the window.
        QSettings().setValue(QStringLiteral("backup/program"), QStringLiteral("/bin/true"));
        Frame f;
        f.parent->show();
        f.messages.clear();
        f.choose("General", 120);
        QVERIFY(f.messages.isEmpty());
        QVERIFY(!f.parent->isVisible());
        QSettings().remove(QStringLiteral("backup/program"));
    }
};

KAVRI_TEST_MAIN(ParentTest)
#include "tst_parent.moc"
