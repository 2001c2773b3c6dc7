#include "platform/ui/infront.h"

#include "platform/ui/windowsystem.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <utility>

// Qt Gui's entry for a key as the window system delivers it: the window's
// shortcuts first, then the control with the focus. Qt Gui exports it for
// its test library, which declares it the same way; tst_infront fails when
// a Qt update changes what it does.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                                    const QString& text, bool autorepeat, ushort count);

namespace kavri {

namespace {

// How long a window in front that opened, or the window behind one that
// closed, may take to get the keyboard from the window system before the keys
// typed meanwhile go to it (or to the active window) all the same.
constexpr int KeyboardPatience = 3000;

// A character, typed with or without Alt (no Ctrl, no Meta).
bool isLetterKey(const TypedKey& k)
{
    if (k.modifiers & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    return !k.text.isEmpty() && k.text.at(0).isPrint() && !k.text.at(0).isSpace();
}

// The button of a window whose underlined letter is the key's.
QAbstractButton* buttonUnderlined(const QWidget& window, const TypedKey& k)
{
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        const QKeySequence letter = QKeySequence::mnemonic(b->text());
        if (!letter.isEmpty() && letter[0].key() == Qt::Key(k.key) && b->isVisible() && b->isEnabled())
            return b;
    }
    return nullptr;
}

// The window a key goes to now: the one with the keyboard, if it is shown.
QWindow* keyboardWindow()
{
    QWindow* w = QGuiApplication::focusWindow();
    return w && w->isVisible() ? w : nullptr;
}

bool windowShown(const QObject* receiver)
{
    if (receiver->isWindowType())
        return static_cast<const QWindow*>(receiver)->isVisible();
    if (receiver->isWidgetType())
        return static_cast<const QWidget*>(receiver)->window()->isVisible();
    return true;
}

// No minimise button (minimised, it would hide the program behind a window
// that holds every key), and a close box that answers as Escape does.
// A window without a frame (the sign-in) keeps none.
void keepInFront(QDialog& dialog)
{
    Qt::WindowFlags flags = dialog.windowFlags();
    flags &= ~(Qt::WindowType_Mask | Qt::WindowMinimizeButtonHint | Qt::WindowContextHelpButtonHint);
    flags |= Qt::Dialog;
    if (!(flags & Qt::FramelessWindowHint))
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (flags != dialog.windowFlags())
        dialog.setWindowFlags(flags);
}

// Whether a window is one a window in front may open over: shown, not
// minimised, and none of the windows of a moment (a list, a tip).
bool standsOpen(const QWidget* window)
{
    if (!window || !window->isVisible() || window->isMinimized())
        return false;
    const Qt::WindowType type = window->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen;
}

// The window a window in front opens over: the window of its parent, else
// the window that had the keyboard, else the program's largest window.
const QWidget* windowBehind(const QDialog& dialog, const QWidget* before)
{
    if (const QWidget* parent = dialog.parentWidget(); parent && standsOpen(parent->window()))
        return parent->window();
    if (standsOpen(before) && before != &dialog)
        return before;
    const QWidget* largest = nullptr;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w != &dialog && standsOpen(w)
            && (!largest || w->width() * w->height() > largest->width() * largest->height()))
            largest = w;
    }
    return largest;
}

// A window in front opens over the window it belongs to, and wholly on that
// window's screen, its title bar too (a window's position is its frame's; the
// frame's margins are taken as those of the window behind until it has its
// own), whatever the window system knows of the window behind at that moment.
// A window that placed itself (a list under its box) keeps its place, brought
// onto the screen. Placed as the window system is asked to show it, when it
// has the size it shows with (a message takes its size as it shows).
void placeOver(QDialog& dialog, const QWidget* behind)
{
    QScreen* screen = behind ? behind->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = behind ? QMargins(behind->geometry().left() - behind->frameGeometry().left(),
                                             behind->geometry().top() - behind->frameGeometry().top(),
                                             behind->frameGeometry().right() - behind->geometry().right(),
                                             behind->frameGeometry().bottom() - behind->geometry().bottom())
                                  : QMargins();
    const QSize whole = dialog.size().grownBy(frame);
    QPoint at = dialog.pos();
    if (!dialog.testAttribute(Qt::WA_Moved)) {
        const QRect over = behind ? behind->frameGeometry() : area;
        at = over.center() - QPoint(whole.width() / 2, whole.height() / 2);
    }
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - whole.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - whole.height())));
    dialog.move(at);
}

