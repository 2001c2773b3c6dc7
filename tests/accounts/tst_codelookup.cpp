/*
 * Drives code boxes as a person would, by keys, clicks and moves of the focus, and checks what the
 * lookup leaves in the box, its name box, its list and the shared list. A Listed carries the class
 * under test from an int in a data row to the query or the window, so accounts and items share
 * test bodies. LookupWindow joins the shared rows, the boxes and the CodeLookup, and its window
 * must be active before a check on focus means anything. Two tests open no window: one reads the
 * rows straight from the query, the other searches a hand-made list with findItem.
 */
#include "accounts/codelookup.h"
#include "inventory/itemlookup.h"
#include "shell/appstate.h"
#include "support/testbook.h"

#include <QDialog>
#include <QLineEdit>
#include <QtTest>

#include "platform/ui/picklist.h"

using namespace kavri;
using namespace kavri::accounts;
using inventory::findItem;
using inventory::ItemClass;

// What a code box of a test looks up: the accounts of a class, or the items
// of one (a data row names them as listed(): an item class from 100 on).
struct Listed {
    // Both constructors convert implicitly, so a test can hand LookupWindow a LookupClass or an
    // ItemClass as it is. The item one alone sets items, which later picks the shared list and the
    // code column.
    Listed(LookupClass c) : codes(accountCodes(c)) {}
    Listed(ItemClass c) : codes(inventory::itemCodes(c)), items(true) {}
    CodeList codes;
    bool items = false;
};

// Item classes are moved up by 100 so that one int column of a data table can hold both enums.
// LookupClass values must stay below 100, or listed() would take an account class for an item
// class.
constexpr int itemRow(ItemClass c)
{
    return 100 + int(c);
}

// Undoes itemRow(): an item class of value 2 travels as 102 and comes back as 102 - 100 = 2. The
// casts check nothing, so a row must hold a real value of one of the enums.
Listed listed(int row)
{
    return row >= 100 ? Listed(ItemClass(row - 100)) : Listed(LookupClass(row));
}

bool isItemClass(const Listed& c)
{
    return c.items;
}

db::RowSet lookupRows(db::Db& db, const Listed& c, const QString& typed)
{
    return accounts::lookupRows(db, c.codes, typed);
}

// A window with a code box, its name box, a box after them and the lookup,
// with the shared list given (accounts or items, whichever the class needs).
struct LookupWindow {
    LookupWindow(db::Db& db, const db::RowSet& shared, const Listed& c)
    {
        state.KRVTconn = &db;
        (isItemClass(c) ? state.ItemsRst : state.AccountsRst) = shared;
        code = new QLineEdit(&window);
        name = new QLineEdit(&window);
        next = new QLineEdit(&window);
        code->setGeometry(10, 10, 100, 24);
        name->setGeometry(120, 10, 300, 24);
        next->setGeometry(10, 300, 100, 24);
        window.resize(640, 360);
        lookup = new CodeLookup(db, state, c.codes, code, name, &window);
        window.show();
        QApplication::setActiveWindow(&window);
        // Qt sends focus events only in an active window, and leaving the box is what makes the
        // lookup settle a code. The result is kept for the test to check, because a failed QVERIFY
        // here would return from the constructor alone and let the test run on.
        active = QTest::qWaitForWindowActive(&window);
        code->setFocus();
    }
    bool active = false;
    // Declared before window and so destroyed after it: the boxes go with their window while the
    // state given to the lookup is still there.
    shell::AppState state;
    QWidget window;
    QLineEdit* code;
    QLineEdit* name;
    QLineEdit* next;
    CodeLookup* lookup;
};

// QtTest runs the private slots as tests, and a slot ending in _data first to get the rows for the
// test of the same name. The static helpers stand outside that section so that they are not run as
// tests.
class CodeLookupTest : public QObject {
    Q_OBJECT

    static void addAccount(db::Db& d, qint64 code, const QString& name)
    {
        // The parent levels are cut from the code by whole-number division: 12001002 / 100000 =
        // 120 for Level1ID and 12001002 / 1000 = 12001 for Level2ID.
        d.insert(QStringLiteral("AccLevel3"),
                 {QStringLiteral("AccCode"), QStringLiteral("AccName"), QStringLiteral("Level1ID"), QStringLiteral("Level2ID")},
                 {code, name, code / 100000, code / 1000});
    }

