#include "reports/common/filters.h"

#include "platform/core/format.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "reports/common/reportsql.h"
#include "shell/appstate.h"

namespace kavri::reports {

namespace {

struct Wording {
    FilterKind kind;
    const char* title;
    const char* view;  // Display and Export
    const char* print;
};

// The checks in their order, with their words.
constexpr Wording Checks[] = {
    {FilterKind::Category, "Invalid Category", "Select a valid item category to view report",
     "Select a valid item category to print report"},
    {FilterKind::SubCategory, "Invalid Category", "Select a valid sub item category to view report",
     "Select a valid sub item category to print report"},
    {FilterKind::CustomerType, "Invalid Customer Type", "Select a valid customer type to view report",
     "Select a valid customer type to view report"},
    {FilterKind::VendorType, "Invalid Vendor Type", "Select a valid vendor type to view report",
     "Select a valid vendor type to view report"},
    {FilterKind::Party, "Invalid Party", "Select a valid party to view report", "Select a valid party to print report"},
    {FilterKind::Region, "Invalid Region", "Select a valid region to view report", "Select a valid region to view report"},
    {FilterKind::SubRegion, "Invalid Region", "Select a valid region to view report",
     "Select a valid region to view report"},
    {FilterKind::Sector, "Invalid Sector", "Select a valid sector to view report", "Select a valid sector to view report"},
    {FilterKind::Department, "Invalid Department", "Select a valid department to view report",
     "Select a valid department to view report"},
    {FilterKind::Employee, "Invalid Employee", "Select a valid employee to view report",
     "Select a valid employee to print report"},
};

} // namespace

const Choice* choiceOf(const QList<Choice>& choices, FilterKind kind)
{
    for (const Choice& c : choices)
        if (c.kind == kind)
            return &c;
    return nullptr;
}

std::optional<FilterRefusal> checkFilters(const QList<Choice>& choices, Command command)
{
    for (const Wording& w : Checks) {
        const Choice* choice = choiceOf(choices, w.kind);
        if (!choice || !choice->ticked || choice->valid)
            continue;
        return FilterRefusal{{QString::fromLatin1(w.title),
                              QString::fromLatin1(command == Command::Print ? w.print : w.view)},
                             w.kind};
    }
    return std::nullopt;
}

Condition filterConditions(const QList<Filter>& filters, const QList<Choice>& choices)
{
    Condition all;
    for (const Filter& f : filters) {
        const Choice* choice = choiceOf(choices, f.kind);
        if (f.column.isEmpty() || !choice || !choice->ticked)
            continue;
        switch (f.kind) {
        case FilterKind::Period:
            all += {QStringLiteral(" AND %1 >= ? AND %1 < ?").arg(f.column),
                    {DateBounds::before(choice->value.toDate()), DateBounds::through(choice->to.toDate())}};
            break;
        case FilterKind::Department:
        case FilterKind::Category:
        case FilterKind::SubCategory:
            all += {QStringLiteral(" AND ") + db::sql::textEquals(f.column), {choice->value}};
            break;
        default:
            all += {QStringLiteral(" AND %1 = ?").arg(f.column), {choice->value}};
            break;
        }
    }
    return all;
}

QDate reportDay(const shell::AppState& state, const QDate& today)
{
    return today >= state.FYStartDate && today <= state.FYEndDate ? today : state.FYEndDate;
}

Period proposedPeriod(const shell::AppState& state, const QDate& today)
{
    const bool inYear = today >= state.FYStartDate && today <= state.FYEndDate;
    return {inYear ? today : state.FYStartDate, reportDay(state, today)};
}

Outcome periodInOrder(const QDate& from, const QDate& to)
{
    if (from <= to)
        return std::nullopt;
    return Failure{QStringLiteral("Invalid Date"), QStringLiteral("The ending date should be greater than the beginning date.")};
}

Outcome periodInYear(const shell::AppState& state, const QDate& from, const QDate& to, bool openingDay)
{
    if (Outcome refused = periodInOrder(from, to))
        return refused;
    const QDate first = openingDay ? state.FYStartDate.addDays(-1) : state.FYStartDate;
    if (from >= first && to <= state.FYEndDate)
        return std::nullopt;
    return Failure{QStringLiteral("Invalid Date"),
                   QStringLiteral("The report reads the days of the financial year. Choose dates from %1 to %2.")
                       .arg(fmt::date(first, QStringLiteral("dd-MM-yyyy")),
                            fmt::date(state.FYEndDate, QStringLiteral("dd-MM-yyyy")))};
}

QString periodLine(const Period& period)
{
    return QStringLiteral("For The Period From  ") + fmt::date(period.from, fmt::PrintDate) + QStringLiteral("  To  ")
           + fmt::date(period.to, fmt::PrintDate);
}

QString periodHeading(bool ticked, const Period& period, const shell::AppState& state, const QDate& today)
{
    if (ticked)
        return periodLine(period);
    return QStringLiteral("For The Period Ended On  ") + fmt::date(reportDay(state, today), fmt::PrintDate);
}

db::RowSet choiceRows(db::Db& db, FilterKind kind, const QVariant& of)
{
    switch (kind) {
    case FilterKind::Employee:
        return db.rows(QStringLiteral("SELECT EmpName AS Shown, EmpID AS Kept FROM Employees ORDER BY EmpName, EmpID"));
    case FilterKind::CustomerType:
    case FilterKind::VendorType:
        return db.rows(QStringLiteral("SELECT L2AccName AS Shown, Level2ID AS Kept FROM AccLevel2 WHERE TypeID = ?"
                                      " ORDER BY L2AccName, Level2ID"),
                       {kind == FilterKind::CustomerType ? 120 : 210});
    case FilterKind::Sector:
        return db.rows(QStringLiteral("SELECT SectorName AS Shown, SectorID AS Kept FROM bizsectors"
                                      " ORDER BY SectorName, SectorID"));
    case FilterKind::Department:
        return db.rows(QStringLiteral("SELECT Department AS Shown, Department AS Kept FROM Employees"
                                      " WHERE Department IS NOT NULL GROUP BY Department ORDER BY Department"));
    case FilterKind::Region:
        return db.rows(QStringLiteral("SELECT Region1Name AS Shown, Region1ID AS Kept FROM regions1"
                                      " ORDER BY Region1Name, Region1ID"));
    case FilterKind::SubRegion:
        return db.rows(QStringLiteral("SELECT Region2Name AS Shown, Region2ID AS Kept FROM regions2 WHERE Region1ID = ?"
                                      " ORDER BY Region2Name, Region2ID"),
                       {of.isNull() ? QVariant(0) : of});
    case FilterKind::Category:
        return db.rows(QStringLiteral("SELECT CatName AS Shown, CatID AS Kept FROM StockLevel1"
                                      " WHERE lower(CatID) <> 'service' ORDER BY CatName, CatID"));
    case FilterKind::SubCategory:
        return db.rows(QStringLiteral("SELECT SubCatName AS Shown, SubCatID AS Kept FROM StockLevel2 WHERE %1"
                                      " ORDER BY SubCatName, SubCatID")
                           .arg(db::sql::textEquals(QStringLiteral("CatID"))),
                       {of.isNull() ? QVariant(QString()) : of});
    case FilterKind::Party:
    case FilterKind::Account:
    case FilterKind::Period:
        break;
    }
    return db::RowSet(QStringList{QStringLiteral("Shown"), QStringLiteral("Kept")});
}

} // namespace kavri::reports
