/*
 * Works the Employees window through its own boxes and buttons, then reads the Employees table and
 * the recorded messages to see what was stored or refused. Each test makes its own TestSession,
 * and employees it needs beforehand are inserted before the window opens. An edit starts with Add
 * or with a user's change to a shown employee, and ends with a Save that is accepted or with
 * Cancel; a refused Save leaves it open. The rules for deleting are tested on EmployeesModel alone
 * and then once more through the window.
 */
#include "accounts/employees.h"
#include "support/comboinput.h"
#include "support/testsession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace kavri;
using namespace kavri::accounts;
using test::TestSession;

namespace {

// Stores a row with nothing but a name and returns its new EmpID. It goes past the window and its
// checks, so department and dates stay unset, which some tests count on.
qint64 addEmployee(db::Db& db, const QString& name)
{
    return db.insert(QStringLiteral("Employees"), {QStringLiteral("EmpName")}, {name}, QStringLiteral("EmpID"));
}

// Types a day ("dd-MM-yyyy") into a date box as a person does, from its
// first section, its digits only: a section full moves on to the next.
void typeDay(QDateEdit* box, const QString& day)
{
    // For 15-06-1995 the keys are 15061995: 15 fills the day, 06 the month and 1995 the year.
    // Starting in the day section matters, since from another section the digits would fall in the
    // wrong places. The text is copied because remove() changes the string it is called on.
    box->setFocus(Qt::TabFocusReason);
    box->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(box, QString(day).remove(QLatin1Char('-')));
}

} // namespace

class EmployeesTest : public QObject {
    Q_OBJECT

private slots:
    void leavingDateIsStoredOnlyForOneWhoHasLeft()
    {
        TestSession t;
        auto& db = t.book.db();
        Employees w(t.session);
        QCOMPARE(w.EmpList->count(), 0);
        w.AddBttn->click();
        QVERIFY(w.editing() && !w.EmpList->isEnabled() && !w.DelBttn->isEnabled());
        QCOMPARE(w.DoB->date(), kavri::today());
        QVERIFY(!w.LDt->isEnabled());
        // Saved with no name on purpose: the refusal must leave the edit open, so that the name
        // can be typed next and the same edit saved.
        w.SaveBttn->click();
        QCOMPARE(t.messages.last().title, QStringLiteral("Cannot Save"));
        QCOMPARE(t.messages.last().text, QStringLiteral("Give employee name to save record."));
        QVERIFY(w.editing());

        QTest::keyClicks(w.EmpTxt[0], QStringLiteral("Asad"));
        w.EmpDeptt->setEditText(QStringLiteral("Sales"));
        w.SaveBttn->click();
        QVERIFY(!w.editing());
        QCOMPARE(w.EmpList->count(), 1);
        auto r = db.rows(QStringLiteral("SELECT * FROM Employees"));
        QCOMPARE(r.value(u"EmpName").toString(), QStringLiteral("Asad"));
        QCOMPARE(r.value(u"Department").toString(), QStringLiteral("Sales"));
        QCOMPARE(r.value(u"Status").toInt(), 0);
        QVERIFY(r.value(u"DateLeft").isNull());
        QCOMPARE(r.value(u"DateJoin").toString(), kavri::today().toString(Qt::ISODate));

        w.StatusOpt->click(); // a user's change starts the edit
        QVERIFY(w.editing() && w.LDt->isEnabled());
        w.LDt->setDate(QDate(2026, 3, 31));
        w.SaveBttn->click();
        r = db.rows(QStringLiteral("SELECT * FROM Employees"));
        QCOMPARE(r.value(u"Status").toInt(), 1);
        QCOMPARE(r.value(u"DateLeft").toString(), QStringLiteral("2026-03-31"));

        // Taking the mark off again must also clear the stored 2026-03-31. A date box that is
        // merely disabled still holds a day, so the column is read back to see that it is null.
        w.StatusOpt->click();
        QVERIFY(!w.LDt->isEnabled());
        w.SaveBttn->click();
        QVERIFY(db.scalar(QStringLiteral("SELECT DateLeft FROM Employees")).isNull());
    }

