/*
 * Shows the financial years in a list beside the dates of the selected one, and adds or changes
 * years. FY holds the rows, binder_ ties its columns to the boxes, and list_ joins both to the
 * list and the Add button. Add only prepares a row on screen; nothing is written until Save passes
 * the number and the dates to the model, which checks them and writes the year. After a successful
 * save list_ is told the number of the year.
 */
#include "shell/financialyears.h"

#include "platform/core/clock.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/binder.h"
#include "platform/ui/datasource.h"
#include "platform/ui/listwindow.h"
#include "platform/ui/messages.h"
#include "platform/core/yeardates.h"
#include "shell/dialogparts.h"
#include "shell/textcolumns.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri::shell {

FinancialYears::FinancialYears(db::Db& db, const AppState& state, Messages& messages, QWidget* parent)
    : QDialog(parent), model_(db, state), messages_(messages)
{
    setUpDialog(this, QStringLiteral("Financial Years"));
    FYList = new QListWidget(this);
    FYList->setObjectName(QStringLiteral("FYList"));
    FYDate[0] = datePicker();
    FYDate[1] = datePicker();
    FYAbbreviation = new QLineEdit(this);
    // Read-only because the model works out the abbreviation from the two dates when it saves.
    FYAbbreviation->setReadOnly(true);
    FYAbbreviation->setAlignment(Qt::AlignCenter);
    FID = new QLineEdit(this);
    // Never shown: it is bound to FYID and carries the number of the current year to
    // SaveBttn_Click.
    FID->hide();
    AddBttn = new QPushButton(QStringLiteral("Add"), this);
    AddBttn->setToolTip(QStringLiteral("Add New Financial Year"));
    SaveBttn = new QPushButton(QStringLiteral("Save"), this);
    CancelBttn = new QPushButton(QStringLiteral("Cancel"), this);
    layOut();
    noDefaultButton(this);

    // Built from the inside out: the binder needs the data source, and the list state needs both.
    FY = new DataSource(db, FinancialYearsModel::listQuery(), {}, this);
    FY->refresh();
    binder_ = new Binder(*FY, this);
    binder_->keepLengths(textLengths(QStringLiteral("FinancialYear")));
    binder_->bind(FYDate[0], QStringLiteral("FinancialYearStart"));
    binder_->bind(FYDate[1], QStringLiteral("FinancialYearEnd"));
    binder_->bind(FYAbbreviation, QStringLiteral("Abbreviation"));
    binder_->bind(FID, QStringLiteral("FYID"));
    list_ = new ListWindowState(*FY, *binder_, FYList, QStringLiteral("Abbreviation"), {AddBttn}, this);
    FY->moveToPosition(0);

    connectGuarded(AddBttn, &QPushButton::clicked, this, messages_, [this] { AddBttn_Click(); });
    connectGuarded(SaveBttn, &QPushButton::clicked, this, messages_, [this] { SaveBttn_Click(); });
    connectGuarded(CancelBttn, &QPushButton::clicked, this, messages_, [this] { CancelBttn_Click(); });
    escapePresses(this, CancelBttn); // Cancel is the window's Escape button
}

QDateEdit* FinancialYears::datePicker()
{
    return dateBox(this, QStringLiteral("dd-MMM-yyyy"));
}

void FinancialYears::layOut()
{
    auto* heading = headingLabel(QStringLiteral("Financial Years"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Starting Date"), FYDate[0]);
    form->addRow(QStringLiteral("Ending Date"), FYDate[1]);
    form->addRow(QStringLiteral("Abbreviation"), FYAbbreviation);
    auto* body = new QHBoxLayout;
    body->addWidget(FYList, 2);
    body->addLayout(form, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(AddBttn);
    buttons->addWidget(SaveBttn);
    buttons->addWidget(CancelBttn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    setFixedSize(464, 305); // 6960 x 4575 twips

    setTabOrder(FYList, FYDate[0]);
    setTabOrder(FYDate[0], FYDate[1]);
    setTabOrder(FYDate[1], AddBttn);
    setTabOrder(AddBttn, SaveBttn);
    setTabOrder(SaveBttn, CancelBttn);
    FYList->setFocus();
}

// Asks the data source instead of keeping a separate flag, so there is one answer to whether Save
// inserts or updates.
bool FinancialYears::addingYear() const
{
    return FY->isAdding();
}

// A new year: the next number, today in both pickers, nothing else until Save.
void FinancialYears::AddBttn_Click()
{
    list_->add();
    const QDate today = kavri::today();
    // Equal dates are only a starting point: the model refuses an end that is not after the start,
    // so at least one picker must be changed before Save succeeds.
    FYDate[0]->setDate(today);
    FYDate[1]->setDate(today);
    // The number is proposed, not reserved. If another session saves the same one first, the
    // model's save reports it.
    FID->setText(QString::number(model_.nextYearId()));
    FYAbbreviation->clear();
}

void FinancialYears::SaveBttn_Click()
{
    // An empty box gives 0, which the model refuses for a change unless a year 0 exists.
    const int fyid = FID->text().toInt();
    // The outcome holds a failure when the save was refused. The return then leaves the typed
    // dates on screen and the row in its present state, so the user can correct them and save
    // again.
    if (const Outcome refused = model_.save(fyid, FYDate[0]->date(), FYDate[1]->date(), addingYear())) {
        messages_.show(*refused);
        return;
    }
    list_->saved(QStringLiteral("FYID"), fyid);
}

void FinancialYears::CancelBttn_Click()
{
    // Reads the years again before closing.
    FY->refresh();
    reject();
}

} // namespace kavri::shell
