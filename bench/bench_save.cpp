// Times the save of a sale invoice of three lines on the large scratch book:
// the checks (number free, date, lists) and the posting in one transaction.
//
//   bench_save [book.sqlite]
//
// The book is built on first use (about a minute) and kept for the next run
// when a file is named; without one it lives in a temporary folder.

#include "documents/sale_invoice/saleinvoice.h"
#include "shell/appstate.h"
#include "shell/signin.h"
#include "timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace kavri;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;
    auto db = largebook::open(argc > 1 ? QString::fromLocal8Bit(argv[1])
                                       : scratch.filePath(QStringLiteral("bench.sqlite")));
    shell::AppState state;
    shell::SignIn(*db).fillState(1, 1, state);
    state.KRVTconn = db.get();
    state.reloadAccounts();
    state.reloadItems();
    documents::SaleInvoice invoice(*db, state);
    using Col = documents::SaleInvoice::Column;
    const auto typeInvoice = [&] {
        invoice.newDocument();
        invoice.date = state.FYStartDate.addDays(100);
        invoice.setPartyCode(QStringLiteral("12001001"));
        for (int row = 0; row < 3; ++row) {
            invoice.acceptEdit(row, Col::ItemCodeCol, QStringLiteral("IT0%1").arg(1200 + row));
            invoice.acceptEdit(row, Col::QuantityCol, QStringLiteral("2"));
        }
    };
    bench::time(QStringLiteral("sale invoice: typing three lines"), [&] {
        typeInvoice();
        return QStringLiteral("net total %1").arg(invoice.totals().netTotal);
    });
    // The save alone: each invoice is typed before its clock starts.
    QList<double> times;
    QString saved;
    for (int i = 0; i < 21; ++i) {
        typeInvoice();
        QElapsedTimer clock;
        clock.start();
        const Outcome o = invoice.validate() ? invoice.validate() : invoice.post();
        times << clock.nsecsElapsed() / 1e9;
        saved = o ? o->text : QStringLiteral("saved No. %1").arg(invoice.docNo);
    }
    std::sort(times.begin(), times.end());
    largebook::print(QStringLiteral("sale invoice: checks and save: %1, median %2 s, slowest %3 s")
                         .arg(saved)
                         .arg(times[10], 0, 'f', 4)
                         .arg(times.last(), 0, 'f', 4));
    bench::time(QStringLiteral("sale invoice: a new one proposed"), [&] {
        invoice.newDocument();
        return QStringLiteral("No. %1").arg(invoice.docNo);
    });
    return 0;
}
