/*
 * Checks how jobs are validated, stored, edited and printed, at two depths. Some tests hand a
 * JobRecord straight to JobsModel::save, which returns an Outcome that holds the failure, or is
 * empty when the job was written, and passes the row's key back through its last argument. The
 * others build a Jobs window on a TestSession, then read the book, the recorded messages and the
 * opened windows. Each test makes its own book, so a query on a single saved job needs no WHERE.
 * Rows are stored before the window that has to show them is built.
 */
#include "accounts/codelookup.h"
#include "accounts/jobs.h"
#include "platform/report/preview.h"
#include "support/testsession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace kavri;
using namespace kavri::accounts;
using test::TestSession;

namespace {

// Returns the new EmpID. Keys count up from 1 in these books, so the first employee added is 1,
// which addAndSaveThroughTheWindow relies on.
qint64 addEmployee(db::Db& db, const QString& name)
{
    return db.insert(QStringLiteral("Employees"), {QStringLiteral("EmpName")}, {name}, QStringLiteral("EmpID"));
}

// Writes the account straight to the table, past the account list held in the session state. Tests
// that look the code up in a window therefore call state.reloadAccounts() before they build it.
// The code nests its parents: 120, then 12001, then 12001002.
void addCustomer(db::Db& db)
{
    db.insert(QStringLiteral("AccLevel3"),
              {QStringLiteral("AccCode"), QStringLiteral("AccName"), QStringLiteral("Level1ID"), QStringLiteral("Level2ID"),
               QStringLiteral("Contact"), QStringLiteral("Address"), QStringLiteral("Phone")},
              {12001002, QStringLiteral("Ali & Sons"), 120, 12001, QStringLiteral("Ali"), QStringLiteral("Mall Road"),
               QStringLiteral("042-111")});
}

// A job that passes the checks of save as it stands, with no person in charge. Numbers are text,
// as they would be typed, and are converted on saving: "17" is read back as 17 and "1500.5" as
// 1500.5. The customer needs no account in the book for save to accept him, as
// savedJobHoldsItsSeventeenColumns adds none.
JobRecord goodJob()
{
    JobRecord job;
    job.jobNo = QStringLiteral("17");
    job.jobDate = QDate(2026, 5, 4);
    job.description = QStringLiteral("Rewire the shop");
    job.customerCode = QStringLiteral("12001002");
    job.customerName = QStringLiteral("Ali & Sons");
    job.estimatedCost = QStringLiteral("1200");
    job.valueOfWork = QStringLiteral("1500.5");
    return job;
}

} // namespace

class JobsTest : public QObject {
    Q_OBJECT

private slots:
    // The number in "failing" is the place of the check in the order of save, and the test uses it
    // to decide which later fields to spoil too. Add a row in its right place, or the comparisons
    // in the test no longer fit.
    void saveChecksInTheirOrder_data()
    {
        QTest::addColumn<int>("failing");
        QTest::addColumn<QString>("message");
        const QString number = QStringLiteral("Job No. must be a numeric figure.");
        QTest::newRow("no job number") << 1 << number;
        QTest::newRow("job number with a letter") << 2 << number;
        QTest::newRow("no customer") << 3 << QStringLiteral("Select a correct customer.");
        QTest::newRow("employee not in the list")
            << 4 << QStringLiteral("Select a correct employee or leave it blank if you do not want to save an employee reference.");
    }

