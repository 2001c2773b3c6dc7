#pragma once

#include "platform/core/failure.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace kavri::db {
class Db;
}

namespace kavri::inventory {

// The built-in category whose items are services: never stock.
inline const QString ServiceCategory = QStringLiteral("Service");

// SQL conditions on a StockLevel table's CatID ("i." for an alias): the row
// is a service / is not one. Compared without regard to case.
QString isServiceSql(const QString& alias = {});
QString notServiceSql(const QString& alias = {});

// The box of an editor a refused save puts the focus in.
enum class Box {
    None,
    CategoryCode,
    CategoryName,
    SubCategoryCode,
    SubCategoryName,
    ItemCode,
    ItemName,
    Brand,
    PurchasePrice,
    SellingPrice,
    Unit,
    ReorderLevel,
    ValuationCost,
};

// A refused save: the message and where the focus goes.
struct Refusal {
    Failure failure;
    Box box = Box::None;

    friend bool operator==(const Refusal&, const Refusal&) = default;
};
using SaveOutcome = std::optional<Refusal>;

// An item (or service) as the editor's boxes hold it.
struct ItemEntry {
    QString storedCode;    // the code the shown item has stored; empty while adding
    QString code;
    QString name;
    QString description;
    QVariant brandId;      // null when the brand list's text names no brand
    QString rack;
    QString purchasePrice; // the numbers as typed
    QString sellingPrice;
    QString unit;
    QString reorderLevel;
    QString valuationCost;
    bool weightedAverage = true;
    bool inactive = false;
    QString catId;
    QString subCatId;

    // The eighteen columns of StockLevel3, in the order every save writes them.
    static QStringList columns();
};

// The boxes of a new item: brand 1 (no brand), prices, re-order quantity and
// valuation cost "0.00", unit "Pcs", weighted average, active.
ItemEntry newItemEntry(const QString& catId, const QString& subCatId);

// Categories, sub-categories and items of the inventory catalogue: generated
// sub-category codes and the rules by which rows are written and deleted.
// The item editor works through it. Codes compare without regard to case.
class Catalogue {
public:
    explicit Catalogue(db::Db& db) : db_(db) {}

    // The next sub-category of a category: the category code + "01" for the
    // first, the highest serial plus one after; empty when the highest ends
    // in 99.
    QString nextSubCategoryCode(const QString& catId) const;

    // Saves: adding tells a new row from an edit, hasRow whether the level
    // holds any row at all; storedCode is the code of the row shown. Each
    // save checks and writes in one transaction.
    SaveOutcome saveCategory(bool adding, bool hasRow, const QString& code, const QString& storedCode,
                             const QString& name);
    SaveOutcome saveSubCategory(bool adding, bool hasRow, const QString& code, const QString& storedCode,
                                const QString& name, const QString& catId);
    SaveOutcome saveItem(bool adding, bool hasRow, const ItemEntry& item);

    // Deletes: the refusal, or nothing when the row may go (after the
    // window's question). The delete itself checks again and writes at once.
    Outcome checkDeleteCategory(bool hasRow, const QString& catId) const;
    Outcome checkDeleteSubCategory(bool hasRow, const QString& subCatId) const;
    Outcome checkDeleteItem(bool hasRow, const QString& code, const QString& name) const;
    Outcome deleteCategory(const QString& catId);
    Outcome deleteSubCategory(const QString& subCatId);
    Outcome deleteItem(const QString& code, const QString& name);
    static QString deleteCategoryQuestion();
    static QString deleteSubCategoryQuestion();
    static QString deleteItemQuestion(const QString& name);

    // Shared with the services editor --------------------------------------

    // Whether a row other than the one stored under storedCode has the code.
    bool categoryCodeTaken(const QString& code, const QString& storedCode) const;
    bool subCategoryCodeTaken(const QString& code, const QString& storedCode) const;
    bool itemCodeTaken(const QString& code, const QString& storedCode) const;
    // Whether any item line of any document, year or type names the item.
    bool hasStockLines(const QString& itemCode) const;
    // Writes the eighteen columns: a new row, or the row stored under
    // values' storedCode.
    void writeItem(bool adding, const QString& storedCode, const QVariantList& values);

private:
    db::Db& db_;
};

} // namespace kavri::inventory
