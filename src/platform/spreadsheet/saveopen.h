#pragma once

#include "platform/spreadsheet/workbook.h"

#include <QString>

class QWidget;

namespace kavri {
class Messages;
}

namespace kavri::spreadsheet {

// Asks where to save the workbook (proposing suggestedName in the user's
// documents folder), writes it there and opens it with the desktop's program
// for spreadsheets. A write that fails says why and leaves no file behind.
// Returns the file written, or nothing when the user cancelled or it failed.
QString saveAndOpen(const Workbook& book, const QString& suggestedName, Messages& messages,
                    QWidget* parent = nullptr);

} // namespace kavri::spreadsheet
