/*
 * Tests the customer, supplier and bank editors, which share one two-level design: sub types are
 * level 0 and accounts level 1, under a main type fixed for each editor at 120, 210 or 110.
 * AccountChart makes the checks and writes the rows, and ChartTexts gives it the wording of one
 * editor. The first tests call the chart directly; the rest drive the windows and read the stored
 * row back with accountRow. Several customer tests depend on keys given out by the book, because a
 * new customer is preset to region, sub region and sector 1 and to employee 2.
 */
#include "accounts/accountswindows.h"
#include "accounts/chartofaccounts.h"
#include "accounts/modifyaccounts.h"
#include "accounts/modifycustomers.h"
#include "accounts/partyeditor.h"
#include "support/comboinput.h"
#include "support/testsession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace kavri;
using namespace kavri::accounts;
using test::TestSession;

namespace {

// The order of calls matters: the second employee added gets key 2, the account manager a new
// customer is preset to.
qint64 addEmployee(db::Db& db, const QString& name)
{
    return db.insert(QStringLiteral("Employees"), {QStringLiteral("EmpName")}, {name}, QStringLiteral("EmpID"));
}

// The book already has a region with key 1, so use the key returned here rather than a number.
qint64 addRegion(db::Db& db, const QString& name)
{
    return db.insert(QStringLiteral("regions1"), {QStringLiteral("Region1Name")}, {name}, QStringLiteral("Region1ID"));
}

// The region is the key of the parent, which decides under which region the customer editor offers
// this one.
qint64 addSubRegion(db::Db& db, const QString& name, qint64 region)
{
    return db.insert(QStringLiteral("regions2"), {QStringLiteral("Region2Name"), QStringLiteral("Region1ID")},
                     {name, region}, QStringLiteral("Region2ID"));
}

// Turns the name in the data table into the wording of that editor; a name it does not know gives
// the banks' texts.
ChartTexts textsOf(const QString& editor)
{
    if (editor == u"customers")
        return ChartTexts::customers();
    if (editor == u"suppliers")
        return ChartTexts::suppliers();
    return ChartTexts::banks();
}

// Reads a whole account by its code. The column names are put in lower case, so the tests can ask
// for "accname" however the table spells it.
QVariantMap accountRow(db::Db& db, qint64 code)
{
    const auto r = db.rows(QStringLiteral("SELECT * FROM AccLevel3 WHERE AccCode = ?"), {code});
    QVariantMap m;
    // An unknown code gives an empty map, whose values convert to 0 and empty text. Compare a name
    // or a key other than 0 as well, to be sure that the row exists.
    if (r.isEmpty())
        return m;
    for (const QString& c : r.columns())
        m.insert(c.toLower(), r.value(c));
    return m;
}

} // namespace

