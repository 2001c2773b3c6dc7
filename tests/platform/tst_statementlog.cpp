// The statement log (KAVRI_SQL_LOG, KAVRI_SQL_LOG_PLANS): each statement
// with its time, the count of its bound values and its plan, never a value.
// The log is taken from the environment once per program: this program sets
// it before its first connection.

#include "platform/db/statementlog.h"
#include "support/testbook.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace kavri;

class StatementLogTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path;

    QString logged() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private slots:
    void initTestCase()
    {
        path = dir.filePath(QStringLiteral("statements.log"));
        qputenv("KAVRI_SQL_LOG", path.toLocal8Bit());
        qputenv("KAVRI_SQL_LOG_PLANS", "1");
        QVERIFY(db::StatementLog::active());
        QVERIFY(db::StatementLog::active()->withPlans());
    }

    // What the user typed goes to the book, never to the log: an added row's
    // values, a lookup's, and those of a statement the book refused.
    void eachStatementWithItsCountOfValuesAndNoValue()
    {
        test::TestBook book;
        auto& d = book.db();
        const QString name = QStringLiteral("Whisper-Yard-4711");
        const QString code = QStringLiteral("Secret-Code-9183");
        d.insert(QStringLiteral("StockLocation"), {QStringLiteral("LocationName"), QStringLiteral("Description")},
                 {name, code});
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM StockLocation WHERE LocationName = ? AND Description = ?"),
                          {name, code}).toInt(), 1);
        try {
            d.insert(QStringLiteral("StockLocation"), {QStringLiteral("LocationID"), QStringLiteral("LocationName")},
                     {1, QStringLiteral("Refused-Name-5521")});
            QFAIL("the clash was not refused");
        } catch (const db::DbError&) {
        }
        {
            auto tx = d.transaction();
            d.exec(QStringLiteral("UPDATE StockLocation SET Description = ? WHERE LocationName = ?"), {code, name});
        }
        const QString log = logged();
        for (const QString& value : {name, code, QStringLiteral("Refused-Name-5521")})
            QVERIFY2(!log.contains(value), qPrintable(value));
        QVERIFY2(QRegularExpression(QStringLiteral("ms 2 values: INSERT INTO StockLocation \\(LocationName, Description\\)"))
                     .match(log).hasMatch(), qPrintable(log.right(3000)));
        QVERIFY(log.contains(QStringLiteral("2 values, refused: INSERT INTO StockLocation (LocationID, LocationName)")));
        QVERIFY(log.contains(QStringLiteral("0 values: COMMIT")));
        // The lookup's plan follows it, indented: the database's, not a
        // refusal to explain it.
        const QRegularExpression lookup(
            QStringLiteral("2 values: SELECT COUNT\\(\\*\\) FROM StockLocation WHERE LocationName = \\? AND Description = \\?\\n"
                           "    (?!\\(no plan)\\S"));
        QVERIFY2(lookup.match(log).hasMatch(), qPrintable(log.right(3000)));
        QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
    }

    // Explaining a statement inside a transaction on a server breaks
    // nothing: the transaction goes on and commits.
    void plansLeaveTheTransactionWhole()
    {
        test::TestBook book;
        auto& d = book.db();
        {
            auto tx = d.transaction();
            d.insert(QStringLiteral("StockLocation"), {QStringLiteral("LocationName")}, {QStringLiteral("Yard A")});
            d.scalar(QStringLiteral("SELECT COUNT(*) FROM StockLocation WHERE LocationName = ? OR Description = 'Yard?'"),
                     {QStringLiteral("Yard A")});
            d.insert(QStringLiteral("StockLocation"), {QStringLiteral("LocationName")}, {QStringLiteral("Yard B")});
        }
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM StockLocation")).toInt(), 3);
        // A question mark inside quotes is the statement's text, not a value.
        const QRegularExpression explained(QStringLiteral("1 values: SELECT COUNT\\(\\*\\) FROM StockLocation WHERE LocationName = \\?"
                                                          " OR Description = 'Yard\\?'\\n    (?!\\(no plan)\\S"));
        QVERIFY2(explained.match(logged()).hasMatch(), qPrintable(logged().right(3000)));
    }
};

KAVRI_GUILESS_TEST_MAIN(StatementLogTest)
#include "tst_statementlog.moc"
