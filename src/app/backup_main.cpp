// kavri-backup: writes a copy of the book into a folder the user chooses (or
// the folder given on the command line) and says whether it worked. Given a
// folder it needs no display, so that a scheduler can run it unattended.
#include "app/programicon.h"
#include "platform/core/safewrite.h"
#include "platform/db/dbconfig.h"
#include "shell/backup.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>

#include <cstdio>
#include <memory>

namespace {

void nameTheProgram()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Kavri"));
    QCoreApplication::setApplicationName(QStringLiteral("kavri"));
}

// From a scheduler or a shell: the copy's name, or why there is none.
int backUpUnattended(const QString& folder)
{
    QSettings settings;
    const auto result = kavri::shell::backUpBook(kavri::db::DbConfig::fromSettings(settings), folder);
    std::fprintf(result.ok ? stdout : stderr, "%s\n", qPrintable(result.ok ? result.file : result.message));
    return result.ok ? 0 : 1;
}

// From the menu: the folder asked for, the outcome shown.
int backUpAsked()
{
    const QString title = QStringLiteral("Back-Up Utility");
    QSettings settings;
    const QString folder = QFileDialog::getExistingDirectory(
        nullptr, QStringLiteral("Save the back-up in"),
        settings.value(QStringLiteral("backup/folder"), QDir::homePath()).toString());
    if (folder.isEmpty())
        return 0;
    settings.setValue(QStringLiteral("backup/folder"), folder);
    kavri::saveSettingsPrivately(settings);
    const auto result = kavri::shell::backUpBook(kavri::db::DbConfig::fromSettings(settings), folder);
    if (result.ok)
        QMessageBox::information(nullptr, title,
                                 QStringLiteral("The back-up of your data was saved as %1.")
                                     .arg(QDir::toNativeSeparators(result.file)));
    else
        QMessageBox::warning(nullptr, title, QStringLiteral("The back-up could not be made: %1").arg(result.message));
    return result.ok ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1) {
        QCoreApplication app(argc, argv);
        nameTheProgram();
        return backUpUnattended(QCoreApplication::arguments().at(1));
    }
    QApplication app(argc, argv);
    nameTheProgram();
    kavri::app::useProgramIcon();
    return backUpAsked();
}