    // A new book's employee boxes took typing before Add and kept none of it, and a salary of "abc1,000" was stored.
    void theBoxesOpenWithAddAndTheSalaryIsANumber()
    {
        TestSession t;
        auto& db = t.book.db();
        Employees w(t.session);
        // EmpTxt can hold null entries, so the pointer is tested before the box. as_const keeps
        // the loop from detaching the container if it is an implicitly shared one.
        for (QLineEdit* box : std::as_const(w.EmpTxt))
            QVERIFY(!box || !box->isEnabled());
        QVERIFY(!w.DoB->isEnabled() && !w.EmpDeptt->isEnabled() && !w.StatusOpt->isEnabled());
        w.AddBttn->click();
        QVERIFY(w.EmpTxt[0]->isEnabled() && w.EmpTxt[6]->isEnabled() && w.DoB->isEnabled());
        QTest::keyClicks(w.EmpTxt[0], QStringLiteral("Asad"));
        QTest::keyClicks(w.EmpTxt[6], QStringLiteral("abc1,000"));
        w.SaveBttn->click();
        QCOMPARE(t.messages.last().title, QStringLiteral("Numeric Salary"));
        QCOMPARE(t.messages.last().text, QStringLiteral("Salary must be a numeric figure."));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Employees")).toInt(), 0);
        QCOMPARE(w.EmpTxt[6]->text(), QStringLiteral("abc1,000"));
        // The comma is taken as a thousands separator: 1,000 is stored as 1000.00. The refused
        // text was left in the box above, so a user can correct it without typing it all again.
        w.EmpTxt[6]->setText(QStringLiteral("1,000"));
        w.SaveBttn->click();
        QCOMPARE(db.scalar(QStringLiteral("SELECT Salary FROM Employees")).toString(), QStringLiteral("1000.00"));
        QVERIFY(w.EmpTxt[0]->isEnabled()); // an employee is shown
    }

