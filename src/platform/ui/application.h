#pragma once

#include <QApplication>

namespace kavri {

class Messages;

// The program's application object. Its one addition is a safety net: a
// database refusal (db::DbError) that escapes an event handler of any window
// (a click, a key, a timer) is shown as "Cannot Save" with the cause in plain
// words, and the program goes on; the window stays open with what was typed.
// Windows catch their own refusals first; this is for the ones they miss.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    // Where the refusals are shown; nothing is shown while none is set.
    void setMessages(Messages* messages) { messages_ = messages; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    Messages* messages_ = nullptr;
};

} // namespace kavri
