/*
 * Holds the rules behind report filters, apart from any widget. One table describes each kind of
 * filter, and the list statements, the refusals and the SQL conditions are all looked up in it by
 * kind. Choices read from a panel go first through checkFilters, which finds the first one to
 * refuse, and then through filterConditions, which turns the ticked ones into SQL with bound
 * values. The rest works out report dates against the signed-in year and words them for headings.
 */
#include "reports/common/filters.h"

#include "platform/core/format.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "reports/common/reportsql.h"
#include "shell/appstate.h"

namespace kavri::reports {

namespace {

// The order of the rows is behaviour, since checkFilters walks them from the top. An empty title
// marks a kind that checkFilters passes over.
QList<FilterDescription> describeFilters()
{
    using C = FilterControl;
    using T = FilterTest;
    // Takes the parent and its fallback value last, so that rows without a parent can leave them
    // out, and puts them into the order of the struct's fields.
    const auto row = [](FilterKind kind, C control, const char* name, T test, const char* title, const char* view,
                        const char* print, const char* noun, QString list, std::optional<FilterKind> parent = {},
                        const QVariant& noParent = {}) {
        return FilterDescription{kind,
                                 control,
                                 QString::fromLatin1(name),
                                 parent,
                                 test,
                                 QString::fromLatin1(title),
                                 QString::fromLatin1(view),
                                 QString::fromLatin1(print),
                                 QString::fromLatin1(noun),
                                 std::move(list),
                                 noParent};
    };
    // One statement serves both type lists: arg(120) makes it the customers' and arg(210) the
    // suppliers'.
    const QString types = QStringLiteral("SELECT L2AccName AS Shown, Level2ID AS Kept FROM AccLevel2 WHERE TypeID = %1"
                                         " ORDER BY L2AccName, Level2ID");
    // Each list statement must name its columns Shown and Kept. Sorting by id after the name keeps
    // entries with equal names in a fixed order. A department has no id here, so its text is both
    // shown and kept, and GROUP BY lists it once however many employees share it.
    return {
        row(FilterKind::Category, C::List, "Cat", T::Text, "Invalid Category", "Select a valid item category to view report",
            "Select a valid item category to print report", "",
            QStringLiteral("SELECT CatName AS Shown, CatID AS Kept FROM StockLevel1 WHERE lower(CatID) <> 'service'"
                           " ORDER BY CatName, CatID")),
        row(FilterKind::SubCategory, C::List, "SubCat", T::Text, "Invalid Category",
            "Select a valid sub item category to view report", "Select a valid sub item category to print report", "",
            QStringLiteral("SELECT SubCatName AS Shown, SubCatID AS Kept FROM StockLevel2 WHERE %1"
                           " ORDER BY SubCatName, SubCatID")
                .arg(db::sql::textEquals(QStringLiteral("CatID"))),
            FilterKind::Category, QString()),
        row(FilterKind::CustomerType, C::FixedList, "SubList", T::Equal, "Invalid Customer Type",
            "Select a valid customer type to view report", "Select a valid customer type to view report", "",
            types.arg(120)),
        row(FilterKind::VendorType, C::FixedList, "SubList", T::Equal, "Invalid Vendor Type",
            "Select a valid vendor type to view report", "Select a valid vendor type to view report", "", types.arg(210)),
        row(FilterKind::Party, C::PartyPicker, "ACodeTxt", T::Equal, "Invalid Party", "Select a valid party to view report",
            "Select a valid party to print report", "party", {}),
        row(FilterKind::Region, C::List, "RegionList1", T::Equal, "Invalid Region", "Select a valid region to view report",
            "Select a valid region to view report", "region",
            QStringLiteral("SELECT Region1Name AS Shown, Region1ID AS Kept FROM regions1 ORDER BY Region1Name, Region1ID")),
        row(FilterKind::SubRegion, C::List, "RegionList2", T::Equal, "Invalid Region", "Select a valid region to view report",
            "Select a valid region to view report", "region",
            QStringLiteral("SELECT Region2Name AS Shown, Region2ID AS Kept FROM regions2 WHERE Region1ID = ?"
                           " ORDER BY Region2Name, Region2ID"),
            FilterKind::Region, 0),
        row(FilterKind::Sector, C::List, "SectorList", T::Equal, "Invalid Sector", "Select a valid sector to view report",
            "Select a valid sector to view report", "sector",
            QStringLiteral("SELECT SectorName AS Shown, SectorID AS Kept FROM bizsectors ORDER BY SectorName, SectorID")),
        row(FilterKind::Department, C::List, "EmpDeptt", T::Text, "Invalid Department",
            "Select a valid department to view report", "Select a valid department to view report", "department",
            QStringLiteral("SELECT Department AS Shown, Department AS Kept FROM Employees"
                           " WHERE Department IS NOT NULL GROUP BY Department ORDER BY Department")),
        row(FilterKind::Employee, C::List, "EmployeeList", T::Equal, "Invalid Employee",
            "Select a valid employee to view report", "Select a valid employee to print report", "employee",
            QStringLiteral("SELECT EmpName AS Shown, EmpID AS Kept FROM Employees ORDER BY EmpName, EmpID")),
        row(FilterKind::Location, C::List, "LocationList", T::Equal, "Invalid Location",
            "Select a correct location of inventory.", "Select a correct location of inventory.", "",
            QStringLiteral("SELECT LocationName AS Shown, LocationID AS Kept FROM StockLocation"
                           " ORDER BY LocationName, LocationID")),
        // The brand's and the account's refusals are their reports' own words.
        row(FilterKind::Brand, C::List, "SubCat", T::Equal, "", "", "", "",
            QStringLiteral("SELECT BrandName AS Shown, BrandID AS Kept FROM Brands ORDER BY BrandName, BrandID")),
        row(FilterKind::Account, C::AccountPicker, "ACodeTxt", T::Equal, "", "", "", "", {}),
        row(FilterKind::Period, C::Dates, "DateFrom", T::Period, "", "", "", "", {}),
    };
}

} // namespace

// Built on the first call and kept until the program ends, so references to its rows, such as
// those describeFilter returns, stay valid.
const QList<FilterDescription>& filterDescriptions()
{
    static const QList<FilterDescription> all = describeFilters();
    return all;
}

const FilterDescription& describeFilter(FilterKind kind)
{
    for (const FilterDescription& d : filterDescriptions())
        if (d.kind == kind)
            return d;
    // Every kind has its row (the filter tests walk them all).
    return filterDescriptions().last();
}

// The pointer leads into the caller's list and lasts only as long as that list is unchanged. If a
// kind occurs twice, the first one wins.
const Choice* choiceOf(const QList<Choice>& choices, FilterKind kind)
{
    for (const Choice& c : choices)
        if (c.kind == kind)
            return &c;
    return nullptr;
}

// Walks the table rather than the choices, so the order in which a report declares its filters
// does not matter: with an employee and a party both ticked and both invalid, the party is refused
// first.
std::optional<FilterRefusal> checkFilters(const QList<Choice>& choices, Command command)
{
    for (const FilterDescription& d : filterDescriptions()) {
        const Choice* choice = choiceOf(choices, d.kind);
        if (d.title.isEmpty() || !choice || !choice->ticked || choice->valid)
            continue;
        return FilterRefusal{{d.title, command == Command::Print ? d.print : d.view}, d.kind};
    }
    return std::nullopt;
}

// Each piece begins with " AND ", so the report's statement must already have a WHERE condition
// before it. Validity is not looked at here: a ticked choice without an entry would bind a null,
// so checkFilters has to run first. The column name goes into the text as it stands; only values
// are bound.
Condition filterConditions(const QList<Filter>& filters, const QList<Choice>& choices)
{
    Condition all;
    for (const Filter& f : filters) {
        const Choice* choice = choiceOf(choices, f.kind);
        if (f.column.isEmpty() || !choice || !choice->ticked)
            continue;
        switch (describeFilter(f.kind).test) {
        case FilterTest::Period:
            // The first test includes its bound and the second excludes it, which lets rows with a
            // time of day on the last date count. The two values must keep the order of the
            // placeholders.
            all += {QStringLiteral(" AND %1 >= ? AND %1 < ?").arg(f.column),
                    {DateBounds::before(choice->value.toDate()), DateBounds::through(choice->to.toDate())}};
            break;
        case FilterTest::Text:
            all += {QStringLiteral(" AND ") + db::sql::textEquals(f.column), {choice->value}};
            break;
        case FilterTest::Equal:
            all += {QStringLiteral(" AND %1 = ?").arg(f.column), {choice->value}};
            break;
        }
    }
    return all;
}

// For a year from July 1, 2026 to June 30, 2027, August 15, 2026 gives itself, while July 3, 2027
// gives June 30, 2027. A day before the year starts also gives the last day.
QDate reportDay(const shell::AppState& state, const QDate& today)
{
    return today >= state.FYStartDate && today <= state.FYEndDate ? today : state.FYEndDate;
}

// Uses the same test as reportDay, so both dates switch together: July 3, 2027 in that year
// proposes July 1, 2026 to June 30, 2027, never a mix of today and a year end.
Period proposedPeriod(const shell::AppState& state, const QDate& today)
{
    const bool inYear = today >= state.FYStartDate && today <= state.FYEndDate;
    return {inYear ? today : state.FYStartDate, reportDay(state, today)};
}

// A period of a single day, with both dates equal, is in order.
Outcome periodInOrder(const QDate& from, const QDate& to)
{
    if (from <= to)
        return std::nullopt;
    return Failure{QStringLiteral("Invalid Date"), QStringLiteral("The ending date should be greater than the beginning date.")};
}

QString periodLine(const Period& period)
{
    return QStringLiteral("For The Period From  ") + fmt::date(period.from, fmt::PrintDate) + QStringLiteral("  To  ")
           + fmt::date(period.to, fmt::PrintDate);
}

// Without the tick the dates in the period are ignored, even if the controls still hold some.
QString periodHeading(bool ticked, const Period& period, const shell::AppState& state, const QDate& today)
{
    if (ticked)
        return periodLine(period);
    return QStringLiteral("For The Period Ended On  ") + fmt::date(reportDay(state, today), fmt::PrintDate);
}

db::RowSet choiceRows(db::Db& db, FilterKind kind, const QVariant& of)
{
    const FilterDescription& d = describeFilter(kind);
    // Pickers and dates have no statement; the empty set still carries both column names, so it
    // has the same shape as a filled one.
    if (d.list.isEmpty())
        return db::RowSet(QStringList{QStringLiteral("Shown"), QStringLiteral("Kept")});
    if (!d.parent)
        return db.rows(d.list);
    // A dependent statement has a placeholder that needs a value even while no parent is chosen; a
    // sub region then binds 0.
    return db.rows(d.list, {of.isNull() ? d.noParent : of});
}

} // namespace kavri::reports
