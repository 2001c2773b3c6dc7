/*
 * Tests user logins, passwords and per-operator rights, first through their models and then
 * through the windows over them. Each test builds a book of its own, adds users where it needs
 * them, acts as a chosen user through an AppState, and checks the outcome against the book itself,
 * either by query or by a real sign-in. An Outcome that tests true is a refusal with a title and a
 * text, so success reads as a negated call throughout. The window tests click the widgets and read
 * what was said from a MessageRecorder.
 */
#include "platform/ui/messages.h"
#include "shell/appstate.h"
#include "shell/password.h"
#include "shell/passwords.h"
#include "shell/rights.h"
#include "shell/signin.h"
#include "shell/userlogins.h"
#include "shell/userrights.h"
#include "shell/userrightsmodel.h"
#include "shell/usersmodel.h"
#include "support/testbook.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace kavri;
using namespace kavri::shell;

namespace {

// Stands for a session already signed in: only the user number is set and no password is checked,
// so a test can act as any user, even one the book doesn't hold.
AppState signedIn(int user)
{
    AppState s;
    s.CurrentUserID = user;
    return s;
}

// Adds operators with the empty password until the book has `count` users.
void addUsers(db::Db& db, int count)
{
    static const QString empty = HashPassword(QString()); // hashing is slow on purpose: once
    // Numbering goes on from the highest UserID. In a new book, where the administrator is user 1,
    // addUsers(db, 3) adds users 2 and 3. The total equals `count` only while the numbers have no
    // gaps, and a book already that large is left as it is.
    const int next = db.scalar(QStringLiteral("SELECT MAX(UserID) + 1 FROM Users")).toInt();
    for (int id = next; id <= count; ++id)
        db.insert(QStringLiteral("Users"),
                  {QStringLiteral("UserID"), QStringLiteral("UserName"), QStringLiteral("Password")},
                  {id, QStringLiteral("Clerk %1").arg(id), empty});
}

// Returned as the raw QVariant, so that it can be handed to VerifyPassword as stored.
QVariant storedPassword(db::Db& db, int user)
{
    return db.scalar(QStringLiteral("SELECT Password FROM Users WHERE UserID = ?"), {user});
}

// Tries the password by a real sign-in, which shows more than comparing stored text. The sign-in
// gets an AppState of its own, so the state a test is using stays untouched.
bool signsIn(db::Db& db, int user, const QString& password)
{
    AppState s;
    return !SignIn(db).signIn(user, 1, password, s);
}

// Finds a right's place in the row set by its RightID, since toggling and the grid go by row and
// not by ID. An ID that isn't there gives -1; the tests use the result without checking it, so
// they must name rights the book holds.
int row(const db::RowSet& rights, int rightId)
{
    for (int i = 0; i < rights.count(); ++i)
        if (rights.value(i, u"RightID").toInt() == rightId)
            return i;
    return -1;
}

} // namespace

// A new TestBook holds one user, number 1, the administrator "Admin". Operators therefore start at
// 2, and tests that need them call addUsers first.
class UsersTest : public QObject {
    Q_OBJECT

private slots:
    // User logins ------------------------------------------------------------

