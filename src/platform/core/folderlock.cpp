#include "platform/core/folderlock.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kavri {

FolderLock::FolderLock(const QString& folder, Wait wait)
{
    // Closed on exec, so that a program the holder starts (pg_dump) never
    // keeps the lock after its holder has ended.
    descriptor_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor_ < 0) {
        problem_ = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    const int operation = wait == Wait::No ? LOCK_EX | LOCK_NB : LOCK_EX;
    int result = 0;
    do
        result = ::flock(descriptor_, operation);
    while (result != 0 && errno == EINTR);
    if (result == 0)
        held_ = true;
    else if (errno == EWOULDBLOCK)
        busy_ = true;
    else
        problem_ = QString::fromLocal8Bit(std::strerror(errno));
}

FolderLock::~FolderLock()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

} // namespace kavri
