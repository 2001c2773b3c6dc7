#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QComboBox;
class QDateEdit;
class QDialog;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTextEdit;
class QWidget;

// Small behaviours that many windows share.
namespace kavri {

class Messages;

// A button that Enter in a box does not press: it answers its click, and
// Enter or Space while it has the focus.
QPushButton* plainButton(const QString& caption, QWidget* parent = nullptr);
// A button that is not the window's default one: Enter while it has the
// focus presses it, as Space does (Enter in a box does not).
void enterPressesWhenFocused(QPushButton* button);

// A box the user moves into (Tab, Enter, a click, a shortcut, the cursor put
// there by the program) selects its whole text, before any key typed after the
// move, so typing replaces it. The keyboard coming back to it (from its own
// context menu or list, a window in front, another program) leaves its text,
// caret and selection as they were.
void selectAllOnFocus(QLineEdit* box);

// Whether a box's focus event is only the keyboard leaving the box's window
// (for a window in front or another program) or coming back to the box it
// left there: a box then stays as it is, formatted or selected as it was.
// Known for the boxes of a program that has made a box select on focus.
bool keyboardAwayOrBack(const QWidget* box, const QEvent* event);

// A multi-line box: Tab and Shift+Tab move on to the next or previous box
// instead of typing a tab (Enter still starts a new line), and the box
// selects its whole text when the user moves into it, as a line box does.
void multiLineBox(QPlainTextEdit* box);
void multiLineBox(QTextEdit* box);
// A date box of the program: a calendar popup, the dates a book may hold,
// and a click into a section of the date selects that section, so digits
// typed after the click replace it as they do after Tab.
QDateEdit* dateBox(QWidget* parent, const QString& format = QStringLiteral("dd-MM-yyyy"));

// A box takes no more characters than the column it saves into keeps: a key
// beyond them is refused and a paste is cut to them. The length is kept as
// the box's "keeps" property (a multi-line box's limit also as "maxLength").
void limitLength(QPlainTextEdit* box, int maxLength);
void limitLength(QLineEdit* box, int maxLength);

// A password box: each typed character shows as `mask`.
void maskTyping(QLineEdit* box, QChar mask);

// The key filter of an amount box: digits, one ".", Backspace; at most
// maxLength characters (longer text refuses every key but Backspace). Other
// characters are dropped without a message; Enter, Tab and the shortcuts
// pass. Ctrl+V pastes only when the box then holds such a number (the
// clipboard's text without surrounding blanks); another paste is dropped.
void acceptDecimalKeysOnly(QLineEdit* box, int maxLength = 14);

// Whether the key filter above lets a typed character into a box that
// holds text.
bool decimalKeyAccepted(const QString& text, QChar typed, int maxLength = 14);
// Whether a whole text is one the key filter lets a box hold: digits and at
// most one ".", no longer than maxLength.
bool decimalTextAccepted(const QString& text, int maxLength = 14);

// A list whose rows other windows may add to reads them again (`reload`,
// which keeps the entry shown) when it gets the focus from another box or
// window; not when the focus comes back from its own open popup, which would
// drop the entry just picked there.
// A refusal of the book while it reloads is shown on `messages`.
void reloadOnFocusFromOutside(QComboBox* list, Messages& messages, std::function<void()> reload);

// A dialog with a fixed border: a title and a close box, no minimise or
// maximise button, and not resized by the user. It keeps the size it has
// now, or the least its layout needs when that is more. Call it last.
void fixedBorder(QDialog* dialog);

// A grid of rows to choose from, read-only: a row is chosen whole, one at a
// time; the arrows move from row to row and Tab goes on to the window's next
// control.
void rowsToChooseFrom(QTableView* grid);

// Tab visits the widgets in the order listed.
void setTabChain(const QList<QWidget*>& order);

// What Escape does in a dialog, once its controls have let it pass (an open
// list, a code box to clear, a cell being typed into take it first). Only a
// dialog that loses nothing by closing, a pick list, a picker or a find
// window, closes on it, picking nothing, as its close box closes it. Where a
// dialog's Cancel button is its Escape button, Escape presses it. Every other
// dialog keeps what is typed in it: Escape does nothing there. A dialog of
// the program says which of the three is its own.
void escapeCloses(QDialog* dialog);
void escapePresses(QDialog* dialog, QPushButton* cancel);
void escapeDoesNothing(QDialog* dialog);

// Runs a function after the window closes (it is about to be destroyed).
void onClosed(QWidget* window, std::function<void()> fn);

// Called first by the destructor of a window whose widgets reach what the
// window holds as its members (a document, its lines, a line table, a model
// its boxes write to): the box or cell being typed into hands its text over
// while that is still there, the window hides, and its widgets go. Left to
// ~QWidget, they would go only after the window's members, and a grid hidden
// then would still ask lines already gone for their columns.
void releaseWidgets(QWidget* window);

// Whether what an event filter is given is the box it watches, and a box
// still: one deleted while it has the focus loses it in ~QWidget, a plain
// QWidget by then, which is never to be read as the box it was.
template <class Box>
bool isWatchedBox(const QObject* watched, const QPointer<Box>& box)
{
    return qobject_cast<const Box*>(watched) && watched == box;
}

// A one-shot refresh timer: request() asks for one run of the function one
// interval later; requests made while one is pending add nothing.
class OneShotRefresh : public QObject {
    Q_OBJECT
public:
    OneShotRefresh(int intervalMs, std::function<void()> fn, QObject* parent = nullptr);
    void request();
    bool pending() const { return timer_.isActive(); }
    // Runs a pending refresh now (tests, and closing windows that cannot wait).
    void flush();

private:
    QTimer timer_;
    std::function<void()> fn_;
};

} // namespace kavri
