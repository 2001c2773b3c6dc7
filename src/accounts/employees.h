#pragma once

#include "platform/core/failure.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kavri {
class Binder;
class DataSource;
class ListWindowState;
}

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct Session;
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
    QString salary; // as typed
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
    // Writes the employee (a new one when adding); `saved` gets its number.
    Outcome save(bool adding, const QVariant& id, const EmployeeRecord& employee, QVariant* saved);
    // `count`: how many employees the window lists.
    Outcome checkDelete(int count, const QVariant& id) const;
    static QString deleteQuestion();
    Outcome remove(const QVariant& id); // "Cannot Delete" when the database refuses

private:
    db::Db& db_;
};

// The employees window: the names on the left, the chosen employee's fields
// on the right.
class Employees : public QDialog {
    Q_OBJECT
public:
    explicit Employees(shell::Session& session, QWidget* parent = nullptr);

    QListWidget* EmpList = nullptr;
    QLineEdit* EmpID = nullptr;
    // Name, father name, address, telephone, e-mail, N.I.C. number, salary,
    // designation, (none), remarks, reference.
    QList<QLineEdit*> EmpTxt;
    QDateEdit* DoB = nullptr;
    QDateEdit* JDt = nullptr;
    QComboBox* EmpDeptt = nullptr;
    QCheckBox* StatusOpt = nullptr;
    QDateEdit* LDt = nullptr;
    QPushButton *AddBttn = nullptr, *SaveBttn = nullptr, *CancelBttn = nullptr, *DelBttn = nullptr;

    bool editing() const;

    void AddBttn_Click();
    void SaveBttn_Click();
    void CancelBttn_Click();
    void DelBttn_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layOut();
    void showEmployee();
    void loadDepartments();
    EmployeeRecord record() const;

    shell::Session& session_;
    EmployeesModel model_;
    DataSource* Emp = nullptr;
    Binder* binder_ = nullptr;
    ListWindowState* list_ = nullptr;
};

} // namespace kavri::accounts
