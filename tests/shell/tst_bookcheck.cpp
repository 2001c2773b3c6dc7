#include "documents/purchase_order/purchaseorder.h"
#include "documents/quotation_order/quotationorder.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "platform/db/db.h"
#include "shell/bookcheck.h"
#include "support/postdocument.h"
#include "support/signedinbook.h"
#include "support/testbook.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace kavri;

namespace {

struct Run {
    int exitCode = -1;
    QString output;
};

// kavri-check run with the arguments, without a display, and with `more` in
// its environment.
Run runCheckWith(const QStringList& arguments, const QProcessEnvironment& more = {})
{
    QProcess check;
    auto env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // it needs no display
    env.remove(QStringLiteral("DISPLAY"));
    env.insert(more);
    check.setProcessEnvironment(env);
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(QStringLiteral(KAVRI_CHECK_PROGRAM), arguments);
    if (!check.waitForFinished(120000))
        return {};
    return {check.exitStatus() == QProcess::NormalExit ? check.exitCode() : -1,
            QString::fromLocal8Bit(check.readAll())};
}

// kavri-check run on the test book as the owner would run it: a SQLite file,
// or the server, database and schema of a PostgreSQL book with its password
// in the environment.
Run runCheck(const test::TestBook& book, const QStringList& options = {}, const QProcessEnvironment& more = {})
{
    const db::DbConfig& c = book.config();
    const QStringList arguments = c.engine == db::Engine::Sqlite
        ? QStringList{c.file}
        : QStringList{QStringLiteral("--server"), QStringLiteral("%1:%2/%3").arg(c.host).arg(c.port).arg(c.name),
                      QStringLiteral("--user"), c.user, QStringLiteral("--schema"), c.schema};
    QProcessEnvironment env;
    env.insert(QStringLiteral("KAVRI_DB_PASSWORD"), c.password);
    env.insert(more);
    return runCheckWith(arguments + options, env);
}

// The checks a run names as broken, each with its count.
QStringList brokenChecks(const Run& run)
{
    QStringList broken = run.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    broken.removeAll(QStringLiteral("The book keeps every check."));
    return broken;
}

// A credit sale to Star Traders: 3 anchor bolts at 100.00 and 2 brackets at 40.00.
qint64 postedSale(test::SignedInBook& book)
{
    test::addItem(book.db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
    test::addItem(book.db(), QStringLiteral("B-2"), QStringLiteral("Bracket"), 40);
    test::addParty(book.db(), 12001002, QStringLiteral("Star Traders"));
    book.reloadLists();
    documents::SaleInvoice sale(book.db(), book.state);
    sale.newDocument();
    sale.date = test::testDay();
    sale.setPartyCode(QStringLiteral("12001002"));
    using documents::ItemDocument;
    for (const auto& [row, item, quantity] : {std::tuple{0, "A-1", "3"}, std::tuple{1, "B-2", "2"}}) {
        sale.acceptEdit(row, ItemDocument::ItemCodeCol, QString::fromLatin1(item));
        sale.acceptEdit(row, ItemDocument::QuantityCol, QString::fromLatin1(quantity));
    }
    sale.recomputeTotals();
    if (!test::postedOrWarned(sale))
        return 0;
    return sale.LastSavedTranNo;
}

// A quotation or sale order to Star Traders, or a purchase order to Delta
// Supplies, of 3 anchor bolts at 100.00 (80.00 bought).
qint64 savedOrder(test::SignedInBook& book, int type)
{
    using namespace documents;
    test::addItem(book.db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
    book.db().exec(QStringLiteral("UPDATE StockLevel3 SET PurchasePrice = 80 WHERE ItemCode = 'A-1'"));
    test::addParty(book.db(), 12001002, QStringLiteral("Star Traders"));
    test::addParty(book.db(), 21001002, QStringLiteral("Delta Supplies"));
    book.reloadLists();
    std::unique_ptr<GoodsDocument> order;
    if (type == tran::PurchaseOrder)
        order = std::make_unique<PurchaseOrder>(book.db(), book.state);
    else
        order = std::make_unique<QuotationOrder>(book.db(), book.state, type == tran::Quotation
                                                                             ? QuotationOrder::Kind::Quotation
                                                                             : QuotationOrder::Kind::SaleOrder);
    order->newDocument();
    order->date = test::testDay();
    order->setPartyCode(type == tran::PurchaseOrder ? QStringLiteral("21001002") : QStringLiteral("12001002"));
    if (type == tran::SaleOrder)
        order->edit(u"orderNo", QStringLiteral("PO-77"));
    order->acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1"));
    order->acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("3"));
    if (!test::postedOrWarned(*order))
        return 0;
    return order->LastSavedTranNo;
}

} // namespace

// The owner's check of a book: the invariants the tests check, each broken
// one printed with its count; the kept sums filled again on request.
class BookCheckTest : public QObject {
    Q_OBJECT

private slots:
    void aSoundBookPasses()
    {
        test::TestBook book;
        const Run run = runCheck(book);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.output.contains(QLatin1String("The book keeps every check.")), qPrintable(run.output));
    }

