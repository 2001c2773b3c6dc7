#pragma once

#include <QList>
#include <QString>

#include <functional>

class QDialog;
class QKeyEvent;
class QObject;
class QWidget;

namespace kavri {

// A key as it was typed, to be typed again later.
struct TypedKey {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;

    static TypedKey of(const QKeyEvent& event);
    // A character typed: no Enter, Space, Escape or Tab, no shortcut.
    bool isCharacter() const;
};

// What a window in front does with the characters typed on it. Enter,
// Escape, Space, Tab and the arrows always reach it.
enum class TypedOn {
    Typed,   // its own boxes and lists take them: a picker, a find window, a text question
    Answers, // a question: its buttons' underlined letters answer it, with or without Alt; any other goes nowhere
    Kept,    // a message: the characters go to `keep` (for the control the message names), or nowhere
};

struct InFront {
    TypedOn typedOn = TypedOn::Typed;
    std::function<void(const TypedKey&)> keep;
};

// Every window the program puts in front of the others (a message, a
// question, a text question, a picker, a find window, a dialog) runs here,
// in front of every window of the program, until it is finished or hidden;
// returns its result. The windows in front form a stack: the newest takes
// every key and every click, the windows behind it (older windows in front
// among them) take none and cannot be closed, and the one behind is answered
// next. A window in front is never modal in Qt's sense: Qt drops the keys a
// modal window blocks, and a key typed while a window was opening (before
// the window system gave it the keyboard, or on a computer too slow to read
// it until the window was up) is bound for the window behind. Such a key is
// the window in front's, in the order typed. Once a window in front is
// answered, the keys typed after the answer wait until the code that asked
// for it is done, then go on, in order, to the window then in front, or to
// the window with the keyboard (its shortcuts first, as the window system
// delivers a key). A window in front has no minimise or maximise button and
// stays in front of the program's windows. As it hides, it hands the keyboard
// at once to the window answered next (see handKeyboard), so that no key typed
// meanwhile is lost between the two.
int runInFront(QDialog& dialog, const InFront& how = {});

// A window in front that does not hide itself as it is answered (the
// sign-in) stays up with the keyboard, taking no more keys, until the window
// that follows it is up. From it (the sign-in) to the
// window that follows it (the main window), once that one is up: the
// keyboard goes from one to the other, the first hides, and the keys typed
// meanwhile go on, in order, to the second. Left to the window manager, the
// keys typed between the two would reach no window. Call it while the keys
// wait (KeysWaitWhileBusy), with `to` shown.
void handOver(QWidget& from, QWidget& to);

// The newest window in front that is shown, or null.
QWidget* windowInFront();
// How many windows are in front, shown or answered but still running.
int windowsInFront();

// While it lives, the program is busy with work that reads the event queue
// as it goes (a progress window's updates, which the work calls for). The
// keys typed meanwhile wait, in order, for the window in front the work asks
// for next (an export's file dialog), else for the window with the keyboard
// once the work is done: read by those updates, they would be typed into the
// window behind, or dropped. Meanwhile only `wait` (the progress window and
// its Cancel) takes a click; a window in front the work raises (a message)
// takes its keys and clicks as ever.
class KeysWaitWhileBusy {
public:
    explicit KeysWaitWhileBusy(QWidget* wait);
    ~KeysWaitWhileBusy();
    KeysWaitWhileBusy(const KeysWaitWhileBusy&) = delete;
    KeysWaitWhileBusy& operator=(const KeysWaitWhileBusy&) = delete;
};

// Keys to type before every key still waiting (the characters typed on a
// message, for the box its refusal put the cursor in), once the code that
// showed the message is done.
void typeFirst(const QList<TypedKey>& keys);

// Whether a key or click is on its way to the widget, a control of it or a
// window it opened (its lists), or to the widget's own window.
bool aimedAt(const QObject* receiver, const QWidget* widget);

} // namespace kavri
