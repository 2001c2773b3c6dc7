#pragma once

#include "platform/db/rowset.h"
#include "platform/core/failure.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

namespace kavri::db {
class Db;
}

namespace kavri::inventory {

// Which setting a bulk window edits.
enum class BulkKind {
    Reorder,   // ReorderLevel
    Prices,    // PurchasePrice and SellingPrice
    Valuation, // ValuationType: weighted average (1) or manual cost (0)
};

// Which items a bulk window lists: all, one category's or one brand's.
// Services are never listed.
struct BulkSelection {
    enum class By { All, Category, Brand };
    By by = By::All;
    QVariant key; // the category's CatID or the brand's BrandID

    static BulkSelection all() { return {}; }
    static BulkSelection category(const QVariant& catId) { return {By::Category, catId}; }
    static BulkSelection brand(const QVariant& brandId) { return {By::Brand, brandId}; }
};

// One setting of many items at once: the rows to edit, the checks of a typed
// value, the margin and valuation helpers, and the save of every changed row
// in one transaction.
class BulkSettings {
public:
    BulkSettings(db::Db& db, BulkKind kind) : db_(db), kind_(kind) {}

    BulkKind kind() const { return kind_; }
    // The columns the window may change.
    QStringList valueColumns() const;

    // The listed items with the columns of the kind, in item-code order. The
    // values read are remembered: save() writes a row only while the database
    // still holds them.
    db::RowSet rows(const BulkSelection& selection);
    // The rows of the two lists: categories other than services by name;
    // every brand (the no-brand row too) by name.
    db::RowSet categories() const;
    db::RowSet brands() const;

    // A typed value the grid takes: a number no greater than 99999999
    // (zero, negative values and decimals pass; an empty text does not).
    static bool acceptedValue(const QString& typed);

    // Sets every listed selling price to the purchase price plus the typed
    // margin in per cent, rounded to cents. Refused ("Cannot Update") when the
    // margin is not a number.
    static Outcome applyMargin(db::RowSet& rows, const QString& typedMargin);
    // Switches one row's valuation method; sets every row's.
    static void toggleValuation(db::RowSet& rows, int row);
    static void setValuation(db::RowSet& rows, bool weightedAverage);

    // Writes every changed row in one transaction. A row whose item was
    // deleted, or changed by another user since it was read, is refused with
    // its reason; then nothing is written and the rows keep their edits.
    Outcome save(db::RowSet& rows);

private:
    QString selectSql() const;
    void roundValues(db::RowSet& rows, int pos) const;
    Outcome writeRow(const db::RowSet& rows, int pos);

    db::Db& db_;
    BulkKind kind_;
    QHash<QString, QVariantList> read_; // item code -> the value columns as read
};

} // namespace kavri::inventory
