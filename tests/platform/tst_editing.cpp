/*
 * Drives real widgets by keys, clicks and changes of focus, and checks what the editing rules do
 * with the text left in them. Most number tests build a BoxWindow or a GridWindow, make sure it is
 * active, type, leave the box or cell, and let the event loop settle. They then look at three
 * things: the messages a recorder caught, where the cursor is, and what text or value remains. The
 * remaining tests cover pick lists, date boxes, length limits and buttons, and what happens when a
 * widget is deleted in the middle of its work.
 */
#include "platform/ui/behaviours.h"
#include "platform/ui/editing.h"
#include "platform/ui/messages.h"
#include "platform/ui/picklist.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QSignalBlocker>
#include <QtTest>

using namespace kavri;

namespace {

void settle()
{
    // Several turns of the event loop instead of one, because handling one event may post another,
    // such as a message followed by a move of the focus. Checking straight after a key could see a
    // state halfway through.
    for (int i = 0; i < 3; ++i)
        QTest::qWait(1);
}

// A widget that counts the double-clicks it is given.
class DoubleClicks : public QWidget {
public:
    using QWidget::QWidget;
    int count = 0;

protected:
    void mouseDoubleClickEvent(QMouseEvent*) override { ++count; }
};

// A window with an amount box under the contract, a text box after it, a
// Cancel that drops typed work and a locked box.
struct BoxWindow {
    // The default rule names the box "Advance", gives no message of its own and lets the box be
    // empty. A test about a special message passes another rule.
    BoxWindow(NumberRule rule = {QStringLiteral("Advance"), std::nullopt, true})
    {
        amount = new QLineEdit(&window);
        text = new QLineEdit(&window);
        cancel = new QPushButton(QStringLiteral("Cancel"), &window);
        locked = new QLineEdit(&window);
        after = new QLineEdit(&window);
        lockBox(locked);
        dropsTypedWork(cancel);
        contract = numberBox(amount, messages, std::move(rule));
        // The order matters to the tests: Tab from amount leads to text, and the locked box stands
        // between cancel and after, so that passing over it can be seen.
        setTabChain({amount, text, cancel, locked, after});
        window.show();
        QApplication::setActiveWindow(&window);
        // The result is kept instead of checked here, since a failed QVERIFY would only leave the
        // constructor and the test would carry on. Without an active window no focus check means
        // anything, so tests look at this first.
        active = QTest::qWaitForWindowActive(&window);
        amount->setFocus();
    }
    void type(const QString& typed)
    {
        amount->setFocus();
        // With the old text selected, the first key replaces it, and the box ends up holding just
        // what was typed.
        amount->selectAll();
        QTest::keyClicks(amount, typed);
    }

    // Declared before the window because members are destroyed in reverse order: the boxes, whose
    // contract reports to this recorder, are gone before it is.
    MessageRecorder messages;
    QWidget window;
    QLineEdit* amount;
    QLineEdit* text;
    QPushButton* cancel;
    QLineEdit* locked;
    QLineEdit* after;
    NumberBox* contract;
    bool active = false;
};

// A grid of two number columns (the second may be emptied) and a text
// column, whose delegate hands its editors to the contract as every grid
// of the program does.
class ContractDelegate : public QStyledItemDelegate {
public:
    // The delegate keeps a reference to the cells and does not own them. Its parent is the grid,
    // which deletes it.
    ContractDelegate(QTableView* grid, NumberCells& cells) : QStyledItemDelegate(grid), cells_(cells) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* editor = new QLineEdit(parent);
        // The contract has to know each editor together with its cell, since the rule to apply
        // depends on the column.
        cells_.attach(editor, index);
        return editor;
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const QString typed = static_cast<QLineEdit*>(editor)->text();
        // Asked before anything is stored: when the text is refused, setData is not called and the
        // model keeps its old value.
        if (cells_.pass(index, typed))
            model->setData(index, typed);
    }

protected:
    bool eventFilter(QObject* editor, QEvent* event) override
    {
        // The contract sees the event first. If it answers true, the base delegate never gets the
        // Enter, Tab or loss of focus on which it would commit the text and close the editor.
        return cells_.editorEvent(static_cast<QWidget*>(editor), event) || QStyledItemDelegate::eventFilter(editor, event);
    }

private:
    NumberCells& cells_;
};

