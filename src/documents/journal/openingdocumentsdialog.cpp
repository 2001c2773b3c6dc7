/*
 * Lets the user edit one party's open invoices or bills in a grid, with their total below, and
 * save them. The dialog owns the model of these rows, but the accounts it is given are only
 * referred to and must outlive it. An edit passes from the grid into the model, and the grid's
 * linesChanged then refreshes the total. Save closes the dialog only once the model has accepted
 * the rows, while Cancel closes it without writing.
 */
#include "documents/journal/openingdocumentsdialog.h"

#include "documents/common/window/documentparts.h"
#include "documents/common/window/headerbinder.h"
#include "documents/common/model/itemdocument.h"
#include "documents/common/window/itemgrid.h"
#include "documents/common/window/linesgrid.h"
#include "documents/common/window/pettygrid.h"
#include "documents/journal/openingprints.h"
#include "accounts/listreport.h"
#include "platform/db/db.h"
#include "platform/report/preview.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/editing.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kavri::documents {

using namespace parts;

OpeningDocumentsDialog::OpeningDocumentsDialog(shell::Session& session, SettlementSide side, OpeningAccounts& accounts,
                                               int line, QWidget* parent)
    : QDialog(parent), session_(session), model_(session.db, session.state, side, accounts, line)
{
    const bool bills = side == SettlementSide::Bills;
    setObjectName(bills ? QStringLiteral("OBBills") : QStringLiteral("OBInvoices"));
    setWindowTitle(bills ? QStringLiteral("Detail of Purchase Invoices") : QStringLiteral("Detail of Sale Invoices"));
    // A QDialog closes on Escape by default, which would throw away the rows typed so far.
    escapeDoesNothing(this);
    // Read before the grid is built on the model, because load() does not notify anyone of the
    // rows it brings in.
    model_.load();
    PartyTxt = lockedBox(this, Qt::AlignLeft);
    PartyTxt->setObjectName(QStringLiteral("PartyTxt"));
    PartyTxt->setText(model_.partyName());
    InvoicesGrid = new LinesGrid(model_, session_.messages, LinesGrid::Refused::KeepEditing, this);
    InvoicesGrid->setObjectName(QStringLiteral("InvoicesGrid"));
    Tot = lockedBox(this);
    Tot->setObjectName(QStringLiteral("Tot"));
    SaveBttn = button(this, "SaveBttn", "Save");
    CancelBttn = button(this, "CancelBttn", "Cancel");
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row({new QLabel(bills ? QStringLiteral("Pending Purchase Invoices:")
                                            : QStringLiteral("Pending Sale Invoices:"),
                                      this),
                           PartyTxt}));
    layout->addWidget(InvoicesGrid, 1);
    auto* total = row({new QLabel(QStringLiteral("Total"), this), Tot});
    total->insertStretch(0);
    layout->addLayout(total);
    auto* buttons = row({SaveBttn, CancelBttn});
    buttons->insertStretch(0);
    layout->addLayout(buttons);
    resize(520, 480);
    connectGuarded(&InvoicesGrid->linesModel(), &LineTableModel::linesChanged, this, session_.messages, &OpeningDocumentsDialog::TotalValue);
    connectGuarded(SaveBttn, &QPushButton::clicked, this, session_.messages, &OpeningDocumentsDialog::SaveBttn_Click);
    connect(CancelBttn, &QPushButton::clicked, this, &QDialog::reject);
    // Said once the cell has closed; the cell then opens again with what was typed.
    model_.refused = [this](const Failure& why) {
        // The reason is captured by copy, since the reference is no longer good when the queued
        // call runs. With the dialog as its context, the call is dropped if the dialog is
        // destroyed first.
        QMetaObject::invokeMethod(this, [this, why] { session_.messages.show(why); }, Qt::QueuedConnection);
    };
    QWidget::setTabOrder(InvoicesGrid, SaveBttn);
    QWidget::setTabOrder(SaveBttn, CancelBttn);
    InvoicesGrid->setFocus();
    // The rows were loaded before linesChanged was connected, so the first total is set by hand.
    TotalValue();
}

// The grid reads the party's invoices or bills: it goes before they do.
OpeningDocumentsDialog::~OpeningDocumentsDialog()
{
    releaseWidgets(this);
}

void OpeningDocumentsDialog::TotalValue()
{
    Tot->setText(amountBoxText(model_.total()));
}

void OpeningDocumentsDialog::SaveBttn_Click()
{
    // Numbers that cannot be read are dealt with first, then the open cell is committed so that
    // its value is part of the save. A refusal at either check leaves the dialog open with the
    // rows as typed.
    if (refuseUnreadNumbers(this))
        return;
    InvoicesGrid->commitEdit();
    if (session_.messages.refused(model_.save()))
        return;
    // The save is already done at this point; the note only tells which amount on the other side
    // of the party's line was cleared, and the dialog closes after it.
    if (const auto note = model_.clearedNote())
        session_.messages.show(*note);
    accept();
}

} // namespace kavri::documents
