/*
 * Drives the dashboard window as a user would and checks what it shows, opens and says. A case
 * builds a fresh Session, opens a Navigation from it, clicks, types or emits a link's signal, and
 * then reads the widgets, the session's state, the recorded messages and the list of opened
 * windows. Opening alone leaves the figures as placeholders; a case that needs them calls
 * flushRefresh() or moves the day. Rights are denied on the session before its window is made.
 */
#include "reports/dashboard/navigation.h"
#include "platform/ui/application.h"
#include "shell/helpform.h"
#include "shell/shellwindows.h"
#include "support/testsession.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

using namespace kavri;
using reports::Navigation;

namespace {

// The dashboard in the main window's area, with the shell's windows and
// stand-ins for a document window and the item search.
struct Session : test::TestSession {
    Session()
    {
        windows.setArea(&area);
        shell::registerWindows(catalog);
        // The 93 is the right that guards this window; aShortcutOpensItsWindowUnderItsRight denies
        // it to see the window refused. SearchItem below is added without one.
        catalog.add(QStringLiteral("SaleInvoicesSimple"), shell::WindowKind::Child,
                    [](shell::Session&) { return new QWidget; }, 93);
        catalog.add(QStringLiteral("SearchItem"), shell::WindowKind::Modal,
                    [](shell::Session&) { return new QDialog; });
        state.CurrencyCode = QStringLiteral("PKR");
        state.BusinessName = QStringLiteral("Kavri Traders");
    }
    // The caller owns the window. It must go before the session it was made from, so the cases
    // hold it in a unique_ptr declared after their Session.
    Navigation* open() { return new Navigation(session); }

    QMdiArea area;
};

void pressEnter(QWidget* w)
{
    QTest::keyClick(w, Qt::Key_Return);
}

} // namespace

class NavigationTest : public QObject {
    Q_OBJECT

private slots:
    // The name, the business and the date are there at once, while the figures hold placeholders.
    // A bare "0" means not yet read; a read that finds nothing shows "0 Items", as
    // theDateButtonsMoveTheDay expects.
    void itOpensWithNilUntilTheFirstRefresh()
    {
        Session s;
        std::unique_ptr<Navigation> w(s.open());
        QCOMPARE(w->windowTitle(), QStringLiteral("Welcome ") + s.state.CurrentUserName);
        QCOMPARE(w->CoTxt->text(), QStringLiteral("Kavri Traders"));
        QCOMPARE(w->DtLbl->text(), QStringLiteral("December 15, 2026"));
        QCOMPARE(w->positionDate(), test::testDay());
        QCOMPARE(w->SLbl->text(), QStringLiteral("NIL"));
        QCOMPARE(w->BelowLbl->text(), QStringLiteral("0"));
        QVERIFY(w->refreshPending());

        // The item is added behind the open window's back, so both the label and the shared list
        // can only learn of it from the refresh. The count is taken before flushRefresh() for the
        // same reason.
        test::addItem(s.db(), QStringLiteral("N-1"), QStringLiteral("New item"), 10);
        const int items = s.state.ItemsRst.count();
        w->flushRefresh();
        QCOMPARE(w->BelowLbl->text(), QStringLiteral("1 Items"));
        QCOMPARE(s.state.ItemsRst.count(), items + 1); // the shared item list is read again
        QCOMPARE(w->CLbl.size(), 4);
        QCOMPARE(w->CLbl.last()->text(), QStringLiteral("NIL"));
    }

    void theDateButtonsMoveTheDay()
    {
        Session s;
        std::unique_ptr<Navigation> w(s.open());
        w->NextBttn->click();
        QCOMPARE(w->positionDate(), test::testDay().addDays(1));
        QCOMPARE(w->PositionDt->date(), test::testDay().addDays(1));
        w->PrevBttn->click();
        // From one day ahead, two steps back pass the test day and end one day before it: +1, 0,
        // -1. No flushRefresh() is called, so the "0 Items" below shows that moving the day reads
        // the figures itself.
        w->PrevBttn->click();
        QCOMPARE(w->positionDate(), test::testDay().addDays(-1));
        QCOMPARE(w->BelowLbl->text(), QStringLiteral("0 Items"));
    }

