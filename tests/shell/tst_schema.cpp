/*
 * Checks the database of a fresh test book: its tables and seed rows, the rules it enforces on
 * deletes, document numbers and codes, and the upkeep done when a book is opened. addDocument()
 * stores a header, addLines() hangs rows on it by TranNo, and refreshLineCopies() carries header
 * values onto the ledger and item lines. The data-driven consistency test damages a balanced sale
 * and expects the checker to name the damage. Two tests go round the program's database layer, one
 * with a bare SQLite connection and one with the sqlite3 shell.
 */
#include "platform/db/dialect.h"
#include "shell/bookdatabase.h"
#include "shell/linecopies.h"
#include "support/testbook.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using namespace kavri;
using db::DbError;

class SchemaTest : public QObject {
    Q_OBJECT

    // Adds a document header with the columns every writer fills; returns its key.
    static qint64 addDocument(db::Db& d, int tranType, int docNo, int fyid = 1)
    {
        // The date stays 2026-08-01 whatever fyid is, which lies in the seeded first year. A
        // document put into year 2 is therefore dated outside it, which the tests of document
        // numbers do not mind.
        return d.insert(QStringLiteral("Transactions"),
                        {QStringLiteral("DocNo"), QStringLiteral("DocNo2"), QStringLiteral("TranDate"),
                         QStringLiteral("TranType"), QStringLiteral("FYID"), QStringLiteral("UserAdded"),
                         QStringLiteral("UserEdited"), QStringLiteral("Cancel"), QStringLiteral("InvLedger")},
                        {docNo, docNo, QDate(2026, 8, 1), tranType, fyid, 1, 1, false, false},
                        QStringLiteral("TranNo"));
    }

    // Puts one row into each of the four tables that hang on a document. The single debit of 10
    // has no credit against it, so a document filled this way does not balance; it suits the tests
    // of deleting and copying, not the consistency check.
    static void addLines(db::Db& d, qint64 tranNo)
    {
        d.insert(QStringLiteral("SubTransactions"),
                 {QStringLiteral("TranNo"), QStringLiteral("AccCode"), QStringLiteral("AccName"),
                  QStringLiteral("Desc"), QStringLiteral("Debit")},
                 {tranNo, 10001001, QStringLiteral("Cash in Hand"), QStringLiteral("line"), 10.0});
        // The item code is NULL, so the stock line needs no item to exist.
        d.insert(QStringLiteral("StockFlow"),
                 {QStringLiteral("TranNo"), QStringLiteral("Serial"), QStringLiteral("ItemCode")},
                 {tranNo, 1, QVariant()});
        for (const QString& table : {QStringLiteral("AgingDr"), QStringLiteral("AgingCr")})
            d.insert(table, {QStringLiteral("TranNo"), QStringLiteral("DocNo"), QStringLiteral("PartyCode"),
                             QStringLiteral("TrAmount")},
                     {tranNo, 1, 12001001, 10.0});
    }

    // Without a condition it counts the whole table, since 1 = 1 holds for any row. Table and
    // condition become part of the statement, so values belong in params, one for each question
    // mark.
    static int count(db::Db& d, const QString& table, const QString& where = QStringLiteral("1 = 1"),
                     const QVariantList& params = {})
    {
        // The two-argument arg() fills both places in a single pass, so a percent mark inside the
        // condition is not taken for a place to fill.
        return d.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), params).toInt();
    }

