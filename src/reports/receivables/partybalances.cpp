/*
 * Works out the balances of the customer, vendor or cash accounts for a period. show() turns the
 * kind into a range of account codes, adds the conditions of the filters, and has accountSums()
 * and sixColumnRows() produce the rows and four totals. These are held until the next show()
 * replaces them, so the grid, the total boxes and the print draw on the same figures. Columns and
 * number texts are borrowed from TrialBalance.
 */
#include "reports/receivables/partybalances.h"

#include "platform/db/db.h"
#include "reports/ledgers/trialbalance.h"
#include "shell/appstate.h"

namespace kavri::reports {

PartyBalances::PartyBalances(db::Db& db, const shell::AppState& state, Kind kind)
    : db_(db), state_(state), kind_(kind)
{
    // An empty row set goes through the same shaping as real sums, so rows_ has its final columns
    // before the first show(); shown() answers true from the start.
    rows_ = HeldRows(sixColumnRows(db::RowSet(QStringList{"AccCode", "AccName", "Level1ID", "Level2ID", "ODebits",
                                                          "OCredits", "CDebits", "CCredits"}))
                         .rows);
}

QList<Filter> PartyBalances::filters(Kind kind)
{
    switch (kind) {
    // The department condition names the alias e, which show() joins for customers alone; offering
    // that filter to another kind needs the join there as well.
    case Kind::Customers:
        return {{FilterKind::CustomerType, 0, QStringLiteral("Customer Type"), QStringLiteral("a.Level2ID")},
                {FilterKind::Region, 6, QStringLiteral("Main Region"), QStringLiteral("a.Region1ID")},
                {FilterKind::SubRegion, 7, QStringLiteral("Sub Region"), QStringLiteral("a.Region2ID")},
                {FilterKind::Sector, 4, QStringLiteral("Business Sector"), QStringLiteral("a.SectorID")},
                {FilterKind::Department, 5, QStringLiteral("Department"), QStringLiteral("e.Department")},
                {FilterKind::Employee, 1, QStringLiteral("Employee"), QStringLiteral("a.EmpID")},
                {FilterKind::Period, -1, QStringLiteral("For Period From"), {}}};
    case Kind::Vendors:
        return {{FilterKind::VendorType, 0, QStringLiteral("Vendor Type"), QStringLiteral("a.Level2ID")},
                {FilterKind::Period, -1, QStringLiteral("For Period From"), {}}};
    case Kind::Cash:
        break;
    }
    // Cash reaches this line by leaving the switch: its one filter is the period.
    return {{FilterKind::Period, -1, QStringLiteral("For Period From"), {}}};
}

const QList<Column>& PartyBalances::columns()
{
    return TrialBalance::columns(TrialBalance::Form::SixColumn);
}

void PartyBalances::show(const Period& period, const Condition& filtered)
{
    // Kept for period(), so that it tells the dates the held rows were asked for.
    period_ = period;
    // The class by the accounts' codes, whose first three digits are their
    // main type: a line on an account whose row is gone still counts. Cash
    // and bank are two main types (100 and 110): one range of codes holds
    // both, so that the months the book keeps are read by that range, also
    // on a book without planner statistics, and the types between are left out.
    QString where = kind_ == Kind::Cash
                        ? QStringLiteral(" WHERE g.AccCode >= 10000000 AND g.AccCode < 11100000"
                                         " AND (g.AccCode < 10100000 OR g.AccCode >= 11000000)")
                        : QStringLiteral(" WHERE g.AccCode >= ? AND g.AccCode < ?");
    QVariantList params;
    // The upper bound is left out of the range: customers are codes 12000000 to 12099999 (main
    // type 120), vendors 21000000 to 21099999 (main type 210). The cash text has its bounds
    // written in and no placeholder, so nothing is added for it.
    if (kind_ != Kind::Cash)
        params << (kind_ == Kind::Customers ? 12000000 : 21000000) << (kind_ == Kind::Customers ? 12100000 : 21100000);
    where += filtered.sql;
    // Placeholders are matched by position: the filters' values must follow the two bounds, as
    // their text follows the range in the condition.
    params += filtered.params;
    // A left join, so that an account without an employee stays in the list when no department is
    // asked for.
    const QString joins = kind_ == Kind::Customers ? QStringLiteral(" LEFT JOIN Employees e ON e.EmpID = a.EmpID")
                                                   : QString();
    const SixColumns six = sixColumnRows(accountSums(db_, state_.CurrentFYID, period, joins, where, params));
    rows_ = HeldRows(six.rows);
    opening_ = six.opening;
    debits_ = six.debits;
    credits_ = six.credits;
    closing_ = six.closing;
}

QList<TotalBox> PartyBalances::totalBoxes() const
{
    // The two numbers are the first and last grid column a box stands under: 2 and 3 are the
    // opening balance and its status, 4 and 4 the debits alone.
    return {{QStringLiteral("OBalance"), QStringLiteral("OpenBalance"), 2, 3},
            {QStringLiteral("Debits"), QStringLiteral("TotalDr"), 4, 4},
            {QStringLiteral("Credits"), QStringLiteral("TotalCr"), 5, 5},
            {QStringLiteral("CBalance"), QStringLiteral("CloseBalance"), 6, 7}};
}

std::optional<PrintFeed> PartyBalances::printFeed(Progress&)
{
    PrintFeed feed;
    feed.held = rows_.rows();
    return feed;
}

double PartyBalances::total(QStringView field) const
{
    if (field == u"OBalance")
        return opening_;
    if (field == u"Debits")
        return debits_;
    if (field == u"Credits")
        return credits_;
    // A field that has no total gives zero.
    return field == u"CBalance" ? closing_ : 0.0;
}

QString PartyBalances::totalText(QStringView field) const
{
    const bool balance = field == u"OBalance" || field == u"CBalance";
    return balance ? TrialBalance::balanceText(total(field)) : TrialBalance::amountText(total(field));
}

} // namespace kavri::reports
