/*
 * Checks and carries out the saves and deletes of service categories (StockLevel2) and services
 * (StockLevel3). A save runs its checks one after another and returns the first refusal, together
 * with the box it concerns; an empty result means that nothing was refused. A delete has two
 * stages: the checkDelete methods judge by the rows the editor lists, and the delete methods ask
 * the database again, since it may have changed in between. Database errors are caught here and
 * come back as refusals too.
 */
#include "inventory/services.h"

#include "platform/db/db.h"
#include "platform/core/money.h"

namespace kavri::inventory {

namespace {

// Hides kavri::cannotSave inside this namespace, so the handlers below must call that one by its
// qualified name.
Refusal cannotSave(const QString& text, Box box)
{
    return {{QStringLiteral("Cannot Save"), text}, box};
}

const QString CategoryTaken = QStringLiteral("A category is already present with the same code. Give a different code.");
const QString ServiceTaken =
    QStringLiteral("A service is already present with the same service code. Give a different service code.");

} // namespace

SaveOutcome ServiceCatalogue::saveCategory(bool adding, bool hasRow, const QString& code, const QString& storedCode,
                                           const QString& name)
{
    // With no row and no adding there is nothing to update, so Add has to come first.
    if (!hasRow && !adding)
        return cannotSave(AddFirst, Box::None);
    if (code.isEmpty())
        return cannotSave(QStringLiteral("Enter sub inventory category code to save."), Box::SubCategoryCode);
    if (name.isEmpty())
        return cannotSave(QStringLiteral("Enter sub inventory category name to save."), Box::SubCategoryName);
    try {
        auto tx = db_.transaction();
        if (catalogue_.subCategoryCodeTaken(code, adding ? QString() : storedCode))
            return cannotSave(CategoryTaken, Box::SubCategoryCode);
        // SubCatID is among the columns written, so an edit can change the code. The row is
        // therefore looked up by storedCode, not by the new code.
        const QStringList cols = {QStringLiteral("SubCatID"), QStringLiteral("SubCatName"), QStringLiteral("CatID")};
        const QVariantList values = {code, name, ServiceCategory};
        if (adding)
            db_.insert(QStringLiteral("StockLevel2"), cols, values);
        else
            db_.update(QStringLiteral("StockLevel2"), cols, values, QStringLiteral("SubCatID = ?"), {storedCode});
    } catch (const db::DbError& e) {
        // Another user can store the same code between the check and the write. The unique key
        // then refuses this one, and the user reads the same message as from the check.
        if (e.isUniqueViolation())
            return cannotSave(CategoryTaken, Box::SubCategoryCode);
        return Refusal{kavri::cannotSave(e), Box::None};
    }
    return std::nullopt;
}

// The values carry no column names, so their order is what matters to writeItem: adding, dropping
// or moving one here must go with the same change there.
QVariantList ServiceCatalogue::serviceValues(const ItemEntry& service, double sellingPrice)
{
    // Rounded once, before it is repeated, so that the three price values are equal.
    const double price = roundMoney(sellingPrice);
    return {service.code, service.name, service.description, 1, QString(), 0.0, price, price, price, 1,
            service.unit, 0.0, 0.0, 0.0, 1, service.inactive ? 1 : 0, ServiceCategory, service.subCatId};
}

SaveOutcome ServiceCatalogue::saveService(bool adding, bool hasRow, const ItemEntry& service)
{
    if (!hasRow && !adding)
        return cannotSave(AddFirst, Box::None);
    if (service.code.isEmpty())
        return cannotSave(QStringLiteral("Enter service code to save."), Box::ItemCode);
    try {
        auto tx = db_.transaction();
        if (catalogue_.itemCodeTaken(service.code, adding ? QString() : service.storedCode))
            return cannotSave(ServiceTaken, Box::ItemCode);
        // Item lines name the service by its code; a code they use stays.
        if (!adding && service.code != service.storedCode && catalogue_.hasStockLines(service.storedCode))
            return cannotSave(QStringLiteral("There have been ledger entries recorded for the selected service, %1. "
                                             "Its service code cannot be changed.")
                                  .arg(service.name),
                              Box::ItemCode);
        if (service.name.isEmpty())
            return cannotSave(QStringLiteral("Enter service name to save."), Box::ItemName);
        // The flag, not the number, decides whether the text was an amount, so a price of 0 is
        // accepted.
        bool ok = false;
        const double price = parseAmount(service.sellingPrice, &ok);
        if (!ok)
            return cannotSave(QStringLiteral("Enter a numeric selling price."), Box::SellingPrice);
        catalogue_.writeItem(adding, service.storedCode, serviceValues(service, price));
    } catch (const db::DbError& e) {
        if (e.isUniqueViolation())
            return cannotSave(ServiceTaken, Box::ItemCode);
        return Refusal{kavri::cannotSave(e), Box::None};
    }
    return std::nullopt;
}

// The order decides the message: a single category that still has 3 services is refused as the
// only one, not for its services.
Outcome ServiceCatalogue::checkDeleteCategory(int categoryRows, int serviceRows) const
{
    if (categoryRows == 0)
        return Failure{QStringLiteral("No Sub Category"), QStringLiteral("There is no sub categories to be deleted.")};
    if (categoryRows == 1)
        return cannotDelete(QStringLiteral("The only service category cannot be deleted."));
    if (serviceRows > 0)
        return cannotDelete(QStringLiteral("There have been service present in this category. "
                                           "Delete them before deleting it."));
    return std::nullopt;
}

// Used twice for a service: by checkDeleteService before the delete, and by deleteService inside
// its transaction, so both give the same words.
Outcome ServiceCatalogue::stockLinesRefusal(const QString& code, const QString& name) const
{
    if (catalogue_.hasStockLines(code))
        return cannotDelete(QStringLiteral("There have been ledger entries recorded for the selected service, ") + name
                            + QLatin1Char('.'));
    return std::nullopt;
}

Outcome ServiceCatalogue::checkDeleteService(int serviceRows, const QString& code, const QString& name) const
{
    if (serviceRows == 0)
        return Failure{QStringLiteral("No Item Found"), QStringLiteral("There is no inventory item to be deleted.")};
    if (serviceRows == 1)
        return cannotDelete(QStringLiteral("The only service cannot be deleted."));
    return stockLinesRefusal(code, name);
}

Outcome ServiceCatalogue::deleteCategory(const QString& code)
{
    try {
        auto tx = db_.transaction();
        // The arguments are not real counts: 2 categories get past the first two checks and 1
        // service sets off the third, which gives its message.
        if (db_.scalar(QStringLiteral("SELECT COUNT(*) FROM StockLevel3 WHERE SubCatID = ?"), {code}).toInt() > 0)
            return checkDeleteCategory(2, 1); // services were added meanwhile
        // The added condition keeps the delete to service rows, so the code of an ordinary
        // sub-category matches nothing.
        db_.remove(QStringLiteral("StockLevel2"), QStringLiteral("SubCatID = ? AND ") + isServiceSql(), {code});
        return std::nullopt;
    } catch (const db::DbError& e) {
        return cannotDelete(e);
    }
}

Outcome ServiceCatalogue::deleteService(const QString& code, const QString& name)
{
    try {
        auto tx = db_.transaction();
        // Ledger entries may have been recorded since the editor's own check.
        if (Outcome refused = stockLinesRefusal(code, name))
            return refused;
        db_.remove(QStringLiteral("StockLevel3"), QStringLiteral("ItemCode = ? AND ") + isServiceSql(), {code});
        return std::nullopt;
    } catch (const db::DbError& e) {
        return cannotDelete(e);
    }
}

QString ServiceCatalogue::deleteCategoryQuestion()
{
    return QStringLiteral("Are you sure, you want to delete this selected category?");
}

QString ServiceCatalogue::deleteServiceQuestion(const QString& name)
{
    return QStringLiteral("Are you sure, you want to delete this selected inventory service, ") + name
           + QLatin1Char('?');
}

} // namespace kavri::inventory
