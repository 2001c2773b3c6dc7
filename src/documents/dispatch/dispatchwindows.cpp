#include "documents/dispatch/dispatchwindows.h"

#include "documents/common/window/documentparts.h"
#include "documents/common/window/headerbinder.h"
#include "documents/common/window/itemgrid.h"
#include "documents/common/window/letterheadsettings.h"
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

DispatchWindow::DispatchWindow(shell::Session& session, DispatchDocument::Kind kind, QWidget* parent)
    : ConveyanceWindow(session, document_, DispatchDocument::typeOf(kind), parent),
      document_(session.db, session.state, kind)
{
    build();
}

DispatchWindow::~DispatchWindow()
{
    releaseModel();
}

void DispatchWindow::buildToolbar()
{
    const bool challan = document_.isChallan();
    startToolbar();
    if (challan)
        ConvertBttn5 = conversionButton(QStringLiteral("ConvertBttn5"), tran::OutwardGatePass);
    ConvertBttn4 = conversionButton(QStringLiteral("ConvertBttn4"), tran::SaleInvoice);
    finishToolbar(challan, Prints::Document);
}

QWidget* DispatchWindow::buildHeader()
{
    auto* w = new QWidget(this);
    QHBoxLayout* date = dateAndReferences(w);
    D1 = box(w, Qt::AlignCenter);
    D1Dt = box(w, Qt::AlignCenter);
    JobList = editableList(w);
    QHBoxLayout* serial = serialRowWithTick();
    Rows rows(w);
    rows.add(QStringLiteral("Serial No"), serial)
        .add(QStringLiteral("Date"), date)
        .add(QStringLiteral("Purchase Order No."), pair(w, D1, QStringLiteral("Dated "), D1Dt));
    if (!document_.isChallan()) {
        D2 = box(w, Qt::AlignCenter);
        D2Dt = box(w, Qt::AlignCenter);
        rows.add(QStringLiteral("Delivery Challan No."), pair(w, D2, QStringLiteral("Dated "), D2Dt));
    }
    rows.add(QStringLiteral("Job No & Description"), JobList);
    rows.layout()->setRowStretch(rows.layout()->rowCount(), 1);
    // Kept out of sight: the customer's terms and the document's total.
    hideTermsAndTotal(w);
    return w;
}

// Every header box shows and edits the field its type describes.
void DispatchWindow::bindBoxes()
{
    HeaderBinder& b = binder();
    b.bind(D1, QStringLiteral("orderNo"));
    b.bind(D1Dt, QStringLiteral("orderDate"));
    if (D2) {
        b.bind(D2, QStringLiteral("challanNo"));
        b.bind(D2Dt, QStringLiteral("challanDate"));
    }
    bindConveyance();
    connectGuarded(D1, &QLineEdit::editingFinished, this, session_.messages, &DispatchWindow::CustomerOrderLookup);
}

// Tab visits the header, the customer, the references and job, the grid,
// the location and transport, the remarks, the tick, browsing and the toolbar.
void DispatchWindow::setTabOrder()
{
    QList<QWidget*> order = {TrDate, PartyCodeTxt, PartyNameTxt, PartyAddress, PartyTel, D1, D1Dt};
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

void DispatchWindow::CustomerOrderLookup()
{
    document_.lookUpOrderDate();
    binder().show({QStringLiteral("orderDate")});
}

FindSpec DispatchWindow::findSpec() const
{
    return findDispatchSpec(type_);
}

void DispatchWindow::SetBttn_Click()
{
    session_.windows.openModal(QStringLiteral("DCSettings"), [this] {
        return new LetterheadSettings(session_, challanLetterhead(), QStringLiteral("Delivery Challan Settings"), this);
    });
}

void DispatchWindow::printDocument()
{
    printDispatch(session_, document_);
}

// Conversions ---------------------------------------------------------------------------------

Outcome DispatchWindow::convertSaved(int targetType, ConvertedDocument* made)
{
    const qint64 saved = document_.LastSavedTranNo;
    if (targetType == tran::SaleInvoice) {
        const auto ask = [this](const Failure& question) { return session_.messages.confirm(question.title, question.text); };
        return convertIntoSaleInvoice(session_.db, session_.state, saved, document_.kind(), ask, made);
    }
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
    registerDocumentWindow(catalog, documentType(tran::DeliveryChallan),
                           [](shell::Session& s) { return new DeliveryChallans(s); });
    registerDocumentWindow(catalog, documentType(tran::OutwardGatePass),
                           [](shell::Session& s) { return new GatePassesOut(s); });
}

} // namespace kavri::documents
