/*
 * Finds, replaces and deletes the single logo picture. Both changing functions work on the target
 * path they are given and return an empty Outcome on success, or a failure naming the path and the
 * system's reason.
 */
#include "shell/logo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace kavri::shell {

namespace {

Failure logoFailure(const QString& text)
{
    return {QStringLiteral("Logo Settings"), text};
}

} // namespace

QString logoPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("mylogo.jpg"));
}

Outcome setLogo(const QString& picture, const QString& target)
{
    QFile source(picture);
    if (!source.open(QIODevice::ReadOnly))
        return logoFailure(QStringLiteral("The picture %1 could not be read (%2). The logo was not changed.")
                               .arg(QDir::toNativeSeparators(picture), source.errorString()));
    // The whole picture is in memory before the target is touched, so the source may even be the
    // current logo file.
    const QByteArray content = source.readAll();
    // readAll reports no error itself; without this check a picture read only in part would be
    // saved as the logo.
    if (source.error() != QFileDevice::NoError)
        return logoFailure(QStringLiteral("The picture %1 could not be read (%2). The logo was not changed.")
                               .arg(QDir::toNativeSeparators(picture), source.errorString()));
    QDir().mkpath(QFileInfo(target).absolutePath());
    QSaveFile copy(target);
    // Stops at the first step that fails. Without a successful commit() the temporary file is
    // dropped and the target keeps its content.
    if (!copy.open(QIODevice::WriteOnly) || copy.write(content) != content.size() || !copy.commit())
        return logoFailure(QStringLiteral("The logo could not be saved as %1 (%2). The logo was not changed.")
                               .arg(QDir::toNativeSeparators(target), copy.errorString()));
    return std::nullopt;
}

Outcome removeLogo(const QString& target)
{
    QFile logo(target);
    if (!logo.exists() || logo.remove())
        return std::nullopt;
    return logoFailure(QStringLiteral("The logo %1 could not be removed (%2).")
                           .arg(QDir::toNativeSeparators(target), logo.errorString()));
}

} // namespace kavri::shell
