#include "platform/ui/keystypedon.h"

#include "platform/ui/messages.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

// Qt Gui's entry for a key as the window system delivers it: the window's
// shortcuts first, then the control with the focus. Qt Gui exports it for
// its test library, which declares it the same way.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                                    const QString& text, bool autorepeat, ushort count);

namespace kavri {

namespace {

// How long the window behind a message that closed may take to get the
// keyboard back from the window system before the keys typed meanwhile go
// where the keyboard is then.
constexpr int KeyboardPatience = 3000;

QList<KeysTypedOn*>& alive()
{
    static QList<KeysTypedOn*> list;
    return list;
}

bool isKeyEvent(const QEvent* event)
{
    const QEvent::Type t = event->type();
    return t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride;
}

// Takes a key to be typed later: a shortcut waits its turn as its key does.
bool keep(QEvent* event, QList<TypedKey>& keys)
{
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress)
        keys.append(TypedKey::of(*static_cast<QKeyEvent*>(event)));
    return true;
}

// The window a key goes to now: the one with the keyboard, if it is shown.
QWindow* keyboardWindow()
{
    QWindow* w = QGuiApplication::focusWindow();
    return w && w->isVisible() ? w : nullptr;
}

// Waits, taking no key or click meanwhile, until a window that is shown has
// the keyboard, for a few seconds at most.
void waitForKeyboard()
{
    if (keyboardWindow())
        return;
    QEventLoop loop;
    QTimer patience;
    patience.setSingleShot(true);
    QObject::connect(&patience, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &loop, [&loop] {
        if (keyboardWindow())
            loop.quit();
    });
    patience.start(KeyboardPatience);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// The keys to type again later, and every key typed while they wait; also a
// key on its way to a window that is no longer shown (a message that has
// just closed, the window system not having given the keyboard back yet),
// which would go nowhere.
class KeysHeld : public QObject {
public:
    static KeysHeld& instance()
    {
        static KeysHeld* held = new KeysHeld(qApp);
        return *held;
    }

    void hold(const QList<TypedKey>& keys)
    {
        keys_ += keys;
        if (!keys_.isEmpty() && !pending_) {
            pending_ = true;
            QTimer::singleShot(0, this, &KeysHeld::typeAgain);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A key from the window system reaches a window first; one the
        // program hands to a control itself goes on.
        auto* window = qobject_cast<QWindow*>(watched);
        if (typing_ || !window || !isKeyEvent(event) || messageInFront())
            return false;
        if (!pending_) {
            if (window->isVisible())
                return false;
            pending_ = true;
            QTimer::singleShot(0, this, &KeysHeld::typeAgain);
        }
        return keep(event, keys_);
    }

private:
    explicit KeysHeld(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

    void typeAgain()
    {
        waitForKeyboard();
        pending_ = false;
        const QList<TypedKey> keys = std::exchange(keys_, {});
        typing_ = true;
        for (const TypedKey& k : keys) {
            // A key typed again may raise a message: the keys after it are its.
            if (QWindow* window = keyboardWindow(); window && !messageInFront())
                qt_handleKeyEvent(window, QEvent::KeyPress, k.key, k.modifiers, k.text, false, 1);
            else if (QWidget* message = messageInFront())
                sendTo(message->focusWidget() ? message->focusWidget() : message, k);
            if (QWindow* window = keyboardWindow(); window && !messageInFront())
                qt_handleKeyEvent(window, QEvent::KeyRelease, k.key, k.modifiers, k.text, false, 1);
        }
        typing_ = false;
    }

    static void sendTo(QWidget* control, const TypedKey& k)
    {
        QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
        QCoreApplication::sendEvent(control, &press);
    }

    QList<TypedKey> keys_;
    bool pending_ = false;
    bool typing_ = false;
};

} // namespace

TypedKey TypedKey::of(const QKeyEvent& event)
{
    return {event.key(), event.modifiers(), event.text()};
}

bool TypedKey::isCharacter() const
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    return !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace();
}

void typeAgainLater(const QList<TypedKey>& keys)
{
    KeysHeld::instance().hold(keys);
}

bool aimedAt(const QObject* receiver, const QWidget* widget)
{
    if (!receiver || !widget)
        return false;
    if (receiver->isWindowType())
        return receiver == widget->windowHandle();
    const auto* w = qobject_cast<const QWidget*>(receiver);
    return w && (w == widget || widget->isAncestorOf(w));
}

KeysTypedOn::KeysTypedOn()
{
    KeysHeld::instance(); // its filter runs after this one's
    alive().append(this);
    qApp->installEventFilter(this);
}

KeysTypedOn::~KeysTypedOn()
{
    stop();
    typeAgainLater(after_);
}

KeysTypedOn* KeysTypedOn::current()
{
    return alive().isEmpty() ? nullptr : alive().constLast();
}

void KeysTypedOn::messageOpens(QWidget* message)
{
    message_ = message;
    closed_ = false;
}

void KeysTypedOn::messageClosed()
{
    closed_ = true;
}

void KeysTypedOn::stop()
{
    if (stopped_)
        return;
    stopped_ = true;
    qApp->removeEventFilter(this);
    alive().removeOne(this);
}

void KeysTypedOn::typeInto(QWidget* control)
{
    stop();
    const QList<TypedKey> keys = std::exchange(typedOn_, {});
    for (const TypedKey& k : keys) {
        if (!control)
            break;
        QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
        QCoreApplication::sendEvent(control, &press);
        QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers, k.text);
        QCoreApplication::sendEvent(control, &release);
    }
    typeAgainLater(std::exchange(after_, {}));
}

void KeysTypedOn::handOnAll()
{
    stop();
    typeAgainLater(std::exchange(typedOn_, {}) + std::exchange(after_, {}));
}

// While its message is open, the characters that reach it; once it has
// closed, every key but those of another message in front.
bool KeysTypedOn::eventFilter(QObject* watched, QEvent* event)
{
    if (!isKeyEvent(event) || (!message_ && !closed_))
        return false;
    if (closed_) // a key from the window system, which reaches a window first
        return watched->isWindowType() && !messageInFront() && keep(event, after_);
    if (event->type() == QEvent::ShortcutOverride || !aimedAt(watched, message_) || watched->isWindowType())
        return false;
    const TypedKey key = TypedKey::of(*static_cast<QKeyEvent*>(event));
    if (!key.isCharacter())
        return false;
    if (event->type() == QEvent::KeyPress)
        typedOn_.append(key);
    return true;
}

} // namespace kavri