    // The one item of a test, under the category Hardware it makes.
    static void addHardware(db::Db& d, const QString& code, const QString& name)
    {
        d.insert(QStringLiteral("StockLevel1"), {QStringLiteral("CatID"), QStringLiteral("CatName")},
                 {QStringLiteral("HW"), QStringLiteral("Hardware")});
        d.insert(QStringLiteral("StockLevel2"), {QStringLiteral("SubCatID"), QStringLiteral("CatID")},
                 {QStringLiteral("HW01"), QStringLiteral("HW")});
        d.insert(QStringLiteral("StockLevel3"),
                 {QStringLiteral("ItemCode"), QStringLiteral("ItemName"), QStringLiteral("CatID"), QStringLiteral("SubCatID")},
                 {code, name, QStringLiteral("HW"), QStringLiteral("HW01")});
    }

    // Keeps the order of the rows and any duplicates, so comparing the result with a list checks
    // sorting and count as well as the codes.
    static QStringList codes(const db::RowSet& rows, const QString& column)
    {
        QStringList out;
        for (int i = 0; i < rows.count(); ++i)
            out << rows.value(i, column).toString();
        return out;
    }

private slots:
    void listRowsFollowTheClass_data()
    {
        QTest::addColumn<int>("lookupClass");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes");
        // The test does not add 12001001 or 21001001 itself: they come with the TestBook, so a
        // change to its accounts changes these lists. Empty typed text lists the whole class.
        QTest::newRow("parties") << int(LookupClass::Parties) << "" << QStringList{"12001001", "12001002", "21001001", "21001002"};
        QTest::newRow("parties by name") << int(LookupClass::Parties) << "traders" << QStringList{"12001002"};
        QTest::newRow("parties by code") << int(LookupClass::Parties) << "1002" << QStringList{"12001002", "21001002"};
        // Read as a wildcard, the percent sign would let 100% match any code with 100 in it,
        // 12001001 among them. As a character it is found only in the name O'Neil 100% Cotton.
        QTest::newRow("percent is a character") << int(LookupClass::Parties) << "100%" << QStringList{"21001002"};
        QTest::newRow("underscore is a character") << int(LookupClass::Parties) << "a_b" << QStringList{};
        QTest::newRow("quote") << int(LookupClass::Parties) << "O'Neil" << QStringList{"21001002"};
        QTest::newRow("cash") << int(LookupClass::Cash) << "" << QStringList{"10001001"};
        QTest::newRow("income") << int(LookupClass::Income) << "" << QStringList{"40001001", "40001002", "40001003"};
        QTest::newRow("services") << itemRow(ItemClass::Services) << "" << QStringList{"SRV-1"};
        QTest::newRow("items") << itemRow(ItemClass::StockItems) << "bolt" << QStringList{"B-1"};
    }

    void listRowsFollowTheClass()
    {
        QFETCH(int, lookupClass);
        QFETCH(QString, typed);
        QFETCH(QStringList, codes);
        test::TestBook book;
        auto& d = book.db();
        addAccount(d, 12001002, QStringLiteral("Star Traders"));
        addAccount(d, 21001002, QStringLiteral("O'Neil 100% Cotton"));
        d.insert(QStringLiteral("StockLevel2"), {QStringLiteral("SubCatID"), QStringLiteral("CatID")},
                 {QStringLiteral("Service"), QStringLiteral("Service")});
        d.insert(QStringLiteral("StockLevel1"), {QStringLiteral("CatID"), QStringLiteral("CatName")}, {QStringLiteral("HW"), QStringLiteral("Hardware")});
        d.insert(QStringLiteral("StockLevel2"), {QStringLiteral("SubCatID"), QStringLiteral("CatID")}, {QStringLiteral("HW01"), QStringLiteral("HW")});
        const QStringList item = {QStringLiteral("ItemCode"), QStringLiteral("ItemName"), QStringLiteral("CatID"), QStringLiteral("SubCatID")};
        d.insert(QStringLiteral("StockLevel3"), item, {QStringLiteral("B-1"), QStringLiteral("Bolt"), QStringLiteral("HW"), QStringLiteral("HW01")});
        d.insert(QStringLiteral("StockLevel3"), item, {QStringLiteral("SRV-1"), QStringLiteral("Fitting"), QStringLiteral("Service"), QStringLiteral("Service")});
        const Listed c = listed(lookupClass);
        const auto rows = lookupRows(d, c, typed);
        // The class name is needed because the fetched variable codes hides the method of that
        // name. Account and item rows keep their code in different columns, so the kind picks the
        // one to read.
        QCOMPARE(CodeLookupTest::codes(rows, isItemClass(c) ? QStringLiteral("ItemCode") : QStringLiteral("AccCode")), codes);
        // The count is checked first because the underscore row expects no rows at all, which
        // leaves no row 0 to read. Item rows are not asked for an Account column.
        if (!isItemClass(c) && rows.count() > 0)
            QVERIFY(rows.value(0, u"Account").toString().contains(QLatin1String("  ")));
    }

