/*
 * Reads and writes how one kind of document prints, a format number and a top margin, in two
 * columns of the businessinfo table named by the setting. Loading compares the stored format with
 * the own-letterhead number. Saving checks the margin, writes both columns in one update and then
 * brings the program's state into line.
 */
#include "documents/common/model/letterheadsetting.h"

#include "platform/db/db.h"
#include "shell/appstate.h"

namespace kavri::documents {

LetterheadChoice loadLetterheadSetting(const db::Db& db, const LetterheadSetting& setting)
{
    const auto row = db.rows(QStringLiteral("SELECT %1, %2 FROM businessinfo").arg(setting.formatColumn, setting.marginColumn));
    LetterheadChoice choice;
    if (row.isEmpty())
        return choice;
    choice.ownLetterhead = row.value(setting.formatColumn).toInt() == setting.letterheadFormat;
    const QVariant margin = row.value(setting.marginColumn);
    choice.margin = margin.isNull() ? QString() : margin.toString();
    return choice;
}

Outcome saveLetterheadSetting(db::Db& db, shell::AppState& state, const LetterheadSetting& setting, bool ownLetterhead,
                              const QString& margin)
{
    bool numeric = false;
    const int value = margin.trimmed().toInt(&numeric);
    if (!numeric)
        return cannotSave(QStringLiteral("Please enter a numeric value between 300 and 4000"));
    if (value < SmallestLetterheadMargin || value > LargestLetterheadMargin)
        return cannotSave(QStringLiteral("Please enter a value between 300 and 4000"));
    const int format = ownLetterhead ? setting.letterheadFormat : 1;
    if (Outcome refused = savedOrRefused(db, [&] {
            db.update(QStringLiteral("businessinfo"), {setting.formatColumn, setting.marginColumn}, {format, value},
                      QStringLiteral("1 = 1"));
        }))
        return refused;
    // Reached only after the update went through, so a refused write leaves the state as it was.
    // With the business header the state keeps its former margin.
    state.*setting.format = format;
    if (ownLetterhead)
        state.*setting.topMargin = value;
    return std::nullopt;
}

} // namespace kavri::documents
