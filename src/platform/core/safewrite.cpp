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
#include <unistd.h>

namespace kavri {

bool syncToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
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
    return QStringLiteral("No file can be made in the folder %1 (%2).")
        .arg(QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath()), why);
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
