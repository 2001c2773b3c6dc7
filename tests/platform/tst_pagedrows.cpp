#include "platform/db/dialect.h"
#include "platform/db/pagedrows.h"
#include "support/testbook.h"

#include <QDate>
#include <QRandomGenerator>
#include <QtTest>

using namespace kavri;

namespace {

// A book with 4,500 documents over 20 days, the busiest day holding 1,800 of
// them, numbers repeating across the two types, so that dates and numbers
// tie; read whole, they take more than one of the larger pages too.
struct Documents {
    Documents()
    {
        auto& d = book.db();
        auto tx = d.transaction();
        QList<QVariantList> rows;
        for (int i = 0; i < Count; ++i) {
            const int day = i < 1800 ? 7 : i % 20;
            const int type = i % 2 == 0 ? 32 : 39;
            rows << QVariantList{type, 1, 10000 + i / 2, db::sql::isoDate(QDate(2026, 8, 1).addDays(day)),
                                 (i * 37) % 11};
        }
        d.insertRows(QStringLiteral("Transactions"),
                     {QStringLiteral("TranType"), QStringLiteral("FYID"), QStringLiteral("DocNo"),
                      QStringLiteral("TranDate"), QStringLiteral("TrAmount")},
                     rows);
        tx.commit();
    }

    // The documents in the order of the key, read whole.
    QList<qint64> inOrder(const db::KeysetQuery& q)
    {
        QStringList order;
        for (const db::KeyPart& p : q.key)
            order << p.expression + (p.descending ? QStringLiteral(" DESC") : QString());
        const db::RowSet all = book.db().rows(
            QStringLiteral("SELECT t.TranNo %1 WHERE %2 ORDER BY %3").arg(q.from, q.where, order.join(u", ")), q.params);
        QList<qint64> keys;
        for (int i = 0; i < all.count(); ++i)
            keys << all.value(i, 0).toLongLong();
        return keys;
    }

    static constexpr int Count = 4500;
    test::TestBook book;
};

db::KeysetQuery documents(bool spans, bool amountDescending)
{
    db::KeysetQuery q;
    q.columns = QStringLiteral("t.TranNo, t.DocNo, t.TranDate, t.TrAmount");
    q.from = QStringLiteral("FROM Transactions t");
    q.where = QStringLiteral("t.FYID = ? AND t.TranType IN (32, 39)");
    q.params = {1};
    q.key = {{QStringLiteral("t.TranDate")},
             {QStringLiteral("COALESCE(t.TrAmount, 0)"), amountDescending},
             {QStringLiteral("t.DocNo")},
             {QStringLiteral("t.TranNo")}};
    q.spans = spans;
    return q;
}

} // namespace

class PagedRowsTest : public QObject {
    Q_OBJECT

private slots:
    // Pages read in turn, and rows reached at random (a grid scrolled far at
    // once, without the page before at hand), give the rows of the whole
    // statement in its order, with and without spans.
    void pagesFollowTheKey_data()
    {
        QTest::addColumn<bool>("spans");
        QTest::addColumn<bool>("descending");
        QTest::newRow("spans of days") << true << false;
        QTest::newRow("spans, a part descending") << true << true;
        QTest::newRow("no spans") << false << false;
        QTest::newRow("no spans, a part descending") << false << true;
    }

    void pagesFollowTheKey()
    {
        QFETCH(bool, spans);
        QFETCH(bool, descending);
        Documents d;
        const db::KeysetQuery q = documents(spans, descending);
        const QList<qint64> expected = d.inOrder(q);
        QCOMPARE(expected.size(), Documents::Count);

        db::KeysetRows inTurn(d.book.db(), q);
        QCOMPARE(inTurn.count(), Documents::Count);
        QList<qint64> read;
        QVERIFY(inTurn.forEachPage([&](const db::RowSet& page, int done) {
            for (int i = 0; i < page.count(); ++i)
                read << page.value(i, u"TranNo").toLongLong();
            return done == read.size();
        }));
        QCOMPARE(read, expected);
        QCOMPARE(inTurn.keptPages(), 0); // read past the kept pages

        db::KeysetRows atRandom(d.book.db(), q);
        QRandomGenerator random(7);
        for (int n = 0; n < 60; ++n) {
            const int row = random.bounded(Documents::Count);
            QCOMPARE(atRandom.value(row, u"TranNo").toLongLong(), expected[row]);
            QVERIFY(atRandom.keptPages() <= db::PagedRows::KeptPages);
        }
        for (int row = 2200; row < 2600; ++row) // pages in turn, after the page before
            QCOMPARE(atRandom.value(row, u"TranNo").toLongLong(), expected[row]);
        QVERIFY(atRandom.value(Documents::Count, u"TranNo").isNull());
        QVERIFY(atRandom.value(-1, u"TranNo").isNull());
    }

    // The rows hold the statement's columns and the key's parts.
    void theRowsHoldTheirColumns()
    {
        Documents d;
        db::KeysetRows rows(d.book.db(), documents(true, false));
        QCOMPARE(rows.columns().size(), 8);
        QVERIFY(rows.columns().contains(QStringLiteral("trandate"), Qt::CaseInsensitive));
        QVERIFY(rows.columns().contains(QStringLiteral("key3"), Qt::CaseInsensitive));
        QCOMPARE(rows.value(0, u"TranDate").toString(), QStringLiteral("2026-08-01"));
    }

    // A page costs the same wherever it lies: with spans it reads the days it
    // covers and starts after the key of the row before it, never by counting
    // rows from the first.
    void aPageReadsByKey()
    {
        Documents d;
        db::KeysetRows rows(d.book.db(), documents(true, false));
        const QString sql = rows.pageSql(true, true, true);
        QVERIFY(!sql.contains(QStringLiteral("OFFSET"), Qt::CaseInsensitive));
        QVERIFY(sql.contains(QStringLiteral("t.TranDate >= ?")));
        QVERIFY(sql.contains(QStringLiteral("t.TranDate <= ?")));
    }

    // An empty list has no pages.
    void anEmptyList()
    {
        Documents d;
        for (bool spans : {true, false}) {
            db::KeysetQuery q = documents(spans, false);
            q.params = {2};
            db::KeysetRows rows(d.book.db(), q);
            QCOMPARE(rows.count(), 0);
            int pages = 0;
            QVERIFY(rows.forEachPage([&](const db::RowSet&, int) { return ++pages > 0; }));
            QCOMPARE(pages, 0);
        }
    }
};

KAVRI_GUILESS_TEST_MAIN(PagedRowsTest)
#include "tst_pagedrows.moc"