    void typedCodesStayOnlyWhenTheyExist_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("name");
        QTest::newRow("existing") << "40001001" << "40001001" << "Sales"; // another class: it stays
        QTest::newRow("letters") << "12a" << "" << "";
        // The sign, decimal and percent rows are near misses of the account 12001001. Reading them
        // as numbers could give that same code, and a wildcard would let 1200100% match it; in
        // each case the box must end up empty.
        QTest::newRow("sign") << "+12001001" << "" << "";
        QTest::newRow("unknown") << "99999999" << "" << "";
        QTest::newRow("decimal") << "12001001.0" << "" << "";
        QTest::newRow("percent") << "1200100%" << "" << "";
    }

    void typedCodesStayOnlyWhenTheyExist()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, name);
        test::TestBook book;
        const auto accounts = book.db().rows(QStringLiteral("SELECT * FROM AccLevel3 ORDER BY AccCode"));
        LookupWindow w(book.db(), accounts, LookupClass::Parties);
        QVERIFY(w.active);
        QTest::keyClicks(w.code, typed);
        w.next->setFocus();
        QCOMPARE(w.code->text(), kept);
        QCOMPARE(w.name->text(), name);
    }

    void withoutTheSharedListANumberStays()
    {
        test::TestBook book;
        // A default-made RowSet plays the list that was not loaded. The same 99999999 is emptied
        // in typedCodesStayOnlyWhenTheyExist, where the list is there.
        const db::RowSet notLoaded;
        LookupWindow w(book.db(), notLoaded, LookupClass::Parties);
        QVERIFY(w.active);
        QTest::keyClicks(w.code, QStringLiteral("99999999"));
        w.next->setFocus();
        QCOMPARE(w.code->text(), QStringLiteral("99999999"));
    }

    // The shared list is a cache of the book: a code added since it was read
    // (on another counter) is read from the book when the list lacks it,
    // named, kept in the list and, for an item, written as stored.
    void aCodeTheSharedListLacksIsReadFromTheBook_data()
    {
        QTest::addColumn<int>("lookupClass");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("name");
        QTest::newRow("account") << int(LookupClass::Parties) << "12001002" << "12001002" << "Star Traders";
        QTest::newRow("item") << itemRow(ItemClass::StockItems) << "b-1" << "B-1" << "Bolt";
        QTest::newRow("unknown account") << int(LookupClass::Parties) << "12001003" << "" << "";
        // B-1 is in the book when this is typed, so a wildcard reading of b-% would find it. Only
        // a match on the whole text leaves the box empty.
        QTest::newRow("unknown item") << itemRow(ItemClass::StockItems) << "b-%" << "" << "";
    }

    void aCodeTheSharedListLacksIsReadFromTheBook()
    {
        QFETCH(int, lookupClass);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, name);
        test::TestBook book;
        auto& d = book.db();
        const Listed c = listed(lookupClass);
        // The list has to be read before the inserts below: that is how it comes to lack codes the
        // book already has when the window opens.
        const auto shared = isItemClass(c) ? d.rows(QStringLiteral("SELECT * FROM StockLevel3 ORDER BY ItemCode"))
                                           : d.rows(QStringLiteral("SELECT * FROM AccLevel3 ORDER BY AccCode"));
        addAccount(d, 12001002, QStringLiteral("Star Traders"));
        addHardware(d, QStringLiteral("B-1"), QStringLiteral("Bolt"));
        LookupWindow w(d, shared, c);
        QVERIFY(w.active);
        const int before = shared.count();
        QTest::keyClicks(w.code, typed);
        w.next->setFocus();
        QCOMPARE(w.code->text(), kept);
        QCOMPARE(w.name->text(), name);
        // A code found in the book adds one row to the shared list. An empty kept marks a refused
        // code, which must add none.
        QCOMPARE(w.lookup->shared().count(), before + (kept.isEmpty() ? 0 : 1));
    }

    void typingDownAndEnterPickACode()
    {
        test::TestBook book;
        addAccount(book.db(), 12001002, QStringLiteral("Star Traders"));
        const auto accounts = book.db().rows(QStringLiteral("SELECT * FROM AccLevel3 ORDER BY AccCode"));
        LookupWindow w(book.db(), accounts, LookupClass::Parties);
        QVERIFY(w.active);
        QVERIFY(!w.lookup->list()->isVisible());
        QTest::keyClick(w.code, Qt::Key_Down); // hidden list: nothing
        QVERIFY(w.code->hasFocus());
        QTest::keyClicks(w.code, QStringLiteral("star"));
        QVERIFY(w.lookup->list()->isVisible());
        QCOMPARE(w.lookup->list()->count(), 1);
        QTest::keyPress(w.code, Qt::Key_Down); // the key goes up where the focus went
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Down);
        QVERIFY(w.lookup->list()->hasFocus());
        // Return goes to the list, which has the focus by now. The pick fills both boxes and moves
        // the focus to the name box; the list may close a little later, so the last check waits
        // for it.
        QTest::keyClick(w.lookup->list(), Qt::Key_Return);
        QCOMPARE(w.code->text(), QStringLiteral("12001002"));
        QCOMPARE(w.name->text(), QStringLiteral("Star Traders"));
        QVERIFY(w.name->hasFocus());
        QTRY_VERIFY(!w.lookup->list()->isVisible());
    }

    // A pick holds alike by a click, by Enter and by a double-click on the
    // entry, and still holds once the box is left; the second click of the
    // double-click does nothing to the box under the list.
    void aPickHoldsByClickEnterAndDoubleClick_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("click") << "click";
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("double-click") << "double-click";
    }

    void aPickHoldsByClickEnterAndDoubleClick()
    {
        QFETCH(QString, how);
        test::TestBook book;
        addAccount(book.db(), 12001002, QStringLiteral("Star Traders"));
        const auto accounts = book.db().rows(QStringLiteral("SELECT * FROM AccLevel3 ORDER BY AccCode"));
        LookupWindow w(book.db(), accounts, LookupClass::Parties);
        QVERIFY(w.active);
        QTest::keyClicks(w.code, QStringLiteral("star"));
        PickList* list = w.lookup->list();
        QVERIFY(list->isVisible());
        // This box is the witness: a second click that fell through the closed list would give it
        // the focus. The list is raised again afterwards so that the first click still meets the
        // entry.
        w.next->setText(QStringLiteral("under the list"));
        w.next->setGeometry(list->geometry()); // a box the second click would land in
        list->raise();
        const QPoint entry = list->viewport()->mapTo(&w.window, list->visualItemRect(list->item(0)).center());
        if (how == u"click") {
            // The clicks go to the window's handle, so Qt looks up the widget under the point for
            // each press. Sent to the list itself, the second click would reach the list even when
            // hidden, and the box beneath would not be tried.
            QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, entry);
        } else if (how == u"double-click") {
            QTest::mouseDClick(w.window.windowHandle(), Qt::LeftButton, {}, entry);
        } else {
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Return);
        }
        QCOMPARE(w.code->text(), QStringLiteral("12001002"));
        QCOMPARE(w.name->text(), QStringLiteral("Star Traders"));
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(w.next->text(), QStringLiteral("under the list"));
        QVERIFY(!w.next->hasFocus());
        w.name->setFocus(); // leaving the code box keeps the pick
        QCOMPARE(w.code->text(), QStringLiteral("12001002"));
    }

    // In a dialog, Escape in a code box empties it first; in an empty box, with
    // no list open, it passes on to the dialog, whose own Escape is then
    // done (a plain dialog closes).
    void escapeInAnEmptyBoxClosesItsDialog()
    {
        test::TestBook book;
        shell::AppState state;
        state.KRVTconn = &book.db();
        state.AccountsRst = book.db().rows(QStringLiteral("SELECT * FROM AccLevel3 ORDER BY AccCode"));
        QDialog dialog;
        auto* code = new QLineEdit(&dialog);
        auto* name = new QLineEdit(&dialog);
        name->move(0, 40);
        new CodeLookup(book.db(), state, LookupClass::AllAccounts, code, name, &dialog);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        code->setFocus();
        QTest::keyClicks(code, QStringLiteral("1000"));
        // If this key also reached the dialog, QDialog would reject itself at once, and the check
        // that it is still visible would fail.
        QTest::keyClick(code, Qt::Key_Escape);
        QVERIFY(code->text().isEmpty());
        QVERIFY(dialog.isVisible());
        QTest::keyClick(code, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void escapeEmptiesTheBox()
    {
        test::TestBook book;
        const auto accounts = book.db().rows(QStringLiteral("SELECT * FROM AccLevel3 ORDER BY AccCode"));
        LookupWindow w(book.db(), accounts, LookupClass::AllAccounts);
        QVERIFY(w.active);
        QTest::keyClicks(w.code, QStringLiteral("10001001"));
        QCOMPARE(w.name->text(), QStringLiteral("Cash in Hand"));
        QVERIFY(w.lookup->list()->isVisible());
        QTest::keyClick(w.code, Qt::Key_Escape);
        QVERIFY(w.code->text().isEmpty());
        QVERIFY(w.name->text().isEmpty());
        QVERIFY(!w.lookup->list()->isVisible());
        QTest::keyClicks(w.code, QStringLiteral("4000"));
        QTest::keyClick(w.code, Qt::Key_Backspace);
        QTest::keyClick(w.code, Qt::Key_Backspace);
        QTest::keyClick(w.code, Qt::Key_Backspace);
        QTest::keyClick(w.code, Qt::Key_Backspace);
        QVERIFY(!w.lookup->list()->isVisible()); // an emptied box hides the list
    }

    // A code box deleted while it has the focus (its window deleted as it
    // is shown) still loses the focus as it goes: the lookup lets that pass
    // without reading the box as a box once it is none.
    void aCodeBoxDeletedWithTheFocusIsLetGo()
    {
        test::TestBook book;
        const auto accounts = book.db().rows(QStringLiteral("SELECT * FROM AccLevel3 ORDER BY AccCode"));
        LookupWindow w(book.db(), accounts, LookupClass::AllAccounts);
        QVERIFY(w.active);
        QTest::keyClicks(w.code, QStringLiteral("1000"));
        QVERIFY(w.code->hasFocus());
        // w.lookup is a plain pointer and tells nothing once its object is gone, while a QPointer
        // turns null by itself. The check after the delete shows that the lookup goes with its
        // code box, though it was given the window too.
        QPointer<CodeLookup> lookup = w.lookup;
        delete w.code;
        QVERIFY(!lookup);
        QCOMPARE(w.name->text(), QString());
    }

    void itemCodesMatchWholeAndWithoutCase_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("row");
        // The number is the index in the hand-made list, 0 for A_1 and 1 for AB1, and -1 means not
        // found. As a wildcard, A%1 would match both items.
        QTest::newRow("as stored") << "AB1" << 1;
        QTest::newRow("other letter case") << "ab1" << 1;
        QTest::newRow("underscore is a character") << "a_1" << 0;
        QTest::newRow("percent is a character") << "A%1" << -1;
        QTest::newRow("part of a code") << "AB" << -1;
        QTest::newRow("nothing typed") << "" << -1;
    }

    void itemCodesMatchWholeAndWithoutCase()
    {
        QFETCH(QString, typed);
        QFETCH(int, row);
        shell::AppState state; // no book behind it: the list alone
        state.ItemsRst = db::RowSet({QStringLiteral("ItemCode"), QStringLiteral("ItemName")});
        state.ItemsRst.addRow({QStringLiteral("A_1"), QStringLiteral("Anchor")});
        state.ItemsRst.addRow({QStringLiteral("AB1"), QStringLiteral("Bracket")});
        QCOMPARE(findItem(state, typed), row);
    }

    void aTypedItemCodeTakesTheStoredLetterCase()
    {
        test::TestBook book;
        auto& d = book.db();
        addHardware(d, QStringLiteral("P1"), QStringLiteral("Paint"));
        const auto items = d.rows(QStringLiteral("SELECT * FROM StockLevel3 ORDER BY ItemCode"));
        LookupWindow w(d, items, ItemClass::StockItems);
        QVERIFY(w.active);
        QTest::keyClicks(w.code, QStringLiteral("p1"));
        // The name and the shared row are found while p1 is still in the box, so the match ignores
        // case. The stored P1 is looked for in the box only after it is left.
        QCOMPARE(w.name->text(), QStringLiteral("Paint"));
        QCOMPARE(w.lookup->sharedRow(), 0);
        w.next->setFocus();
        QCOMPARE(w.code->text(), QStringLiteral("P1"));
        QCOMPARE(w.name->text(), QStringLiteral("Paint"));
    }
};

// The class has Q_OBJECT and lives in a .cpp, so the code moc makes for it must be included after
// the class, as below. Without it the test does not link.
KAVRI_TEST_MAIN(CodeLookupTest)
#include "tst_codelookup.moc"
