/*
 * Supplies the parts that windows of item documents with a party have in common: toolbar,
 * conversions, party box and item grid. Captions and the party's editor come from side(), so one
 * code serves both directions of trade. The order of calls matters: partyBox must run before
 * bindPartyBoxes, showParty and showDocument, and itemGrid before collect, because these use the
 * boxes and the grid without null tests.
 */
#include "documents/common/window/partywindow.h"

#include "documents/common/model/documentconversion.h"
#include "documents/common/window/documentparts.h"
#include "documents/common/window/findwindow.h"
#include "documents/common/window/headerbinder.h"
#include "documents/common/window/itemgrid.h"
#include "documents/common/window/letterheadsettings.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kavri::documents {

using namespace parts;

// The document goes to the base class and also into document_, which keeps its ItemDocument type
// for the party's members, the grid and the conversions.
PartyWindow::PartyWindow(shell::Session& session, ItemDocument& document, const DocumentType& type, QWidget* parent)
    : DocumentWindow(session, document, type, parent), document_(document)
{
}

PartyWindow::~PartyWindow() = default;

// The toolbar ----------------------------------------------------------------------------------

void PartyWindow::startToolbar()
{
    CA = toolButton(QStringLiteral("CA"), side().newParty);
    CI = toolButton(QStringLiteral("CI"), QStringLiteral("New Item"));
    for (QPushButton* b : {AddBttn, SaveBttn, CancelBttn, DelBttn})
        toolbar()->addWidget(b);
    connectGuarded(CA, &QPushButton::clicked, this, session_.messages, &PartyWindow::NewAccountClick);
    connectGuarded(CI, &QPushButton::clicked, this, session_.messages, &PartyWindow::NewItemClick);
}

QPushButton* PartyWindow::conversionButton(const QString& name, int targetType)
{
    const Conversion& conversion = type_.conversionInto(targetType);
    QPushButton* b = toolButton(name, conversion.caption);
    // The click keeps a reference to the conversion and not a copy, so the entry must stay in
    // place as long as the button exists.
    connectGuarded(b, &QPushButton::clicked, this, session_.messages, [this, &conversion] { convert(conversion); });
    return b;
}

void PartyWindow::finishToolbar(bool settings, Prints prints)
{
    EditBttn = toolButton(QStringLiteral("EditBttn"), QStringLiteral("Find"));
    toolbar()->addWidget(RetBttn);
    if (settings)
        SetBttn = toolButton(QStringLiteral("SetBttn"), QStringLiteral("Print Settings"));
    // A window that prints only the document gets a single button with index 0. PrintBill[0] is
    // the button just appended only if the list was empty, so the toolbar may be finished once.
    if (prints == Prints::DocumentAndVoucher) {
        addPrintButtons();
    } else {
        PrintBill << toolButton(QStringLiteral("PrintBill"), QStringLiteral("Print"));
        connectGuarded(PrintBill[0], &QPushButton::clicked, this, session_.messages, [this] { PrintBill_Click(0); });
    }
    connectGuarded(EditBttn, &QPushButton::clicked, this, session_.messages, &PartyWindow::EditBttnOpenFind);
    if (SetBttn)
        connectGuarded(SetBttn, &QPushButton::clicked, this, session_.messages, [this] { SetBttn_Click(); });
}

void PartyWindow::finishToolbar(const LetterheadWindow& settings, Prints prints)
{
    // Stored for SetBttn_Click, which reads it when the button is clicked.
    letterhead_ = settings;
    finishToolbar(true, prints);
}

void PartyWindow::SetBttn_Click()
{
    // The overload with the bool stores no letterhead, so after it a click that arrives here opens
    // nothing.
    if (!letterhead_)
        return;
    session_.windows.openModal(letterhead_->name, [this] {
        return new LetterheadSettings(session_, letterhead_->setting, letterhead_->heading, this);
    });
}

void PartyWindow::NewAccountClick()
{
    // 12 is the right that moneyvouchers.cpp calls ChartOfAccountsRight.
    session_.open(side().partyEditor, 12);
}

void PartyWindow::NewItemClick()
{
    session_.open(QStringLiteral("ModifyInventory"), 22);
}

void PartyWindow::EditBttnOpenFind()
{
    openFind(findSpec());
}

// Conversions ---------------------------------------------------------------------------------

void PartyWindow::convert(const Conversion& conversion)
{
    convertClick(conversion);
}

bool PartyWindow::mayConvert(const Conversion& conversion)
{
    // The right is tested first, and without it the document is not looked at. With CancelOption
    // ticked, || stops before refuseConversion, so no refusal is shown and the answer is yes.
    if (!session_.guard(conversion.right))
        return false;
    return CancelOption->isChecked()
           || !session_.messages.refused(refuseConversion(document_, conversion.targetType));
}

// The party and the lines ---------------------------------------------------------------------

QGroupBox* PartyWindow::partyBox(bool withBalance)
{
    const parts::PartyFrame p = partyFrame(this, side().party, withBalance);
    PartyFrame = p.frame;
    PartyCodeTxt = p.code;
    PartyCodeTxt->setMaxLength(8);
    // A box without a balance may leave this null, which is why showParty and showDocument test
    // it.
    PartyBal = p.balance;
    PartyNameTxt = p.name;
    PartyAddress = p.address;
    PartyTel = p.telephone;
    return PartyFrame;
}

ItemGrid* PartyWindow::itemGrid(PriceCaption price)
{
    Grid = new ItemGrid(document_, session_.db, session_.messages, this, this);
    Grid->setMinimumHeight(150);
    // No blank is added between the parts: a price text "Rate " and the currency code USD give
    // "Rate USD:", so the blank must be part of side().price.
    if (price == PriceCaption::Shown)
        Grid->setPriceCaption(side().price + session_.state.CurrencyCode + QStringLiteral(":"));
    return Grid;
}

void PartyWindow::bindPartyBoxes()
{
    HeaderBinder& b = binder();
    b.bindCode(PartyCodeTxt, PartyNameTxt, accounts::LookupClass::Parties, QStringLiteral("partyCode"));
    b.bind(PartyNameTxt, QStringLiteral("partyName"));
    b.bind(PartyAddress, QStringLiteral("partyAddress"));
    b.bind(PartyTel, QStringLiteral("partyTel"));
}

// Refreshes the party's boxes alone and leaves the rest of the form as it is. The lock is set anew
// because it depends on the document's present party.
void PartyWindow::showParty()
{
    PartyNameTxt->setReadOnly(document_.partyNameLocked());
    if (PartyBal)
        PartyBal->setText(document_.partyBalanceShown);
    binder().show(document_.partyDetailMembers());
}

void PartyWindow::showDocument()
{
    DocumentWindow::showDocument();
    // The lock and the balance are not bound to members, so the base class does not show them.
    PartyNameTxt->setReadOnly(document_.partyNameLocked());
    if (PartyBal)
        PartyBal->setText(document_.partyBalanceShown);
}

void PartyWindow::collect()
{
    // An open cell is committed first, so that its text is in the document when the base class
    // collects.
    Grid->commitEdit();
    DocumentWindow::collect();
}

} // namespace kavri::documents
