#pragma once

#include "shell/waitnotes.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

class QProcess;

namespace kavri::shell {

// A program of the PostgreSQL client (pg_dump, pg_restore) that the back-up
// or the restore starts ends with it, however it ends (killed among them):
// the system kills the program when the thread that started it is gone, so
// it is started, and waited for, on the thread that needs it. A program
// whose starter went before this took hold ends at once.
void endWithStarter(QProcess& program);

// How a client program's run went.
struct ClientRun {
    bool started = false;   // false: the program is not there, or may not be run
    bool succeeded = false; // it ended by itself with status 0
    QString errors;         // what it wrote on its standard error, trimmed
};

// Runs a client program (endWithStarter) and waits for it to end, never
// cutting it short: a large book's copy may take long. Each time it has
// read and written nothing for notes.quietAfter (its server busy with a long
// step, waiting for a lock another holds there, or not answering), what
// `quiet` says of the time it has been quiet is said.
ClientRun runClientProgram(const QString& program, const QStringList& arguments,
                           const QProcessEnvironment& environment, const WaitNotes& notes,
                           const std::function<QString(std::chrono::seconds quiet)>& quiet);

} // namespace kavri::shell
