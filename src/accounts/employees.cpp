/*
 * Runs the employee dialog over one DataSource: the Binder ties the boxes to columns of the
 * current row, ListWindowState drives the name list and the add, edit and save states, and
 * EmployeesModel holds the rules. The department and the opening of the leaving date lie outside
 * the binder, so showEmployee fills them on each currentChanged. A save gathers a record from the
 * boxes, hands it to the model and tells the list state only once the model has accepted it. The
 * constructor makes the widgets before layOut places them, and binds them before the first row is
 * shown.
 */
#include "accounts/employees.h"

#include "platform/core/clock.h"
#include "platform/db/db.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/binder.h"
#include "platform/ui/datasource.h"
#include "platform/ui/editing.h"
#include "platform/ui/listwindow.h"
#include "platform/ui/messages.h"
#include "platform/core/yeardates.h"
#include "shell/dialogparts.h"
#include "shell/session.h"
#include "shell/textcolumns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kavri::accounts {

Employees::Employees(shell::Session& session, QWidget* parent)
    : QDialog(parent), session_(session), model_(session.db)
{
    setWindowTitle(QStringLiteral("Employees"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    EmpList = new QListWidget(this);
    EmpID = new QLineEdit(this);
    EmpID->hide();
    // The index is shared by layOut, record and the column list below, so slot 8 holds a null
    // pointer to keep 9 at Remarks and 10 at Reference. Loops over EmpTxt must skip the null.
    for (int i = 0; i <= 10; ++i) {
        if (i == 8) { // there is no box 8
            EmpTxt << nullptr;
            continue;
        }
        auto* box = new QLineEdit(this);
        selectAllOnFocus(box);
        EmpTxt << box;
    }
    EmpTxt[0]->setAlignment(Qt::AlignCenter);
    numberBox(EmpTxt[6], session.messages, {QStringLiteral("Salary"), EmployeesModel::salaryRefusal(), true});
    QFont bold = EmpTxt[0]->font();
    bold.setBold(true);
    EmpTxt[0]->setFont(bold);
    const auto picker = [this](const QString& name, const QString& caption, const DateRange& days) {
        QDateEdit* box = dateBox(this);
        // refusedBox finds the box by this name through findChild, so it must equal the name
        // checkDates puts in a refusal: "LDt" there leads to the leaving date here.
        box->setObjectName(name);
        limitDays(box, session_.messages, caption, days);
        return box;
    };
    DoB = picker(QStringLiteral("DoB"), QStringLiteral("Date of Birth"), EmployeesModel::birthDates());
    JDt = picker(QStringLiteral("JDt"), QStringLiteral("Joining Date"), EmployeesModel::serviceDates());
    LDt = picker(QStringLiteral("LDt"), QStringLiteral("Leaving Date"), EmployeesModel::serviceDates());
    EmpDeptt = new QComboBox(this);
    EmpDeptt->setEditable(true);
    // A typed department stays text only; the entries come from loadDepartments, so a new one is
    // offered after it has been saved.
    EmpDeptt->setInsertPolicy(QComboBox::NoInsert);
    StatusOpt = new QCheckBox(QStringLiteral("Job Left"), this);
    AddBttn = plainButton(QStringLiteral("Add"), this);
    AddBttn->setToolTip(QStringLiteral("Add New"));
    SaveBttn = plainButton(QStringLiteral("Save"), this);
    CancelBttn = plainButton(QStringLiteral("Cancel"), this);
    dropsTypedWork(CancelBttn); // leaving a box for it refuses nothing
    DelBttn = plainButton(QStringLiteral("Delete"), this);
    layOut();

    Emp = new DataSource(session.db, EmployeesModel::listQuery(), {}, this);
    Emp->refresh();
    binder_ = new Binder(*Emp, this);
    binder_->keepLengths(shell::textLengths(QStringLiteral("Employees")));
    binder_->bind(EmpID, QStringLiteral("EmpID"));
    // Ordered by EmpTxt index, with an empty name for the missing box 8; a column moved here binds
    // the wrong box.
    const QStringList columns = {QStringLiteral("EmpName"),   QStringLiteral("FatherName"),  QStringLiteral("Address"),
                                 QStringLiteral("Telephone"), QStringLiteral("EMail"),       QStringLiteral("NICNo"),
                                 QStringLiteral("Salary"),    QStringLiteral("Designation"), QString(),
                                 QStringLiteral("Remarks"),   QStringLiteral("Reference")};
    for (int i = 0; i < EmpTxt.size(); ++i)
        if (EmpTxt[i])
            binder_->bind(EmpTxt[i], columns[i]);
    binder_->bind(DoB, QStringLiteral("DateofBirth"));
    binder_->bind(JDt, QStringLiteral("DateJoin"));
    binder_->bind(LDt, QStringLiteral("DateLeft"));
    binder_->bind(StatusOpt, QStringLiteral("Status"));
    list_ = new ListWindowState(*Emp, *binder_, EmpList, QStringLiteral("EmpName"), {AddBttn, DelBttn}, this);
    connectGuarded(Emp, &DataSource::currentChanged, this, session_.messages, &Employees::showEmployee);
    Emp->moveToPosition(0);
    // Called directly too, so that the department and the locks are set at opening whatever the
    // move signals. loadDepartments follows because it keeps the department text already shown.
    showEmployee();
    loadDepartments();

    // Ticking or unticking opens or closes the leaving date at once. toggled stays silent when the
    // tick does not change between two employees, so showEmployee sets the same state itself.
    connect(StatusOpt, &QCheckBox::toggled, LDt, &QWidget::setEnabled);
    // The department is not bound, so typing or picking in it must start the edit here. Both
    // signals come from the user's actions only: the text showEmployee sets does not start an
    // edit.
    connectGuarded(EmpDeptt->lineEdit(), &QLineEdit::textEdited, this, session_.messages, [this] { list_->edit(); });
    connectGuarded(EmpDeptt, &QComboBox::activated, this, session_.messages, [this] { list_->edit(); });
    // A department saved with another employee is offered at once.
    reloadOnFocusFromOutside(EmpDeptt, session_.messages, [this] { loadDepartments(); });
    connectGuarded(AddBttn, &QPushButton::clicked, this, session_.messages, [this] { AddBttn_Click(); });
    connectGuarded(SaveBttn, &QPushButton::clicked, this, session_.messages, [this] { SaveBttn_Click(); });
    connectGuarded(CancelBttn, &QPushButton::clicked, this, session_.messages, [this] { CancelBttn_Click(); });
    escapePresses(this, CancelBttn); // Cancel is the window's Escape button
    connectGuarded(DelBttn, &QPushButton::clicked, this, session_.messages, [this] { DelBttn_Click(); });
}

void Employees::layOut()
{
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name"), EmpTxt[0]);
    form->addRow(QStringLiteral("Father Name"), EmpTxt[1]);
    form->addRow(QStringLiteral("Address"), EmpTxt[2]);
    form->addRow(QStringLiteral("Telephone"), EmpTxt[3]);
    form->addRow(QStringLiteral("E-Mail"), EmpTxt[4]);
    form->addRow(QStringLiteral("N.I.C. No."), EmpTxt[5]);
    form->addRow(QStringLiteral("Date of Birth"), DoB);
    form->addRow(QStringLiteral("Joining Date"), JDt);
    form->addRow(QStringLiteral("Salary"), EmpTxt[6]);
    form->addRow(QStringLiteral("Designation"), EmpTxt[7]);
    form->addRow(QStringLiteral("Department"), EmpDeptt);
    form->addRow(QStringLiteral("Remarks"), EmpTxt[9]);
    form->addRow(QStringLiteral("Reference"), EmpTxt[10]);
    form->addRow(QString(), StatusOpt);
    form->addRow(QStringLiteral("Leaving Date"), LDt);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {AddBttn, SaveBttn, CancelBttn, DelBttn})
        buttons->addWidget(b);
    auto* body = new QHBoxLayout;
    body->addWidget(EmpList, 2);
    body->addLayout(form, 3);
    auto* heading = shell::headingLabel(QStringLiteral("EMPLOYEES"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(720, 560);

    // Qt's default tab order is the order of creation, which would pass through all the text boxes
    // before reaching the dates; this chain follows the form instead.
    const QList<QWidget*> order = {EmpList, AddBttn, EmpTxt[0], EmpTxt[1], EmpTxt[2], EmpTxt[3], EmpTxt[4], EmpTxt[5],
                                   DoB, JDt, EmpTxt[6], EmpTxt[7], EmpDeptt, EmpTxt[9], EmpTxt[10], StatusOpt, LDt,
                                   SaveBttn, CancelBttn, DelBttn};
    setTabChain(order);
}

bool Employees::editing() const
{
    return list_->editing();
}

// The parts of the shown employee that are not bound boxes: the department,
// and the leaving date, which is open only for an employee who has left. A
// date not kept shows today (the leaving date of one who has not left).
void Employees::showEmployee()
{
    lockWithoutEmployee();
    const QSignalBlocker blockDept(EmpDeptt);
    EmpDeptt->setEditText(Emp->value(u"Department").toString());
    // A null status converts to 0 and so counts as not left.
    const bool left = Emp->value(u"Status").toInt() != 0;
    LDt->setEnabled(left);
    for (const auto& [box, column] : {std::pair{DoB, u"DateofBirth"}, {JDt, u"DateJoin"}, {LDt, u"DateLeft"}})
        if (Emp->value(column).isNull()) {
            // The date is set without a change signal, so that showing a row does not pass for
            // typing in it.
            const QSignalBlocker blockDate(box);
            box->setDate(kavri::today());
        }
}

// With no employee to show, the boxes take no typing until Add: they show
// it, locked.
void Employees::lockWithoutEmployee()
{
    // Adding counts as open, since a first employee must be typed while there is no current row.
    // The leaving date is not in these loops because it follows the Job Left tick.
    const bool open = Emp->hasCurrent() || Emp->isAdding();
    for (QLineEdit* box : std::as_const(EmpTxt))
        if (box)
            box->setEnabled(open);
    for (QWidget* w : std::initializer_list<QWidget*>{DoB, JDt, EmpDeptt, StatusOpt})
        w->setEnabled(open);
}

void Employees::loadDepartments()
{
    // Clearing the combo empties its edit line, and filling an empty one selects the first entry.
    // The text is therefore kept and put back, or a reload would show the first department in
    // place of the employee's own or of one half typed.
    const QSignalBlocker block(EmpDeptt);
    const QString shown = EmpDeptt->currentText();
    EmpDeptt->clear();
    EmpDeptt->addItems(model_.departments());
    EmpDeptt->setEditText(shown);
}

// Takes the boxes as they stand and checks nothing; the model judges them. The leaving date is
// read even while its box is disabled, and `left` tells the model whether to store it.
EmployeeRecord Employees::record() const
{
    EmployeeRecord e;
    e.name = EmpTxt[0]->text();
    e.fatherName = EmpTxt[1]->text();
    e.address = EmpTxt[2]->text();
    e.telephone = EmpTxt[3]->text();
    e.email = EmpTxt[4]->text();
    e.dateOfBirth = DoB->date();
    e.nicNo = EmpTxt[5]->text();
    e.department = EmpDeptt->currentText();
    e.designation = EmpTxt[7]->text();
    e.salary = EmpTxt[6]->text();
    e.dateJoin = JDt->date();
    e.dateLeft = LDt->date();
    e.remarks = EmpTxt[9]->text();
    e.reference = EmpTxt[10]->text();
    e.left = StatusOpt->isChecked();
    return e;
}

void Employees::AddBttn_Click()
{
    // The add state must begin first: lockWithoutEmployee asks isAdding, and with an empty table
    // the boxes would otherwise stay locked.
    list_->add();
    lockWithoutEmployee();
    const QDate today = kavri::today();
    DoB->setDate(today);
    JDt->setDate(today);
    LDt->setDate(today);
    // If the box was ticked, this also disables the leaving date through the toggled connection.
    StatusOpt->setChecked(false);
    EmpTxt[0]->setFocus();
}

void Employees::SaveBttn_Click()
{
    QVariant saved;
    // The number comes from the current row, not from a box, and matters only for an update. After
    // an insert `saved` holds the new number, which the list state needs.
    const Outcome refused = model_.save(Emp->isAdding(), Emp->value(u"EmpID"), record(), &saved);
    if (session_.messages.refused(refused, refusedBox(refused)))
        return; // the edit stays
    list_->saved(QStringLiteral("EmpID"), saved);
}

// The box a refused save names: the date or the salary, else the name.
QWidget* Employees::refusedBox(const Outcome& refused) const
{
    // SaveBttn_Click evaluates this as an argument on every save, accepted or not, so no refusal
    // must give null. An empty name, for example, is refused with no box named and falls through
    // to the name box.
    if (!refused)
        return nullptr;
    if (refused->title == EmployeesModel::salaryRefusal().title)
        return EmpTxt[6];
    if (!refused->field.isEmpty())
        if (auto* box = findChild<QDateEdit*>(refused->field))
            return box;
    return EmpTxt[0];
}

void Employees::CancelBttn_Click()
{
    list_->cancel();
}

void Employees::DelBttn_Click()
{
    if (!Emp->hasCurrent())
        return;
    const QVariant id = Emp->value(u"EmpID");
    // The rules are checked before the question, so the user is asked only about a delete the
    // model allows. The count is that of the rows loaded in the window.
    if (const Outcome refused = model_.checkDelete(Emp->rows().count(), id)) {
        session_.messages.show(*refused);
        if (Emp->rows().count() <= 1)
            EmpTxt[0]->setFocus();
        return;
    }
    if (!session_.messages.confirmDelete(EmployeesModel::deleteQuestion()))
        return;
    // A refusal leaves the rows as they are; the list is read again only after the row has gone.
    if (session_.messages.refused(model_.remove(id)))
        return;
    Emp->refresh();
}

} // namespace kavri::accounts
