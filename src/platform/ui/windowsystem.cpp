#include "platform/ui/windowsystem.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QList>
#include <QWindow>

#include <xcb/xcb.h>

namespace kavri {

namespace {

// The windows that gave the keyboard away, each with the window it went to,
// until the window system says it has left them: the key events it sent them
// before then are read as sent to the window the keyboard went to. Keys come
// in the order typed, so none bound for a window comes after it lost the
// keyboard.
class KeysHandedOn : public QAbstractNativeEventFilter {
public:
    static KeysHandedOn& instance()
    {
        static KeysHandedOn* keys = [] {
            auto* k = new KeysHandedOn;
            qGuiApp->installNativeEventFilter(k);
            return k;
        }();
        return *keys;
    }

    void add(xcb_window_t from, xcb_window_t to)
    {
        handed_.removeIf([from](const Handed& h) { return h.from == from; });
        handed_.append({from, to});
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (handed_.isEmpty() || type != "xcb_generic_event_t")
            return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        switch (event->response_type & ~0x80) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE:
            handOn(reinterpret_cast<xcb_key_press_event_t*>(event));
            break;
        case XCB_FOCUS_OUT:
            left(reinterpret_cast<xcb_focus_out_event_t*>(event));
            break;
        default:
            break;
        }
        return false;
    }

private:
    struct Handed {
        xcb_window_t from;
        xcb_window_t to;
    };

    void handOn(xcb_key_press_event_t* key) const
    {
        // A window handed on twice (a message over a list) passes the keys on to the last.
        for (int steps = 0; steps < handed_.size(); ++steps) {
            const auto h = std::find_if(handed_.cbegin(), handed_.cend(),
                                        [key](const Handed& e) { return e.from == key->event; });
            if (h == handed_.cend())
                return;
            key->event = h->to;
            key->child = XCB_NONE;
        }
    }

    void left(const xcb_focus_out_event_t* focus)
    {
        if (focus->mode != XCB_NOTIFY_MODE_NORMAL || focus->detail == XCB_NOTIFY_DETAIL_INFERIOR
            || focus->detail == XCB_NOTIFY_DETAIL_POINTER)
            return;
        handed_.removeIf([focus](const Handed& h) { return h.from == focus->event; });
    }

    QList<Handed> handed_;
};

} // namespace

void handKeyboard(QWindow* from, QWindow* to)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !from || !from->handle() || !to || !to->isVisible() || !to->handle())
        return;
    xcb_connection_t* connection = x11->connection();
    KeysHandedOn::instance().add(xcb_window_t(from->winId()), xcb_window_t(to->winId()));
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(to->winId()), XCB_CURRENT_TIME);
    xcb_flush(connection);
}

} // namespace kavri
