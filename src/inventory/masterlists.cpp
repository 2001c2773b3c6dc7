/*
 * Reads and writes the stock locations and brands. A save first checks that there is a row to
 * write and that it has a name, then inserts or updates, and reports a refusal through its
 * Outcome. Locations and brands part ways when adding: a location's key is worked out here, while
 * a brand's key comes back from the insert.
 */
#include "inventory/masterlists.h"

#include "platform/db/db.h"

namespace kavri::inventory {

QString MasterLists::locationListQuery()
{
    return QStringLiteral("SELECT * FROM StockLocation ORDER BY LocationName");
}

QString MasterLists::brandListQuery()
{
    return QStringLiteral("SELECT * FROM Brands WHERE BrandID > 1 ORDER BY BrandName");
}

Outcome MasterLists::save(const QString& table, const QString& key, const QStringList& columns,
                          const QVariantList& values, bool adding, NamedRow& row)
{
    return savedOrRefused(db_, [&] {
        // An insert puts the new key into row.id for the caller. An update uses row.id to find its
        // row, so it must hold the key of the row shown.
        if (adding)
            row.id = db_.insert(table, columns, values, key);
        else
            db_.update(table, columns, values, key + QStringLiteral(" = ?"), {row.id});
    });
}

qint64 MasterLists::insertLocation(const NamedRow& row)
{
    // The key after the highest in use, whatever gaps the keys have or
    // whoever wrote them; another copy taking it first makes us try again.
    for (int attempt = 1;; ++attempt) {
        try {
            auto tx = db_.transaction();
            // With keys 1, 2 and 7 the new key is 8. On an empty table MAX gives NULL, COALESCE
            // turns it into 0, and the first key is 1.
            const qint64 key =
                db_.scalar(QStringLiteral("SELECT COALESCE(MAX(LocationID), 0) + 1 FROM StockLocation")).toLongLong();
            db_.insert(QStringLiteral("StockLocation"),
                       {QStringLiteral("LocationID"), QStringLiteral("LocationName"), QStringLiteral("Description")},
                       {key, row.name, row.description});
            return key;
        } catch (const db::DbError& e) {
            // Only a key clash is worth another try, and only after the first and second attempts.
            // A third clash, or a different error, goes on to saveLocation(), which turns it into
            // a refusal.
            if (!e.isUniqueViolation() || attempt == 3)
                throw;
        }
    }
}

Outcome MasterLists::saveLocation(bool adding, bool hasRow, NamedRow& row)
{
    if (!adding && !hasRow)
        return addFirst();
    if (row.name.isEmpty())
        return cannotSave(QStringLiteral("Give location name to save."));
    if (adding) {
        try {
            row.id = insertLocation(row); // its own transaction, tried again on a clash
        } catch (const db::DbError& e) {
            return cannotSave(e);
        }
        // An empty Outcome means the row was saved.
        return std::nullopt;
    }
    // Only edits get this far, so save() takes its update branch and the key stays as it was.
    return save(QStringLiteral("StockLocation"), QStringLiteral("LocationID"),
                {QStringLiteral("LocationName"), QStringLiteral("Description")}, {row.name, row.description}, adding,
                row);
}

Outcome MasterLists::saveBrand(bool adding, bool hasRow, NamedRow& row)
{
    if (!adding && !hasRow)
        return addFirst();
    if (row.name.isEmpty())
        return cannotSave(QStringLiteral("Give brand name to save."));
    // Brands have no description, so whatever row.description holds is ignored.
    return save(QStringLiteral("Brands"), QStringLiteral("BrandID"), {QStringLiteral("BrandName")}, {row.name}, adding,
                row);
}

db::RowSet MasterLists::brandChoices() const
{
    return db_.rows(QStringLiteral("SELECT BrandID, BrandName FROM Brands ORDER BY BrandName"));
}

} // namespace kavri::inventory
