/*
 * Ten threads save sale invoices into one book, each over its own connection and its own state,
 * and tally how every save ended. Once they are joined, the main thread checks the tallies and
 * then counts rows in the book, so a save that reported success but wrote only part of itself
 * shows up as well.
 */
#include "documents/sale_invoice/saleinvoice.h"
#include "platform/db/db.h"
#include "shell/appstate.h"
#include "shell/signin.h"
#include "support/postdocument.h"
#include "support/signedinbook.h"

#include <QtTest>

#include <atomic>
#include <thread>

using namespace kavri;
using namespace kavri::documents;
using namespace kavri::test;

// Ten counters saving sale invoices into one book at the same moment, each
// leaving the number proposed: every save is written whole under a number of
// its own, none is refused.
class ConcurrentInvoicesTest : public QObject {
    Q_OBJECT

private slots:
    void everySaveIsWholeUnderItsOwnNumber()
    {
        test::SignedInBook t;
        test::addItem(t.db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
        test::addParty(t.db(), 12001002, QStringLiteral("Star Traders"));
        // Test macros return from the function they stand in, so the threads only count, in
        // atomics, and the main thread compares afterwards.
        std::atomic<int> saved{0}, refused{0}, failed{0};
        std::vector<std::thread> counters;
        constexpr int Counters = 10, Saves = 20;
        for (int c = 0; c < Counters; ++c) {
            counters.emplace_back([&] {
                try {
                    // Declared before the state and the invoice, so the connection both of them
                    // point to is destroyed last.
                    auto db = t.book.openAnother();
                    shell::AppState state;
                    shell::SignIn(*db).fillState(1, 1, state);
                    state.KRVTconn = db.get();
                    state.reloadAccounts();
                    state.reloadItems();
                    SaleInvoice invoice(*db, state);
                    for (int i = 0; i < Saves; ++i) {
                        invoice.newDocument();
                        invoice.date = QDate(2026, 8, 10);
                        invoice.setPartyCode(QStringLiteral("12001002"));
                        invoice.acceptEdit(0, SaleInvoice::ItemCodeCol, QStringLiteral("A-1"));
                        invoice.acceptEdit(0, SaleInvoice::QuantityCol, QStringLiteral("2"));
                        invoice.ComputeTotals();
                        const Outcome o = checkedPost(invoice);
                        // An empty outcome means the save went through; a filled one carries the
                        // refusal's text.
                        if (!o)
                            ++saved;
                        else if (o->text.startsWith(QLatin1String("This Serial No. already exists")))
                            ++refused;
                        else
                            ++failed;
                    }
                } catch (...) {
                    // An exception leaving a thread would end the program. Adding 100 stands out
                    // from the 20 failures one counter could add singly.
                    failed += 100;
                }
            });
        }
        for (auto& c : counters)
            c.join();
        QCOMPARE(failed.load(), 0);
        QCOMPARE(refused.load(), 0);
        QCOMPARE(saved.load(), Counters * Saves);
        auto& d = t.db();
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = 32")).toInt(), saved.load());
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(DISTINCT DocNo) FROM Transactions WHERE TranType = 32")).toInt(), saved.load());
        // every saved invoice has its line, its two ledger lines and its receivable
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM StockFlow")).toInt(), saved.load());
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE DocType = 32")).toInt(), 2 * saved.load());
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM AgingDr")).toInt(), saved.load());
        // With 200 distinct numbers and 200 the highest, a series starting at 1 has no gaps.
        QCOMPARE(d.scalar(QStringLiteral("SELECT MAX(DocNo) FROM Transactions WHERE TranType = 32")).toInt(), saved.load());
    }
};

KAVRI_GUILESS_TEST_MAIN(ConcurrentInvoicesTest)
#include "tst_concurrentinvoices.moc"
