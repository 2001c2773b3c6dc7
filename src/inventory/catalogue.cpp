/*
 * Holds the rules for saving and deleting categories, sub categories and items, for stock items
 * and services alike. A CatalogueKind supplies messages and a stock flag, which decides whose rows
 * may be deleted and which values are fixed. The save methods check what was typed, look up the
 * code and write the row, returning nothing on success or a refusal that names the box to correct.
 * A delete has a check method that can run before the user is asked; the delete itself looks at
 * the database again inside its transaction, since rows may have been added in between.
 */
#include "inventory/catalogue.h"

#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "platform/core/money.h"

namespace kavri::inventory {

namespace {

// Hides kavri::cannotSave inside this namespace, so the catch blocks below need the qualified name
// to turn a database error into a failure.
Refusal cannotSave(const QString& text, Box box)
{
    return {{QStringLiteral("Cannot Save"), text}, box};
}

// Save on a level with no row, before Add: the cursor goes to the Add button
// of the level the box is in.
Refusal addFirstNear(Box box)
{
    return {addFirst(), box};
}

const QString CategoryTaken = QStringLiteral("A category is already present with the same code. Give a different code.");

// The typed numbers of an item, checked in the order of the save.
struct ItemNumbers {
    // Filled by checkItemBoxes() with the numbers as typed; itemValues() does the rounding. After
    // a refusal some of them may still be 0.
    double purchase = 0;
    double selling = 0;
    double reorder = 0;
    double cost = 0;
};

} // namespace

// One shared object, built on the first call. itemCodeInUse takes the name at %1, while
// itemHasStockLines and deleteItemQuestion end in a comma and a blank because the name and the
// closing mark are appended. The text for a missing sub category code speaks of the maximum
// because nextSubCategoryCode() returns an empty code once 99 is used.
const CatalogueKind& CatalogueKind::items()
{
    static const CatalogueKind kind{
        .subCategoryCodeMissing =
            QStringLiteral("You have added maximum number of sub categories in the selected main category."),
        .subCategoryCodeTaken =
            QStringLiteral("A sub category is already present with the same code. Give a different code."),
        .subCategoryHasItems =
            QStringLiteral("There have been items present in this sub category. Delete them before deleting it."),
        .deleteSubCategoryQuestion = QStringLiteral("Are you sure, you want to delete this selected sub category?"),
        .itemCodeMissing = QStringLiteral("Enter item code to save."),
        .itemCodeTaken =
            QStringLiteral("An item is already present with the same item code. Give a different item code."),
        .itemCodeInUse = QStringLiteral("There have been ledger entries recorded for the selected item, %1. "
                                        "Its item code cannot be changed."),
        .itemNameMissing = QStringLiteral("Enter item name to save."),
        .itemHasStockLines = QStringLiteral("There have been ledger entries recorded for the selected item, "),
        .deleteItemQuestion = QStringLiteral("Are you sure, you want to delete this selected inventory item, "),
        .stock = true,
    };
    return kind;
}

// With stock false, saveItem() replaces part of the typed entry, an empty unit is accepted, and
// the check methods refuse to delete the last category or the last service.
const CatalogueKind& CatalogueKind::services()
{
    static const CatalogueKind kind{
        .subCategoryCodeMissing = QStringLiteral("Enter sub inventory category code to save."),
        .subCategoryCodeTaken = CategoryTaken,
        .subCategoryHasItems =
            QStringLiteral("There have been service present in this category. Delete them before deleting it."),
        .deleteSubCategoryQuestion = QStringLiteral("Are you sure, you want to delete this selected category?"),
        .itemCodeMissing = QStringLiteral("Enter service code to save."),
        .itemCodeTaken = QStringLiteral(
            "A service is already present with the same service code. Give a different service code."),
        .itemCodeInUse = QStringLiteral("There have been ledger entries recorded for the selected service, %1. "
                                        "Its service code cannot be changed."),
        .itemNameMissing = QStringLiteral("Enter service name to save."),
        .itemHasStockLines = QStringLiteral("There have been ledger entries recorded for the selected service, "),
        .deleteItemQuestion = QStringLiteral("Are you sure, you want to delete this selected inventory service, "),
        .stock = false,
    };
    return kind;
}

// The alias goes in as it stands and must bring its own dot: "s." gives lower(s.CatID) =
// 'service'.
QString isServiceSql(const QString& alias)
{
    return QStringLiteral("lower(%1CatID) = 'service'").arg(alias);
}

// A row whose CatID is null meets neither this condition nor the one above, because a comparison
// with null is not true in SQL.
QString notServiceSql(const QString& alias)
{
    return QStringLiteral("lower(%1CatID) <> 'service'").arg(alias);
}

// The order is a contract with itemValues(), which gives its 18 values by position. A column added
// or moved here needs the same change there.
QStringList ItemEntry::columns()
{
    return {QStringLiteral("ItemCode"),       QStringLiteral("ItemName"),      QStringLiteral("Description"),
            QStringLiteral("BrandID"),        QStringLiteral("Rack"),          QStringLiteral("PurchasePrice"),
            QStringLiteral("SellingPrice"),   QStringLiteral("sellingprice2"), QStringLiteral("sellingprice3"),
            QStringLiteral("PackPcs"),        QStringLiteral("Unit"),          QStringLiteral("ReorderLevel"),
            QStringLiteral("valuationCost1"), QStringLiteral("ValuationCost2"), QStringLiteral("ValuationType"),
            QStringLiteral("Status"),         QStringLiteral("CatID"),         QStringLiteral("SubCatID")};
}

// The amounts are texts because an entry holds what the boxes show; saveItem() parses them. Code
// and name stay empty, so the entry is refused until both are filled in.
ItemEntry newItemEntry(const QString& catId, const QString& subCatId, const CatalogueKind& kind)
{
    ItemEntry e;
    e.brandId = 1;
    e.purchasePrice = e.sellingPrice = e.reorderLevel = e.valuationCost = QStringLiteral("0.00");
    if (kind.stock)
        e.unit = QStringLiteral("Pcs");
    e.weightedAverage = true;
    e.inactive = false;
    e.catId = catId;
    e.subCatId = subCatId;
    return e;
}

// Goes one beyond the highest code, so gaps are not filled: category 05 with 0501 and 0503 gets
// 0504, and with no sub category it gets 0501. After 0599 the result is empty, which
// saveSubCategory() refuses.
QString Catalogue::nextSubCategoryCode(const QString& catId) const
{
    db::RowSet codes = db_.rows(QStringLiteral("SELECT SubCatID FROM StockLevel2 WHERE CatID = ?"), {catId});
    if (codes.isEmpty())
        return catId + QStringLiteral("01");
    codes.sort(QStringLiteral("SubCatID asc"));
    codes.moveLast();
    const QString highest = codes.value(u"SubCatID").toString();
    const QString serial = highest.right(2);
    if (serial == QLatin1String("99"))
        return {};
    // Padding to two digits keeps text order and number order the same, which the sort above
    // depends on: 02 is followed by 03 and 09 by 10.
    return catId + QStringLiteral("%1").arg(serial.toInt() + 1, 2, 10, QLatin1Char('0'));
}

// Whether a row of the table other than the one stored under storedCode has
// the code, without regard to case.
bool Catalogue::codeTaken(const QString& table, const QString& column, const QString& code,
                          const QString& storedCode) const
{
    // Table and column become part of the SQL text, so only fixed names may be passed; the codes
    // are bound as parameters. Leaving out the stored row lets a code change from a1 to A1 without
    // colliding with itself. An empty storedCode means a new row, which is compared with all rows.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, db::sql::textEquals(column));
    QVariantList params{code};
    if (!storedCode.isEmpty()) {
        sql += QStringLiteral(" AND %1 <> ?").arg(column);
        params << storedCode;
    }
    return db_.scalar(sql, params).toInt() > 0;
}

bool Catalogue::hasStockLines(const QString& itemCode) const
{
    return db_.scalar(QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM StockFlow WHERE ItemCode = ?)"
                                     " THEN 1 ELSE 0 END"),
                      {itemCode})
               .toInt()
        == 1;
}

