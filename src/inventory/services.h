#pragma once

#include "inventory/catalogue.h"

namespace kavri::inventory {

// Services: catalogue rows under the built-in category 'Service'. A service
// category is a StockLevel2 row with that category, its code typed by the
// user; a service a StockLevel3 row with fixed values in every column that
// only stock needs. The services editor works through it.
class ServiceCatalogue {
public:
    explicit ServiceCatalogue(db::Db& db) : db_(db), catalogue_(db) {}

    // Saves, checking and writing in one transaction. A service category's
    // code must differ from every sub-category's, a service's from every
    // item's and service's (without regard to case).
    SaveOutcome saveCategory(bool adding, bool hasRow, const QString& code, const QString& storedCode,
                             const QString& name);
    // Of the entry only code, name, description, selling price, unit,
    // inactive and the category (subCatId) are read.
    SaveOutcome saveService(bool adding, bool hasRow, const ItemEntry& service);

    // Deletes: categoryRows and serviceRows are the rows the editor lists
    // (the service categories; the services of the shown category).
    Outcome checkDeleteCategory(int categoryRows, int serviceRows) const;
    Outcome checkDeleteService(int serviceRows, const QString& code, const QString& name) const;
    Outcome deleteCategory(const QString& code);
    Outcome deleteService(const QString& code, const QString& name);
    static QString deleteCategoryQuestion();
    static QString deleteServiceQuestion(const QString& name);

    // The eighteen values a service is written with.
    static QVariantList serviceValues(const ItemEntry& service, double sellingPrice);

private:
    Outcome stockLinesRefusal(const QString& code, const QString& name) const;

    db::Db& db_;
    Catalogue catalogue_;
};

} // namespace kavri::inventory