// The windows in front, the keys on their way and the keys waiting to be
// typed again: one filter over every event of the program.
class Front : public QObject {
public:
    struct Entry {
        QPointer<QWidget> window;
        InFront how;
        bool answered = false; // but still up, for the window that follows it
    };

    static Front& instance()
    {
        static Front* front = new Front(qApp);
        return *front;
    }

    void push(QWidget* window, const InFront& how)
    {
        // A menu or list left open behind would take the keys of the window in front.
        while (QWidget* popup = QApplication::activePopupWidget()) {
            if (!popup->close())
                break;
        }
        stack_.append({window, how});
        drainLater();
    }

    void pop(const QWidget* window)
    {
        stack_.removeIf([window](const Entry& e) { return !e.window || e.window == window; });
        drainLater();
    }

    // From the answer of a window in front until the code that asked for it
    // is done, no key goes to the window behind, nor to it.
    void hold(const QWidget* answered)
    {
        ++held_;
        for (Entry& e : stack_) {
            if (e.window == answered)
                e.answered = true;
        }
    }
    void releaseLater()
    {
        QTimer::singleShot(0, this, [this] {
            --held_;
            drainLater();
        });
    }

    // Work that reads the event queue as it goes (a progress window's
    // updates) begins or ends; `wait` is the window that shows it.
    void busy(QWidget* wait) { busy_.append({int(stack_.size()), wait}); }
    void notBusy()
    {
        busy_.removeLast();
        drainLater();
    }

    void typeFirst(const QList<TypedKey>& keys)
    {
        queue_ = keys + queue_;
        drainLater();
    }

    const Entry* top() const { return topBut(nullptr); }

    // The newest window in front that is shown, other than `but`.
    const Entry* topBut(const QWidget* but) const
    {
        for (auto e = stack_.crbegin(); e != stack_.crend(); ++e) {
            if (e->window && e->window != but && e->window->isVisible() && !e->answered)
                return &*e;
        }
        return nullptr;
    }

    int depth() const { return int(stack_.size()); }

    // Whether the program is busy with such work, and no window in front
    // has opened since it began (a message the work raised takes its keys).
    bool busyNow() const { return !busy_.isEmpty() && stack_.size() <= busy_.constLast().depth; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            return shortcutOverride(watched, static_cast<QKeyEvent*>(event));
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return key(watched, static_cast<QKeyEvent*>(event));
        case QEvent::Shortcut:
            injecting_ = nullptr; // a key typed again went to a shortcut
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
            return click(watched);
        case QEvent::MouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            return behindTheFront(watched);
        case QEvent::Close:
            return closing(watched, event);
        case QEvent::WindowActivate:
            activated(watched);
            return false;
        case QEvent::WindowStateChange:
            stateChanged(watched);
            return false;
        default:
            return false;
        }
    }

