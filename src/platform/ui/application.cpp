/*
 * Wraps Qt's event delivery so that a db::DbError thrown by a handler is counted, logged and
 * shown; other exceptions pass through.
 */
#include "platform/ui/application.h"

#include "platform/db/dberror.h"
#include "platform/core/failure.h"
#include "platform/ui/messages.h"

namespace kavri {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const db::DbError& e) {
        ++reachedTheLoop_;
        qWarning("a database refusal reached the event loop: %s", e.what());
        if (messages_)
            messages_->show(cannotSave(e));
        // The event counts as handled, though its handler broke off midway.
        return true;
    }
}

} // namespace kavri