    // The figures the refresh a closed window asked for read while the book
    // refused them reached the program's last resort, titled "Cannot Save"
    // although nothing was being saved. The refresh says what was refused.
    void aRefusedRefreshSaysTheFiguresCouldNotBeRead_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("the refresh asked for") << "refresh";
        QTest::newRow("the next day") << "next";
    }

    // Both ways of reading the figures, the pending refresh and a change of day, must end in one
    // message of their own and leave nothing for the event loop to report.
    void aRefusedRefreshSaysTheFiguresCouldNotBeRead()
    {
        QFETCH(QString, how);
        Session s;
        std::unique_ptr<Navigation> w(s.open());
        s.messages.clear();
        // The count belongs to the program, not to this session, so it is compared with its value
        // beforehand and not with zero.
        const int reached = Application::refusalsReachingTheLoop();
        // Renaming the table makes the read fail without losing a row. It is renamed back before
        // the first check, because a failed QCOMPARE leaves the function at once.
        s.db().exec(QStringLiteral("ALTER TABLE Transactions RENAME TO TransactionsAway"));
        if (how == QLatin1String("refresh"))
            w->flushRefresh();
        else
            w->NextBttn->click();
        s.db().exec(QStringLiteral("ALTER TABLE TransactionsAway RENAME TO Transactions"));
        QCOMPARE(Application::refusalsReachingTheLoop(), reached);
        QCOMPARE(s.messages.shown().size(), 1);
        QCOMPARE(s.messages.last().title, QStringLiteral("Cannot Refresh"));
        QVERIFY2(s.messages.last().text.startsWith(QLatin1String("The database refused to read the book (")),
                 qPrintable(s.messages.last().text));
    }

    // A missing right shows in place as "N.A.", without a message, since the user asked for
    // nothing that could be refused aloud.
    void aDeniedGroupReadsNotAvailable()
    {
        Session s;
        s.denyOperator(244);
        std::unique_ptr<Navigation> w(s.open());
        w->flushRefresh();
        for (QLabel* l : w->DLbl)
            QCOMPARE(l->text(), QStringLiteral("N.A."));
        QCOMPARE(w->CLbl.first()->text(), QStringLiteral("NIL"));
        QVERIFY(s.messages.isEmpty());
    }

    void aShortcutOpensItsWindowUnderItsRight()
    {
        Session s;
        std::unique_ptr<Navigation> w(s.open());
        QVERIFY(w->link("RecordNew", 10)->isEnabled());
        QVERIFY(!w->link("RecordNew", 4)->isEnabled()); // its window is not in this program yet
        QVERIFY(!w->link("ViewRep", 3)->isEnabled());
        emit w->link("RecordNew", 10)->linkActivated(QStringLiteral("open"));
        QCOMPARE(s.windows.opened(), QStringList{"SaleInvoicesSimple"});

        // A second session starts with an empty record of opened windows, so the refusal can be
        // checked as nothing opened at all. The link is still followed; the refusal comes as a
        // message.
        Session denied;
        denied.denyOperator(93);
        std::unique_ptr<Navigation> d(denied.open());
        emit d->link("RecordNew", 10)->linkActivated(QStringLiteral("open"));
        QVERIFY(denied.windows.opened().isEmpty());
        QCOMPARE(denied.messages.last().title, QStringLiteral("Not Allowed"));
        QVERIFY(denied.messages.last().text.startsWith(QStringLiteral("You do not have access to ")));
    }

    void enterInTheSearchBoxOpensTheItemSearch()
    {
        Session s;
        std::unique_ptr<Navigation> w(s.open());
        pressEnter(w->SearchBox);
        QVERIFY(s.windows.opened().isEmpty()); // nothing typed
        QCOMPARE(w->SearchBox->maxLength(), 250);
        w->SearchBox->setText(QStringLiteral("bolt"));
        pressEnter(w->SearchBox);
        QCOMPARE(s.windows.opened(), QStringList{"SearchItem"});
    }

    // Three texts tell the outcomes apart: the first is saved, the second is undone by Cancel,
    // which puts the saved text back, and the third is lost when the inner scope destroys the
    // window.
    void notesAreSavedOrDropped()
    {
        Session s;
        {
            std::unique_ptr<Navigation> w(s.open());
            w->NotesTxt->setPlainText(QStringLiteral("Order more bolts"));
            w->SaveBttn->click();
            w->NotesTxt->setPlainText(QStringLiteral("typed, not saved"));
            w->CancelBttn->click();
            QCOMPARE(w->NotesTxt->toPlainText(), QStringLiteral("Order more bolts"));
            w->NotesTxt->setPlainText(QStringLiteral("left unsaved"));
        }
        std::unique_ptr<Navigation> again(s.open());
        QCOMPARE(again->NotesTxt->toPlainText(), QStringLiteral("Order more bolts"));
    }

    void eachTroubleshootingLinkShowsItsTopic()
    {
        Session s;
        std::unique_ptr<Navigation> w(s.open());
        QStringList headings;
        // Stands in for the user at each modal dialog: it notes the heading and answers Rejected,
        // so the link's handler can go on to the next topic.
        s.onModal = [&](QDialog& d) {
            auto* help = qobject_cast<shell::HelpForm*>(&d);
            headings << (help ? help->Label1->text() : QString());
            // QVERIFY returns without a value when it fails, which a lambda returning int cannot
            // do; the inner lambda gives it a void function to leave.
            if (help)
                [&] { QVERIFY(!help->RichTextBox1->toPlainText().isEmpty()); }();
            return int(QDialog::Rejected);
        };
        for (int i = 0; i < 6; ++i) {
            emit w->link("Trouble", i)->linkActivated(QStringLiteral("open"));
            // Links count from 0 and topics from 1: link 0 sets topic 1 and link 5 sets topic 6.
            QCOMPARE(s.state.HelpTopic, i + 1);
        }
        QCOMPARE(headings, reports::troubleshootingCaptions());
    }

    // Topic 7 is one past the six that the links reach. The form still opens under its title, with
    // heading and text empty and no message.
    void aTopicWithoutARowShowsNothing()
    {
        Session s;
        shell::HelpForm help(s.db(), 7);
        QCOMPARE(help.windowTitle(), QStringLiteral("Troubleshooting"));
        QVERIFY(help.Label1->text().isEmpty());
        QVERIFY(help.RichTextBox1->toPlainText().isEmpty());
        QVERIFY(s.messages.isEmpty());
    }
};

QTEST_MAIN(NavigationTest)
#include "tst_navigation.moc"