private:
    explicit Front(QObject* parent) : QObject(parent)
    {
        qApp->installEventFilter(this);
        patience_.setSingleShot(true);
        patience_.setInterval(KeyboardPatience);
        connect(&patience_, &QTimer::timeout, this, [this] { drain(true); });
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
            if (!queue_.isEmpty())
                drainLater();
        });
    }

    // Whether an event goes to the window in front: to it, a control of it,
    // a window it opened, or the list a box of it has open (a code box's or a
    // file name's completions, a window of no parent). The windows behind
    // have no list open while a window is in front (see push).
    static bool aimedAtFront(const QObject* receiver, const QWidget* front)
    {
        const QWidget* popup = QApplication::activePopupWidget();
        return aimedAt(receiver, front) || (popup && aimedAt(receiver, popup));
    }

    // Whether the window in front, or a window it opened, has the keyboard.
    static bool hasKeyboard(const QWidget* front)
    {
        const QWindow* focus = QGuiApplication::focusWindow();
        return focus && aimedAtFront(focus, front);
    }

    bool behindTheFront(const QObject* receiver) const
    {
        if (busyNow())
            return !aimedAt(receiver, busy_.constLast().wait);
        const Entry* t = top();
        return t && !aimedAtFront(receiver, t->window);
    }

    // Whether a key from the window system waits its turn: keys typed before
    // it wait, a window in front answered has not yet handed back, or it is
    // on its way to a window behind the one in front, or to a window no
    // longer shown (a window in front that has just closed, the window system
    // not having given the keyboard back yet: also one the window in front
    // opened, a message over a list).
    bool mustWait(const QObject* receiver) const
    {
        if (!queue_.isEmpty() || busyNow() || !windowShown(receiver))
            return true;
        if (const Entry* t = top())
            return !aimedAtFront(receiver, t->window);
        return held_ > 0;
    }

    bool shortcutOverride(QObject* watched, QKeyEvent* e)
    {
        if (!injecting_ && mustWait(watched)) {
            e->accept(); // it comes as a key press to its window, where it waits its turn
            return true;
        }
        const Entry* t = top();
        if (!t || !aimedAtFront(watched, t->window) || t->how.typedOn == TypedOn::Typed)
            return false;
        if (!isLetterKey(TypedKey::of(*e)))
            return false;
        e->accept(); // a letter on a message or question is not a shortcut: it comes as a key press
        return true;
    }

    bool key(QObject* watched, QKeyEvent* e)
    {
        if (watched->isWindowType()) {
            if (injecting_ == watched) {
                injecting_ = nullptr; // typed again here
                return false;
            }
            return fromWindowSystem(static_cast<QWindow*>(watched), e);
        }
        return toControl(watched, e);
    }

    // A key as the window system delivers it, to a window first.
    bool fromWindowSystem(QWindow* window, QKeyEvent* e)
    {
        if (!mustWait(window))
            return false;
        if (e->type() == QEvent::KeyPress)
            queue_.append(TypedKey::of(*e));
        drainLater();
        return true;
    }

    // A key that reaches a control: from its window, or sent by the program.
    bool toControl(QObject* watched, QKeyEvent* e)
    {
        const Entry* t = top();
        if (!t)
            return false;
        if (!aimedAtFront(watched, t->window)) {
            if (!e->spontaneous())
                return false; // the program types into a control of its own
            QWidget* to = t->window->focusWidget() ? t->window->focusWidget() : t->window.data();
            QCoreApplication::sendEvent(to, e);
            return true;
        }
        return typedOn(*t, e);
    }

    // What the window in front does with a key typed on it.
    static bool typedOn(const Entry& t, QKeyEvent* e)
    {
        const TypedKey k = TypedKey::of(*e);
        if (t.how.typedOn == TypedOn::Typed || !isLetterKey(k))
            return false; // Enter, Escape, Space, Tab, the arrows: the window's own
        if (e->type() == QEvent::KeyRelease)
            return true;
        if (t.how.typedOn == TypedOn::Answers) {
            if (QAbstractButton* b = buttonUnderlined(*t.window, k))
                b->click();
        } else if (t.how.keep && !(k.modifiers & Qt::AltModifier)) {
            t.how.keep(k);
        }
        return true;
    }

    bool click(QObject* watched)
    {
        if (busyNow())
            return !aimedAt(watched, busy_.constLast().wait); // its Cancel only
        const Entry* t = top();
        if (!t || aimedAtFront(watched, t->window))
            return false;
        bringToFront(t->window);
        return true;
    }

    // The window system's close box of a window behind waits until the
    // window in front is answered.
    bool closing(const QObject* watched, QEvent* event) const
    {
        if (!event->spontaneous() || !behindTheFront(watched))
            return false;
        event->ignore();
        return true;
    }

    void activated(const QObject* watched)
    {
        const Entry* t = top();
        if (!t || !watched->isWidgetType() || aimedAtFront(watched, t->window))
            return;
        QTimer::singleShot(0, t->window, [w = t->window] {
            if (w && w->isVisible() && !w->isActiveWindow())
                bringToFront(w);
        });
    }

    void stateChanged(const QObject* watched)
    {
        const Entry* t = top();
        if (!t || watched != t->window || !t->window->isMinimized())
            return;
        QTimer::singleShot(0, t->window, [w = t->window] {
            if (w && w->isMinimized()) {
                w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
                bringToFront(w);
            }
        });
    }

    static void bringToFront(QWidget* window)
    {
        window->raise();
        window->activateWindow();
    }

    void drainLater()
    {
        if (queue_.isEmpty() || drainPosted_)
            return;
        drainPosted_ = true;
        QMetaObject::invokeMethod(this, [this] { drain(false); }, Qt::QueuedConnection);
    }

    // Where the next key goes: the window in front, else (once the code
    // that asked for a window in front is done) the window with the keyboard.
    //
    // A window in front takes the keys once it has the keyboard: until then
    // its boxes do not have the focus, and a box that takes a key without it
    // behaves otherwise (a file dialog's name typed then left the name picked
    // before in the list, and the dialog went there instead).
    QWindow* destination(bool impatient) const
    {
        if (busyNow())
            return nullptr;
        if (const Entry* t = top())
            return impatient || hasKeyboard(t->window) ? t->window->windowHandle() : nullptr;
        if (held_ > 0)
            return nullptr;
        if (QWindow* w = keyboardWindow())
            return w;
        if (impatient && QApplication::activeWindow())
            return QApplication::activeWindow()->windowHandle();
        return nullptr;
    }

    // Types the keys waiting, one at a time: a key may raise a window in
    // front, which the keys after it are then typed on (from its own loop).
    void drain(bool impatient)
    {
        drainPosted_ = false;
        while (!queue_.isEmpty()) {
            QWindow* to = destination(impatient);
            if (!to) {
                if ((top() || held_ == 0) && !busyNow() && !patience_.isActive())
                    patience_.start();
                return;
            }
            patience_.stop();
            type(to, queue_.takeFirst());
        }
        patience_.stop();
    }

    void type(QWindow* to, const TypedKey& k)
    {
        send(to, QEvent::KeyPress, k);
        if (QWindow* now = destination(true))
            send(now, QEvent::KeyRelease, k);
    }

    void send(QWindow* to, QEvent::Type type, const TypedKey& k)
    {
        injecting_ = to;
        qt_handleKeyEvent(to, type, k.key, k.modifiers, k.text, false, 1);
        injecting_ = nullptr;
    }

    struct Busy {
        int depth; // windows in front when the work began
        QPointer<QWidget> wait;
    };

    QList<Entry> stack_;
    QList<Busy> busy_;
    QList<TypedKey> queue_;
    int held_ = 0;
    bool drainPosted_ = false;
    QPointer<QWindow> injecting_;
    QTimer patience_;
};

