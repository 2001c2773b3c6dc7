/*
 * Works out the opening, in, out and closing quantities of items over a period, with their value
 * at cost, and shapes them for the grid and the print. refresh takes the stock sums before the
 * first day and through the last day, and gets the movement as their difference. It keeps the
 * rows, the total and the request; printRows, groupedRows and the heading lines read these, so
 * refresh has to run before them. check belongs before refresh, which puts a default in place of a
 * missing choice.
 */
#include "reports/stock/stockbalances.h"

#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "platform/shaping/shape.h"
#include "reports/common/reportsql.h"
#include "shell/appstate.h"
#include "shell/keptsums.h"

#include <QSet>

namespace kavri::reports {

namespace {

// refresh adds its values by position, so this order and the one in its addRow call have to stay
// the same. CatID and SubCatID are not grid columns; groupedRows needs them to place an item under
// its headings.
const QStringList BalanceColumns = {"ItemCode", "ItemName", "CatID", "SubCatID", "OpBal", "QtyIn", "QtyOut",
                                    "ClBal", "Unit", "ValuationCost2", "ItemValues"};


// A null category counts as not a service, where a bare comparison would drop the row. The column
// name is pasted into the SQL as it is, so it has to come from the code and not from typed text.
QString notService(const QString& column)
{
    return QStringLiteral("COALESCE(lower(%1), '') <> 'service'").arg(column);
}

} // namespace

// The row set has its columns from the start, so a reader that comes before the first refresh
// finds an empty list.
StockBalances::StockBalances(db::Db& db, const shell::AppState& state)
    : db_(db), state_(state), rows_(BalanceColumns)
{
}

const QList<Column>& StockBalances::columns()
{
    // The field names have to be found in BalanceColumns. The grid headings are padded with blanks
    // for their place on screen, while the sheet takes its own heading and width.
    static const QList<Column> columns = {
        sheetColumn(textColumn(QStringLiteral("ItemCode"), QStringLiteral("       Item Code"), 1425, ColumnAlign::Centre),
                    QStringLiteral("Item Code"), 10),
        sheetColumn(textColumn(QStringLiteral("ItemName"), QStringLiteral(" Item Name"), 4095),
                    QStringLiteral("Item Name"), 40),
        sheetColumn(amountColumn(QStringLiteral("OpBal"), QStringLiteral(" Opening Balance"), 1500),
                    QStringLiteral("Opening Balance"), 12),
        sheetColumn(amountColumn(QStringLiteral("QtyIn"), QStringLiteral("   Quantity In"), 1200),
                    QStringLiteral("Quantity In"), 12),
        sheetColumn(amountColumn(QStringLiteral("QtyOut"), QStringLiteral(" Quantity Out"), 1200),
                    QStringLiteral("Quantity Out"), 12),
        sheetColumn(amountColumn(QStringLiteral("ClBal"), QStringLiteral(" Closing Balance"), 1500),
                    QStringLiteral("Closing Balance"), 12),
        sheetColumn(textColumn(QStringLiteral("Unit"), QStringLiteral("  Unit"), 600, ColumnAlign::Centre),
                    QStringLiteral("Unit"), 12),
        sheetColumn(amountColumn(QStringLiteral("ValuationCost2"), QStringLiteral("        Cost"), 1305),
                    QStringLiteral("Cost"), 12),
        sheetColumn(amountColumn(QStringLiteral("ItemValues"), QStringLiteral("          Value"), 1500, true),
                    QStringLiteral("Value"), 12),
    };
    return columns;
}

// Tests run from the item selection to the brand and then the location, and the first that fails
// is returned. Brand and location are tested whatever the selection is.
std::optional<StockBalances::Refusal> StockBalances::check(const Request& r, Command command)
{
    const bool print = command == Command::Print;
    const auto refuse = [](const QString& title, const QString& text, Control control) {
        return Refusal{{title, text}, control};
    };
    if (r.selection == Selection::Category) {
        // A print needs the main category even with the sub-category ticked, because groupedRows
        // starts from the chosen category. For viewing, a ticked sub-category is enough, as
        // refresh then filters by it alone.
        if ((print || !r.subCategoryTicked) && !r.category)
            return refuse(QStringLiteral("Select Category"),
                          print ? QStringLiteral("Select an inventory category to print balances.")
                                : QStringLiteral("Select an inventory category to view balances."),
                          Control::Category);
        if (!print && r.subCategoryTicked && !r.subCategory)
            return refuse(QStringLiteral("Select Sub Inventory Category"),
                          QStringLiteral("Select sub inventory category to view balances."), Control::SubCategory);
    }
    if (r.selection == Selection::Range) {
        if (r.codeFrom.isEmpty())
            return refuse(QStringLiteral("Select Item Code"), QStringLiteral("Select item code to start from."),
                          Control::CodeFrom);
        if (r.codeTo.isEmpty())
            return refuse(QStringLiteral("Select Item Code"), QStringLiteral("Select item code to end at."),
                          Control::CodeTo);
        // Codes are compared as text without letter case, as the range condition in refresh does.
        // From B9 to B10 is refused, since "b9" sorts after "b10"; two equal codes pass and ask
        // for a single item.
        if (r.codeFrom.toLower() > r.codeTo.toLower())
            return refuse(QStringLiteral("Select Item Code"),
                          QStringLiteral("The item code to start from comes after the item code to end at."),
                          Control::CodeFrom);
    }
    if (r.brandTicked && !r.brand)
        return refuse(QStringLiteral("Select Brand Name"),
                      print ? QStringLiteral("Select brand name to print balances.")
                            : QStringLiteral("Select brand name to view balances."),
                      Control::Brand);
    if (r.locationTicked && !r.location)
        return refuse(QStringLiteral("Select Location"), QStringLiteral("Select a correct location of inventory."),
                      Control::None);
    return std::nullopt;
}

void StockBalances::refresh(const Request& request)
{
    // Kept so that the print and its heading lines describe the rows now held, even if the choices
    // on the form have changed since.
    request_ = request;
    // The items: by the selection, and by the brand when one is chosen.
    QString items;
    QVariantList itemParams;
    switch (request.selection) {
    case Selection::All:
        items = notService(QStringLiteral("i.CatID"));
        break;
    case Selection::Category:
        if (request.subCategoryTicked) {
            items = db::sql::textEquals(QStringLiteral("i.SubCatID"));
            itemParams << request.subCategory.value_or(QString());
        } else {
            items = db::sql::textEquals(QStringLiteral("i.CatID"));
            itemParams << request.category.value_or(QString());
        }
        // Services stay out even when the chosen category or sub-category holds them.
        items += QStringLiteral(" AND ") + notService(QStringLiteral("i.CatID"));
        break;
    case Selection::Range:
        items = QStringLiteral("lower(i.ItemCode) >= lower(?) AND lower(i.ItemCode) <= lower(?) AND ")
                + notService(QStringLiteral("i.CatID"));
        itemParams << request.codeFrom << request.codeTo;
        break;
    }
    // The brand narrows whichever selection was made. Its value is added after the selection's
    // values because its question mark comes after theirs.
    if (request.brandTicked) {
        items += QStringLiteral(" AND i.BrandID = ?");
        itemParams << request.brand.value_or(0);
    }
    // Each item's sums before two bounds, at the chosen location or at all.
    const QString location = request.locationTicked ? QStringLiteral("LocationID = ?") : QString();
    const QVariantList locationParams =
        request.locationTicked ? QVariantList{request.location.value_or(0)} : QVariantList{};
    // Opening rows fill OIn and OOut and leave zeros in the other pair; closing rows do the
    // reverse. Summing the two sets together then gives one row per item with both pairs. The
    // names come from this first half of the union, so the closing lists need none but have to
    // keep the order.
    const QString opening = shell::stockBefore(
        QStringLiteral("ItemCode, QtyIn AS OIn, QtyOut AS OOut, 0 AS CIn, 0 AS COut"),
        QStringLiteral("ItemCode, COALESCE(StockIn, 0), COALESCE(StockOut, 0), 0, 0"), location);
    const QString closing = shell::stockBefore(QStringLiteral("ItemCode, 0, 0, QtyIn, QtyOut"),
                                               QStringLiteral("ItemCode, 0, 0, COALESCE(StockIn, 0), COALESCE(StockOut, 0)"),
                                               location);
    // With 10 in and 4 out before the period, and 25 in and 9 out through its last day, OpBal is
    // 6, QtyIn 15, QtyOut 5 and ClBal 16, which is 6 + 15 - 5. UNION ALL matters: a plain UNION
    // would merge equal rows and lose quantities. An item with no stock movement up to the last
    // day has no sums and so no row.
    const QString sql = QStringLiteral(
        "SELECT s.ItemCode, i.ItemName, i.CatID, i.SubCatID, s.OIn - s.OOut AS OpBal, s.CIn - s.OIn AS QtyIn,"
        " s.COut - s.OOut AS QtyOut, s.CIn - s.COut AS ClBal, i.Unit, i.ValuationCost2"
        " FROM (SELECT g.ItemCode, SUM(g.OIn) AS OIn, SUM(g.OOut) AS OOut, SUM(g.CIn) AS CIn, SUM(g.COut) AS COut"
        " FROM (%1 UNION ALL %2) g GROUP BY g.ItemCode) s"
        " %3 WHERE %4 ORDER BY s.ItemCode")
                              .arg(opening, closing,
                                   masterJoin(Master::Item, QStringLiteral("i"), QStringLiteral("s.ItemCode")), items);
    const int year = state_.CurrentFYID;
    // The bound values follow the text: opening sums, closing sums, then the item condition. The
    // location is bound in both sums, since a location in one alone would make their difference
    // meaningless.
    const db::RowSet sums = db_.rows(
        sql, shell::atParams(year, shell::MonthSplit::at(DateBounds::before(request.from)), locationParams)
                 + shell::atParams(year, shell::MonthSplit::at(DateBounds::through(request.to)), locationParams)
                 + itemParams);

    rows_ = db::RowSet(BalanceColumns);
    double total = 0;
    for (int i = 0; i < sums.count(); ++i) {
        // Rounding comes before the test below, so that it judges the quantities as they will be
        // listed and not the tiny remainders of floating-point sums.
        const double opBal = roundMoney(sums.value(i, u"OpBal").toDouble());
        const double qtyIn = roundMoney(sums.value(i, u"QtyIn").toDouble());
        const double qtyOut = roundMoney(sums.value(i, u"QtyOut").toDouble());
        const double clBal = roundMoney(sums.value(i, u"ClBal").toDouble());
        if (!anythingToShow({opBal, qtyIn, qtyOut, clBal}))
            continue;
        // A null cost counts as 0 in the value but stays null in its own column. The value is
        // taken from the rounded closing quantity: 16 at 2.50 gives 40.
        const QVariant cost = sums.value(i, u"ValuationCost2");
        const double value = roundMoney(clBal * cost.toDouble());
        rows_.addRow({sums.value(i, u"ItemCode"), sums.value(i, u"ItemName"), sums.value(i, u"CatID"),
                      sums.value(i, u"SubCatID"), opBal, qtyIn, qtyOut, clBal, sums.value(i, u"Unit"), cost, value});
        total += value;
    }
    // The total adds up the rounded values, so it agrees with the listed column; the last rounding
    // removes what the additions themselves left over.
    totalValue_ = roundMoney(total);
    rows_.acceptChanges();
    rows_.moveFirst();
}

QString StockBalances::totalText(double value)
{
    return fmt::number(value, fmt::BoxAmount);
}

// The layout has to suit the shape of the rows: printRows chooses between nested and flat rows
// through printsGrouped, and the grouped argument here has to say the same.
QString StockBalances::printLayout(bool values, bool grouped)
{
    if (grouped)
        return values ? QStringLiteral("StockBalRpt2") : QStringLiteral("StockBalRpt");
    return values ? QStringLiteral("StockBalRptRange2") : QStringLiteral("StockBalRptRange");
}

db::RowSet StockBalances::printRows() const
{
    // The print moves through a copy, so the position in the rows the grid shows is left alone.
    db::RowSet rows = rows_.clone();
    rows.moveFirst();
    return printsGrouped() ? groupedRows() : rows;
}

// The items under their sub-category under their category: every category
// of the selection (all but the services, or the chosen one), each with its
// sub-categories (all, or the chosen one), each holding its listed items. A
// listed item whose sub-category or category is not in the catalogue still
// prints, under a heading of its own codes.
db::RowSet StockBalances::groupedRows() const
{
    // Headings come from the catalogue and not from the listed items, so a category without any
    // listed item still gets one. The join leaves out a sub-category whose category row is gone;
    // the loop further down adds it back when a listed item needs it.
    QString categories = QStringLiteral("SELECT CatID, CatName FROM StockLevel1 WHERE ") + notService(QStringLiteral("CatID"));
    QString subCategories = QStringLiteral("SELECT s.SubCatID, s.SubCatName, s.CatID FROM StockLevel2 s"
                                           " JOIN StockLevel1 c ON c.CatID = s.CatID WHERE ")
                            + notService(QStringLiteral("c.CatID"));
    QVariantList catParams, subParams;
    // The category limits both queries, and the ticked sub-category limits the second one further.
    // Conditions and values are added in step, which keeps the question marks and the bound lists
    // in the same order.
    if (request_.selection == Selection::Category) {
        categories += QStringLiteral(" AND ") + db::sql::textEquals(QStringLiteral("CatID"));
        catParams << request_.category.value_or(QString());
        subCategories += QStringLiteral(" AND ") + db::sql::textEquals(QStringLiteral("c.CatID"));
        subParams << request_.category.value_or(QString());
        if (request_.subCategoryTicked) {
            subCategories += QStringLiteral(" AND ") + db::sql::textEquals(QStringLiteral("s.SubCatID"));
            subParams << request_.subCategory.value_or(QString());
        }
    }
    db::RowSet level1 = db_.rows(categories + QStringLiteral(" ORDER BY CatID"), catParams);
    db::RowSet level2 = db_.rows(subCategories + QStringLiteral(" ORDER BY s.SubCatID"), subParams);
    // These sets hold the codes that already have a heading. They compare exactly, letter case
    // included.
    QSet<QString> cats, subs;
    for (int i = 0; i < level1.count(); ++i)
        cats.insert(level1.value(i, u"CatID").toString());
    for (int i = 0; i < level2.count(); ++i)
        subs.insert(level2.value(i, u"SubCatID").toString());
    for (int i = 0; i < rows_.count(); ++i) {
        const QString cat = rows_.value(i, u"CatID").toString();
        const QString sub = rows_.value(i, u"SubCatID").toString();
        // Noting the code in the set first means that a second item with the same unknown code
        // does not add the heading again. The added headings have a blank name and come after the
        // sorted ones.
        if (!cats.contains(cat)) {
            cats.insert(cat);
            level1.addRow({cat, QString()});
        }
        // The test is on the sub-category code alone: where the catalogue has it, the item prints
        // under the category the catalogue gives, even if the item's own CatID differs.
        if (!subs.contains(sub)) {
            subs.insert(sub);
            level2.addRow({sub, QString(), cat});
        }
    }
    level1.acceptChanges();
    level2.acceptChanges();
    db::RowSet items = rows_.clone();
    // Built from the bottom up: the sub-categories have to hold their items before they are
    // themselves placed under the categories.
    const db::RowSet withItems =
        shaping::attach(level2, QStringLiteral("level3"), QStringLiteral("SubCatID"), items, QStringLiteral("SubCatID"));
    return shaping::attach(level1, QStringLiteral("level2"), QStringLiteral("CatID"), withItems, QStringLiteral("CatID"));
}

// Both dates come from the request of the last refresh, as do the brand and location names in the
// two lines after this one.
QString StockBalances::printPeriodLine() const
{
    return QStringLiteral("From  ") + fmt::date(request_.from, fmt::PrintDate) + QStringLiteral("  To  ")
           + fmt::date(request_.to, fmt::PrintDate);
}

QString StockBalances::brandLine() const
{
    return request_.brandTicked ? QStringLiteral("Brand: ") + request_.brandName : QStringLiteral("All Brands");
}

QString StockBalances::locationLine() const
{
    return request_.locationTicked ? QStringLiteral("Inventory Location: ") + request_.locationName
                                   : QStringLiteral("All Inventory Locations");
}

} // namespace kavri::reports
