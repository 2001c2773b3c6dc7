/*
 * Tests the helpers that windows share: the decimal key and paste filters, focus handling, message
 * boxes, the delayed refresh, the window host, the list window's editing state, bound boxes and
 * the row grid. The test class holds no state, so each test builds its own widgets and, where it
 * needs data, its own TestBook. Tests of bound windows follow one order: refresh the DataSource,
 * bind the boxes, then build the ListWindowState, which fills the list from the rows already
 * loaded. Tests that depend on focus first wait until their window is exposed or active. Calls
 * that block on a dialog are answered by a timer set before the call.
 */
#include "platform/ui/behaviours.h"
#include "platform/ui/binder.h"
#include "platform/ui/datasource.h"
#include "platform/ui/listwindow.h"
#include "platform/ui/messages.h"
#include "platform/ui/rowsetmodel.h"
#include "platform/ui/windowhost.h"
#include "support/testbook.h"

#include <QCheckBox>
#include <QClipboard>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace kavri;

// The window behaviours every window shares.
class WindowsTest : public QObject {
    Q_OBJECT

    static int brands(db::Db& d)
    {
        // A new book already holds one brand, "None", so tests that add one expect 2.
        return d.scalar(QStringLiteral("SELECT COUNT(*) FROM Brands")).toInt();
    }

private slots:
    // Rows for decimalKeys: the text already in the box, the key typed, and whether it may go in.
    // The last three rows fix the limit: 14 characters take one more, 15 take no digit, and a
    // backspace still passes at 15 so that a full box can be corrected.
    void decimalKeys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("digit") << "12" << "5" << true;
        QTest::newRow("first point") << "12" << "." << true;
        QTest::newRow("second point") << "12.5" << "." << false;
        QTest::newRow("slash") << "12" << "/" << false;
        QTest::newRow("letter") << "12" << "a" << false;
        QTest::newRow("minus") << "" << "-" << false;
        QTest::newRow("full") << "123456789012345" << "1" << false;
        QTest::newRow("backspace when full") << "123456789012345" << "\b" << true;
        QTest::newRow("fourteen then one") << "12345678901234" << "5" << true;
    }

    // Checks the rule alone, without a widget. Only the first character of typed is used, so a row
    // must not leave it empty.
    void decimalKeys()
    {
        QFETCH(QString, text);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QCOMPARE(decimalKeyAccepted(text, typed.at(0)), accepted);
    }

    // The same rule through real key events. Of "1x2..5/" the x, the second point and the slash
    // are dropped, which leaves "12.5". The box also gets a maxLength of 14, one less than the
    // rule by itself would let in.
    void decimalKeysInABox()
    {
        QLineEdit box;
        acceptDecimalKeysOnly(&box);
        QTest::keyClicks(&box, QStringLiteral("1x2..5/"));
        QCOMPARE(box.text(), QStringLiteral("12.5"));
        QCOMPARE(box.maxLength(), 14);
    }

    // A paste is judged by the text it would leave in the box, and is taken whole or not at all.
    // "2a" after "1" leaves "1", not "12"; "1.5" after "2." would give "2.1.5" and is refused;
    // five digits after ten would make 15, over the 14 allowed, and are not cut to fit. Blanks
    // around the number are trimmed first.
    void aPasteMustLeaveANumber_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("allSelected");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");
        QTest::newRow("a number") << "" << false << "12.5" << "12.5";
        QTest::newRow("blanks around it") << "" << false << " 40\n" << "40";
        QTest::newRow("after digits") << "1" << false << "25" << "125";
        QTest::newRow("in place of the selection") << "99.5" << true << "7" << "7";
        QTest::newRow("letters") << "1" << false << "2a" << "1";
        QTest::newRow("a second point") << "2." << false << "1.5" << "2.";
        QTest::newRow("a sign") << "" << false << "-5" << "";
        QTest::newRow("grouped") << "" << false << "1,250" << "";
        QTest::newRow("too long") << "1234567890" << false << "12345" << "1234567890";
    }

    // A box made with a text has its cursor at the end, so "25" pasted after "1" gives "125"
    // unless the text is selected first.
    void aPasteMustLeaveANumber()
    {
        QFETCH(QString, before);
        QFETCH(bool, allSelected);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        QLineEdit box(before);
        acceptDecimalKeysOnly(&box);
        if (allSelected)
            box.selectAll();
        QGuiApplication::clipboard()->setText(clipboard);
        // The paste goes in as Ctrl+V, so it passes through the box's key handling as a user's
        // would.
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box.text(), after);
    }

    // The key filter must let through keys that are not text. If it swallowed Return, Enter or
    // Tab, the user could neither confirm the box nor leave it by keyboard.
    void enterAndTabLeaveADecimalBox()
    {
        QWidget w;
        auto* box = new QLineEdit(&w);
        auto* next = new QLineEdit(&w);
        acceptDecimalKeysOnly(box);
        w.show();
        QApplication::setActiveWindow(&w);
        // hasFocus() is true only in an active window, so the checks below would fail without this
        // wait.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QSignalSpy entered(box, &QLineEdit::returnPressed);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        // The keypad's Enter is a key of its own, but must raise returnPressed just as Return
        // does; hence the count of 2.
        QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(entered.count(), 2);
        QTest::keyClick(box, Qt::Key_Tab);
        QVERIFY(next->hasFocus());
        QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(box->hasFocus());
    }

    void selectAllWhenTheFocusArrives()
    {
        QWidget w;
        auto* first = new QLineEdit(QStringLiteral("first"), &w);
        auto* box = new QLineEdit(QStringLiteral("replace me"), &w);
        selectAllOnFocus(box);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The focus starts in the other box, so that the next line is a real arrival of the focus.
        first->setFocus();
        box->setFocus();
        QTRY_COMPARE(box->selectedText(), QStringLiteral("replace me"));
    }

    // A message belongs to the window the user works in: a dialog in front
    // keeps its place instead of dropping behind the main window.
    // A question for a line of text (the vendor's invoice number asked on
    // converting an order into a bill) is wide enough for its title to show
    // whole in the title bar, in its bold type, beside the window's icon and
    // its three buttons: "Vendor Invoice No." was cut to "Vendo...ce No.".
    void aTextQuestionIsWideEnoughForItsTitle()
    {
        const QString title = QStringLiteral("Vendor Invoice No.");
        QFont bold = QApplication::font("QMdiSubWindowTitleBar");
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        // The width needed is the title in bold plus six times the font's height: at a height of
        // 16, 96 pixels more than the text.
        const int needed = metrics.horizontalAdvance(title) + 2 * 3 * metrics.height();
        int shown = 0;
        QTimer watch;
        // askText() does not return until its dialog closes, so the timer has to be running before
        // the call. Each tick looks for the dialog, and once it is visible notes its width and
        // rejects it, which makes askText() return no text. If no visible dialog was measured,
        // shown stays 0.
        connect(&watch, &QTimer::timeout, &watch, [&] {
            auto* dialog = qobject_cast<QInputDialog*>(messageInFront());
            if (!dialog || !dialog->isVisible())
                return;
            shown = dialog->width();
            dialog->reject();
        });
        watch.start(10);
        QtMessages messages;
        QVERIFY(!messages.askText(title, title, 100));
        QVERIFY2(shown >= needed, qPrintable(QStringLiteral("%1 wide, %2 needed").arg(shown).arg(needed)));
    }

    // The owner is looked up afresh as windows come and go: first the main window, then the modal
    // editor over it, then another top-level window.
    void messageBoxesBelongToTheWindowInFront()
    {
        QWidget main;
        QtMessages messages(&main);
        // Checked only when no window is active, since an active one would be the owner instead.
        if (!QApplication::activeWindow())
            QCOMPARE(messages.owner(), &main); // nothing active: the main window
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        main.activateWindow();
        QTRY_COMPARE(messages.owner(), &main);

        QDialog editor(&main);
        editor.setModal(true);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QTRY_COMPARE(messages.owner(), &editor);
        QWidget* boxParent = nullptr;
        // information() blocks until its box is closed. The shot is queued now and runs inside the
        // box's own event loop, where it notes the parent and accepts the box.
        QTimer::singleShot(0, &editor, [&boxParent] {
            if (auto* box = qobject_cast<QMessageBox*>(messageInFront())) {
                boxParent = box->parentWidget();
                box->accept();
            }
        });
        messages.information(QStringLiteral("Cannot Save"), QStringLiteral("Enter region name to save."));
        QCOMPARE(boxParent, &editor);
        // A modal dialog blocks the program's other windows, so it is hidden before the next one
        // is activated.
        editor.hide();

        QWidget other; // another window the user went to
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        other.activateWindow();
        QTRY_COMPARE(messages.owner(), &other);
    }

    // Three requests within the 50 ms delay make one run, and a further 100 ms brings no second.
    // flush() runs a pending refresh before it returns: the count goes from 1 to 2 with no wait
    // between.
    void oneRefreshForManyRequests()
    {
        int runs = 0;
        OneShotRefresh timer(50, [&] { ++runs; });
        timer.request();
        timer.request();
        QTest::qWait(20);
        timer.request();
        QTRY_COMPARE(runs, 1);
        QTest::qWait(100);
        QCOMPARE(runs, 1);
        timer.request();
        timer.flush();
        QCOMPARE(runs, 2);
    }

    // A child window is known by its name. Opening "Ledger" again returns the same widget and
    // brings it to the front without calling make, so made stays at 2.
    void childWindowsComeToTheFront()
    {
        QMdiArea area;
        WindowHost host(&area);
        int made = 0;
        const auto make = [&] { ++made; return new QWidget; };
        QWidget* a = host.openChild(QStringLiteral("Ledger"), make);
        host.openChild(QStringLiteral("Balances"), make);
        QCOMPARE(host.openChild(QStringLiteral("Ledger"), make), a);
        QCOMPARE(made, 2);
        QCOMPARE(area.activeSubWindow()->widget(), a);
        host.closeChild(QStringLiteral("Ledger"));
        // Polled, because the closing may finish only when events are processed.
        QTRY_VERIFY(!host.child(QStringLiteral("Ledger")));
        host.openChild(QStringLiteral("Ledger"), make);
        QCOMPARE(made, 3); // loaded afresh after it was closed
    }

    void modalDialogsAreMadeAfresh()
    {
        WindowHost host;
        int runs = 0;
        QString name;
        // The runner stands in for showing the dialog, so nothing blocks; its return value becomes
        // the result of openModal(). The factories set no object name, so the name read here was
        // given by the host before the run.
        host.setModalRunner([&](QDialog& d) {
            ++runs;
            name = d.objectName();
            return 1;
        });
        QCOMPARE(host.openModal(QStringLiteral("Settings"), [] { return new QDialog; }), 1);
        host.openModal(QStringLiteral("Settings"), [] { return new QDialog; });
        QCOMPARE(runs, 2);
        QCOMPARE(name, QStringLiteral("Settings"));
        QCOMPARE(host.opened().size(), 2);
    }

    // A day's openings do not pile up: the host keeps the latest names only.
    void theNamesOfWindowsOpenedStayBounded()
    {
        WindowHost host;
        host.setModalRunner([](QDialog&) { return 1; });
        // With a limit of 100 this would be 307 openings, leaving "Dialog207" to "Dialog306",
        // oldest first. The odd 7 ends the run off a multiple of the limit.
        const int openings = WindowHost::OpenedKept * 3 + 7;
        for (int i = 0; i < openings; ++i)
            host.openModal(QStringLiteral("Dialog%1").arg(i), [] { return new QDialog; });
        QCOMPARE(host.opened().size(), WindowHost::OpenedKept);
        QCOMPARE(host.opened().first(), QStringLiteral("Dialog%1").arg(openings - WindowHost::OpenedKept));
        QCOMPARE(host.opened().last(), QStringLiteral("Dialog%1").arg(openings - 1));
    }

    // Adding locks the list and the button and empties the box without writing a row; cancelling
    // unlocks them and shows the first row again. "Acme" sorts before "None", so it is that first
    // row.
    void oneColumnListAddThenCancelLeavesNothing()
    {
        test::TestBook book;
        auto& d = book.db();
        d.insert(QStringLiteral("Brands"), {QStringLiteral("BrandName")}, {QStringLiteral("Acme")});
        DataSource source(d, QStringLiteral("SELECT * FROM Brands ORDER BY BrandName"));
        source.refresh();
        QListWidget list;
        QLineEdit name;
        QPushButton add;
        Binder binder(source);
        binder.bind(&name, QStringLiteral("BrandName"));
        ListWindowState state(source, binder, &list, QStringLiteral("BrandName"), {&add});
        QCOMPARE(list.count(), 2);
        QCOMPARE(name.text(), QStringLiteral("Acme"));

        state.add();
        QVERIFY(state.editing());
        QVERIFY(!list.isEnabled() && !add.isEnabled());
        QVERIFY(name.text().isEmpty());
        state.cancel();
        QVERIFY(!state.editing() && list.isEnabled() && add.isEnabled());
        QCOMPARE(name.text(), QStringLiteral("Acme")); // the first row again
        QCOMPARE(brands(d), 2);
    }

    // Typing in a bound box is enough to start editing, without add(). The add() that follows
    // drops the unsaved "X": row 0 still reads "None" at the end.
    void typingEntersTheEditingStateAndSaveWrites()
    {
        test::TestBook book;
        auto& d = book.db();
        DataSource source(d, QStringLiteral("SELECT * FROM Brands ORDER BY BrandID"));
        source.refresh();
        QListWidget list;
        QLineEdit name;
        QPushButton add;
        Binder binder(source);
        binder.bind(&name, QStringLiteral("BrandName"));
        ListWindowState state(source, binder, &list, QStringLiteral("BrandName"), {&add});
        QTest::keyClicks(&name, QStringLiteral("X"));
        QVERIFY(binder.changed(&name));
        QVERIFY(state.editing());
        state.add();
        name.setFocus();
        QTest::keyClicks(&name, QStringLiteral("Bata's"));
        // save() returns the new row's key, and saved() uses it to make that row current in the
        // list. The apostrophe in the name must reach the book unharmed.
        const QVariant key = source.save(QStringLiteral("Brands"), QStringLiteral("BrandID"), {QStringLiteral("BrandName")});
        state.saved(QStringLiteral("BrandID"), key);
        QCOMPARE(brands(d), 2);
        QCOMPARE(name.text(), QStringLiteral("Bata's"));
        QCOMPARE(list.currentItem()->text(), QStringLiteral("Bata's"));
        QVERIFY(!binder.changed(&name));

        list.setCurrentRow(0); // a click moves the data source
        QCOMPARE(name.text(), QStringLiteral("None"));
    }

    // A bound text box takes no more than its column keeps, whether it was
    // bound before or after the lengths were given; a column of no length
    // leaves its box as it was.
    void boundBoxesTakeTheLengthsOfTheirColumns()
    {
        test::TestBook book;
        DataSource source(book.db(), QStringLiteral("SELECT * FROM StockLocation ORDER BY LocationID"));
        source.refresh();
        QLineEdit name, key;
        QPlainTextEdit note;
        Binder binder(source);
        binder.bind(&name, QStringLiteral("LocationName"));
        // Given after the first box is bound and before the other two, so both orders are covered.
        // A length of 0 means no limit.
        binder.keepLengths([](const QString& column) { return column == QLatin1String("LocationID") ? 0 : 5; });
        binder.bind(&note, QStringLiteral("Description"));
        binder.bind(&key, QStringLiteral("LocationID"));
        name.selectAll();
        QTest::keyClicks(&name, QStringLiteral("Back store"));
        // Five characters are kept, the blank included, and the data source holds the same
        // shortened text as the box.
        QCOMPARE(name.text(), QStringLiteral("Back "));
        QCOMPARE(source.value(u"LocationName").toString(), QStringLiteral("Back "));
        note.clear();
        // QPlainTextEdit has no maximum length of its own, so the limit has to come from the
        // binding.
        QTest::keyClicks(&note, QStringLiteral("abcdefg"));
        QCOMPARE(note.toPlainText(), QStringLiteral("abcde"));
        QCOMPARE(name.property("keeps").toInt(), 5);
        QCOMPARE(name.property("column").toString(), QStringLiteral("LocationName"));
        QCOMPARE(key.maxLength(), QLineEdit().maxLength());
        QVERIFY(!key.property("keeps").isValid());
    }

    void bulkGridSavesEveryChangedRowAtOnce()
    {
        test::TestBook book;
        auto& d = book.db();
        RowSetTableModel model;
        // Only Operator1 has its fifth member true: column 2 takes an edit below, while column 1
        // refuses one. The function at its end turns the stored value into the text shown, 1 into
        // "Not Allowed" and 0 into nothing.
        model.setColumns({{QStringLiteral("RightID"), QStringLiteral("RightID"), {}, {}, false, true, {}},
                          {QStringLiteral("RightType"), QStringLiteral(" Right Type"), {}, {}, false, false, {}},
                          {QStringLiteral("Operator1"), QStringLiteral("   Right Allowed Status"), {}, {}, true, false,
                           [](const QVariant& v) { return v.toInt() ? QStringLiteral("Not Allowed") : QString(); }}});
        model.setRows(d.rows(QStringLiteral("SELECT * FROM userrights ORDER BY RightID")));
        QCOMPARE(model.rowCount(), 83);
        QCOMPARE(model.text(0, 1), QStringLiteral("Welcome Dashboard"));
        QVERIFY(model.setData(model.index(1, 2), 1, Qt::EditRole));
        QVERIFY(model.setData(model.index(2, 2), 1, Qt::EditRole));
        QVERIFY(!model.setData(model.index(2, 1), QStringLiteral("renamed"), Qt::EditRole));
        QCOMPARE(model.text(1, 2), QStringLiteral("Not Allowed"));
        {
            // The transaction commits when tx leaves this block, so the count is read after it.
            auto tx = d.transaction();
            // All 83 rows are handed over, matched by RightID. The count of 2 shows that both
            // edits arrived and that no other row was set to 1.
            d.writeBack(QStringLiteral("userrights"), QStringLiteral("RightID"), model.rows());
        }
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM userrights WHERE Operator1 = 1")).toInt(), 2);
    }

    // The number format has two parts split by a semicolon, the second for negative values:
    // -1234.5 takes it and shows as "(1,234.50)", in brackets and without a minus sign. The date
    // is stored as year-month-day text and is turned round for display.
    void gridFormats()
    {
        db::RowSet rows({QStringLiteral("TranDate"), QStringLiteral("Amount")});
        rows.addRow({QStringLiteral("2024-03-05"), -1234.5});
        RowSetTableModel model;
        GridColumn date;
        date.column = QStringLiteral("TranDate");
        date.dateFormat = QStringLiteral("dd-MM-yy");
        GridColumn amount;
        amount.column = QStringLiteral("Amount");
        amount.numberFormat = QStringLiteral("#,##0.00;(#,##0.00)");
        model.setColumns({date, amount});
        model.setRows(rows);
        QCOMPARE(model.text(0, 0), QStringLiteral("05-03-24"));
        QCOMPARE(model.text(0, 1), QStringLiteral("(1,234.50)"));
        // Masked, because the alignment value may carry a vertical flag as well.
        QCOMPARE(model.data(model.index(0, 1), Qt::TextAlignmentRole).toInt() & Qt::AlignRight, int(Qt::AlignRight));
    }
};

KAVRI_TEST_MAIN(WindowsTest)
#include "tst_windows.moc"
