#pragma once

#include "accounts/employeesmodel.h"

#include <QDialog>
#include <QList>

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

namespace kavri::shell {
struct Session;
}

namespace kavri::accounts {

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

private:
    void layOut();
    void showEmployee();
    void lockWithoutEmployee();
    void loadDepartments();
    EmployeeRecord record() const;
    QWidget* refusedBox(const Outcome& refused) const;

    shell::Session& session_;
    EmployeesModel model_;
    DataSource* Emp = nullptr;
    Binder* binder_ = nullptr;
    ListWindowState* list_ = nullptr;
};

} // namespace kavri::accounts
