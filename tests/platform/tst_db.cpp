/*
 * Runs the database layer against a real book: transactions, values on their way in and out,
 * search clauses, error kinds and wording, locks, and the translation of schema scripts. A test
 * that touches a database builds its own TestBook, so no rows or open transactions pass from one
 * test to the next, and counts can start from the seeded rows. Most checks write through one
 * connection and read the result back, by a query or from a second connection. Where the two
 * engines differ, a test asks for the engine and skips or returns early. The last two tests work
 * on script text alone and open no book.
 */
#include "platform/db/dialect.h"
#include "platform/db/schemascript.h"
#include "support/testbook.h"

#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

using namespace kavri;
using db::DbError;

class DbTest : public QObject {
    Q_OBJECT

    static qint64 addLocation(db::Db& d, const QString& name)
    {
        // The name goes into both columns, so a test can check either one. Naming the key column
        // as the last argument is what makes insert return the new LocationID.
        return d.insert(QStringLiteral("StockLocation"), {QStringLiteral("LocationName"), QStringLiteral("Description")},
                        {name, name}, QStringLiteral("LocationID"));
    }

    static int locations(db::Db& d)
    {
        // The count includes the location a new book is seeded with, so a test that adds one row
        // expects 2, not 1.
        return d.scalar(QStringLiteral("SELECT COUNT(*) FROM StockLocation")).toInt();
    }

private slots:
    void transactionThatFailsHalfWayLeavesNothing()
    {
        test::TestBook book;
        auto& d = book.db();
        // Counted before the transaction rather than written as a number, so the final comparison
        // means "nothing changed" whatever the book was seeded with.
        const int before = locations(d);
        try {
            auto tx = d.transaction();
            addLocation(d, QStringLiteral("First"));
            // LocationID 1 belongs to the seed row, so this second insert throws while the first
            // is still uncommitted. The exception unwinds the try block and destroys tx before the
            // catch body runs, and that destruction must roll back "First" as well.
            d.insert(QStringLiteral("StockLocation"), {QStringLiteral("LocationID"), QStringLiteral("LocationName")},
                     {1, QStringLiteral("clashes with the seed row")});
            QFAIL("the clash was not reported");
        } catch (const DbError&) {
        }
        QCOMPARE(locations(d), before);
    }

    void transactionCommitsAtTheEndOfItsScope()
    {
        test::TestBook book;
        auto& d = book.db();
        {
            // No commit is called: leaving the block without an exception is what commits. The
            // braces matter, since the check below has to run after tx is gone.
            auto tx = d.transaction();
            addLocation(d, QStringLiteral("Kept"));
        }
        // The count is taken on a second connection, which cannot see uncommitted rows of the
        // first. It finds 2, the seed row and "Kept", only if the commit really took place.
        auto other = book.openAnother();
        QCOMPARE(locations(*other), 2);
    }

    void innerRollbackUndoesTheWholeTransaction()
    {
        test::TestBook book;
        auto& d = book.db();
        {
            // The inner transaction is no separate unit that can be undone alone. Once it rolls
            // back, the normal end of the outer scope must not commit either, or "Outer" would be
            // left behind as half of a failed piece of work.
            auto outer = d.transaction();
            addLocation(d, QStringLiteral("Outer"));
            auto inner = d.transaction();
            addLocation(d, QStringLiteral("Inner"));
            inner.rollback();
        }
        // Only the seed row is left: 1, where undoing "Inner" alone would give 2.
        QCOMPARE(locations(d), 1);
        { // the connection is usable again afterwards
            auto tx = d.transaction();
            addLocation(d, QStringLiteral("Later"));
        }
        QCOMPARE(locations(d), 2);
    }

