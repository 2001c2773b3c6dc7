/*
 * Builds the sale return window around its own SaleReturn, which holds the data and the rules
 * while the boxes show and edit them. The boxes must exist before they are bound and chained for
 * Tab, and a document is loaded last, once there is something to show it in. Finishing the invoice
 * number makes the model look up that invoice's date. The base window draws totals and documents
 * first, and the overrides here then add what is particular to a return.
 */
#include "documents/pos_return/salereturns.h"

#include "accounts/accountlookup.h"
#include "documents/common/window/documentparts.h"
#include "documents/common/window/headerbinder.h"
#include "documents/common/window/itemgrid.h"
#include "documents/pos_return/findposreturns.h"
#include "documents/pos_return/posreturnprints.h"
#include "platform/core/yeardates.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kavri::documents {

using namespace parts;

// The base is constructed before return_, so the reference handed to it names an object whose
// constructor has not run yet; the base constructor may keep it but must not read through it.
SaleReturns::SaleReturns(shell::Session& session, QWidget* parent)
    : TradeWindow(session, return_, documentType(tran::SaleReturn), parent), return_(session.db, session.state)
{
    documentFace(this);
    startToolbar();
    finishToolbar(false, Prints::DocumentAndVoucher);
    // The cash paid back and the balance keep the plain weight.
    layOut({QStringLiteral("Amount Received "), false}, PriceCaption::None);
    bindBoxes();
    setTabOrder();
    LoadTransactionForm();
}

SaleReturns::~SaleReturns()
{
    releaseWidgets(this);
}

QWidget* SaleReturns::buildHeader()
{
    auto* w = new QWidget(this);
    D1 = box(w, Qt::AlignCenter);
    D1Dt = dateBox(w);
    NoteType = new QComboBox(w);
    NoteType->addItems(SaleReturn::noteTypes());
    Terms = box(w);
    QHBoxLayout* income = accountRow(w);
    Rows(w)
        .add(QStringLiteral("Serial No"), serialRowWithTick())
        .add(QStringLiteral("Date"), TrDate)
        .add(QStringLiteral("Sale Invoice No."), pair(w, D1, QStringLiteral("Dated "), D1Dt))
        .add(QStringLiteral("Nature of Credit Note"), NoteType)
        .add(QStringLiteral("Terms of Payment"), Terms)
        .add(QStringLiteral("Income Account"), income);
    return w;
}

// Every header box shows and edits the field its type describes; the code
// boxes keep their pick lists.
void SaleReturns::bindBoxes()
{
    HeaderBinder& b = binder();
    b.bind(D1, QStringLiteral("invoiceNo"));
    b.bind(D1Dt, QStringLiteral("invoiceDate"));
    bindTradeBoxes();
    // Qt sends activated for a choice made by the user, not for setCurrentIndex, so showing a
    // document does not count as an edit. The index itself is stored, so the order of noteTypes()
    // must match the NoteType enum.
    connectGuarded(NoteType, &QComboBox::activated, this, session_.messages, [this](int i) { return_.edit(u"noteType", QString::number(i)); });
    connectGuarded(D1, &QLineEdit::editingFinished, this, session_.messages, &SaleReturns::ReturnSourceLookup);
}

// The order in which Tab visits the boxes: date, customer, the invoice
// returned against, nature, terms, income account, grid, amounts, lists,
// remarks, the tick, browsing and the toolbar.
void SaleReturns::setTabOrder()
{
    QList<QWidget*> order = {TrDate,   PartyCodeTxt, PartyNameTxt, PartyAddress, PartyTel, D1,         D1Dt,
                             NoteType, Terms,        IncomeCode,   Grid,         Discount, Carriage,   Received,
                             LocationList, JobList,  EmpList,      Desc,         CancelOption, PrevBttn, NextBttn,
                             CA,       CI,           AddBttn,      SaveBttn,     CancelBttn, DelBttn,  EditBttn,
                             RetBttn};
    for (QPushButton* b : PrintBill)
        order << b;
    setTabChain(order);
}

void SaleReturns::ReturnSourceLookup()
{
    // The model changes its own field without touching the box, so the date is drawn again after a
    // hit; after a miss the box stays as it is.
    if (return_.ReturnSourceLookup())
        binder().show({QStringLiteral("invoiceDate")});
}

void SaleReturns::showTotals()
{
    // The cash box is left alone while the user types in it, or each new total would overwrite the
    // figure half typed.
    TradeWindow::showTotals();
    // The walk-in customer is paid back the whole net total.
    if (return_.walkIn() || !Received->hasFocus())
        binder().show({QStringLiteral("received")});
}

void SaleReturns::showDocument()
{
    TradeWindow::showDocument();
    // The nature is not bound through the binder, so it is set by hand for each document shown.
    NoteType->setCurrentIndex(return_.noteType());
}

void SaleReturns::printDocument()
{
    printCreditNote(session_, return_);
}

FindSpec SaleReturns::findSpec() const
{
    return findSReturnsSpec();
}

} // namespace kavri::documents
