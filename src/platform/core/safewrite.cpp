#include "platform/core/safewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace kavri {

namespace {

QString systemCause(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// 0 when what was written to a file (or the names of a folder) is on disk,
// else the system's error.
int syncError(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int failed = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return failed;
}

// Whether a call failed because the file system (or the kernel, or a filter
// of the calls a process may make) does not do it that way, rather than
// because it refuses it: a flag it does not know, a call it lacks, or hard
// links it cannot make (EPERM).
bool notDoneThatWay(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EPERM;
}

// Gives the complete file `from` the name `to` where nothing holds that
// name, in a step that refuses a held name with EEXIST and never replaces
// it: a rename that does not replace; where the file system cannot rename
// so (NFS, many FUSE file systems), a second name linked to the file and its
// first one removed; where it can do neither, the name made exclusively (an
// empty file of its own) and the file renamed over it. Returns 0, or the
// system's error.
int takeNameIfFree(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray name = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, name.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (!notDoneThatWay(errno))
        return errno;
    if (::link(source.constData(), name.constData()) == 0) {
        ::unlink(source.constData());
        return 0;
    }
    if (!notDoneThatWay(errno))
        return errno;
    const int held = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (held < 0)
        return errno;
    ::close(held);
    if (::rename(source.constData(), name.constData()) == 0)
        return 0;
    const int failed = errno;
    ::unlink(name.constData());
    return failed;
}

// How many names a new file tries before it gives up: its own and the
// numbered ones after it.
constexpr int MostNames = 1000;

} // namespace

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

bool syncToDisk(const QString& path)
{
    return syncError(path) == 0;
}

QString freeName(const QString& target, int number)
{
    if (number <= 1)
        return target;
    const QString suffix = QFileInfo(target).suffix();
    if (suffix.isEmpty())
        return QStringLiteral("%1-%2").arg(target).arg(number);
    return QStringLiteral("%1-%2.%3").arg(target.chopped(suffix.size() + 1)).arg(number).arg(suffix);
}

WrittenFile writeUnderFreeName(const QString& target, const std::function<QString(const QString& temporary)>& write)
{
    const QFileInfo info(target);
    const QString folder = nativePath(info.absolutePath());
    if (!info.absoluteDir().exists())
        return {{}, QStringLiteral("The folder %1 does not exist.").arg(folder)};
    // Made readable and writable by its owner only.
    QByteArray temporary =
        QFile::encodeName(info.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.part").arg(info.fileName())));
    const int fd = ::mkostemps(temporary.data(), int(std::strlen(".part")), O_CLOEXEC);
    if (fd < 0)
        return {{}, QStringLiteral("No file can be made in the folder %1 (%2).").arg(folder, systemCause(errno))};
    ::close(fd);
    const auto failed = [&temporary](const QString& why) {
        ::unlink(temporary.constData());
        return WrittenFile{{}, why};
    };
    if (const QString why = write(QFile::decodeName(temporary)); !why.isEmpty())
        return failed(why);
    // The content is on disk before it takes its name, and the name after.
    if (const int error = syncError(QFile::decodeName(temporary)))
        return failed(QStringLiteral("The file %1 could not be written to the disk in the folder %2 (%3).")
                          .arg(info.fileName(), folder, systemCause(error)));
    for (int number = 1; number <= MostNames; ++number) {
        const QString name = freeName(info.absoluteFilePath(), number);
        const int error = takeNameIfFree(QFile::decodeName(temporary), name);
        if (error == 0) {
            syncToDisk(info.absolutePath());
            return {name, {}};
        }
        if (error != EEXIST)
            return failed(QStringLiteral("The file %1 could not take its name in the folder %2 (%3).")
                              .arg(QFileInfo(name).fileName(), folder, systemCause(error)));
    }
    return failed(QStringLiteral("The file %1 could not take a name in the folder %2: that name and the next %3 "
                                 "numbered ones are taken (%4).")
                      .arg(info.fileName(), folder)
                      .arg(MostNames - 1)
                      .arg(systemCause(EEXIST)));
}

QString writeWhole(QFileDevice& file, const char* data, qint64 size)
{
    for (qint64 done = 0; done < size;) {
        const qint64 written = file.write(data + done, size - done);
        if (written <= 0)
            return file.errorString();
        done += written;
    }
    return {};
}

QString whyNoFileCanBeMade(const QString& folder)
{
    QByteArray probe = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".kavri-probe-XXXXXX")));
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    const bool written = ::write(fd, "k", 1) == 1 && ::fsync(fd) == 0;
    const int cause = errno;
    ::close(fd);
    ::unlink(probe.constData());
    return written ? QString() : QString::fromLocal8Bit(std::strerror(cause));
}

QString noFileCanBeMadeIn(const QString& folder)
{
    QString why = whyNoFileCanBeMade(folder);
    if (why.isEmpty())
        why = QStringLiteral("a file made there could not be written");
    return QStringLiteral("No file can be made in the folder %1 (%2).").arg(nativePath(folder), why);
}

QString writeThroughTemporary(const QString& target, const std::function<QString(const QString& temporary)>& write)
{
    const QFileInfo info(target);
    if (!info.absoluteDir().exists())
        return QStringLiteral("The folder does not exist.");
    // QTemporaryFile makes the file readable and writable by its owner only.
    QTemporaryFile temp(info.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.part").arg(info.fileName())));
    if (!temp.open())
        return temp.errorString() + QLatin1Char('.');
    temp.close();
    if (const QString failed = write(temp.fileName()); !failed.isEmpty())
        return failed;
    // The content is on disk before it takes its name, and the name after.
    if (!syncToDisk(temp.fileName()))
        return QStringLiteral("The file could not be written to the disk.");
    std::error_code renameError;
    std::filesystem::rename(QFile::encodeName(temp.fileName()).toStdString(),
                            QFile::encodeName(info.absoluteFilePath()).toStdString(), renameError);
    if (renameError)
        return QString::fromStdString(renameError.message()) + QLatin1Char('.');
    temp.setAutoRemove(false);
    syncToDisk(info.absolutePath());
    return {};
}

void saveSettingsPrivately(QSettings& settings)
{
    constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QString file = settings.fileName();
    const QFileInfo info(file);
    if (info.isAbsolute() && !info.exists() && QDir().mkpath(info.absolutePath())) {
        QFile empty(file);
        if (empty.open(QIODevice::WriteOnly))
            empty.setPermissions(ownerOnly);
    }
    settings.sync();
    if (QFileInfo::exists(file))
        QFile::setPermissions(file, ownerOnly);
}

} // namespace kavri
