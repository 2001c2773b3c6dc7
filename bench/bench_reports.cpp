// Times the trial balance and the account ledger on the large scratch book:
// one year's trial balance in both forms with its cut-off, the closing-stock
// rewrite every trial balance starts with, and pages of the busiest
// account's ledger (the first, one in the middle of the year read on its
// own, and one after the page before it), with and without a balance brought
// forward; then every page of that ledger read in turn, to show that the
// memory the ledger holds does not grow with the account.
//
//   bench_reports [book.sqlite]
//
// The book is built on first use (a few minutes) and kept for the next run
// when a file is named; without one it lives in a temporary folder.

#include "reports/ledgers/accountledger.h"
#include "reports/ledgers/closingstock.h"
#include "reports/ledgers/trialbalance.h"
#include "shell/appstate.h"
#include "shell/signin.h"
#include "timing.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace kavri;
using reports::AccountLedger;
using reports::TrialBalance;

namespace {

// The resident memory of this process, in MB.
double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

QString trialBalance(db::Db& db, const shell::AppState& state, const QDate& from, const QDate& to)
{
    TrialBalance tb(db, state);
    TrialBalance::Request r;
    r.from = from;
    r.to = to;
    tb.refresh(r);
    return QStringLiteral("%1 rows in six columns, %2 in two, debits %3 = credits %4")
        .arg(tb.sixColumnRows().count())
        .arg(tb.twoColumnRows().count())
        .arg(tb.twoColumnDebit(), 0, 'f', 2)
        .arg(tb.twoColumnCredit(), 0, 'f', 2);
}

// A new ledger window's work: the ledger shown, then the page holding `row`.
QString ledgerPage(db::Db& db, const shell::AppState& state, qint64 account, bool period, const QDate& from, int row)
{
    AccountLedger ledger(db, state);
    ledger.show({account, QString(), period, from, state.FYEndDate});
    const QVariant balance = ledger.rows().value(row, u"Balance");
    return QStringLiteral("%1 lines, row %2 balance %3 %4")
        .arg(ledger.lineCount())
        .arg(row)
        .arg(balance.toDouble(), 0, 'f', 2)
        .arg(ledger.rows().value(row, u"Status").toString());
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;
    auto db = largebook::open(argc > 1 ? QString::fromLocal8Bit(argv[1])
                                       : scratch.filePath(QStringLiteral("bench.sqlite")));
    shell::AppState state;
    shell::SignIn(*db).fillState(1, 1, state);
    state.KRVTconn = db.get();
    const qint64 busiest = largebook::BusiestAccount;
    const QDate midYear(2027, 1, 1);

    bench::time(QStringLiteral("closing stock rewritten for the year's last day"), [&] {
        const Outcome refused = reports::UpdateClosingStock(*db, state, state.FYEndDate);
        return refused ? refused->text : QStringLiteral("written");
    });
    bench::time(QStringLiteral("trial balance, both forms, the whole year"),
                [&] { return trialBalance(*db, state, state.FYStartDate, state.FYEndDate); });
    bench::time(QStringLiteral("trial balance, both forms, from 1 January to 31 March"),
                [&] { return trialBalance(*db, state, midYear, QDate(2027, 3, 31)); });
    bench::time(QStringLiteral("trial balance command: closing stock, then both forms"), [&] {
        reports::UpdateClosingStock(*db, state, QDate(2027, 3, 31));
        return trialBalance(*db, state, state.FYStartDate, QDate(2027, 3, 31));
    });

    bench::time(QStringLiteral("ledger of the busiest account, whole year, first page"),
                [&] { return ledgerPage(*db, state, busiest, false, {}, 0); });
    bench::time(QStringLiteral("ledger of the busiest account, whole year, page at row 40,000"),
                [&] { return ledgerPage(*db, state, busiest, false, {}, 40000); });
    bench::time(QStringLiteral("ledger of the busiest account, whole year, last page"),
                [&] { return ledgerPage(*db, state, busiest, false, {}, 79000); });
    bench::time(QStringLiteral("ledger of the busiest account, from 1 January (brought forward), first page"),
                [&] { return ledgerPage(*db, state, busiest, true, midYear, 0); });
    bench::time(QStringLiteral("ledger of the busiest account, from 1 January, page at row 20,000"),
                [&] { return ledgerPage(*db, state, busiest, true, midYear, 20000); });
    bench::time(QStringLiteral("ledger of a customer, whole year, first page"),
                [&] { return ledgerPage(*db, state, 12001002, false, {}, 0); });
    {
        AccountLedger ledger(*db, state);
        ledger.show({busiest, QString(), false, {}, {}});
        int row = 30000;
        ledger.rows().value(row, u"Balance");
        bench::time(QStringLiteral("ledger of the busiest account, the next page scrolled to"), [&] {
            row += reports::PagedRows::PageSize;
            return QStringLiteral("row %1 balance %2")
                .arg(row)
                .arg(ledger.rows().value(row, u"Balance").toDouble(), 0, 'f', 2);
        });
    }

    // Every page of the year read in turn, as a grid scrolled from top to bottom.
    AccountLedger ledger(*db, state);
    ledger.show({busiest, QString(), false, {}, {}});
    ledger.rows().value(0, u"Balance");
    const double before = residentMegabytes();
    QElapsedTimer clock;
    clock.start();
    for (int row = 0; row < ledger.lineCount(); ++row)
        ledger.rows().value(row, u"Balance");
    largebook::print(QStringLiteral("every page of the busiest account's %1 lines read in %2 s; memory %3 MB before, "
                                    "%4 MB after, %5 pages kept")
                         .arg(ledger.lineCount())
                         .arg(clock.nsecsElapsed() / 1e9, 0, 'f', 2)
                         .arg(before, 0, 'f', 1)
                         .arg(residentMegabytes(), 0, 'f', 1)
                         .arg(static_cast<reports::PagedRows&>(ledger.rows()).keptPages()));
    return 0;
}
