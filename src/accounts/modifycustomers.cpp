/*
 * Extends the shared party editor with four choice lists for region, sub region, sector and
 * employee, and keeps them in step with the current customer row. The constructor fills the lists,
 * passes the layout to build, then connects the signals. Because build binds only its own text
 * boxes and check box, showChoices copies the row's ids into the lists and fillAccount copies them
 * back into the row to save. The sub-region list depends on the region list, so the region has to
 * be set before the sub regions are loaded or chosen.
 */
#include "accounts/modifycustomers.h"

#include "accounts/choicelist.h"
#include "accounts/employeesmodel.h"
#include "accounts/regionsmodel.h"
#include "accounts/sectorsmodel.h"
#include "platform/db/db.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/editing.h"
#include "platform/ui/messages.h"
#include "shell/session.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace kavri::accounts {

// The base constructor has already created AccCodeTxt and AccBox, so they can be set up and placed
// here. The four lists must exist before build is called, since the fields and the tab order refer
// to them.
ModifyCustomers::ModifyCustomers(shell::Session& session, QWidget* parent)
    : PartyEditor(session, 120,
                  {QStringLiteral("Customers"), QStringLiteral("CUSTOMERS"), QStringLiteral("Customer Type"),
                   QStringLiteral("Customer Type"), QStringLiteral("List of Customers"),
                   QStringLiteral("Press:  Ctrl+N to add new customer, Ctrl+S to save changes and ESC to cancel changes")},
                  ChartTexts::customers(), parent)
{
    RegionList1 = new QComboBox(this);
    RegionList2 = new QComboBox(this);
    SectorList = new QComboBox(this);
    EmpList = new QComboBox(this);
    RegionBttn = new QPushButton(QStringLiteral(".."), this);
    SectorBttn = new QPushButton(QStringLiteral(".."), this);
    EmpBttn = new QPushButton(QStringLiteral(".."), this);
    auto* creditLimit = qobject_cast<QLineEdit*>(AccBox[12]);
    acceptDecimalKeysOnly(creditLimit, 14);
    numberBox(creditLimit, session.messages, {QStringLiteral("Credit Limit"), std::nullopt, true}); // the save refuses empty
    creditLimit->setAlignment(Qt::AlignRight);
    // Regions come first because loadSubRegions reads the region chosen. No signal is connected
    // yet, so filling the lists does not run RegionListClick.
    loadRegions();
    loadSubRegions();
    loadSectors();
    loadEmployees();

    // AccBox[2], AccBox[3] and AccBox[4] are not listed, so build hides them.
    const QList<PartyField> fields = {
        {QStringLiteral("Account Name"), AccCodeTxt},
        {QStringLiteral("Contact Person"), AccBox[0]},
        {QStringLiteral("Address"), AccBox[1]},
        {QStringLiteral("Region"), withButton(RegionList1, RegionBttn)},
        {QStringLiteral("Sub-Region"), RegionList2},
        {QStringLiteral("Telephone"), AccBox[5]},
        {QStringLiteral("Mobile"), AccBox[6]},
        {QStringLiteral("Fax "), AccBox[7]},
        {QStringLiteral("E-Mail"), AccBox[8]},
        {QStringLiteral("Website"), AccBox[9]},
        {QStringLiteral("G.S.T. Reg. No."), AccBox[10]},
        {QStringLiteral("N.T.N. "), AccBox[11]},
        {QStringLiteral("Business Sector"), withButton(SectorList, SectorBttn)},
        {QStringLiteral("Acc. Manager"), withButton(EmpList, EmpBttn)},
        {QStringLiteral("Credit Limit"), AccBox[12]},
        {QStringLiteral("Credit Terms "), AccBox[13]},
        {QStringLiteral("Remarks"), AccBox[14]},
    };
    // With 8 left rows, Account Name to Fax stand on the left under the account code, and the
    // other 9 fields on the right. The tab order names each list and button itself, not the widget
    // that wraps them.
    build(fields, 8,
          {AccCodeTxt, AccBox[0], AccBox[1], RegionList1, RegionBttn, RegionList2, AccBox[5], AccBox[6], AccBox[7],
           AccBox[8], AccBox[9], AccBox[10], AccBox[11], SectorList, SectorBttn, EmpList, EmpBttn, AccBox[12],
           AccBox[13], AccBox[14]});

    // Source 1 is the accounts level of the editor; source 0 holds the customer types.
    connectGuarded(&editor().source(1), &DataSource::currentChanged, this, session_.messages, &ModifyCustomers::showChoices);
    connectGuarded(RegionList1, &QComboBox::currentIndexChanged, this, session_.messages, &ModifyCustomers::RegionListClick);
    connectGuarded(RegionBttn, &QPushButton::clicked, this, session_.messages, &ModifyCustomers::RegionBttn_Click);
    connectGuarded(SectorBttn, &QPushButton::clicked, this, session_.messages, &ModifyCustomers::SectorBttn_Click);
    connectGuarded(EmpBttn, &QPushButton::clicked, this, session_.messages, &ModifyCustomers::EmpBttn_Click);
    // Each list offers the rows added meanwhile in the regions, sectors and
    // employees windows.
    reloadOnFocusFromOutside(RegionList1, session_.messages, [this] { loadRegions(); });
    reloadOnFocusFromOutside(RegionList2, session_.messages, [this] { loadSubRegions(); });
    reloadOnFocusFromOutside(SectorList, session_.messages, [this] { loadSectors(); });
    reloadOnFocusFromOutside(EmpList, session_.messages, [this] { loadEmployees(); });
    // The rows were loaded inside build, before currentChanged was connected, so the first
    // customer's choices are shown by a direct call.
    showChoices();
}

