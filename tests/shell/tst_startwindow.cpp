#include "shell/bookdatabase.h"
#include "shell/keptsums.h"
#include "shell/startwindow.h"
#include "support/testbook.h"

#include <QLabel>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace kavri;

namespace {

// What the window said each time a start called it while it was shown.
struct Watched {
    QStringList said;
    int calls = 0;
};

shell::StartNote watching(shell::StartWindow& window, Watched& watched)
{
    return [&window, &watched](shell::StartWork work) {
        window.note(work);
        ++watched.calls;
        const QString text = window.findChild<QLabel*>(QStringLiteral("MsgLbl"))->text();
        if (window.isVisible() && (watched.said.isEmpty() || watched.said.last() != text))
            watched.said << text;
    };
}

} // namespace

// The counter that brings a book up to date says so on its screen, as the
// counters that wait for it do, and keeps the window drawn while the work
// goes on aside.
class StartWindowTest : public QObject {
    Q_OBJECT

private slots:
    void theCounterBringingTheBookUpToDateSaysSo()
    {
        test::TestBook book;
        test::makeEarlierForm(book);
        shell::StartWindow window;
        Watched watched;
        auto opened = shell::openBook(book.config(), shell::NewBook::MustExist, QStringLiteral("start"),
                                      watching(window, watched));
        QCOMPARE(watched.said, QStringList{shell::StartWindow::text(shell::StartWork::BringingUpToDate)});
        QVERIFY(watched.said.first().contains(QLatin1String("happens once")));
        QVERIFY(watched.said.first().contains(QLatin1String("Do not turn the computer off")));
        QVERIFY(opened->tableExists(QStringLiteral("AccountMonths")));
        QCOMPARE(shell::storedForm(*opened, QStringLiteral("version")), shell::programVersion());
    }

    // A counter that finds another one at it says so (the other may be on
    // this computer), then goes on once the lock is free.
    void aWaitingCounterSaysAnotherCopyIsAtIt()
    {
        test::TestBook book;
        test::makeEarlierForm(book);
        std::atomic<bool> holding{false};
        std::thread other([&] { // another copy in the middle of its upkeep, on a connection of its own
            auto db = book.openAnother();
            auto upkeep = shell::upkeepTransaction(*db);
            holding = true;
            QThread::msleep(800);
            upkeep.rollback();
        });
        while (!holding)
            QThread::msleep(10);
        shell::StartWindow window;
        Watched watched;
        auto opened = shell::openBook(book.config(), shell::NewBook::MustExist, QStringLiteral("waiting"),
                                      watching(window, watched));
        other.join();
        const QString waiting = shell::StartWindow::text(shell::StartWork::WaitingForAnother);
        QVERIFY2(watched.said.contains(waiting), qPrintable(watched.said.join(u'\n')));
        QVERIFY(waiting.contains(QLatin1String("on this computer or on another one")));
        QVERIFY(watched.calls > 3); // drawn again while it waited
        QVERIFY(opened->tableExists(QStringLiteral("AccountMonths")));
    }

    // The work cannot be stopped half way: neither Escape nor the close box
    // closes the window.
    void neitherEscapeNorTheCloseBoxClosesIt()
    {
        shell::StartWindow window;
        window.note(shell::StartWork::BringingUpToDate);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(window.isVisible());
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
    }

    // A sound book: nothing to do, nothing shown.
    void aSoundBookShowsNothing()
    {
        test::TestBook book;
        shell::StartWindow window;
        Watched watched;
        shell::openBook(book.config(), shell::NewBook::MustExist, QStringLiteral("sound"), watching(window, watched));
        QCOMPARE(watched.calls, 0);
        QVERIFY(!window.isVisible());
    }
};

KAVRI_TEST_MAIN(StartWindowTest)
#include "tst_startwindow.moc"
