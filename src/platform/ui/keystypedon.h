#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QKeyEvent;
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

// The keys a person types on while a message that an edit raised is open and
// just after it. A figure typed fast runs on past the key that raised the
// message, a slow computer reads the keys typed meanwhile only once the
// message is up, and the keys after the answer arrive before the window
// behind has the keyboard again: none of them is lost. For as long as it
// lives:
//  - the characters typed while its message is open are kept (the message in
//    front takes every key, wherever it was typed, see the message service):
//    a digit or a letter never answers a message, only Enter, Space or
//    Escape do;
//  - once its message has closed, every key typed is kept, in order, the
//    window's shortcuts (Ctrl+S) among them.
// typeInto() types the characters into the control the message named, as if
// typed there; the keys typed after the message then go on, in order, to the
// control with the cursor once the handler that showed the message is done.
// Without typeInto() the characters typed on the message are dropped and the
// keys after it still go on. The message service tells the innermost one
// alive when its message opens and closes; a message shown with none alive
// keeps its own, whose keys all go on to the control that has the cursor
// once the handler that showed the message is done.
class KeysTypedOn : public QObject {
public:
    KeysTypedOn();
    ~KeysTypedOn() override;

    void typeInto(QWidget* control);
    bool holdsKeys() const { return !typedOn_.isEmpty(); }

    // The innermost one alive, or null.
    static KeysTypedOn* current();
    // The message service, around each message it shows.
    void messageOpens(QWidget* message);
    void messageClosed();
    // Hands every key kept, characters typed on the message first, on to the
    // control with the cursor once the handler that showed the message is done.
    void handOnAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stop();

    QPointer<QWidget> message_;
    bool closed_ = false;
    bool stopped_ = false;
    QList<TypedKey> typedOn_;
    QList<TypedKey> after_;
};

// Keys to type again once the handler running now is done, in order, through
// the window that then has the keyboard, as the window system delivers a key
// (its shortcuts first). Until then every key typed waits behind them.
void typeAgainLater(const QList<TypedKey>& keys);

// Whether a key or click is on its way to a control of the widget (or to the
// widget's own window).
bool aimedAt(const QObject* receiver, const QWidget* widget);

} // namespace kavri
