/*
 * Drives a journal voucher the way its form would and reads the result back with plain SQL. A
 * Fixture supplies a fresh book, start() makes a new voucher on it, type() fills the ledger grid,
 * and save() runs the checks and then the posting. The voucher works on the fixture's database and
 * session state, so the fixture has to be declared first and outlive it. The saved transaction
 * number ties the steps together: it finds the header and ledger rows, and open() takes it to
 * bring a voucher back for editing or deleting. An Outcome that tests false means success; one
 * that tests true carries the title and text shown to the user.
 */
#include "documents/journal/journalvoucher.h"
#include "platform/db/db.h"
#include "support/signedinbook.h"

#include <QtTest>

using namespace kavri;
using namespace kavri::documents;

namespace {

using Col = DoubleEntryLines::Column;

// Null becomes "-" while a stored zero would read "0.00", so the expected texts can tell an empty
// amount from an amount of zero. Two fixed decimals turn 1000.5 into "1000.50".
QString plainNumber(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble(), 'f', 2);
}

// One typed line: the account code, then the cells typed ("" leaves a cell alone).
struct Typed {
    // All cells are text, as a user would type them, so the grid's own parsing is tested too. The
    // code has no "leave alone" case: type() enters it for every line.
    QString code;
    QString desc;
    QString debit;
    QString credit;
};

} // namespace

// Lets a test data column hold the list. The macro has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(QList<Typed>)

// General journal vouchers: what a save posts, the checks in order, saving
// again, deleting, and the rules of the ledger grid.
class JournalTest : public QObject {
    Q_OBJECT

