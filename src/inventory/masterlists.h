#pragma once

#include "platform/core/failure.h"
#include "platform/db/rowset.h"

#include <QString>
#include <QVariant>

namespace kavri::db {
class Db;
}

namespace kavri::inventory {

// A row of a one-column master list: a stock location (name and
// description) or a brand (name only).
struct NamedRow {
    QVariant id;          // null while adding; the database gives the key
    QString name;
    QString description;  // locations only
};

// Stock locations and brands. Names need not be unique; neither list deletes.
class MasterLists {
public:
    explicit MasterLists(db::Db& db) : db_(db) {}

    // What the windows list: every location, by name; every brand but
    // brand 1 (no brand), by name.
    static QString locationListQuery();
    static QString brandListQuery();

    // Writes the location or brand (a new one when adding) and sets its key.
    // Refused when no row is shown and Add was not pressed, or the name is
    // empty. A new row's key is one no row has had.
    Outcome saveLocation(bool adding, bool hasRow, NamedRow& row);
    Outcome saveBrand(bool adding, bool hasRow, NamedRow& row);

    // Every brand by name (BrandID, BrandName): the ones an item may name.
    db::RowSet brandChoices() const;

private:
    Outcome save(const QString& table, const QString& key, const QStringList& columns, const QVariantList& values,
                 bool adding, NamedRow& row);
    qint64 insertLocation(const NamedRow& row);

    db::Db& db_;
};

} // namespace kavri::inventory
