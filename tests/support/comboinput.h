#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QtTest>

namespace kavri::test {

// Opens the list's popup as a user coming from another box would and picks
// the entry with the mouse or with Enter; true when the popup then closed.
inline bool pickFromPopup(QComboBox* list, const QString& text, bool mouse)
{
    list->setFocus(Qt::TabFocusReason);
    list->showPopup();
    QAbstractItemView* view = list->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); }))
        return false;
    const QModelIndex entry = view->model()->index(list->findText(text), list->modelColumn());
    view->setCurrentIndex(entry);
    if (mouse) {
        QTest::qWait(QApplication::doubleClickInterval() + 50); // a release right after the opening is ignored
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
    } else {
        QTest::keyClick(view, Qt::Key_Return);
    }
    return QTest::qWaitFor([view] { return !view->isVisible(); });
}

} // namespace kavri::test
