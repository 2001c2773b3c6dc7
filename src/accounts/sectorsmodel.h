#pragma once

#include "platform/core/failure.h"
#include "platform/db/rowset.h"

#include <QString>
#include <QVariant>

namespace kavri::db {
class Db;
}

namespace kavri::accounts {

// The rules of business sectors. Sector 1 stands for none: it is listed but
// neither changed nor deleted; a sector that a customer names stays.
class SectorsModel {
public:
    explicit SectorsModel(db::Db& db) : db_(db) {}

    static QString listQuery();
    // Every sector, by name (SectorID, SectorName): the ones a customer may
    // be given, sector 1 (none) too.
    db::RowSet choices() const;
    // Saves the shown row (`id` empty for a new one); on success `saved`
    // gets its number.
    Outcome save(bool adding, const QString& id, const QString& name, QVariant* saved);
    Outcome checkDelete(const QString& id) const;
    static QString deleteQuestion();
    Outcome remove(const QString& id); // "Cannot Delete" when the database refuses

private:
    db::Db& db_;
};

} // namespace kavri::accounts
