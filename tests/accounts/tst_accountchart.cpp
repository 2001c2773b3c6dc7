/*
 * Checks the rules of the chart of accounts against a real test book: which code comes next on
 * each of the three levels, when a save or a delete is refused and with what words, and what a
 * saved account holds. Each test and each data row builds its own TestBook, adds what it needs
 * with the helpers and then asks an AccountChart on that database. A refusal comes back as an
 * Outcome with a title and text, an empty one means that the step may go on. The check methods
 * only answer; the delete itself is a separate call that follows them.
 */
#include "accounts/accountchart.h"
#include "shell/linecopies.h"
#include "support/testbook.h"

#include <QtTest>

using namespace kavri;
using namespace kavri::accounts;

// The helpers stand outside the private slots, since Qt Test would otherwise try to run them as
// tests.
class AccountChartTest : public QObject {
    Q_OBJECT

    static void addMainType(db::Db& d, int code, int nature)
    {
        d.insert(QStringLiteral("AccLevel1"), {QStringLiteral("TypeID"), QStringLiteral("Type"), QStringLiteral("NatureID")},
                 {code, QStringLiteral("Type %1").arg(code), nature});
    }
    static void addSubType(db::Db& d, qint64 code)
    {
        // The parent is read from the code itself: 60101 / 100 = 601. That main type must have
        // been added before, unless the seed has it.
        d.insert(QStringLiteral("AccLevel2"), {QStringLiteral("Level2ID"), QStringLiteral("L2AccName"), QStringLiteral("TypeID")},
                 {code, QStringLiteral("Sub %1").arg(code), code / 100});
    }
    static void addAccount(db::Db& d, qint64 code, const QString& name = QStringLiteral("Account"))
    {
        // Both parents come from the code by whole-number division: 11001003 / 100000 = 110 and
        // 11001003 / 1000 = 11001.
        d.insert(QStringLiteral("AccLevel3"),
                 {QStringLiteral("AccCode"), QStringLiteral("AccName"), QStringLiteral("Level1ID"), QStringLiteral("Level2ID")},
                 {code, name, code / 100000, code / 1000});
    }
    // The account goes into the column named by the caller, so one helper can make a document that
    // refers to it in just one place. Returns the TranNo of the new row, for lines and aging rows
    // to point to.
    static qint64 addDocument(db::Db& d, int type, const QString& column, qint64 account, bool cancelled = false)
    {
        return d.insert(QStringLiteral("Transactions"),
                        {QStringLiteral("DocNo"), QStringLiteral("TranDate"), QStringLiteral("TranType"),
                         QStringLiteral("FYID"), QStringLiteral("UserAdded"), QStringLiteral("UserEdited"),
                         QStringLiteral("Cancel"), column},
                        {1, QDate(2026, 8, 1), type, 1, 1, 1, cancelled, account}, QStringLiteral("TranNo"));
    }

private slots:
    void subTypeCodes_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<QList<qint64>>("existing");
        QTest::addColumn<QVariant>("next");
        // With no sub type yet, counting starts at 01: 601 * 100 + 1 = 60101.
        QTest::newRow("first of a new main type") << 601 << QList<qint64>{} << QVariant(qint64(60101));
        QTest::newRow("after the seed's highest") << 500 << QList<qint64>{} << QVariant(qint64(50004));
        QTest::newRow("98 then 99") << 120 << QList<qint64>{12098} << QVariant(qint64(12099));
        // Two digits are left for the sub type, so after 12099 there is no further code and the
        // answer is null, not 12100, which would read as part of main type 121.
        QTest::newRow("full") << 120 << QList<qint64>{12099} << QVariant();
        // The next code follows the highest, 12005, and not the first free one, so 12004 stays
        // unused. The higher code is inserted first to show that the order of entry does not
        // matter.
        QTest::newRow("gap not reused") << 120 << QList<qint64>{12005, 12003} << QVariant(qint64(12006));
    }

    void subTypeCodes()
    {
        QFETCH(int, typeId);
        QFETCH(QList<qint64>, existing);
        QFETCH(QVariant, next);
        test::TestBook book;
        // The seed has no main type 601, and its sub types need it as their parent.
        if (typeId == 601)
            addMainType(book.db(), 601, 60);
        for (qint64 c : existing)
            addSubType(book.db(), c);
        const QVariant got = AccountChart(book.db()).nextSubTypeCode(typeId);
        // Null is compared by itself, since toLongLong turns a null into 0 and a failure would
        // then be hard to read.
        QCOMPARE(got.isNull(), next.isNull());
        if (!next.isNull())
            QCOMPARE(got.toLongLong(), next.toLongLong());
    }

    void accountCodes_data()
    {
        QTest::addColumn<QList<int>>("serials");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("next"); // serial; 0 for none
        QTest::newRow("first") << QList<int>{} << 0 << 1;
        // Deleting serial 3 leaves 5 as the highest, so 6 follows. In the next row 5 itself is
        // deleted, 4 becomes the highest and 5 is given out again.
        QTest::newRow("middle deleted") << QList<int>{1, 2, 3, 4, 5} << 3 << 6;
        QTest::newRow("highest deleted") << QList<int>{1, 2, 3, 4, 5} << 5 << 5;
        // Three digits are left for the serial, so nothing follows 999.
        QTest::newRow("full") << QList<int>{998, 999} << 0 << 0;
    }

    void accountCodes()
    {
        QFETCH(QList<int>, serials);
        QFETCH(int, deleted);
        QFETCH(int, next);
        test::TestBook book;
        auto& d = book.db();
        // The seed has no accounts under sub type 11001, so these serials are the only ones the
        // chart can count from.
        for (int s : serials)
            addAccount(d, 11001000 + s);
        AccountChart chart(d);
        if (deleted)
            chart.deleteAccount(11001000 + deleted);
        const QVariant got = chart.nextAccountCode(11001);
        if (next == 0)
            QVERIFY(got.isNull());
        else
            QCOMPARE(got.toLongLong(), 11001000 + next);
    }

    void mainTypeCodes_data()
    {
        QTest::addColumn<int>("nature");
        QTest::addColumn<QList<int>>("extraTypes"); // code*100 + nature of extra main types
        QTest::addColumn<int>("next");              // 0 for none
        // Components 10 and 11 share one range of codes and therefore get the same answer.
        QTest::newRow("current assets") << 10 << QList<int>{} << 141;
        QTest::newRow("fixed assets, same group") << 11 << QList<int>{} << 141;
        QTest::newRow("liabilities") << 21 << QList<int>{} << 221;
        QTest::newRow("income") << 40 << QList<int>{} << 401;
        // Without a main type to count from there is no code to give, although the component
        // exists; an unknown component, as in the next row, ends the same way.
        QTest::newRow("group without a main type") << 62 << QList<int>{} << 0;
        QTest::newRow("unknown component") << 99 << QList<int>{} << 0;
        // 19910 stands for code 199 with component 10. The following number, 200, would leave the
        // range of this group, so the answer is none.
        QTest::newRow("group full") << 10 << QList<int>{19910} << 0;
        // 14165 stands for code 141 with component 65. It is not one of this group's own types,
        // but the number is taken all the same, so 142 is next.
        QTest::newRow("code of another group skipped") << 10 << QList<int>{14165} << 142;
        QTest::newRow("component outside the groups") << 70 << QList<int>{} << 601;
    }

    void mainTypeCodes()
    {
        QFETCH(int, nature);
        QFETCH(QList<int>, extraTypes);
        QFETCH(int, next);
        test::TestBook book;
        auto& d = book.db();
        // Component 70 is not in the seed, and the last data row needs it. It is added for every
        // row, which leaves the other answers as they are.
        d.insert(QStringLiteral("FSNature"), {QStringLiteral("NatureID"), QStringLiteral("FSID"), QStringLiteral("AccNatureTop")},
                 {70, 4, QStringLiteral("Other")});
        // Splits the packed number: 14165 / 100 = 141 is the code and 14165 % 100 = 65 the
        // component.
        for (int t : extraTypes)
            addMainType(d, t / 100, t % 100);
        const QVariant got = AccountChart(d).nextMainTypeCode(nature);
        if (next == 0)
            QVERIFY(got.isNull());
        else
            QCOMPARE(got.toInt(), next);
    }

    void saveRefusals_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("adding");
        QTest::addColumn<bool>("hasRow");
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("builtIn");
        QTest::addColumn<QString>("message");
        // Row, code and name are all missing here, yet the message is about the Add button, so
        // that test has to come before the others.
        QTest::newRow("main: nothing") << "main" << false << false << QVariant() << "" << false << "Click on Add Button before adding record.";
        QTest::newRow("main: no code") << "main" << true << true << QVariant() << "X" << false
            << "Select correct financial statements component to save or you may have added maximum number of account types in the selected component.";
        QTest::newRow("main: no name") << "main" << true << true << QVariant(141) << "" << false << "Enter main account type to save.";
        QTest::newRow("sub: nothing") << "sub" << false << false << QVariant() << "" << false << "Click on Add Button before adding record.";
        QTest::newRow("sub: full") << "sub" << true << true << QVariant() << "X" << false
            << "You have added maximum number of sub account types in the selected main account type.";
        QTest::newRow("sub: no name") << "sub" << true << true << QVariant(50004) << "" << false << "Enter sub account type to save.";
        QTest::newRow("account: nothing") << "account" << false << false << QVariant() << "" << false << "Click on Add Button before adding record.";
        QTest::newRow("account: full") << "account" << true << true << QVariant() << "X" << false
            << "You have added maximum number of accounts in the selected sub account type.";
        // The account is built in and has no name; the message shows that the name is looked at
        // first. The row after it gives a name and so reaches the built-in refusal.
        QTest::newRow("account: no name first") << "account" << false << true << QVariant(40001001) << "" << true << "Enter account name to save.";
        QTest::newRow("account: built in") << "account" << false << true << QVariant(40001001) << "Takings" << true
            << "This is a default account. You cannot edit it.";
    }

    void saveRefusals()
    {
        QFETCH(QString, level);
        QFETCH(bool, adding);
        QFETCH(bool, hasRow);
        QFETCH(QVariant, code);
        QFETCH(QString, name);
        QFETCH(bool, builtIn);
        QFETCH(QString, message);
        test::TestBook book;
        AccountChart chart(book.db());
        // Counts all three levels together, so a row added by a refused save is noticed whichever
        // table it went to.
        const auto rows = [&] {
            return book.db().scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM AccLevel1) + (SELECT COUNT(*) FROM AccLevel2)"
                                                   " + (SELECT COUNT(*) FROM AccLevel3)")).toInt();
        };
        const int before = rows();
        Outcome o;
        if (level == QLatin1String("main"))
            o = chart.saveMainType(adding, hasRow, code, name, 10);
        else if (level == QLatin1String("sub"))
            o = chart.saveSubType(adding, hasRow, code, name, 500);
        else {
            AccountRow row;
            row.accCode = code;
            row.accName = name;
            row.builtIn = builtIn;
            o = chart.saveAccount(adding, hasRow, row);
        }
        // An Outcome with a Failure inside counts as true. This check ends the test if the save
        // went through, before the lines below read title and text from it.
        QVERIFY(o);
        QCOMPARE(o->title, QStringLiteral("Cannot Save"));
        QCOMPARE(o->text, message);
        QCOMPARE(rows(), before);
        // An update would not change the row count, so the name is read as well: a refused edit
        // must leave Sales in place and not write Takings.
        QCOMPARE(book.db().scalar(QStringLiteral("SELECT AccName FROM AccLevel3 WHERE AccCode = 40001001")).toString(),
                 QStringLiteral("Sales"));
    }

    void savedAccountKeepsItsPartyDetails()
    {
        test::TestBook book;
        auto& d = book.db();
        AccountChart chart(d);
        AccountRow row;
        row.accCode = 12001002;
        row.accName = QStringLiteral("Ali & Sons");
        // Only the first two party texts are given; the first of them is the contact.
        row.partyTexts = QStringList{QStringLiteral("Ali"), QStringLiteral("Mall Road")};
        // Text that is no number must be stored as 0 and not stop the save, as the check of
        // CreditLimit below shows.
        row.creditLimit = QStringLiteral("not a number");
        row.region1Id = QString();
        QVERIFY(!chart.saveAccount(true, true, row));
        const auto r = d.rows(QStringLiteral("SELECT * FROM AccLevel3 WHERE AccCode = 12001002"));
        // The row names no parent, so both levels have to come from the code 12001002: main type
        // 120 and sub type 12001.
        QCOMPARE(r.value(u"Level1ID").toInt(), 120);
        QCOMPARE(r.value(u"Level2ID").toInt(), 12001);
        QCOMPARE(r.value(u"Contact").toString(), QStringLiteral("Ali"));
        QCOMPARE(r.value(u"CreditLimit").toDouble(), 0.0);
        // Region and sector fall back to 1 when nothing was chosen, but the employee to 0.
        QCOMPARE(r.value(u"Region1ID").toInt(), 1);
        QCOMPARE(r.value(u"SectorID").toInt(), 1);
        QCOMPARE(r.value(u"EmpID").toInt(), 0);
        QCOMPARE(r.value(u"Default").toInt(), 0);

        row.accName = QStringLiteral("Ali and Sons");
        row.creditLimit = QStringLiteral("25000");
        // With adding false the same code is updated; a second insert would meet the row saved
        // above.
        QVERIFY(!chart.saveAccount(false, true, row));
        QCOMPARE(d.scalar(QStringLiteral("SELECT CreditLimit FROM AccLevel3 WHERE AccCode = 12001002")).toDouble(), 25000.0);
        QCOMPARE(d.scalar(QStringLiteral("SELECT AccName FROM AccLevel3 WHERE AccCode = 12001002")).toString(),
                 QStringLiteral("Ali and Sons"));
    }

    void deleteRefusals_data()
    {
        QTest::addColumn<QString>("use");
        QTest::addColumn<QString>("message"); // empty: the delete may go on
        const QString inUse = QStringLiteral("There have been ledger entries recorded for the selected account, Ali & Sons.");
        QTest::newRow("unused") << "" << "";
        // Cancelling a document keeps its lines, so the account counts as used even then.
        QTest::newRow("ledger line of a cancelled document") << "ledger" << inUse;
        QTest::newRow("party of a quotation only") << "quotation" << inUse;
        QTest::newRow("account of a document") << "partycode" << inUse;
        QTest::newRow("receivable") << "agingdr" << inUse;
        QTest::newRow("payable") << "agingcr" << inUse;
        QTest::newRow("customer of a job") << "job" << inUse;
    }

    void deleteRefusals()
    {
        QFETCH(QString, use);
        QFETCH(QString, message);
        test::TestBook book;
        auto& d = book.db();
        const qint64 code = 12001002;
        addAccount(d, code, QStringLiteral("Ali & Sons"));
        if (use == QLatin1String("ledger")) {
            // The document itself gets account 0, so only the line inserted next refers to the
            // account under test. The aging rows below are set up in the same way.
            const qint64 doc = addDocument(d, 41, QStringLiteral("PartyCode"), 0, true);
            d.insert(QStringLiteral("SubTransactions"), {QStringLiteral("TranNo"), QStringLiteral("AccCode")}, {doc, code});
            // Has to follow the insert of the line, since it is given only the document's number
            // and must find the line in the database.
            shell::refreshLineCopies(d, doc);
        } else if (use == QLatin1String("quotation")) {
            addDocument(d, 91, QStringLiteral("PartyCode2"), code);
        } else if (use == QLatin1String("partycode")) {
            addDocument(d, 32, QStringLiteral("PartyCode"), code);
        } else if (use.startsWith(QLatin1String("aging"))) {
            const qint64 doc = addDocument(d, 32, QStringLiteral("PartyCode"), 0);
            d.insert(use == QLatin1String("agingdr") ? QStringLiteral("AgingDr") : QStringLiteral("AgingCr"),
                     {QStringLiteral("TranNo"), QStringLiteral("PartyCode")}, {doc, code});
        } else if (use == QLatin1String("job")) {
            d.insert(QStringLiteral("Jobs"), {QStringLiteral("JobNo"), QStringLiteral("CustomerCode")}, {1, code});
        }
        AccountChart chart(d);
        const Outcome o = chart.checkDeleteAccount(true, code, QStringLiteral("Ali & Sons"), false);
        // No refusal becomes an empty text, which is what the unused account expects.
        QCOMPARE(o ? o->text : QString(), message);
        if (o) {
            QCOMPARE(o->title, QStringLiteral("Cannot Delete"));
            // Only the unused account goes past this point and is really deleted.
            return;
        }
        chart.deleteAccount(code);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel3 WHERE AccCode = ?"), {code}).toInt(), 0);
    }

    void protectedRowsAndLevelsWithChildren()
    {
        test::TestBook book;
        AccountChart chart(book.db());
        QCOMPARE(chart.checkDeleteAccount(true, 40001001, QStringLiteral("Sales"), true)->text,
                 QStringLiteral("This is a default account. You cannot delete it."));
        // With no row selected the answer comes before the code is of interest, so 0 and an empty
        // name will do.
        QCOMPARE(chart.checkDeleteAccount(false, 0, {}, false)->title, QStringLiteral("No Account Found"));
        // No built-in flag is passed for a main type, unlike for an account, so the chart itself
        // must know that 320 is protected.
        QCOMPARE(chart.checkDeleteMainType(true, 320)->text, QStringLiteral("This account type cannot be deleted."));
        addMainType(book.db(), 601, 60);
        addSubType(book.db(), 60101);
        QCOMPARE(chart.checkDeleteMainType(true, 601)->text,
                 QStringLiteral("There have been sub account types present in this main account type. Delete them before deleting it."));
        QCOMPARE(chart.checkDeleteSubType(true, 40001)->text,
                 QStringLiteral("There have been accounts present in this sub account type. Delete them before deleting it."));
        // The levels are emptied from below: 60101 has no accounts and may go, and only after that
        // does 601, refused a few lines earlier, pass its own check.
        QVERIFY(!chart.checkDeleteSubType(true, 60101));
        chart.deleteSubType(60101);
        QVERIFY(!chart.checkDeleteMainType(true, 601));
        QCOMPARE(chart.checkDeleteMainType(false, 0)->title, QStringLiteral("No Main Account Type"));
        QCOMPARE(chart.deleteAccountQuestion(QStringLiteral("Ali")),
                 QStringLiteral("Are you sure, you want to delete this selected account, Ali?"));
    }

    void aCodeTakenMeanwhileIsRefused()
    {
        test::TestBook book;
        AccountChart chart(book.db());
        // Takes 50004, the next free code under 500, as another user would between the form's
        // opening and its saving. The save below then adds with a code that exists and must answer
        // with a refusal, not let the database error through.
        addSubType(book.db(), 50004);
        const Outcome o = chart.saveSubType(true, true, 50004, QStringLiteral("Freight"), 500);
        QVERIFY(o);
        QCOMPARE(o->title, QStringLiteral("Cannot Save"));
    }
};

// These tests open no window, so the variant without a GUI is enough.
KAVRI_GUILESS_TEST_MAIN(AccountChartTest)
#include "tst_accountchart.moc"