    // A rollback step runs when its transaction ends without its changes,
    // but only while what it points at lives: the step of an object gone
    // before a longer transaction rolls back is dropped, never run.
    void aRollbackStepGoesWithWhatItPointsAt()
    {
        test::TestBook book;
        auto& d = book.db();
        int keptRan = 0, goneRan = 0;
        db::Lifetime kept;
        {
            auto outer = d.transaction();
            {
                // Held by pointer inside the inner block, so that it dies when this block ends,
                // after the inner commit but before the outer rollback. The order of these three
                // events is the whole point of the test.
                auto gone = std::make_unique<db::Lifetime>();
                auto inner = d.transaction();
                addLocation(d, QStringLiteral("Inner"));
                d.onRollback(kept, [&] { ++keptRan; });
                d.onRollback(*gone, [&] { ++goneRan; });
                // An inner commit settles nothing while the outer transaction is open. Both steps
                // stay waiting for the outer one to end.
                inner.commit();
            }
            outer.rollback();
        }
        // By now the rollback has been through both steps: the one tied to kept ran once, the one
        // tied to gone was dropped with its holder. The row is gone too, although its inner
        // transaction had committed.
        QCOMPARE(keptRan, 1);
        QCOMPARE(goneRan, 0);
        QCOMPARE(locations(d), 1);
        // A copy of the holder has a life of its own; outside a transaction
        // nothing is kept.
        db::Lifetime copy = kept;
        // No transaction is open here, so there is nothing this step could belong to. It must not
        // lie waiting and run at some later rollback.
        d.onRollback(copy, [&] { ++keptRan; });
        {
            auto tx = d.transaction();
            // This step belongs to a transaction that commits at the end of its block, so it is
            // discarded without being run.
            d.onRollback(copy, [&] { ++keptRan; });
        }
        // Still 1 from the first rollback: neither the step given outside a transaction nor the
        // one whose transaction committed has run.
        QCOMPARE(keptRan, 1);
    }

    void typedTextsRoundTrip_data()
    {
        // The rows hold characters that mean something to SQL, to LIKE, to string escapes or to
        // placeholders. They come back unchanged only if the text travels as a bound value and is
        // never pasted into the statement.
        QTest::addColumn<QString>("text");
        QTest::newRow("quote") << "O'Brien's \"best\"";
        QTest::newRow("percent") << "100% cotton";
        QTest::newRow("underscore") << "A_1";
        QTest::newRow("sql") << "x'); DROP TABLE Users; --";
        QTest::newRow("backslash") << "C:\\new\\";
        QTest::newRow("question mark") << "what? ?";
        QTest::newRow("unicode") << "Qalam \u0642\u0644\u0645";
    }

    void typedTextsRoundTrip()
    {
        QFETCH(QString, text);
        test::TestBook book;
        auto& d = book.db();
        // The same text goes through four ways of writing in turn: insert, update, a many-row
        // insert and write-back. A fault in the quoting of one of them shows at its own
        // comparison.
        const qint64 id = addLocation(d, text);
        QCOMPARE(d.scalar(QStringLiteral("SELECT LocationName FROM StockLocation WHERE LocationID = ?"), {id}).toString(), text);

        // The doubled text differs from what addLocation put in Description, so the check below
        // cannot pass on the old value if the update did nothing.
        d.update(QStringLiteral("StockLocation"), {QStringLiteral("Description")}, {text + text},
                 QStringLiteral("LocationID = ?"), {id});
        QCOMPARE(d.scalar(QStringLiteral("SELECT Description FROM StockLocation WHERE LocationID = ?"), {id}).toString(),
                 text + text);

        // Two equal rows in one call: a count of 2 shows that both were stored and that the
        // equality in the WHERE clause matches the text exactly as bound.
        d.insertRows(QStringLiteral("Brands"), {QStringLiteral("BrandName")}, {{text}, {text}});
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Brands WHERE BrandName = ?"), {text}).toInt(), 2);

        auto rows = d.rows(QStringLiteral("SELECT * FROM StockLocation WHERE LocationID = ?"), {id});
        // setValue changes only the rows held in memory. The book sees the new name when writeBack
        // stores the row under its LocationID.
        rows.setValue(u"LocationName", text.toUpper());
        d.writeBack(QStringLiteral("StockLocation"), QStringLiteral("LocationID"), rows);
        QCOMPARE(d.scalar(QStringLiteral("SELECT LocationName FROM StockLocation WHERE LocationID = ?"), {id}).toString(),
                 text.toUpper());
    }

