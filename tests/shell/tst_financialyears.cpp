/*
 * Checks how financial years are created and redated, first through FinancialYearsModel and then
 * through the FinancialYears window. Saving a year also keeps its two vouchers in step: type 11
 * for the opening balance, dated the day before the year starts, and type 51 for the closing
 * balance, dated on its last day. save() returns an empty Outcome on success and a title and text
 * on refusal, so the tests assert !save() when it should work. Each test builds its own book,
 * which starts with one year, 1 July 2026 to 30 June 2027, and its two vouchers.
 */
#include "platform/core/clock.h"
#include "platform/db/dialect.h"
#include "platform/ui/messages.h"
#include "shell/appstate.h"
#include "shell/financialyears.h"
#include "shell/financialyearsmodel.h"
#include "shell/linecopies.h"
#include "support/testbook.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

using namespace kavri;
using namespace kavri::shell;

namespace {

// Dates are stored as text, so expected dates go through the same conversion before they are
// compared.
QString iso(const QDate& d)
{
    return db::sql::isoDate(d);
}

// A document of the year with one item line, as a document window writes it.
qint64 addDocument(db::Db& db, int fyid, int tranType, const QDate& date, int docNo)
{
    const qint64 tranNo = db.insert(QStringLiteral("Transactions"),
                                    {QStringLiteral("DocNo"), QStringLiteral("DocNo2"), QStringLiteral("TranDate"),
                                     QStringLiteral("TranType"), QStringLiteral("FYID"), QStringLiteral("Cancel"),
                                     QStringLiteral("InvLedger")},
                                    {docNo, docNo, iso(date), tranType, fyid, 0, 0}, QStringLiteral("TranNo"));
    // The refresh needs the number returned by the insert, so it comes second.
    refreshLineCopies(db, tranNo);
    return tranNo;
}

// Meant for types 11 and 51, of which a year holds one each. Other types can occur many times in a
// year and would not give a definite row.
qint64 voucher(db::Db& db, int fyid, int tranType)
{
    return db.scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE FYID = ? AND TranType = ?"),
                     {fyid, tranType})
        .toLongLong();
}

// Counting shows a duplicated voucher, which voucher() would not reveal.
int voucherCount(db::Db& db, int fyid, int tranType)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE FYID = ? AND TranType = ?"),
                     {fyid, tranType})
        .toInt();
}

} // namespace

// The slots share no data: each creates its own book, and admin() supplies a new state each time.
class FinancialYearsTest : public QObject {
    Q_OBJECT