    void aDamagedBookIsReportedAndItsSumsRebuilt()
    {
        test::TestBook book;
        // A month of an account kept by hand, for lines that are not there.
        book.db().exec(QStringLiteral("INSERT INTO AccountMonths (FYID, AccCode, Month, Debit, Credit, Lines, Listed)"
                                      " VALUES (1, 10001001, '2026-08', 5, 0, 1, 1)"));
        const Run damaged = runCheck(book);
        QCOMPARE(damaged.exitCode, 1);
        QVERIFY2(damaged.output.contains(
                     QLatin1String("months of accounts (AccountMonths) that differ from their ledger lines: 1")),
                 qPrintable(damaged.output));
        QCOMPARE(shell::failedChecks(book.db()).size(), 1);

        const Run rebuilt = runCheck(book, {QStringLiteral("--rebuild-sums")});
        QCOMPARE(rebuilt.exitCode, 0);
        QVERIFY2(rebuilt.output.contains(QLatin1String("The book keeps every check.")), qPrintable(rebuilt.output));
        KAVRI_VERIFY_CONSISTENT(book);
    }

    void aBookThatIsNotThereIsReported()
    {
        if (test::testEngine() != db::Engine::Sqlite)
            QSKIP("a file that is not there");
        QProcess check;
        check.start(QStringLiteral(KAVRI_CHECK_PROGRAM), {QStringLiteral("/nonexistent/kavri.db")});
        QVERIFY(check.waitForFinished(60000));
        QCOMPARE(check.exitCode(), 2);
        QCOMPARE(QString::fromLocal8Bit(check.readAllStandardError()).trimmed(),
                 QStringLiteral("The book /nonexistent/kavri.db, the file given on the command line, does not exist. "
                                "If it was moved or renamed, give its new place; if it was lost, restore your latest "
                                "back-up to that place with kavri-backup --restore and the back-up's file. No new "
                                "book was made."));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/nonexistent/kavri.db")));
    }