    void atMostTenUsers()
    {
        test::TestBook book;
        // One short of the limit, so that the same test sees the last add that is accepted and the
        // first that is refused.
        addUsers(book.db(), 9);
        UserLoginsModel logins(book.db());
        QVERIFY(!logins.checkAdd());
        QCOMPARE(logins.nextUserId(), 10);
        QVERIFY(!logins.save(true, 10, QStringLiteral("Tenth")));
        const Outcome refused = logins.checkAdd();
        QVERIFY(refused);
        QCOMPARE(refused->title, QStringLiteral("Cannot Add"));
        QCOMPARE(refused->text, QStringLiteral("You have already created maximum number of user logins allowed."));
        // The limit holds in save() too, not just in checkAdd(): a caller that skips the check is
        // still refused, and the count stays at 10.
        QVERIFY(logins.save(true, 11, QStringLiteral("Eleventh")));
        QCOMPARE(book.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Users")).toInt(), 10);
    }

    void emptyNameIsRefused()
    {
        test::TestBook book;
        UserLoginsModel logins(book.db());
        const Outcome refused = logins.save(true, 2, QString());
        QVERIFY(refused);
        QCOMPARE(refused->title, QStringLiteral("Cannot Save"));
        QCOMPARE(refused->text, QStringLiteral("Give login name to save record."));
        // The first argument tells a new login (true) from an existing one (false). An empty name
        // is refused for both, so a rename can't blank the administrator's name.
        QVERIFY(logins.save(false, 1, QString()));
        QCOMPARE(book.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Users")).toInt(), 1);
    }

    void newUserSignsInWithAnEmptyPassword()
    {
        test::TestBook book;
        UserLoginsModel logins(book.db());
        // The 29 characters are cut to 20 without a refusal; the caller isn't told that the name
        // was shortened.
        QVERIFY(!logins.save(true, 2, QStringLiteral("A very long login name indeed")));
        QCOMPARE(book.db().scalar(QStringLiteral("SELECT UserName FROM Users WHERE UserID = 2")).toString(),
                 QStringLiteral("A very long login na")); // 20 characters
        // Even the empty password is stored as a hash, never as an empty field.
        QVERIFY(storedPassword(book.db(), 2).toString().startsWith(QLatin1String("$argon2id$")));
        QVERIFY(signsIn(book.db(), 2, QString()));
        QVERIFY(!signsIn(book.db(), 2, QStringLiteral("x")));
    }

    void renamingKeepsThePassword()
    {
        test::TestBook book;
        addUsers(book.db(), 2);
        const AppState clerk = signedIn(2);
        // A password other than the empty one is set first. With the empty one, a rename that
        // wrongly reset the password would go unnoticed.
        QVERIFY(!PasswordModel(book.db(), clerk).change(2, QString(), QStringLiteral("s3cret"), QStringLiteral("s3cret")));
        QVERIFY(!UserLoginsModel(book.db()).save(false, 2, QStringLiteral("Cashier")));
        QCOMPARE(book.db().scalar(QStringLiteral("SELECT UserName FROM Users WHERE UserID = 2")).toString(),
                 QStringLiteral("Cashier"));
        QVERIFY(signsIn(book.db(), 2, QStringLiteral("s3cret")));
    }

    void resetGivesTheEmptyPassword()
    {
        test::TestBook book;
        addUsers(book.db(), 2);
        const AppState clerk = signedIn(2);
        QVERIFY(!PasswordModel(book.db(), clerk).change(2, QString(), QStringLiteral("s3cret"), QStringLiteral("s3cret")));
        UserLoginsModel(book.db()).resetPassword(2);
        QVERIFY(signsIn(book.db(), 2, QString()));
        // After the reset the empty password also counts as the old one, so the operator can
        // choose a new one in the usual way.
        QVERIFY(!PasswordModel(book.db(), clerk).change(2, QString(), QStringLiteral("n3w"), QStringLiteral("n3w")));
        QVERIFY(signsIn(book.db(), 2, QStringLiteral("n3w")));
    }

    // Passwords ------------------------------------------------------------------

    void changingAPassword_data()
    {
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("retyped");
        QTest::addColumn<QString>("refusal"); // title; empty when changed
        QTest::newRow("changed") << "0ld" << "n3w" << "n3w" << "";
        // An empty new password is accepted; only a wrong old one or two differing new ones are
        // refused.
        QTest::newRow("to the empty password") << "0ld" << "" << "" << "";
        QTest::newRow("wrong old password") << "old" << "n3w" << "n3w" << "Wrong Password";
        QTest::newRow("new ones differ") << "0ld" << "n3w" << "n3x" << "Password Mismatch";
        QTest::newRow("new ones differ in case") << "0ld" << "n3w" << "N3W" << "Password Mismatch";
    }

    void changingAPassword()
    {
        QFETCH(QString, old);
        QFETCH(QString, typed);
        QFETCH(QString, retyped);
        QFETCH(QString, refusal);
        test::TestBook book;
        addUsers(book.db(), 2);
        book.db().exec(QStringLiteral("UPDATE Users SET Password = ? WHERE UserID = 2"), {HashPassword(QStringLiteral("0ld"))});
        const AppState clerk = signedIn(2);
        const Outcome outcome = PasswordModel(book.db(), clerk).change(2, old, typed, retyped);
        // Turns the outcome into the form of the "refusal" column: the title when refused, an
        // empty string when changed.
        QCOMPARE(outcome ? outcome->title : QString(), refusal);
        if (refusal == QLatin1String("Wrong Password"))
            QCOMPARE(*outcome, PasswordModel::wrongOldPassword());
        if (refusal == QLatin1String("Password Mismatch"))
            QCOMPARE(*outcome, PasswordModel::mismatch());
        // The two sign-ins must come out opposite. After a change the typed password works and
        // "0ld" no longer does; after a refusal "0ld" still works and the typed one doesn't.
        QCOMPARE(signsIn(book.db(), 2, typed), refusal.isEmpty());
        QCOMPARE(signsIn(book.db(), 2, QStringLiteral("0ld")), !refusal.isEmpty());
    }

    void aClearPasswordOfAnOlderBookIsReplacedByAHash()
    {
        test::TestBook book;
        addUsers(book.db(), 2);
        // Written straight into the table, since the model would store a hash.
        book.db().exec(QStringLiteral("UPDATE Users SET Password = 'plain' WHERE UserID = 2"));
        const AppState admin = signedIn(1);
        // The old password is matched against the clear text, and the change then writes a hash in
        // its place. The administrator, too, gives the user's old password here.
        QVERIFY(!PasswordModel(book.db(), admin).change(2, QStringLiteral("plain"), QStringLiteral("n3w"),
                                                        QStringLiteral("n3w")));
        QVERIFY(storedPassword(book.db(), 2).toString().startsWith(QLatin1String("$argon2id$")));
        QVERIFY(VerifyPassword(QStringLiteral("n3w"), storedPassword(book.db(), 2)).matches);
    }

    void anOperatorChangesOnlyHisOwn()
    {
        test::TestBook book;
        addUsers(book.db(), 3);
        const AppState clerk = signedIn(2);
        PasswordModel passwords(book.db(), clerk);
        QVERIFY(!passwords.mayChooseUser());
        // User 3 has the empty password, so the old password given is right. The refusal can only
        // come from who is asking.
        const Outcome refused = passwords.change(3, QString(), QStringLiteral("x"), QStringLiteral("x"));
        QVERIFY(refused);
        QCOMPARE(refused->title, QStringLiteral("Not Allowed"));
        QVERIFY(signsIn(book.db(), 3, QString()));
        QVERIFY(PasswordModel(book.db(), signedIn(1)).mayChooseUser());
    }

    // Rights ------------------------------------------------------------------

    void aDeniedRightHoldsAtTheNextCheck()
    {
        test::TestBook book;
        addUsers(book.db(), 3);
        const AppState clerk = signedIn(2); // signed in before the change
        // This one object serves the whole test. It must see each save without being made again,
        // which means the right is looked up in the book at every check.
        const Rights rights(book.db(), clerk);
        QVERIFY(rights.allowed(93));

        UserRightsModel model(book.db());
        // The table is a working copy in memory: toggle() changes only the copy, and save() brings
        // the change to the book.
        db::RowSet table = model.rights();
        QVERIFY(UserRightsModel::toggle(table, row(table, 93), 2));
        QVERIFY(rights.allowed(93)); // not saved yet
        model.save(table);
        const Outcome refused = rights.check(93);
        QVERIFY(refused);
        QCOMPARE(refused->text, QStringLiteral("You do not have access to New Sale Invoices"));
        QVERIFY(Rights(book.db(), signedIn(3)).allowed(93)); // another operator
        QVERIFY(Rights(book.db(), signedIn(1)).allowed(93)); // the administrator

        // Read again after the save, so the toggle starts from the denied state and lifts it.
        table = model.rights();
        QVERIFY(UserRightsModel::toggle(table, row(table, 93), 2));
        model.save(table);
        QVERIFY(rights.allowed(93));
    }

    void oneSaveWritesEveryOperatorsChanges()
    {
        test::TestBook book;
        UserRightsModel model(book.db());
        db::RowSet table = model.rights();
        // An operator's column is numbered one below the user: user 2 has Operator1, user 5
        // Operator4 and user 10 Operator9. The columns are there whether or not the book has such
        // users, so none are added here.
        UserRightsModel::toggle(table, row(table, 12), 2);
        UserRightsModel::toggle(table, row(table, 240), 10);
        UserRightsModel::toggle(table, row(table, 22), 5);
        UserRightsModel::toggle(table, row(table, 22), 5); // back as it was
        model.save(table);
        const auto denied = book.db().rows(QStringLiteral("SELECT RightID, Operator1, Operator4, Operator9 FROM userrights"
                                                          " WHERE Operator1 <> 0 OR Operator4 <> 0 OR Operator9 <> 0"
                                                          " ORDER BY RightID"));
        // Rights 12 and 240 only: right 22 was toggled twice and must not show up as denied.
        QCOMPARE(denied.count(), 2);
        QCOMPARE(denied.value(0, u"RightID").toInt(), 12);
        QCOMPARE(denied.value(0, u"Operator1").toInt(), 1);
        QCOMPARE(denied.value(1, u"RightID").toInt(), 240);
        QCOMPARE(denied.value(1, u"Operator9").toInt(), 1);
        QCOMPARE(book.db().scalar(QStringLiteral("SELECT RightType FROM userrights WHERE RightID = 12")).toString(),
                 QStringLiteral("Chart of Accounts, Customers, Vendors and Banks"));
    }

    void anEmptyRightStaysEmpty()
    {
        test::TestBook book;
        book.db().exec(QStringLiteral("UPDATE userrights SET Operator1 = NULL WHERE RightID = 38"));
        UserRightsModel model(book.db());
        db::RowSet table = model.rights();
        // An empty value can't be toggled: the call returns false and the field stays NULL, which
        // counts as allowed below.
        QVERIFY(!UserRightsModel::toggle(table, row(table, 38), 2));
        QVERIFY(table.value(row(table, 38), u"Operator1").isNull());
        QVERIFY(!UserRightsModel::toggle(table, row(table, 38), 1)); // the administrator has no column
        QVERIFY(Rights(book.db(), signedIn(2)).allowed(38));
    }

    void theAdministratorIsNoOperator()
    {
        test::TestBook book;
        addUsers(book.db(), 3);
        book.db().exec(QStringLiteral("UPDATE Users SET UserName = 'Aziz' WHERE UserID = 3"));
        const auto operators = UserRightsModel(book.db()).operators();
        QCOMPARE(operators.count(), 2);
        // "Aziz" sorts before "Clerk 2", so user 3 comes first although the number is higher.
        QCOMPARE(operators.value(0, u"UserID").toInt(), 3); // by name
        QCOMPARE(operators.value(1, u"UserID").toInt(), 2);
        QCOMPARE(UserRightsModel(book.db()).rights().count(), 83);
    }

    // Windows -----------------------------------------------------------------

    void userLoginsWindow()
    {
        test::TestBook book;
        MessageRecorder messages;
        UserLogins w(book.db(), messages);
        QCOMPARE(w.UserList->count(), 1);
        QCOMPARE(w.LoginTxt->text(), QStringLiteral("Admin"));
        QCOMPARE(w.UserType->text(), QStringLiteral("Administrator"));

        w.AddBttn->click();
        QCOMPARE(w.UserID->text(), QStringLiteral("2"));
        QCOMPARE(w.UserType->text(), QStringLiteral("Operator"));
        // While a login is being added, the list and the password button are locked until the
        // record is saved or cancelled.
        QVERIFY(!w.UserList->isEnabled());
        QVERIFY(!w.SetPwd->isEnabled());
        // The refusal leaves the add open, so the name typed next goes into the same new record.
        w.SaveBttn->click(); // no name yet
        QCOMPARE(messages.last().text, QStringLiteral("Give login name to save record."));
        QTest::keyClicks(w.LoginTxt, QStringLiteral("Clerk"));
        w.SaveBttn->click();
        QCOMPARE(w.UserList->count(), 2);
        QCOMPARE(w.UserList->currentItem()->text(), QStringLiteral("Clerk"));
        QVERIFY(w.UserList->isEnabled());
        QVERIFY(w.SetPwd->isEnabled());

        QTest::keyClicks(w.LoginTxt, QStringLiteral("s")); // typing is an edit
        QVERIFY(!w.AddBttn->isEnabled());
        QVERIFY(!w.UserList->isEnabled());
        w.CancelBttn->click();
        QVERIFY(w.AddBttn->isEnabled());
        // The added "s" was never written; cancelling leaves the book's name as it was.
        QCOMPARE(book.db().scalar(QStringLiteral("SELECT UserName FROM Users WHERE UserID = 2")).toString(),
                 QStringLiteral("Clerk"));
    }

    void userLoginsWindowRefusesAnEleventh()
    {
        test::TestBook book;
        addUsers(book.db(), 10);
        MessageRecorder messages;
        UserLogins w(book.db(), messages);
        w.AddBttn->click();
        QCOMPARE(messages.last().title, QStringLiteral("Cannot Add"));
        // A refused add must not lock the window as a started one does.
        QVERIFY(w.UserList->isEnabled());
        QVERIFY(w.AddBttn->isEnabled());
    }

    void userLoginsWindowResetsThePassword()
    {
        test::TestBook book;
        addUsers(book.db(), 2);
        book.db().exec(QStringLiteral("UPDATE Users SET Password = ? WHERE UserID = 2"), {HashPassword(QStringLiteral("0ld"))});
        MessageRecorder messages;
        UserLogins w(book.db(), messages);
        w.UserList->setCurrentRow(1);
        QCOMPARE(w.UserID->text(), QStringLiteral("2"));
        w.SetPwd->click();
        QVERIFY(signsIn(book.db(), 2, QString()));
        QVERIFY(messages.isEmpty());
    }

    void passwordWindow()
    {
        test::TestBook book;
        addUsers(book.db(), 3);
        book.db().exec(QStringLiteral("UPDATE Users SET Password = ? WHERE UserID = 3"), {HashPassword(QStringLiteral("0ld"))});
        const AppState clerk = signedIn(3);
        MessageRecorder messages;
        Password w(book.db(), clerk, messages);
        QVERIFY(!w.UserCombo->isEnabled());
        QCOMPARE(w.UserCombo->currentText(), QStringLiteral("Clerk 3"));

        w.OldPwd->setText(QStringLiteral("wrong"));
        w.NewPwd->setText(QStringLiteral("n3w"));
        w.NewPwd2->setText(QStringLiteral("n3w"));
        w.ChangePwd->click();
        QCOMPARE(messages.last().text, QStringLiteral("The old password provided is incorrect! Please try again!"));
        // A wrong old password empties all three boxes.
        QVERIFY(w.OldPwd->text().isEmpty() && w.NewPwd->text().isEmpty() && w.NewPwd2->text().isEmpty());

        w.OldPwd->setText(QStringLiteral("0ld"));
        w.NewPwd->setText(QStringLiteral("n3w"));
        w.NewPwd2->setText(QStringLiteral("n3W"));
        w.ChangePwd->click();
        QCOMPARE(messages.last().title, QStringLiteral("Password Mismatch"));
        // A mismatch keeps the old password and empties only the new ones, which is why the next
        // attempt fills in just two boxes.
        QCOMPARE(w.OldPwd->text(), QStringLiteral("0ld"));
        QVERIFY(w.NewPwd->text().isEmpty() && w.NewPwd2->text().isEmpty());

        w.NewPwd->setText(QStringLiteral("n3w"));
        w.NewPwd2->setText(QStringLiteral("n3w"));
        w.ChangePwd->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(signsIn(book.db(), 3, QStringLiteral("n3w")));

        const AppState admin = signedIn(1);
        Password adminWindow(book.db(), admin, messages);
        QVERIFY(adminWindow.UserCombo->isEnabled());
        QCOMPARE(adminWindow.UserCombo->currentText(), QStringLiteral("Admin"));
    }

    void userRightsWindow()
    {
        test::TestBook book;
        addUsers(book.db(), 3);
        MessageRecorder messages;
        UserRights w(book.db(), messages);
        QCOMPARE(w.LoginList->count(), 2);
        QCOMPARE(w.chosenOperator(), 2);
        // Reads the grid anew at each call, so it can be used again after another operator is
        // chosen.
        const auto visible = [&w] {
            QList<int> shown;
            for (int c = 0; c < w.rightsRst().columnCount(); ++c)
                if (!w.RightsGrid->isColumnHidden(c))
                    shown << c;
            return shown;
        };
        QCOMPARE(visible(), (QList<int>{1, 2})); // the right's name and Operator1
        // At 15 twips to a pixel, 6090 / 15 = 406 and 1995 / 15 = 133.
        QCOMPARE(w.RightsGrid->columnWidth(1), 406); // 6090 twips
        QCOMPARE(w.RightsGrid->columnWidth(2), 133); // 1995 twips
        const QModelIndex status = w.rightsRst().index(0, 2);
        QCOMPARE(Qt::Alignment(status.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask,
                 Qt::AlignHCenter);

        const int sales = row(w.rightsRst().rows(), 93);
        w.RightsGrid_DblClick(sales);
        QCOMPARE(w.rightsRst().text(sales, 2), QStringLiteral("Not Allowed"));
        // Choosing another operator swaps the visible column but keeps the unsaved mark of the
        // first, so the single save below must deny the right to both.
        w.LoginList->setCurrentIndex(1);
        QCOMPARE(visible(), (QList<int>{1, 3}));
        w.RightsGrid_DblClick(sales);
        w.SaveBttn->click();
        QVERIFY(!Rights(book.db(), signedIn(2)).allowed(93));
        QVERIFY(!Rights(book.db(), signedIn(3)).allowed(93));

        w.RightsGrid_DblClick(sales);
        // An allowed right shows as an empty cell.
        QCOMPARE(w.rightsRst().text(sales, 3), QString());
        // Cancelling drops the toggle and shows the saved state again, so the cell goes back to
        // "Not Allowed".
        w.CancelBttn->click();
        QCOMPARE(w.rightsRst().text(sales, 3), QStringLiteral("Not Allowed"));
        QVERIFY(!Rights(book.db(), signedIn(3)).allowed(93));
    }
};

// A Q_OBJECT class declared in a .cpp file needs its moc output included in that same file, after
// the class.
KAVRI_TEST_MAIN(UsersTest)
#include "tst_users.moc"
