/*
 * Typed characters are stored here and later replayed as key events into a control. Live objects
 * sit in one shared list from construction to destruction, and current() offers only the last,
 * while as many windows are in front as when it was made.
 */
#include "platform/ui/keystypedon.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace kavri {

namespace {

QList<KeysTypedOn*>& alive()
{
    static QList<KeysTypedOn*> list;
    return list;
}

} // namespace

KeysTypedOn::KeysTypedOn() : depth_(windowsInFront())
{
    alive().append(this);
}

KeysTypedOn::~KeysTypedOn()
{
    alive().removeOne(this);
}

KeysTypedOn* KeysTypedOn::current()
{
    if (alive().isEmpty() || alive().constLast()->depth_ != windowsInFront())
        return nullptr;
    return alive().constLast();
}

QList<TypedKey> KeysTypedOn::take()
{
    return std::exchange(typedOn_, {});
}

void KeysTypedOn::typeInto(QWidget* control)
{
    const QPointer<QWidget> into(control);
    // take() empties the store before the first key goes out; either event may delete the control,
    // which ends the replay.
    for (const TypedKey& k : take()) {
        if (!into)
            break;
        QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
        QCoreApplication::sendEvent(into, &press);
        if (!into)
            break;
        QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers, k.text);
        QCoreApplication::sendEvent(into, &release);
    }
}

} // namespace kavri
