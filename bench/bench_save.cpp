// Times the save of a sale invoice, a purchase bill, a delivery challan and a quotation of three
// lines, and of a cash receipt settling an open invoice,
// on the large scratch book: the checks (number free, date, lists) and the
// posting in one transaction.
//
//   bench_save [book.sqlite]
//
// The book is built on first use (about a minute) and kept for the next run
// when a file is named; without one it lives in a temporary folder.

#include "documents/cash_voucher/cashvoucher.h"
#include "documents/dispatch/dispatchdocument.h"
#include "documents/purchase/purchasebill.h"
#include "documents/quotation_order/quotationorder.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "shell/appstate.h"
#include "shell/signin.h"
#include "timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace kavri;

namespace {

// The save alone, 21 times: each document is typed before its clock starts.
void timeSaves(const QString& what, documents::DocumentModel& document, const std::function<void()>& type)
{
    QList<double> times;
    QString saved;
    for (int i = 0; i < 21; ++i) {
        type();
        QElapsedTimer clock;
        clock.start();
        const Outcome o = document.validate() ? document.validate() : document.post();
        times << clock.nsecsElapsed() / 1e9;
        saved = o ? o->text : QStringLiteral("saved No. %1").arg(document.docNo);
    }
    std::sort(times.begin(), times.end());
    largebook::print(QStringLiteral("%1: checks and save: %2, median %3 s, slowest %4 s")
                         .arg(what, saved)
                         .arg(times[10], 0, 'f', 4)
                         .arg(times.last(), 0, 'f', 4));
}

// A cash receipt settling 1.00 of a customer's open invoice (a customer and
// one credit sale of his are saved first): the open documents read when the
// party is typed, then the checks (the open balance among them) and the posting.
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
    timeSaves(QStringLiteral("cash receipt"), receipt, typeReceipt);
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
    timeSaves(QStringLiteral("sale invoice"), invoice, typeInvoice);
    documents::PurchaseBill bill(*db, state);
    timeSaves(QStringLiteral("purchase bill"), bill, [&] {
        bill.newDocument();
        bill.date = state.FYStartDate.addDays(100);
        bill.setPartyCode(QStringLiteral("21001001")); // the cash vendor: paid in full
        bill.edit(u"vendorInvoiceNo", QStringLiteral("V-%1").arg(bill.docNo));
        for (int row = 0; row < 3; ++row) {
            bill.acceptEdit(row, Col::ItemCodeCol, QStringLiteral("IT0%1").arg(1200 + row));
            bill.acceptEdit(row, Col::QuantityCol, QStringLiteral("2"));
        }
        bill.edit(u"received", bill.totals().netTotal);
    });
    bench::time(QStringLiteral("sale invoice: a new one proposed"), [&] {
        invoice.newDocument();
        return QStringLiteral("No. %1").arg(invoice.docNo);
    });

    documents::DispatchDocument challan(*db, state, documents::DispatchDocument::Kind::DeliveryChallan);
    const auto typeChallan = [&] {
        challan.newDocument();
        challan.date = state.FYStartDate.addDays(100);
        challan.setPartyCode(QStringLiteral("12001001"));
        for (int row = 0; row < 3; ++row) {
            challan.acceptEdit(row, Col::ItemCodeCol, QStringLiteral("IT0%1").arg(1200 + row));
            challan.acceptEdit(row, Col::QuantityCol, QStringLiteral("2"));
        }
    };
    // Each quantity asks the item's stock at the challan's location.
    bench::time(QStringLiteral("delivery challan: typing three lines"), [&] {
        typeChallan();
        return QStringLiteral("stock in hand %1").arg(challan.ItemStockInHand(0));
    });
    timeSaves(QStringLiteral("delivery challan"), challan, typeChallan);
    documents::QuotationOrder quotation(*db, state, documents::QuotationOrder::Kind::Quotation);
    timeSaves(QStringLiteral("quotation"), quotation, [&] {
        quotation.newDocument();
        quotation.date = state.FYStartDate.addDays(100);
        quotation.setPartyCode(QStringLiteral("12001001"));
        for (int row = 0; row < 3; ++row) {
            quotation.acceptEdit(row, Col::ItemCodeCol, QStringLiteral("IT0%1").arg(1200 + row));
            quotation.acceptEdit(row, Col::QuantityCol, QStringLiteral("2"));
        }
    });
    timeCashReceipt(*db, state);
    return 0;
}