struct GridWindow {
    GridWindow() : model(3, 3)
    {
        // The two number columns start at "5" and the third at "note", so a test can tell an
        // untouched cell from one that took the typed text. The model owns the items.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                model.setItem(r, c, new QStandardItem(c == 2 ? QStringLiteral("note") : QStringLiteral("5")));
        grid = new QTableView(&window);
        grid->setModel(&model);
        grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
        // With the grid's own Tab navigation off, a Tab is not used up for moving between cells by
        // the view.
        grid->setTabKeyNavigation(false);
        cells = new NumberCells(grid, messages);
        // Column 0 refuses an empty cell and uses the built message, column 1 allows one and
        // brings its own message. Column 2 is given no rule, so any text passes there.
        cells->setColumn(0, {QStringLiteral("Quantity"), std::nullopt, false});
        cells->setColumn(1, {QStringLiteral("Rate"), Failure{QStringLiteral("Numeric Rate"), QStringLiteral("Give the rate in figures.")}, true});
        // A view does not take ownership of its delegate, which is why the grid is also passed as
        // the parent.
        grid->setItemDelegate(new ContractDelegate(grid, *cells));
        grid->setGeometry(0, 0, 400, 200);
        after = new QLineEdit(&window);
        after->setGeometry(0, 220, 100, 24);
        window.resize(420, 260);
        window.show();
        QApplication::setActiveWindow(&window);
        active = QTest::qWaitForWindowActive(&window);
    }
    QLineEdit* typeInto(int row, int column, const QString& typed)
    {
        const QModelIndex cell = model.index(row, column);
        grid->setFocus();
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        // indexWidget returns the open editor of a cell, or null if none was opened. The null is
        // handed back for the test to check, and nothing is typed in that case.
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
        if (editor) {
            editor->selectAll();
            QTest::keyClicks(editor, typed);
        }
        return editor;
    }
    // Gives null once the editor has closed, so a result that is not null shows that the cell is
    // still being edited.
    QLineEdit* editorAt(int row, int column) { return qobject_cast<QLineEdit*>(grid->indexWidget(model.index(row, column))); }

    MessageRecorder messages;
    QWidget window;
    QStandardItemModel model;
    QTableView* grid;
    NumberCells* cells;
    QLineEdit* after;
    bool active = false;
};

} // namespace

