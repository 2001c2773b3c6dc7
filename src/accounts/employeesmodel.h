#pragma once

#include "platform/core/failure.h"
#include "platform/core/yeardates.h"
#include "platform/db/rowset.h"

#include <QDate>
#include <QStringList>
#include <QVariant>

namespace kavri::db {
class Db;
}

namespace kavri::accounts {

// An employee as the window saves it.
struct EmployeeRecord {
    QString name;
    QString fatherName;
    QString address;
    QString telephone;
    QString email;
    QDate dateOfBirth;
    QString nicNo;
    QString department;
    QString designation;
    QString salary; // as typed: read as an amount when saved
    QDate dateJoin;
    QDate dateLeft; // stored only when the employee has left
    QString remarks;
    QString reference;
    bool left = false;
};

// The rules of the employees: documents name them, customers as their
// account manager and jobs as the person in charge. An employee named
// anywhere stays; one who has left stays too, marked.
class EmployeesModel {
public:
    explicit EmployeesModel(db::Db& db) : db_(db) {}

    static QString listQuery();
    // The departments already used, by name.
    QStringList departments() const;
    // Every employee, by name (EmpID, EmpName): the account managers a
    // customer may be given.
    db::RowSet choices() const;
    // Writes the employee (a new one when adding); `saved` gets its number.
    // A salary that is no amount is refused (salaryRefusal), never stored
    // as typed: "1,000" is kept as "1000.00", an empty one as none. A date
    // outside its range is refused, naming its box (DoB, JDt, LDt).
    Outcome save(bool adding, const QVariant& id, const EmployeeRecord& employee, QVariant* saved);
    // A person's dates, not a document's: a date of birth from 1900 to
    // today, a joining or leaving date from 1900 to the pickers' last day.
    static DateRange birthDates();
    static DateRange serviceDates();
    // `count`: how many employees the window lists.
    Outcome checkDelete(int count, const QVariant& id) const;
    static QString deleteQuestion();
    static Failure salaryRefusal();
    Outcome remove(const QVariant& id); // "Cannot Delete" when the database refuses

private:
    static Outcome checkDates(const EmployeeRecord& employee);

    db::Db& db_;
};

} // namespace kavri::accounts
