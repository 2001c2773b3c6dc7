#pragma once

#include <QString>

#include <chrono>
#include <functional>

namespace kavri::shell {

// What the back-up and the restore say while they wait for another: the
// holder of a lock they need, or a program of the PostgreSQL client that
// has gone quiet. Said on the waiting thread; without `say` a wait is
// silent.
struct WaitNotes {
    std::function<void(const QString&)> say;
    // A lock that another holds this long is said to be waited for.
    std::chrono::milliseconds lockAfter = std::chrono::seconds(2);
    // A client program that has read and written nothing this long (its
    // server busy with a long step, waiting for a lock another holds there,
    // or not answering) is said to be waited for.
    std::chrono::milliseconds quietAfter = std::chrono::seconds(30);

    void operator()(const QString& text) const
    {
        if (say)
            say(text);
    }
};

} // namespace kavri::shell
