#pragma once

#include "platform/core/failure.h"
#include "platform/db/rowset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
}

// What narrows a report, written once for every report window: a report
// declares its filters (what each one chooses, its box, its caption and the
// column its condition tests), and from that one list the panel builds its
// boxes and lists (filterpanel.h), the checks before Display, Print and
// Export run in one order with one wording, and each ticked filter adds one
// condition to the report's statement, its value bound.
namespace kavri::reports {

// The three commands of a report window; Export is the design's Excel button.
enum class Command { Display, Print, Export };

// What a filter chooses; each kind is described once, in the table of
// filter kinds (describeFilter).
enum class FilterKind {
    Party,        // one customer or supplier: the party code picker
    Account,      // one account of any class, always asked for (a ledger's account)
    Employee,
    CustomerType, // a sub type of the customers (main type 120)
    VendorType,   // a sub type of the suppliers (main type 210)
    Period,       // from and to, both days included
    Sector,
    Department,
    Region,
    SubRegion,    // of the region chosen; needs the region's box ticked
    Category,     // item category, services left out
    SubCategory,  // of the category chosen
    Location,     // a stock location
    Brand,        // an item's brand
};

// The controls a filter is chosen with.
enum class FilterControl {
    PartyPicker,   // a party's code box and name box, with its type-ahead list
    AccountPicker, // the same over every account
    Dates,         // the first and the last day
    List,          // a list the user may type into, to the entry he means
    FixedList,     // a list the user only picks from
};

// How a filter's condition tests its column.
enum class FilterTest {
    Equal,    // equal to the chosen code or id
    Text,     // equal to the chosen text, without regard to case
    Period,   // from the first day to the last, both included
};

// A kind of filter, written once: its control and the design's name of it
// (the list, the code box of a picker, the first date), the filter its box
// and its list follow (a sub region's region), its condition's test, its
// refusal when ticked without a valid choice (title, and the words on
// Display and Export and on Print; none where the panel refuses nothing:
// a period, or a choice its report words itself), the word the analyses
// name it by, and the statement of its list's entries (`Shown`, `Kept`,
// in the list's order; a `?` takes the parent's choice, or `noParent`
// while none is chosen). A new dimension of the reports is one row.
struct FilterDescription {
    FilterKind kind;
    FilterControl control;
    QString controlName;
    std::optional<FilterKind> parent;
    FilterTest test;
    QString title;
    QString view;
    QString print;
    QString noun;
    QString list;
    QVariant noParent;
};

// The table of filter kinds, in the one order of every report window's
// checks: category, sub-category, customer or vendor type, party, region,
// sub region, sector, department, employee, location.
const QList<FilterDescription>& filterDescriptions();
const FilterDescription& describeFilter(FilterKind kind);

// One filter of a report.
struct Filter {
    FilterKind kind = FilterKind::Period;
    // Its check box, SelectionOpt(box); -1 when it has none and always
    // counts (the period of the journal, the account of a ledger).
    int box = -1;
    // The box's caption ("Customer", "Period From"), or the label before a
    // filter without a box ("For Period From").
    QString caption;
    // What its condition tests: a column of the report's statement
    // ("t.PartyCode2", "a.Level2ID", "s.DocDate"); empty when the report
    // applies the choice itself.
    QString column;
    // The words of its refusal on Print, where a report words it otherwise
    // than every window does; empty for the common words.
    QString printRefusal = {};
};

// What the user chose for one filter.
struct Choice {
    FilterKind kind = FilterKind::Period;
    bool ticked = false;  // its box ticked (always for a filter without a box)
    bool valid = false;   // the choice names an entry (a party with a name, a list entry)
    QVariant value;       // the code, the id or the text the list keeps; the first date
    QVariant to;          // the period's last date
};

// A refused command: the words, and the filter whose control takes the focus.
struct FilterRefusal {
    Failure failure;
    FilterKind kind;
};

// The ticked filters' choices, checked in the order of the table of filter
// kinds (a period is never refused), the first one without a valid choice
// refusing the command in the Display or the Print wording (Export reads as
// Display). A filter whose wording is a report's own (a ledger's account) is
// left to the report.
std::optional<FilterRefusal> checkFilters(const QList<Choice>& choices, Command command);

// A condition of a statement with its bound values.
struct Condition {
    QString sql;          // " AND col = ? AND ..."; empty for none
    QVariantList params;

    Condition& operator+=(const Condition& other)
    {
        sql += other.sql;
        params += other.params;
        return *this;
    }
};

// The conditions of the ticked filters that name a column, in the order of
// the filters, each as its kind tests it: equal to the chosen code or id; a
// department or category without regard to case; a period from the first
// day to the last, both included (dates stored with a time of day count on
// their day).
Condition filterConditions(const QList<Filter>& filters, const QList<Choice>& choices);

// The choice of a kind among the choices, or null.
const Choice* choiceOf(const QList<Choice>& choices, FilterKind kind);

// A report's period.
struct Period {
    QDate from;
    QDate to;
};

// The day a report stands on: today when it lies in the signed-in year, else
// the year's last day.
QDate reportDay(const shell::AppState& state, const QDate& today);
// The period a report window proposes: both dates today when today lies in
// the signed-in year, else the whole year.
Period proposedPeriod(const shell::AppState& state, const QDate& today);
// "Invalid Date" when a period ends before it begins, else nothing.
Outcome periodInOrder(const QDate& from, const QDate& to);
// "For The Period From  June 01, 2026  To  June 30, 2026": a printed
// period line, dates as "mmmm dd, yyyy".
QString periodLine(const Period& period);
// The heading a list's print and sheet give their period: the period line
// when the period's box is ticked, else the day the report stands on ("For
// The Period Ended On  June 30, 2027").
QString periodHeading(bool ticked, const Period& period, const shell::AppState& state, const QDate& today);

// The entries of a filter's list, as (shown text, kept value) rows
// (`Shown`, `Kept`), by its kind's statement: employees by name, the customer
// or vendor types by name, sectors, departments, regions, the sub regions of
// a region, the item categories (services left out), the sub-categories of a
// category, the stock locations and the brands; none for a kind without a
// list. `of` is the region or category for the dependent lists. Throws
// db::DbError.
db::RowSet choiceRows(db::Db& db, FilterKind kind, const QVariant& of = {});

} // namespace kavri::reports