class PartyEditorsTest : public QObject {
    Q_OBJECT

private slots:
    // Every check of a sub type save and an account save, each one failing
    // after all those before it passed, in the order the editors run them.
    void saveChecksInTheirOrder_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("level");
        // Numbers the checks within a level; the test turns the number into the one bad argument
        // or field.
        QTest::addColumn<int>("failing"); // the check that fails
        QTest::addColumn<QString>("message");
        const QString builtIn = QStringLiteral("This is a default account. You cannot edit it.");
        const QString numeric = QStringLiteral("Enter numeric credit limit.");
        const QString subAddFirst = QStringLiteral("Click on Add Button before adding sub account types.");
        const QString subName = QStringLiteral("Enter sub account type to save.");
        // The messages differ between the editors just by these words, so the table is filled from
        // them in one loop.
        const struct {
            const char* editor;
            const char* one;
            const char* plural;
        } editors[] = {{"customers", "customer", "customers"}, {"suppliers", "supplier", "suppliers"}, {"banks", "bank", "banks"}};
        for (const auto& e : editors) {
            const QString ed = QString::fromLatin1(e.editor);
            const QString one = QString::fromLatin1(e.one);
            const QString plural = QString::fromLatin1(e.plural);
            // Gives back a pointer because newRow returns a reference to a row that cannot be
            // copied. The editor's name in front keeps the tags distinct.
            const auto row = [&](const char* name) {
                return &QTest::newRow(qPrintable(ed + QStringLiteral(": ") + QString::fromLatin1(name)));
            };
            *row("type without Add") << ed << "sub" << 1 << subAddFirst;
            *row("type full") << ed << "sub" << 2
                              << QStringLiteral("You have added maximum number of sub account types in %1.").arg(plural);
            *row("type without name") << ed << "sub" << 3 << subName;
            *row("account without Add") << ed << "account" << 1
                                        << QStringLiteral("Click on Add Button before adding %1.").arg(one);
            *row("account type full") << ed << "account" << 2
                                      << QStringLiteral("You have added maximum number of %1 in the selected sub account type.").arg(plural);
            *row("account without name") << ed << "account" << 3 << QStringLiteral("Enter %1 name to save.").arg(one);
            *row("built-in account") << ed << "account" << 4 << builtIn;
            // Region, sub region, sector and manager are demanded of customers alone, and so is a
            // credit limit that is not blank. Suppliers and banks refuse only a limit that is not
            // a number, and so have no rows 5 to 9.
            if (ed == u"customers") {
                *row("no region") << ed << "account" << 5 << QStringLiteral("Select correct region name.");
                *row("no sub region") << ed << "account" << 6 << QStringLiteral("Select correct sub region name.");
                *row("no sector") << ed << "account" << 7 << QStringLiteral("Select correct sector name.");
                *row("no account manager") << ed << "account" << 8
                                           << QStringLiteral("Select correct account manager name. The book has no "
                                                             "employee yet: make one first under Maintain > Employees.");
                *row("blank credit limit") << ed << "account" << 9 << numeric;
                *row("credit limit not a number") << ed << "account" << 10 << numeric;
            } else {
                *row("credit limit not a number") << ed << "account" << 10 << numeric;
            }
        }
    }

    // Passes good values apart from the one the row names. Since each message is distinct for its
    // check, or shared on purpose, the result shows which check stopped the save.
    void saveChecksInTheirOrder()
    {
        QFETCH(QString, editor);
        QFETCH(QString, level);
        QFETCH(int, failing);
        QFETCH(QString, message);
        test::TestBook book;
        AccountChart chart(book.db(), textsOf(editor));
        // Adds up the rows of both levels, so a sub type or an account written by mistake shows in
        // the same number.
        const auto count = [&] {
            return book.db().scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM AccLevel2) + (SELECT COUNT(*) FROM AccLevel3)")).toInt();
        };
        const int before = count();
        Outcome o;
        if (level == u"sub") {
            // Check 1 fails when both flags are false, as they are before Add is clicked. A null
            // code in place of 12002 is how a full main type is reported: there was no number left
            // to give.
            o = chart.saveSubType(failing != 1, failing != 1, failing == 2 ? QVariant() : QVariant(12002),
                                  failing == 3 ? QString() : QStringLiteral("Retail"), 120);
        } else {
            AccountRow row;
            // As with the sub type, a null code means that the sub type has no free number left.
            row.accCode = failing == 2 ? QVariant() : QVariant(12001002);
            row.accName = failing == 3 ? QString() : QStringLiteral("Ali & Sons");
            row.builtIn = failing == 4;
            row.region1Id = failing == 5 ? QString() : QStringLiteral("1");
            row.region2Id = failing == 6 ? QString() : QStringLiteral("1");
            row.sectorId = failing == 7 ? QString() : QStringLiteral("1");
            // The id 2 passes although this test adds no employee: the check asks whether a
            // manager was chosen, not whether the key exists.
            row.empId = failing == 8 ? QString() : QStringLiteral("2");
            // Check 9 gets a blank limit and check 10 the word "ten"; the other rows get "0",
            // which is accepted.
            row.creditLimit = failing == 9 ? QString() : failing == 10 ? QStringLiteral("ten") : QStringLiteral("0");
            o = chart.saveAccount(failing != 1, failing != 1, row);
        }
        QVERIFY(o);
        QCOMPARE(o->title, QStringLiteral("Cannot Save"));
        QCOMPARE(o->text, message);
        QCOMPARE(count(), before);
    }

    // Compares the wording of refusals and questions, which must name a customer, a supplier or a
    // bank according to the texts the chart was given.
    void deleteWordingOfEachEditor()
    {
        test::TestBook book;
        AccountChart customers(book.db(), ChartTexts::customers());
        // The first false says that no account is selected, and that is answered before the other
        // arguments matter.
        QCOMPARE(*customers.checkDeleteAccount(false, 0, {}, false),
                 (Failure{QStringLiteral("No Customer Found"), QStringLiteral("There is no customer to be deleted.")}));
        // A new book already has one customer, 12001001, under 12001, which is enough to refuse
        // the delete.
        QCOMPARE(customers.checkDeleteSubType(true, 12001)->text,
                 QStringLiteral("There have been customers present in this sub account type. Delete them before deleting it."));
        AccountChart banks(book.db(), ChartTexts::banks());
        QCOMPARE(banks.checkDeleteAccount(false, 0, {}, false)->title, QStringLiteral("No Bank Found"));
        QCOMPARE(banks.deleteAccountQuestion(QStringLiteral("North")),
                 QStringLiteral("Are you sure, you want to delete this selected bank, North?"));
        AccountChart suppliers(book.db(), ChartTexts::suppliers());
        QCOMPARE(*suppliers.checkDeleteAccount(false, 0, {}, false),
                 (Failure{QStringLiteral("No Supplier Found"), QStringLiteral("There is no supplier to be deleted.")}));
    }

    // Takes a customer from the presets through a refused save to a stored row, then has one
    // further change refused.
    void newCustomerGetsItsCodeAndPresets()
    {
        TestSession t;
        auto& db = t.book.db();
        ModifyCustomers w(t.session);
        QCOMPARE(w.SubCode->text(), QStringLiteral("12001"));
        QCOMPARE(w.AccCode->text(), QStringLiteral("12001001"));
        QVERIFY(w.AccDefault->isChecked());

        w.AddBttn3->click();
        QCOMPARE(w.AccCode->text(), QStringLiteral("12001002"));
        // Find stays usable during the add, unlike the lists, because it asks before it drops
        // typed work.
        QVERIFY(!w.L2Frame->isEnabled() && !w.L3List->isEnabled() && w.FindBttn->isEnabled());
        QCOMPARE(w.RegionList1->currentData().toString(), QStringLiteral("1"));
        QCOMPARE(w.RegionList2->currentData().toString(), QStringLiteral("1"));
        QCOMPARE(w.SectorList->currentData().toString(), QStringLiteral("1"));
        // An index of -1 means nothing is chosen, and that is what makes the save below fail at
        // the manager.
        QCOMPARE(w.EmpList->currentIndex(), -1); // no employee 2 yet
        // Box 12 is the credit limit. It starts at 0, so a new customer passes that check
        // untouched.
        QCOMPARE(w.boxText(12), QStringLiteral("0"));
        QVERIFY(!w.AccDefault->isChecked());

        QTest::keyClicks(w.AccCodeTxt, QStringLiteral("Ali & Sons"));
        w.SaveBttn3->click();
        // The first customer of a new book waits for an employee, and the message says so.
        QCOMPARE(t.messages.last().text, QStringLiteral("Select correct account manager name. The book has no "
                                                        "employee yet: make one first under Maintain > Employees."));
        // Level 1 is the account in these editors, where the chart of accounts uses 2. The refused
        // customer is still being added.
        QVERIFY(w.editor().adding(1));

        addEmployee(db, QStringLiteral("Bilal"));
        const qint64 second = addEmployee(db, QStringLiteral("Asad"));
        // Stated outright, because the preset checked below depends on this key.
        QCOMPARE(second, 2);
        // The employees were added after the window had read its list. Sending the event straight
        // to the box makes it read again without an active window.
        QFocusEvent focusIn(QEvent::FocusIn);
        QApplication::sendEvent(w.EmpList, &focusIn); // the list reads its rows again
        QCOMPARE(w.EmpList->count(), 2);
        // Presets are applied when Add is clicked, so the add has to be started afresh for
        // employee 2 to be chosen.
        w.CancelBttn3->click();
        w.AddBttn3->click();
        QCOMPARE(w.EmpList->currentText(), QStringLiteral("Asad"));
        QTest::keyClicks(w.AccCodeTxt, QStringLiteral("Ali & Sons"));
        // AccBox holds widgets of more than one kind, so a box has to be cast before its text can
        // be set.
        qobject_cast<QLineEdit*>(w.AccBox[0])->setText(QStringLiteral("Ali"));
        w.SaveBttn3->click();
        // The single message is the earlier refusal, so this save was accepted.
        QCOMPARE(t.messages.shown().size(), 1);
        QVERIFY(!w.editor().adding(1));
        const QVariantMap r = accountRow(db, 12001002);
        QCOMPARE(r.value("accname").toString(), QStringLiteral("Ali & Sons"));
        QCOMPARE(r.value("level1id").toInt(), 120);
        QCOMPARE(r.value("level2id").toInt(), 12001);
        QCOMPARE(r.value("region1id").toInt(), 1);
        QCOMPARE(r.value("region2id").toInt(), 1);
        QCOMPARE(r.value("sectorid").toInt(), 1);
        QCOMPARE(r.value("empid").toInt(), 2);
        QCOMPARE(r.value("creditlimit").toDouble(), 0.0);
        QCOMPARE(r.value("default").toInt(), 0);

        // An emptied credit limit is refused, with the focus on its box.
        qobject_cast<QLineEdit*>(w.AccBox[12])->clear();
        w.SaveBttn3->click();
        QCOMPARE(t.messages.last().text, QStringLiteral("Enter numeric credit limit."));
    }

    // Choosing with Enter and choosing with the mouse take different paths through a combo box, so
    // both are tried.
    void listsKeepAValuePickedInTheirPopup_data()
    {
        QTest::addColumn<bool>("mouse");
        QTest::newRow("Enter") << false;
        QTest::newRow("mouse") << true;
    }

    // Picks from four lists in turn and checks that each choice holds until the save and reaches
    // the row.
    void listsKeepAValuePickedInTheirPopup()
    {
        QFETCH(bool, mouse);
        TestSession t;
        auto& db = t.book.db();
        // Bilal gets key 1 while the preset is employee 2, so his key in the row can come only
        // from the pick.
        const qint64 bilal = addEmployee(db, QStringLiteral("Bilal"));
        addEmployee(db, QStringLiteral("Asad"));
        const qint64 north = addRegion(db, QStringLiteral("North"));
        const qint64 lahore = addSubRegion(db, QStringLiteral("Lahore"), north);
        const qint64 trade = db.insert(QStringLiteral("bizsectors"), {QStringLiteral("SectorName")},
                                       {QStringLiteral("Trade")}, QStringLiteral("SectorID"));
        ModifyCustomers w(t.session);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.AddBttn3->click();
        QTest::keyClicks(w.AccCodeTxt, QStringLiteral("Ali & Sons"));
        // The region comes before the sub region, because choosing a region refills the sub region
        // list; "Lahore" is not offered until "North" is chosen.
        const QList<std::pair<QComboBox*, QString>> picks = {{w.RegionList1, QStringLiteral("North")},
                                                             {w.RegionList2, QStringLiteral("Lahore")},
                                                             {w.SectorList, QStringLiteral("Trade")},
                                                             {w.EmpList, QStringLiteral("Bilal")}};
        for (const auto& [list, text] : picks) {
            QVERIFY(test::pickFromPopup(list, text, mouse));
            // Read after the popup has closed, when a list that fell back to its former value
            // would show it.
            QCOMPARE(list->currentText(), text);
        }
        w.SaveBttn3->click();
        QCOMPARE(t.messages.shown().size(), 0);
        const QVariantMap r = accountRow(db, 12001002);
        QCOMPARE(r.value("region1id").toLongLong(), north);
        QCOMPARE(r.value("region2id").toLongLong(), lahore);
        QCOMPARE(r.value("sectorid").toLongLong(), trade);
        QCOMPARE(r.value("empid").toLongLong(), bilal);
    }

    // A new sub type hangs under 120 without being told so, takes the next code, 12002, and opens
    // the accounts level for its first customer.
    void newCustomerTypeAndItsFirstCustomer()
    {
        TestSession t;
        ModifyCustomers w(t.session);
        w.AddBttn2->click();
        QCOMPARE(w.SubCode->text(), QStringLiteral("12002"));
        // The customers' frame is locked until the type is saved, since a customer could not yet
        // refer to it.
        QVERIFY(!w.L3Frame->isEnabled());
        QTest::keyClicks(w.SubCatCodeTxt, QStringLiteral("Retail"));
        w.SaveBttn2->click();
        QCOMPARE(t.book.db().scalar(QStringLiteral("SELECT TypeID FROM AccLevel2 WHERE Level2ID = 12002")).toInt(), 120);
        QVERIFY(w.L3Frame->isEnabled());
        QCOMPARE(w.L3List->count(), 0);
        w.AddBttn3->click();
        // Numbering starts again at 001 under each type: 12002 and 001.
        QCOMPARE(w.AccCode->text(), QStringLiteral("12002001"));
    }

    // Two regions with one sub region each show that the second list follows the first and that
    // the choice made under the old region does not survive.
    void subRegionMustBelongToTheRegion()
    {
        TestSession t;
        auto& db = t.book.db();
        addEmployee(db, QStringLiteral("Bilal"));
        // This second employee fills the manager preset, so the sub region is the one thing
        // missing from the save.
        addEmployee(db, QStringLiteral("Asad"));
        const qint64 north = addRegion(db, QStringLiteral("North"));
        const qint64 lahore = addSubRegion(db, QStringLiteral("Lahore"), north);
        const qint64 south = addRegion(db, QStringLiteral("South"));
        addSubRegion(db, QStringLiteral("Karachi"), south);
        ModifyCustomers w(t.session);
        w.AddBttn3->click();
        QTest::keyClicks(w.AccCodeTxt, QStringLiteral("Ali & Sons"));
        // The items carry their keys as text, so the number has to be turned into a string before
        // it can be found.
        w.RegionList1->setCurrentIndex(w.RegionList1->findData(QString::number(north)));
        QCOMPARE(w.RegionList2->count(), 1); // Lahore only
        // Nothing is chosen for the user, even with a single entry; the preset sub region 1 is
        // gone, and the save has to say so.
        QCOMPARE(w.RegionList2->currentIndex(), -1);
        w.SaveBttn3->click();
        QCOMPARE(t.messages.last().text, QStringLiteral("Select correct sub region name."));
        w.RegionList2->setCurrentIndex(0);
        w.SaveBttn3->click();
        QCOMPARE(t.messages.shown().size(), 1);
        QCOMPARE(accountRow(db, 12001002).value("region1id").toLongLong(), north);
        QCOMPARE(accountRow(db, 12001002).value("region2id").toLongLong(), lahore);

        // Shown again, the customer's lists show his choices.
        w.L3List->setCurrentRow(0);
        // Going to the built-in customer and back makes the editor load the lists from the stored
        // row again.
        w.L3List->setCurrentRow(1);
        QCOMPARE(w.RegionList1->currentText(), QStringLiteral("North"));
        QCOMPARE(w.RegionList2->currentText(), QStringLiteral("Lahore"));
        QCOMPARE(w.EmpList->currentText(), QStringLiteral("Asad"));
    }

    // Works on what a new book holds: the built-in customer can be neither saved nor deleted, and
    // his sub type is refused because he is in it. None of the three asks a question.
    void builtInCustomerIsNeitherSavedNorDeleted()
    {
        TestSession t;
        ModifyCustomers w(t.session);
        w.SaveBttn3->click();
        QCOMPARE(t.messages.last().text, QStringLiteral("This is a default account. You cannot edit it."));
        w.DelBttn3->click();
        QCOMPARE(t.messages.last().text, QStringLiteral("This is a default account. You cannot delete it."));
        w.DelBttn2->click();
        QCOMPARE(t.messages.last().text,
                 QStringLiteral("There have been customers present in this sub account type. Delete them before deleting it."));
    }

    void windowsOpenedFromTheCustomerEditorCheckTheirRights()
    {
        TestSession t;
        // Fills the catalogue the buttons open their windows from; without it there would be
        // nothing to check the rights against.
        registerWindows(t.catalog);
        t.state.CurrentUserID = 2;
        // Of the three buttons clicked below, these two rights are enough to open Sectors alone;
        // the other two each add a "Not Allowed" message.
        t.book.db().exec(QStringLiteral("UPDATE userrights SET Operator1 = 1 WHERE RightID IN (41, 43)"));
        ModifyCustomers w(t.session);
        w.RegionBttn->click();
        QCOMPARE(t.messages.last().title, QStringLiteral("Not Allowed"));
        w.EmpBttn->click();
        QCOMPARE(t.messages.shown().size(), 2);
        w.SectorBttn->click();
        // Still 2: the sectors button opened its window without a message.
        QCOMPARE(t.messages.shown().size(), 2);
        QCOMPARE(t.windows.opened(), QStringList{QStringLiteral("Sectors")});
    }

    // Checks that the chart of accounts, on main type 120, offers the way to the customers'
    // details; the label itself is not clicked.
    void chartDetailsLabelOpensTheCustomerEditor()
    {
        TestSession t;
        registerWindows(t.catalog);
        ModifyAccounts chart(t.session);
        chart.L1List->setCurrentRow(2); // 120
        QCOMPARE(chart.MainCode->text(), QStringLiteral("120"));
        // isHidden() is used because the window is never shown: isVisible() would be false here
        // even for a label that is meant to be seen.
        QVERIFY(!chart.DetailLbl->isHidden());
        QVERIFY(chart.DetailLbl->text().contains(QStringLiteral("Click Here to Record Details of Customers ....")));
    }

    // Both buttons print through the same report, AccList, and the shared record set has to be
    // closed again after them.
    void chartButtonsPrintTheCustomers()
    {
        TestSession t;
        ModifyCustomers w(t.session);
        w.PrintBttn[2]->click();
        w.PrintBttn[1]->click();
        QCOMPARE(t.windows.opened().count(QStringLiteral("AccList")), 2);
        QVERIFY(!t.state.AccListRst.isOpen());
    }

    // Destroying the window asks for the refresh, so the inner braces end its life before the
    // count is read.
    void closingAsksForTheAccountListAgain()
    {
        TestSession t;
        {
            ModifySuppliers w(t.session);
        }
        QCOMPARE(t.refresh.accounts, 1);
    }

    // Saves a supplier whose row was not written by this editor, then adds a new one, to see which
    // values the editor puts in by itself.
    void newSupplierAndItsSavedValues()
    {
        TestSession t;
        auto& db = t.book.db();
        // A supplier written elsewhere: no credit limit, a manager and a sector.
        db.insert(QStringLiteral("AccLevel3"),
                  {QStringLiteral("AccCode"), QStringLiteral("AccName"), QStringLiteral("Level1ID"), QStringLiteral("Level2ID"),
                   QStringLiteral("CreditLimit"), QStringLiteral("EmpID")},
                  {21001005, QStringLiteral("Old Mills"), 210, 21001, QVariant(), 7});
        // Built after the insert, so the list holds the book's own supplier and then "Old Mills"
        // at row 1.
        ModifySuppliers w(t.session);
        QCOMPARE(w.L3List->count(), 2);
        w.L3List->setCurrentRow(1);
        QCOMPARE(w.AccCodeTxt->text(), QStringLiteral("Old Mills"));
        // Box 13 is stored as the credit terms; the bank editor uses the same box and column for
        // the name of the bank.
        QTest::keyClicks(w.AccBox[13], QStringLiteral("30 days"));
        w.SaveBttn3->click();
        QVERIFY(t.messages.isEmpty());
        QVariantMap r = accountRow(db, 21001005);
        // The missing limit did not stop the save, as a supplier's may be blank.
        QCOMPARE(r.value("creditlimit").toDouble(), 0.0);
        QCOMPARE(r.value("creditterms").toString(), QStringLiteral("30 days"));
        // The manager 7 written before is replaced: a supplier is saved with employee 0 and sector
        // 1, whatever the row held.
        QCOMPARE(r.value("empid").toInt(), 0);
        QCOMPARE(r.value("sectorid").toInt(), 1);

        w.AddBttn3->click();
        // Numbering goes on from the highest code, 21001005, and leaves the gap from 21001002 to
        // 21001004 unused.
        QCOMPARE(w.AccCode->text(), QStringLiteral("21001006"));
        w.SaveBttn3->click();
        QCOMPARE(t.messages.last().text, QStringLiteral("Enter supplier name to save."));
        QTest::keyClicks(w.AccCodeTxt, QStringLiteral("New Mills"));
        w.SaveBttn3->click();
        r = accountRow(db, 21001006);
        QCOMPARE(r.value("level1id").toInt(), 210);
        QCOMPARE(r.value("creditlimit").toDouble(), 0.0);
        QCOMPARE(r.value("region2id").toInt(), 1);
    }

    // The first type a user adds is 210 followed by 02, since 21001 is in the book already. Cancel
    // goes back to that one.
    void supplierTypesStartAt21002()
    {
        TestSession t;
        ModifySuppliers w(t.session);
        w.AddBttn2->click();
        QCOMPARE(w.SubCode->text(), QStringLiteral("21002"));
        w.SaveBttn2->click();
        QCOMPARE(t.messages.last().text, QStringLiteral("Enter sub account type to save."));
        w.CancelBttn2->click();
        QCOMPARE(w.SubCode->text(), QStringLiteral("21001"));
    }

    // A bank's account name is not typed but put together from two boxes, the bank in box 13 and
    // the account number in box 4, and is rebuilt at each change.
    void bankNameIsBuiltFromBankAndNumber()
    {
        TestSession t;
        auto& db = t.book.db();
        QCOMPARE(ModifyBanks::accountName(QStringLiteral("North"), QStringLiteral("0045-221")),
                 QStringLiteral("North (Acc No. 0045-221)"));
        // Without a number the brackets are left out altogether.
        QCOMPARE(ModifyBanks::accountName(QStringLiteral("North"), QString()), QStringLiteral("North"));
        // Without a bank the space before the bracket remains.
        QCOMPARE(ModifyBanks::accountName(QString(), QStringLiteral("7")), QStringLiteral(" (Acc No. 7)"));

        ModifyBanks w(t.session);
        QCOMPARE(w.SubCode->text(), QStringLiteral("11001"));
        // A new book has no bank account, so the first one added gets 001.
        QCOMPARE(w.L3List->count(), 0);
        w.AddBttn3->click();
        QCOMPARE(w.AccCode->text(), QStringLiteral("11001001"));
        QVERIFY(w.AccCodeTxt->isReadOnly());
        w.SaveBttn3->click();
        // The bank's name is asked for, since the account name cannot be typed.
        QCOMPARE(t.messages.last().text, QStringLiteral("Enter bank name to save."));
        QTest::keyClicks(w.AccBox[13], QStringLiteral("North"));
        QCOMPARE(w.AccCodeTxt->text(), QStringLiteral("North"));
        QTest::keyClicks(w.AccBox[4], QStringLiteral("0045-221"));
        // The longer name appears while the number is typed, before any save.
        QCOMPARE(w.AccCodeTxt->text(), QStringLiteral("North (Acc No. 0045-221)"));
        w.SaveBttn3->click();
        QCOMPARE(t.messages.shown().size(), 1);
        const QVariantMap r = accountRow(db, 11001001);
        QCOMPARE(r.value("accname").toString(), QStringLiteral("North (Acc No. 0045-221)"));
        // The bank alone is kept in the credit terms column and the number in accountno, so the
        // two parts can be told apart again later.
        QCOMPARE(r.value("creditterms").toString(), QStringLiteral("North"));
        QCOMPARE(r.value("accountno").toString(), QStringLiteral("0045-221"));
        QCOMPARE(r.value("level1id").toInt(), 110);

        // Started just to see the next code, then cancelled, which leaves the saved bank selected
        // for the delete.
        w.AddBttn3->click();
        QCOMPARE(w.AccCode->text(), QStringLiteral("11001002"));
        w.CancelBttn3->click();
        t.messages.answer(Messages::Answer::Yes);
        w.DelBttn3->click();
        QCOMPARE(t.messages.last().text,
                 QStringLiteral("Are you sure, you want to delete this selected bank, North (Acc No. 0045-221)?"));
        QCOMPARE(w.L3List->count(), 0);
        // With the list empty, the delete is refused before any question is put.
        w.DelBttn3->click();
        QCOMPARE(t.messages.last().title, QStringLiteral("No Bank Found"));
    }

    // The customer editor's boxes jumped when its hint line showed or hid.
    void theBoxesStayPutWhenTheHintComesAndGoes()
    {
        TestSession t;
        ModifyCustomers w(t.session);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Kept for the comparison below: if the hint did not really change, an unmoved button
        // would prove nothing.
        const bool hintShown = w.SCFrame->isVisible();
        // Measured from the window's corner, so a shift in any of the frames around the button
        // would show.
        const QPoint save = w.SaveBttn3->mapTo(&w, QPoint());
        w.AddBttn2->click(); // a new customer type: the customers' frame and its hint go out of use
        // Layout changes are carried out by posted events, so they must be processed before the
        // position is read again.
        QCoreApplication::processEvents();
        QVERIFY(w.SCFrame->isVisible() != hintShown);
        QCOMPARE(w.SaveBttn3->mapTo(&w, QPoint()), save);
        w.CancelBttn2->click();
        QCoreApplication::processEvents();
        QCOMPARE(w.SaveBttn3->mapTo(&w, QPoint()), save);
    }

    // After "Enter bank name to save." what was typed next went into the locked account name; Shift+Tab stopped on locked codes.
    void theBankNameMessageLeavesTheCursorInTheBankName()
    {
        TestSession t;
        ModifyBanks w(t.session);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.AddBttn3->click();
        // Puts the cursor in another box, so that the message has to move it.
        w.AccBox[2]->setFocus();
        w.SaveBttn3->click();
        QCOMPARE(t.messages.last().text, QStringLiteral("Enter bank name to save."));
        QVERIFY(w.AccBox[13]->hasFocus());
        // Sent to whichever widget has the focus, as real typing would be, and not to the box
        // where it is expected.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("North"));
        QCOMPARE(w.AccCodeTxt->text(), QStringLiteral("North"));
        // Shift+Tab reaches Qt as Key_Backtab. From the bank's name it has to skip the locked code
        // and name boxes.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(QApplication::focusWidget() != w.AccCode && QApplication::focusWidget() != w.AccCodeTxt
                && QApplication::focusWidget() != w.SubCode);
    }

    // An add under way counts as unsaved work: No keeps the new supplier with its typed name, and
    // Yes drops it and shows the chosen one.
    void findAsksBeforeDroppingANewAccount()
    {
        TestSession t;
        ModifySuppliers w(t.session);
        w.AddBttn3->click();
        QTest::keyClicks(w.AccCodeTxt, QStringLiteral("New Mills"));
        t.messages.answer(Messages::Answer::No);
        w.showAccount({21001001, 210, 21001}); // the choice made in the picker
        QCOMPARE(t.messages.last().title, QStringLiteral("Unsaved Changes"));
        QVERIFY(w.editor().adding(1));
        QCOMPARE(w.AccCodeTxt->text(), QStringLiteral("New Mills"));
        t.messages.answer(Messages::Answer::Yes);
        w.showAccount({21001001, 210, 21001});
        QVERIFY(!w.editor().adding(1));
        QCOMPARE(w.AccCodeTxt->text(), QStringLiteral("Cash Vendor"));
        // One question for each of the two tries so far; the move that follows must not add a
        // third.
        QCOMPARE(t.messages.shown().size(), 2);
        w.showAccount({21001001, 210, 21001}); // nothing typed: no question
        QCOMPARE(t.messages.shown().size(), 2);
    }

    // The bank editor shows where the shortcuts differ from the chart's: the account is level 1
    // here, and a new one starts in another box.
    void shortcutsWorkTheAccountLevel()
    {
        TestSession t;
        ModifyBanks w(t.session);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(w.editor().adding(1));
        // The cursor goes to the bank's name, because the account name is read-only.
        QVERIFY(w.AccBox[13]->hasFocus());
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(t.messages.last().text, QStringLiteral("Enter bank name to save."));
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.editor().adding(1));
        QVERIFY(w.isVisible());
        QTest::keyClick(&w, Qt::Key_Escape); // nothing typed: Escape is still only the Cancel
        QVERIFY(w.isVisible());
    }
};

KAVRI_TEST_MAIN(PartyEditorsTest)
#include "tst_partyeditors.moc"
