// What a save costs the book's disk and what it leaves behind: one commit,
// whose log is synced once, with the checkpoints of the log in a thread of
// their own; and a save inside a longer transaction that is rolled back
// after its model went leaves the book as it was.

#include "documents/purchase/purchasebill.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "platform/db/db.h"
#include "platform/db/sqlitelocks.h"
#include "support/signedinbook.h"
#include "support/sqlitecounters.h"

#include <QtTest>

#include <functional>
#include <memory>

using namespace kavri;
using namespace kavri::documents;

class SaveCommitsTest : public QObject {
    Q_OBJECT

    static void addGoods(test::SignedInBook& b)
    {
        for (int i = 1; i <= 20; ++i)
            test::addItem(b.db(), QStringLiteral("G-%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Good %1").arg(i), 10 + i);
        test::addParty(b.db(), 12001002, QStringLiteral("Star Traders"));
        test::addParty(b.db(), 21001002, QStringLiteral("Sun Supplies"));
        b.reloadLists();
    }

    // A sale of `lines` lines to the credit customer, typed into the model.
    static void typeSale(SaleInvoice& sale, int lines)
    {
        sale.newDocument();
        sale.date = QDate(2026, 8, 10);
        sale.setPartyCode(QStringLiteral("12001002"));
        for (int row = 0; row < lines; ++row) {
            sale.acceptEdit(row, SaleInvoice::ItemCodeCol, QStringLiteral("G-%1").arg(row + 1, 2, 10, QLatin1Char('0')));
            sale.acceptEdit(row, SaleInvoice::QuantityCol, QStringLiteral("2"));
        }
        sale.ComputeTotals();
    }

    static Outcome save(DocumentModel& document)
    {
        if (Outcome o = document.validate())
            return o;
        return document.post();
    }

private slots:
    // A save is one transaction with one commit, and its commit syncs the
    // write-ahead log once (synchronous = FULL): a sale saved new and saved
    // again, a purchase bill, a delete. No statement of a save runs outside
    // its transaction (each would be a commit of its own, with its sync).
    void aSaveCommitsOnceAndSyncsItsLogOnce()
    {
        if (test::testEngine() != db::Engine::Sqlite)
            QSKIP("a server syncs its own log; its commits are the transactions of Db");
        test::SyncCounter syncs;
        test::SignedInBook b;
        addGoods(b);
        QCOMPARE(b.db().scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2); // FULL
        QCOMPARE(b.db().scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        test::CommitCounter commits(b.db());
        SaleInvoice sale(b.db(), b.state);
        PurchaseBill bill(b.db(), b.state);
        const QList<std::pair<const char*, std::function<Outcome()>>> saves = {
            {"a twenty-line sale", [&] { typeSale(sale, 20); return save(sale); }},
            {"the same sale saved again", [&] {
                 sale.acceptEdit(0, SaleInvoice::QuantityCol, QStringLiteral("3"));
                 sale.ComputeTotals();
                 return save(sale);
             }},
            {"a purchase bill", [&] {
                 bill.newDocument();
                 bill.date = QDate(2026, 8, 11);
                 bill.setPartyCode(QStringLiteral("21001002"));
                 bill.edit(u"vendorInvoiceNo", QStringLiteral("V-1"));
                 for (int row = 0; row < 3; ++row) {
                     bill.acceptEdit(row, ItemDocument::ItemCodeCol, QStringLiteral("G-%1").arg(row + 1, 2, 10, QLatin1Char('0')));
                     bill.acceptEdit(row, ItemDocument::QuantityCol, QStringLiteral("5"));
                 }
                 bill.ComputeTotals();
                 return save(bill);
             }},
            {"the sale deleted", [&] { return sale.remove(); }},
        };
        for (const auto& [what, run] : saves) {
            commits.reset();
            syncs.reset();
            const Outcome o = run();
            QVERIFY2(!o, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(what), o ? o->text : QString())));
            QVERIFY2(commits.commits() == 1, qPrintable(QStringLiteral("%1: %2 commits").arg(QLatin1String(what)).arg(commits.commits())));
            QVERIFY2(syncs.ownThread().log == 1, qPrintable(QStringLiteral("%1: %2 syncs of the log").arg(QLatin1String(what)).arg(syncs.ownThread().log)));
            QVERIFY2(syncs.ownThread().book == 0, qPrintable(QStringLiteral("%1: %2 syncs of the book").arg(QLatin1String(what)).arg(syncs.ownThread().book)));
        }
        KAVRI_VERIFY_CONSISTENT(b.book);
    }

    // The log's checkpoints, each with its syncs of the book, run in a
    // thread of their own: the connection that commits never syncs the book
    // file, and the log is copied into the book all the same.
    void theLogIsCheckpointedOffTheSavingThread()
    {
        if (test::testEngine() != db::Engine::Sqlite)
            QSKIP("a server checkpoints its own log");
        test::SyncCounter syncs;
        test::TestBook book;
        auto& d = book.db();
        d.exec(QStringLiteral("CREATE TABLE Ballast (Filler TEXT)"));
        syncs.reset();
        // Half as much again as the pages of log that ask for a checkpoint.
        const QString filler(16000, QLatin1Char('x'));
        const int pageSize = d.scalar(QStringLiteral("PRAGMA page_size")).toInt();
        const int commits = int(1.5 * db::Checkpoints::DuePages * pageSize / (40 * filler.size())) + 1;
        for (int i = 0; i < commits; ++i) {
            auto tx = d.transaction();
            for (int row = 0; row < 40; ++row)
                d.exec(QStringLiteral("INSERT INTO Ballast (Filler) VALUES (?)"), {filler});
            tx.commit();
        }
        QTRY_VERIFY_WITH_TIMEOUT(syncs.otherThreads().book > 0, 10000);
        QCOMPARE(syncs.ownThread().book, 0);
        QVERIFY(syncs.ownThread().log >= commits);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Ballast")).toInt(), commits * 40);
    }

    // A save inside a longer transaction (the bench's rolled-back run) that
    // is rolled back after the model that saved went: the rollback's steps
    // never reach the model, and the book is as it was.
    void aSaveRolledBackAfterItsModelWentLeavesTheBookAsItWas()
    {
        test::SignedInBook b;
        addGoods(b);
        const int before = b.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions")).toInt();
        {
            auto outer = b.db().transaction();
            for (int i = 0; i < 2; ++i) {
                auto sale = std::make_unique<SaleInvoice>(b.db(), b.state);
                typeSale(*sale, 5);
                const Outcome o = save(*sale);
                QVERIFY2(!o, qPrintable(o ? o->text : QString()));
            } // each model goes here, its lines' rollback step left behind
            outer.rollback();
        }
        QCOMPARE(b.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions")).toInt(), before);
        QCOMPARE(b.db().scalar(QStringLiteral("SELECT COUNT(*) FROM StockFlow")).toInt(), 0);
        // A model that lives through the rollback gets its lines back as typed.
        SaleInvoice kept(b.db(), b.state);
        {
            auto outer = b.db().transaction();
            typeSale(kept, 5);
            QVERIFY(!save(kept));
            outer.rollback();
        }
        QVERIFY(kept.lines.rows().value(0, u"FlowId").isNull());
        typeSale(kept, 5);
        QVERIFY(!save(kept));
        QCOMPARE(b.db().scalar(QStringLiteral("SELECT COUNT(*) FROM StockFlow")).toInt(), 5);
        KAVRI_VERIFY_CONSISTENT(b.book);
    }
};

KAVRI_GUILESS_TEST_MAIN(SaveCommitsTest)
#include "tst_savecommits.moc"
