// Times the save of a sale invoice of three lines and of a cash receipt
// settling an open invoice on the large scratch book: the checks (number
// free, date, lists, open balances) and the posting in one transaction.
//
//   bench_save [book.sqlite]
//
// The book is built on first use (about a minute) and kept for the next run
// when a file is named; without one it lives in a temporary folder.

#include "documents/cash_voucher/cashvoucher.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "shell/appstate.h"
#include "shell/signin.h"
#include "timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace kavri;

namespace {

// A cash receipt settling 1.00 of a customer's open invoice (a customer and
// one credit sale of his are saved first): the open documents read when the party is typed, the
// checks (the open balance among them) and the posting, each voucher typed
// before its clock starts.
void timeCashReceipt(db::Db& db, shell::AppState& state)
{
    const qint64 party = 12001990;
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel3 WHERE AccCode = ?"), {party}).toInt() == 0) {
        db.insert(QStringLiteral("AccLevel3"), {"AccCode", "AccName", "Level1ID", "Level2ID"},
                  {party, QStringLiteral("Bench Customer"), 120, 12001});
        state.reloadAccounts();
    }
    documents::SaleInvoice credit(db, state);
    credit.newDocument();
    credit.date = state.FYStartDate.addDays(150);
    credit.setPartyCode(QString::number(party));
    credit.acceptEdit(0, documents::SaleInvoice::ItemCodeCol, QStringLiteral("IT01200"));
    credit.acceptEdit(0, documents::SaleInvoice::QuantityCol, QStringLiteral("500"));
    credit.ComputeTotals();
    if (const Outcome o = credit.validate() ? credit.validate() : credit.post())
        largebook::print(QStringLiteral("cash receipt: no open invoice: %1").arg(o->text));
    documents::CashVoucher receipt(db, state, documents::tran::CashReceipt);
    const auto typeReceipt = [&] {
        receipt.newDocument();
        receipt.date = state.FYStartDate.addDays(200);
        receipt.setMoneyCode(QStringLiteral("10001001"));
        receipt.setPartyCode(QString::number(party));
        const QString number = receipt.PendingRst.value(0, u"DocNo").toString();
        receipt.acceptSettlementEdit(0, documents::SettlementLines::InvoiceNoCol, number);
        receipt.acceptSettlementEdit(0, documents::SettlementLines::TotalCol, QStringLiteral("1"));
    };
    bench::time(QStringLiteral("cash receipt: a party typed, its open invoices read"), [&] {
        typeReceipt();
        return QStringLiteral("%1 open invoices").arg(receipt.PendingRst.count());
    });
    QList<double> times;
    QString saved;
    for (int i = 0; i < 21; ++i) {
        typeReceipt();
        QElapsedTimer clock;
        clock.start();
        Outcome o = receipt.validate();
        if (!o)
            o = receipt.post();
        times << clock.nsecsElapsed() / 1e9;
        saved = o ? o->text : QStringLiteral("saved No. %1").arg(receipt.docNo);
    }
    std::sort(times.begin(), times.end());
    largebook::print(QStringLiteral("cash receipt: checks and save: %1, median %2 s, slowest %3 s")
                         .arg(saved)
                         .arg(times[10], 0, 'f', 4)
                         .arg(times.last(), 0, 'f', 4));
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
    timeCashReceipt(*db, state);
    return 0;
}
