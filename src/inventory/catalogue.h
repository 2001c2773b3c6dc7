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

// A box of the catalogue editor: where a refused save puts the focus, and
// which boxes an editor shows.
enum class Box {
    None,
    CategoryCode,
    CategoryName,
    SubCategoryCode,
    SubCategoryName,
    ItemCode,
    ItemName,
    Description,
    Brand,
    Rack,
    PurchasePrice,
    SellingPrice,
    Unit,
    ReorderLevel,
    CostMethod,
    ValuationCost,
    Inactive,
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

// What tells the services' catalogue from the items': the texts of the
// refusals at the two lower levels (sub-categories or service categories,
// and items or services) and the values a service cannot choose.
struct CatalogueKind {
    QString subCategoryCodeMissing;
    QString subCategoryCodeTaken;
    QString subCategoryHasItems;
    QString deleteSubCategoryQuestion;
    QString itemCodeMissing;
    QString itemCodeTaken;
    QString itemCodeInUse;    // %1: the name; lines name the stored code
    QString itemNameMissing;
    QString itemHasStockLines; // followed by the name and "."
    QString deleteItemQuestion; // followed by the name and "?"
    // Items carry stock values. Services do not: each service category lies
    // under the built-in category, its services are written with brand 1, no
    // rack, no purchase price, re-order quantity or valuation cost, at
    // weighted average, and need no unit; the only service category and the
    // only service of a category stay.
    bool stock = true;

    static const CatalogueKind& items();
    static const CatalogueKind& services();
};

// The boxes of a new item: brand 1 (no brand), prices, re-order quantity and
// valuation cost "0.00", unit "Pcs" (none for a service), weighted average,
// active.
ItemEntry newItemEntry(const QString& catId, const QString& subCatId,
                       const CatalogueKind& kind = CatalogueKind::items());

// Categories, sub-categories and items of the inventory catalogue, or the
// service categories and services under the built-in category: generated
// sub-category codes and the rules by which rows are written and deleted.
// The catalogue editor works through it. Codes compare without regard to
// case, and every code is unique across items and services.
class Catalogue {
public:
    explicit Catalogue(db::Db& db, const CatalogueKind& kind = CatalogueKind::items()) : db_(db), kind_(kind) {}

    // The next sub-category of a category: the category code + "01" for the
    // first, the highest serial plus one after; empty when the highest ends
    // in 99.
    QString nextSubCategoryCode(const QString& catId) const;

    // Saves: adding tells a new row from an edit, hasRow whether the level
    // holds any row at all; storedCode is the code of the row shown. Each
    // save checks and writes in one transaction. A service category is saved
    // under the built-in category whatever catId says.
    SaveOutcome saveCategory(bool adding, bool hasRow, const QString& code, const QString& storedCode,
                             const QString& name);
    SaveOutcome saveSubCategory(bool adding, bool hasRow, const QString& code, const QString& storedCode,
                                const QString& name, const QString& catId = {});
    // Of a service's entry only code, name, description, selling price,
    // unit, inactive and the category (subCatId) are read.
    SaveOutcome saveItem(bool adding, bool hasRow, const ItemEntry& item);

    // Deletes: the refusal, or nothing when the row may go (after the
    // window's question); rows and itemRows are the rows the editor lists at
    // the level and below it. The delete itself checks the book again and
    // writes at once.
    Outcome checkDeleteCategory(bool hasRow, const QString& catId) const;
    Outcome checkDeleteSubCategory(int rows, int itemRows) const;
    Outcome checkDeleteItem(int rows, const QString& code, const QString& name) const;
    Outcome deleteCategory(const QString& catId);
    Outcome deleteSubCategory(const QString& subCatId);
    Outcome deleteItem(const QString& code, const QString& name);
    static QString deleteCategoryQuestion();
    QString deleteSubCategoryQuestion() const { return kind_.deleteSubCategoryQuestion; }
    QString deleteItemQuestion(const QString& name) const;

private:
    // Whether a row other than the one stored under storedCode has the code.
    bool codeTaken(const QString& table, const QString& column, const QString& code,
                   const QString& storedCode) const;
    // Whether any item line of any document, year or type names the item.
    bool hasStockLines(const QString& itemCode) const;
    Outcome stockLinesRefusal(const QString& code, const QString& name) const;
    // The SQL condition of the rows of this kind.
    QString ownRows() const;

    db::Db& db_;
    const CatalogueKind& kind_;
};

} // namespace kavri::inventory
