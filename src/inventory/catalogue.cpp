#include "inventory/catalogue.h"

#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "platform/core/money.h"

namespace kavri::inventory {

namespace {

Refusal cannotSave(const QString& text, Box box)
{
    return {{QStringLiteral("Cannot Save"), text}, box};
}

const QString CategoryTaken = QStringLiteral("A category is already present with the same code. Give a different code.");
const QString SubCategoryTaken =
    QStringLiteral("A sub category is already present with the same code. Give a different code.");
const QString ItemTaken =
    QStringLiteral("An item is already present with the same item code. Give a different item code.");

// Whether a row of the table other than the one stored under storedCode has
// the code, without regard to case.
bool codeTaken(const db::Db& db, const QString& table, const QString& column, const QString& code,
               const QString& storedCode)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, db::sql::textEquals(column));
    QVariantList params{code};
    if (!storedCode.isEmpty()) {
        sql += QStringLiteral(" AND %1 <> ?").arg(column);
        params << storedCode;
    }
    return db.scalar(sql, params).toInt() > 0;
}

// The typed numbers of an item, checked in the order of the save.
struct ItemNumbers {
    double purchase = 0;
    double selling = 0;
    double reorder = 0;
    double cost = 0;
};

} // namespace

QString isServiceSql(const QString& alias)
{
    return QStringLiteral("lower(%1CatID) = 'service'").arg(alias);
}

QString notServiceSql(const QString& alias)
{
    return QStringLiteral("lower(%1CatID) <> 'service'").arg(alias);
}

QStringList ItemEntry::columns()
{
    return {QStringLiteral("ItemCode"),       QStringLiteral("ItemName"),      QStringLiteral("Description"),
            QStringLiteral("BrandID"),        QStringLiteral("Rack"),          QStringLiteral("PurchasePrice"),
            QStringLiteral("SellingPrice"),   QStringLiteral("sellingprice2"), QStringLiteral("sellingprice3"),
            QStringLiteral("PackPcs"),        QStringLiteral("Unit"),          QStringLiteral("ReorderLevel"),
            QStringLiteral("valuationCost1"), QStringLiteral("ValuationCost2"), QStringLiteral("ValuationType"),
            QStringLiteral("Status"),         QStringLiteral("CatID"),         QStringLiteral("SubCatID")};
}

ItemEntry newItemEntry(const QString& catId, const QString& subCatId)
{
    ItemEntry e;
    e.brandId = 1;
    e.purchasePrice = e.sellingPrice = e.reorderLevel = e.valuationCost = QStringLiteral("0.00");
    e.unit = QStringLiteral("Pcs");
    e.weightedAverage = true;
    e.inactive = false;
    e.catId = catId;
    e.subCatId = subCatId;
    return e;
}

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
    return catId + QStringLiteral("%1").arg(serial.toInt() + 1, 2, 10, QLatin1Char('0'));
}

bool Catalogue::categoryCodeTaken(const QString& code, const QString& storedCode) const
{
    return codeTaken(db_, QStringLiteral("StockLevel1"), QStringLiteral("CatID"), code, storedCode);
}

bool Catalogue::subCategoryCodeTaken(const QString& code, const QString& storedCode) const
{
    return codeTaken(db_, QStringLiteral("StockLevel2"), QStringLiteral("SubCatID"), code, storedCode);
}

bool Catalogue::itemCodeTaken(const QString& code, const QString& storedCode) const
{
    return codeTaken(db_, QStringLiteral("StockLevel3"), QStringLiteral("ItemCode"), code, storedCode);
}

bool Catalogue::hasStockLines(const QString& itemCode) const
{
    return db_.scalar(QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM StockFlow WHERE ItemCode = ?)"
                                     " THEN 1 ELSE 0 END"),
                      {itemCode})
               .toInt()
        == 1;
}