// Added to the deletes of sub categories and items, so that neither catalogue removes a row of the
// other.
QString Catalogue::ownRows() const
{
    return kind_.stock ? notServiceSql() : isServiceSql();
}

// storedCode is the code the row has in the database and finds it when changing; code may already
// be a new one. When adding, storedCode is ignored.
SaveOutcome Catalogue::saveCategory(bool adding, bool hasRow, const QString& code, const QString& storedCode,
                                    const QString& name)
{
    if (!hasRow && !adding)
        return addFirstNear(Box::CategoryCode);
    if (code.isEmpty())
        return cannotSave(QStringLiteral("Enter category code to save."), Box::CategoryCode);
    if (name.isEmpty())
        return cannotSave(QStringLiteral("Enter inventory category name to save."), Box::CategoryName);
    try {
        auto tx = db_.transaction();
        if (codeTaken(QStringLiteral("StockLevel1"), QStringLiteral("CatID"), code, adding ? QString() : storedCode))
            return cannotSave(CategoryTaken, Box::CategoryCode);
        const QStringList cols = {QStringLiteral("CatID"), QStringLiteral("CatName")};
        if (adding)
            db_.insert(QStringLiteral("StockLevel1"), cols, {code, name});
        else
            db_.update(QStringLiteral("StockLevel1"), cols, {code, name}, QStringLiteral("CatID = ?"), {storedCode});
    } catch (const db::DbError& e) {
        // Another user can store the same code after the look-up. The database then reports a
        // unique violation, and the user gets the same message as from the look-up. Other database
        // errors belong to no box.
        if (e.isUniqueViolation())
            return cannotSave(CategoryTaken, Box::CategoryCode);
        return Refusal{kavri::cannotSave(e), Box::None};
    }
    return std::nullopt;
}

