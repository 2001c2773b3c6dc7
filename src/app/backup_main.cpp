// kavri-backup: writes a copy of the book into a folder the user chooses (or
// the folder given on the command line) and says whether it worked. Given a
// folder it needs no display, so that a scheduler can run it unattended;
// without one and without a display it says that it needs the folder.
// With --restore COPY it puts a back-up in the place of the book, without a
// display either.
#include "app/bookoptions.h"
#include "app/commandline.h"
#include "app/programicon.h"
#include "platform/core/safewrite.h"
#include "platform/db/dbconfig.h"
#include "shell/backup.h"
#include "shell/restore.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

// What the command line asks for: a folder to write the copy into without
// asking, or none (the folder asked for in a window); or a back-up to
// restore, and the book it takes the place of.
struct Request {
    std::optional<QString> folder;
    std::optional<QString> restored;
    kavri::db::DbConfig book;
};

std::optional<int> readArguments(const QStringList& arguments, Request& request)
{
    kavri::app::CommandLine line(
        QStringLiteral("kavri-backup"),
        QStringLiteral("Writes a back-up of the book that the [database] group of the settings names:\n"
                       "kavri-YYYYMMDD-HHMMSS.db for an SQLite book, kavri-YYYYMMDD-HHMMSS.dump (pg_dump) for a"
                       " PostgreSQL one,\n"
                       "or kavri-YYYYMMDD-HHMMSS-2.db (-3 ...) where a file of that second has the name already.\n"
                       "Given FOLDER it writes there without a display, prints the file it wrote and exits 0,\n"
                       "or prints why it could not and exits 1. Without FOLDER it asks for one in a window.\n"
                       "With --restore COPY it puts the back-up COPY in the place of the book of the settings, or\n"
                       "of BOOK, after checking it, without a display; it refuses while the book is open.\n"
                       "Settings: %1")
            .arg(kavri::app::settingsFile()));
    const QCommandLineOption restore(QStringLiteral("restore"),
                                     QStringLiteral("Restore the back-up COPY to the book (BOOK, --settings or"
                                                    " --server), else to the book of the settings."),
                                     QStringLiteral("COPY"));
    line.parser.addOption(restore);
    const kavri::app::BookOptions bookOptions(line);
    line.parser.addPositionalArgument(QStringLiteral("FOLDER"), QStringLiteral("The folder the copy is written into;"
                                                                               " with --restore, BOOK, the SQLite file"
                                                                               " of the book."),
                                      QStringLiteral("[FOLDER | BOOK]"));
    if (const auto stop = line.read(arguments))
        return stop;
    const QStringList given = line.parser.positionalArguments();
    if (given.size() > 1)
        return line.refuse(QStringLiteral("Unexpected argument '%1'.").arg(given.at(1)));
    const std::optional<QString> first = given.isEmpty() ? std::nullopt : std::optional(given.first());
    if (!line.parser.isSet(restore)) {
        if (bookOptions.given())
            return line.refuse(QStringLiteral("--settings, --server, --user and --schema go with --restore."));
        request.folder = first;
        return std::nullopt;
    }
    request.restored = line.parser.value(restore);
    return bookOptions.read(first, request.book);
}

// What a back-up or a restore waits for, said on the standard error as the
// wait goes on, so that a scheduler's log or the shell shows it.
kavri::shell::WaitNotes notesOnStandardError()
{
    kavri::shell::WaitNotes notes;
    notes.say = [](const QString& text) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        std::fflush(stderr);
    };
    return notes;
}

// From a scheduler or a shell: the copy's name, or why there is none.
int backUpUnattended(const QString& folder)
{
    QSettings settings;
    const auto result = kavri::shell::backUpBook(kavri::db::DbConfig::fromSettings(settings), folder,
                                                 QDateTime::currentDateTime(), notesOnStandardError());
    std::fprintf(result.ok ? stdout : stderr, "%s\n", qPrintable(result.ok ? result.file : result.message));
    return result.ok ? 0 : 1;
}

// From a shell: the back-up in the book's place, or why not.
int restoreUnattended(const Request& request)
{
    const auto result = kavri::shell::restoreBook(request.book, *request.restored, QDateTime::currentDateTime(),
                                                  notesOnStandardError());
    std::fprintf(result.ok ? stdout : stderr, "%s\n", qPrintable(result.message));
    return result.ok ? 0 : 1;
}

// From the menu: the folder asked for, the outcome shown.
int backUpAsked()
{
    const QString title = QStringLiteral("Back-Up Utility");
    QSettings settings;
    kavri::db::DbConfig book;
    try {
        book = kavri::db::DbConfig::fromSettings(settings);
    } catch (const kavri::db::SettingProblem& problem) {
        QMessageBox::warning(nullptr, title, QStringLiteral("The back-up could not be made: %1").arg(problem.text()));
        return 1;
    }
    const QString folder = QFileDialog::getExistingDirectory(
        nullptr, QStringLiteral("Save the back-up in"),
        settings.value(QStringLiteral("backup/folder"), QDir::homePath()).toString());
    if (folder.isEmpty())
        return 0;
    settings.setValue(QStringLiteral("backup/folder"), folder);
    kavri::saveSettingsPrivately(settings);
    const auto result = kavri::shell::backUpBook(book, folder, QDateTime::currentDateTime(), notesOnStandardError());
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
    {
        QCoreApplication app(argc, argv); // no display for the command line or a copy into a folder
        kavri::app::nameTheProgram();
        try {
            Request request;
            if (const auto stop = readArguments(QCoreApplication::arguments(), request))
                return *stop;
            if (request.restored)
                return restoreUnattended(request);
            if (request.folder)
                return backUpUnattended(*request.folder);
        } catch (const kavri::db::SettingProblem& problem) {
            std::fprintf(stderr, "%s\n", qPrintable(problem.text()));
            return 1;
        }
    }
    kavri::app::NoDisplayRefusal noDisplay(
        QStringLiteral("kavri-backup: There is no display to ask for the folder on. Name the folder to write the"
                       " back-up into: kavri-backup FOLDER"));
    QApplication app(argc, argv);
    noDisplay.end();
    kavri::app::nameTheProgram();
    kavri::app::useProgramIcon();
    return backUpAsked();
}
