#include "app/programicon.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>

namespace kavri::app {

void useProgramIcon()
{
    // One folder per size, :/icon/<pixels>/kavri.png, as the build made them.
    const QDir sizes(QStringLiteral(":/icon"));
    QIcon icon;
    for (const QString& size : sizes.entryList(QDir::Dirs))
        icon.addFile(sizes.filePath(size + QStringLiteral("/kavri.png")));
    QGuiApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QStringLiteral("kavri"));
}

} // namespace kavri::app
