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
    const char* what;        // "a valid party"
    bool ownPrintWording;    // Print says "to print report"; else Print reads as Display
};

// The checks in their order, with their words.
constexpr Wording Checks[] = {
    {FilterKind::Category, "Invalid Category", "a valid item category", true},
    {FilterKind::SubCategory, "Invalid Category", "a valid sub item category", true},
    {FilterKind::CustomerType, "Invalid Customer Type", "a valid customer type", false},
    {FilterKind::VendorType, "Invalid Vendor Type", "a valid vendor type", false},
    {FilterKind::Party, "Invalid Party", "a valid party", true},
    {FilterKind::Region, "Invalid Region", "a valid region", false},
    {FilterKind::SubRegion, "Invalid Region", "a valid region", false},
    {FilterKind::Sector, "Invalid Sector", "a valid sector", false},
    {FilterKind::Department, "Invalid Department", "a valid department", false},
    {FilterKind::Employee, "Invalid Employee", "a valid employee", true},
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
        const bool print = command == Command::Print && w.ownPrintWording;
        return FilterRefusal{{QString::fromLatin1(w.title), QStringLiteral("Select %1 to %2 report")
                                                                .arg(QLatin1String(w.what),
                                                                     print ? QStringLiteral("print")
                                                                           : QStringLiteral("view"))},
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

QString periodLine(const Period& period)
{
    return QStringLiteral("For The Period From  ") + fmt::date(period.from, fmt::PrintDate) + QStringLiteral("  To  ")
           + fmt::date(period.to, fmt::PrintDate);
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
