#include "documents/common/model/documenttypes.h"
#include "platform/db/db.h"
#include "shell/bookdatabase.h"
#include "support/testbook.h"

#include <QRegularExpression>
#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

// The book's named views of the documents follow the table of document types.
class DocumentViewsTest : public QObject {
    Q_OBJECT

    static QString squeezed(const QString& sql) { return sql.simplified().remove(QLatin1Char(';')); }

private slots:
    // The views script is the table's description, statement by statement;
    // when a type's fields change, the failure shows the statement to write.
    void theScriptFollowsTheTable()
    {
        const QString script = squeezed(shell::viewsScript());
        for (int type : documentTranTypes()) {
            const QString create = squeezed(documentViewSql(type));
            QVERIFY2(script.contains(create), qPrintable(QStringLiteral("views.sql lacks:\n") + documentViewSql(type)));
        }
    }

    void everyTypeHasItsView_data()
    {
        QTest::addColumn<int>("type");
        for (int type : documentTranTypes())
            QTest::newRow(qPrintable(documentType(type).view)) << type;
    }

    // Each view reads the rows of its own type under the names of its fields.
    void everyTypeHasItsView()
    {
        QFETCH(int, type);
        test::TestBook book;
        auto& d = book.db();
        d.exec(QStringLiteral("INSERT INTO Transactions (DocNo, TranType, FYID, Text1, TrAmount) VALUES (?, ?, 1, 'x', 5)"),
               {901, type});
        d.exec(QStringLiteral("INSERT INTO Transactions (DocNo, TranType, FYID) VALUES (?, ?, 1)"),
               {902, type == tran::SaleInvoice ? tran::Journal : tran::SaleInvoice});
        const QString view = documentType(type).view;
        const auto rows = d.rows(QStringLiteral("SELECT * FROM %1 WHERE DocNo > 900").arg(view));
        QCOMPARE(rows.count(), 1);
        QCOMPARE(rows.value(u"DocNo").toInt(), 901);
        for (const DocumentType& t : documentTypes()) {
            if (t.tranType != type)
                continue;
            for (const HeaderField& f : t.fields) {
                if (f.kind == FieldKind::Fixed)
                    continue;
                const QString name = f.kind == FieldKind::Choice ? f.member + QStringLiteral("ID") : f.member;
                QVERIFY2(rows.columnIndex(name) >= 0, qPrintable(view + QStringLiteral(" has no column ") + name));
            }
        }
    }

    // Starting the program again writes the views again, whatever was there,
    // and gives an older book the index its saves need.
    void startsKeepTheBookUp()
    {
        test::TestBook book;
        book.db().exec(QStringLiteral("DROP VIEW SaleInvoices"));
        book.db().exec(QStringLiteral("DROP INDEX TransactionsSeries"));
        book.db().exec(QStringLiteral("CREATE UNIQUE INDEX TransactionsDocNo ON Transactions (TranType, FYID, DocNo) "
                                      "WHERE TranType <> 95"));
        shell::keepUp(book.db());
        QCOMPARE(book.db().rows(QStringLiteral("SELECT * FROM SaleInvoices")).count(), 0);
        shell::keepUp(book.db()); // twice: nothing more happens
        book.db().exec(QStringLiteral("INSERT INTO Transactions (DocNo, TranType, FYID) VALUES (5, 32, 1)"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, book.db().exec(QStringLiteral(
                                                  "INSERT INTO Transactions (DocNo, TranType, FYID) VALUES (5, 32, 1)")));
    }

    // A start that makes an index in a book whose statistics were gathered
    // gathers them for the new index too, so the planner does not take it
    // for a cheap one: the next number of a series is read through the
    // series' own index, not a report's.
    void aStartGathersStatisticsForTheIndexesItMakes()
    {
        test::TestBook book;
        auto& d = book.db();
        if (d.engine() != db::Engine::Sqlite)
            QSKIP("the server keeps its own statistics");
        for (int no = 1; no <= 200; ++no)
            d.exec(QStringLiteral("INSERT INTO Transactions (DocNo, TranType, FYID, Cancel, TranDate) VALUES (?, ?, 1, 0, ?)"),
                   {no, no % 2 ? 32 : 35, QStringLiteral("2026-01-%1").arg(no % 28 + 1, 2, 10, QLatin1Char('0'))});
        d.exec(QStringLiteral("ANALYZE"));
        d.exec(QStringLiteral("DROP INDEX TransactionsTrade"));
        d.exec(QStringLiteral("DELETE FROM sqlite_stat1 WHERE idx = 'TransactionsTrade'"));
        shell::keepUp(d);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1 WHERE idx = 'TransactionsTrade'")).toInt(), 1);
        const QString plan = d.rows(QStringLiteral("EXPLAIN QUERY PLAN SELECT MAX(DocNo) FROM Transactions"
                                                   " WHERE TranType IN (32) AND FYID = 1"))
                                 .value(0, u"detail")
                                 .toString();
        QVERIFY2(plan.contains(QStringLiteral("TransactionsSeries")), qPrintable(plan));
    }
};

KAVRI_GUILESS_TEST_MAIN(DocumentViewsTest)
#include "tst_documentviews.moc"
