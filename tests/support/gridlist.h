#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

namespace kavri::test {

// A grid's own pick list under its code column, with the stock box beside
// it where there is one.
struct GridList {
    QAbstractItemView* grid = nullptr;
    QListWidget* list = nullptr;
    QWidget* stockBox = nullptr;
    int column = 0;
};

// The code typed into a code cell as a person types it, a key at a time to
// what has the focus: the first key opens the cell, and the list with it (or
// F4 does, where typing opens none).
inline void typeIntoCodeCell(const GridList& g, const QModelIndex& cell, const QString& typed)
{
    g.grid->setFocus();
    g.grid->setCurrentIndex(cell);
    QTest::keyClicks(g.grid, typed.left(1));
    QWidget* editor = QApplication::focusWidget();
    QVERIFY2(qobject_cast<QLineEdit*>(editor) && g.grid->isAncestorOf(editor), "typing opens no code cell");
    QTest::keyClicks(editor, typed.mid(1));
    if (!g.list->isVisible())
        QTest::keyClick(editor, Qt::Key_F4);
    QVERIFY2(g.list->isVisible() && (!g.stockBox || g.stockBox->isVisible()), "typing opens no list");
}

// The list and its stock box closed, and the cursor on the cell: in it,
// still typing (`editing`), or on the grid's cell.
inline void closedOnTheCell(const GridList& g, const QModelIndex& cell, bool editing, const char* after)
{
    QVERIFY2(!g.list->isVisible(), after);
    QVERIFY2(!g.stockBox || !g.stockBox->isVisible(), after);
    QWidget* focus = QApplication::focusWidget();
    const bool inCell = editing ? qobject_cast<QLineEdit*>(focus) && g.grid->isAncestorOf(focus) : focus == g.grid;
    QVERIFY2(inCell && g.grid->currentIndex() == cell, after);
}

// Escape and a grid's own list, in the code cell of a blank line. Escape in
// the cell closes the list and its stock box and abandons what was typed,
// the cursor staying on the cell. Down into the list and Escape there close
// them and put the cursor back in the cell, with what was typed; the next
// Escape abandons it. A click where the list was then lands on the line
// under it: nothing is picked, and the cell holds what it held throughout.
inline void escapeFromAGridList(const GridList& g, int row, const QString& typed)
{
    const QModelIndex cell = g.grid->model()->index(row, g.column);
    const QString before = cell.data(Qt::EditRole).toString();
    typeIntoCodeCell(g, cell, typed);
    if (QTest::currentTestFailed())
        return;
    const QPoint listAt = g.grid->viewport()->mapFrom(g.list->parentWidget(), g.list->geometry().topLeft());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    closedOnTheCell(g, cell, false, "Escape in the cell leaves the list open, or the cursor elsewhere");
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(cell.data(Qt::EditRole).toString(), before);

    typeIntoCodeCell(g, cell, typed);
    if (QTest::currentTestFailed())
        return;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QVERIFY2(QApplication::focusWidget() == g.list, "Down does not go into the list");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    closedOnTheCell(g, cell, true, "Escape in the list leaves it open, or the cursor out of the cell");
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    closedOnTheCell(g, cell, false, "Escape in the cell after the list leaves the cursor elsewhere");
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(cell.data(Qt::EditRole).toString(), before);

    const QPoint below = listAt + QPoint(10, g.grid->visualRect(cell).height());
    const QModelIndex under = g.grid->indexAt(below);
    if (!under.isValid() || under.row() == row || !g.grid->viewport()->rect().contains(below))
        return; // no line shows under where the list was
    QWidget* window = g.grid->window();
    QTest::qWait(QApplication::doubleClickInterval() + 30); // no click before counts with this one
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, g.grid->viewport()->mapTo(window, below));
    QCoreApplication::processEvents();
    QVERIFY2(g.grid->currentIndex() == under, "a click where the list was does not reach the line under it");
    QCOMPARE(cell.data(Qt::EditRole).toString(), before);
}

} // namespace kavri::test
