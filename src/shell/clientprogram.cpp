#include "shell/clientprogram.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

namespace kavri::shell {

namespace {

// What a running program has read and written, in bytes, as the system
// counts it (its files, pipes and connections alike); -1 where the system
// does not say.
qint64 bytesExchanged(qint64 pid)
{
    QFile io(QStringLiteral("/proc/%1/io").arg(pid));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    qint64 bytes = 0;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:") || line.startsWith("wchar:"))
            bytes += line.mid(6).trimmed().toLongLong();
    return bytes;
}

} // namespace

void endWithStarter(QProcess& program)
{
    const pid_t starter = ::getpid();
    // Run in the child before it becomes the program: only calls that are
    // safe between fork and exec.
    program.setChildProcessModifier([starter] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != starter)
            ::_exit(127);
    });
}

ClientRun runClientProgram(const QString& program, const QStringList& arguments,
                           const QProcessEnvironment& environment, const WaitNotes& notes,
                           const std::function<QString(std::chrono::seconds quiet)>& quiet)
{
    QProcess run;
    run.setProcessEnvironment(environment);
    endWithStarter(run);
    run.start(program, arguments);
    ClientRun done;
    done.started = run.waitForStarted(-1);
    if (!done.started)
        return done;
    QElapsedTimer quietFor;
    quietFor.start();
    qint64 exchanged = bytesExchanged(run.processId());
    bool said = false;
    while (!run.waitForFinished(250) && run.state() != QProcess::NotRunning) {
        const qint64 now = bytesExchanged(run.processId());
        if (now != exchanged) {
            exchanged = now;
            quietFor.restart();
            said = false;
        } else if (!said && quietFor.elapsed() >= notes.quietAfter.count()) {
            notes(quiet(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::milliseconds(quietFor.elapsed()))));
            said = true;
        }
    }
    done.succeeded = run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
    done.errors = QString::fromLocal8Bit(run.readAllStandardError()).trimmed();
    return done;
}

} // namespace kavri::shell
