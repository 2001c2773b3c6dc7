/*
 * Works out the welcome dashboard's figures for one day and turns them into text. figures() asks
 * the rights first and hands only the permitted groups to accountGroups, which sums them in one
 * statement as plain debits and credits; the signs are chosen only when a group is shown. A group
 * without its right is therefore never summed. The sums are taken within the current year of the
 * shared application state, while the notes belong to its current user.
 */
#include "reports/dashboard/dashboard.h"

#include "inventory/stock.h"
#include "platform/core/format.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "shell/appstate.h"
#include "shell/keptsums.h"
#include "shell/rights.h"

#include <cmath>

namespace kavri::reports {

namespace {

constexpr int CashAndBanks = 100;
constexpr int Banks = 110;
constexpr int Customers = 120;
constexpr int Suppliers = 210;

FigureGroup shown(const QString& code, const QList<double>& values)
{
    FigureGroup out;
    for (double v : values)
        out << dashboardFigure(code, v);
    return out;
}

const FigureGroup Denied{NotAllowed, NotAllowed, NotAllowed, NotAllowed};

} // namespace

QString dashboardFigure(const QString& currencyCode, std::optional<double> value)
{
    // Rounded to hundredths before the test, so 0.004 and -0.004 both give NIL while 0.01 does
    // not.
    if (!value || std::round(*value * 100) == 0)
        return Nil;
    return currencyCode + QLatin1Char(' ') + fmt::number(*value, fmt::WholeGrouped);
}

bool Dashboard::allowed(int right) const
{
    return shell::Rights(db_, state_).allowed(right);
}

std::optional<double> Dashboard::sales(const QDate& day) const
{
    // Type 35 counts against the other two: 1000 of type 31 and 250 of type 35 give 750. Null
    // amounts count as 0 inside the sum, so the total is null only when no row matches.
    const QVariant total = db_.scalar(
        QStringLiteral("SELECT SUM(CASE WHEN TranType = 35 THEN -COALESCE(TrAmount, 0) ELSE COALESCE(TrAmount, 0) END)"
                       " FROM Transactions WHERE FYID = ? AND TranDate = ? AND TranType IN (31, 32, 35) AND Cancel = 0"),
        {state_.CurrentFYID, db::sql::isoDate(day)});
    if (total.isNull())
        return std::nullopt;
    return total.toDouble();
}

Dashboard::AccountGroups Dashboard::accountGroups(const QDate& day, const QList<int>& groups) const
{
    AccountGroups out;
    // Without groups the IN list below would be empty, so zero sums are returned before a
    // statement is built.
    if (groups.isEmpty())
        return out;
    QVariantList mainTypes;
    for (int g : groups) {
        mainTypes << g;
        // Banks have a main type of their own but belong to the cash figure: their accounts are
        // let in here, and the query's CASE turns 110 into 100.
        if (g == CashAndBanks)
            mainTypes << Banks;
    }
    // The accounts of the groups, narrowed before anything is summed.
    const QString accounts =
        QStringLiteral("AccCode IN (SELECT AccCode FROM AccLevel3 WHERE Level1ID IN (%1))").arg(db::sql::placeholders(mainTypes.size()));
    const QString before = shell::accountsBefore(
        QStringLiteral("AccCode, Debit AS ODr, Credit AS OCr, 0 AS DDr, 0 AS DCr"),
        QStringLiteral("AccCode, COALESCE(Debit, 0), COALESCE(Credit, 0), 0, 0"), accounts);
    // Both halves have the same five columns, each with zeros in the other's two amounts, so one
    // grouped sum keeps the opening and the day apart: a debit of 500 before and 80 on the day
    // give ODr 500 and DDr 80.
    const QString onTheDay = QStringLiteral(
        "SELECT AccCode, 0, 0, COALESCE(Debit, 0), COALESCE(Credit, 0) FROM SubTransactions"
        " WHERE DocFYID = ? AND DocCancel = 0 AND DocDate = ? AND %1").arg(accounts);
    const QString sql = QStringLiteral(
        "SELECT CASE WHEN a.Level1ID = %1 THEN %2 ELSE a.Level1ID END AS Grp,"
        " SUM(g.ODr) AS ODr, SUM(g.OCr) AS OCr, SUM(g.DDr) AS DDr, SUM(g.DCr) AS DCr"
        " FROM (%3 UNION ALL %4) g JOIN AccLevel3 a ON a.AccCode = g.AccCode"
        " GROUP BY CASE WHEN a.Level1ID = %1 THEN %2 ELSE a.Level1ID END ORDER BY 1")
                            .arg(Banks).arg(CashAndBanks).arg(before, onTheDay);
    const int year = state_.CurrentFYID;
    // The values must follow the order of the placeholders: the earlier half's first, then year,
    // day and main types for the day's half. The main types are bound twice because both halves
    // carry the account condition.
    const QVariantList params = shell::atParams(year, shell::MonthSplit::at(db::sql::isoDate(day)), mainTypes)
                                + QVariantList{year, db::sql::isoDate(day)} + mainTypes;
    const db::RowSet rows = db_.rows(sql, params);
    for (int i = 0; i < rows.count(); ++i) {
        Sums s{rows.value(i, u"ODr").toDouble(), rows.value(i, u"OCr").toDouble(), rows.value(i, u"DDr").toDouble(),
               rows.value(i, u"DCr").toDouble()};
        switch (rows.value(i, u"Grp").toInt()) {
        case CashAndBanks: out.cash = s; break;
        case Customers: out.receivables = s; break;
        case Suppliers: out.payables = s; break;
        default: break;
        }
    }
    return out;
}

qint64 Dashboard::belowReorder() const
{
    return inventory::belowReorderCount(db_, state_.CurrentFYID);
}

QString Dashboard::notes() const
{
    return db_.scalar(QStringLiteral("SELECT Notes FROM Users WHERE UserID = ?"), {state_.CurrentUserID}).toString();
}

Outcome Dashboard::saveNotes(const QString& text)
{
    try {
        db_.exec(QStringLiteral("UPDATE Users SET Notes = ? WHERE UserID = ?"), {text, state_.CurrentUserID});
    } catch (const db::DbError& e) {
        return cannotSave(e);
    }
    return std::nullopt;
}

DashboardFigures Dashboard::figures(const QDate& day) const
{
    const QString& code = state_.CurrencyCode;
    DashboardFigures f;
    f.sales = allowed(RightSaleReports) ? dashboardFigure(code, sales(day)) : NotAllowed;
    const bool cash = allowed(RightCashBankBalances);
    const bool receivables = allowed(RightCustomerBalances);
    const bool payables = allowed(RightVendorBalances);
    QList<int> groups;
    if (cash)
        groups << CashAndBanks;
    if (receivables)
        groups << Customers;
    if (payables)
        groups << Suppliers;
    const AccountGroups g = accountGroups(day, groups);
    f.cash = cash ? shown(code, {g.cash.opening(), g.cash.dayDebits, g.cash.dayCredits, g.cash.current()}) : Denied;
    f.receivables = receivables ? shown(code, {g.receivables.opening(), g.receivables.dayDebits,
                                               -g.receivables.dayCredits, g.receivables.current()})
                                : Denied;
    // What is owed is a credit balance, so the signs turn round. Opening debits of 200 and credits
    // of 1000 make -800, shown as 800; with 300 credited and 100 debited on the day, the amounts
    // read 800, 300, (100) and 1000.
    f.payables = payables ? shown(code, {-g.payables.opening(), g.payables.dayCredits, -g.payables.dayDebits,
                                         -g.payables.current()})
                          : Denied;
    f.belowReorder = QString::number(belowReorder()) + QStringLiteral(" Items");
    return f;
}

} // namespace kavri::reports
