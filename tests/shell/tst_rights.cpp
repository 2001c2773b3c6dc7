/*
 * Checks how a user number and a right number turn into a permission or a refusal, using the
 * userrights table of a fresh test book. deny() sets an operator's column to 1, CurrentUserID in
 * AppState says who is asking, and Rights answers through allowed() as a yes or no and through
 * check() as a message or nothing. User n is operator n - 1, while user 1 is the administrator and
 * passes without regard to the table.
 */
#include "shell/appstate.h"
#include "shell/rights.h"
#include "support/testbook.h"

#include <QtTest>

using namespace kavri;
using namespace kavri::shell;

class RightsTest : public QObject {
    Q_OBJECT

    static void deny(db::Db& d, int right, int operatorNo)
    {
        d.exec(QStringLiteral("UPDATE userrights SET Operator%1 = 1 WHERE RightID = ?").arg(operatorNo), {right});
    }

private slots:
    void answers_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("right");
        QTest::addColumn<bool>("allowed");
        // right 93 is denied to operators 1 and 9 (users 2 and 10); 12 to every operator
        QTest::newRow("administrator, denied everywhere") << 1 << 12 << true;
        QTest::newRow("operator 1 denied") << 2 << 93 << false;
        QTest::newRow("operator 2 allowed") << 3 << 93 << true;
        // User 10 is the last operator: 10 - 1 gives column Operator9, which answers() sets for
        // right 93 but not for 94.
        QTest::newRow("operator 9 denied") << 10 << 93 << false;
        QTest::newRow("operator 9, other right") << 10 << 94 << true;
        QTest::newRow("operator 5, right 12") << 6 << 12 << false;
        // only user 1 is the administrator; a right the book does not list is denied
        QTest::newRow("nobody signed in") << 0 << 94 << false;
        QTest::newRow("a user number below 1") << -1 << 94 << false;
        QTest::newRow("a user number above the operators") << 11 << 94 << false;
        QTest::newRow("operator, right not listed") << 2 << 9999 << false;
        QTest::newRow("administrator, right not listed") << 1 << 9999 << true;
    }

    void answers()
    {
        QFETCH(int, user);
        QFETCH(int, right);
        QFETCH(bool, allowed);
        test::TestBook book;
        deny(book.db(), 93, 1);
        deny(book.db(), 93, 9);
        for (int op = 1; op <= 9; ++op)
            deny(book.db(), 12, op);
        AppState state;
        state.CurrentUserID = user;
        Rights rights(book.db(), state);
        QCOMPARE(rights.allowed(right), allowed);
        // check() returns an empty Outcome when the right is granted, so it is negated; both ways
        // of asking must agree.
        QCOMPARE(!rights.check(right).has_value(), allowed);
    }

    void refusalQuotesTheDescriptionAsStored()
    {
        test::TestBook book;
        deny(book.db(), 94, 1);
        AppState state;
        state.CurrentUserID = 2;
        // User 2 reads Operator1, the column just set.
        const Outcome refusal = Rights(book.db(), state).check(94);
        QVERIFY(refusal);
        QCOMPARE(refusal->title, QStringLiteral("Not Allowed"));
        QCOMPARE(refusal->text, QStringLiteral("You do not have access to View Sale Invoices"));
    }

    void aRightTheBookDoesNotListIsRefusedPlainly()
    {
        test::TestBook book;
        // With its row gone the right has no description to quote, so the refusal falls back on
        // general words.
        book.db().exec(QStringLiteral("DELETE FROM userrights WHERE RightID = 94"));
        AppState state;
        state.CurrentUserID = 3;
        const Outcome refusal = Rights(book.db(), state).check(94);
        QVERIFY(refusal);
        QCOMPARE(refusal->title, QStringLiteral("Not Allowed"));
        QCOMPARE(refusal->text, QStringLiteral("You do not have access to this action."));
    }

    void aChangeAppliesAtTheNextCheck()
    {
        test::TestBook book;
        AppState state;
        state.CurrentUserID = 4;
        // One Rights object is asked before and after the change, so an answer kept from the first
        // call would fail the test. User 4 reads Operator3.
        Rights rights(book.db(), state);
        QVERIFY(rights.allowed(240));
        deny(book.db(), 240, 3);
        QVERIFY(!rights.allowed(240));
    }
};

KAVRI_GUILESS_TEST_MAIN(RightsTest)
#include "tst_rights.moc"
