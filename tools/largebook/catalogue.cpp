/*
 * Fills a new book with the master data its documents draw on: brands, categories, a second store,
 * items, party accounts and financial years. Everything is computed from running numbers and the
 * options, with no randomness, so equal options give equal rows. Codes are built by formula in
 * more than one place and must agree. The item codes and party accounts returned are the ones a
 * caller can pick from.
 */
#include "catalogue.h"

#include "shell/appstate.h"
#include "shell/financialyearsmodel.h"

#include <stdexcept>

namespace kavri::largebook {

namespace {

QString twoDigits(int i)
{
    return QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
}

void addCategories(db::Db& db)
{
    QList<QVariantList> brands, categories, subCategories;
    // Brand ids run from 2 to 21, the same span itemRow reaches with 2 + i % 20.
    for (int i = 1; i <= 20; ++i)
        brands << QVariantList{i + 1, QStringLiteral("Brand %1").arg(i)};
    for (int c = 0; c < 10; ++c) {
        categories << QVariantList{QStringLiteral("C%1").arg(c), QStringLiteral("Category %1").arg(c)};
        // itemRow builds these codes again from an item's number, so a change of format or count
        // belongs in both.
        for (int s = 0; s < 10; ++s)
            subCategories << QVariantList{QStringLiteral("C%1%2").arg(c).arg(twoDigits(s)),
                                          QStringLiteral("Sub-category %1").arg(c * 10 + s), QStringLiteral("C%1").arg(c)};
    }
    // The Service category this row refers to is not among those added here.
    subCategories << QVariantList{QStringLiteral("Repairs"), QStringLiteral("Repairs"), QStringLiteral("Service")};
    db.insertRows(QStringLiteral("Brands"), {"BrandID", "BrandName"}, brands);
    db.insertRows(QStringLiteral("StockLevel1"), {"CatID", "CatName"}, categories);
    db.insertRows(QStringLiteral("StockLevel2"), {"SubCatID", "SubCatName", "CatID"}, subCategories);
    db.insert(QStringLiteral("StockLocation"), {"LocationID", "LocationName", "Description"},
              {2, QStringLiteral("Yard"), QStringLiteral("Second store")});
}

QString itemCode(int i)
{
    return QStringLiteral("IT%1").arg(i, 5, 10, QLatin1Char('0'));
}

// Item i: the first ones weighted-average cost, the 200 before the services
// a manual cost of 7, the last 100 services; one in fifty inactive.
QVariantList itemRow(int i, int items)
{
    // With 400 items, 1 to 100 get valuation type 1, 101 to 300 type 0, and 301 to 400 are
    // services. Item 237 falls in C7 and sub-category C703, sells at 67 and is bought at 46.9.
    const bool service = i > items - 100;
    const QString category = service ? QStringLiteral("Service") : QStringLiteral("C%1").arg(i % 10);
    const QString sub = service ? QStringLiteral("Repairs") : category + twoDigits((i / 10) % 10);
    const double price = 10 + i % 90;
    return {itemCode(i), QStringLiteral("Item %1").arg(i), QStringLiteral("pcs"), i % 100, i % 50 == 0 ? 1 : 0,
            price, std::round(price * 70) / 100.0, 2 + i % 20, QStringLiteral("R%1").arg(i % 40),
            i <= items - 300 ? 1 : 0, 7, category, sub};
}

} // namespace

QStringList addCatalogue(db::Db& db, const Options& options)
{
    addCategories(db);
    QList<QVariantList> rows;
    QStringList goods;
    for (int i = 1; i <= options.items; ++i) {
        rows << itemRow(i, options.items);
        // Services and inactive items are stored but not offered to documents: 400 items leave 294
        // goods.
        if (i <= options.items - 100 && i % 50 != 0)
            goods << itemCode(i);
    }
    db.insertRows(QStringLiteral("StockLevel3"),
                  {"ItemCode", "ItemName", "Unit", "ReorderLevel", "Status", "SellingPrice", "PurchasePrice", "BrandID",
                   "Rack", "ValuationType", "ValuationCost2", "CatID", "SubCatID"},
                  rows);
    if (goods.isEmpty())
        throw std::invalid_argument("the book needs more than 100 items");
    return goods;
}

Choices addParties(db::Db& db, const Options& options)
{
    Choices c;
    // Integer division: 40 parties make 24 customers and 16 suppliers. Each side gets at least
    // one, so 0 or 1 parties still make two accounts.
    const int customers = std::max(1, options.parties * 3 / 5);
    const int suppliers = std::max(1, options.parties - customers);
    QList<QVariantList> rows;
    for (int i = 0; i < customers; ++i) {
        c.customers << 12001002 + i;
        rows << QVariantList{12001002 + i, QStringLiteral("Customer %1").arg(i + 1), 120, 12001};
    }
    for (int i = 0; i < suppliers; ++i) {
        c.suppliers << 21001002 + i;
        rows << QVariantList{21001002 + i, QStringLiteral("Supplier %1").arg(i + 1), 210, 21001};
    }
    // The bank account is stored with the parties but not returned among the choices.
    rows << QVariantList{11001002, QStringLiteral("City Bank"), 110, 11001};
    db.insertRows(QStringLiteral("AccLevel3"), {"AccCode", "AccName", "Level1ID", "Level2ID"}, rows);
    c.lines = options.lines;
    return c;
}

QDate yearStart(int fyid)
{
    return QDate(FirstYear + fyid - 1, 7, 1);
}

QDate yearEnd(int fyid)
{
    // The day before the next year starts, so years adjoin without gap or overlap.
    return yearStart(fyid + 1).addDays(-1);
}

void addYears(db::Db& db, const shell::AppState& state, const Options& options)
{
    shell::FinancialYearsModel years(db, state);
    // Starts at 2, as year 1 is not saved here; a refusal by the model stops the fill with its
    // text.
    for (int fyid = 2; fyid <= options.years; ++fyid)
        if (const Outcome refused = years.save(fyid, yearStart(fyid), yearEnd(fyid), true))
            throw std::runtime_error(qPrintable(refused->text));
}

} // namespace kavri::largebook
