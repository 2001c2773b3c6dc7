/*
 * Tests password checking, the sign-in logic and the sign-in window, working up from single values
 * to typed keys. A user id, a year id and a password go into SignIn, which fills an AppState and
 * returns a false result on success, or a message with a title and text on refusal. The LoginForm
 * tests take the same path through the widgets, and most of them read what the user would be told
 * from a MessageRecorder. A test that needs a book makes its own TestBook, so no test depends on
 * what another left behind.
 */
#include "platform/ui/messages.h"
#include "shell/appstate.h"
#include "shell/loginform.h"
#include "shell/passwords.h"
#include "shell/signin.h"
#include "platform/ui/infront.h"
#include "support/testbook.h"
#include "support/typist.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QtTest>

using namespace kavri;
using namespace kavri::shell;

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot it is named after. The static functions above the slots are helpers and are not run by
// themselves.
class SignInTest : public QObject {
    Q_OBJECT

    static void setPassword(db::Db& d, int user, const QVariant& stored)
    {
        // Writes the column directly, without hashing, so a test can plant a clear value as well
        // as a finished hash.
        d.update(QStringLiteral("Users"), {QStringLiteral("Password")}, {stored}, QStringLiteral("UserID = ?"), {user});
    }

    static QString stored(db::Db& d, int user)
    {
        // Reads the column itself, so a test sees what a sign-in left there. A null reads as an
        // empty string here.
        return d.scalar(QStringLiteral("SELECT Password FROM Users WHERE UserID = ?"), {user}).toString();
    }

    static void addOperator(db::Db& d, int id, const QString& name, const QVariant& password)
    {
        // The password is stored just as given, so a caller who wants a hash passes one. The fixed
        // id lets the test name the user later.
        d.insert(QStringLiteral("Users"), {QStringLiteral("UserID"), QStringLiteral("UserName"), QStringLiteral("Password")},
                 {id, name, password});
    }

private slots:
    void hashesVerifyAndRespectCase()
    {
        const QString hash = HashPassword(QStringLiteral("Secret9"));
        QVERIFY(hash.startsWith(QLatin1String("$argon2id$")));
        QVERIFY(hash != HashPassword(QStringLiteral("Secret9"))); // a fresh salt each time
        QVERIFY(VerifyPassword(QStringLiteral("Secret9"), hash).matches);
        QVERIFY(!VerifyPassword(QStringLiteral("secret9"), hash).matches);
        // A password that is already hashed matches without asking to be stored again.
        QVERIFY(!VerifyPassword(QStringLiteral("Secret9"), hash).upgradeDue);
    }

    void clearValuesOfOldBooks_data()
    {
        // The stored value is a QVariant because a null column must be tested apart from an empty
        // string.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::newRow("same") << QVariant(QStringLiteral("Abc1")) << "Abc1" << true;
        QTest::newRow("case differs") << QVariant(QStringLiteral("Abc1")) << "abc1" << false;
        QTest::newRow("empty") << QVariant(QString()) << "" << true;
        // A null password counts as an empty one: typing nothing matches, typing "x" does not.
        QTest::newRow("null") << QVariant() << "" << true;
        QTest::newRow("null, typed") << QVariant() << "x" << false;
    }

