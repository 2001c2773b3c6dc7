#pragma once

#include <QApplication>

namespace kavri {

class Messages;

// The program's application object. Its one addition is a safety net: a
// database refusal (db::DbError) that escapes an event handler of any window
// (a click, a key, a timer) is shown as "Cannot Save" with the cause in plain
// words, and the program goes on; the window stays open with what was typed.
// Windows run their handlers through guarded() (messages.h), so that no
// refusal crosses Qt's event code; this is the last resort for one they
// miss, and counted: the tests fail when it was ever reached.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    // Where the refusals are shown; nothing is shown while none is set.
    void setMessages(Messages* messages) { messages_ = messages; }

    bool notify(QObject* receiver, QEvent* event) override;

    // How many refusals reached the event loop since the program started.
    static int refusalsReachingTheLoop() { return reachedTheLoop_; }

private:
    static inline int reachedTheLoop_ = 0;
    Messages* messages_ = nullptr;
};

} // namespace kavri
