#pragma once

#include "platform/core/failure.h"
#include "platform/core/yeardates.h"

#include <QHash>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>

#include <optional>

class QAbstractItemView;
class QDateEdit;
class QEvent;
class QLineEdit;
class QWidget;

namespace kavri {

class Messages;

// The one editing contract of every box and grid cell of a number, every
// code cell and every pick list of the program:
//  - a number is read through the one amount parser (parseAmount) when its
//    box or cell is left;
//  - a text that is no number, or a figure beyond the largest the box or
//    column takes, is refused there, with the design's message
//    where it has one, else a message naming the box; the box keeps the text
//    and the cursor, and nothing is stored in place of the refused text;
//  - a save refuses a box or cell that does not hold a number
//    (refuseUnreadNumbers), before it reads anything;
//  - a pick from a list holds alike by click, Enter and double-click (the
//    PickListController of every code box and code cell);
//  - after a message the cursor goes to the control the message names, and
//    never to a locked one (putCursor).
// Leaving a box for another window, for the window's Cancel (dropsTypedWork)
// or because the window closes refuses nothing yet: the save does.

// How a box or a grid column reads a number.
struct NumberRule {
    QString caption;                // the box's or column's name, as its label reads
    std::optional<Failure> message; // the design's own message for a text that is no number
    bool emptyAllowed = true;       // an empty box is taken (it holds no amount: 0)
    double largest = 0;             // the largest figure taken either side of zero; 0: the largest amount

    // The number the text holds; none when the text is refused: no number,
    // or a figure beyond the largest.
    std::optional<double> read(const QString& text) const;
    // Why a text is refused: the figure beyond the limit it passed, else no number.
    Failure refusal(const QString& text = {}) const;
    double limit() const;
};

// The messages that refuse a figure beyond the largest a box or column
// takes: above it, or below its negative.
Failure tooLarge(const QString& caption, double largest);
Failure tooSmall(const QString& caption, double largest);

// The message that names a box or column whose text is no number, in the
// words the designs use: "Numeric Quantity", "Quantity must be a numeric figure.".
Failure notANumber(const QString& caption);

// The contract of one box of a number. It lives as long as its box.
class NumberBox : public QObject {
    Q_OBJECT
public:
    NumberBox(QLineEdit* box, Messages& messages, NumberRule rule);

    // The contract of a box, or null when the box has none.
    static NumberBox* of(const QWidget* box);

    QLineEdit* box() const;
    const NumberRule& rule() const { return rule_; }
    void setRule(NumberRule rule) { rule_ = std::move(rule); }
    // The number the box holds; none while its text is refused.
    std::optional<double> value() const;
    bool holdsNumber() const { return value().has_value(); }
    // Whether a save must read the box: it is shown, enabled and typed into.
    bool inUse() const;
    // Shows the refusal and puts the cursor back into the box, its text kept.
    void refuse();

signals:
    // The box was left holding a number (or empty, where that is allowed).
    void taken(double value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void left();

    QPointer<QLineEdit> box_;
    Messages& messages_;
    NumberRule rule_;
};

// Puts the contract on a box of a number; returns it (owned by the box).
NumberBox* numberBox(QLineEdit* box, Messages& messages, NumberRule rule);

// The contract of the number columns of a grid whose cells are typed into
// through line-box editors. The grid's delegate hands each editor it makes
// to attach() and each event of an editor to editorEvent() before its own
// handling: Enter, Tab and leaving a number cell whose text is no number are
// refused there, the editor kept open with its text and the cursor; nothing
// reaches the model.
class NumberCells : public QObject {
    Q_OBJECT
public:
    NumberCells(QAbstractItemView* grid, Messages& messages);

    // The contract of a grid, or null when it has none.
    static NumberCells* of(const QAbstractItemView* grid);

    void setColumn(int column, NumberRule rule);
    // The rule of a column, or null for a column of text.
    const NumberRule* rule(int column) const;
    QList<int> columns() const { return rules_.keys(); }

    void attach(QWidget* editor, const QModelIndex& index);
    // True when the contract took the event (the delegate then ignores it).
    bool editorEvent(QWidget* editor, QEvent* event);
    // A cell's text on its way to the model (the delegate's setModelData):
    // true when it may go. A refused text does not; the cell opens again
    // with it once the grid has closed its editor, after the message.
    bool pass(const QModelIndex& index, const QString& text);
    // The open editor whose text a save must refuse, or null.
    QLineEdit* refusedEditor() const;
    // Refuses the open editor when it holds no number; true when refused.
    bool refuseOpenEditor();

private:
    bool refuses(QWidget* editor) const;
    void refuse(QWidget* editor);
    void refuseLater(const QPersistentModelIndex& index, const QString& text);
    QWidget* editorAt(const QModelIndex& index) const;

    QPointer<QAbstractItemView> grid_;
    Messages& messages_;
    QHash<int, NumberRule> rules_;
    QHash<QWidget*, QPersistentModelIndex> editors_;
    bool refusalPending_ = false;
};

// The contract of a date box whose days are its own (a person's dates, from
// 1900): any day can be typed, and one outside the box's range is refused
// when the box is left, with a message naming the box and its range; the
// box keeps the day typed and the cursor. It lives as long as its box.
class DateBox : public QObject {
    Q_OBJECT
public:
    DateBox(QDateEdit* box, Messages& messages, QString caption, DateRange range);

    // The contract of a box, or null when the box has none.
    static DateBox* of(const QWidget* box);

    const DateRange& range() const { return range_; }
    bool holdsDay() const;
    // Shows the refusal and puts the cursor back into the box, its day kept.
    void refuse();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void left();

    QPointer<QDateEdit> box_;
    Messages& messages_;
    QString caption_;
    DateRange range_;
};

// Puts the contract on a date box; returns it (owned by the box).
DateBox* limitDays(QDateEdit* box, Messages& messages, const QString& caption, DateRange range);

// Before a save: the first box or grid cell of the window that a save reads
// and that holds no number is refused (message, cursor). True when refused.
bool refuseUnreadNumbers(QWidget* window);

// Marks a control that drops the typed work (a Cancel button): leaving a
// number box for it refuses nothing.
void dropsTypedWork(QWidget* control);
bool droppingTypedWork(const QWidget* control);

// Puts the cursor into a control that a message named, its text selected;
// a locked control (disabled, read-only, hidden or taking no focus) passes
// it to the next control of the tab chain that takes typing.
void putCursor(QWidget* control);
// Whether the cursor may rest in a control: shown, enabled, taking the focus
// (by Tab or by a click), and not a read-only box.
bool takesCursor(const QWidget* control);

// A box that shows a locked value: read-only, skipped by Tab (a click still
// selects its text for copying), and showing the start of a long text.
void lockBox(QLineEdit* box);
// A box whose text may be longer than the box: it shows the start of each
// text it is given, not its end.
void showStartOfText(QLineEdit* box);

} // namespace kavri