private slots:
    void createsEveryTableWithItsSeedRows()
    {
        test::TestBook book;
        const QStringList tables = {
            "Transactions", "SubTransactions", "StockFlow", "AgingDr", "AgingCr", "TranType",
            "AccLevel1", "AccLevel2", "AccLevel3", "FS", "FSNature", "TempBS", "StockLevel1", "StockLevel2",
            "StockLevel3", "StockLocation", "Brands", "Employees", "Jobs", "regions1", "regions2", "bizsectors",
            "Users", "userrights", "businessinfo", "FinancialYear", "Currencies", "helpindex"};
        // Guards the list above against losing a name. A table that the schema has beyond these is
        // not noticed here.
        QCOMPARE(tables.size(), 28);
        for (const QString& t : tables)
            QVERIFY2(book.db().tableExists(t), qPrintable(t));

        // These are exact counts of the seed: a row added to or taken from the seed script needs
        // its number changed here too.
        QCOMPARE(count(book.db(), "AccLevel1"), 11);
        QCOMPARE(count(book.db(), "userrights"), 83);
        QCOMPARE(count(book.db(), "TranType"), 24);
        QCOMPARE(count(book.db(), "helpindex"), 6);
        QCOMPARE(count(book.db(), "businessinfo"), 1);
        QCOMPARE(count(book.db(), "Users"), 1);
        for (const QString& t : {QStringLiteral("Brands"), QStringLiteral("regions1"), QStringLiteral("regions2"),
                                QStringLiteral("bizsectors")})
            QCOMPARE(count(book.db(), t, QStringLiteral("1 = 1")), 1);
        QCOMPARE(count(book.db(), "StockLevel1", db::sql::textEquals("CatID"), {QStringLiteral("SERVICE")}), 1);
    }

    void fixedAccounts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("cash") << 10001001 << "Cash in Hand";
        QTest::newRow("closing inventory") << 13001001 << "Closing Inventory";
        QTest::newRow("advance tax") << 14001001 << "Advance Income Tax Deducted";
        QTest::newRow("tax of others") << 22001001 << "Income Tax Deducted of Other Parties";
        QTest::newRow("discount earned") << 40001003 << "Discount Earned";
        QTest::newRow("purchases") << 50001002 << "Purchases";
        QTest::newRow("carriage in") << 50001004 << "Carriage & Freight Inwards";
        QTest::newRow("adjusted") << 50001005 << "Cost of Inventory Adjusted";
        QTest::newRow("labour") << 50002001 << "Labour Wages";
        QTest::newRow("overhead") << 50003001 << "Factory Overhead";
        QTest::newRow("carriage out") << 60001001 << "Carriage & Freight Outwards";
        QTest::newRow("discount given") << 60001002 << "Discount Given to Parties";
    }

    void fixedAccounts()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        test::TestBook book;
        // The column name default is an SQL keyword and has to be quoted. It is read below as
        // Default, which works because the row set finds columns whatever their letter case.
        const auto row = book.db().rows(QStringLiteral("SELECT AccName, Level1ID, Level2ID, \"default\" FROM AccLevel3 "
                                                       "WHERE AccCode = ?"), {code});
        QCOMPARE(row.count(), 1);
        QCOMPARE(row.value(u"AccName").toString(), name);
        // The parents are contained in the account code and come out by integer division: 50002001
        // gives 500 for the first level and 50002 for the second.
        QCOMPARE(row.value(u"Level1ID").toInt(), code / 100000);
        QCOMPARE(row.value(u"Level2ID").toInt(), code / 1000);
        QCOMPARE(row.value(u"Default").toInt(), 1);
    }

    void everyPostingAccountExists()
    {
        test::TestBook book;
        // Existence is enough here. None of these codes is in fixedAccounts(), which also compares
        // names and parents.
        for (int code : {12001001, 21001001, 40001001, 40001002, 50001001, 50001003, 50001006, 50001007, 50001008})
            QCOMPARE(count(book.db(), "AccLevel3", "AccCode = ?", {code}), 1);
        QCOMPARE(count(book.db(), "AccLevel2", "Level2ID = ?", {32001}), 1);
    }

    void firstYearHasItsTwoVouchers()
    {
        test::TestBook book;
        auto& d = book.db();
        const auto year = d.rows(QStringLiteral("SELECT * FROM FinancialYear"));
        QCOMPARE(year.count(), 1);
        const QDate start = db::sql::dateFrom(year.value(u"FinancialYearStart"));
        const QDate end = db::sql::dateFrom(year.value(u"FinancialYearEnd"));
        const auto opening = d.rows(QStringLiteral("SELECT * FROM Transactions WHERE TranType = 11"));
        const auto closing = d.rows(QStringLiteral("SELECT * FROM Transactions WHERE TranType = 51"));
        QCOMPARE(opening.count(), 1);
        QCOMPARE(closing.count(), 1);
        // The opening voucher is dated the day before the year and the closing one on its last
        // day: a year from 1 July 2026 to 30 June 2027 gives 30 June 2026 and 30 June 2027.
        QCOMPARE(db::sql::dateFrom(opening.value(u"TranDate")), start.addDays(-1));
        QCOMPARE(db::sql::dateFrom(closing.value(u"TranDate")), end);
        QCOMPARE(opening.value(u"Desc").toString(), QStringLiteral("Opening Balance"));
        const auto lines = d.rows(QStringLiteral("SELECT AccCode, Debit, Credit FROM SubTransactions "
                                                 "WHERE TranNo = ? ORDER BY Serial"),
                                  {closing.value(u"TranNo")});
        QCOMPARE(lines.count(), 2);
        QCOMPARE(lines.value(0, u"AccCode").toInt(), 13001001);
        // The side of a line that is not used is NULL, not zero: the inventory line has no credit
        // and the line after it no debit.
        QVERIFY(lines.value(0, u"Credit").isNull());
        QCOMPARE(lines.value(1, u"AccCode").toInt(), 50001006);
        QVERIFY(lines.value(1, u"Debit").isNull());
    }

    void deletingADocumentRemovesOnlyItsRows()
    {
        test::TestBook book;
        auto& d = book.db();
        const qint64 keep = addDocument(d, 32, 1);
        const qint64 gone = addDocument(d, 32, 2);
        addLines(d, keep);
        addLines(d, gone);
        // Just the header is deleted. The rows in the four tables have to go with it by the
        // database's own rules, while those of the other document stay.
        d.remove(QStringLiteral("Transactions"), QStringLiteral("TranNo = ?"), {gone});
        for (const QString& t : {QStringLiteral("SubTransactions"), QStringLiteral("StockFlow"),
                                QStringLiteral("AgingDr"), QStringLiteral("AgingCr")}) {
            QCOMPARE(count(d, t, QStringLiteral("TranNo = ?"), {gone}), 0);
            QCOMPARE(count(d, t, QStringLiteral("TranNo = ?"), {keep}), 1);
        }
        // One line of the kept document and two of the closing voucher make three; the opening
        // voucher has none.
        QCOMPARE(count(d, "SubTransactions"), 3); // the closing-stock lines stay too
    }

    void tranNoNeverComesBack()
    {
        test::TestBook book;
        auto& d = book.db();
        addDocument(d, 32, 1);
        const qint64 highest = addDocument(d, 32, 2);
        d.remove(QStringLiteral("Transactions"), QStringLiteral("TranNo = ?"), {highest});
        // The highest number was just freed, so a key taken as the largest one present plus one
        // would come back here. If 10 was deleted, the new key must be at least 11.
        QVERIFY(addDocument(d, 32, 3) > highest);
        // also after a restart of the program
        auto again = book.openAnother();
        // The third document took at least highest + 1, so the fourth, added over another
        // connection, must lie beyond that.
        QVERIFY(addDocument(*again, 32, 4) > highest + 1);
    }

    void documentNumbersAreUniquePerTypeAndYear()
    {
        test::TestBook book;
        auto& d = book.db();
        // The seed has a single financial year. This second one gives the documents with FYID 2 a
        // year to belong to.
        d.insert(QStringLiteral("FinancialYear"), {QStringLiteral("FYID"), QStringLiteral("FinancialYearStart"),
                                                    QStringLiteral("FinancialYearEnd"), QStringLiteral("Abbreviation")},
                 {2, QDate(2027, 7, 1), QDate(2028, 6, 30), QStringLiteral("2027-28")});
        addDocument(d, 32, 7);
        addDocument(d, 39, 7);     // another type
        addDocument(d, 32, 7, 2);  // another year
        // Caught by hand, because the kind of error matters: it must be a unique violation and not
        // just any failure of the insert.
        try {
            addDocument(d, 32, 7);
            QFAIL("a second sale invoice 7 was stored");
        } catch (const DbError& e) {
            QVERIFY(e.isUniqueViolation());
        }
        addDocument(d, 95, 1);
        // For type 95 the year does not make a number free again: number 1 is taken in year 1 and
        // is refused in year 2.
        QVERIFY_THROWS_EXCEPTION(DbError, addDocument(d, 95, 1, 2)); // bills of material: across years
        // Number 7 is there once in year 1 and once in year 2; the refused third one left nothing
        // behind.
        QCOMPARE(count(d, "Transactions", "TranType = 32 AND DocNo = 7"), 2);
    }

    // The third column is the index whose name must turn up in the query plan of a look-up by that
    // code.
    void codesAreOneWhateverTheirLetterCase_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("index");
        QTest::newRow("categories") << "StockLevel1" << "CatID" << "StockLevel1CatCode";
        QTest::newRow("sub-categories") << "StockLevel2" << "SubCatID" << "StockLevel2SubCatCode";
        QTest::newRow("items") << "StockLevel3" << "ItemCode" << "StockLevel3ItemCode";
    }

    void codesAreOneWhateverTheirLetterCase()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, index);
        test::TestBook book;
        auto& d = book.db();
        d.insert(table, {column}, {QStringLiteral("Pa1")});
        try {
            d.insert(table, {column}, {QStringLiteral("pA1")});
            QFAIL("a code that differs only in letter case was stored");
        } catch (const DbError& e) {
            QVERIFY(e.isUniqueViolation());
        }
        // In a LIKE pattern the underscore matches any one character, so Pa_ would match Pa1. It
        // has to be stored and found as a plain character.
        d.insert(table, {column}, {QStringLiteral("Pa_")}); // no pattern: a code of its own
        // PA1 finds the row stored as Pa1 and not Pa_, so the count is one.
        QCOMPARE(count(d, table, db::sql::textEquals(column), {QStringLiteral("PA1")}), 1);

        // The look-up reads the index, not the whole table.
        const QString lookup = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, db::sql::textEquals(column));
        QString plan;
        if (book.engine() == db::Engine::Sqlite) {
            plan = test::planSteps(d, lookup, {QStringLiteral("pa1")});
        } else {
            // On a table this small the planner would prefer to read it through. With that
            // discouraged, the plan shows whether the index can serve the condition at all.
            d.exec(QStringLiteral("SET enable_seqscan = off"));
            // The value is written in place of the question mark, so the EXPLAIN runs without
            // parameters.
            const db::RowSet steps =
                d.rows(QStringLiteral("EXPLAIN ") + QString(lookup).replace(QLatin1Char('?'), QStringLiteral("'pa1'")));
            for (int i = 0; i < steps.count(); ++i)
                plan += steps.value(i, 0).toString() + QLatin1Char('\n');
        }
        // Compared without regard to letter case, because the server turns unquoted names into
        // lower case.
        QVERIFY2(plan.contains(index, Qt::CaseInsensitive), qPrintable(plan));
    }

    // A book whose code indexes were folded as ASCII alone (by an earlier
    // version of the program, or by another tool) gets them folded as the
    // program folds case at its next start.
    void anOlderBooksCodeIndexesAreFoldedAgain()
    {
        if (test::testEngine() != db::Engine::Sqlite)
            QSKIP("the server folds case itself");
        test::TestBook book;
        const QString file = book.config().file;
        {
            // A connection straight from Qt, without the set-up that the program gives its own.
            // SQLite by itself folds ASCII letters and nothing more, so Ç and ç are different
            // letters to it.
            QSqlDatabase plain = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ascii-only"));
            plain.setDatabaseName(file);
            QVERIFY(plain.open());
            QSqlQuery q(plain);
            QVERIFY(q.exec(QStringLiteral("INSERT INTO StockLevel1 (CatID) VALUES ('ÇAY')")));
            // Without its rows here the book no longer counts as brought up to date, so the next
            // opening does the upkeep again.
            QVERIFY(q.exec(QStringLiteral("DELETE FROM BookForms")));
            plain.close();
        }
        // Must come after the block above: Qt wants the connection and query objects gone before
        // their connection is removed.
        QSqlDatabase::removeDatabase(QStringLiteral("ascii-only"));
        db::DbConfig config = book.config();
        // Opens the same file again rather than making a book, so the row written above is still
        // in it.
        auto reopened = shell::openBook(config, shell::NewBook::MustExist);
        // The small-letter code has to find the row stored as ÇAY, which shows that the letters
        // outside ASCII are now folded too.
        QCOMPARE(count(*reopened, QStringLiteral("StockLevel1"), db::sql::textEquals(QStringLiteral("CatID")),
                       {QStringLiteral("çay")}),
                 1);
        try {
            // The unique index must agree with the look-up and treat çay as the code already
            // there.
            reopened->insert(QStringLiteral("StockLevel1"), {QStringLiteral("CatID")}, {QStringLiteral("çay")});
            QFAIL("a code that differs only in letter case was stored");
        } catch (const DbError& e) {
            QVERIFY(e.isUniqueViolation());
        }
    }

    void linesCarryTheirDocumentsYearDateTypeAndCancel()
    {
        test::TestBook book;
        auto& d = book.db();
        const qint64 doc = addDocument(d, 22, 1);
        addLines(d, doc);
        // The lines were stored without their Doc columns; this call fills them from the header.
        shell::refreshLineCopies(d, doc);
        const QString line = QStringLiteral("SELECT DocFYID, DocDate, DocType, DocCancel FROM %1 WHERE TranNo = ?");
        for (const QString& table : {QStringLiteral("SubTransactions"), QStringLiteral("StockFlow")}) {
            const auto r = d.rows(line.arg(table), {doc});
            QCOMPARE(r.value(u"DocFYID").toInt(), 1);
            QCOMPARE(r.value(u"DocDate").toString(), QStringLiteral("2026-08-01"));
            QCOMPARE(r.value(u"DocType").toInt(), 22);
            QCOMPARE(r.value(u"DocCancel").toInt(), 0);
        }
        // Changes two flags on the header after the first refresh. The second refresh has to
        // overwrite copies that are already filled, not just empty ones.
        d.update(QStringLiteral("Transactions"), {QStringLiteral("Cancel"), QStringLiteral("InvLedger")}, {true, true},
                 QStringLiteral("TranNo = ?"), {doc});
        shell::refreshLineCopies(d, doc);
        QCOMPARE(d.scalar(QStringLiteral("SELECT DocCancel FROM SubTransactions WHERE TranNo = ?"), {doc}).toInt(), 1);
        // The two flags are checked on different tables: Cancel on the ledger line, InvLedger on
        // the stock line.
        QCOMPARE(d.scalar(QStringLiteral("SELECT DocInvLedger FROM StockFlow WHERE TranNo = ?"), {doc}).toInt(), 1);
        // the seed's closing-stock lines carry their copies from the start
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE DocFYID = 1 AND DocType = 51")).toInt(), 2);
    }

    void seedPassesTheConsistencyCheck()
    {
        test::TestBook book;
        // The starting point for the data-driven test below: a fresh book passes, so a failure
        // there comes from what the test added or changed.
        KAVRI_VERIFY_CONSISTENT(book);
    }

    // A balanced sale, then one change; the checks name what the change broke.
    void consistencyChecksNameWhatIsWrong_data()
    {
        QTest::addColumn<QStringList>("change"); // statements; %1 stands for the sale's TranNo
        QTest::addColumn<QString>("failing");    // the check and its count, or empty: still consistent
        // Follows a change of the header's date and brings the ledger lines' dates into step.
        // Without it the check of line copies would fail as well, and the row that expects a
        // consistent book could not pass.
        const QString copies = QStringLiteral("UPDATE SubTransactions SET DocDate = (SELECT TranDate FROM Transactions "
                                              "t WHERE t.TranNo = SubTransactions.TranNo) WHERE TranNo = %1");
        // The places are the sale, the table, the party, the amount and the amount settled. Rows
        // pass "%1" as the first value, which puts the mark back so that the sale's TranNo can be
        // filled in later.
        const QString ageing = QStringLiteral("INSERT INTO %2 (TranNo, DocNo, TranDate, PartyCode, FYID, TrAmount, "
                                              "TotPayment) VALUES (%1, 5, '2026-08-01', %3, 1, %4, %5)");
        QTest::newRow("untouched") << QStringList{} << QString();
        // The debit becomes 99 against a credit of 10.
        QTest::newRow("unbalanced")
            << QStringList{"UPDATE SubTransactions SET Debit = 99 WHERE TranNo = %1 AND Debit IS NOT NULL"}
            << "documents whose ledger lines do not balance (opening vouchers excepted): 1";
        // The line then has 10 on both sides, which also upsets the balance at 10 against 20. The
        // test looks for the named failure among those reported, so the second one does no harm.
        QTest::newRow("debit and credit on one line")
            << QStringList{"UPDATE SubTransactions SET Credit = 10 WHERE TranNo = %1 AND Debit IS NOT NULL"}
            << "ledger lines with both a debit and a credit: 1";
        // An item line with its copies of the sale (which names no employee).
        const QString itemLine = QStringLiteral("INSERT INTO StockFlow (TranNo, Serial, StockIn, StockOut, DocFYID, DocDate,"
                                                " DocType, DocCancel, DocInvLedger, DocEmp)"
                                                " VALUES (%1, 1, %2, %3, 1, '2026-08-01', 32, 0, 0, %4)");
        // The quantity in is NULL and the quantity out is -2: one side is used, so the line is
        // valid despite its sign.
        QTest::newRow("a negative quantity out is allowed")
            << QStringList{itemLine.arg("%1", "NULL", "-2", "NULL")} << QString();
        QTest::newRow("quantity in and out on one line")
            << QStringList{itemLine.arg("%1", "2", "3", "NULL")}
            << "stock lines with both a quantity in and a quantity out: 1";
        // Moves the debit of 10 from cash to account 12001001, and nothing in the book takes it
        // off again.
        QTest::newRow("walk-in customer keeps a balance")
            << QStringList{"UPDATE SubTransactions SET AccCode = 12001001 WHERE TranNo = %1 AND Debit IS NOT NULL"}
            << "years in which the walk-in customer or the cash vendor keeps a balance: 1";
        // An amount of 10 with 15 settled against it.
        QTest::newRow("receivable settled beyond its amount")
            << QStringList{ageing.arg("%1", "AgingDr", "12001001", "10", "15")}
            << "receivables settled beyond their amount: 1";
        QTest::newRow("payable settled beyond its amount")
            << QStringList{ageing.arg("%1", "AgingCr", "21001001", "10", "15")}
            << "payables settled beyond their amount: 1";
        // The same 15 settled, but against an amount of 0: this is reported as a settlement of
        // nothing.
        QTest::newRow("settlement of nothing")
            << QStringList{ageing.arg("%1", "AgingDr", "12001001", "0", "15")}
            << "settlements of receivables or payables that do not exist: 1";
        // The header is cancelled after the ageing row is written, and the ledger lines get the
        // same flag, so their copies still agree with the header.
        QTest::newRow("cancelled document with ageing rows")
            << QStringList{ageing.arg("%1", "AgingDr", "12001001", "10", "0"),
                           "UPDATE Transactions SET Cancel = 1 WHERE TranNo = %1",
                           "UPDATE SubTransactions SET DocCancel = 1 WHERE TranNo = %1"}
            << "cancelled invoices, bills or returns that still write ageing rows: 1";
        // The year ends on 30 June 2027, so this is one day too late.
        QTest::newRow("dated after its year")
            << QStringList{"UPDATE Transactions SET TranDate = '2027-07-01' WHERE TranNo = %1", copies}
            << "documents dated outside their year (opening vouchers the day before it; bills of material excepted): 1";
        // Still inside the year: the check has to go by the day, since 18:30 on 30 June comes
        // after a bare 30 June when the two are compared as they stand.
        QTest::newRow("on the year's last day, with a time")
            << QStringList{"UPDATE Transactions SET TranDate = '2027-06-30 18:30:00' WHERE TranNo = %1", copies}
            << QString();
        // The sale is of type 32, so the second condition spares nothing. It gives arg() a place
        // to fill; without one Qt prints a warning.
        QTest::newRow("year without its opening voucher")
            << QStringList{"DELETE FROM Transactions WHERE TranType = 11 AND TranNo <> %1"}
            << "years without exactly one opening voucher and one closing-stock voucher: 1";
        // The count is 2 because the statement changes both ledger lines of the sale, and the
        // check counts lines, not documents.
        QTest::newRow("line copy of another year")
            << QStringList{"UPDATE SubTransactions SET DocFYID = 2 WHERE TranNo = %1"}
            << "ledger or item lines whose copies of their document's year, date, type, flags, number, reference, party or employee differ from it: 2";
        QTest::newRow("line copy of another reference")
            << QStringList{"UPDATE SubTransactions SET DocD1 = 'PO 17' WHERE TranNo = %1"}
            << "ledger or item lines whose copies of their document's year, date, type, flags, number, reference, party or employee differ from it: 2";
        // The stock line names employee 5 and the document none. The two ledger lines are
        // untouched, so the count is 1.
        QTest::newRow("line copy of an employee the document does not name")
            << QStringList{itemLine.arg("%1", "NULL", "2", "5")}
            << "ledger or item lines whose copies of their document's year, date, type, flags, number, reference, party or employee differ from it: 1";
        QTest::newRow("line copy of another number")
            << QStringList{"UPDATE SubTransactions SET DocNo = NULL WHERE TranNo = %1"}
            << "ledger or item lines whose copies of their document's year, date, type, flags, number, reference, party or employee differ from it: 2";
    }

    // Builds a balanced sale with 10 debited to cash and 10 credited to sales, applies the row's
    // statements in order and runs the checker. An empty failing text means that the book must
    // still pass.
    void consistencyChecksNameWhatIsWrong()
    {
        QFETCH(QStringList, change);
        QFETCH(QString, failing);
        test::TestBook book;
        auto& d = book.db();
        const qint64 sale = addDocument(d, 32, 7);
        const QStringList line = {QStringLiteral("TranNo"), QStringLiteral("AccCode"), QStringLiteral("AccName")};
        d.insert(QStringLiteral("SubTransactions"), line + QStringList{QStringLiteral("Debit")},
                 {sale, 10001001, QStringLiteral("Cash in Hand"), 10.0});
        d.insert(QStringLiteral("SubTransactions"), line + QStringList{QStringLiteral("Credit")},
                 {sale, 40001001, QStringLiteral("Sales"), 10.0});
        // Has to come before the changes: the sale starts out consistent, and a refresh afterwards
        // would repair the line copies that some rows damage on purpose.
        shell::refreshLineCopies(d, sale);
        for (const QString& statement : change)
            d.exec(statement.arg(sale));
        const auto result = test::checkConsistency(book);
        QCOMPARE(result.passed, failing.isEmpty());
        // The output need only contain the expected line, as one change can break more than one
        // check. On a mismatch the checker's whole output is printed.
        QVERIFY2(failing.isEmpty() || result.output.contains(failing), qPrintable(result.output));
    }

    // A start gives a book made by an earlier version the program's current
    // help topics: those it shipped and the user left are replaced, a missing
    // one is added, one the user changed is kept.
    void aStartGivesTheCurrentHelpTopics()
    {
        test::TestBook book;
        db::Db& d = book.db();
        const auto matter = [&](int id) {
            return d.scalar(QStringLiteral("SELECT Matter FROM helpindex WHERE ID = ?"), {id}).toString();
        };
        // Read before the topic is overwritten, to be compared with what the start puts back.
        const QString current = matter(1);
        QVERIFY(current.contains(QStringLiteral("the same way on every computer")));
        // The text the earlier version shipped as topic 1, as the start knows it.
        QFile script(QStringLiteral(":/shell/helptopics.sql"));
        QVERIFY(script.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(script.readAll());
        const QString marker = QStringLiteral("WHERE ID = 1 AND Heading = '");
        // The marker finds the statement for topic 1, and the search for its Matter condition goes
        // on from there. The 14 is the length of that condition up to and including the opening
        // quote, so at points to the first character of the text.
        const int at = text.indexOf(QStringLiteral("AND Matter = '"), text.indexOf(marker)) + 14;
        // The text ends at the quote, semicolon and line break that close the statement. Quotes
        // inside an SQL string are doubled, so they are made single again to get the text as a
        // book would hold it.
        const QString shipped = text.mid(at, text.indexOf(QStringLiteral("';\n"), at) - at).replace(QStringLiteral("''"), QStringLiteral("'"));
        // Makes sure that the cutting above found the right text; a change in the script's layout
        // shows here and not as a puzzling mismatch further down.
        QVERIFY(shipped.startsWith(QStringLiteral("<p>Dates in the windows follow")));
        // Topic 1 must match the known text exactly to count as untouched. It is bound as a
        // parameter, so its quotes need no doubling.
        d.exec(QStringLiteral("UPDATE helpindex SET Matter = ? WHERE ID = 1"), {shipped});
        d.exec(QStringLiteral("UPDATE helpindex SET Matter = 'Ask Bilal.' WHERE ID = 3"));
        d.exec(QStringLiteral("DELETE FROM helpindex WHERE ID = 6"));
        // A book made by an earlier version: its last start gave it another form.
        if (d.tableExists(QStringLiteral("BookForms")))
            d.exec(QStringLiteral("DELETE FROM BookForms"));
        shell::keepUp(d);
        QCOMPARE(matter(1), current);
        QCOMPARE(matter(3), QStringLiteral("Ask Bilal."));
        QVERIFY(matter(6).contains(QStringLiteral("back-up")));
        // Six again: the missing topic was added, and the replaced one did not become a second
        // row.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM helpindex")).toInt(), 6);
    }

    void scriptsLoadInTheSqliteShell()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
            QSKIP("sqlite3 shell not available");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("shell.db"));
        // The order matters: the schema makes the tables in the file, and the seed, run by a
        // second process on the same file, fills them.
        for (const QString& script : {shell::schemaScript(), shell::seedScript()}) {
            QProcess p;
            // With -bail the shell stops at the first error and ends with a code other than zero,
            // which the check below relies on.
            p.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), file});
            p.write(script.toUtf8());
            // The end of input tells the shell that the script is complete. Without it the shell
            // would wait for more until the 30 seconds ran out.
            p.closeWriteChannel();
            QVERIFY(p.waitForFinished(30000));
            QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        }
    }
};

KAVRI_GUILESS_TEST_MAIN(SchemaTest)
#include "tst_schema.moc"
