/*
 * Asks for a path, saves the workbook there and hands the file to the desktop to open. A cancelled
 * dialog or a failed save ends the run with an empty result.
 */
#include "platform/spreadsheet/saveopen.h"

#include "platform/ui/filechoice.h"
#include "platform/ui/messages.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace kavri::spreadsheet {

namespace {

QString askForFile(const QString& suggestedName, QWidget* parent)
{
    const QString folder = folderForFiles();
    QString file = askFileToSave(parent, QStringLiteral("Save Spreadsheet"), QDir(folder).filePath(suggestedName),
                                 QStringLiteral("Excel Workbook (*.xlsx)"));
    // A name typed without the ending gets it: "Trial" becomes "Trial.xlsx", while "Trial.XLSX"
    // stays. An empty name means cancelled and must stay empty.
    if (!file.isEmpty() && !file.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        file += QLatin1String(".xlsx");
    return file;
}

} // namespace

QString saveAndOpen(const Workbook& book, const QString& suggestedName, Messages& messages, QWidget* parent)
{
    const QString file = askForFile(suggestedName, parent);
    if (file.isEmpty())
        return {};
    if (const Outcome failed = book.save(file)) {
        messages.show(*failed);
        return {};
    }
    // The file is already written here, so a failure to open it only informs the user and the path
    // is still returned.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file))) {
        messages.information(QStringLiteral("Cannot Open"),
                             QStringLiteral("The spreadsheet was saved as %1, but no program to open it was found.")
                                 .arg(QDir::toNativeSeparators(file)));
    }
    return file;
}

} // namespace kavri::spreadsheet
