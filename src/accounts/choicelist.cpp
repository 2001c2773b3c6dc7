/*
 * Keeps drop-down entries and their ids as text, so an id given as a number and one read back from
 * a list compare as strings.
 */
#include "accounts/choicelist.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace kavri::accounts {

void fillChoices(QComboBox* list, const db::RowSet& rows, QStringView idColumn, QStringView nameColumn)
{
    const QSignalBlocker block(list);
    const QString keep = chosenId(list);
    list->clear();
    for (int i = 0; i < rows.count(); ++i)
        list->addItem(rows.value(i, nameColumn).toString(), rows.value(i, idColumn).toString());
    list->setCurrentIndex(keep.isEmpty() ? -1 : list->findData(keep));
}

void choose(QComboBox* list, const QVariant& id)
{
    // An empty key skips findData, which could otherwise match an entry whose id was null.
    const QString key = id.isNull() ? QString() : id.toString();
    list->setCurrentIndex(key.isEmpty() ? -1 : list->findData(key));
}

QString chosenId(const QComboBox* list)
{
    return list->currentIndex() < 0 ? QString() : list->currentData().toString();
}

} // namespace kavri::accounts
