#pragma once

#include <QString>

class QWidget;

namespace kavri {

// The file dialogs of the program, run in front of every window as every
// dialog is (runInFront), so that what is typed while one opens is its own:
// the file to save under (the name suggested, in the filter's kind), or the
// file to open from the folder; empty when cancelled.
QString askFileToSave(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter);
QString askFileToOpen(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);

// The folder a file the program writes (a print saved as PDF, an export) is
// proposed in: the user's documents folder where it exists and the user may
// write it, else the home folder; never the folder the program was started
// from, which a new account's missing documents folder led to.
QString folderForFiles();

} // namespace kavri