    // An empty file, as a killed copy may leave, is refused; it was left
    // 4,096 bytes long, the start of an empty book.
    void aFileThatHoldsNoBookIsLeftAsItIs()
    {
        if (test::testEngine() != db::Engine::Sqlite)
            QSKIP("a file");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("empty.db"));
        {
            QFile empty(file);
            QVERIFY(empty.open(QIODevice::WriteOnly));
            QVERIFY(empty.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(8, 0)), QFileDevice::FileModificationTime));
        }
        const QDateTime modified = QFileInfo(file).lastModified();
        QProcess check;
        check.start(QStringLiteral(KAVRI_CHECK_PROGRAM), {file});
        QVERIFY(check.waitForFinished(60000));
        QCOMPARE(check.exitCode(), 2);
        const QString said = QString::fromLocal8Bit(check.readAllStandardError());
        QVERIFY2(said.contains(QStringLiteral("The file %1, given on the command line, holds no book.")
                                   .arg(QDir::toNativeSeparators(file))),
                 qPrintable(said));
        QVERIFY2(!said.contains(QLatin1String("settings")), qPrintable(said));
        QCOMPARE(QFileInfo(file).size(), qint64(0));
        QCOMPARE(QFileInfo(file).lastModified(), modified);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("empty.db")});
    }

    // A copy of a book with a page of an index (or of a table) overwritten,
    // which a restore of it refuses as damaged: the check said "The book
    // keeps every check." of it. It runs SQLite's check of the file first,
    // names what that check found as the restore does, and says nothing more
    // of the book, with or without --rebuild-sums.
    void aFileThatSqliteFindsDamagedIsNamed_data()
    {
        QTest::addColumn<QString>("damaged"); // the table or index whose first page is overwritten
        QTest::addColumn<QStringList>("options");
        QTest::newRow("an index page") << QStringLiteral("AccLevel3Level1") << QStringList{};
        QTest::newRow("a table page") << QStringLiteral("userrights") << QStringList{};
        QTest::newRow("an index page, the sums to be filled again")
            << QStringLiteral("AccLevel3Level1") << QStringList{QStringLiteral("--rebuild-sums")};
    }

    void aFileThatSqliteFindsDamagedIsNamed()
    {
        QFETCH(QString, damaged);
        QFETCH(QStringList, options);
        if (test::testEngine() != db::Engine::Sqlite)
            QSKIP("SQLite's check of a book's file; a server keeps its own pages");
        test::TestBook book;
        QTemporaryDir place;
        const QString copy = place.filePath(QStringLiteral("copy.db"));
        book.db().exec(QStringLiteral("VACUUM INTO ?"), {copy});
        test::damagePageCells(copy, damaged);
        const QString found = [&copy] {
            db::DbConfig config;
            config.file = copy;
            return shell::fileDamage(*db::Db::open(config));
        }();
        QVERIFY(!found.isEmpty());

        const Run run = runCheckWith(QStringList{copy} + options);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.output.trimmed(),
                 QStringLiteral("The file of the book is damaged, as SQLite's own check of it finds (%1). Restore "
                                "your latest back-up in its place with kavri-backup --restore.")
                     .arg(found));
    }

    // A server named on the command line that refuses the connection: the
    // refusal speaks of what the command line and the environment gave
    // (PGSSLMODE, KAVRI_DB_PASSWORD), never of the settings, and quotes the
    // server's cause without its "FATAL:  ".
    void aServerRefusalSpeaksOfTheCommandLine_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("said");
        QTest::newRow("TLS the server lacks")
            << QStringLiteral("PGSSLMODE") << QStringLiteral("require")
            << QStringLiteral("The environment's PGSSLMODE=require asks for an encrypted connection");
        QTest::newRow("a mode the library does not know")
            << QStringLiteral("PGSSLMODE") << QStringLiteral("sometimes")
            << QStringLiteral("the environment's PGSSLMODE=sometimes is none of");
        QTest::newRow("a wrong password")
            << QStringLiteral("KAVRI_DB_PASSWORD") << QStringLiteral("not the password")
            << QStringLiteral("password authentication failed");
    }

    void aServerRefusalSpeaksOfTheCommandLine()
    {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        QFETCH(QString, said);
        if (test::testEngine() != db::Engine::Postgres)
            QSKIP("a server");
        test::TestBook book;
        QProcessEnvironment more;
        more.insert(variable, value);
        const Run run = runCheck(book, {}, more);
        if (run.exitCode == 0 && value == QLatin1String("require"))
            QSKIP("the tests' server offers TLS");
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.output.contains(said), qPrintable(run.output));
        for (const char* never : {"settings", "[database]", "FATAL", ".."})
            QVERIFY2(!run.output.contains(QLatin1String(never)), qPrintable(run.output));
    }

    // A posted sale whose item lines were changed behind its back: the
    // book's triggers carry the kept sums along, so only the checks that tie
    // the lines to the document's totals and ledger lines see it.
    void aSaleWhoseLinesNoLongerMakeItsTotalsIsReported_data()
    {
        QTest::addColumn<QStringList>("damage");
        QTest::addColumn<QString>("broken");
        const QString totals = QStringLiteral("documents whose totals are not those of their item lines: 1");
        const QString lines = QStringLiteral("item lines whose amount is not their quantity at their rate, or whose net "
                                             "amount is not their amount less their discount: 1");
        QTest::newRow("a deleted item line")
            << QStringList{QStringLiteral("DELETE FROM StockFlow WHERE TranNo = ? AND Serial = 2")} << totals;
        QTest::newRow("a changed quantity")
            << QStringList{QStringLiteral("UPDATE StockFlow SET StockOut = 4 WHERE TranNo = ? AND Serial = 1")} << lines;
        QTest::newRow("a changed rate")
            << QStringList{QStringLiteral("UPDATE StockFlow SET Rate = 110 WHERE TranNo = ? AND Serial = 1")} << lines;
        QTest::newRow("a ledger line of another amount, still balanced")
            << QStringList{QStringLiteral("UPDATE SubTransactions SET Credit = Credit - 10 WHERE TranNo = ? AND Credit IS NOT NULL"),
                           QStringLiteral("UPDATE SubTransactions SET Debit = Debit - 10 WHERE TranNo = ? AND Debit IS NOT NULL")}
            << QStringLiteral("documents whose ledger lines do not post the totals of their item lines: 1");
    }

    void aSaleWhoseLinesNoLongerMakeItsTotalsIsReported()
    {
        QFETCH(QStringList, damage);
        QFETCH(QString, broken);
        test::SignedInBook book;
        const qint64 sale = postedSale(book);
        QVERIFY(sale > 0);
        QCOMPARE(book.db().scalar(QStringLiteral("SELECT TrAmount FROM Transactions WHERE TranNo = ?"), {sale}).toDouble(),
                 380.0);
        KAVRI_VERIFY_CONSISTENT(book.book);
        for (const QString& statement : damage)
            QCOMPARE(book.db().exec(statement, {sale}), 1);
        const Run run = runCheck(book.book);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(brokenChecks(run), QStringList{broken});
    }

    // The check passed a quotation of 5000.00 without a line: the totals of
    // quotations and orders were not tied to their item lines.
    void anOrderWhoseTotalIsNotItsLinesIsReported_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("damage");
        QTest::addColumn<QString>("broken");
        const QString totals = QStringLiteral("documents whose totals are not those of their item lines: 1");
        const QString lines = QStringLiteral("item lines whose amount is not their quantity at their rate, or whose net "
                                             "amount is not their amount less their discount: 1");
        const QStringList withoutLines{QStringLiteral("UPDATE Transactions SET TrAmount = 5000 WHERE TranNo = ?"),
                                       QStringLiteral("DELETE FROM StockFlow WHERE TranNo = ?")};
        const QStringList otherTotal{QStringLiteral("UPDATE Transactions SET TrAmount = TrAmount + 1 WHERE TranNo = ?")};
        const QStringList otherQuantity{
            QStringLiteral("UPDATE StockFlow SET StockOut = StockOut + 1, StockIn = StockIn + 1 WHERE TranNo = ?")};
        using namespace documents;
        for (const auto& [name, type] : {std::pair{"quotation", tran::Quotation}, std::pair{"sale order", tran::SaleOrder},
                                         std::pair{"purchase order", tran::PurchaseOrder}}) {
            const auto row = [name](const char* damage) -> QTestData& {
                return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(damage))));
            };
            row("5000.00 without a line") << type << withoutLines << totals;
            row("a total 1.00 above its lines") << type << otherTotal << totals;
            row("a quantity changed") << type << otherQuantity << lines;
        }
    }

    void anOrderWhoseTotalIsNotItsLinesIsReported()
    {
        QFETCH(int, type);
        QFETCH(QStringList, damage);
        QFETCH(QString, broken);
        test::SignedInBook book;
        const qint64 order = savedOrder(book, type);
        QVERIFY(order > 0);
        QCOMPARE(book.db().scalar(QStringLiteral("SELECT TrAmount FROM Transactions WHERE TranNo = ?"), {order}).toDouble(),
                 type == documents::tran::PurchaseOrder ? 240.0 : 300.0);
        KAVRI_VERIFY_CONSISTENT(book.book);
        for (const QString& statement : damage)
            QVERIFY(book.db().exec(statement, {order}) >= 1);
        const Run run = runCheck(book.book);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(brokenChecks(run), QStringList{broken});
    }

    // A folder given as the book was said not to exist. It is said to be a
    // folder, and nothing is made in it.
    void aFolderGivenAsTheBookIsNamedAsAFolder()
    {
        if (test::testEngine() != db::Engine::Sqlite)
            QSKIP("a file");
        QTemporaryDir dir;
        const Run run = runCheckWith({dir.path()});
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.output.trimmed(), QStringLiteral("The book %1, given on the command line, is a folder, not the file "
                                                      "of a book. Give the book's own file. Nothing was changed.")
                                           .arg(QDir::toNativeSeparators(dir.path())));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // With no settings file the check said of the missing book at the
    // default place "The settings name it under [database] as file=":
    // nothing names it. It says that it is the default place, which no
    // settings name.
    void withoutSettingsTheDefaultPlaceIsNotSaidToBeNamed()
    {
        if (test::testEngine() != db::Engine::Sqlite)
            QSKIP("a book file at the default place");
        QTemporaryDir config, data;
        QProcessEnvironment env;
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        const Run run = runCheckWith({}, env);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.output.contains(QLatin1String(" does not exist. It is the default place of a book, as no settings "
                                                   "name one under [database] as file=;")),
                 qPrintable(run.output));
        QVERIFY2(run.output.contains(data.path()), qPrintable(run.output));
        QVERIFY2(!run.output.contains(QLatin1String("The settings name it")), qPrintable(run.output));
        QCOMPARE(QDir(config.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(QDir(data.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
};

KAVRI_GUILESS_TEST_MAIN(BookCheckTest)
#include "tst_bookcheck.moc"
