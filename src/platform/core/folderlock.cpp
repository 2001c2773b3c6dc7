#include "platform/core/folderlock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kavri {

FolderLock::FolderLock(const QString& folder, Wait wait, const std::function<void()>& waiting,
                       std::chrono::milliseconds noteAfter)
{
    // Closed on exec, so that a program the holder starts (pg_dump) never
    // keeps the lock after its holder has ended.
    descriptor_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor_ < 0) {
        fail(errno);
        return;
    }
    if (take(LOCK_EX | LOCK_NB) || errno != EWOULDBLOCK) {
        if (!held_)
            fail(errno);
        return;
    }
    if (wait == Wait::No) {
        busy_ = true;
        return;
    }
    // Tried often until the waiter is told of the wait, so that a short wait
    // stays unsaid and ends as soon as the holder lets go; then waited for.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < noteAfter.count()) {
        QThread::msleep(10);
        if (take(LOCK_EX | LOCK_NB))
            return;
        if (errno != EWOULDBLOCK) {
            fail(errno);
            return;
        }
    }
    if (waiting)
        waiting();
    if (!take(LOCK_EX))
        fail(errno);
}

FolderLock::~FolderLock()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

// Whether flock(2) gave the lock; errno says why not.
bool FolderLock::take(int operation)
{
    int result = 0;
    do
        result = ::flock(descriptor_, operation);
    while (result != 0 && errno == EINTR);
    held_ = result == 0;
    return held_;
}

void FolderLock::fail(int error)
{
    error_ = error;
    problem_ = QString::fromLocal8Bit(std::strerror(error));
}

} // namespace kavri
