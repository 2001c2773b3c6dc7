/*
 * Holds the queries, checks and writes for the table bizsectors. Numbers arrive as text from the
 * window's box and are turned into integers before they reach a statement. Sector 1 is protected
 * twice, by a message before the work and by a condition in the SQL. The caller runs checkDelete
 * and asks the question before remove, which does not count customers again.
 */
#include "accounts/sectorsmodel.h"

#include "accounts/accountchart.h"
#include "platform/db/db.h"

namespace kavri::accounts {

QString SectorsModel::listQuery()
{
    return QStringLiteral("SELECT * FROM bizsectors ORDER BY SectorName");
}

Outcome SectorsModel::save(bool adding, const QString& id, const QString& name, QVariant* saved)
{
    if (name.isEmpty())
        return Failure{QStringLiteral("Cannot Save"), QStringLiteral("Give sector name to save.")};
    // A new row has an empty id and so passes this test. The name is tested first, so an empty
    // name on sector 1 gets the message about the name.
    if (id == QLatin1String("1"))
        return Failure{QStringLiteral("Cannot Save"), QStringLiteral("You cannot modify this sector.")};
    return savedOrRefused(db_, [&] {
        if (adding) {
            *saved = db_.insert(QStringLiteral("bizsectors"), {QStringLiteral("SectorName")}, {name},
                                QStringLiteral("SectorID"));
        } else {
            // An id of "7" is bound as the number 7; for 1 the condition contradicts itself and no
            // row changes.
            db_.update(QStringLiteral("bizsectors"), {QStringLiteral("SectorName")}, {name},
                       QStringLiteral("SectorID = ? AND SectorID <> 1"), {numberOr(id, 0)});
            *saved = numberOr(id, 0);
        }
    });
}

Outcome SectorsModel::checkDelete(const QString& id) const
{
    const qint64 sector = numberOr(id, 0);
    if (sector == 1)
        return Failure{QStringLiteral("Cannot Delete"), QStringLiteral("You cannot delete this sector.")};
    // Counts the accounts that name this sector; a single one is enough to refuse.
    if (db_.scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel3 WHERE SectorID = ?"), {sector}).toInt() > 0)
        return Failure{QStringLiteral("Cannot Delete"),
                       QStringLiteral("There have been customers recorded for the selected sector.")};
    return std::nullopt;
}

db::RowSet SectorsModel::choices() const
{
    return db_.rows(QStringLiteral("SELECT SectorID, SectorName FROM bizsectors ORDER BY SectorName"));
}

QString SectorsModel::deleteQuestion()
{
    return QStringLiteral("Are you sure, you want to delete this sector?");
}

Outcome SectorsModel::remove(const QString& id)
{
    return deletedOrRefused(db_, [&] {
        db_.remove(QStringLiteral("bizsectors"), QStringLiteral("SectorID = ? AND SectorID <> 1"), {numberOr(id, 0)});
    });
}

} // namespace kavri::accounts