// Ends a window's loop when it is hidden as well as when it is finished
// (minimised, it is still shown).
class HideWatch : public QObject {
public:
    HideWatch(QWidget* window, std::function<void()> hidden) : window_(window), hidden_(std::move(hidden))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !window_->isVisible())
            hidden_();
        return false;
    }

private:
    QWidget* window_;
    std::function<void()> hidden_;
};

// Places a window in front as the window system is asked to show it, once
// the widget has shown itself (a message takes its size in its show event):
// its window exists from the show event on, and is mapped after it.
class PlaceWhenShown : public QObject {
public:
    PlaceWhenShown(QDialog& dialog, const QPointer<QWidget>& before) : dialog_(dialog), before_(before)
    {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &dialog_ || event->type() != QEvent::Show || !dialog_.windowHandle() || placing_)
            return false;
        placing_ = connect(dialog_.windowHandle(), &QWindow::visibleChanged, this, [this](bool visible) {
            if (visible)
                placeOver(dialog_, windowBehind(dialog_, before_));
            disconnect(placing_);
        });
        return false;
    }

private:
    QDialog& dialog_;
    QPointer<QWidget> before_;
    QMetaObject::Connection placing_;
};

// A window in front that has the keyboard gives it, as it is hidden, to the
// window it goes back to (the next window in front, else the window that had
// the keyboard before it), before the window system takes it from the hidden
// window: left to the window manager, the keyboard would belong to no window
// until it activated the one behind, and the keys typed meanwhile would be lost.
QMetaObject::Connection handBackKeyboard(QDialog& dialog, const QPointer<QWidget>& before)
{
    QWindow* own = dialog.windowHandle();
    if (!own)
        return {};
    return QObject::connect(own, &QWindow::visibleChanged, &dialog, [&dialog, own, before](bool visible) {
        if (visible || QGuiApplication::focusWindow() != own)
            return;
        const Front::Entry* next = Front::instance().topBut(&dialog);
        QWidget* to = next ? next->window.data() : before.data();
        if (to && to != &dialog && to->isVisible())
            handKeyboard(own, to->windowHandle());
    });
}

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

