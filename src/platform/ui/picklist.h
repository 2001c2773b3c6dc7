#pragma once

#include "platform/db/rowset.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTimer>

#include <functional>

class QAbstractItemView;
class QMouseEvent;

namespace kavri {

// The pop-up list under a box: code and text of each row.
class PickList : public QListWidget {
    Q_OBJECT
public:
    explicit PickList(QWidget* parent = nullptr);
    void setRows(const db::RowSet& rows, const QString& codeColumn, const QString& displayColumn);
    QString currentCode() const;
    // Highlights the row of a code, letter case aside.
    bool selectCode(const QString& code);
    // Shows the list under a box of the window it lives in.
    void showUnder(QWidget* box);
};

// The type-ahead pick list of a box, the one state machine of every code box
// and of the item-code cell of the item grids:
//  - each key released in the box filters the list (`filter` fills it and
//    says whether to show it, `place` puts it under the box); a double-click
//    in the box opens it too, for the mouse;
//  - Down or Up in the box go into the list; in the list Tab or Enter pick
//    the highlighted code and move on, a click or a double-click on an entry
//    picks it and stays, Escape closes it and goes back to the box;
//  - the list of a grid's code cell closes when the cell's typing is
//    abandoned (Escape in the cell), so that nothing of it stays over the
//    lines below;
//  - the list closes 200 ms after the focus has left both box and list, so
//    that it survives the moment the focus passes from one to the other.
// What a pick, Escape or leaving the box mean is the owner's: the signals.
class PickListController : public QObject {
    Q_OBJECT
public:
    PickListController(PickList* list, QObject* parent = nullptr);

    PickList* list() const { return list_; }
    QLineEdit* box() const { return box_; }
    // The box typed into: a code box for good, a grid's cell editor while it lives.
    void attach(QLineEdit* box);

    // Whether typing into the box opens the list (true), or only filters it
    // while it is open (a list opened on request, F4).
    bool opensOnTyping = true;
    // The column of the grid (the keeper) whose cell editors are the boxes,
    // for a list that serves a grid's code cells; -1 for a code box.
    int gridColumn = -1;

    std::function<bool(const QString& typed)> filter;
    std::function<void(PickList& list, QLineEdit& box)> place;

    // Fills the list for the box's text and shows it where `place` puts it.
    void open();
    void close();
    // The list of a grid's code cells, in that column: the grid keeps it
    // open while it has the focus, and an edit of the cell abandoned closes it.
    void serveCells(QAbstractItemView* grid, int column);
    // The widget that keeps the list open while it has the focus (the grid
    // whose cell is the box).
    QWidget* keeper() const { return keeper_; }
    // Closes the list once the focus has left box and list (and the keeper),
    // for focus moves the controller does not see.
    void watchFocus() { timer_.start(); }
    bool focusInside() const;

signals:
    // A code chosen in the list: moveOn for Tab and Enter, not for a click.
    void picked(const QString& code, bool moveOn);
    // Escape in the list, before it closes: the owner puts the cursor back.
    void escaped();
    // The focus left the box for anything but the list.
    void boxLeft();
    // The list was closed (by the timer, by the owner, or after a pick).
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool boxEvent(QEvent* event);
    bool listEvent(QEvent* event);
    bool clicked(QMouseEvent* mouse);
    void pick(bool moveOn);

    PickList* list_;
    QObject* viewport_; // the list's, kept for the events of a list on its way out
    QPointer<QLineEdit> box_;
    QPointer<QWidget> keeper_;
    QTimer timer_;
};

} // namespace kavri
