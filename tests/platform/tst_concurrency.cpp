#include "support/testbook.h"

#include <QtTest>

#include <atomic>
#include <functional>
#include <thread>

using namespace kavri;
using db::DbError;

// Several copies of the program saving documents into one book at once.
class ConcurrencyTest : public QObject {
    Q_OBJECT

    static constexpr int Copies = 4;
    static constexpr int SavesPerCopy = 25;
    static constexpr int LinesPerDocument = 3;

    // A document save as every document window does it: the next number of
    // the type in the year, the header, its lines; all in one transaction.
    static bool saveDocument(db::Db& d, int copy)
    {
        try {
            auto tx = d.transaction();
            const int next = d.scalar(QStringLiteral("SELECT COALESCE(MAX(DocNo), 0) + 1 FROM Transactions "
                                                     "WHERE TranType = ? AND FYID = ?"),
                                      {32, 1}).toInt();
            const qint64 tranNo = d.insert(
                QStringLiteral("Transactions"),
                {QStringLiteral("DocNo"), QStringLiteral("DocNo2"), QStringLiteral("TranDate"),
                 QStringLiteral("TranType"), QStringLiteral("FYID"), QStringLiteral("UserAdded"),
                 QStringLiteral("UserEdited"), QStringLiteral("Desc")},
                {next, next, QDate(2026, 8, 1), 32, 1, 1, 1, QStringLiteral("copy %1").arg(copy)},
                QStringLiteral("TranNo"));
            for (int line = 0; line < LinesPerDocument; ++line)
                d.insert(QStringLiteral("SubTransactions"),
                         {QStringLiteral("TranNo"), QStringLiteral("AccCode"), QStringLiteral("Debit")},
                         {tranNo, 10001001, 1.0});
            tx.commit();
            return true;
        } catch (const DbError& e) {
            if (e.isUniqueViolation() || e.kind() == DbError::Kind::Busy)
                return false; // refused: "This Serial No. already exists. ..."
            throw;
        }
    }

private slots:
    void simultaneousSavesNeitherCollideNorHalfWrite()
    {
        test::TestBook book;
        std::atomic<int> saved{0}, refused{0}, crashed{0};
        std::vector<std::thread> copies;
        for (int c = 0; c < Copies; ++c) {
            copies.emplace_back([&, c] {
                try {
                    auto d = book.openAnother();
                    for (int i = 0; i < SavesPerCopy; ++i)
                        (saveDocument(*d, c) ? saved : refused)++;
                } catch (...) {
                    crashed++;
                }
            });
        }
        for (auto& t : copies)
            t.join();

        QCOMPARE(crashed.load(), 0);
        QCOMPARE(saved + refused, Copies * SavesPerCopy);
        auto& d = book.db();
        const auto docs = d.rows(QStringLiteral("SELECT COUNT(*) AS n, COUNT(DISTINCT DocNo) AS numbers, MAX(DocNo) AS top "
                                                "FROM Transactions WHERE TranType = 32"));
        QCOMPARE(docs.value(u"n").toInt(), saved.load());
        QCOMPARE(docs.value(u"numbers").toInt(), saved.load()); // no number twice
        QCOMPARE(docs.value(u"top").toInt(), saved.load());     // and none skipped
        const int halfWritten = d.scalar(QStringLiteral(
            "SELECT COUNT(*) FROM Transactions t WHERE t.TranType = 32 AND "
            "(SELECT COUNT(*) FROM SubTransactions s WHERE s.TranNo = t.TranNo) <> ?"), {LinesPerDocument}).toInt();
        QCOMPARE(halfWritten, 0);
        QVERIFY(saved > 0);
        qInfo("%d saved, %d refused as duplicates", saved.load(), refused.load());
    }

    // A save's keys (a series of numbers, a document, a party) are its book's
    // own. Two books on one server, two schemas of one database as the tests'
    // books are, once shared them: a book's save waited for the other's, and
    // two saves whose keys crossed were refused as a deadlock ("The book is
    // busy ..."). A second copy of the same book must still wait.
    void aKeyHeldInOneBookHoldsNoOtherBook_data()
    {
        QTest::addColumn<std::function<void(db::Transaction&)>>("take");
        QTest::newRow("a series of numbers") << std::function<void(db::Transaction&)>(
            [](db::Transaction& tx) { tx.serialize(30); });
        QTest::newRow("a document") << std::function<void(db::Transaction&)>(
            [](db::Transaction& tx) { tx.serialize(3, 1); });
        QTest::newRow("a party") << std::function<void(db::Transaction&)>(
            [](db::Transaction& tx) { tx.serialize(1, QStringLiteral("Walk-in")); });
    }
    void aKeyHeldInOneBookHoldsNoOtherBook()
    {
        QFETCH(std::function<void(db::Transaction&)>, take);
        test::TestBook first, second;
        if (first.engine() != db::Engine::Postgres)
            QSKIP("Each SQLite book is a file of its own, with its own lock.");
        auto held = first.db().transaction();
        take(held);

        second.db().setBusyTimeout(300);
        {
            auto tx = second.db().transaction();
            take(tx); // throws as busy if it waits for the first book
            tx.commit();
        }

        auto copy = first.openAnother();
        copy->setBusyTimeout(300);
        auto tx = copy->transaction();
        bool waited = false;
        try {
            take(tx);
        } catch (const DbError& e) {
            waited = e.kind() == DbError::Kind::Busy;
        }
        QVERIFY2(waited, "a second copy of the same book did not wait for the key");
    }
};

KAVRI_GUILESS_TEST_MAIN(ConcurrencyTest)
#include "tst_concurrency.moc"
