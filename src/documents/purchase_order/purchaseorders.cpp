/*
 * Builds the purchase order window on top of the shared goods window by overriding its steps for
 * the toolbar, header, vendor frame, bottom part, bindings and tab order; the constructor starts
 * them with build(). document_ is the model behind the boxes, and the binder ties header boxes to
 * its named fields, so the boxes must be made before they are bound. Printing takes that model as
 * it stands, while a conversion starts from the number of the last saved document.
 * vendorInvoiceNo_ carries the user's answer from the question to the conversion that follows it.
 */
#include "documents/purchase_order/purchaseorders.h"

#include "documents/common/window/documentparts.h"
#include "documents/common/window/headerbinder.h"
#include "documents/common/window/itemgrid.h"
#include "documents/purchase_order/findpurchaseorders.h"
#include "documents/purchase_order/purchaseconversions.h"
#include "documents/purchase_order/purchaseorderprints.h"
#include "documents/purchase_order/purchaseorderwindows.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace kavri::documents {

using namespace parts;

PurchaseOrders::PurchaseOrders(shell::Session& session, QWidget* parent)
    : GoodsWindow(session, document_, documentType(tran::PurchaseOrder), parent), document_(session.db, session.state)
{
    // The base class is constructed before document_ and gets a reference to a member that does
    // not exist yet. Building waits for this body, where the model is ready and virtual calls
    // reach this class's overrides.
    build();
}

PurchaseOrders::~PurchaseOrders()
{
    // The widgets go while document_ is still alive: members are destroyed right after this body,
    // but Qt would delete the child widgets only later, in the base destructor.
    releaseWidgets(this);
}

void PurchaseOrders::buildToolbar()
{
    startToolbar();
    // Both conversion buttons are made between startToolbar() and finishToolbar(), matching their
    // place in the tab chain after DelBttn and before EditBttn.
    ConvertBttn2 = conversionButton(QStringLiteral("ConvertBttn2"), tran::InwardGatePass);
    ConvertBttn3 = conversionButton(QStringLiteral("ConvertBttn3"), tran::PurchaseBill);
    finishToolbar({QStringLiteral("POSettings"), purchaseOrderLetterhead(), QStringLiteral("Purchase Order Settings")},
                  Prints::Document);
}

QWidget* PurchaseOrders::buildHeader()
{
    auto* w = new QWidget(this);
    QHBoxLayout* date = dateAndReferences(w);
    D1Dt = box(w, Qt::AlignCenter);
    Terms = box(w);
    JobList = editableList(w);
    EmpList = editableList(w);
    QHBoxLayout* serial = serialRowWithTick();
    Rows rows(w);
    rows.add(QStringLiteral("Serial No"), serial)
        .add(QStringLiteral("Date"), date)
        .add(QStringLiteral("Date to be Delivered"), D1Dt)
        .add(QStringLiteral("Terms of Payment"), Terms)
        .add(QStringLiteral("Job No & Description"), JobList)
        .add(QStringLiteral("Employee Reference"), EmpList);
    // rowCount() is the index just past the last row, so an empty row takes the spare height and
    // the boxes stay together at the top.
    rows.layout()->setRowStretch(rows.layout()->rowCount(), 1);
    return w;
}

QWidget* PurchaseOrders::buildParty()
{
    QGroupBox* frame = partyBox(true);
    PartyNameTxt->setReadOnly(true);
    return frame;
}

QWidget* PurchaseOrders::buildBottom()
{
    auto* w = new QWidget(this);
    AmtWords = new QLabel(w);
    AmtWords->setWordWrap(true);
    AmtWords->setStyleSheet(QStringLiteral("font-weight: bold;"));
    QVBoxLayout* terms = termsAndConditions(w);
    Desc = multiLine(w);
    Desc->setFixedHeight(58);
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 2, 0, 2);
    grid->setVerticalSpacing(2);
    grid->addWidget(new QLabel(QStringLiteral("Amount in Words:"), w), 0, 0);
    // Captions stand in columns 0 and 2 and fields in 1 and 3; the words span columns 1 to 3
    // because a long amount needs the width.
    grid->addWidget(AmtWords, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Terms & Conditions"), w), 1, 0, Qt::AlignTop);
    grid->addLayout(terms, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Remarks"), w), 1, 2, Qt::AlignTop);
    grid->addWidget(Desc, 1, 3, Qt::AlignTop);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return w;
}

// Every header box shows and edits the field its type describes.
void PurchaseOrders::bindBoxes()
{
    // The boxes must exist by now: D1Dt, Terms, JobList and EmpList come from buildHeader(), Desc
    // from buildBottom().
    HeaderBinder& b = binder();
    b.bind(D1Dt, QStringLiteral("deliveryDate"));
    b.bind(Terms, QStringLiteral("terms"));
    b.bind(JobList, QStringLiteral("job"));
    b.bind(EmpList, QStringLiteral("employee"));
    b.bind(Conditions, QStringLiteral("conditions"));
    b.bind(Desc, QStringLiteral("remarks"));
    bindGoodsBoxes();
}

// Tab visits the header, the terms and remarks, the tick, browsing, the
// toolbar, then the vendor frame (the name before the code) and the grid.
void PurchaseOrders::setTabOrder()
{
    setTabChain({TrDate, D1Dt, Terms, JobList, EmpList, Conditions, TermsDef, Desc, CancelOption, PrevBttn, NextBttn,
                 CA, CI, AddBttn, SaveBttn, CancelBttn, DelBttn, ConvertBttn2, ConvertBttn3, EditBttn, RetBttn,
                 SetBttn, PrintBill[0], PartyNameTxt, PartyCodeTxt, PartyAddress, PartyTel, Grid});
}

FindSpec PurchaseOrders::findSpec() const
{
    return findPurchaseOrdersSpec();
}

void PurchaseOrders::printDocument()
{
    printPurchaseOrder(session_, document_);
}

bool PurchaseOrders::askBeforeConversion(const Conversion& conversion)
{
    return askVendorInvoiceNo(session_, conversion, CancelOption->isChecked(), &vendorInvoiceNo_);
}

Outcome PurchaseOrders::convertSaved(int targetType, ConvertedDocument* made)
{
    // The number stored by askBeforeConversion() is passed on here, so that question has to come
    // first.
    return convertPurchaseDocument(session_.db, session_.state, type_.tranType, document_.LastSavedTranNo, targetType,
                                   made, vendorInvoiceNo_);
}

} // namespace kavri::documents
