// kavri-backup: writes a copy of the book into a folder the user chooses (or
// the folder given on the command line) and says whether it worked.
#include "platform/core/safewrite.h"
#include "platform/db/dbconfig.h"
#include "shell/backup.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kavri"));
    QApplication::setApplicationName(QStringLiteral("kavri"));
    const QString title = QStringLiteral("Back-Up Utility");

    QSettings settings;
    const auto config = kavri::db::DbConfig::fromSettings(settings);
    const QStringList args = QApplication::arguments();
    QString folder = args.size() > 1 ? args.at(1) : QString();
    const bool quiet = !folder.isEmpty();
    if (folder.isEmpty()) {
        folder = QFileDialog::getExistingDirectory(nullptr, QStringLiteral("Save the back-up in"),
                                                   settings.value(QStringLiteral("backup/folder"), QDir::homePath()).toString());
        if (folder.isEmpty())
            return 0;
        settings.setValue(QStringLiteral("backup/folder"), folder);
        kavri::saveSettingsPrivately(settings);
    }
    const auto result = kavri::shell::backUpBook(config, folder);
    if (quiet) {
        fprintf(result.ok ? stdout : stderr, "%s\n",
                qPrintable(result.ok ? result.file : result.message));
    } else if (result.ok) {
        QMessageBox::information(nullptr, title,
                                 QStringLiteral("The back-up of your data was saved as %1.")
                                     .arg(QDir::toNativeSeparators(result.file)));
    } else {
        QMessageBox::warning(nullptr, title, QStringLiteral("The back-up could not be made: %1").arg(result.message));
    }
    return result.ok ? 0 : 1;
}