SaveOutcome Catalogue::saveSubCategory(bool adding, bool hasRow, const QString& code, const QString& storedCode,
                                       const QString& name, const QString& catId)
{
    if (!hasRow && !adding)
        return addFirstNear(Box::SubCategoryName);
    if (code.isEmpty())
        return cannotSave(kind_.subCategoryCodeMissing, Box::SubCategoryCode);
    if (name.isEmpty())
        return cannotSave(QStringLiteral("Enter sub inventory category name to save."), Box::SubCategoryName);
    try {
        auto tx = db_.transaction();
        if (codeTaken(QStringLiteral("StockLevel2"), QStringLiteral("SubCatID"), code, adding ? QString() : storedCode))
            return cannotSave(kind_.subCategoryCodeTaken, Box::SubCategoryCode);
        const QStringList cols = {QStringLiteral("SubCatID"), QStringLiteral("SubCatName"), QStringLiteral("CatID")};
        // A service's sub category goes under ServiceCategory whatever catId was passed. For stock
        // items catId is written on a change as well as on an add.
        const QVariantList values = {code, name, kind_.stock ? catId : ServiceCategory};
        if (adding)
            db_.insert(QStringLiteral("StockLevel2"), cols, values);
        else
            db_.update(QStringLiteral("StockLevel2"), cols, values, QStringLiteral("SubCatID = ?"), {storedCode});
    } catch (const db::DbError& e) {
        if (e.isUniqueViolation())
            return cannotSave(kind_.subCategoryCodeTaken, Box::SubCategoryCode);
        return Refusal{kavri::cannotSave(e), Box::None};
    }
    return std::nullopt;
}