    // A book with the customer Moon & Co (12001002), the vendor Star Traders
    // (21001002), job 7 "Fitting" and employee Aslam, the lists loaded.
    struct Fixture : test::SignedInBook {
        Fixture()
        {
            test::addParty(db(), 12001002, QStringLiteral("Moon & Co"));
            test::addParty(db(), 21001002, QStringLiteral("Star Traders"));
            // insert() hands back the new row's JobID, which need not equal the job number 7. A
            // voucher is given the number and stores the ID, so postings() compares against this
            // value.
            job = db().insert(QStringLiteral("Jobs"), {QStringLiteral("JobNo"), QStringLiteral("JobDesc"), QStringLiteral("Status")},
                              {7, QStringLiteral("Fitting"), 0}, QStringLiteral("JobID"));
            employee = db().insert(QStringLiteral("Employees"), {QStringLiteral("EmpName"), QStringLiteral("Status")},
                                   {QStringLiteral("Aslam"), 0}, QStringLiteral("EmpID"));
            // Comes last because the rows above went straight into the database; the lists have to
            // be read again to include them.
            reloadLists();
        }
        std::unique_ptr<JournalVoucher> start()
        {
            // The voucher keeps using this state object: savedAgain() switches the user after
            // calling start() and expects the save to notice.
            auto v = std::make_unique<JournalVoucher>(db(), state);
            v->newDocument();
            // Set after newDocument(), so the tests do not depend on the date a new voucher starts
            // with. It has to lie within the book's financial year, or validate() refuses the
            // voucher.
            v->date = QDate(2026, 8, 10);
            return v;
        }
        // QVERIFY returns from the function it stands in, so this has to be void, and a failed
        // cell ends the typing but not the calling test, which is already marked as failed.
        static void type(JournalVoucher& v, const QList<Typed>& lines)
        {
            for (int row = 0; row < lines.size(); ++row) {
                const Typed& t = lines[row];
                // The code goes in first because the grid refuses a description or an amount on a
                // line without an account.
                QVERIFY(v.lines.acceptEdit(row, Col::AccCodeCol, t.code));
                if (!t.desc.isEmpty())
                    QVERIFY(v.lines.acceptEdit(row, Col::DescCol, t.desc));
                // A line may hold one side only, so a Typed with both debit and credit would fail
                // at the credit cell.
                if (!t.debit.isEmpty())
                    QVERIFY(v.lines.acceptEdit(row, Col::DebitCol, t.debit));
                if (!t.credit.isEmpty())
                    QVERIFY(v.lines.acceptEdit(row, Col::CreditCol, t.credit));
            }
        }
        // Returns the transaction number, or 0 when the checks or the posting refuse. The reason
        // goes to the test log, since a caller that sees 0 could not tell why. validate() runs
        // before post(), so a voucher that fails a check is never handed to the posting.
        qint64 save(JournalVoucher& v)
        {
            if (Outcome o = v.validate()) {
                qWarning("refused: %s", qPrintable(o->text));
                return 0;
            }
            if (Outcome o = v.post()) {
                qWarning("not posted: %s", qPrintable(o->text));
                return 0;
            }
            return v.LastSavedTranNo;
        }
        db::RowSet header(qint64 t) { return db().rows(QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ?"), {t}); }
        // Each ledger line as "account name debit credit desc", in its order.
        QStringList ledger(qint64 t)
        {
            // Ordering by Serial makes the list comparable line by line with the order in which
            // the lines were typed.
            const auto rows = db().rows(QStringLiteral("SELECT * FROM SubTransactions WHERE TranNo = ? ORDER BY Serial"), {t});
            QStringList out;
            // All five values go into one arg() call, so a percent sign in a name or description
            // is not taken for a placeholder. An empty description leaves a trailing space, as in
            // "10001001 Cash in Hand - 100.00 ", and expected texts must include it.
            for (int i = 0; i < rows.count(); ++i)
                out << QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(rows.value(i, u"AccCode").toString(), rows.value(i, u"AccName").toString(),
                                plainNumber(rows.value(i, u"Debit")), plainNumber(rows.value(i, u"Credit")),
                                rows.value(i, u"desc").toString());
            return out;
        }
        qint64 job = 0;
        qint64 employee = 0;
    };

private slots:
    // What a save writes -----------------------------------------------------------------------

    void postings_data()
    {
        // Qt Test runs postings() once for each row added here. Column names and types must match
        // the QFETCH calls there exactly.
        QTest::addColumn<QList<Typed>>("lines");
        QTest::addColumn<QStringList>("ledger");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("words");
        // Neither line has its own description, so both take "Adjusted", which postings() types as
        // the header's remarks.
        QTest::newRow("two lines, the header's description")
            << QList<Typed>{{"12001002", "", "250", ""}, {"40001001", "", "", "250"}}
            << QStringList{"12001002 Moon & Co 250.00 - Adjusted", "40001001 Sales - 250.00 Adjusted"} << 250.0
            << QStringLiteral("two hundred fifty and 00/100 only.");
        // The debits 1,000.50 and 199.50 add up to the credit of 1,200, so the total is 1200.00.
        // "Freight" and "Refund" stay on their lines, and the line without a description takes the
        // header's.
        QTest::newRow("own descriptions, amounts in parentheses and with commas")
            << QList<Typed>{{"21001002", "Freight", "1,000.50", ""},
                            {"60001001", "", "", "1,200"},
                            {"10001001", "Refund", "199.50", ""}}
            << QStringList{"21001002 Star Traders 1000.50 - Freight", "60001001 Carriage & Freight Outwards - 1200.00 Adjusted",
                           "10001001 Cash in Hand 199.50 - Refund"}
            << 1200.0 << QStringLiteral("one thousand, two hundred and 00/100 only.");
        // The first line has an account and no amounts. It still gets a ledger row in its place,
        // with both amounts null rather than zero.
        QTest::newRow("a line without amounts is stored empty")
            << QList<Typed>{{"12001002", "", "", ""}, {"10001001", "", "75", ""}, {"40001001", "", "", "75"}}
            << QStringList{"12001002 Moon & Co - - Adjusted", "10001001 Cash in Hand 75.00 - Adjusted",
                           "40001001 Sales - 75.00 Adjusted"}
            << 75.0 << QStringLiteral("seventy-five and 00/100 only.");
        // A negative debit stays a debit and is not turned into a credit of 50. The debit side is
        // -50 + 100 = 50, which equals the credit, so the voucher balances.
        QTest::newRow("a negative line among others")
            << QList<Typed>{{"10001001", "", "-50", ""}, {"60001001", "", "100", ""}, {"40001001", "", "", "50"}}
            << QStringList{"10001001 Cash in Hand -50.00 - Adjusted", "60001001 Carriage & Freight Outwards 100.00 - Adjusted",
                           "40001001 Sales - 50.00 Adjusted"}
            << 50.0 << QStringLiteral("fifty and 00/100 only.");
    }

    void postings()
    {
        QFETCH(QList<Typed>, lines);
        QFETCH(QStringList, ledger);
        QFETCH(double, total);
        QFETCH(QString, words);
        Fixture f;
        auto v = f.start();
        v->edit(u"remarks", QStringLiteral("Adjusted"));
        // Typed in lower case although the employee is stored as "Aslam": the lookup ignores case,
        // and the header must end up with the employee's ID.
        v->edit(u"employee", QStringLiteral("aslam"));
        v->edit(u"job", QStringLiteral("7 (Fitting)"));
        Fixture::type(*v, lines);
        const qint64 t = f.save(*v);
        QVERIFY(t > 0);
        const auto h = f.header(t);
        // 41 is the transaction type these vouchers are stored under; the other tests count
        // vouchers by it.
        QCOMPARE(h.value(u"TranType").toInt(), 41);
        QCOMPARE(h.value(u"DocNo").toInt(), 1);
        QCOMPARE(h.value(u"DocNo2").toInt(), 1);
        // The first ten characters are the date, so a time part in the stored text does not
        // matter.
        QCOMPARE(h.value(u"TranDate").toString().left(10), QStringLiteral("2026-08-10"));
        QCOMPARE(h.value(u"EmpID").toLongLong(), f.employee);
        QCOMPARE(h.value(u"JobIDFrom").toLongLong(), f.job);
        // The voucher has one job field, and its ID is written to both job columns.
        QCOMPARE(h.value(u"JobIDTo").toLongLong(), f.job);
        QCOMPARE(h.value(u"desc").toString(), QStringLiteral("Adjusted"));
        // The header names no party, even when a ledger line posts to a customer or vendor
        // account.
        QCOMPARE(h.value(u"PartyCode").toLongLong(), 0);
        QCOMPARE(h.value(u"TrAmount").toDouble(), total);
        QCOMPARE(h.value(u"WordsAmt").toString(), words);
        QCOMPARE(h.value(u"Cancel").toInt(), 0);
        QCOMPARE(h.value(u"InvLedger").toInt(), 0);
        QCOMPARE(h.value(u"UserAdded").toInt(), 1);
        QCOMPARE(h.value(u"FYID").toInt(), 1);
        QCOMPARE(f.ledger(t), ledger);
        // A journal voucher writes neither aging nor stock rows, also when it debits the customer
        // account, as two of the data rows do.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?"), {t}).toInt(), 0);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?"), {t}).toInt(), 0);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // Saved again: the same row, who added it kept, the lines replaced.
    void savedAgain()
    {
        Fixture f;
        auto v = f.start();
        Fixture::type(*v, {{"10001001", "", "100", ""}, {"40001001", "", "", "100"}});
        const qint64 t = f.save(*v);
        QVERIFY(t > 0);
        // A fixed earlier time makes the check meaningful: if the second save wrote TimeAdded
        // anew, the value would no longer start with 2026-07-02.
        f.db().exec(QStringLiteral("UPDATE Transactions SET TimeAdded = '2026-07-02 09:00:00' WHERE TranNo = ?"), {t});
        f.db().insert(QStringLiteral("Users"), {QStringLiteral("UserID"), QStringLiteral("UserName")},
                      {2, QStringLiteral("Clerk")});
        // From here on the second user is signed in, so the save below must record 2 as the editor
        // and leave 1 as the one who added the voucher.
        f.state.CurrentUserID = 2;
        QVERIFY(!v->open(t));
        QCOMPARE(v->lines.line(1).credit, std::optional<double>(100.0));
        // The amounts change sides. On each line the filled cell is cleared first, because the
        // grid refuses a credit while a debit is there and the other way round.
        QVERIFY(v->lines.acceptEdit(0, Col::DebitCol, QStringLiteral("")));
        QVERIFY(v->lines.acceptEdit(0, Col::CreditCol, QStringLiteral("100")));
        QVERIFY(v->lines.acceptEdit(1, Col::CreditCol, QStringLiteral("")));
        QVERIFY(v->lines.acceptEdit(1, Col::DebitCol, QStringLiteral("100")));
        v->cancelled = true;
        // Getting the same transaction number back shows that the open voucher was updated and no
        // second one was added.
        QCOMPARE(f.save(*v), t);
        const auto h = f.header(t);
        QCOMPARE(h.value(u"UserAdded").toInt(), 1);
        QCOMPARE(h.value(u"UserEdited").toInt(), 2);
        QVERIFY(h.value(u"TimeAdded").toString().startsWith(QStringLiteral("2026-07-02")));
        QCOMPARE(h.value(u"Cancel").toInt(), 1);
        // Cancelling keeps the ledger lines: they are there with their new sides and full amounts.
        // No remarks were typed, so both texts end in a space.
        QCOMPARE(f.ledger(t), (QStringList{"10001001 Cash in Hand - 100.00 ", "40001001 Sales 100.00 - "}));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = 41")).toInt(), 1);
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // Numbering and the checks in order ----------------------------------------------------------

    void numbering()
    {
        Fixture f;
        // Numbers 1 and 5 leave 2 to 4 free. A next number of 6 rules out both filling the first
        // gap, which would give 2, and counting the vouchers, which would give 3.
        for (int n : {1, 5}) {
            auto v = f.start();
            v->docNo = QString::number(n);
            Fixture::type(*v, {{"10001001", "", "1", ""}, {"40001001", "", "", "1"}});
            QVERIFY(f.save(*v) > 0);
        }
        // The highest number of the year and one, also when lower ones are free.
        auto v = f.start();
        QCOMPARE(v->docNo, QStringLiteral("6"));
    }

    void refusals_data()
    {
        // "change" is a small command that refusals() interprets: a field name, "=" and the new
        // value, or the single word "large".
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        // Number 1 is taken by the voucher that refusals() saves before it starts the one under
        // test.
        QTest::newRow("duplicate number") << "docno=1" << "This Serial No. already exists. Saving this would create duplicate values.";
        QTest::newRow("before the year") << "date=2026-06-30" << "Transaction date cannot be before starting date of financial year.";
        QTest::newRow("after the year") << "date=2027-07-01" << "Transaction date cannot be after ending date of financial year.";
        QTest::newRow("number") << "docno=" << "Serial number must be a numeric figure.";
        QTest::newRow("not a number") << "docno=1a" << "Serial number must be a numeric figure.";
        QTest::newRow("job") << "job=Job 99" << "Select a correct job or leave it blank if you do not want to save a job reference.";
        QTest::newRow("employee") << "employee=Nobody" << "Select a correct employee or leave it blank if you do not want to save an employee reference.";
        QTest::newRow("unbalanced") << "credit=99.50" << "Totals of debits and credits must be equal.";
        // Debits of 100.00 against credits of 99.99: a difference of 0.01 is already refused, so
        // no rounding allowance in the check may reach a cent.
        QTest::newRow("a cent apart") << "credit=99.99" << "Totals of debits and credits must be equal.";
        // Clears both amounts. The totals are then equal at zero, so the balance check has nothing
        // to object to and the minimum value check must refuse.
        QTest::newRow("lines without amounts") << "amounts=" << "Transaction must have some value greater than 0.";
        // Parentheses mean a negative amount, so both sides total -250. They balance, and the
        // refusal comes from the value not being above zero.
        QTest::newRow("below zero on both sides") << "amounts=(250)" << "Transaction must have some value greater than 0.";
        // The amount typed for this row has 14 digits, the longest text a cell accepts. The grid
        // therefore lets it in, and the upper limit on amounts is left to validate().
        QTest::newRow("too large") << "large" << "An amount of this journal voucher is too large. Amounts cannot be greater than 99,999,999,999.99.";
    }

    // Each refusal with a voucher that passes every other check: its message
    // titled "Cannot Save", nothing written.
    void refusals()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        Fixture f;
        {
            // Takes number 1, so the voucher under test starts with another number and the
            // duplicate row has something to collide with.
            auto first = f.start();
            Fixture::type(*first, {{"10001001", "", "1", ""}, {"40001001", "", "", "1"}});
            QVERIFY(f.save(*first) > 0);
        }
        auto v = f.start();
        Fixture::type(*v, {{"10001001", "", "100", ""}, {"40001001", "", "", "100"}});
        // Everything after the first "=". It is empty for "docno=" and "amounts=", which clears
        // the field, and also for "large", which does not use it.
        const QString value = change.section(QLatin1Char('='), 1);
        if (change.startsWith(QLatin1String("docno=")))
            v->docNo = value;
        else if (change.startsWith(QLatin1String("date=")))
            v->date = QDate::fromString(value, Qt::ISODate);
        else if (change.startsWith(QLatin1String("job=")))
            v->edit(u"job", value);
        else if (change.startsWith(QLatin1String("employee=")))
            v->edit(u"employee", value);
        else if (change.startsWith(QLatin1String("credit="))) {
            // Row 1 carries the credit. Changing it alone upsets the balance against the 100
            // debited on row 0.
            QVERIFY(v->lines.acceptEdit(1, Col::CreditCol, value));
        } else if (change.startsWith(QLatin1String("amounts="))) {
            // Both sides get the same text so that the totals stay equal; otherwise the balance
            // message could appear instead of the expected one.
            QVERIFY(v->lines.acceptEdit(0, Col::DebitCol, value));
            QVERIFY(v->lines.acceptEdit(1, Col::CreditCol, value));
        } else if (change == QLatin1String("large")) {
            QVERIFY(v->lines.acceptEdit(0, Col::DebitCol, QStringLiteral("99999999999999")));
            QVERIFY(v->lines.acceptEdit(1, Col::CreditCol, QStringLiteral("99999999999999")));
        }
        const Outcome o = v->validate();
        // Must come before the lines below, which read through the outcome: if validate() accepted
        // the voucher, the test stops here.
        QVERIFY(o);
        QCOMPARE(o->title, QStringLiteral("Cannot Save"));
        QCOMPARE(o->text, message);
        // The one voucher counted is the first, saved above.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = 41")).toInt(), 1);
    }

    // The save itself refuses unbalanced lines, even when asked without the checks.
    void unbalancedNeverPosted()
    {
        Fixture f;
        auto v = f.start();
        Fixture::type(*v, {{"10001001", "", "100", ""}, {"40001001", "", "", "90"}});
        // Calls post() directly, bypassing Fixture::save() and its validate().
        const Outcome o = v->post();
        QVERIFY(o);
        QCOMPARE(o->title, QStringLiteral("Cannot Save"));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = 41")).toInt(), 0);
        // A refused posting leaves the voucher on its number and does not move on to the next one.
        QCOMPARE(v->docNo, QStringLiteral("1"));
    }

    // Editing keeps its own number; another voucher's number is refused; a free one is taken.
    void numberWhileEditing()
    {
        Fixture f;
        qint64 second = 0;
        // Saves numbers 1 and 2; "second" keeps the transaction number of the last one.
        for (int n = 0; n < 2; ++n) {
            auto v = f.start();
            Fixture::type(*v, {{"10001001", "", "1", ""}, {"40001001", "", "", "1"}});
            second = f.save(*v);
        }
        auto v = f.start();
        QVERIFY(!v->open(second));
        // The duplicate check must leave out the voucher being edited, or its own number 2 would
        // already count as taken.
        QVERIFY(!v->validate());
        v->docNo = QStringLiteral("1");
        QCOMPARE(v->validate()->text, QStringLiteral("This Serial No. already exists. Saving this would create duplicate values."));
        v->docNo = QStringLiteral("9");
        QVERIFY(!v->validate());
        // The transaction number identifies the record and stays the same, while the serial number
        // the user sees changes from 2 to 9.
        QCOMPARE(f.save(*v), second);
        QCOMPARE(f.header(second).value(u"DocNo").toInt(), 9);
    }

    void deleting()
    {
        Fixture f;
        auto v = f.start();
        // The voucher is still a new one here, so there is no stored record to delete.
        QCOMPARE(v->checkDelete()->text, QStringLiteral("Select a record to be deleted."));
        Fixture::type(*v, {{"10001001", "", "100", ""}, {"40001001", "", "", "100"}});
        const qint64 t = f.save(*v);
        // Opening the saved voucher makes it the current record, which the question and remove()
        // then act on.
        QVERIFY(!v->open(t));
        QCOMPARE(v->deleteQuestion(),
                 QStringLiteral("Are you sure, you want to delete this transaction, Serial No. 1? Deleting this transaction "
                                "will remove all the ledger entries in accounts relating to this transaction."));
        QVERIFY(!v->remove());
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"), {t}).toInt(), 0);
        // The header row is gone as well, not just marked as cancelled.
        QVERIFY(f.header(t).isEmpty());
        KAVRI_VERIFY_CONSISTENT(f.book);
    }

    // A voucher of another type or year is not found.
    void openOnlyOwnVouchers()
    {
        Fixture f;
        auto v = f.start();
        // A freshly made book already holds a transaction of type 11, so a number that exists but
        // belongs to another type is at hand.
        const qint64 opening = f.db().scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = 11")).toLongLong();
        const Outcome o = v->open(opening);
        QVERIFY(o);
        QCOMPARE(o->title, QStringLiteral("Record Not Found"));
        // After the failed open the voucher is still a new one, so a later save would not
        // overwrite the foreign transaction.
        QVERIFY(v->adding());
    }

    // The ledger grid ----------------------------------------------------------------------------

    void totalsAndDifference()
    {
        Fixture f;
        auto v = f.start();
        Fixture::type(*v, {{"10001001", "", "100", ""}, {"40001001", "", "", "99.50"}});
        QCOMPARE(v->debitTotal(), 100.0);
        QCOMPARE(v->creditTotal(), 99.5);
        QCOMPARE(v->differenceText(), QStringLiteral("There is a difference of Rs. 0.50 in totals."));
        // With the sides at 100 and 99.50, the total shown follows the debit side.
        QCOMPARE(v->amount(u"total"), 100.0);
        // The words on screen begin with the currency name; the WordsAmt that postings() reads
        // from the database does not.
        QCOMPARE(v->wordsShown(), f.state.CurrencyName + QStringLiteral(" one hundred and 00/100 only."));
        QVERIFY(v->lines.acceptEdit(1, Col::CreditCol, QStringLiteral("100")));
        QCOMPARE(v->differenceText(), QString());
        // A removed line counts no more, at once.
        v->lines.removeLine(0);
        // The removed line held the whole debit. The credit of 100 remains, yet the voucher's
        // total drops to 0 because it is taken from the debits.
        QCOMPARE(v->debitTotal(), 0.0);
        QCOMPARE(v->amount(u"total"), 0.0);
        // The grid keeps its fixed number of rows: removing a line does not shorten it.
        QCOMPARE(v->lines.count(), DoubleEntryLines::Rows);
    }

    void gridRules()
    {
        Fixture f;
        auto v = f.start();
        DoubleEntryLines& l = v->lines;
        QCOMPARE(l.count(), 500);
        // Before an account: the description and amounts explain themselves.
        QCOMPARE(l.canEdit(0, Col::DescCol).message->text, QStringLiteral("Select account before entering description."));
        QCOMPARE(l.canEdit(0, Col::DebitCol).message->text, QStringLiteral("Select account before entering amount."));
        QCOMPARE(l.canEdit(0, Col::CreditCol).message->title, QStringLiteral("Select Account"));
        // The name cannot be typed; it is filled in from the account code.
        QVERIFY(l.canEdit(0, Col::AccNameCol).refused);
        QVERIFY(!l.canEdit(0, Col::AccCodeCol).refused);
        // A code must be an account's; silently refused otherwise.
        QVERIFY(!l.acceptEdit(0, Col::AccCodeCol, QStringLiteral("99999999")));
        QVERIFY(!l.acceptEdit(0, Col::AccCodeCol, QStringLiteral("cash")));
        // The refused codes left nothing behind on the line.
        QVERIFY(l.line(0).isBlank());
        QVERIFY(l.acceptEdit(0, Col::AccCodeCol, QStringLiteral("10001001")));
        QCOMPARE(l.line(0).accName, QStringLiteral("Cash in Hand"));
        // One side only.
        QVERIFY(l.acceptEdit(0, Col::DebitCol, QStringLiteral("5")));
        QVERIFY(l.canEdit(0, Col::CreditCol).refused);
        // Closed without a message, unlike the cells of a line that has no account yet.
        QVERIFY(!l.canEdit(0, Col::CreditCol).message);
        QVERIFY(!l.acceptEdit(0, Col::CreditCol, QStringLiteral("5")));
        // An empty text clears the debit, which opens the credit cell again.
        QVERIFY(l.acceptEdit(0, Col::DebitCol, QString()));
        QVERIFY(!l.canEdit(0, Col::CreditCol).refused);
        // 14 characters pass, 15 do not; a text that is no number does not.
        QVERIFY(l.acceptEdit(0, Col::CreditCol, QStringLiteral("123456789012.5")));
        // The same value as above with one more zero: the limit counts the characters typed, not
        // the size of the number.
        QVERIFY(!l.acceptEdit(0, Col::CreditCol, QStringLiteral("123456789012.50")));
        QVERIFY(!l.acceptEdit(0, Col::CreditCol, QStringLiteral("ten")));
        // A refused edit keeps the amount that was there before.
        QCOMPARE(l.line(0).credit, std::optional<double>(123456789012.5));
        // 250 characters of description pass, 251 do not.
        QVERIFY(l.acceptEdit(0, Col::DescCol, QString(250, QLatin1Char('d'))));
        QVERIFY(!l.acceptEdit(0, Col::DescCol, QString(251, QLatin1Char('d'))));
        QCOMPARE(l.line(0).desc.size(), 250);
        // Another account on the line keeps its amounts.
        QVERIFY(l.acceptEdit(0, Col::AccCodeCol, QStringLiteral("40001001")));
        QCOMPARE(l.line(0).accName, QStringLiteral("Sales"));
        QCOMPARE(l.line(0).credit, std::optional<double>(123456789012.5));
    }

    // A book of several vouchers, some edited, cancelled and deleted, stays consistent.
    void consistentBook()
    {
        Fixture f;
        QList<qint64> saved;
        for (int n = 1; n <= 4; ++n) {
            auto v = f.start();
            v->edit(u"remarks", QStringLiteral("Voucher %1").arg(n));
            // Each voucher has its own amount, 10 to 40, debited to the customer and credited to
            // the vendor, so it balances.
            Fixture::type(*v, {{"12001002", "", QString::number(n * 10), ""}, {"21001002", "", "", QString::number(n * 10)}});
            saved << f.save(*v);
        }
        auto v = f.start();
        // The list counts from 0: this is the second voucher, which gets cancelled, and saved[2]
        // below is the third, which gets deleted. The same voucher object serves both, as open()
        // replaces what it held.
        QVERIFY(!v->open(saved[1]));
        v->cancelled = true;
        QCOMPARE(f.save(*v), saved[1]);
        QVERIFY(!v->open(saved[2]));
        QVERIFY(!v->remove());
        KAVRI_VERIFY_CONSISTENT(f.book);
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included here, below the
// class. Qt Test finds the private slots through it and runs them as tests.
KAVRI_GUILESS_TEST_MAIN(JournalTest)
#include "tst_journal.moc"
