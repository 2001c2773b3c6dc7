// A print of many ledgers whose PostgreSQL server goes away while its pages
// are laid out behind the preview, and comes back: a server of this test's
// own, stopped and started.
#include "platform/report/preview.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"
#include "reports/ledgerbook.h"
#include "reports/ledgers/manyledgers.h"
#include "reports/ledgers/printledgers.h"
#include "support/ownserver.h"
#include "support/printedpages.h"

#include <QTimer>
#include <QtTest>

using namespace kavri;

namespace {

// The user, asked whether to lay the print out again, waits for the server
// to be back and answers Yes.
struct WaitingUser : MessageRecorder {
    std::function<void()> beforeAnswering;

    using MessageRecorder::confirm;
    bool confirm(const QString& title, const QString& text, Icon icon) override
    {
        if (beforeAnswering)
            beforeAnswering();
        return MessageRecorder::confirm(title, text, icon);
    }
};

} // namespace

class LostServerPrintTest : public QObject {
    Q_OBJECT

    test::OwnServer server;

private slots:
    void initTestCase()
    {
        if (!server.start())
            QSKIP("no PostgreSQL server to start (tools/pg-test-cluster.sh)");
        server.useForTestBooks();
    }

    // The server stopped after the first page: the preview read "(laying
    // out)" for good, Print and Save as PDF never enabled. It asks, saying
    // the server does not answer; once it is back, Yes lays the print out
    // whole, on a new connection, as a print made then.
    void aPrintTheServerStopsIsLaidOutWholeOnceItIsBack()
    {
        test::LedgerBook b;
        for (int i = 0; i < 300; ++i)
            b.post(41, QDate(2026, 8, 1).addDays(i % 200), {b.dr(b.Cash, 10 + i), b.cr(b.Sales, 10 + i)});
        reports::ManyLedgers ledgers(b.db(), b.state);
        reports::ManyLedgers::Request all;
        all.from = b.state.FYStartDate;
        all.to = b.state.FYEndDate;
        const QDate today(2026, 9, 1);
        report::Report print = reports::accountLedgersPrint(b.state, ledgers, all, false, today);
        // Stored and read a month of lines at a time, as a busy book's
        // accounts are, so that the server goes while rows are still to come.
        print.batches = ledgers.printBatches(all, 50);

        WaitingUser user;
        user.answer(Messages::Answer::Yes);
        user.answer(Messages::Answer::No); // asked again, the user gives up
        bool resumed = false;
        user.beforeAnswering = [&] { resumed = resumed || server.run("resume"); };
        bool halted = false;
        bool whole = false;
        QStringList previewed;
        WindowHost host;
        host.setModalRunner([&](QDialog& dialog) {
            auto* preview = qobject_cast<report::ReportPreview*>(&dialog);
            QTimer watch;
            QObject::connect(&watch, &QTimer::timeout, preview, [&] {
                if (!halted && preview->laidOut() > 0)
                    halted = server.run("halt");
            });
            watch.start(0);
            preview->show();
            whole = QTest::qWaitFor([&] { return preview->complete() || !preview->isVisible(); }, 60000)
                    && preview->complete();
            if (whole)
                previewed = test::placesAndTexts(preview->pages());
            return int(QDialog::Rejected);
        });
        report::showPreview(host, print, user);
        if (!resumed)
            server.run("resume");
        QVERIFY(halted);
        QVERIFY(resumed);
        QCOMPARE(user.shown().size(), 1);
        QCOMPARE(user.last().title, QStringLiteral("Cannot Print"));
        QVERIFY2(user.last().text.contains(QLatin1String("The database server does not answer")),
                 qPrintable(user.last().text));
        QVERIFY(whole);
        reports::ManyLedgers again(b.db(), b.state);
        const report::PageModel madeNow = reports::accountLedgersPrint(b.state, again, all, false, today).pages();
        QVERIFY(madeNow.pages.size() > 10);
        QCOMPARE(previewed, test::placesAndTexts(madeNow));
    }
};

KAVRI_TEST_MAIN(LostServerPrintTest)
#include "tst_lostserverprint.moc"