// The one editing contract of every number box, grid cell and pick list.
class EditingTest : public QObject {
    Q_OBJECT

private slots:
    void aTextReadsThroughTheOneParser_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("emptyAllowed");
        QTest::addColumn<bool>("read");
        QTest::addColumn<double>("value");
        // Group separators, parentheses for a negative and a leading minus are all read:
        // "1,250.50" gives 1250.5 and "(250)" gives -250.
        QTest::newRow("grouped") << "1,250.50" << true << true << 1250.5;
        QTest::newRow("in parentheses") << "(250)" << true << true << -250.0;
        QTest::newRow("minus") << "-3" << true << true << -3.0;
        QTest::newRow("empty, allowed") << "" << true << true << 0.0;
        QTest::newRow("blank, allowed") << "  " << true << true << 0.0;
        QTest::newRow("empty, refused") << "" << false << false << 0.0;
        QTest::newRow("letters") << "abc" << true << false << 0.0;
        // The whole text must be a number. Picking out the 1,000 at the end would quietly accept a
        // typing mistake.
        QTest::newRow("letters before a number") << "abc1,000" << true << false << 0.0;
        // Exponents are turned down although a usual text-to-double conversion accepts them:
        // "1.5e2" would become 150, and a stray e in an amount is far more likely a slip.
        QTest::newRow("an exponent") << "1.5e2" << true << false << 0.0;
        QTest::newRow("a huge exponent") << "1e300" << true << false << 0.0;
        // A comma must stand before a group of three digits. Reading "1,5" as 15 or as 1.5 would
        // be a guess, so it is refused.
        QTest::newRow("a separator out of place") << "1,5" << true << false << 0.0;
    }

    void aTextReadsThroughTheOneParser()
    {
        QFETCH(QString, typed);
        QFETCH(bool, emptyAllowed);
        QFETCH(bool, read);
        QFETCH(double, value);
        const NumberRule rule{QStringLiteral("Salary"), std::nullopt, emptyAllowed};
        // The optional keeps "no number" apart from 0, which matters because an allowed empty box
        // does read as 0.
        const std::optional<double> got = rule.read(typed);
        QCOMPARE(got.has_value(), read);
        if (read)
            QCOMPARE(*got, value);
    }

    void theRefusalNamesTheBoxUnlessTheDesignGivesOne()
    {
        // The spaces in front of the name are trimmed before it goes into the title and the text,
        // so a caption with an indent can be passed as it is.
        const Failure named = notANumber(QStringLiteral("  Total Credited to Party"));
        QCOMPARE(named.title, QStringLiteral("Numeric Total Credited to Party"));
        QCOMPARE(named.text, QStringLiteral("Total Credited to Party must be a numeric figure."));
        const Failure design{QStringLiteral("Numeric Carriage"), QStringLiteral("Carriage must be a numeric figure.")};
        // The rule's name is "Carriage and Freight", yet the text says "Carriage": a given message
        // replaces the built one whole.
        QCOMPARE(NumberRule({QStringLiteral("Carriage and Freight"), design, true}).refusal().text, design.text);
    }

    // Left holding no number, by Tab, by Enter-as-Tab or by a click on
    // another box: the message, then the cursor back in the box, the text kept.
    void aBoxLeftHoldingNoNumberKeepsTextAndCursor_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byTab");
        QTest::newRow("letters, Tab") << "abc" << true;
        QTest::newRow("letters, click") << "abc" << false;
        QTest::newRow("an exponent, Tab") << "1.5e2" << true;
        QTest::newRow("letters and a number, click") << "abc1,000" << false;
    }

    void aBoxLeftHoldingNoNumberKeepsTextAndCursor()
    {
        QFETCH(QString, typed);
        QFETCH(bool, byTab);
        BoxWindow w;
        QVERIFY(w.active);
        // The signal reports a value that was accepted. Watching it shows that a refused text is
        // not passed on as some number.
        QSignalSpy taken(w.contract, &NumberBox::taken);
        w.type(typed);
        if (byTab)
            QTest::keyClick(w.amount, Qt::Key_Tab);
        else
            w.text->setFocus(Qt::MouseFocusReason);
        settle();
        // Exactly one message: putting the cursor back in the box moves the focus again, and that
        // must not set off a second refusal.
        QCOMPARE(w.messages.shown().size(), 1);
        QCOMPARE(w.messages.last().title, QStringLiteral("Numeric Advance"));
        QCOMPARE(w.messages.last().text, QStringLiteral("Advance must be a numeric figure."));
        QVERIFY(w.amount->hasFocus());
        QCOMPARE(w.amount->text(), typed);
        QCOMPARE(taken.count(), 0);
    }

    void aBoxLeftHoldingANumberGivesItsValue()
    {
        BoxWindow w;
        QVERIFY(w.active);
        QSignalSpy taken(w.contract, &NumberBox::taken);
        w.type(QStringLiteral("(1,250.50)"));
        QTest::keyClick(w.amount, Qt::Key_Tab);
        settle();
        QVERIFY(w.messages.isEmpty());
        QVERIFY(w.text->hasFocus());
        QCOMPARE(taken.count(), 1);
        // The signal carries the value and not the text: the parentheses make it negative and the
        // separator is gone, so "(1,250.50)" arrives as -1250.5.
        QCOMPARE(taken.first().first().toDouble(), -1250.5);
    }

    // Cancel drops the typed work and another window is another task: the
    // box refuses nothing there; the save does.
    void leavingForCancelOrAnotherWindowRefusesNothingYet()
    {
        BoxWindow w;
        QVERIFY(w.active);
        w.type(QStringLiteral("abc"));
        // The box still holds "abc", yet the focus may rest on this button because dropsTypedWork
        // marked it. Otherwise the user could not cancel without first mending the number.
        w.cancel->setFocus(Qt::MouseFocusReason);
        settle();
        QVERIFY(w.messages.isEmpty());
        QVERIFY(w.cancel->hasFocus());
        // A second top-level window with a box of its own, so that the focus really has somewhere
        // else to go when the first window becomes inactive.
        QWidget other;
        auto* box = new QLineEdit(&other);
        other.show();
        QApplication::setActiveWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&other));
        box->setFocus();
        settle();
        QVERIFY(w.messages.isEmpty());
        // The text was never mended, only left alone. The check made before a save finds it, shows
        // the message and returns true to stop the save.
        QVERIFY(refuseUnreadNumbers(&w.window));
        QCOMPARE(w.messages.last().text, QStringLiteral("Advance must be a numeric figure."));
    }

    void theDesignsMessageWhereItHasOne()
    {
        BoxWindow w({QStringLiteral("Carriage and Freight"),
                     Failure{QStringLiteral("Numeric Carriage"), QStringLiteral("Carriage must be a numeric figure.")}, true});
        QVERIFY(w.active);
        w.type(QStringLiteral("abc"));
        QTest::keyClick(w.amount, Qt::Key_Tab);
        settle();
        QCOMPARE(w.messages.last().title, QStringLiteral("Numeric Carriage"));
        QCOMPARE(w.messages.last().text, QStringLiteral("Carriage must be a numeric figure."));
    }

    // A save reads only boxes in use: a hidden, disabled or locked box
    // holding no number is no reason to refuse it.
    void aSaveRefusesTheBoxesItReads_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("refused");
        QTest::newRow("in use") << "in use" << true;
        QTest::newRow("hidden") << "hidden" << false;
        QTest::newRow("disabled") << "disabled" << false;
        QTest::newRow("read-only") << "read-only" << false;
        QTest::newRow("empty, allowed") << "empty" << false;
    }

    void aSaveRefusesTheBoxesItReads()
    {
        QFETCH(QString, state);
        QFETCH(bool, refused);
        BoxWindow w;
        QVERIFY(w.active);
        w.amount->setText(state == u"empty" ? QString() : QStringLiteral("12a"));
        // Leaving the box with "12a" draws the usual refusal on its own. The list is cleared after
        // that, so the counts below belong to the save check alone.
        w.text->setFocus();
        settle();
        w.messages.clear();
        // The state is changed only after the box was left, so what is tested is the save's choice
        // of boxes and not the check made on leaving.
        if (state == u"hidden")
            w.amount->hide();
        else if (state == u"disabled")
            w.amount->setEnabled(false);
        else if (state == u"read-only")
            w.amount->setReadOnly(true);
        QCOMPARE(refuseUnreadNumbers(&w.window), refused);
        // A message and a refusal go together: a save is never stopped without saying why, nor is
        // a message shown for a save that may go on.
        QCOMPARE(w.messages.isEmpty(), !refused);
        if (refused)
            QVERIFY(w.amount->hasFocus());
    }

    // After a message the cursor goes to the box it names; a locked box
    // passes it on to the next one that takes typing.
    void theCursorNeverRestsInALockedBox()
    {
        BoxWindow w;
        QVERIFY(w.active);
        QVERIFY(!takesCursor(w.locked));
        QVERIFY(takesCursor(w.text));
        // The message names the locked box, which cannot take the cursor. The next box in the tab
        // chain is after, so the cursor lands there.
        QVERIFY(w.messages.refused(Failure{QStringLiteral("Cannot Save"), QStringLiteral("Enter the name.")}, w.locked));
        QVERIFY(w.after->hasFocus());
        QVERIFY(w.messages.refused(Failure{QStringLiteral("Cannot Save"), QStringLiteral("Enter the note.")}, w.text));
        QVERIFY(w.text->hasFocus());
        // Tab passes over the locked box (a click may still select its text).
        w.cancel->setFocus();
        // From cancel the next stop in the chain would be the locked box. The focus goes straight
        // to after instead.
        QTest::keyClick(w.cancel, Qt::Key_Tab);
        QVERIFY(w.after->hasFocus());
    }

    void aLockedBoxShowsTheStartOfALongText()
    {
        QWidget window;
        QLineEdit typed(&window); // the cursor is elsewhere
        QLineEdit box(&window);
        // Much too narrow for the text. A line edit puts its cursor at the end after setText and
        // scrolls there, so only the tail would be seen.
        box.setGeometry(0, 30, 60, 24);
        lockBox(&box);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        typed.setFocus();
        box.setText(QStringLiteral("Habib Bank Limited, Mall Road Branch (Acc No. 0123-4567-8901)"));
        // Tried repeatedly, since the cursor may be put back a little later than the call that set
        // the text.
        QTRY_COMPARE(box.cursorPosition(), 0);
        {
            // With signals blocked no textChanged goes out, so the box must find its way back to
            // the start without it. The second text differs in its last digit, which makes it a
            // real change.
            const QSignalBlocker quiet(&box); // as a binder shows a document
            box.setText(QStringLiteral("Habib Bank Limited, Mall Road Branch (Acc No. 0123-4567-8902)"));
        }
        QTRY_COMPARE(box.cursorPosition(), 0);
    }

    // Enter, Tab and leaving a number cell whose text is no number are
    // refused: the message, the text and the cursor stay in the cell, and
    // nothing reaches the model.
    void aCellLeftHoldingNoNumberKeepsTextAndCursor_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("leaving");
        QTest::addColumn<QString>("message");
        QTest::newRow("Enter") << 0 << "Enter" << "Quantity must be a numeric figure.";
        QTest::newRow("Tab") << 0 << "Tab" << "Quantity must be a numeric figure.";
        QTest::newRow("another box") << 0 << "box" << "Quantity must be a numeric figure.";
        QTest::newRow("another cell") << 0 << "cell" << "Quantity must be a numeric figure.";
        QTest::newRow("the design's message") << 1 << "Enter" << "Give the rate in figures.";
    }

    void aCellLeftHoldingNoNumberKeepsTextAndCursor()
    {
        QFETCH(int, column);
        QFETCH(QString, leaving);
        QFETCH(QString, message);
        GridWindow w;
        QVERIFY(w.active);
        QLineEdit* editor = w.typeInto(0, column, QStringLiteral("abc"));
        QVERIFY(editor);
        // Four ways out of an editor: two keys that the delegate would take as a commit, a click
        // on a box outside the grid, and a move to another cell of the same grid.
        if (leaving == u"Enter")
            QTest::keyClick(editor, Qt::Key_Return);
        else if (leaving == u"Tab")
            QTest::keyClick(editor, Qt::Key_Tab);
        else if (leaving == u"box")
            w.after->setFocus(Qt::MouseFocusReason);
        else
            w.grid->setCurrentIndex(w.model.index(2, 2));
        settle();
        QCOMPARE(w.messages.shown().size(), 1);
        QCOMPARE(w.messages.last().text, message);
        // The editor must still be open on the cell. A grid that closed it would lose the typed
        // text even if the message was right.
        QLineEdit* kept = w.editorAt(0, column);
        QVERIFY(kept);
        QCOMPARE(kept->text(), QStringLiteral("abc"));
        QVERIFY(kept->hasFocus());
        // The model still has "5": the refused text lives in the editor only, and other readers of
        // the model never see it.
        QCOMPARE(w.model.index(0, column).data().toString(), QStringLiteral("5"));
        // The save refuses it too; Escape gives the cell its value back.
        w.messages.clear();
        // The contract can name the editor that holds an unread text, which is how a save finds a
        // cell that is still being edited.
        QCOMPARE(w.cells->refusedEditor(), kept);
        QVERIFY(refuseUnreadNumbers(&w.window));
        QCOMPARE(w.messages.last().text, message);
        // Escape abandons the edit, so nothing is left to refuse and the cell shows its old value
        // again. This is the way out for a user who does not want to mend the text.
        QTest::keyClick(kept, Qt::Key_Escape);
        QVERIFY(!w.cells->refusedEditor());
        QCOMPARE(w.model.index(0, column).data().toString(), QStringLiteral("5"));
    }

    void aCellTakesANumberAndTheEmptiedCellWhereAllowed_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::newRow("grouped") << 0 << "1,200" << true;
        QTest::newRow("emptied, refused") << 0 << "" << false;
        QTest::newRow("emptied, allowed") << 1 << "" << true;
        QTest::newRow("text column") << 2 << "abc" << true;
    }

    void aCellTakesANumberAndTheEmptiedCellWhereAllowed()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        GridWindow w;
        QVERIFY(w.active);
        // Typing an empty text would press no keys and leave the old value in place. The editor is
        // therefore opened with "x" first, and setText then puts in the text to be tested.
        QLineEdit* editor = w.typeInto(0, column, QStringLiteral("x"));
        QVERIFY(editor);
        editor->setText(typed);
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
        QCOMPARE(w.messages.isEmpty(), taken);
        // When taken, the model holds the text as typed, "1,200" with its comma and not 1200. When
        // refused it still holds "5", which differs from the typed text.
        QCOMPARE(w.model.index(0, column).data().toString() == typed, taken);
    }

    // A cell editor the grid deletes while the pick list serves it goes
    // without the list's controller reading it as a box once it is none.
    void aBoxDeletedWhileAttachedIsLetGo()
    {
        QWidget w;
        w.resize(500, 400);
        auto* box = new QLineEdit(&w);
        auto* list = new PickList(&w);
        list->addItem(QStringLiteral("Bolt"));
        PickListController controller(list);
        controller.attach(box);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        box->setFocus();
        // A key that matches "Bolt" opens the list, so the box is deleted at the worst moment:
        // while the controller is serving it.
        QTest::keyClick(box, Qt::Key_B);
        QVERIFY(list->isVisible());
        delete box;
        // The controller must notice by itself that its box is gone. The close that follows would
        // otherwise work on a dangling pointer.
        QVERIFY(!controller.box());
        controller.close();
        auto* next = new QLineEdit(&w); // the grid's next cell editor
        // A child added to a window that is already shown stays hidden until it is shown itself,
        // and a hidden box cannot take the focus.
        next->show();
        controller.attach(next);
        next->setFocus();
        // Opening the list again shows that losing one box did not leave the controller stuck, and
        // that it can be attached to the next.
        QTest::keyClick(next, Qt::Key_B);
        QVERIFY(list->isVisible());
    }

    // A box under the contract deleted while it has the focus (its window
    // deleted as it is shown) still loses the focus as it goes: the contract
    // lets that pass without reading the box as a box once it is none, and
    // says nothing.
    void aBoxDeletedWithTheFocusIsLetGo_data()
    {
        QTest::addColumn<bool>("date");
        QTest::newRow("a number box") << false;
        QTest::newRow("a date box") << true;
    }

    void aBoxDeletedWithTheFocusIsLetGo()
    {
        QFETCH(bool, date);
        MessageRecorder messages;
        QWidget w;
        QWidget* box = nullptr;
        if (date) {
            QDateEdit* dates = dateBox(&w);
            // A date box comes under a contract of its own, with a range of days in place of a
            // number rule. It watches the loss of focus in the same way, so it meets the same
            // danger on deletion.
            limitDays(dates, messages, QStringLiteral("Date"), {earliestPickerDate(), latestPickerDate()});
            box = dates;
        } else {
            auto* amount = new QLineEdit(&w);
            numberBox(amount, messages, {QStringLiteral("Advance"), std::nullopt, true});
            box = amount;
        }
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        box->setFocus();
        // The keys go to whichever widget has the focus and leave the box in the middle of an
        // edit. Its deletion then looks like leaving it with work unfinished.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
        QVERIFY(box->hasFocus());
        // Deleted directly and not by deleteLater, so the focus is lost from within the
        // destructor, when the derived parts of the box are already destroyed.
        delete box;
        settle();
        QVERIFY(messages.isEmpty());
    }

    // A click that picks eats the second click of a double-click; once the
    // list and its controller are gone, nothing of them eats a click.
    void aClickPickLeavesNothingBehindItsList()
    {
        QWidget w;
        w.resize(500, 400);
        auto* under = new DoubleClicks(&w);
        under->setGeometry(0, 0, 500, 400);
        // Created after under and of the same size, so it lies on top and receives the first
        // click. Deleting it later uncovers the widget that counts.
        auto* holder = new QWidget(&w);
        holder->setGeometry(0, 0, 500, 400);
        auto* list = new PickList(holder);
        list->setGeometry(0, 0, 400, 200);
        list->addItem(QStringLiteral("Bolt"));
        // The holder owns both the list and its controller, so one delete removes the two
        // together.
        auto* controller = new PickListController(list, holder);
        QSignalSpy picked(controller, &PickListController::picked);
        w.show();
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPoint at = list->viewport()->mapTo(&w, list->visualItemRect(list->item(0)).center());
        // Sent to the window and not to the list, so that the click finds its widget by position
        // as a real one does and passes whatever filters are in place.
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, at);
        QCOMPARE(picked.count(), 1);
        delete holder;
        // The same spot is double-clicked after the pick. A filter left behind and still waiting
        // for the second click would swallow it and leave the count at 0.
        QTest::mouseDClick(w.windowHandle(), Qt::LeftButton, {}, at);
        QCOMPARE(under->count, 1);
    }

    // A multi-line box takes no more than its length: a key beyond it is
    // refused, a paste is cut where it went in.
    void aMultiLineBoxTakesNoMoreThanItsLength()
    {
        QPlainTextEdit box;
        limitLength(&box, 5);
        box.show();
        box.setFocus();
        QTest::keyClicks(&box, QStringLiteral("abcdefg"));
        QCOMPARE(box.toPlainText(), QStringLiteral("abcde"));
        box.clear();
        QTest::keyClicks(&box, QStringLiteral("ab"));
        // With "ab" in the box and a limit of 5 there is room for three more. Pasting "123456" at
        // the start keeps "123" and leaves "ab" alone; cutting at the end of the box would have
        // lost the old text.
        box.moveCursor(QTextCursor::Start);
        box.insertPlainText(QStringLiteral("123456"));
        QCOMPARE(box.toPlainText(), QStringLiteral("123ab"));
        // A plain text edit has no length limit of its own, so the limit is also readable as a
        // property, under the name a line edit uses.
        QCOMPARE(box.property("maxLength").toInt(), 5);
    }

    // Digits typed after a click into a section of a date box replace that
    // section, as they do after Tab.
    void aDateBoxTakesDigitsAfterAClick_data()
    {
        QTest::addColumn<int>("sectionChar");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("expected");
        // The first column is a cursor position inside the section to be clicked. Starting from 14
        // March 2026, each row changes one part and expects the other two to stay.
        QTest::newRow("day") << 1 << QStringLiteral("25") << QDate(2026, 3, 25);
        QTest::newRow("month") << 4 << QStringLiteral("11") << QDate(2026, 11, 14);
        QTest::newRow("year") << 8 << QStringLiteral("2025") << QDate(2025, 3, 14);
    }

    void aDateBoxTakesDigitsAfterAClick()
    {
        QFETCH(int, sectionChar);
        QFETCH(QString, typed);
        QFETCH(QDate, expected);
        QWidget w;
        auto* before = new QLineEdit(&w);
        QDateEdit* box = dateBox(&w);
        box->setDate(QDate(2026, 3, 14));
        box->setGeometry(0, 40, 200, 30);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The focus starts elsewhere, so the click both brings the focus in and chooses the
        // section. That is the case in which the digits might not replace what is there.
        before->setFocus();
        auto* line = box->findChild<QLineEdit*>();
        int x = 0;
        // Moves right pixel by pixel until the line edit reports the wanted cursor position. The
        // click therefore hits the section whatever font is in use, and the width ends the search
        // if it is never found.
        while (x < line->width() && line->cursorPositionAt(QPoint(x, line->height() / 2)) < sectionChar)
            ++x;
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(x, line->height() / 2));
        settle();
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QCOMPARE(box->date(), expected);
    }

    // Enter on a focused button presses it, as Space does; Enter in a box
    // does not press a button.
    void enterPressesTheFocusedButton()
    {
        QWidget w;
        auto* box = new QLineEdit(&w);
        QPushButton* save = plainButton(QStringLiteral("Save"), &w);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QSignalSpy clicked(save, &QPushButton::clicked);
        box->setFocus();
        // Return in a line edit can press a window's default button. The count of 0 shows that
        // this button is not pressed from the box, so finishing a field does not save.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(clicked.count(), 0);
        save->setFocus();
        QTest::keyClick(save, Qt::Key_Return);
        // Return and the Enter of the number pad are two different keys in Qt, so both are tried.
        // With Space that makes three presses and three clicks.
        QTest::keyClick(save, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(save, Qt::Key_Space);
        QCOMPARE(clicked.count(), 3);
    }
};

// Widgets need a full QApplication, which this macro creates before it runs the slots.
QTEST_MAIN(EditingTest)
#include "tst_editing.moc"
