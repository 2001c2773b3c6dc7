/*
 * Runs a window over one table: a list of sectors beside the name of the current one. Locations
 * holds the rows, binder_ ties the name and number boxes to its current row, and list_ joins the
 * source, the binder, the list and the buttons. Add and Cancel go to list_ alone. Save and Delete
 * take the number from the hidden box LID, pass it to model_, and refresh the list only when
 * nothing was refused.
 */
#include "accounts/sectors.h"

#include "accounts/accountchart.h"
#include "platform/db/db.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/binder.h"
#include "platform/ui/datasource.h"
#include "platform/ui/listwindow.h"
#include "platform/ui/messages.h"
#include "shell/dialogparts.h"
#include "shell/session.h"
#include "shell/textcolumns.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri::accounts {

Sectors::Sectors(shell::Session& session, QWidget* parent) : QDialog(parent), session_(session), model_(session.db)
{
    setWindowTitle(QStringLiteral("Business Sectors"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    LocList = new QListWidget(this);
    LocName = new QLineEdit(this);
    selectAllOnFocus(LocName);
    // Hidden, yet Save and Delete depend on it: the binder keeps the current SectorID here, and
    // the handlers read it as text.
    LID = new QLineEdit(this);
    LID->hide();
    AddBttn = plainButton(QStringLiteral("Add"), this);
    SaveBttn = plainButton(QStringLiteral("Save"), this);
    CancelBttn = plainButton(QStringLiteral("Cancel"), this);
    DelBttn = plainButton(QStringLiteral("Delete"), this);

    auto* heading = shell::headingLabel(QStringLiteral("BUSINESS SECTORS"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Sector"), LocName);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {AddBttn, SaveBttn, CancelBttn, DelBttn})
        buttons->addWidget(b);
    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addStretch();
    right->addLayout(buttons);
    auto* body = new QHBoxLayout;
    body->addWidget(LocList, 1);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(body, 1);
    resize(520, 340);

    Locations = new DataSource(session.db, SectorsModel::listQuery(), {}, this);
    Locations->refresh();
    binder_ = new Binder(*Locations, this);
    binder_->keepLengths(shell::textLengths(QStringLiteral("bizsectors")));
    binder_->bind(LocName, QStringLiteral("SectorName"));
    binder_->bind(LID, QStringLiteral("SectorID"));
    list_ = new ListWindowState(*Locations, *binder_, LocList, QStringLiteral("SectorName"), {AddBttn, DelBttn}, this);
    // Made after the boxes and the list are attached to the source, so that the move to the first
    // row reaches them.
    Locations->moveToPosition(0);

    connectGuarded(AddBttn, &QPushButton::clicked, this, session_.messages, [this] { AddBttn_Click(); });
    connectGuarded(SaveBttn, &QPushButton::clicked, this, session_.messages, [this] { SaveBttn_Click(); });
    connectGuarded(CancelBttn, &QPushButton::clicked, this, session_.messages, [this] { CancelBttn_Click(); });
    escapePresses(this, CancelBttn); // Cancel is the window's Escape button
    connectGuarded(DelBttn, &QPushButton::clicked, this, session_.messages, [this] { DelBttn_Click(); });
}

bool Sectors::editing() const
{
    return list_->editing();
}

void Sectors::AddBttn_Click()
{
    list_->add();
    // Set after the new row has begun, so the cursor waits in the box for the new name.
    LocName->setFocus();
}

void Sectors::SaveBttn_Click()
{
    QVariant saved;
    // isAdding() chooses between insert and update in the model; the number in LID counts only for
    // an existing row.
    if (session_.messages.refused(model_.save(Locations->isAdding(), LID->text(), LocName->text(), &saved), LocName))
        return; // the edit stays pending
    // The rows are sorted by name, so a new or renamed sector may stand elsewhere than before; its
    // number identifies it where a position would not.
    list_->saved(QStringLiteral("SectorID"), saved);
}

void Sectors::CancelBttn_Click()
{
    list_->cancel();
}

void Sectors::DelBttn_Click()
{
    // The outcome is kept here, and not just passed to refused(), because the focus afterwards
    // depends on which sector was refused.
    if (const Outcome refused = model_.checkDelete(LID->text())) {
        session_.messages.show(*refused);
        // Only for sector 1 does the cursor go to the name box; a sector refused because of its
        // customers leaves the focus alone.
        if (numberOr(LID->text(), 0) == 1)
            LocName->setFocus();
        return;
    }
    if (!session_.messages.confirmDelete(SectorsModel::deleteQuestion()))
        return;
    // A second refusal is possible here, from the database itself; the list is then left as it is.
    if (session_.messages.refused(model_.remove(LID->text())))
        return;
    // Reads the rows again so that the deleted sector leaves the list.
    Locations->refresh();
}

} // namespace kavri::accounts