    void typedPatternsMatchOnlyThemselves_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("contains");
        QTest::addColumn<int>("equals");
        // stored: "100% cotton", "100 cotton", "A_1", "AB1", "a_1"
        QTest::newRow("percent") << "0%" << 1 << 0;
        // Taken as a wildcard the underscore would also match "AB1" and give 3. Taken literally it
        // finds "A_1" and "a_1", so 2. In the row above, "0%" finds only "100% cotton"; as a
        // wildcard it would find "100 cotton" too.
        QTest::newRow("underscore") << "A_1" << 2 << 2; // case does not matter
        QTest::newRow("plain") << "cotton" << 2 << 0;
        QTest::newRow("backslash") << "\\" << 0 << 0;
        // "100% cotton" does not contain "100 cotton", because the percent sign stands between the
        // number and the space. One stored name matches, both as a part and as a whole.
        QTest::newRow("whole") << "100 COTTON" << 1 << 1;
    }

    void typedPatternsMatchOnlyThemselves()
    {
        QFETCH(QString, typed);
        QFETCH(int, contains);
        QFETCH(int, equals);
        test::TestBook book;
        auto& d = book.db();
        for (const QString& n : {QStringLiteral("100% cotton"), QStringLiteral("100 cotton"), QStringLiteral("A_1"),
                                QStringLiteral("AB1"), QStringLiteral("a_1")})
            d.insert(QStringLiteral("Brands"), {QStringLiteral("BrandName")}, {n});
        const QString base = QStringLiteral("SELECT COUNT(*) FROM Brands WHERE ");
        // The clause and the pattern belong together: containsPattern prepares the typed text for
        // the clause that containsClause writes. The equality below takes the typed text as it is,
        // since nothing in it can act as a wildcard there.
        QCOMPARE(d.scalar(base + db::sql::containsClause(QStringLiteral("BrandName")),
                          {db::sql::containsPattern(typed)}).toInt(), contains);
        QCOMPARE(d.scalar(base + db::sql::textEquals(QStringLiteral("BrandName")), {typed}).toInt(), equals);
    }

    // Typed codes and names compare without regard to case in every
    // alphabet, and the unique index on a folded code folds alike.
    void caseFoldsInEveryAlphabet_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("contains");
        QTest::addColumn<int>("equals");
        // stored: "ÖZTÜRK Ticaret", "Αθήνα", "Plain"
        QTest::newRow("turkish part") << "öztürk" << 1 << 0;
        // The part "öztürk" is contained in one name but equals none, while the whole name in
        // small letters does both. The last row of the table shows that folding stops at case: a
        // space typed inside the word still makes it a different text.
        QTest::newRow("turkish whole") << "öztürk ticaret" << 1 << 1;
        QTest::newRow("greek") << "ΑΘΉΝΑ" << 1 << 1;
        QTest::newRow("ascii") << "pLAIN" << 1 << 1;
        QTest::newRow("none") << "özt ürk" << 0 << 0;
    }

    void caseFoldsInEveryAlphabet()
    {
        QFETCH(QString, typed);
        QFETCH(int, contains);
        QFETCH(int, equals);
        test::TestBook book;
        auto& d = book.db();
        for (const QString& n : {QStringLiteral("ÖZTÜRK Ticaret"), QStringLiteral("Αθήνα"), QStringLiteral("Plain")})
            d.insert(QStringLiteral("Brands"), {QStringLiteral("BrandName")}, {n});
        const QString base = QStringLiteral("SELECT COUNT(*) FROM Brands WHERE ");
        QCOMPARE(d.scalar(base + db::sql::containsClause(QStringLiteral("BrandName")),
                          {db::sql::containsPattern(typed)}).toInt(), contains);
        QCOMPARE(d.scalar(base + db::sql::textEquals(QStringLiteral("BrandName")), {typed}).toInt(), equals);

        // Ç lies outside ASCII, where a plain ASCII fold would leave Ç and ç different and let the
        // second insert through.
        d.insert(QStringLiteral("StockLevel1"), {QStringLiteral("CatID")}, {QStringLiteral("ÇAY")});
        try {
            d.insert(QStringLiteral("StockLevel1"), {QStringLiteral("CatID")}, {QStringLiteral("çay")});
            QFAIL("a code that differs only in case was stored twice");
        } catch (const db::DbError& e) {
            // The kind matters as well as the throw: any other refusal of this insert would not
            // prove that the unique index folds case.
            QCOMPARE(e.kind(), db::DbError::Kind::UniqueViolation);
        }
        // A third spelling, "Çay", finds the row, and the value read is the stored "ÇAY". Folding
        // is used to compare and does not alter what is kept.
        QCOMPARE(d.scalar(QStringLiteral("SELECT CatID FROM StockLevel1 WHERE ") + db::sql::textEquals(QStringLiteral("CatID")),
                          {QStringLiteral("Çay")}).toString(), QStringLiteral("ÇAY"));
    }

    // Control characters other than tab and newline never reach the book: a
    // NUL would end the statement's text on one engine and the value on the
    // other.
    void controlCharactersAreLeftOut_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // The NUL is joined in as a QChar because a plain C string would end at it, and the row
        // would then test nothing but "Star".
        QTest::newRow("nul") << QString(QStringLiteral("Star") + QChar(0) + QStringLiteral("Traders")) << "StarTraders";
        // Only the control characters go. The escape character is dropped while the printable
        // "[1m" that followed it stays, so the stored text is not cleaned of whole terminal
        // sequences.
        QTest::newRow("bell and escape") << "\a\x1b[1mBold" << "[1mBold";
        QTest::newRow("delete") << "Del\x7f" << "Del";
        QTest::newRow("tab and newline kept") << "a\tb\nc" << "a\tb\nc";
        QTest::newRow("carriage return") << "line\r\n" << "line\n";
    }

    void controlCharactersAreLeftOut()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        test::TestBook book;
        auto& d = book.db();
        const qint64 id = addLocation(d, typed);
        QCOMPARE(d.scalar(QStringLiteral("SELECT LocationName FROM StockLocation WHERE LocationID = ?"), {id}).toString(),
                 stored);
        // This row holds none of the typed texts. It is there for the second search, which must
        // come back empty.
        d.insert(QStringLiteral("Brands"), {QStringLiteral("BrandName")}, {QStringLiteral("Other")});
        // A search for the typed text finds what was stored, and only that.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM StockLocation WHERE ")
                              + db::sql::containsClause(QStringLiteral("LocationName")),
                          {db::sql::containsPattern(typed)}).toInt(), 1);
        // If stripping the control characters left a pattern that matches everything, "Other"
        // would be counted here. The 0 shows that the search still asks for the remaining text.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Brands WHERE ") + db::sql::containsClause(QStringLiteral("BrandName")),
                          {db::sql::containsPattern(typed)}).toInt(), 0);
    }

    // Every connection syncs its commits to disk before it says they are
    // done: the program's, the back-up's and the check's all open here.
    void sqliteCommitsAreSynced()
    {
        if (test::testEngine() != db::Engine::Sqlite)
            QSKIP("a server keeps its own files");
        test::TestBook book;
        // SQLite keeps this setting per connection and not in the file, so a second connection has
        // to be asked separately. The journal mode is a property of the file once it is set to
        // WAL, and asking one connection is enough.
        QCOMPARE(book.db().scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2); // FULL
        QCOMPARE(book.openAnother()->scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);
        QCOMPARE(book.db().scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    }

    void insertReturnsTheNewKey()
    {
        test::TestBook book;
        auto& d = book.db();
        const qint64 a = addLocation(d, QStringLiteral("A"));
        const qint64 b = addLocation(d, QStringLiteral("B"));
        // Key 1 is the seed row's, so a result of 1 or less would not be the key of the row just
        // added.
        QVERIFY(a > 1);
        QCOMPARE(b, a + 1);
    }

    // A statement whose plan hangs on its values is prepared anew for each
    // run on a server (which plans a statement it keeps for any values after
    // a few runs) and leaves nothing prepared behind; its rows are those of
    // the kept statement.
    void aStatementPlannedForItsValuesIsNotKept()
    {
        test::TestBook book;
        auto& d = book.db();
        addLocation(d, QStringLiteral("A"));
        // The two statements differ in their operator, which lets the pattern search further down
        // tell them apart in the server's list of prepared statements.
        const QString kept = QStringLiteral("SELECT LocationName FROM StockLocation WHERE LocationName = ?");
        const QString planned = QStringLiteral("SELECT LocationName FROM StockLocation WHERE LocationName <> ?");
        QCOMPARE(d.rows(kept, {QStringLiteral("A")}).count(), 1);
        // Eight runs go past the point at which a server might settle on one plan for a kept
        // statement. No location is called "B", so the condition is true for each row and the
        // count must equal that of the whole table.
        for (int run = 0; run < 8; ++run)
            QCOMPARE(d.rowsPlannedForTheirValues(planned, {QStringLiteral("B")}).count(), locations(d));
        if (d.engine() != db::Engine::Postgres)
            return;
        // The view lists the statements prepared on this connection. The search text is passed as
        // a value, so it does not appear in this query's own statement text and cannot match
        // itself.
        const QString held = QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE ?");
        // On the server the placeholder reads $1 instead of the question mark. The kept statement
        // is listed once and the planned one not at all, even after its eight runs.
        QCOMPARE(d.scalar(held, {QStringLiteral("%LocationName = $1%")}).toInt(), 1);
        QCOMPARE(d.scalar(held, {QStringLiteral("%LocationName <> $1%")}).toInt(), 0);
    }

    void valuesAreStoredPortably()
    {
        test::TestBook book;
        auto& d = book.db();
        const qint64 id = d.insert(QStringLiteral("Employees"),
                                   {QStringLiteral("EmpName"), QStringLiteral("DateJoin"), QStringLiteral("Status")},
                                   {QStringLiteral("Ali"), QDate(2024, 3, 5), true}, QStringLiteral("EmpID"));
        const auto row = d.rows(QStringLiteral("SELECT DateJoin, Status FROM Employees WHERE EmpID = ?"), {id});
        // A date is read back as year, month, day with leading zeros, and true as 1. Text in that
        // form sorts in calendar order, which the comparisons below depend on.
        QCOMPARE(row.value(u"DateJoin").toString(), QStringLiteral("2024-03-05"));
        QCOMPARE(row.value(u"Status").toInt(), 1);
        // The boundary day itself is used: it counts for "up to" and not for "before". A stored
        // time part or another date format would upset one of the two.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Employees WHERE DateJoin <= ?"),
                          {QDate(2024, 3, 5)}).toInt(), 1);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Employees WHERE DateJoin < ?"),
                          {QDate(2024, 3, 5)}).toInt(), 0);
    }

    void columnsAreFoundWithoutRegardToCase()
    {
        test::TestBook book;
        const auto rows = book.db().rows(QStringLiteral("SELECT acccode, AccName FROM AccLevel3 ORDER BY AccCode"));
        // The query says acccode, the lookup says ACCCODE, and the value is still found. The ORDER
        // BY makes the first row certain, and value without a row number reads the current one.
        QCOMPARE(rows.value(u"ACCCODE").toInt(), 10001001);
        QCOMPARE(rows.value(u"accname").toString(), QStringLiteral("Cash in Hand"));
    }

    void emptyRowsCarryTheTableColumns()
    {
        test::TestBook book;
        auto rows = book.db().emptyRows(QStringLiteral("StockFlow"));
        // A result with no rows must still count as open and know its columns, so that code can
        // add rows to it without reading any first.
        QVERIFY(rows.isOpen());
        QCOMPARE(rows.count(), 0);
        QVERIFY(rows.hasColumn(u"ProductSerials"));
        QVERIFY(rows.hasColumn(u"flowid"));
    }

    void writeBackAddsChangesAndDeletes()
    {
        test::TestBook book;
        auto& d = book.db();
        auto rows = d.rows(QStringLiteral("SELECT * FROM Brands ORDER BY BrandID"));
        // addRow works in memory. The two rows have no BrandID until writeBack inserts them and
        // fills in the keys the database gave.
        rows.addRow({QStringLiteral("BrandName")}, {QStringLiteral("New")});
        rows.addRow({QStringLiteral("BrandName")}, {QStringLiteral("Gone")});
        d.writeBack(QStringLiteral("Brands"), QStringLiteral("BrandID"), rows);
        QVERIFY(rows.value(u"BrandID").toLongLong() > 1); // the key came back
        // The search ignores case: "gone" finds the row "Gone". removeRow only marks the change in
        // memory, and the delete reaches the book with the next writeBack.
        rows.find(u"BrandName", QStringLiteral("gone"));
        rows.removeRow();
        // "New" was added ahead of the row just removed, so the position goes back to the top
        // before the next search.
        rows.moveFirst();
        rows.find(u"BrandName", QStringLiteral("new"));
        rows.setValue(u"BrandName", QStringLiteral("Renamed"));
        // One call carries both a delete and a change, each found by its BrandID. The key filled
        // in by the first writeBack is therefore needed here.
        d.writeBack(QStringLiteral("Brands"), QStringLiteral("BrandID"), rows);
        const auto now = d.rows(QStringLiteral("SELECT BrandName FROM Brands ORDER BY BrandID"));
        // One row was there at the start: two were added and one removed, which leaves 2. The
        // renamed row has the higher key and comes second, at index 1.
        QCOMPARE(now.count(), 2);
        QCOMPARE(now.value(1, u"BrandName").toString(), QStringLiteral("Renamed"));
        // After a write-back the rows count as unchanged, so calling it again would have nothing
        // to repeat.
        QVERIFY(!rows.hasChanges());
    }

    void refusedStatementsSayWhy()
    {
        test::TestBook book;
        try {
            book.db().rows(QStringLiteral("SELECT NoSuchColumn FROM Users"));
            QFAIL("no error");
        } catch (const DbError& e) {
            QCOMPARE(e.kind(), DbError::Kind::Other);
            QVERIFY2(e.message().contains(QLatin1String("nosuchcolumn"), Qt::CaseInsensitive), qPrintable(e.message()));
            QVERIFY(!e.message().contains(QLatin1String("SELECT"))); // the statement is kept apart
            QVERIFY(e.statement().contains(QLatin1String("SELECT NoSuchColumn FROM Users")));
        }
        QVERIFY_THROWS_EXCEPTION(DbError, book.db().exec(QStringLiteral("DELETE FROM TranType WHERE TranType = 11")));
    }

    // A refused read was worded as a change: "The database refused the change
    // (...). Nothing was written." where nothing was being written.
    void aRefusedReadIsWordedAsARead_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("words");
        QTest::newRow("a read") << "SELECT NoSuchColumn FROM Users" << "The database refused to read the book (";
        // Both WITH rows begin with the same word as each other, so the first word cannot decide
        // the wording. What counts is the statement that follows the WITH part: a SELECT in one,
        // an UPDATE in the other.
        QTest::newRow("a read of a WITH") << "WITH u AS (SELECT NoSuchColumn FROM Users) SELECT * FROM u"
                                          << "The database refused to read the book (";
        QTest::newRow("a change") << "UPDATE Users SET NoSuchColumn = 1" << "The database refused the change (";
        QTest::newRow("a change of a WITH") << "WITH u AS (SELECT 1 AS x) UPDATE Users SET NoSuchColumn = 1"
                                            << "The database refused the change (";
    }

    void aRefusedReadIsWordedAsARead()
    {
        QFETCH(QString, statement);
        QFETCH(QString, words);
        test::TestBook book;
        try {
            // Even the SELECTs go through exec, so the wording has to come from the statement
            // itself and not from the method that was called.
            book.db().exec(statement);
            QFAIL("no error");
        } catch (const DbError& e) {
            const QString said = db::plainWords(e);
            QVERIFY2(said.startsWith(words), qPrintable(said));
            // The sentence "Nothing was written" must appear exactly when the refused statement
            // was a change. For a read it would answer a question nobody asked.
            QCOMPARE(said.contains(QLatin1String("Nothing was written")), !e.refusedARead());
        }
    }

    // A row the book itself refuses (a check of the schema, a full disk) is
    // a refusal in the database's words. SQLite's driver reports every
    // failed step as a connection error, and such a refusal was taken for a
    // lost server: "The database server does not answer ...", with the
    // network to check, for a book file on the machine's own disk.
    void aRowTheBookRefusesIsNoLostServer_data()
    {
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<QString>("words");
        QTest::newRow("a check of the schema") << false << QStringLiteral("check");
        QTest::newRow("a full disk") << true << QStringLiteral("full");
    }
    void aRowTheBookRefusesIsNoLostServer()
    {
        QFETCH(bool, diskFull);
        QFETCH(QString, words);
        test::TestBook book;
        auto& d = book.db();
        if (diskFull) {
            if (book.engine() != db::Engine::Sqlite)
                QSKIP("A server's full disk cannot be made here.");
            // Capping the file at its present number of pages makes it behave like a full disk.
            // The cap holds for this connection only, so the insert below has to use the same d.
            const int pages = d.scalar(QStringLiteral("PRAGMA page_count")).toInt();
            d.scalar(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
        }
        try {
            // The blobs of 100000 bytes cannot fit without new pages, and adding 1000 to UserID
            // keeps a key clash from being the reason for the refusal. The other branch adds a
            // second businessinfo row, which the schema's check turns down.
            if (diskFull)
                d.exec(QStringLiteral("INSERT INTO Users (UserID, UserName) SELECT UserID + 1000, "
                                      "UserName || zeroblob(100000) FROM Users"));
            else
                d.exec(QStringLiteral("INSERT INTO businessinfo (InfoID, name) VALUES (2, 'Second')"));
            QFAIL("the row was not refused");
        } catch (const DbError& e) {
            // The kind must be Other: a kind that stands for a lost connection would bring the
            // wording about the server back.
            QCOMPARE(e.kind(), DbError::Kind::Other);
            QVERIFY2(db::plainWords(e).startsWith(QLatin1String("The database refused the change")),
                     qPrintable(db::plainWords(e)));
            QVERIFY2(e.message().contains(words, Qt::CaseInsensitive), qPrintable(e.message()));
        }
    }

    // A refusal's message is the database's own short text: never the
    // statement, never a value the user typed.
    void refusalsNeverCarryTypedValues()
    {
        test::TestBook book;
        auto& d = book.db();
        const QString typed = QStringLiteral("Typed-Secret");
        d.insert(QStringLiteral("StockLevel1"), {QStringLiteral("CatID"), QStringLiteral("CatName")}, {typed, typed});
        QStringList messages;
        try {
            d.insert(QStringLiteral("StockLevel1"), {QStringLiteral("CatID"), QStringLiteral("CatName")}, {typed, typed});
            QFAIL("the duplicate was not refused");
        } catch (const DbError& e) {
            QVERIFY(e.isUniqueViolation());
            // The texts are gathered here and examined together at the end, both the raw message
            // and the words shown to the user.
            messages << e.message() << db::plainWords(e);
        }
        try {
            // There is no QFAIL after this statement, since the test does not insist that it is
            // refused. If it is, its message joins the others to be searched for the typed value.
            d.exec(QStringLiteral("UPDATE StockLocation SET LocationID = ? WHERE LocationID = 1"), {typed});
        } catch (const DbError& e) { // PostgreSQL refuses a text for a number and quotes it
            messages << e.message() << db::plainWords(e);
        }
        for (const QString& m : messages) {
            QVERIFY2(!m.contains(typed), qPrintable(m));
            // The search is for the keywords in capitals, as the statements write them, so an
            // ordinary word such as "update" in a message does not fail the test.
            QVERIFY2(!m.contains(QLatin1String("INSERT")) && !m.contains(QLatin1String("UPDATE")), qPrintable(m));
        }
    }

    // A write that waits for another copy's lock longer than the busy
    // timeout is refused as busy, in plain words, and writes nothing.
    void aHeldLockMakesAWriteBusyAfterTheTimeout()
    {
        test::TestBook book;
        auto& d = book.db();
        d.setBusyTimeout(300);
        const int before = locations(d);
        QElapsedTimer clock;
        {
            // The lock lives in this inner block and is released at its end, before the counts
            // below. The second insert can therefore succeed on the same connection.
            test::HeldWriteLock lock(book, {QStringLiteral("StockLocation")});
            // Started once the lock is already held, so the time taken to set up the lock is not
            // counted as waiting.
            clock.start();
            try {
                addLocation(d, QStringLiteral("Waiting"));
                QFAIL("the write went through a held lock");
            } catch (const DbError& e) {
                QCOMPARE(e.kind(), DbError::Kind::Busy);
                QVERIFY(db::plainWords(e).contains(QLatin1String("busy because another computer is saving")));
                QVERIFY(db::plainWords(e).contains(QLatin1String("try again")));
            }
        }
        // The lower bound sits a little under the 300 ms timeout to allow for timer rounding and
        // shows that the write did wait. The upper bound catches a wait that ignores the setting.
        QVERIFY2(clock.elapsed() >= 250 && clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(locations(d), before);
        addLocation(d, QStringLiteral("After")); // the lock is gone
        QCOMPARE(locations(d), before + 1);
    }

    // A write waiting for another copy's lock takes it within a few
    // milliseconds of its coming free, however long it has waited: SQLite's
    // own busy timeout sleeps in growing steps of up to 100 ms, and a save
    // released 240 ms into its wait slept on to 328 ms. Each round another
    // copy holds the lock 240 ms from the moment the write starts waiting.
    void aWaitingWriteTakesTheLockSoonAfterItIsFree()
    {
        if (test::testEngine() != db::Engine::Sqlite)
            QSKIP("a server wakes a waiting lock when it is released");
        test::TestBook book;
        auto& d = book.db();
        // Far longer than the 240 ms hold, so a round ends by getting the lock and not by a busy
        // error.
        d.setBusyTimeout(5000);
        using Clock = std::chrono::steady_clock;
        QList<qint64> lags;
        for (int round = 0; round < 5; ++round) {
            std::promise<void> held;
            Clock::time_point released;
            std::thread other([&] {
                // Held by pointer so that the thread can choose the moment of release. It is taken
                // before the promise is set, which guarantees that the main thread starts waiting
                // while the lock is really held.
                auto lock = std::make_unique<test::HeldWriteLock>(book, QStringList{QStringLiteral("StockLocation")});
                const Clock::time_point start = Clock::now();
                held.set_value();
                std::this_thread::sleep_until(start + std::chrono::milliseconds(240));
                // The time is noted just before the release, so the lag includes the release
                // itself and cannot come out too small.
                released = Clock::now();
                lock.reset();
            });
            held.get_future().wait();
            {
                auto tx = d.transaction(); // waits for the other copy's lock
                const Clock::time_point taken = Clock::now();
                // The join comes after the time is taken, so that it adds nothing to the lag, and
                // before released is read, since that variable is written by the other thread.
                other.join();
                lags << std::chrono::duration_cast<std::chrono::milliseconds>(taken - released).count();
                tx.rollback();
            }
        }
        // With five sorted values the median is at index 2. Two slow rounds on a busy machine are
        // tolerated, while a waiter that habitually sleeps on is not.
        std::sort(lags.begin(), lags.end());
        QVERIFY2(lags[2] < 25, qPrintable(QStringLiteral("the lock taken %1 ms after it came free (median of five)")
                                              .arg(lags[2])));
    }

    void newSqliteFileIsPrivate()
    {
        if (test::testEngine() != db::Engine::Sqlite)
            QSKIP("a server keeps its own files");
        test::TestBook book;
        // The file must be readable by its owner and by neither the group nor others, because the
        // book is an ordinary file that any account on the machine could otherwise open.
        const auto perms = QFileInfo(book.config().file).permissions();
        QVERIFY(perms & QFileDevice::ReadOwner);
        QVERIFY(!(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
    }

    void scriptsSplitAtTheirStatements()
    {
        // Three semicolons here end no statement or stand for a trap: one in the comment, one
        // inside quotes, and the last one followed only by blank lines, which must not yield an
        // empty third statement.
        const QStringList s = db::splitStatements(QStringLiteral(
            "-- a comment; with a semicolon\nCREATE TABLE a (x TEXT);\nINSERT INTO a VALUES ('x;y -- z', 'it''s');\n\n"));
        QCOMPARE(s.size(), 2);
        // The statement comes back without its closing semicolon, while the dashes and the doubled
        // quote inside the text are left as they were.
        QCOMPARE(s[1], QStringLiteral("INSERT INTO a VALUES ('x;y -- z', 'it''s')"));
    }

    void schemaTranslatesForPostgres()
    {
        // SQLite's INTEGER holds 64 bits and its REAL 8 bytes. PostgreSQL's types of the same
        // names are smaller, hence BIGINT and DOUBLE PRECISION. The identity is "by default", so a
        // row may still bring its own key.
        const QString pg = db::sql::translateScript(
            QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, n INTEGER, v REAL, s TEXT)"),
            db::Engine::Postgres);
        QCOMPARE(pg, QStringLiteral("CREATE TABLE t (id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, "
                                    "n BIGINT, v DOUBLE PRECISION, s TEXT)"));
        // Only table a is listed: an integer primary key without AUTOINCREMENT, as in b, does not
        // count as an automatic number here.
        const auto keys = db::autoNumberColumns(QStringLiteral(
            "CREATE TABLE a (k INTEGER PRIMARY KEY AUTOINCREMENT);\nCREATE TABLE b (k INTEGER PRIMARY KEY);"));
        QCOMPARE(keys.size(), 1);
        QCOMPARE(keys[0].first, QStringLiteral("a"));
    }
};

// The class with Q_OBJECT is defined in a source file, so the generated moc code has to be
// included after it for the test to link.
KAVRI_GUILESS_TEST_MAIN(DbTest)
#include "tst_db.moc"