bool aimedAt(const QObject* receiver, const QWidget* widget)
{
    if (!receiver || !widget)
        return false;
    if (receiver->isWindowType()) {
        // A native control of a window is a window whose parent that is.
        const QWindow* own = widget->windowHandle();
        for (auto* w = static_cast<const QWindow*>(receiver); w; w = w->parent() ? w->parent() : w->transientParent()) {
            if (w == own)
                return true;
        }
        return false;
    }
    if (!receiver->isWidgetType())
        return false;
    for (auto* w = static_cast<const QWidget*>(receiver); w; w = w->parentWidget()) {
        if (w == widget)
            return true;
    }
    return false;
}

int runInFront(QDialog& dialog, const InFront& how)
{
    Front& front = Front::instance();
    const QPointer<QWidget> before = QApplication::activeWindow();
    const QPointer<QDialog> shown(&dialog);
    keepInFront(dialog);
    dialog.setWindowModality(Qt::NonModal); // a modal window would drop the keys typed on the one behind
    dialog.setResult(0);
    QEventLoop loop;
    bool running = true;
    bool answered = false;
    const auto end = [&] {
        if (!running)
            return;
        if (!answered) {
            answered = true;
            front.hold(shown);
        }
        loop.quit();
    };
    QObject::connect(&dialog, &QDialog::finished, &loop, end);
    QObject::connect(&dialog, &QObject::destroyed, &loop, end);
    HideWatch watch(&dialog, end);
    front.push(&dialog, how);
    PlaceWhenShown placing(dialog, before);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    const QMetaObject::Connection handBack = handBackKeyboard(dialog, before);
    if (shown && dialog.isVisible() && !answered)
        loop.exec(QEventLoop::DialogExec);
    running = false;
    front.pop(shown);
    if (answered)
        front.releaseLater();
    if (shown) {
        QObject::disconnect(handBack);
        if (answered && dialog.isVisible())
            return dialog.result(); // it keeps the keyboard for the window that follows (handOver)
        dialog.hide();
    }
    // The keyboard goes back to the window that had it, also from a window
    // in front deleted while it was up.
    if (before && before != shown && before->isVisible())
        before->activateWindow();
    return shown ? dialog.result() : int(QDialog::Rejected);
}

void handOver(QWidget& from, QWidget& to)
{
    QWindow* into = to.windowHandle();
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (!into || into->isExposed())
            loop.quit();
    });
    look.start(10);
    QTimer::singleShot(KeyboardPatience, &loop, &QEventLoop::quit);
    if (into && !into->isExposed())
        loop.exec();
    if (from.windowHandle() && QGuiApplication::focusWindow() == from.windowHandle())
        handKeyboard(from.windowHandle(), into);
    from.hide();
    to.activateWindow();
}

QWidget* windowInFront()
{
    const auto* t = Front::instance().top();
    return t ? t->window.data() : nullptr;
}

int windowsInFront()
{
    return Front::instance().depth();
}

void typeFirst(const QList<TypedKey>& keys)
{
    Front::instance().typeFirst(keys);
}

KeysWaitWhileBusy::KeysWaitWhileBusy(QWidget* wait)
{
    Front::instance().busy(wait);
}

KeysWaitWhileBusy::~KeysWaitWhileBusy()
{
    Front::instance().notBusy();
}

} // namespace kavri