SaveOutcome Catalogue::saveCategory(bool adding, bool hasRow, const QString& code, const QString& storedCode,
                                    const QString& name)
{
    if (!hasRow && !adding)
        return cannotSave(AddFirst, Box::CategoryCode);
    if (code.isEmpty())
        return cannotSave(QStringLiteral("Enter category code to save."), Box::CategoryCode);
    if (name.isEmpty())
        return cannotSave(QStringLiteral("Enter inventory category name to save."), Box::CategoryName);
    try {
        auto tx = db_.transaction();
        if (categoryCodeTaken(code, adding ? QString() : storedCode))
            return cannotSave(CategoryTaken, Box::CategoryCode);
        const QStringList cols = {QStringLiteral("CatID"), QStringLiteral("CatName")};
        if (adding)
            db_.insert(QStringLiteral("StockLevel1"), cols, {code, name});
        else
            db_.update(QStringLiteral("StockLevel1"), cols, {code, name}, QStringLiteral("CatID = ?"), {storedCode});
    } catch (const db::DbError& e) {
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
        return cannotSave(AddFirst, Box::SubCategoryName);
    if (code.isEmpty())
        return cannotSave(QStringLiteral("You have added maximum number of sub categories in the selected main category."),
                          Box::SubCategoryCode);
    if (name.isEmpty())
        return cannotSave(QStringLiteral("Enter sub inventory category name to save."), Box::SubCategoryName);
    try {
        auto tx = db_.transaction();
        if (subCategoryCodeTaken(code, adding ? QString() : storedCode))
            return cannotSave(SubCategoryTaken, Box::SubCategoryCode);
        const QStringList cols = {QStringLiteral("SubCatID"), QStringLiteral("SubCatName"), QStringLiteral("CatID")};
        if (adding)
            db_.insert(QStringLiteral("StockLevel2"), cols, {code, name, catId});
        else
            db_.update(QStringLiteral("StockLevel2"), cols, {code, name, catId}, QStringLiteral("SubCatID = ?"),
                       {storedCode});
    } catch (const db::DbError& e) {
        if (e.isUniqueViolation())
            return cannotSave(SubCategoryTaken, Box::SubCategoryCode);
        return Refusal{kavri::cannotSave(e), Box::None};
    }
    return std::nullopt;
}

namespace {

// Checks 4 to 10 of an item save, which need no database.
SaveOutcome checkItemBoxes(const ItemEntry& item, ItemNumbers& n)
{
    bool ok = false;
    if (item.name.isEmpty())
        return cannotSave(QStringLiteral("Enter item name to save."), Box::ItemName);
    if (item.brandId.isNull())
        return cannotSave(QStringLiteral("Select correct brand name."), Box::Brand);
    n.purchase = parseAmount(item.purchasePrice, &ok);
    if (!ok)
        return cannotSave(QStringLiteral("Enter a numeric purchase price."), Box::PurchasePrice);
    n.selling = parseAmount(item.sellingPrice, &ok);
    if (!ok)
        return cannotSave(QStringLiteral("Enter a numeric selling price."), Box::SellingPrice);
    if (item.unit.isEmpty())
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
    const double selling = roundMoney(n.selling);
    const double cost = roundMoney(n.cost);
    return {item.code,          item.name,  item.description, item.brandId,        item.rack,
            roundMoney(n.purchase), selling, selling,         selling,             1,
            item.unit,          roundMoney(n.reorder), cost, cost,                 item.weightedAverage ? 1 : 0,
            item.inactive ? 1 : 0, item.catId, item.subCatId};
}

} // namespace

void Catalogue::writeItem(bool adding, const QString& storedCode, const QVariantList& values)
{
    if (adding)
        db_.insert(QStringLiteral("StockLevel3"), ItemEntry::columns(), values);
    else
        db_.update(QStringLiteral("StockLevel3"), ItemEntry::columns(), values, QStringLiteral("ItemCode = ?"),
                   {storedCode});
}

SaveOutcome Catalogue::saveItem(bool adding, bool hasRow, const ItemEntry& item)
{
    if (!hasRow && !adding)
        return cannotSave(AddFirst, Box::None);
    if (item.code.isEmpty())
        return cannotSave(QStringLiteral("Enter item code to save."), Box::ItemCode);
    try {
        auto tx = db_.transaction();
        if (itemCodeTaken(item.code, adding ? QString() : item.storedCode))
            return cannotSave(ItemTaken, Box::ItemCode);
        // Item lines name the item by its code; a code they use stays.
        if (!adding && item.code != item.storedCode && hasStockLines(item.storedCode))
            return cannotSave(QStringLiteral("There have been ledger entries recorded for the selected item, %1. "
                                             "Its item code cannot be changed.")
                                  .arg(item.name),
                              Box::ItemCode);
        ItemNumbers numbers;
        if (SaveOutcome refused = checkItemBoxes(item, numbers))
            return refused;
        writeItem(adding, item.storedCode, itemValues(item, numbers));
    } catch (const db::DbError& e) {
        if (e.isUniqueViolation())
            return cannotSave(ItemTaken, Box::ItemCode);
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

Outcome Catalogue::checkDeleteSubCategory(bool hasRow, const QString& subCatId) const
{
    if (!hasRow)
        return Failure{QStringLiteral("No Sub Category"), QStringLiteral("There is no sub categories to be deleted.")};
    if (db_.scalar(QStringLiteral("SELECT COUNT(*) FROM StockLevel3 WHERE SubCatID = ?"), {subCatId}).toInt() > 0)
        return cannotDelete(QStringLiteral("There have been items present in this sub category. "
                                           "Delete them before deleting it."));
    return std::nullopt;
}

Outcome Catalogue::checkDeleteItem(bool hasRow, const QString& code, const QString& name) const
{
    if (!hasRow)
        return Failure{QStringLiteral("No Item Found"), QStringLiteral("There is no inventory item to be deleted.")};
    if (hasStockLines(code))
        return cannotDelete(QStringLiteral("There have been ledger entries recorded for the selected item, ") + name
                            + QLatin1Char('.'));
    return std::nullopt;
}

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

Outcome Catalogue::deleteSubCategory(const QString& subCatId)
{
    try {
        auto tx = db_.transaction();
        if (Outcome refused = checkDeleteSubCategory(true, subCatId))
            return refused;
        db_.remove(QStringLiteral("StockLevel2"), QStringLiteral("SubCatID = ?"), {subCatId});
        return std::nullopt;
    } catch (const db::DbError& e) {
        return cannotDelete(e);
    }
}

Outcome Catalogue::deleteItem(const QString& code, const QString& name)
{
    try {
        auto tx = db_.transaction();
        if (Outcome refused = checkDeleteItem(true, code, name))
            return refused;
        db_.remove(QStringLiteral("StockLevel3"), QStringLiteral("ItemCode = ?"), {code});
        return std::nullopt;
    } catch (const db::DbError& e) {
        return cannotDelete(e);
    }
}

QString Catalogue::deleteCategoryQuestion()
{
    return QStringLiteral("Are you sure, you want to delete this selected category?");
}

QString Catalogue::deleteSubCategoryQuestion()
{
    return QStringLiteral("Are you sure, you want to delete this selected sub category?");
}

QString Catalogue::deleteItemQuestion(const QString& name)
{
    return QStringLiteral("Are you sure, you want to delete this selected inventory item, ") + name
           + QLatin1Char('?');
}

} // namespace kavri::inventory
