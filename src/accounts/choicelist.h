#pragma once

#include "platform/db/rowset.h"

#include <QString>
#include <QVariant>

class QComboBox;

// Drop-down lists of master rows (regions, sectors, employees): each entry
// shows a name and holds the row's number.
namespace kavri::accounts {

// Fills the list from the rows, then shows again the entry of the number it
// showed before (none when the new rows lack it). Sends no change signal.
void fillChoices(QComboBox* list, const db::RowSet& rows, QStringView idColumn, QStringView nameColumn);
// Shows the entry of that number; none when the list lacks it. Sends the
// list's change signal when the entry shown changes.
void choose(QComboBox* list, const QVariant& id);
// The number of the entry shown; empty when the list shows none.
QString chosenId(const QComboBox* list);

} // namespace kavri::accounts