namespace {

// The entry a service is written from: the values a service cannot choose.
ItemEntry asService(ItemEntry e)
{
    // Code, name, description, selling price, unit, status and sub category stay as typed. The
    // fixed amounts are texts because they still pass through the number checks.
    e.brandId = 1;
    e.rack.clear();
    e.purchasePrice = e.reorderLevel = e.valuationCost = QStringLiteral("0");
    e.weightedAverage = true;
    e.catId = ServiceCategory;
    return e;
}

// The checks of an item save after its code, which need no database; a
// service's fixed values always pass them.
SaveOutcome checkItemBoxes(const ItemEntry& item, const CatalogueKind& kind, ItemNumbers& n)
{
    // Stops at the first box that fails, so n is complete only when no refusal is returned. The
    // unit is required for stock items alone, while a service's selling price is checked like an
    // item's.
    bool ok = false;
    if (item.name.isEmpty())
        return cannotSave(kind.itemNameMissing, Box::ItemName);
    if (item.brandId.isNull())
        return cannotSave(QStringLiteral("Select correct brand name."), Box::Brand);
    n.purchase = parseAmount(item.purchasePrice, &ok);
    if (!ok)
        return cannotSave(QStringLiteral("Enter a numeric purchase price."), Box::PurchasePrice);
    n.selling = parseAmount(item.sellingPrice, &ok);
    if (!ok)
        return cannotSave(QStringLiteral("Enter a numeric selling price."), Box::SellingPrice);
    if (kind.stock && item.unit.isEmpty())
        return cannotSave(QStringLiteral("Enter measurement unit to save."), Box::Unit);
    n.reorder = parseAmount(item.reorderLevel, &ok);
    if (!ok)
        return cannotSave(QStringLiteral("Enter a numeric re-order quantity."), Box::ReorderLevel);
    n.cost = parseAmount(item.valuationCost, &ok);
    if (!ok)
        return cannotSave(QStringLiteral("Enter a numeric valuation cost."), Box::ValuationCost);
    return std::nullopt;
}

QVariantList itemValues(const ItemEntry& item, const ItemNumbers& n)
{
    // One typed selling price fills three columns and one cost fills two: 12.5 goes into
    // SellingPrice, sellingprice2 and sellingprice3 alike, overwriting what they held. PackPcs is
    // written as 1.
    const double selling = roundMoney(n.selling);
    const double cost = roundMoney(n.cost);
    return {item.code,          item.name,  item.description, item.brandId,        item.rack,
            roundMoney(n.purchase), selling, selling,         selling,             1,
            item.unit,          roundMoney(n.reorder), cost, cost,                 item.weightedAverage ? 1 : 0,
            item.inactive ? 1 : 0, item.catId, item.subCatId};
}

} // namespace

// The code is judged before the other boxes, so a taken code is reported ahead of a missing name.
// The test for a changed code is exact: turning ab into AB counts as a change and is refused once
// ledger lines use ab.
SaveOutcome Catalogue::saveItem(bool adding, bool hasRow, const ItemEntry& typed)
{
    if (!hasRow && !adding)
        return addFirstNear(Box::ItemName);
    const ItemEntry item = kind_.stock ? typed : asService(typed);
    if (item.code.isEmpty())
        return cannotSave(kind_.itemCodeMissing, Box::ItemCode);
    try {
        auto tx = db_.transaction();
        if (codeTaken(QStringLiteral("StockLevel3"), QStringLiteral("ItemCode"), item.code,
                      adding ? QString() : item.storedCode))
            return cannotSave(kind_.itemCodeTaken, Box::ItemCode);
        // Item lines name the item by its code; a code they use stays.
        if (!adding && item.code != item.storedCode && hasStockLines(item.storedCode))
            return cannotSave(kind_.itemCodeInUse.arg(item.name), Box::ItemCode);
        ItemNumbers numbers;
        if (SaveOutcome refused = checkItemBoxes(item, kind_, numbers))
            return refused;
        const QVariantList values = itemValues(item, numbers);
        // Nothing has been written up to here, so the returns above leave the table as it was. A
        // change finds its row by the stored code, since the typed one may be new.
        if (adding)
            db_.insert(QStringLiteral("StockLevel3"), ItemEntry::columns(), values);
        else
            db_.update(QStringLiteral("StockLevel3"), ItemEntry::columns(), values, QStringLiteral("ItemCode = ?"),
                       {item.storedCode});
    } catch (const db::DbError& e) {
        if (e.isUniqueViolation())
            return cannotSave(kind_.itemCodeTaken, Box::ItemCode);
        return Refusal{kavri::cannotSave(e), Box::None};
    }
    return std::nullopt;
}

