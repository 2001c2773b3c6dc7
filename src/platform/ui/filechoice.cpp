/*
 * Asks the user for one file path through Qt's file dialog; both askers set only the accept and
 * file modes, then share askFile, while folderForFiles separately picks a starting folder.
 */
#include "platform/ui/filechoice.h"

#include "platform/ui/infront.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace kavri {

namespace {

// Qt's own dialog, not the desktop's: a window of another toolkit would take
// no key the program kept for it.
QString askFile(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The second test keeps constFirst off an empty list, which must not be read.
    if (runInFront(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString askFileToSave(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter)
{
    QFileDialog dialog(parent, caption, suggested, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile accepts a name that does not exist yet, as a new file needs.
    dialog.setFileMode(QFileDialog::AnyFile);
    return askFile(dialog);
}

QString askFileToOpen(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return askFile(dialog);
}

QString folderForFiles()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QFileInfo folder(documents);
    // writableLocation can return a path that was never created, so the folder itself is checked
    // on disk.
    if (!documents.isEmpty() && folder.isDir() && folder.isWritable())
        return documents;
    return QDir::homePath();
}

} // namespace kavri
