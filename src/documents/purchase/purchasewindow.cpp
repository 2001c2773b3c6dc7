/*
 * Builds the twin entry windows for purchase bills and returns on one shared frame. PurchaseWindow
 * lays out the header, binds boxes to model fields and sets the Tab chain, calling back into the
 * derived window for its reference rows, bindings and boxes. Each derived constructor calls
 * build() itself, because while the base constructor runs the model is not yet constructed and the
 * overrides can't be reached. A look-up on D2 changes the model first, then has the binder show
 * the fields concerned.
 */
#include "documents/purchase/purchasewindow.h"

#include "accounts/accountlookup.h"
#include "documents/common/window/documentparts.h"
#include "documents/common/window/findwindow.h"
#include "documents/common/window/headerbinder.h"
#include "documents/common/window/itemgrid.h"
#include "documents/purchase/findpurchases.h"
#include "documents/purchase/purchaseprints.h"
#include "platform/core/yeardates.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "shell/appstate.h"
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

PurchaseWindow::PurchaseWindow(shell::Session& session, PurchaseDocument& document, const DocumentType& type,
                               QWidget* parent)
    : TradeWindow(session, document, type, parent), document_(document)
{
}

PurchaseWindow::~PurchaseWindow() = default;

// The steps depend on each other: bindBoxes(), bindReferences() and setTabOrder() use box pointers
// that are set during layout, so they follow layOut(). Loading comes last, when the boxes are
// bound and connected.
void PurchaseWindow::build(PriceCaption price)
{
    documentFace(this);
    startToolbar();
    finishToolbar(false, Prints::DocumentAndVoucher);
    layOut({QStringLiteral("Amount Paid ")}, price);
    bindBoxes();
    bindReferences();
    setTabOrder();
    LoadTransactionForm();
}

QWidget* PurchaseWindow::buildHeader()
{
    auto* w = new QWidget(this);
    // D1, D1Dt and D2 are made here but placed by the addReferenceRows() overrides, so they must
    // exist before that call.
    D1 = box(w, Qt::AlignCenter);
    D1Dt = box(w, Qt::AlignCenter);
    D2 = box(w, Qt::AlignCenter);
    Terms = box(w);
    QHBoxLayout* expense = accountRow(w);
    Rows rows(w);
    rows.add(QStringLiteral("Serial No"), serialRowWithTick()).add(QStringLiteral("Date"), TrDate);
    addReferenceRows(rows, w);
    rows.add(QStringLiteral("Terms of Payment"), Terms).add(QStringLiteral("Expense Account"), expense);
    return w;
}

QWidget* PurchaseWindow::buildParty()
{
    QWidget* frame = partyBox(true);
    // The name can't be typed over. Click focus still lets a user select and copy it, while Tab
    // passes it by.
    PartyNameTxt->setReadOnly(true);
    PartyNameTxt->setFocusPolicy(Qt::ClickFocus);
    return frame;
}

// Every header box shows and edits the field its type describes; the code
// boxes keep their pick lists.
void PurchaseWindow::bindBoxes()
{
    HeaderBinder& b = binder();
    b.bind(D1, QStringLiteral("vendorInvoiceNo"));
    b.bind(D1Dt, QStringLiteral("vendorInvoiceDate"));
    bindTradeBoxes();
}

// The order in which Tab visits the boxes: date, vendor, references, terms,
// expense account, grid, amounts, lists, remarks, the tick, browsing and the
// toolbar.
void PurchaseWindow::setTabOrder()
{
    QList<QWidget*> order = {TrDate, PartyCodeTxt, PartyAddress, PartyTel};
    // For a return the chain starts TrDate, PartyCodeTxt, PartyAddress, PartyTel, D2, D2Dt, D1,
    // D1Dt, NoteType, Terms; for a bill D1 and D1Dt come before D2.
    order << referenceBoxes();
    order << QList<QWidget*>{Terms, IncomeCode, Grid, Discount, Carriage, Received, LocationList, JobList, EmpList,
                             Desc, CancelOption, PrevBttn, NextBttn, CA, CI, AddBttn, SaveBttn, CancelBttn, DelBttn,
                             EditBttn, RetBttn};
    for (QPushButton* b : PrintBill)
        order << b;
    setTabChain(order);
}

void PurchaseWindow::printDocument()
{
    printPurchaseDocument(session_, document_);
}

// The bill ----------------------------------------------------------------------------------------

