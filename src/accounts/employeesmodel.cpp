/*
 * Checks and stores the rows of the Employees table. A save tests the name, the dates and the
 * salary in that order and stops at the first refusal, so nothing is written until all three pass.
 * One pair of column and value lists then serves both insert and update. Deleting takes two calls,
 * checkDelete for the rules and remove for the row.
 */
#include "accounts/employeesmodel.h"

#include "platform/core/clock.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"

namespace kavri::accounts {

namespace {

// An invalid date becomes a null variant, so a missing date is stored as NULL and not as text.
QVariant dateValue(const QDate& date)
{
    return date.isValid() ? QVariant(db::sql::isoDate(date)) : QVariant();
}

} // namespace

QString EmployeesModel::listQuery()
{
    return QStringLiteral("SELECT * FROM Employees ORDER BY EmpName");
}

QStringList EmployeesModel::departments() const
{
    // Grouping gives each department once, however many employees share it.
    const auto rows = db_.rows(QStringLiteral("SELECT Department FROM Employees WHERE Department IS NOT NULL AND Department <> ''"
                                              " GROUP BY Department ORDER BY Department"));
    QStringList names;
    for (int i = 0; i < rows.count(); ++i)
        names << rows.value(i, 0).toString();
    return names;
}

db::RowSet EmployeesModel::choices() const
{
    return db_.rows(QStringLiteral("SELECT EmpID, EmpName FROM Employees ORDER BY EmpName"));
}

Failure EmployeesModel::salaryRefusal()
{
    return Failure{QStringLiteral("Numeric Salary"), QStringLiteral("Salary must be a numeric figure.")};
}

DateRange EmployeesModel::birthDates()
{
    return {QDate(1900, 1, 1), kavri::today()};
}

DateRange EmployeesModel::serviceDates()
{
    return {QDate(1900, 1, 1), latestPickerDate()};
}

// A date given must lie in its range (none is kept as none). The leaving
// date counts only for an employee who has left: no other's is kept.
Outcome EmployeesModel::checkDates(const EmployeeRecord& e)
{
    struct Given {
        QDate day;
        DateRange range;
        const char* caption;
        const char* box;
    };
    // The first date out of range is the one reported. With a joining date of 31 December 1899 the
    // refusal names "JDt", the object name of its box in the window. An employee who has not left
    // gets an invalid leaving date here, which the isValid test skips.
    for (const Given& g : {Given{e.dateOfBirth, birthDates(), "Date of Birth", "DoB"},
                           Given{e.dateJoin, serviceDates(), "Joining Date", "JDt"},
                           Given{e.left ? e.dateLeft : QDate(), serviceDates(), "Leaving Date", "LDt"}})
        if (g.day.isValid() && !g.range.holds(g.day))
            return dateOutOfRange(QString::fromLatin1(g.caption), g.range).naming(QString::fromLatin1(g.box));
    return std::nullopt;
}

Outcome EmployeesModel::save(bool adding, const QVariant& id, const EmployeeRecord& e, QVariant* saved)
{
    if (e.name.isEmpty())
        return Failure{QStringLiteral("Cannot Save"), QStringLiteral("Give employee name to save record.")};
    if (Outcome refused = checkDates(e))
        return refused;
    // Stays null when the box is blank or holds only spaces, so no salary is stored as NULL and
    // not as zero.
    QVariant salary;
    if (!e.salary.trimmed().isEmpty()) {
        bool ok = false;
        const double amount = parseAmount(e.salary, &ok);
        if (!ok || !fitsAmountBox(amount))
            return salaryRefusal();
        salary = fmt::number(amount, QStringLiteral("0.00")); // the column keeps text: the amount, plainly
    }
    // Columns and values pair by position: the eighth of each is the department. A column added,
    // moved or dropped in one list needs the same change in the other.
    const QStringList columns = {
        QStringLiteral("EmpName"),     QStringLiteral("FatherName"), QStringLiteral("Address"),
        QStringLiteral("Telephone"),   QStringLiteral("EMail"),      QStringLiteral("DateofBirth"),
        QStringLiteral("NICNo"),       QStringLiteral("Department"), QStringLiteral("Designation"),
        QStringLiteral("Salary"),      QStringLiteral("DateJoin"),   QStringLiteral("DateLeft"),
        QStringLiteral("Remarks"),     QStringLiteral("Reference"),  QStringLiteral("Status"),
    };
    const QVariantList values = {
        e.name, e.fatherName, e.address, e.telephone, e.email, dateValue(e.dateOfBirth), e.nicNo, e.department,
        e.designation, salary, dateValue(e.dateJoin), e.left ? dateValue(e.dateLeft) : QVariant(), e.remarks,
        e.reference, e.left ? 1 : 0,
    };
    return savedOrRefused(db_, [&] {
        // `saved` is set only once the write has returned, so it never names a row whose write
        // threw.
        if (adding) {
            *saved = db_.insert(QStringLiteral("Employees"), columns, values, QStringLiteral("EmpID"));
        } else {
            db_.update(QStringLiteral("Employees"), columns, values, QStringLiteral("EmpID = ?"), {id});
            *saved = id;
        }
    });
}

Outcome EmployeesModel::checkDelete(int count, const QVariant& id) const
{
    // Tested first, as it needs no query. The three counts then run in turn, and the first link
    // found gives the message: an employee with both transactions and jobs is refused for the
    // transactions.
    if (count <= 1)
        return cannotDelete(QStringLiteral("You cannot delete the last employee in record."));
    if (db_.scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE EmpID = ?"), {id}).toInt() > 0)
        return cannotDelete(QStringLiteral("There have been transactions recorded for the selected employee."));
    if (db_.scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel3 WHERE EmpID = ?"), {id}).toInt() > 0)
        return cannotDelete(QStringLiteral("There have been customers linked with the selected employee."));
    if (db_.scalar(QStringLiteral("SELECT COUNT(*) FROM Jobs WHERE InchargeID = ?"), {id}).toInt() > 0)
        return cannotDelete(QStringLiteral("There have been jobs recorded in the charge of the selected employee."));
    return std::nullopt;
}

QString EmployeesModel::deleteQuestion()
{
    return QStringLiteral("Are you sure, you want to delete this employee?");
}

// Does not repeat the last-employee rule or the link counts, so checkDelete must have passed
// first.
Outcome EmployeesModel::remove(const QVariant& id)
{
    return deletedOrRefused(db_, [&] { db_.remove(QStringLiteral("Employees"), QStringLiteral("EmpID = ?"), {id}); });
}

} // namespace kavri::accounts
