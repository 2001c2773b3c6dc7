// The save of one document of each type (a sale invoice of twenty lines, a
// purchase bill, a quotation, settling vouchers, a counter sale, a journal
// voucher, ...), the scan of one item at the counter and the opening of a
// saved invoice, in the signed-in year: the checks (number free, date,
// lists) and the posting in one transaction.

#include "documents/adjustments/transfer.h"
#include "documents/bank_voucher/bankvoucher.h"
#include "documents/cash_voucher/cashvoucher.h"
#include "documents/dispatch/dispatchdocument.h"
#include "documents/journal/journalvoucher.h"
#include "documents/production/production.h"
#include "documents/pos_return/posinvoice.h"
#include "documents/pos_return/salereturn.h"
#include "documents/purchase/purchasebill.h"
#include "documents/purchase_order/purchaseconversions.h"
#include "documents/purchase_order/purchaseorder.h"
#include "documents/quotation_order/quotationorder.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "platform/db/sqlitelocks.h"
#include "bench.h"

#include <QElapsedTimer>

#include <latch>
#include <mutex>
#include <thread>

namespace kavri::bench {

namespace {

// How many item codes the cases type: thirty lines of a counter sale and a
// product besides.
constexpr int CodesTyped = 31;

// The book's goods (its items that are no service) the cases type, as many
// as it has up to CodesTyped: those of a weighted-average cost first, in
// code order from IT01200 (the codes the figures were first taken with),
// then the others.
QStringList typedCodes(db::Db& db)
{
    const db::RowSet rows = db.rows(QStringLiteral("SELECT ItemCode FROM StockLevel3 WHERE lower(COALESCE(CatID, '')) <> ?"
                                                   " ORDER BY CASE WHEN ValuationType = 1 THEN 0 ELSE 1 END,"
                                                   " CASE WHEN ItemCode >= 'IT01200' THEN 0 ELSE 1 END, ItemCode"
                                                   " LIMIT %1").arg(CodesTyped),
                                    {QStringLiteral("service")});
    QStringList codes;
    for (int i = 0; i < rows.count(); ++i)
        codes << rows.value(i, u"ItemCode").toString();
    return codes;
}

// The code of the n-th line typed: the book's goods in turn, again from the
// first where it holds fewer than the lines typed (never none: the cases
// that type goods run only on a book that has some).
QString code(const QStringList& codes, int n)
{
    return codes.at(n % codes.size());
}

// The first open document's number, or an empty one (refused as such).
QString firstOpen(const db::RowSet& open, QStringView column)
{
    return open.count() > 0 ? open.value(0, column).toString() : QString();
}

// The pages a SQLite book's connection has written so far (its commits'
// pages of the log); none on a server, or inside the run's one transaction.
qint64 pagesWritten(const Book& book)
{
    return book.db.engine() == db::Engine::Sqlite ? db::sqlitePagesWritten(book.db.handle()) : 0;
}

// The save alone, 21 times: each document is typed before its clock starts.
// On a SQLite book, also the log's pages a save wrote, on average.
void timeSaves(const Book& book, const QString& what, documents::DocumentModel& document, const std::function<void()>& type)
{
    if (!wanted(book, what + QStringLiteral(": checks and save")))
        return;
    QList<double> times;
    QString saved;
    qint64 pages = 0;
    for (int i = 0; i < 21; ++i) {
        type();
        const qint64 before = pagesWritten(book);
        QElapsedTimer clock;
        clock.start();
        const Outcome o = document.validate() ? document.validate() : document.post();
        times << clock.nsecsElapsed() / 1e9;
        pages += pagesWritten(book) - before;
        saved = o ? QStringLiteral("refused: %1").arg(o->text) : QStringLiteral("saved No. %1").arg(document.docNo);
    }
    if (pages > 0)
        saved += QStringLiteral(", %1 pages of log a save").arg(pages / 21);
    report(book, what + QStringLiteral(": checks and save"), times, saved);
}

// A cash receipt settling 1.00 of a customer's open invoice (a customer and
// one credit sale of his are saved first): the open documents read when the
// party is typed, then the checks (the open balance among them) and the posting.
void timeCashReceipt(const Book& book, db::Db& db, shell::AppState& state, const QStringList& codes)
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
    credit.acceptEdit(0, documents::SaleInvoice::ItemCodeCol, code(codes, 0));
    credit.acceptEdit(0, documents::SaleInvoice::QuantityCol, QStringLiteral("500"));
    credit.ComputeTotals();
    if (const Outcome o = credit.validate() ? credit.validate() : credit.post()) {
        largebook::print(QStringLiteral("cash receipt: refused, no open invoice to settle: %1").arg(o->text));
        return;
    }
    documents::CashVoucher receipt(db, state, documents::tran::CashReceipt);
    const auto typeReceipt = [&] {
        receipt.newDocument();
        receipt.date = state.FYStartDate.addDays(200);
        receipt.setMoneyCode(QStringLiteral("10001001"));
        receipt.setPartyCode(QString::number(party));
        const QString number = firstOpen(receipt.PendingRst, u"DocNo");
        receipt.acceptSettlementEdit(0, documents::SettlementLines::InvoiceNoCol, number);
        receipt.acceptSettlementEdit(0, documents::SettlementLines::TotalCol, QStringLiteral("1"));
    };
    time(book, QStringLiteral("cash receipt: a party typed, its open invoices read"), [&] {
        typeReceipt();
        return QStringLiteral("%1 open invoices").arg(receipt.PendingRst.count());
    });
    timeSaves(book, QStringLiteral("cash receipt"), receipt, typeReceipt);
    // The same for parties with years of settled invoices behind them.
    for (const auto& [who, code] : {std::pair{QStringLiteral("the walk-in customer"), qint64(12001001)},
                                    std::pair{QStringLiteral("the busiest customer"), busiestCustomer(book)}}) {
        time(book, QStringLiteral("cash receipt: %1 typed, his open invoices read").arg(who), [&] {
            receipt.newDocument();
            receipt.setMoneyCode(QStringLiteral("10001001"));
            receipt.setPartyCode(QString::number(code));
            return QStringLiteral("%1 open invoices, balance %2").arg(receipt.PendingRst.count()).arg(receipt.partyBalanceShown);
        });
    }
}

// A counter sale of thirty scanned lines, paid in full: each scan fills a
// line and reads the item's stock in hand, as the grid and the stock box do.
void timeCounterSale(const Book& book, db::Db& db, shell::AppState& state, const QStringList& codes)
{
    using Col = documents::ItemDocument::Column;
    documents::PosInvoice sale(db, state);
    sale.newDocument();
    time(book, QStringLiteral("counter: one item scanned, its line and stock in hand shown"), [&] {
        sale.acceptEdit(0, Col::ItemCodeCol, code(codes, 10));
        const double inHand = sale.ItemStockInHand(0);
        return QStringLiteral("stock in hand %1, stock box %2").arg(inHand).arg(sale.itemHistory(code(codes, 10)).balance);
    });
    timeSaves(book, QStringLiteral("counter sale of 30 lines"), sale, [&] {
        sale.newDocument();
        sale.date = state.FYStartDate.addDays(100);
        for (int row = 0; row < 30; ++row)
            sale.acceptEdit(row, Col::ItemCodeCol, code(codes, row));
        sale.setTendered(sale.totals().netTotal);
    });
}

// A return of one item against a customer's credit sale, on credit.
void timeSaleReturn(const Book& book, db::Db& db, shell::AppState& state, const QStringList& codes)
{
    using Col = documents::ItemDocument::Column;
    const qint64 party = 12001990; // saved with its credit sale by timeCashReceipt
    const QString invoiceNo = db.scalar(QStringLiteral("SELECT MAX(DocNo) FROM Transactions WHERE TranType = 32 AND FYID = ?"
                                                       " AND PartyCode2 = ?"), {state.CurrentFYID, party}).toString();
    documents::SaleReturn creditNote(db, state);
    timeSaves(book, QStringLiteral("sale return"), creditNote, [&] {
        creditNote.newDocument();
        creditNote.date = state.FYStartDate.addDays(200);
        creditNote.setPartyCode(QString::number(party));
        creditNote.edit(u"invoiceNo", invoiceNo);
        creditNote.acceptEdit(0, Col::ItemCodeCol, code(codes, 0));
        creditNote.acceptEdit(0, Col::QuantityCol, QStringLiteral("0.01"));
    });
}

// An account of the book, added when the book has none of that code.
void ensureAccount(db::Db& db, shell::AppState& state, qint64 code, const QString& name)
{
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel3 WHERE AccCode = ?"), {code}).toInt() > 0)
        return;
    db.insert(QStringLiteral("AccLevel3"), {"AccCode", "AccName", "Level1ID", "Level2ID"},
              {code, name, code / 100000, code / 1000});
    state.reloadAccounts();
}

// A purchase order of three lines for a vendor on credit: its checks and
// save; then the conversion of a saved order into a purchase bill (the
// bill's own checks and postings and the order's back-reference in one
// transaction), each order saved before its clock starts.
void timePurchaseOrder(const Book& book, db::Db& db, shell::AppState& state, const QStringList& codes)
{
    using Col = documents::ItemDocument::Column;
    const qint64 vendor = 21001991;
    ensureAccount(db, state, vendor, QStringLiteral("Bench Supplier"));
    documents::PurchaseOrder order(db, state);
    const auto typeOrder = [&] {
        order.newDocument();
        order.date = state.FYStartDate.addDays(100);
        order.setPartyCode(QString::number(vendor));
        for (int row = 0; row < 3; ++row) {
            order.acceptEdit(row, Col::ItemCodeCol, code(codes, row));
            order.acceptEdit(row, Col::QuantityCol, QStringLiteral("2"));
        }
    };
    timeSaves(book, QStringLiteral("purchase order"), order, typeOrder);
    if (!wanted(book, QStringLiteral("purchase order into a bill")))
        return;
    QList<double> times;
    QString made;
    for (int i = 0; i < 5; ++i) {
        typeOrder();
        if (Outcome o = order.validate() ? order.validate() : order.post()) {
            made = o->text;
            break;
        }
        documents::ConvertedDocument bill;
        QElapsedTimer clock;
        clock.start();
        const Outcome o = documents::convertPurchaseDocument(db, state, documents::tran::PurchaseOrder,
                                                             order.LastSavedTranNo, documents::tran::PurchaseBill, &bill,
                                                             QStringLiteral("V%1").arg(order.LastSavedTranNo));
        times << clock.nsecsElapsed() / 1e9;
        made = o ? o->text : QStringLiteral("bill No. %1").arg(bill.docNo);
    }
    if (times.isEmpty()) {
        largebook::print(QStringLiteral("purchase order into a bill: %1").arg(made));
        return;
    }
    report(book, QStringLiteral("purchase order into a bill"), times, made);
}

// A bank payment by cheque settling 1.00 of a vendor's open bill (a vendor,
// a bank and one credit bill of his are saved first): the open bills read
// when the party is typed, then the checks and the posting.
void timeBankPayment(const Book& book, db::Db& db, shell::AppState& state, const QStringList& codes)
{
    const qint64 vendor = 21001990, bank = 11001990;
    ensureAccount(db, state, vendor, QStringLiteral("Bench Vendor"));
    ensureAccount(db, state, bank, QStringLiteral("Bench Bank"));
    documents::PurchaseBill credit(db, state);
    credit.newDocument();
    credit.date = state.FYStartDate.addDays(150);
    credit.setPartyCode(QString::number(vendor));
    credit.edit(u"vendorInvoiceNo", QStringLiteral("BENCH-%1").arg(credit.docNo));
    credit.acceptEdit(0, documents::ItemDocument::ItemCodeCol, code(codes, 0));
    credit.acceptEdit(0, documents::ItemDocument::QuantityCol, QStringLiteral("500"));
    credit.acceptEdit(0, documents::ItemDocument::RateCol, QStringLiteral("10"));
    credit.ComputeTotals();
    if (const Outcome o = credit.validate() ? credit.validate() : credit.post()) {
        largebook::print(QStringLiteral("bank payment: refused, no open bill to settle: %1").arg(o->text));
        return;
    }
    documents::BankVoucher payment(db, state, documents::tran::BankPayment);
    const auto typePayment = [&] {
        payment.newDocument();
        payment.date = state.FYStartDate.addDays(200);
        payment.setMoneyCode(QString::number(bank));
        payment.setPartyCode(QString::number(vendor));
        payment.edit(u"chequeNo", QStringLiteral("CHQ-%1").arg(payment.docNo));
        const QString number = firstOpen(payment.PendingRst, u"VendorInvNo");
        payment.acceptSettlementEdit(0, documents::SettlementLines::InvoiceNoCol, number);
        payment.acceptSettlementEdit(0, documents::SettlementLines::TotalCol, QStringLiteral("1"));
    };
    time(book, QStringLiteral("bank payment: a party typed, its open bills read"), [&] {
        typePayment();
        return QStringLiteral("%1 open bills").arg(payment.PendingRst.count());
    });
    timeSaves(book, QStringLiteral("bank payment"), payment, typePayment);
}

// Twenty lines for the party typed into a sale invoice: the typing every
// twenty-line sale of the group shares.
void typeTwentyLines(documents::SaleInvoice& invoice, const shell::AppState& state, const QStringList& codes)
{
    using Col = documents::SaleInvoice::Column;
    invoice.newDocument();
    invoice.date = state.FYStartDate.addDays(100);
    invoice.setPartyCode(QStringLiteral("12001002")); // on credit
    for (int row = 0; row < 20; ++row) {
        invoice.acceptEdit(row, Col::ItemCodeCol, code(codes, 1 + row));
        invoice.acceptEdit(row, Col::QuantityCol, QStringLiteral("2"));
    }
}

// Five counters saving twenty-line sales into the book at once, each a
// connection of its own signed in as a copy of the program is, each sale
// typed before its clock starts: every save's time from its checks to its
// commit, the median and the slowest of all of them, and how many went
// through. Not in a run rolled back, whose one transaction holds the book.
void timeFiveCounters(const Book& book, const QStringList& codes)
{
    const QString what = QStringLiteral("five counters at once: twenty-line sales, each save");
    if (!wanted(book, what))
        return;
    if (book.rolledBack) {
        largebook::print(what + QStringLiteral(": not run rolled back (the run's transaction holds the book)"));
        return;
    }
    constexpr int Counters = 5, SavesEach = 20;
    std::mutex lock;
    QList<double> times;
    QStringList refusals;
    int saved = 0;
    std::latch ready(Counters);
    std::vector<std::thread> counters;
    for (int c = 0; c < Counters; ++c) {
        counters.emplace_back([&] {
            bool arrived = false;
            try {
                const auto db = largebook::openExisting(book.place, false);
                shell::AppState state = largebook::signedIn(*db, book.state.CurrentFYID);
                documents::SaleInvoice invoice(*db, state);
                arrived = true;
                ready.arrive_and_wait(); // all signed in: they save at once
                for (int i = 0; i < SavesEach; ++i) {
                    typeTwentyLines(invoice, state, codes);
                    QElapsedTimer clock;
                    clock.start();
                    const Outcome o = invoice.validate() ? invoice.validate() : invoice.post();
                    const double seconds = clock.nsecsElapsed() / 1e9;
                    const std::lock_guard<std::mutex> held(lock);
                    times << seconds;
                    if (o)
                        refusals << o->text;
                    else
                        ++saved;
                }
            } catch (const std::exception& e) {
                if (!arrived)
                    ready.count_down();
                const std::lock_guard<std::mutex> held(lock);
                refusals << QString::fromLocal8Bit(e.what());
            }
        });
    }
    for (std::thread& counter : counters)
        counter.join();
    if (times.isEmpty()) {
        largebook::print(what + QStringLiteral(": %1").arg(refusals.value(0)));
        return;
    }
    report(book, what, times,
           QStringLiteral("%1 of %2 saved%3").arg(saved).arg(Counters * SavesEach)
               .arg(refusals.isEmpty() ? QString() : QStringLiteral("; refused: ") + refusals.first()));
}

// Two debits and two credits of accounts of the chart, typed by code.
void timeJournal(const Book& book, db::Db& db, shell::AppState& state)
{
    documents::JournalVoucher journal(db, state);
    using Side = documents::DoubleEntryLines::Column;
    timeSaves(book, QStringLiteral("journal voucher"), journal, [&] {
        journal.newDocument();
        journal.date = state.FYStartDate.addDays(100);
        const QList<std::pair<const char*, Side>> lines = {
            {"10001001", Side::DebitCol}, {"12001002", Side::DebitCol}, {"40001001", Side::CreditCol}, {"21001002", Side::CreditCol}};
        for (int row = 0; row < lines.size(); ++row) {
            journal.lines.acceptEdit(row, Side::AccCodeCol, QString::fromLatin1(lines[row].first));
            journal.lines.acceptEdit(row, lines[row].second, QStringLiteral("125.50"));
        }
    });
}

// The cases of documents with item lines, typing the book's goods.
void itemSaves(Book& book, const QStringList& codes)
{
    db::Db* db = &book.db;
    shell::AppState& state = book.state;
    documents::SaleInvoice invoice(*db, state);
    using Col = documents::SaleInvoice::Column;
    const auto typeInvoice = [&] { typeTwentyLines(invoice, state, codes); };
    time(book, QStringLiteral("sale invoice: typing twenty lines"), [&] {
        typeInvoice();
        return QStringLiteral("net total %1").arg(invoice.totals().netTotal);
    });
    timeSaves(book, QStringLiteral("sale invoice of twenty lines"), invoice, typeInvoice);
    const qint64 saved = invoice.LastSavedTranNo;
    time(book, QStringLiteral("sale invoice: a saved one opened"), [&] {
        documents::SaleInvoice shown(*db, state);
        const Outcome o = shown.open(saved);
        return o ? o->text : QStringLiteral("No. %1, net total %2").arg(shown.docNo).arg(shown.totals().netTotal);
    });
    documents::PurchaseBill bill(*db, state);
    timeSaves(book, QStringLiteral("purchase bill"), bill, [&] {
        bill.newDocument();
        bill.date = state.FYStartDate.addDays(100);
        bill.setPartyCode(QStringLiteral("21001001")); // the cash vendor: paid in full
        bill.edit(u"vendorInvoiceNo", QStringLiteral("V-%1").arg(bill.docNo));
        for (int row = 0; row < 3; ++row) {
            bill.acceptEdit(row, Col::ItemCodeCol, code(codes, row));
            bill.acceptEdit(row, Col::QuantityCol, QStringLiteral("2"));
        }
        bill.edit(u"received", bill.totals().netTotal);
    });
    time(book, QStringLiteral("sale invoice: a new one proposed"), [&] {
        invoice.newDocument();
        return QStringLiteral("No. %1").arg(invoice.docNo);
    });

    documents::DispatchDocument challan(*db, state, documents::DispatchDocument::Kind::DeliveryChallan);
    const auto typeChallan = [&] {
        challan.newDocument();
        challan.date = state.FYStartDate.addDays(100);
        challan.setPartyCode(QStringLiteral("12001001"));
        for (int row = 0; row < 3; ++row) {
            challan.acceptEdit(row, Col::ItemCodeCol, code(codes, row));
            challan.acceptEdit(row, Col::QuantityCol, QStringLiteral("2"));
        }
    };
    // Each quantity asks the item's stock at the challan's location.
    time(book, QStringLiteral("delivery challan: typing three lines"), [&] {
        typeChallan();
        return QStringLiteral("stock in hand %1").arg(challan.ItemStockInHand(0));
    });
    timeSaves(book, QStringLiteral("delivery challan"), challan, typeChallan);
    documents::QuotationOrder quotation(*db, state, documents::QuotationOrder::Kind::Quotation);
    timeSaves(book, QStringLiteral("quotation"), quotation, [&] {
        quotation.newDocument();
        quotation.date = state.FYStartDate.addDays(100);
        quotation.setPartyCode(QStringLiteral("12001001"));
        for (int row = 0; row < 3; ++row) {
            quotation.acceptEdit(row, Col::ItemCodeCol, code(codes, row));
            quotation.acceptEdit(row, Col::QuantityCol, QStringLiteral("2"));
        }
    });
    // A transfer writes each line twice: out of one location, into another.
    documents::Transfer transfer(*db, state);
    timeSaves(book, QStringLiteral("inventory transfer"), transfer, [&] {
        transfer.newDocument();
        transfer.date = state.FYStartDate.addDays(100);
        for (int row = 0; row < 3; ++row) {
            transfer.stock.acceptEdit(row, Col::ItemCodeCol, code(codes, row));
            transfer.stock.acceptEdit(row, Col::QuantityCol, QStringLiteral("2"));
        }
    });
    timePurchaseOrder(book, *db, state, codes);

    // A production voucher: three components out, the product in at their cost.
    documents::Production production(*db, state);
    timeSaves(book, QStringLiteral("production voucher"), production, [&] {
        production.newDocument();
        production.date = state.FYStartDate.addDays(120);
        for (int row = 0; row < 3; ++row) {
            production.components.acceptEdit(row, Col::ItemCodeCol, code(codes, row));
            production.components.acceptEdit(row, Col::QuantityCol, QStringLiteral("2"));
            production.components.acceptEdit(row, Col::RateCol, QStringLiteral("10"));
        }
        production.product.acceptEdit(0, Col::ItemCodeCol, code(codes, CodesTyped - 1));
        production.product.acceptEdit(0, Col::QuantityCol, QStringLiteral("3"));
        production.product.acceptEdit(0, Col::RateCol, QStringLiteral("20"));
    });
    timeCashReceipt(book, *db, state, codes);
    timeBankPayment(book, *db, state, codes);
    timeCounterSale(book, *db, state, codes);
    timeSaleReturn(book, *db, state, codes);
}

// A book without goods has no figures of documents with item lines to give:
// those cases are not timed (a document without lines is not what they time).
void saves(Book& book)
{
    const QStringList codes = typedCodes(book.db);
    if (codes.isEmpty())
        largebook::print(QStringLiteral("save: the book holds no goods (items that are no service) to type: the cases"
                                        " of documents with item lines are not timed"));
    else if (codes.size() < CodesTyped)
        largebook::print(QStringLiteral("save: the book holds %1 goods of the %2 the cases type: they are typed again"
                                        " in turn").arg(codes.size()).arg(CodesTyped));
    if (!codes.isEmpty())
        itemSaves(book, codes);
    timeJournal(book, book.db, book.state);
    if (!codes.isEmpty())
        timeFiveCounters(book, codes);
}

const Group group(20, QStringLiteral("save"), saves);

} // namespace

} // namespace kavri::bench