    // Spoils the field under test and those checked after it, so the expected message appears only
    // if the checks run in this order. Row 2, for example, has the job number "17A", no customer
    // name and an unknown employee, yet must report the job number.
    void saveChecksInTheirOrder()
    {
        QFETCH(int, failing);
        QFETCH(QString, message);
        test::TestBook book;
        JobsModel model(book.db());
        JobRecord job = goodJob();
        if (failing == 1)
            job.jobNo.clear();
        if (failing == 2)
            job.jobNo = QStringLiteral("17A");
        // Rows 1, 2 and 3 lose the customer; row 4 keeps him, so that its save gets as far as the
        // employee.
        if (failing <= 3)
            job.customerName.clear();
        // A name without an inchargeId is what counts as an employee not in the list; a blank name
        // would be accepted.
        if (failing <= 4)
            job.inchargeText = QStringLiteral("Nobody");
        QVariant saved;
        const Outcome o = model.save(true, QVariant(), job, &saved);
        QVERIFY(o);
        QCOMPARE(o->title, QStringLiteral("Cannot Save"));
        QCOMPARE(o->text, message);
        // A refused save must leave no row behind.
        QCOMPARE(book.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Jobs")).toInt(), 0);
    }

    // Saves a job as new, then saves it again over the same row with the person in charge taken
    // out.
    void savedJobHoldsItsSeventeenColumns()
    {
        test::TestBook book;
        auto& db = book.db();
        const qint64 asad = addEmployee(db, QStringLiteral("Asad"));
        JobsModel model(db);
        JobRecord job = goodJob();
        job.inchargeText = QStringLiteral("Asad");
        job.inchargeId = QString::number(asad);
        job.completed = true;
        QVariant saved;
        QVERIFY(!model.save(true, QVariant(), job, &saved));
        // The key handed back in saved is the JobID, so the row can be fetched by it.
        auto r = db.rows(QStringLiteral("SELECT * FROM Jobs WHERE JobID = ?"), {saved});
        QCOMPARE(r.value(u"JobNo").toInt(), 17);
        // Dates are stored as ISO text, year first.
        QCOMPARE(r.value(u"JobDate").toString(), QStringLiteral("2026-05-04"));
        QCOMPARE(r.value(u"CustomerCode").toLongLong(), 12001002);
        QCOMPARE(r.value(u"ValueofWork").toDouble(), 1500.5);
        QCOMPARE(r.value(u"InchargeID").toLongLong(), asad);
        QCOMPARE(r.value(u"Status").toInt(), 1);

        job.inchargeText.clear(); // a cleared list saves no one
        job.inchargeId.clear();
        // With false as its first argument save updates the row whose key is the second. The same
        // variable serves as input and output here, and the count of 1 below shows that no second
        // row was made.
        QVERIFY(!model.save(false, saved, job, &saved));
        // toInt() gives 0 for a stored 0 and for a null alike, so this says that no employee's key
        // is left in the row.
        QCOMPARE(db.scalar(QStringLiteral("SELECT InchargeID FROM Jobs")).toInt(), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Jobs")).toInt(), 1);
    }

    // Follows one job from Add through a refused save to an accepted one, then checks the grid,
    // the stored row and a second window opened on it.
    void addAndSaveThroughTheWindow()
    {
        TestSession t;
        auto& db = t.book.db();
        addCustomer(db);
        t.state.reloadAccounts();
        addEmployee(db, QStringLiteral("Asad"));
        Jobs w(t.session);
        w.AddBttn_Click();
        // While a job is being added, the grid and the job card are locked along with Add, so the
        // unsaved job cannot be left or printed.
        QVERIFY(!w.AddBttn->isEnabled() && !w.Grid->isEnabled() && !w.JobCard->isEnabled());
        QCOMPARE(w.TrDate->date(), kavri::today());
        // Called directly because the disabled button would swallow a click; the handler has to
        // hold back by itself.
        w.JobCard_Click(); // does nothing while a job is being added
        QVERIFY(t.windows.opened().isEmpty());
        // The number is enough to pass the first check, so the refusal that follows is about the
        // customer.
        QTest::keyClicks(w.DocNo, QStringLiteral("5"));
        w.SaveBttn->click();
        QCOMPARE(t.messages.last().text, QStringLiteral("Select a correct customer."));
        // Setting the code looks the account up and fills in the name, address and telephone,
        // without a key being pressed.
        w.PartyCodeTxt->setText(QStringLiteral("12001002"));
        QCOMPARE(w.PartyNameTxt->text(), QStringLiteral("Ali & Sons"));
        QCOMPARE(w.PartyAddress->toPlainText(), QStringLiteral("Mall Road"));
        QCOMPARE(w.PartyTel->text(), QStringLiteral("042-111"));
        // Typed in lower case on purpose: the name must still find "Asad", whose key is checked in
        // the stored row further down.
        w.EmpList->setEditText(QStringLiteral("asad"));
        w.SaveBttn->click();
        // Still the one message from the refused save, so the second save went through.
        QCOMPARE(t.messages.shown().size(), 1);
        QVERIFY(w.AddBttn->isEnabled() && w.Grid->isEnabled());
        QCOMPARE(w.Grid->model()->rowCount(), 1);
        // Number, dates and status centred, the value to the right, the texts to the left.
        const QList<Qt::Alignment> aligned = {Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignLeft,
                                              Qt::AlignRight,   Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignLeft};
        // The mask drops the vertical part of the alignment, so a cell that is also centred
        // vertically still compares equal.
        for (int c = 0; c < aligned.size(); ++c)
            QCOMPARE(Qt::Alignment(w.Grid->model()->index(0, c).data(Qt::TextAlignmentRole).toInt())
                         & Qt::AlignHorizontal_Mask,
                     aligned[c]);
        // Every caption shows whole.
        w.show();
        // The widths are measured on a window that is really on the screen, with its final fonts
        // and layout.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (int c = 0; c < aligned.size(); ++c) {
            const QString caption = w.Grid->model()->headerData(c, Qt::Horizontal).toString();
            // Measured with the header's own font, as that is the one the caption is drawn in.
            QVERIFY2(w.Grid->columnWidth(c) >= w.Grid->horizontalHeader()->fontMetrics().horizontalAdvance(caption),
                     qPrintable(caption));
        }
        QCOMPARE(db.scalar(QStringLiteral("SELECT InchargeID FROM Jobs")).toInt(), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT Address FROM Jobs")).toString(), QStringLiteral("Mall Road"));

        // The job's own details win over the account's later ones.
        db.exec(QStringLiteral("UPDATE AccLevel3 SET Address = 'Canal View' WHERE AccCode = 12001002"));
        // The state now holds "Canal View", so a window that refilled the address from the account
        // would show it instead of the job's "Mall Road".
        t.state.reloadAccounts();
        Jobs again(t.session);
        QCOMPARE(again.DocNo->text(), QStringLiteral("5"));
        QCOMPARE(again.PartyAddress->toPlainText(), QStringLiteral("Mall Road"));
        QCOMPARE(again.EmpList->currentText(), QStringLiteral("Asad"));
    }

    // Escape keeps the job being typed: the first Escape in the customer box
    // empties the code typed there and closes its list, the next does nothing
    // (it closed the window, and the job was lost without a word).
    void escapeKeepsTheJobTyped()
    {
        // Focus and key handling are under test here, so the window is shown and made active
        // before any key is sent.
        TestSession t;
        addCustomer(t.book.db());
        t.state.reloadAccounts();
        Jobs w(t.session);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.AddBttn->click();
        w.DocNo->setFocus();
        QTest::keyClicks(w.DocNo, QStringLiteral("5"));
        w.Desc->setFocus();
        QTest::keyClicks(w.Desc, QStringLiteral("Rewire the shop"));
        w.PartyCodeTxt->setFocus();
        // Two digits of a customer code are enough to open the lookup list, which the first Escape
        // then has to close.
        QTest::keyClicks(w.PartyCodeTxt, QStringLiteral("12"));
        QVERIFY(w.customerLookup().list()->isVisible());
        QTest::keyClick(w.PartyCodeTxt, Qt::Key_Escape);
        QVERIFY(w.PartyCodeTxt->text().isEmpty());
        QVERIFY(!w.customerLookup().list()->isVisible());
        // The box is empty and the list closed by now, so this Escape has nothing left to undo and
        // must not reach as far as closing the window.
        QTest::keyClick(w.PartyCodeTxt, Qt::Key_Escape);
        w.Desc->setFocus();
        // The same from a box without a lookup.
        QTest::keyClick(w.Desc, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        QCOMPARE(w.DocNo->text(), QStringLiteral("5"));
        QCOMPARE(w.Desc->toPlainText(), QStringLiteral("Rewire the shop"));
        QVERIFY(!w.AddBttn->isEnabled()); // still adding
        QCOMPARE(t.book.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Jobs")).toInt(), 0);
    }

    // A person who has left is no longer offered for new jobs, but a job that already names him
    // must keep him when something else in it is edited.
    void savingKeepsAPersonInChargeWhoHasLeft()
    {
        TestSession t;
        auto& db = t.book.db();
        addCustomer(db);
        t.state.reloadAccounts();
        const qint64 asad = addEmployee(db, QStringLiteral("Asad"));
        addEmployee(db, QStringLiteral("Bilal"));
        // Stored directly, since the job has to refer to Asad before he is marked as having left.
        db.insert(QStringLiteral("Jobs"),
                  {QStringLiteral("JobNo"), QStringLiteral("JobDate"), QStringLiteral("CustomerCode"),
                   QStringLiteral("CustomerName"), QStringLiteral("InchargeID")},
                  {9, QStringLiteral("2026-05-04"), 12001002, QStringLiteral("Ali & Sons"), asad});
        db.exec(QStringLiteral("UPDATE Employees SET Status = 1, DateLeft = '2026-06-01' WHERE EmpID = ?"), {asad});

        JobsModel model(db);
        // A null QVariant asks for the choices of a job with nobody in charge yet.
        QCOMPARE(model.inchargeChoices(QVariant()).count(), 1); // new jobs: Bilal only

        Jobs w(t.session);
        QCOMPARE(w.EmpList->currentText(), QStringLiteral("Asad"));
        // An edit that has nothing to do with the person in charge, so that the save rewrites the
        // row with whatever the list holds.
        QTest::keyClicks(w.Remarks, QStringLiteral("Urgent"));
        w.SaveBttn->click();
        QVERIFY(t.messages.isEmpty());
        QCOMPARE(db.scalar(QStringLiteral("SELECT InchargeID FROM Jobs")).toLongLong(), asad);
        QCOMPARE(db.scalar(QStringLiteral("SELECT Remarks FROM Jobs")).toString(), QStringLiteral("Urgent"));
    }

    void choosingAnotherJobAsksBeforeDroppingEdits()
    {
        TestSession t;
        auto& db = t.book.db();
        for (int no : {1, 2})
            db.insert(QStringLiteral("Jobs"), {QStringLiteral("JobNo"), QStringLiteral("CustomerName")},
                      {no, QStringLiteral("Ali & Sons")});
        Jobs w(t.session);
        // Moves off the job the window opened on. Selecting a row loads that job into the boxes.
        w.Grid->selectRow(1); // nothing typed: no question
        QCOMPARE(w.DocNo->text(), QStringLiteral("2"));
        QVERIFY(t.messages.isEmpty());
        QTest::keyClicks(w.Remarks, QStringLiteral("Urgent"));
        // The answer is set beforehand, because the question is asked and answered inside
        // selectRow.
        t.messages.answer(Messages::Answer::No);
        w.Grid->selectRow(0);
        QCOMPARE(t.messages.last().title, QStringLiteral("Unsaved Changes"));
        QCOMPARE(t.messages.last().text, QStringLiteral("The changes to this document have not been saved. Discard them?"));
        QCOMPARE(w.DocNo->text(), QStringLiteral("2"));
        QCOMPARE(w.Remarks->toPlainText(), QStringLiteral("Urgent"));
        t.messages.answer(Messages::Answer::Yes);
        // After No the same row can be chosen again, and this time the job changes.
        w.Grid->selectRow(0);
        QCOMPARE(w.DocNo->text(), QStringLiteral("1"));
        // Yes throws the typed remark away; it is not saved on the way out.
        QVERIFY(db.scalar(QStringLiteral("SELECT Remarks FROM Jobs WHERE JobNo = 2")).isNull());
    }

    // Saves a complete job, prints its card from the window and compares the texts on the page,
    // field by field.
    void jobCardPrintsHeaderFieldsAndPreparedBy()
    {
        TestSession t;
        auto& db = t.book.db();
        addCustomer(db);
        const qint64 asad = addEmployee(db, QStringLiteral("Asad"));
        JobsModel model(db);
        JobRecord job = goodJob();
        job.contact = QStringLiteral("Ali");
        job.address = QStringLiteral("Mall Road");
        job.completed = true;
        job.remarks = QStringLiteral("Bring ladder");
        job.inchargeText = QStringLiteral("Asad");
        job.inchargeId = QString::number(asad);
        QVariant saved;
        QVERIFY(!model.save(true, QVariant(), job, &saved));

        t.state.BusinessName = QStringLiteral("Kavri Traders");
        t.state.BusinessAddress = QStringLiteral("12 Mall Road, Lahore");
        t.state.BusinessPhoneLine = QStringLiteral("Tel: 042-555");
        t.state.BusinessEmailLine = QStringLiteral("E-Mail: shop@kavri.example");
        QList<report::PageModel> shown;
        QStringList titles;
        // Stands in for running a dialog, which would otherwise wait for a user. It copies the
        // pages and title while the preview exists, then returns 0 as if it had been closed. The
        // cast passes over dialogs of other kinds.
        t.windows.setModalRunner([&](QDialog& dialog) {
            if (auto* preview = qobject_cast<report::ReportPreview*>(&dialog)) {
                shown << preview->pages();
                titles << preview->windowTitle();
            }
            return 0;
        });
        Jobs w(t.session);
        // The stored job still names Asad, so the card's InchLbl below proves that the name comes
        // from the window and not from the row.
        w.EmpList->setEditText(QStringLiteral("Someone Else")); // the card shows what the list shows
        w.JobCard->click();
        QCOMPARE(t.windows.opened(), QStringList{QStringLiteral("JobCardRpt")});
        QVERIFY(!w.ListRst.isOpen()); // released when the preview closed
        QCOMPARE(shown.size(), 1);
        QCOMPARE(titles.value(0), QStringLiteral("Job Card"));
        const report::PageModel& card = shown[0];
        QCOMPARE(card.pages.size(), 1);
        QCOMPARE(card.texts(QStringLiteral("CoName")), QStringList{QStringLiteral("Kavri Traders")});
        QCOMPARE(card.texts(QStringLiteral("CoAdd")), QStringList{QStringLiteral("12 Mall Road, Lahore")});
        QCOMPARE(card.texts(QStringLiteral("CoTel")), QStringList{QStringLiteral("Tel: 042-555")});
        QCOMPARE(card.texts(QStringLiteral("CoEMail")), QStringList{QStringLiteral("E-Mail: shop@kavri.example")});
        QCOMPARE(card.texts(QStringLiteral("Title")), QStringList{QStringLiteral("JOB CARD")});
        QCOMPARE(card.texts(QStringLiteral("JobNo")), QStringList{QStringLiteral("17")});
        // Day first with slashes, so 2026-05-04 prints as 04/05/2026; the print date at the foot
        // of this test uses dashes instead.
        QCOMPARE(card.texts(QStringLiteral("JobDate")), QStringList{QStringLiteral("04/05/2026")});
        QCOMPARE(card.texts(QStringLiteral("JobDesc")), QStringList{QStringLiteral("Rewire the shop")});
        QCOMPARE(card.texts(QStringLiteral("CustomerName")), QStringList{QStringLiteral("Ali & Sons")});
        QCOMPARE(card.texts(QStringLiteral("Contact")), QStringList{QStringLiteral("Ali")});
        QCOMPARE(card.texts(QStringLiteral("StatusText")), QStringList{QStringLiteral("Completed")});
        QCOMPARE(card.texts(QStringLiteral("ValueofWork")), QStringList{QStringLiteral("1500.5")});
        QCOMPARE(card.texts(QStringLiteral("Remarks")), QStringList{QStringLiteral("Bring ladder")});
        QCOMPARE(card.texts(QStringLiteral("InchLbl")), QStringList{QStringLiteral("Someone Else")});
        QCOMPARE(card.texts(QStringLiteral("prepbylbl")), QStringList{QStringLiteral("Prepared By: Admin")});
        QCOMPARE(card.texts(QStringLiteral("DateLbl")),
                 QStringList{QStringLiteral("Date ") + kavri::today().toString(QStringLiteral("dd-MM-yyyy"))});
    }
};

// The class with Q_OBJECT is declared in a source file, so its generated moc code has to be
// included here, after the class.
KAVRI_TEST_MAIN(JobsTest)
#include "tst_jobs.moc"