Outcome Catalogue::checkDeleteCategory(bool hasRow, const QString& catId) const
{
    if (!hasRow)
        return Failure{QStringLiteral("No Category"), QStringLiteral("There is no category to be deleted.")};
    if (db_.scalar(QStringLiteral("SELECT COUNT(*) FROM StockLevel2 WHERE CatID = ?"), {catId}).toInt() > 0)
        return cannotDelete(QStringLiteral("There have been sub categories present in this category. "
                                           "Delete them before deleting it."));
    return std::nullopt;
}

// Relies on the caller's row counts and does not ask the database. The last service category is
// kept even when it has no services, whereas the last sub category of stock items may go.
Outcome Catalogue::checkDeleteSubCategory(int rows, int itemRows) const
{
    if (rows == 0)
        return Failure{QStringLiteral("No Sub Category"), QStringLiteral("There is no sub categories to be deleted.")};
    if (!kind_.stock && rows == 1)
        return cannotDelete(QStringLiteral("The only service category cannot be deleted."));
    if (itemRows > 0)
        return cannotDelete(kind_.subCategoryHasItems);
    return std::nullopt;
}

// Shared by checkDeleteItem() and deleteItem(), so both apply the same rule; the name is used just
// for the message.
Outcome Catalogue::stockLinesRefusal(const QString& code, const QString& name) const
{
    if (hasStockLines(code))
        return cannotDelete(kind_.itemHasStockLines + name + QLatin1Char('.'));
    return std::nullopt;
}

Outcome Catalogue::checkDeleteItem(int rows, const QString& code, const QString& name) const
{
    if (rows == 0)
        return Failure{QStringLiteral("No Item Found"), QStringLiteral("There is no inventory item to be deleted.")};
    if (!kind_.stock && rows == 1)
        return cannotDelete(QStringLiteral("The only service cannot be deleted."));
    return stockLinesRefusal(code, name);
}

// Passes true because the caller already has a category to delete. The check thus comes down to
// counting sub categories again, which catches one added since the user was asked.
Outcome Catalogue::deleteCategory(const QString& catId)
{
    try {
        auto tx = db_.transaction();
        if (Outcome refused = checkDeleteCategory(true, catId))
            return refused;
        db_.remove(QStringLiteral("StockLevel1"), QStringLiteral("CatID = ?"), {catId});
        return std::nullopt;
    } catch (const db::DbError& e) {
        return cannotDelete(e);
    }
}

// Counts the items in the database, as checkDeleteSubCategory() had only the caller's number. The
// rule that keeps the last service category is not repeated here, so that check has to be called
// first.
Outcome Catalogue::deleteSubCategory(const QString& subCatId)
{
    try {
        auto tx = db_.transaction();
        if (db_.scalar(QStringLiteral("SELECT COUNT(*) FROM StockLevel3 WHERE SubCatID = ?"), {subCatId}).toInt() > 0)
            return cannotDelete(kind_.subCategoryHasItems); // added meanwhile, perhaps by another copy
        db_.remove(QStringLiteral("StockLevel2"), QStringLiteral("SubCatID = ? AND ") + ownRows(), {subCatId});
        return std::nullopt;
    } catch (const db::DbError& e) {
        return cannotDelete(e);
    }
}

// Ledger lines are looked up again, as one may have been recorded since checkDeleteItem(). The
// rule that keeps the last service is applied in that check alone, so it has to run before this.
Outcome Catalogue::deleteItem(const QString& code, const QString& name)
{
    try {
        auto tx = db_.transaction();
        if (Outcome refused = stockLinesRefusal(code, name))
            return refused;
        db_.remove(QStringLiteral("StockLevel3"), QStringLiteral("ItemCode = ? AND ") + ownRows(), {code});
        return std::nullopt;
    } catch (const db::DbError& e) {
        return cannotDelete(e);
    }
}

QString Catalogue::deleteCategoryQuestion()
{
    return QStringLiteral("Are you sure, you want to delete this selected category?");
}

QString Catalogue::deleteItemQuestion(const QString& name) const
{
    return kind_.deleteItemQuestion + name + QLatin1Char('?');
}

} // namespace kavri::inventory
