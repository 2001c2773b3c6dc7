/*
 * Builds the inward gate pass window and carries its conversion into a purchase bill. The
 * constructor body calls build() once document_ exists, since the base received a reference to it
 * before it was constructed. A conversion takes two steps that share vendorInvoiceNo_:
 * askBeforeConversion() fills it from the user, then convertSaved() hands it on with the key of
 * the saved gate pass.
 */
#include "documents/purchase_order/gatepassesin.h"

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

GatePassesIn::GatePassesIn(shell::Session& session, QWidget* parent)
    : ConveyanceWindow(session, document_, documentType(tran::InwardGatePass), parent),
      document_(session.db, session.state)
{
    build();
}

GatePassesIn::~GatePassesIn()
{
    // Done here because document_ is destroyed right after this body, before the QWidget base
    // would delete the remaining children.
    releaseWidgets(this);
}

void GatePassesIn::buildToolbar()
{
    startToolbar();
    // The button is added between the start and the finish of the toolbar, and setTabOrder() later
    // needs its pointer.
    ConvertBttn4 = conversionButton(QStringLiteral("ConvertBttn4"), tran::PurchaseBill);
    finishToolbar(false, Prints::Document);
}

QWidget* GatePassesIn::buildHeader()
{
    auto* w = new QWidget(this);
    makeReferenceLabels(w, Qt::AlignRight);
    // D1 is the challan and D2 the order, although the order's row stands above the challan's; the
    // Tab chain follows the rows, D2 first.
    D1 = referenceBox(w, QStringLiteral("challanNo")); // the vendor's delivery challan
    D1Dt = referenceBox(w, QStringLiteral("challanDate"));
    D2 = referenceBox(w, QStringLiteral("orderNo")); // our purchase order
    D2Dt = referenceBox(w, QStringLiteral("orderDate"));
    JobList = editableList(w);
    QHBoxLayout* serial = serialRowWithTick();
    auto* date = row({TrDate, ConvLbl, ConvLbl1}, true);
    Rows rows(w);
    rows.add(QStringLiteral("Serial No"), serial)
        .add(QStringLiteral("Date"), date)
        .add(QStringLiteral("Purchase Order No."), pair(w, D2, QStringLiteral("Dated "), D2Dt))
        .add(QStringLiteral("Delivery Challan No."), pair(w, D1, QStringLiteral("Dated "), D1Dt))
        .add(QStringLiteral("Job No & Description"), JobList);
    // Rows count from 0, so rowCount() is the index just past the last row. That empty row takes
    // the spare height and the filled rows stay together at the top.
    rows.layout()->setRowStretch(rows.layout()->rowCount(), 1);
    // Kept out of sight: the vendor's terms and the document's total.
    hideTermsAndTotal(w);
    return w;
}

// Tab visits the date, the vendor, our order and the vendor's challan, the
// job, the grid, the location and transport, the remarks, the tick,
// browsing and the toolbar.
void GatePassesIn::setTabOrder()
{
    // The vendor's name is part of this chain, unlike in the purchase windows.
    setTabChain({TrDate, PartyCodeTxt, PartyNameTxt, PartyAddress, PartyTel, D2, D2Dt, D1, D1Dt, JobList, Grid,
                 LocationList, SupplyTime, Vehicle, Driver, Desc, CancelOption, PrevBttn, NextBttn, CA, CI, AddBttn,
                 SaveBttn, CancelBttn, DelBttn, ConvertBttn4, EditBttn, RetBttn, PrintBill[0]});
}

FindSpec GatePassesIn::findSpec() const
{
    return findInwardGatePassesSpec();
}

void GatePassesIn::printDocument()
{
    printInwardGatePass(session_, document_);
}

bool GatePassesIn::askBeforeConversion(const Conversion& conversion)
{
    // The answer is kept in the member because the conversion itself runs in a separate call,
    // convertSaved().
    return askVendorInvoiceNo(session_, conversion, CancelOption->isChecked(), &vendorInvoiceNo_);
}

Outcome GatePassesIn::convertSaved(int targetType, ConvertedDocument* made)
{
    // The source is named by its saved key and opened again from the database, so changes still
    // unsaved in this window don't reach the bill.
    return convertPurchaseDocument(session_.db, session_.state, type_.tranType, document_.LastSavedTranNo, targetType,
                                   made, vendorInvoiceNo_);
}

} // namespace kavri::documents