PurchaseBillsSimple::PurchaseBillsSimple(shell::Session& session, QWidget* parent)
    : PurchaseWindow(session, bill_, documentType(tran::PurchaseBill), parent), bill_(session.db, session.state)
{
    build(PriceCaption::Shown);
}

PurchaseBillsSimple::~PurchaseBillsSimple()
{
    // This body runs while bill_ still exists. Members are destroyed before the QWidget base
    // deletes its children, so widgets left until then would outlive the model they are bound to.
    releaseWidgets(this);
}

void PurchaseBillsSimple::addReferenceRows(parts::Rows& rows, QWidget* header)
{
    D2Dt = box(header, Qt::AlignCenter);
    rows.add(QStringLiteral("Vendor Invoice No."), pair(header, D1, QStringLiteral("Dated "), D1Dt))
        .add(QStringLiteral("Purchase Order No."), pair(header, D2, QStringLiteral("Dated "), D2Dt));
}

QList<QWidget*> PurchaseBillsSimple::referenceBoxes() const
{
    return {D1, D1Dt, D2, D2Dt};
}

void PurchaseBillsSimple::bindReferences()
{
    binder().bind(D2, QStringLiteral("orderNo"));
    binder().bind(D2Dt, QStringLiteral("orderDate"));
    connectGuarded(D2, &QLineEdit::editingFinished, this, session_.messages, &PurchaseBillsSimple::PurchaseOrderLookup);
}

FindSpec PurchaseBillsSimple::findSpec() const
{
    return findPurchasesSpec();
}

void PurchaseBillsSimple::PurchaseOrderLookup()
{
    // On false the date box keeps what it showed.
    if (bill_.PurchaseOrderLookup())
        binder().show({QStringLiteral("orderDate")});
}

// The return --------------------------------------------------------------------------------------

PurchaseReturns::PurchaseReturns(shell::Session& session, QWidget* parent)
    : PurchaseWindow(session, return_, documentType(tran::PurchaseReturn), parent), return_(session.db, session.state)
{
    build(PriceCaption::None);
}

PurchaseReturns::~PurchaseReturns()
{
    releaseWidgets(this);
}

void PurchaseReturns::addReferenceRows(parts::Rows& rows, QWidget* header)
{
    D2Dt = dateBox(header);
    NoteType = new QComboBox(header);
    // The list index is what gets stored as noteType, so the entries must keep the order of
    // PurchaseReturn::NoteType: 0 for GoodsReturn, 1 for RateAdjustment.
    NoteType->addItems({QStringLiteral("Purchase Return (Reduces Inventory)"),
                        QStringLiteral("Rate Adjustment (No Change in Inventory)")});
    rows.add(QStringLiteral("Purchase No."), pair(header, D2, QStringLiteral("Dated "), D2Dt))
        .add(QStringLiteral("Vendor Invoice No."), pair(header, D1, QStringLiteral("Dated "), D1Dt))
        .add(QStringLiteral("Nature of Debit Note"), NoteType);
}

QList<QWidget*> PurchaseReturns::referenceBoxes() const
{
    return {D2, D2Dt, D1, D1Dt, NoteType};
}

void PurchaseReturns::bindReferences()
{
    binder().bind(D2, QStringLiteral("billNo"));
    binder().bind(D2Dt, QStringLiteral("billDate"));
    connectGuarded(D2, &QLineEdit::editingFinished, this, session_.messages, &PurchaseReturns::ReturnSourceLookup);
    // The activated signal comes from a user's choice and not from setCurrentIndex(), so showing a
    // document doesn't count as an edit. Picking the second entry passes i = 1 and stores "1".
    connectGuarded(NoteType, &QComboBox::activated, this, session_.messages,
            [this](int i) { return_.edit(u"noteType", QString::number(i)); });
}

FindSpec PurchaseReturns::findSpec() const
{
    return findPReturnsSpec();
}

void PurchaseReturns::ReturnSourceLookup()
{
    if (return_.ReturnSourceLookup())
        binder().show({QStringLiteral("vendorInvoiceNo"), QStringLiteral("vendorInvoiceDate"), QStringLiteral("billDate")});
}

void PurchaseReturns::showDocument()
{
    PurchaseWindow::showDocument();
    // NoteType isn't bound through the binder, so its index is set by hand; without this the list
    // would keep the choice of the document shown before.
    NoteType->setCurrentIndex(return_.noteType());
}

} // namespace kavri::documents