    void clearValuesOfOldBooks()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        const PasswordCheck c = VerifyPassword(typed, stored);
        QCOMPARE(c.matches, matches);
        // An upgrade is due exactly when a clear value matches. "Abc1" against "Abc1" gives true
        // for both, while "abc1" gives false for both, so a wrong guess never causes a rewrite.
        QCOMPARE(c.upgradeDue, matches);
    }

    void clearPasswordIsReplacedByItsHashAtSignIn()
    {
        test::TestBook book;
        setPassword(book.db(), 1, QStringLiteral("OldClear"));
        SignIn signin(book.db());
        AppState state;
        // The first sign-in compares with the clear value and puts the hash in its place, which
        // the next line reads back from the table.
        QVERIFY(!signin.signIn(1, 1, QStringLiteral("OldClear"), state));
        QVERIFY(stored(book.db(), 1).startsWith(QLatin1String("$argon2id$")));
        AppState again;
        QVERIFY(!signin.signIn(1, 1, QStringLiteral("OldClear"), again)); // still signs in
        // The case still counts after the replacement, so the hash was made from the password as
        // it was typed.
        QCOMPARE(signin.signIn(1, 1, QStringLiteral("oldclear"), again)->title, QStringLiteral("Wrong Password"));
    }

    void seedAdministratorSignsInWithAnEmptyPassword()
    {
        test::TestBook book;
        SignIn signin(book.db());
        // The defaults of an untouched book point at user 1 and year 1, the ids that the other
        // tests here pass to signIn.
        QCOMPARE(signin.defaultUserId(), 1);
        QCOMPARE(signin.defaultYearId(), 1);
        AppState state;
        QVERIFY(!signin.signIn(1, 1, QString(), state));
        QCOMPARE(state.CurrentUserName, QStringLiteral("Admin"));
        QCOMPARE(state.CurrentUserID, 1);
    }

    void stateFromTheBusinessRow_data()
    {
        QTest::addColumn<QString>("fax");
        QTest::addColumn<QString>("phoneLine");
        // The fax number is joined to the telephones by three spaces and its own label. With an
        // empty fax both the label and the spaces go, as the second row shows.
        QTest::newRow("with fax") << "042-999" << "Tel: 042-111, 042-222   Fax: 042-999";
        QTest::newRow("without fax") << "" << "Tel: 042-111, 042-222";
    }

    void stateFromTheBusinessRow()
    {
        QFETCH(QString, fax);
        QFETCH(QString, phoneLine);
        test::TestBook book;
        auto& d = book.db();
        // The condition is true for every row, so the test need not know the key of the business
        // row.
        d.update(QStringLiteral("businessinfo"),
                 {QStringLiteral("name"), QStringLiteral("address"), QStringLiteral("telephones"), QStringLiteral("fax"),
                  QStringLiteral("email"), QStringLiteral("SIF"), QStringLiteral("SITM"), QStringLiteral("StockMovement"),
                  QStringLiteral("currencyname"), QStringLiteral("ccode")},
                 {QStringLiteral("Kavri Traders"), QStringLiteral("12 Mall Road"), QStringLiteral("042-111, 042-222"), fax,
                  QVariant(), 3, 900, 22, QStringLiteral("Rupees"), QStringLiteral("Rs.")},
                 QStringLiteral("1 = 1"));
        AppState s;
        QVERIFY(!SignIn(d).signIn(1, 1, QString(), s));
        QCOMPARE(s.BusinessName, QStringLiteral("Kavri Traders"));
        QCOMPARE(s.BusinessAddress, QStringLiteral("12 Mall Road"));
        QCOMPARE(s.BusinessPhoneLine, phoneLine);
        // The email was stored as null, yet its label stays, unlike the fax label, which goes when
        // there is no number.
        QCOMPARE(s.BusinessEmailLine, QStringLiteral("E-Mail: "));
        QCOMPARE(s.InvoiceFormat, 3);
        QCOMPARE(s.InvoiceTopMargin, 900);
        QCOMPARE(s.CurrencyName, QStringLiteral("Rupees"));
        QCOMPARE(s.CurrencyCode, QStringLiteral("Rs."));
        QCOMPARE(s.DefaultLocationID, 1);
        // The dates come from year 1, the one passed to signIn, and not from the business row.
        QCOMPARE(s.FYStartDate, QDate(2026, 7, 1));
        QCOMPARE(s.FYEndDate, QDate(2027, 6, 30));
        // 22: inward and outward gate passes and sale invoices do not move stock
        QCOMPARE((QList<int>{s.InvLedgerIGP, s.InvLedgerPurchase, s.InvLedgerOGP, s.InvLedgerDC, s.InvLedgerInvoice}),
                 (QList<int>{1, 0, 1, 0, 1}));
    }

    void statusLine()
    {
        // Called on the class, so it needs no book. The text has two spaces on either side of each
        // date in the middle and no leading zero in the day.
        QCOMPARE(SignIn::statusLine(QDate(2024, 7, 1), QDate(2025, 6, 30)),
                 QStringLiteral("Financial Year Starting From  Jul 1, 2024  To  Jun 30, 2025"));
    }

    void defaultsAreStoredOnlyForTheRightPassword()
    {
        test::TestBook book;
        auto& d = book.db();
        addOperator(d, 2, QStringLiteral("Sara"), HashPassword(QStringLiteral("pw")));
        SignIn signin(d);
        // The wrong password is refused before anything is stored: the default user is still 1 on
        // the next check and becomes 2 only after "pw".
        QCOMPARE(signin.setDefaults(2, 1, QStringLiteral("wrong"))->text,
                 QStringLiteral("The password provided is incorrect! Please try again!"));
        QCOMPARE(signin.defaultUserId(), 1);
        QVERIFY(!signin.setDefaults(2, 1, QStringLiteral("pw")));
        QCOMPARE(signin.defaultUserId(), 2);
    }

    void signInNeedsAUserAndAYear()
    {
        test::TestBook book;
        SignIn signin(book.db());
        AppState s;
        // An id of 0 means nothing was chosen. User 1 does sign in with an empty password, so the
        // refusal for year 0 comes from the missing year and not from the password.
        QCOMPARE(signin.signIn(0, 1, QString(), s)->title, QStringLiteral("Cannot Sign In"));
        QCOMPARE(signin.signIn(1, 0, QString(), s)->title, QStringLiteral("Cannot Sign In"));
        QCOMPARE(s.CurrentUserID, 0);
    }

    void orphansGoUnlessSomethingRefersToThem()
    {
        test::TestBook book;
        auto& d = book.db();
        const QStringList acc = {QStringLiteral("AccCode"), QStringLiteral("AccName"), QStringLiteral("Level1ID"),
                                 QStringLiteral("Level2ID")};
        // An orphan is made by leaving a parent key null. Two accounts and two items are made this
        // way, and one of each pair is then used by a SubTransactions or StockFlow line, which
        // must keep it.
        d.insert(QStringLiteral("AccLevel3"), acc, {99999001, QStringLiteral("orphan"), 100, QVariant()});
        d.insert(QStringLiteral("AccLevel3"), acc, {99999002, QStringLiteral("used orphan"), 100, QVariant()});
        d.insert(QStringLiteral("SubTransactions"), {QStringLiteral("TranNo"), QStringLiteral("AccCode")}, {2, 99999002});
        const QStringList item = {QStringLiteral("ItemCode"), QStringLiteral("CatID"), QStringLiteral("SubCatID")};
        d.insert(QStringLiteral("StockLevel3"), item, {QStringLiteral("X1"), QVariant(), QVariant()});
        d.insert(QStringLiteral("StockLevel3"), item, {QStringLiteral("X2"), QVariant(), QVariant()});
        d.insert(QStringLiteral("StockFlow"), {QStringLiteral("TranNo"), QStringLiteral("ItemCode")}, {2, QStringLiteral("X2")});
        // The middle levels can be orphans too: this row lacks its TypeID, and the StockLevel2 row
        // below lacks its CatID. Nothing inserted here refers to either, so both must go.
        d.insert(QStringLiteral("AccLevel2"), {QStringLiteral("Level2ID"), QStringLiteral("TypeID")}, {99998, QVariant()});
        d.insert(QStringLiteral("StockLevel2"), {QStringLiteral("SubCatID"), QStringLiteral("CatID")},
                 {QStringLiteral("S1"), QVariant()});

        SignIn(d).removeOrphans();
        // Table and column names cannot be bound as parameters, so they are put into the text,
        // while the value is bound.
        const auto has = [&](const QString& table, const QString& key, const QVariant& v) {
            return d.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, key), {v}).toInt() == 1;
        };
        QVERIFY(!has("AccLevel3", "AccCode", 99999001));
        QVERIFY(has("AccLevel3", "AccCode", 99999002));
        QVERIFY(!has("StockLevel3", "ItemCode", QStringLiteral("X1")));
        QVERIFY(has("StockLevel3", "ItemCode", QStringLiteral("X2")));
        QVERIFY(!has("AccLevel2", "Level2ID", 99998));
        QVERIFY(!has("StockLevel2", "SubCatID", QStringLiteral("S1")));
        // The 22 are the used orphan and 21 accounts the test did not add, so a removal that took
        // too much would show here.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel3")).toInt(), 22);
    }

    void windowRefusesAWrongPasswordAndEmptiesTheBox()
    {
        test::TestBook book;
        setPassword(book.db(), 1, HashPassword(QStringLiteral("right")));
        AppState state;
        MessageRecorder messages;
        LoginForm form(book.db(), state, messages);
        // The window opens with the default user and year already chosen, so the test only has to
        // type a password.
        QCOMPARE(form.UserCombo->currentText(), QStringLiteral("Admin"));
        QCOMPARE(form.FYear->currentText(), QStringLiteral("2026-27"));
        form.PWD->setText(QStringLiteral("wrong"));
        form.OkBttn->click();
        QCOMPARE(messages.last().title, QStringLiteral("Wrong Password"));
        QCOMPARE(messages.last().text, QStringLiteral("The password provided is incorrect! Please try again!"));
        QVERIFY(form.PWD->text().isEmpty());
        // A result of 0 shows that the refusal did not accept the dialog, so the same form can be
        // tried again.
        QCOMPARE(form.result(), 0);
        form.PWD->setText(QStringLiteral("right"));
        form.OkBttn->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(state.CurrentUserID, 1);
        // The one message is the refusal. The successful sign-in adds none.
        QCOMPARE(messages.shown().size(), 1);
    }

    // The sign-in has no cancel button: Escape does nothing, in the password
    // box or anywhere else, and the window stays with what was typed (Escape
    // ended the program).
    void escapeDoesNothingAtTheSignIn()
    {
        test::TestBook book;
        AppState state;
        MessageRecorder messages;
        LoginForm form(book.db(), state, messages);
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClicks(form.PWD, QStringLiteral("abc"));
        // The spy starts after the typing, so it counts only what the three Escapes cause: one to
        // the password box, one to a focused button and one to the form itself.
        QSignalSpy finished(&form, &QDialog::finished);
        QTest::keyClick(form.PWD, Qt::Key_Escape);
        form.ExitBttn->setFocus();
        QTest::keyClick(form.ExitBttn, Qt::Key_Escape);
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(form.isVisible());
        QCOMPARE(finished.count(), 0);
        QCOMPARE(form.PWD->text(), QStringLiteral("abc"));
        QCOMPARE(state.CurrentUserID, 0);
        QVERIFY(messages.isEmpty());
    }

    // "Return Alt+P P" typed in one go at the sign-in opened the main window
    // and no Purchases window: the sign-in was a modal dialog of Qt's, and
    // what was typed past its Enter reached no window. Signed in, the sign-in
    // keeps the keyboard until the main window has it, and the keys typed
    // meanwhile go on to it, in order.
    void whatIsTypedPastTheSignInReachesTheMainWindow()
    {
        test::TestBook book;
        AppState state;
        QtMessages messages;
        LoginForm form(book.db(), state, messages);
        // The timer fires once run() is handling events, so the keys arrive at a sign-in that is
        // already waiting for them. Return signs in with the empty password, and the other keys
        // are the ones typed too early.
        QTimer::singleShot(0, &form, [&form] {
            test::queueKey(&form, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            test::queueKey(&form, Qt::Key_P, Qt::AltModifier, QStringLiteral("p"));
            test::queueKeys(&form, QStringLiteral("p7"));
        });
        QVERIFY(form.run());
        QCOMPARE(state.CurrentUserID, 1);
        QWidget main;
        auto* box = new QLineEdit(&main);
        QStringList menus;
        connect(new QShortcut(Qt::ALT | Qt::Key_P, &main), &QShortcut::activated, &main, [&] { menus << "Purchases"; });
        {
            // The block ends the life of this object before the checks start. The window is shown
            // and its box focused before handOver, so the waiting keys have a place to go.
            KeysWaitWhileBusy opening(nullptr);
            main.show();
            box->setFocus();
            handOver(form, main);
        }
        QVERIFY(!form.isVisible());
        // Keys are delivered through the event loop, so the check repeats until they arrive. Alt+P
        // went to the shortcut, which leaves just "p7" for the box.
        QTRY_COMPARE(box->text(), QStringLiteral("p7"));
        QCOMPARE(menus, QStringList{QStringLiteral("Purchases")});
        QVERIFY(form.PWD->text().isEmpty());
    }

    void passwordShowsAsXs()
    {
        test::TestBook book;
        AppState state;
        MessageRecorder messages;
        LoginForm form(book.db(), state, messages);
        QTest::keyClicks(form.PWD, QStringLiteral("Secret1"));
        QCOMPARE(form.PWD->text(), QStringLiteral("Secret1"));
        // Seven characters typed show as seven x's, while text() still returns the real password.
        QCOMPARE(form.PWD->displayText(), QStringLiteral("xxxxxxx"));
        QCOMPARE(form.PWD->maxLength(), 20);
    }
};

KAVRI_TEST_MAIN(SignInTest)
#include "tst_signin.moc"
