#pragma once

#include "platform/core/failure.h"
#include "platform/db/rowset.h"

#include <QString>
#include <QVariant>

namespace kavri::db {
class Db;
}

namespace kavri::accounts {

// The rules of regions and their sub regions. Row 1 of each table stands for
// none: it is never listed here, changed or deleted. A region or sub region
// that a customer names stays.
class RegionsModel {
public:
    explicit RegionsModel(db::Db& db) : db_(db) {}

    // The regions and the sub regions of a region, by name, that a customer
    // may be given (Region1ID, Region1Name; Region2ID, Region2Name). Row 1
    // of each, which stands for none, is offered too.
    db::RowSet regionChoices() const;
    db::RowSet subRegionChoices(const QVariant& regionId) const;

    // Saves: adding tells a new row from a rename; hasRow whether the level
    // holds any row. On success the row is written and `saved` gets its number;
    // a refusal of the database (a busy book) comes back as "Cannot Save".
    Outcome saveRegion(bool adding, bool hasRow, const QVariant& id, const QString& name, QVariant* saved);
    Outcome saveSubRegion(bool adding, bool hasRow, const QVariant& id, const QString& name,
                          const QVariant& regionId, QVariant* saved);

    // The refusal of a delete, or nothing when the row may go (after the
    // window's question).
    Outcome checkDeleteRegion(bool hasRow, const QVariant& id, const QString& name) const;
    Outcome checkDeleteSubRegion(bool hasRow, const QVariant& id, const QString& name) const;
    static QString deleteRegionQuestion();
    static QString deleteSubRegionQuestion(const QString& name);
    // A refusal of the database comes back as "Cannot Delete"; nothing goes.
    Outcome deleteRegion(const QVariant& id);
    Outcome deleteSubRegion(const QVariant& id);

private:
    db::Db& db_;
};

} // namespace kavri::accounts
