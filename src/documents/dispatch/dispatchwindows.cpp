/*
 * Builds one window for both challans and gate passes, with the differences decided by the kind
 * that document_ holds. Some controls exist for one kind only, so setTabOrder tests the pointers
 * of those before using them. Finding, printing and converting are handed to functions outside the
 * window; conversions start from the last saved document, not from the fields on screen. Two thin
 * subclasses fix the kind, and registerDispatchWindows enters them in the catalogue.
 */
#include "documents/dispatch/dispatchwindows.h"

#include "documents/common/window/documentparts.h"
#include "documents/common/window/headerbinder.h"
#include "documents/common/window/itemgrid.h"
#include "documents/dispatch/conversions.h"
#include "documents/dispatch/dispatchprints.h"
#include "documents/dispatch/finddispatch.h"
#include "documents/dispatch/invoicing.h"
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

namespace kavri::documents {

using namespace parts;

// The base is initialised before document_ is constructed, so the base constructor may bind to the
// document but must not read it.
DispatchWindow::DispatchWindow(shell::Session& session, DispatchDocument::Kind kind, QWidget* parent)
    : ConveyanceWindow(session, document_, DispatchDocument::typeOf(kind), parent),
      document_(session.db, session.state, kind)
{
    // Called here and not earlier because the overrides that build the window ask document_ for
    // its kind, and it exists only from this point on.
    build();
}

DispatchWindow::~DispatchWindow()
{
    // Done in the body, while document_ is still alive. Members are destroyed next and the QWidget
    // base only after them, so child widgets left to that base would outlive the document they
    // work on.
    releaseWidgets(this);
}

void DispatchWindow::buildToolbar()
{
    const bool challan = document_.isChallan();
    startToolbar();
    // Made for a challan only, as a gate pass cannot be turned into another gate pass. Both kinds
    // can become a sale invoice.
    if (challan)
        ConvertBttn5 = conversionButton(QStringLiteral("ConvertBttn5"), tran::OutwardGatePass);
    ConvertBttn4 = conversionButton(QStringLiteral("ConvertBttn4"), tran::SaleInvoice);
    // Only the challan passes a letterhead setting, in line with dispatchReport, which applies the
    // format and margin to challans alone.
    if (challan)
        finishToolbar({QStringLiteral("DCSettings"), challanLetterhead(), QStringLiteral("Delivery Challan Settings")},
                      Prints::Document);
    else
        finishToolbar(false, Prints::Document);
}

QWidget* DispatchWindow::buildHeader()
{
    auto* w = new QWidget(this);
    QHBoxLayout* date = dateAndReferences(w);
    D1 = referenceBox(w, QStringLiteral("orderNo"));
    D1Dt = referenceBox(w, QStringLiteral("orderDate"));
    JobList = editableList(w);
    QHBoxLayout* serial = serialRowWithTick();
    Rows rows(w);
    rows.add(QStringLiteral("Serial No"), serial)
        .add(QStringLiteral("Date"), date)
        .add(QStringLiteral("Purchase Order No."), pair(w, D1, QStringLiteral("Dated "), D1Dt));
    // A gate pass can refer to the challan it was made from; a challan's own number is in the
    // serial row, so it gets no such row.
    if (!document_.isChallan()) {
        D2 = referenceBox(w, QStringLiteral("challanNo"));
        D2Dt = referenceBox(w, QStringLiteral("challanDate"));
        rows.add(QStringLiteral("Delivery Challan No."), pair(w, D2, QStringLiteral("Dated "), D2Dt));
    }
    rows.add(QStringLiteral("Job No & Description"), JobList);
    // rowCount() is the index just past the last row, so spare height collects below the rows
    // instead of spreading them apart.
    rows.layout()->setRowStretch(rows.layout()->rowCount(), 1);
    // Kept out of sight: the customer's terms and the document's total.
    hideTermsAndTotal(w);
    return w;
}

// Tab visits the header, the customer, the references and job, the grid,
// the location and transport, the remarks, the tick, browsing and the toolbar.
void DispatchWindow::setTabOrder()
{
    QList<QWidget*> order = {TrDate, PartyCodeTxt, PartyNameTxt, PartyAddress, PartyTel, D1, D1Dt};
    // The two boxes are created together in buildHeader, so testing D2 covers D2Dt as well.
    if (D2)
        order << D2 << D2Dt;
    order << JobList << Grid << LocationList << SupplyTime << Vehicle << Driver << Desc << CancelOption << PrevBttn
          << NextBttn << CA << CI << AddBttn << SaveBttn << CancelBttn << DelBttn;
    if (ConvertBttn5)
        order << ConvertBttn5;
    order << ConvertBttn4 << EditBttn << RetBttn;
    if (SetBttn)
        order << SetBttn;
    order << PrintBill[0];
    setTabChain(order);
}

FindSpec DispatchWindow::findSpec() const
{
    return findDispatchSpec(type_);
}

void DispatchWindow::printDocument()
{
    printDispatch(session_, document_);
}

// Conversions ---------------------------------------------------------------------------------

Outcome DispatchWindow::convertSaved(int targetType, ConvertedDocument* made)
{
    // The conversion opens this document again from the database, so changes on screen that have
    // not been saved do not reach the new document.
    const qint64 saved = document_.LastSavedTranNo;
    if (targetType == tran::SaleInvoice) {
        // The invoice's save may need an answer from the user, so it gets this callback. The gate
        // pass conversion passes on an empty one.
        const auto ask = [this](const Failure& question) { return parts::askBeforeSave(session_.messages, question); };
        return convertIntoSaleInvoice(session_.db, session_.state, saved, document_.kind(), ask, made);
    }
    // Every target other than a sale invoice is taken as a gate pass, which fits because the
    // toolbar offers just these two, and the gate pass button on challans only. A new target needs
    // its own branch above.
    return convertChallanToGatePass(session_.db, session_.state, saved, made);
}

DeliveryChallans::DeliveryChallans(shell::Session& session, QWidget* parent)
    : DispatchWindow(session, DispatchDocument::Kind::DeliveryChallan, parent)
{
}

GatePassesOut::GatePassesOut(shell::Session& session, QWidget* parent)
    : DispatchWindow(session, DispatchDocument::Kind::OutwardGatePass, parent)
{
}

void registerDispatchWindows(shell::WindowCatalog& catalog)
{
    // Registers a factory, not a window: each call of the lambda creates a new window, without a
    // parent.
    registerDocumentWindow(catalog, documentType(tran::DeliveryChallan),
                           [](shell::Session& s) { return new DeliveryChallans(s); });
    registerDocumentWindow(catalog, documentType(tran::OutwardGatePass),
                           [](shell::Session& s) { return new GatePassesOut(s); });
}

} // namespace kavri::documents
