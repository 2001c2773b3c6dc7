#pragma once

#include "platform/core/failure.h"
#include "platform/db/db.h"
#include "shell/appstate.h"
#include "support/signedinbook.h"

#include <QThread>

#include <chrono>
#include <exception>
#include <functional>
#include <future>
#include <thread>

namespace kavri::test {

// What two saves made at one moment came to.
struct RaceOutcome {
    Outcome first;
    Outcome second;
    QString crashed; // an exception of the second counter, which no save may throw
};

// Two counters saving at one moment, in the order that lets the second miss
// the first: `first` saves on the book's own connection inside a transaction
// that stays open; meanwhile `second` runs on another connection in its own
// thread, makes its checks (the first save is not yet to be seen), calls
// `checked` and saves. The first transaction commits a moment later, while
// the second save waits for it (SQLite's write lock, the locks a save takes
// on PostgreSQL); the second must then see the first.
using SecondSave = std::function<Outcome(db::Db& db, shell::AppState& state, const std::function<void()>& checked)>;

inline RaceOutcome raceTwoSaves(TestBook& book, const std::function<Outcome()>& first, const SecondSave& second)
{
    RaceOutcome race;
    std::promise<void> checked;
    std::future<void> checkedDone = checked.get_future();
    {
        auto held = book.db().transaction();
        race.first = first();
        std::thread other([&] {
            bool signalled = false;
            const auto signal = [&] {
                if (!signalled)
                    checked.set_value();
                signalled = true;
            };
            try {
                auto db = book.openAnother();
                shell::AppState state;
                signInOn(*db, state);
                race.second = second(*db, state, signal);
            } catch (const std::exception& e) {
                race.crashed = QString::fromUtf8(e.what());
            } catch (...) {
                race.crashed = QStringLiteral("an exception");
            }
            signal();
        });
        checkedDone.wait_for(std::chrono::seconds(30));
        QThread::msleep(300); // the second save reaches its transaction and waits there
        held.commit();
        other.join();
    }
    return race;
}

} // namespace kavri::test