// Puts a list and its button into one widget, so that they fill a single form row. The layout
// makes that widget the parent of both.
QWidget* ModifyCustomers::withButton(QComboBox* list, QPushButton* button)
{
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(list, 1);
    row->addWidget(button);
    enterPressesWhenFocused(button);
    // The width follows the font: four dots plus 12 pixels around the two-dot caption.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 12);
    return box;
}

void ModifyCustomers::loadRegions()
{
    fillChoices(RegionList1, RegionsModel(session_.db).regionChoices(), u"Region1ID", u"Region1Name");
}

void ModifyCustomers::loadSubRegions()
{
    const QString region = chosenId(RegionList1);
    // With no region chosen the query gets the number 0, not an empty text.
    const QVariant regionId = region.isEmpty() ? QVariant(0) : QVariant(region.toLongLong());
    fillChoices(RegionList2, RegionsModel(session_.db).subRegionChoices(regionId), u"Region2ID", u"Region2Name");
}

void ModifyCustomers::loadSectors()
{
    fillChoices(SectorList, SectorsModel(session_.db).choices(), u"SectorID", u"SectorName");
}

void ModifyCustomers::loadEmployees()
{
    fillChoices(EmpList, EmployeesModel(session_.db).choices(), u"EmpID", u"EmpName");
}

void ModifyCustomers::showChoices()
{
    const DataSource& customer = editor().source(1);
    {
        // Choosing the region would otherwise run RegionListClick and load the sub regions a
        // second time. The call below loads them even when the region is the same as before.
        const QSignalBlocker block(RegionList1);
        choose(RegionList1, customer.value(u"Region1ID"));
    }
    loadSubRegions();
    choose(RegionList2, customer.value(u"Region2ID"));
    choose(SectorList, customer.value(u"SectorID"));
    choose(EmpList, customer.value(u"EmpID"));
}

void ModifyCustomers::RegionListClick()
{
    loadSubRegions(); // keeps the sub region chosen when the region has it
}

// Runs at the end of AddBttn3_Click, after the text boxes show the new row. The region signal is
// not blocked here, so a changed region reloads the sub regions before one is chosen.
void ModifyCustomers::accountAdded()
{
    choose(RegionList1, 1); // none
    choose(RegionList2, 1);
    choose(SectorList, 1);
    choose(EmpList, 2);
}

// Called last by currentAccount, which has already copied the text boxes. An id is passed on as
// chosenId gives it, with no check here.
void ModifyCustomers::fillAccount(AccountRow& row) const
{
    row.region1Id = chosenId(RegionList1);
    row.region2Id = chosenId(RegionList2);
    row.sectorId = chosenId(SectorList);
    row.empId = chosenId(EmpList);
}

// Names the box that belongs to a refused save. Fields not listed go to the base class, which
// knows the account name and returns null for others.
QWidget* ModifyCustomers::fieldBox(AccountField field) const
{
    switch (field) {
    case AccountField::Region1: return RegionList1;
    case AccountField::Region2: return RegionList2;
    case AccountField::Sector: return SectorList;
    case AccountField::Manager: return EmpList;
    case AccountField::CreditLimit: return AccBox[12];
    default: return PartyEditor::fieldBox(field);
    }
}

// The windows opened from here check their own rights.
void ModifyCustomers::RegionBttn_Click()
{
    session_.open(QStringLiteral("Regions"), 41);
}

void ModifyCustomers::SectorBttn_Click()
{
    session_.open(QStringLiteral("Sectors"), 42);
}

void ModifyCustomers::EmpBttn_Click()
{
    session_.open(QStringLiteral("Employees"), 43);
}

} // namespace kavri::accounts
