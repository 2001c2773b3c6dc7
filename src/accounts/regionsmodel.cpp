/*
 * Checks and writes the rows of regions1 and regions2 and words the refusals and questions about
 * them. An empty Outcome means the step may go on or was done; otherwise it carries the message to
 * show. Saves test their input before they touch the database. A delete is split into check,
 * question and removal, and the caller must keep that order, because the removal does not look for
 * sub regions or customers again.
 */
#include "accounts/regionsmodel.h"

#include "platform/db/db.h"

namespace kavri::accounts {

Outcome RegionsModel::saveRegion(bool adding, bool hasRow, const QVariant& id, const QString& name, QVariant* saved)
{
    // Tested before the name, so that Save on an empty level gets the answer about adding first
    // and not a complaint about a missing name.
    if (!adding && !hasRow)
        return addFirst();
    if (name.isEmpty())
        return cannotSave(QStringLiteral("Enter region name to save."));
    // The number is handed out after the insert or update has returned, so a write that throws
    // leaves `saved` untouched.
    return savedOrRefused(db_, [&] {
        if (adding) {
            *saved = db_.insert(QStringLiteral("regions1"), {QStringLiteral("Region1Name")}, {name},
                                QStringLiteral("Region1ID"));
        } else {
            // The second condition protects the row that stands for none: for id 1 it reads 1 = 1
            // AND 1 > 1 and matches no row.
            db_.update(QStringLiteral("regions1"), {QStringLiteral("Region1Name")}, {name},
                       QStringLiteral("Region1ID = ? AND Region1ID > 1"), {id});
            *saved = id;
        }
    });
}

Outcome RegionsModel::saveSubRegion(bool adding, bool hasRow, const QVariant& id, const QString& name,
                                    const QVariant& regionId, QVariant* saved)
{
    if (!adding && !hasRow)
        return addFirst();
    if (name.isEmpty())
        return cannotSave(QStringLiteral("Enter sub region name to save."));
    // Shared by insert and update; the values below must keep this order, name first and parent
    // region second.
    const QStringList columns = {QStringLiteral("Region2Name"), QStringLiteral("Region1ID")};
    return savedOrRefused(db_, [&] {
        if (adding) {
            *saved = db_.insert(QStringLiteral("regions2"), columns, {name, regionId}, QStringLiteral("Region2ID"));
        } else {
            db_.update(QStringLiteral("regions2"), columns, {name, regionId},
                       QStringLiteral("Region2ID = ? AND Region2ID > 1"), {id});
            *saved = id;
        }
    });
}

Outcome RegionsModel::checkDeleteRegion(bool hasRow, const QVariant& id, const QString& name) const
{
    if (!hasRow)
        return Failure{QStringLiteral("No Region"), QStringLiteral("There is no region to be deleted.")};
    // Sub regions are looked for before customers, so a region with 3 sub regions and 2 customers
    // is refused for its sub regions first.
    if (db_.scalar(QStringLiteral("SELECT COUNT(*) FROM regions2 WHERE Region1ID = ?"), {id}).toInt() > 0)
        return cannotDelete(
            QStringLiteral("There have been sub regions present in this region. Delete them before deleting it."));
    if (db_.scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel3 WHERE Region1ID = ?"), {id}).toInt() > 0)
        return cannotDelete(QStringLiteral("There have been customers recorded in this region, ") + name
                            + QLatin1Char('.'));
    return std::nullopt;
}

Outcome RegionsModel::checkDeleteSubRegion(bool hasRow, const QVariant& id, const QString& name) const
{
    if (!hasRow)
        return Failure{QStringLiteral("No Sub Region Found"), QStringLiteral("There is no sub region to be deleted.")};
    // Only customers can hold a sub region back, as it has no level below it. The name serves the
    // message alone; the count goes by number.
    if (db_.scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel3 WHERE Region2ID = ?"), {id}).toInt() > 0)
        return cannotDelete(QStringLiteral("There have been customers recorded in this sub region, ") + name
                            + QLatin1Char('.'));
    return std::nullopt;
}

db::RowSet RegionsModel::regionChoices() const
{
    return db_.rows(QStringLiteral("SELECT Region1ID, Region1Name FROM regions1 ORDER BY Region1Name"));
}

db::RowSet RegionsModel::subRegionChoices(const QVariant& regionId) const
{
    return db_.rows(QStringLiteral("SELECT Region2ID, Region2Name FROM regions2 WHERE Region1ID = ? ORDER BY Region2Name"),
                    {regionId});
}

QString RegionsModel::deleteRegionQuestion()
{
    return QStringLiteral("Are you sure, you want to delete this selected region?");
}

QString RegionsModel::deleteSubRegionQuestion(const QString& name)
{
    // The name is put in as it stands: "North" gives a question that ends in "sub region, North?".
    return QStringLiteral("Are you sure, you want to delete this selected sub region, ") + name + QLatin1Char('?');
}

Outcome RegionsModel::deleteRegion(const QVariant& id)
{
    return deletedOrRefused(db_, [&] {
        // The guard on row 1 is part of the statement itself, so it holds whatever number the
        // caller passes.
        db_.remove(QStringLiteral("regions1"), QStringLiteral("Region1ID = ? AND Region1ID > 1"), {id});
    });
}

Outcome RegionsModel::deleteSubRegion(const QVariant& id)
{
    return deletedOrRefused(db_, [&] {
        db_.remove(QStringLiteral("regions2"), QStringLiteral("Region2ID = ? AND Region2ID > 1"), {id});
    });
}

} // namespace kavri::accounts
