#pragma once

#include "platform/ui/infront.h"

#include <QList>

class QWidget;

namespace kavri {

// The characters a person types on past a message that an edit raised: a
// figure typed fast runs on past the key that raised the message, and a
// slow computer reads the keys typed meanwhile only once the message is up.
// They are the figure's, never the message's (a digit or a letter never
// answers a message, only Enter, Space or Escape do), so the message keeps
// them here for as long as this lives: typeInto() types them into the
// control the message named, as if typed there; without it they are dropped.
// The keys typed after the message was answered wait meanwhile, then go on
// in order (see runInFront). The message service keeps the characters of
// each message it shows with the innermost one alive that was made in front
// of the same windows (a message a timer raises over another is not the
// edit's).
class KeysTypedOn {
public:
    KeysTypedOn();
    ~KeysTypedOn();
    KeysTypedOn(const KeysTypedOn&) = delete;
    KeysTypedOn& operator=(const KeysTypedOn&) = delete;

    void typeInto(QWidget* control);
    bool holdsKeys() const { return !typedOn_.isEmpty(); }

    // The innermost one alive made in front of the windows in front now, or null.
    static KeysTypedOn* current();
    // The message service: a character typed on the message.
    void keep(const TypedKey& key) { typedOn_.append(key); }
    // The characters kept, handed over.
    QList<TypedKey> take();

private:
    int depth_;
    QList<TypedKey> typedOn_;
};

} // namespace kavri