    AppState admin()
    {
        AppState s;
        // This number is expected in UserAdded and UserEdited of the vouchers that save() writes.
        s.CurrentUserID = 1;
        return s;
    }

private slots:
    void newYearGetsBothVouchers_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("abbreviation");
        QTest::addColumn<QDate>("opening");
        QTest::newRow("July to June") << QDate(2008, 7, 1) << QDate(2009, 6, 30) << "2008-09" << QDate(2008, 6, 30);
        // The abbreviation joins the starting year and the last two digits of the ending year, so
        // a year within 2010 becomes 2010-10.
        QTest::newRow("calendar year") << QDate(2010, 1, 1) << QDate(2010, 12, 31) << "2010-10" << QDate(2009, 12, 31);
        // The day before 1 March 2012 is 29 February; the next row has the same start a year later
        // and gets 28 February. The opening date must come from calendar arithmetic.
        QTest::newRow("after a leap day") << QDate(2012, 3, 1) << QDate(2013, 2, 28) << "2012-13" << QDate(2012, 2, 29);
        QTest::newRow("after a common February") << QDate(2013, 3, 1) << QDate(2014, 2, 28) << "2013-14"
                                                 << QDate(2013, 2, 28);
    }

    void newYearGetsBothVouchers()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, abbreviation);
        QFETCH(QDate, opening);
        test::TestBook book;
        auto& db = book.db();
        const AppState state = admin();
        FinancialYearsModel model(db, state);
        QCOMPARE(model.nextYearId(), 2);
        // The last argument is true for a year that is being added and false for one that already
        // exists.
        QVERIFY(!model.save(2, start, end, true));

        const auto year = db.rows(QStringLiteral("SELECT * FROM FinancialYear WHERE FYID = 2"));
        QCOMPARE(year.value(u"FinancialYearStart").toString(), iso(start));
        QCOMPARE(year.value(u"FinancialYearEnd").toString(), iso(end));
        QCOMPARE(year.value(u"Abbreviation").toString(), abbreviation);

        // Sorting by type puts the opening voucher (11) in row 0 and the closing voucher (51) in
        // row 1, which the checks below rely on.
        const auto vouchers = db.rows(QStringLiteral("SELECT * FROM Transactions WHERE FYID = 2 ORDER BY TranType"));
        QCOMPARE(vouchers.count(), 2);
        QCOMPARE(vouchers.value(0, u"TranType").toInt(), 11);
        QCOMPARE(vouchers.value(0, u"TranDate").toString(), iso(opening));
        QCOMPARE(vouchers.value(0, u"desc").toString(), QStringLiteral("Opening Balance"));
        QCOMPARE(vouchers.value(1, u"TranType").toInt(), 51);
        QCOMPARE(vouchers.value(1, u"TranDate").toString(), iso(end));
        QCOMPARE(vouchers.value(1, u"desc").toString(), QStringLiteral("Closing Balance"));
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(vouchers.value(i, u"DocNo").toInt(), 1);
            QCOMPARE(vouchers.value(i, u"DocNo2").toInt(), 1);
            QCOMPARE(vouchers.value(i, u"UserAdded").toInt(), 1);
            QCOMPARE(vouchers.value(i, u"UserEdited").toInt(), 1);
            // The time comes from the clock, so the test asks only that it is filled in.
            QVERIFY(!vouchers.value(i, u"TimeAdded").toString().isEmpty());
            QCOMPARE(vouchers.value(i, u"Cancel").toInt(), 0);
            QCOMPARE(vouchers.value(i, u"InvLedger").toInt(), 0);
            QCOMPARE(vouchers.value(i, u"Text12").toString(), QString(""));
            QCOMPARE(vouchers.value(i, u"TrAmount").toDouble(), 0.0);
            QCOMPARE(vouchers.value(i, u"PartyCode2").toInt(), 0);
        }

        // The closing voucher starts with two lines of amount 0, a debit on 13001001 and a credit
        // on 50001006. The opposite side of each line must be null and not 0.
        const auto lines = db.rows(QStringLiteral("SELECT * FROM SubTransactions WHERE TranNo = ? ORDER BY Serial"),
                                   {vouchers.value(1, u"TranNo")});
        QCOMPARE(lines.count(), 2);
        QCOMPARE(lines.value(0, u"AccCode").toLongLong(), 13001001);
        QCOMPARE(lines.value(0, u"Debit").toDouble(), 0.0);
        QVERIFY(lines.value(0, u"Credit").isNull());
        QCOMPARE(lines.value(1, u"AccCode").toLongLong(), 50001006);
        QCOMPARE(lines.value(1, u"Credit").toDouble(), 0.0);
        QVERIFY(lines.value(1, u"Debit").isNull());
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(lines.value(i, u"AccName").toString(), QStringLiteral("Closing Inventory"));
            QCOMPARE(lines.value(i, u"desc").toString(), QStringLiteral("Closing Balance"));
            QCOMPARE(lines.value(i, u"DocDate").toString(), iso(end)); // copies of the header
            QCOMPARE(lines.value(i, u"DocFYID").toInt(), 2);
        }
        // The opening voucher is created as a header without account lines.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM SubTransactions s JOIN Transactions t"
                                          " ON t.TranNo = s.TranNo WHERE t.FYID = 2 AND t.TranType = 11")).toInt(), 0);
    }

    // Saving years 2 and 5 leaves a gap at 3 and 4. The next number is the highest plus one, 6, so
    // gaps are not filled.
    void nextNumberFollowsTheHighest()
    {
        test::TestBook book;
        auto& db = book.db();
        const AppState state = admin();
        FinancialYearsModel model(db, state);
        QVERIFY(!model.save(2, QDate(2027, 7, 1), QDate(2028, 6, 30), true));
        // The dates follow on from year 2, because an overlap would be refused whatever the
        // number.
        QVERIFY(!model.save(5, QDate(2028, 7, 1), QDate(2029, 6, 30), true));
        QCOMPARE(model.nextYearId(), 6);
    }

    void endNotAfterStartIsRefused_data()
    {
        QTest::addColumn<QDate>("end");
        // A year of a single day is refused too: the end must be strictly later than the start.
        QTest::newRow("same day") << QDate(2030, 7, 1);
        QTest::newRow("earlier") << QDate(2030, 6, 30);
    }

    void endNotAfterStartIsRefused()
    {
        QFETCH(QDate, end);
        test::TestBook book;
        const AppState state = admin();
        FinancialYearsModel model(book.db(), state);
        // The start lies years after the seed year, so the refusal can come only from the order of
        // the two dates.
        const Outcome refused = model.save(2, QDate(2030, 7, 1), end, true);
        QVERIFY(refused);
        QCOMPARE(refused->title, QStringLiteral("Invalid Date"));
        QCOMPARE(refused->text, QStringLiteral("The ending date should be greater than the beginning date."));
        // A refusal leaves the book as it was, with the seed year and its two vouchers.
        QCOMPARE(book.db().scalar(QStringLiteral("SELECT COUNT(*) FROM FinancialYear")).toInt(), 1);
        QCOMPARE(book.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions")).toInt(), 2);
    }

    void overlappingYearIsRefused_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<bool>("refused");
        // The seed year runs from 1 July 2026 to 30 June 2027.
        QTest::newRow("ends inside") << QDate(2026, 1, 1) << QDate(2026, 7, 1) << true;
        // One shared day is enough to clash: this year starts on the seed year's last day, and the
        // row above ends on its first.
        QTest::newRow("starts inside") << QDate(2027, 6, 30) << QDate(2028, 6, 29) << true;
        QTest::newRow("inside") << QDate(2026, 9, 1) << QDate(2026, 12, 31) << true;
        // Neither end falls inside the seed year here, so a check of the two end points alone
        // would miss the clash.
        QTest::newRow("around") << QDate(2026, 1, 1) << QDate(2027, 12, 31) << true;
        // Years may touch. This one starts the day after the seed year ends, and the next row ends
        // the day before it starts.
        QTest::newRow("just after") << QDate(2027, 7, 1) << QDate(2028, 6, 30) << false;
        QTest::newRow("just before") << QDate(2025, 7, 1) << QDate(2026, 6, 30) << false;
    }

    void overlappingYearIsRefused()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(bool, refused);
        test::TestBook book;
        const AppState state = admin();
        FinancialYearsModel model(book.db(), state);
        const Outcome outcome = model.save(2, start, end, true);
        QCOMPARE(bool(outcome), refused);
        if (refused) {
            QCOMPARE(outcome->title, QStringLiteral("Overlapping Years"));
            // The message has to name the existing year that is in the way, by its abbreviation.
            QVERIFY(outcome->text.contains(QStringLiteral("2026-27")));
        }
        QCOMPARE(book.db().scalar(QStringLiteral("SELECT COUNT(*) FROM FinancialYear")).toInt(), refused ? 1 : 2);
        // No voucher may be left behind for a refused year.
        QCOMPARE(voucherCount(book.db(), 2, 51), refused ? 0 : 1);
    }

    // Spoils the headers of both vouchers, gives the closing lines an amount, and then moves the
    // year's end. Saving must restore the headers in place and leave the amounts alone.
    void redatingRewritesHeadersAndKeepsLines()
    {
        test::TestBook book;
        auto& db = book.db();
        const AppState state = admin();
        FinancialYearsModel model(db, state);
        // The statements dated the closing voucher earlier and wrote the stock value.
        const qint64 closing = voucher(db, 1, 51);
        const qint64 opening = voucher(db, 1, 11);
        db.exec(QStringLiteral("UPDATE Transactions SET TranDate = '2027-03-31', TimeEdited = '2020-01-01 00:00:00',"
                               " \"desc\" = 'changed', DocNo = 7, DocNo2 = 7 WHERE TranNo IN (?, ?)"),
                {closing, opening});
        // The debit here and the credit below get the same amount, so the voucher stays balanced.
        db.exec(QStringLiteral("UPDATE SubTransactions SET Debit = 1234.5 WHERE TranNo = ? AND AccCode = 13001001"),
                {closing});
        db.exec(QStringLiteral("UPDATE SubTransactions SET Credit = 1234.5 WHERE TranNo = ? AND AccCode = 50001006"),
                {closing});
        // Direct SQL bypasses the copies on the lines. After this call they hold 2027-03-31, so
        // the DocDate check at the end proves that save() renewed them.
        refreshLineCopies(db, closing);

        // The new range overlaps the year's own old range, which must not count as a clash. The
        // end stays within 2027, so the abbreviation does not change.
        QVERIFY(!model.save(1, QDate(2026, 7, 1), QDate(2027, 7, 31), false));

        QCOMPARE(db.scalar(QStringLiteral("SELECT Abbreviation FROM FinancialYear WHERE FYID = 1")).toString(),
                 QStringLiteral("2026-27"));
        const auto headers = db.rows(QStringLiteral("SELECT * FROM Transactions WHERE FYID = 1 ORDER BY TranType"));
        QCOMPARE(headers.count(), 2);
        // The lines refer to their voucher by TranNo, so a header that was deleted and inserted
        // again would lose them.
        QCOMPARE(headers.value(0, u"TranNo").toLongLong(), opening); // the same rows, rewritten
        QCOMPARE(headers.value(1, u"TranNo").toLongLong(), closing);
        QCOMPARE(headers.value(0, u"TranDate").toString(), QStringLiteral("2026-06-30"));
        QCOMPARE(headers.value(1, u"TranDate").toString(), QStringLiteral("2027-07-31"));
        QCOMPARE(headers.value(0, u"desc").toString(), QStringLiteral("Opening Balance"));
        QCOMPARE(headers.value(1, u"desc").toString(), QStringLiteral("Closing Balance"));
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(headers.value(i, u"DocNo").toInt(), 1);
            // Comparing as text works because this format, from year down to second, sorts in time
            // order.
            QVERIFY(headers.value(i, u"TimeEdited").toString() > QStringLiteral("2020-01-01 00:00:00"));
            QCOMPARE(headers.value(i, u"TimeAdded").toString(), QStringLiteral("2026-07-01 00:00:00")); // kept
        }
        const auto lines = db.rows(QStringLiteral("SELECT * FROM SubTransactions WHERE TranNo = ? ORDER BY Serial"),
                                   {closing});
        QCOMPARE(lines.count(), 2);
        QCOMPARE(lines.value(0, u"Debit").toDouble(), 1234.5);
        QCOMPARE(lines.value(1, u"Credit").toDouble(), 1234.5);
        QCOMPARE(lines.value(0, u"DocDate").toString(), QStringLiteral("2027-07-31"));
    }

    void redatingThatLeavesDocumentsOutsideIsRefused()
    {
        test::TestBook book;
        auto& db = book.db();
        const AppState state = admin();
        FinancialYearsModel model(db, state);
        addDocument(db, 1, 32, QDate(2027, 5, 10), 1);
        // An end of 30 April would leave the document of 10 May outside its year.
        const Outcome refused = model.save(1, QDate(2026, 7, 1), QDate(2027, 4, 30), false);
        QVERIFY(refused);
        QCOMPARE(refused->title, QStringLiteral("Invalid Date"));
        // Neither the year nor its closing voucher may have moved after the refusal.
        QCOMPARE(db.scalar(QStringLiteral("SELECT FinancialYearEnd FROM FinancialYear WHERE FYID = 1")).toString(),
                 QStringLiteral("2027-06-30"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT TranDate FROM Transactions WHERE TranNo = ?"), {voucher(db, 1, 51)})
                     .toString(),
                 QStringLiteral("2027-06-30"));
        // The vouchers do not count as documents left outside: the opening one is dated before the
        // start and the closing one still stands at 30 June, yet this save succeeds.
        QVERIFY(!model.save(1, QDate(2026, 7, 1), QDate(2027, 5, 10), false)); // the last document's day is inside
    }

    void yearWithoutItsVouchersGetsThem()
    {
        test::TestBook book;
        auto& db = book.db();
        const AppState state = admin();
        // Removes both vouchers but keeps the year, so the save below has no header to rewrite and
        // must create them.
        db.exec(QStringLiteral("DELETE FROM Transactions WHERE FYID = 1"));
        QVERIFY(!FinancialYearsModel(db, state).save(1, QDate(2026, 7, 1), QDate(2027, 6, 30), false));
        QCOMPARE(voucherCount(db, 1, 11), 1);
        QCOMPARE(voucherCount(db, 1, 51), 1);
        // The new closing voucher gets its two lines, just as it does for a new year.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"),
                           {voucher(db, 1, 51)}).toInt(), 2);
    }

    void bookStaysConsistent()
    {
        test::TestBook book;
        auto& db = book.db();
        const AppState state = admin();
        FinancialYearsModel model(db, state);
        addDocument(db, 1, 32, QDate(2026, 8, 10), 1);
        QVERIFY(!model.save(2, QDate(2027, 7, 1), QDate(2028, 6, 30), true));
        QVERIFY(!model.save(3, QDate(2028, 7, 1), QDate(2029, 6, 30), true));
        // Moving the start to 1 August keeps the document of 10 August inside, and the unchanged
        // end stays clear of year 2.
        QVERIFY(!model.save(1, QDate(2026, 8, 1), QDate(2027, 6, 30), false));
        // Document number 1 is used again here: numbering may restart in each year.
        addDocument(db, 2, 32, QDate(2027, 8, 10), 1);
        // Runs after adding, redating and posting have been mixed, so it judges their combined
        // result and not a single save.
        KAVRI_VERIFY_CONSISTENT(book);
    }

    void windowAddsAYear()
    {
        test::TestBook book;
        const AppState state = admin();
        // The window reports through this recorder, which lets the test read the last message or
        // see that there was none.
        MessageRecorder messages;
        FinancialYears w(book.db(), state, messages);
        QCOMPARE(w.FYList->count(), 1);
        QCOMPARE(w.FYList->item(0)->text(), QStringLiteral("2026-27"));
        // The window opens with the seed year already shown. FYDate[0] is the start and FYDate[1]
        // the end.
        QCOMPARE(w.FYAbbreviation->text(), QStringLiteral("2026-27"));
        QCOMPARE(w.FYDate[0]->date(), QDate(2026, 7, 1));

        // Adding proposes the next number with today in both dates, and locks the list and the Add
        // button until the entry is saved.
        w.AddBttn->click();
        QVERIFY(w.addingYear());
        QCOMPARE(w.FID->text(), QStringLiteral("2"));
        QCOMPARE(w.FYDate[0]->date(), kavri::today());
        QCOMPARE(w.FYDate[1]->date(), kavri::today());
        QVERIFY(!w.FYList->isEnabled());
        QVERIFY(!w.AddBttn->isEnabled());

        w.SaveBttn->click(); // today to today
        QCOMPARE(messages.last().title, QStringLiteral("Invalid Date"));
        // After a refusal the window stays in adding mode, so the dates can be corrected and saved
        // again.
        QVERIFY(w.addingYear());

        w.FYDate[0]->setDate(QDate(2027, 7, 1));
        w.FYDate[1]->setDate(QDate(2028, 6, 30));
        w.SaveBttn->click();
        // Success ends adding mode, unlocks the list, and selects the new year with its derived
        // abbreviation.
        QVERIFY(!w.addingYear());
        QCOMPARE(w.FYList->count(), 2);
        QVERIFY(w.FYList->isEnabled());
        QVERIFY(w.AddBttn->isEnabled());
        QCOMPARE(w.FYAbbreviation->text(), QStringLiteral("2027-28"));
        QCOMPARE(w.FYList->currentItem()->text(), QStringLiteral("2027-28"));
        QCOMPARE(voucherCount(book.db(), 2, 11), 1);
        QCOMPARE(voucherCount(book.db(), 2, 51), 1);
    }

    // Editing a date of an existing year locks the list just as adding does, so another year
    // cannot be picked while a change is unsaved.
    void windowDateChangeLocksTheList()
    {
        test::TestBook book;
        const AppState state = admin();
        MessageRecorder messages;
        FinancialYears w(book.db(), state, messages);
        w.FYDate[1]->setDate(QDate(2027, 5, 31));
        QVERIFY(!w.FYList->isEnabled());
        QVERIFY(!w.AddBttn->isEnabled());
        w.SaveBttn->click();
        // A successful save shows no message.
        QVERIFY(messages.isEmpty());
        QVERIFY(w.FYList->isEnabled());
        // The closing voucher has moved to the new end, so the window's save updates more than the
        // year row.
        QCOMPARE(book.db().scalar(QStringLiteral("SELECT TranDate FROM Transactions WHERE FYID = 1 AND TranType = 51"))
                     .toString(),
                 QStringLiteral("2027-05-31"));
    }

    void windowCancelWritesNothing()
    {
        test::TestBook book;
        const AppState state = admin();
        MessageRecorder messages;
        FinancialYears w(book.db(), state, messages);
        // The window must be shown first, since a hidden one would pass the isVisible() check
        // below without Cancel having closed it.
        w.show();
        w.AddBttn->click();
        // The entry now has an end after its start, so Cancel drops a changed entry and not an
        // untouched one.
        w.FYDate[1]->setDate(kavri::today().addDays(30));
        w.CancelBttn->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(book.db().scalar(QStringLiteral("SELECT COUNT(*) FROM FinancialYear")).toInt(), 1);
    }
};

// These tests create widgets, which need a QApplication, unlike the cost tests with their GUI-less
// main.
KAVRI_TEST_MAIN(FinancialYearsTest)
#include "tst_financialyears.moc"