    // An employee born before 2000 could not be typed: the box dropped 1995
    // without a word and kept today. A person's dates run from 1900; a day
    // outside a box's range is refused with a word, the box keeping it.
    void aPersonsDatesRunFrom1900_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("refusal"); // empty: taken
        QTest::newRow("born in 1995") << "DoB" << "15-06-1995" << "DateofBirth" << QString();
        QTest::newRow("born in 1900") << "DoB" << "01-01-1900" << "DateofBirth" << QString();
        // These rows count on today being 15-12-2026 for the test: a birth may be today but not
        // the day after, while joining and leaving dates run on to 31-12-2099. If that day
        // changes, the birth rows and their texts must change with it.
        QTest::newRow("born today") << "DoB" << "15-12-2026" << "DateofBirth" << QString();
        QTest::newRow("born before 1900") << "DoB" << "31-12-1899" << "DateofBirth"
                                          << "Date of Birth must be a day from 01-01-1900 to 15-12-2026.";
        QTest::newRow("born tomorrow") << "DoB" << "16-12-2026" << "DateofBirth"
                                       << "Date of Birth must be a day from 01-01-1900 to 15-12-2026.";
        QTest::newRow("joined in 1985") << "JDt" << "01-04-1985" << "DateJoin" << QString();
        QTest::newRow("joined in 1850") << "JDt" << "01-04-1850" << "DateJoin"
                                        << "Joining Date must be a day from 01-01-1900 to 31-12-2099.";
        QTest::newRow("to join in 2100") << "JDt" << "01-01-2100" << "DateJoin"
                                         << "Joining Date must be a day from 01-01-1900 to 31-12-2099.";
        QTest::newRow("left in 1999") << "LDt" << "30-06-1999" << "DateLeft" << QString();
        QTest::newRow("left in 1899") << "LDt" << "30-06-1899" << "DateLeft"
                                      << "Leaving Date must be a day from 01-01-1900 to 31-12-2099.";
    }

    void aPersonsDatesRunFrom1900()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, column);
        QFETCH(QString, refusal);
        TestSession t;
        auto& db = t.book.db();
        Employees w(t.session);
        // The first refusal comes from leaving the date box, so the window has to be shown and
        // active for the focus to move really.
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.AddBttn->click();
        QTest::keyClicks(w.EmpTxt[0], QStringLiteral("Asad"));
        // The leaving date box stays disabled until the employee is marked as having left, and a
        // disabled box takes no keys.
        if (box == QLatin1String("LDt"))
            w.StatusOpt->click();
        QDateEdit* dateBox = box == QLatin1String("DoB") ? w.DoB : box == QLatin1String("JDt") ? w.JDt : w.LDt;
        typeDay(dateBox, typed);
        const QDate day = QDate::fromString(typed, QStringLiteral("dd-MM-yyyy"));
        QCOMPARE(dateBox->date(), day); // taken as typed, even when refused
        QTest::keyClick(dateBox, Qt::Key_Tab);
        // Lets the event loop run once before the messages are read, so that a refusal put off
        // until after the change of focus has come, and the focus is back in the box.
        QTest::qWait(1);
        if (refusal.isEmpty()) {
            QVERIFY2(t.messages.isEmpty(), qPrintable(t.messages.last().text));
        } else {
            QCOMPARE(t.messages.shown().size(), 1);
            // "Date of Birth Out of Range": the box the text names
            QCOMPARE(t.messages.last().title,
                     refusal.section(QLatin1String(" must"), 0, 0) + QStringLiteral(" Out of Range"));
            QCOMPARE(t.messages.last().text, refusal);
            QVERIFY(dateBox->hasFocus());
            QCOMPARE(dateBox->date(), day);
            // Emptied so that the message read after Save can only be the one the save itself
            // gave, and not this one again.
            t.messages.clear();
        }
        w.SaveBttn->click();
        if (refusal.isEmpty()) {
            QVERIFY2(t.messages.isEmpty(), qPrintable(t.messages.last().text));
            // The column name is put into the text because SQL parameters can stand for values but
            // not for names. It comes from the data rows above, as one of three fixed names.
            QCOMPARE(db.scalar(QStringLiteral("SELECT %1 FROM Employees").arg(column)).toString(),
                     day.toString(Qt::ISODate));
        } else {
            QCOMPARE(t.messages.last().text, refusal); // the save refuses it too
            QVERIFY(dateBox->hasFocus());
            QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Employees")).toInt(), 0);
            QVERIFY(w.editing());
        }
    }

    // A day outside its range left for Cancel is dropped with the edit,
    // without a word.
    void cancelDropsARefusedDayWithoutAWord()
    {
        TestSession t;
        Employees w(t.session);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.AddBttn->click();
        typeDay(w.DoB, QStringLiteral("31-12-1899"));
        // The press alone moves on from the date box while the click is still unfinished. Were a
        // refusal shown in that moment, it would come between the press and the release, so the
        // wait gives it the chance to appear and fail the test.
        QTest::mousePress(w.CancelBttn, Qt::LeftButton);
        QTest::qWait(1); // a person's click: the press, a moment, the release
        QTest::mouseRelease(w.CancelBttn, Qt::LeftButton);
        QVERIFY2(t.messages.isEmpty(), qPrintable(t.messages.last().text));
        QVERIFY(!w.editing());
    }

    // An employee kept without dates shows today in them, not a day of the
    // box's own range.
    void datesNotKeptShowToday()
    {
        TestSession t;
        addEmployee(t.book.db(), QStringLiteral("Asad"));
        Employees w(t.session);
        QCOMPARE(w.EmpTxt[0]->text(), QStringLiteral("Asad"));
        for (QDateEdit* box : {w.DoB, w.JDt, w.LDt})
            QCOMPARE(box->date(), kavri::today());
        // Filling the boxes from the row changes their values too, but that must not count as a
        // user's change, or merely opening the window would start an edit.
        QVERIFY(!w.editing());
    }

    void cancelDropsTheEdit()
    {
        TestSession t;
        addEmployee(t.book.db(), QStringLiteral("Asad"));
        Employees w(t.session);
        // Typing into a shown employee starts an edit without Add. The box was empty in the stored
        // row, so after Cancel an empty box shows that the row was read again and 042 dropped.
        QTest::keyClicks(w.EmpTxt[3], QStringLiteral("042"));
        QVERIFY(w.editing());
        w.CancelBttn->click();
        QVERIFY(!w.editing());
        QVERIFY(w.EmpTxt[3]->text().isEmpty());
        QCOMPARE(w.EmpTxt[0]->text(), QStringLiteral("Asad"));
    }

    void departmentsAlreadyUsedAreOffered()
    {
        TestSession t;
        auto& db = t.book.db();
        const qint64 id = addEmployee(db, QStringLiteral("Asad"));
        db.exec(QStringLiteral("UPDATE Employees SET Department = 'Sales' WHERE EmpID = ?"), {id});
        addEmployee(db, QStringLiteral("Bilal"));
        EmployeesModel model(db);
        // Bilal has no department, and that must not add an empty entry to the list: Sales is the
        // one name expected.
        QCOMPARE(model.departments(), QStringList{QStringLiteral("Sales")});
        Employees w(t.session);
        QCOMPARE(w.EmpDeptt->findText(QStringLiteral("Sales")), 0);
    }

    void aDepartmentPickedInTheOpenListIsSaved_data()
    {
        QTest::addColumn<bool>("mouse");
        QTest::newRow("Enter") << false;
        QTest::newRow("mouse") << true;
    }

    void aDepartmentPickedInTheOpenListIsSaved()
    {
        QFETCH(bool, mouse);
        TestSession t;
        auto& db = t.book.db();
        const qint64 asad = addEmployee(db, QStringLiteral("Asad"));
        db.exec(QStringLiteral("UPDATE Employees SET Department = 'Sales' WHERE EmpID = ?"), {asad});
        const qint64 bilal = addEmployee(db, QStringLiteral("Bilal"));
        Employees w(t.session);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.EmpList->setCurrentRow(1); // Bilal, who has no department yet
        QCOMPARE(w.EmpTxt[0]->text(), QStringLiteral("Bilal"));
        // Nothing else is changed before Save, so the pick by itself has to start the edit. The
        // list takes its one entry from Asad's row, while the save must write to Bilal's.
        QVERIFY(test::pickFromPopup(w.EmpDeptt, QStringLiteral("Sales"), mouse));
        QCOMPARE(w.EmpDeptt->currentText(), QStringLiteral("Sales"));
        w.SaveBttn->click();
        QCOMPARE(t.messages.shown().size(), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT Department FROM Employees WHERE EmpID = ?"), {bilal}).toString(),
                 QStringLiteral("Sales"));
    }

    void deleteRefusalsInTheirOrder()
    {
        TestSession t;
        auto& db = t.book.db();
        const qint64 asad = addEmployee(db, QStringLiteral("Asad"));
        EmployeesModel model(db);
        // The first argument is the number of employees, 1 here and 2 once Bilal is added. An
        // empty outcome means the delete may go on; otherwise it holds the title and text of the
        // refusal.
        QCOMPARE(model.checkDelete(1, asad)->text, QStringLiteral("You cannot delete the last employee in record."));
        const qint64 bilal = addEmployee(db, QStringLiteral("Bilal"));
        QVERIFY(!model.checkDelete(2, bilal));

        // Named as a job's person in charge.
        db.insert(QStringLiteral("Jobs"), {QStringLiteral("JobNo"), QStringLiteral("InchargeID")}, {1, bilal});
        QCOMPARE(model.checkDelete(2, bilal)->text,
                 QStringLiteral("There have been jobs recorded in the charge of the selected employee."));
        // Named as a customer's account manager: that check comes first.
        db.insert(QStringLiteral("AccLevel3"),
                  {QStringLiteral("AccCode"), QStringLiteral("AccName"), QStringLiteral("Level1ID"),
                   QStringLiteral("Level2ID"), QStringLiteral("EmpID")},
                  {12001002, QStringLiteral("Ali & Sons"), 120, 12001, bilal});
        QCOMPARE(model.checkDelete(2, bilal)->text, QStringLiteral("There have been customers linked with the selected employee."));
        // Named by a document, cancelled or not: first of all.
        db.insert(QStringLiteral("Transactions"),
                  {QStringLiteral("DocNo"), QStringLiteral("TranType"), QStringLiteral("EmpID"), QStringLiteral("Cancel")},
                  {1, 32, bilal, 1});
        const Outcome o = model.checkDelete(2, bilal);
        QCOMPARE(o->title, QStringLiteral("Cannot Delete"));
        QCOMPARE(o->text, QStringLiteral("There have been transactions recorded for the selected employee."));
    }

    void deleteAsksAndKeepsTheLastOne()
    {
        TestSession t;
        addEmployee(t.book.db(), QStringLiteral("Asad"));
        addEmployee(t.book.db(), QStringLiteral("Bilal"));
        Employees w(t.session);
        w.EmpList->setCurrentRow(1);
        QCOMPARE(w.EmpTxt[0]->text(), QStringLiteral("Bilal"));
        // The answer is set before the click because the question is asked and answered inside it.
        // No must leave both employees in the list, and Yes then removes the one selected.
        t.messages.answer(Messages::Answer::No);
        w.DelBttn->click();
        QCOMPARE(t.messages.last().text, QStringLiteral("Are you sure, you want to delete this employee?"));
        QCOMPARE(w.EmpList->count(), 2);
        t.messages.answer(Messages::Answer::Yes);
        w.DelBttn->click();
        QCOMPARE(w.EmpList->count(), 1);
        // No answer is set this time, since the refusal for the last employee has to be the final
        // message. Asad must still be in the table afterwards.
        w.DelBttn->click();
        QCOMPARE(t.messages.last().text, QStringLiteral("You cannot delete the last employee in record."));
        QCOMPARE(t.book.db().scalar(QStringLiteral("SELECT EmpName FROM Employees")).toString(), QStringLiteral("Asad"));
    }
};

KAVRI_TEST_MAIN(EmployeesTest)
#include "tst_employees.moc"
