#include "documents/dispatch/dispatchwindows.h"

#include "accounts/accountlookup.h"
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

namespace {

const DocumentType& typeOf(DispatchDocument::Kind kind)
{
    return documentType(kind == DispatchDocument::Kind::DeliveryChallan ? tran::DeliveryChallan : tran::OutwardGatePass);
}

} // namespace

DispatchWindow::DispatchWindow(shell::Session& session, DispatchDocument::Kind kind, QWidget* parent)
    : DocumentWindow(session, document_, typeOf(kind), parent), document_(session.db, session.state, kind)
{
    documentFace(this);
    buildToolbar();
    Grid = new ItemGrid(document_, session.db, session.messages, this, this);
    Grid->setMinimumHeight(150);
    // The document's prices are kept but not shown: no totals under the grid.
    layOutItemDocument(buildHeader(), buildCustomer(), Grid, new QHBoxLayout, buildBottom());
    resize(992, 635); // 14880 x 9525 twips
    bindBoxes();
    Grid->setPriceCaption(QStringLiteral("Selling Price ") + session.state.CurrencyCode + QStringLiteral(":"));
    setTabOrder();
    LoadTransactionForm();
}

DispatchWindow::~DispatchWindow()
{
    releaseModel();
}

void DispatchWindow::buildToolbar()
{
    const bool challan = document_.isChallan();
    CA = toolButton(QStringLiteral("CA"), QStringLiteral("New Customer"));
    CI = toolButton(QStringLiteral("CI"), QStringLiteral("New Item"));
    for (QPushButton* b : {AddBttn, SaveBttn, CancelBttn, DelBttn})
        toolbar()->addWidget(b);
    if (challan)
        ConvertBttn5 = toolButton(QStringLiteral("ConvertBttn5"), QStringLiteral("Convert O.G.P."));
    ConvertBttn4 = toolButton(QStringLiteral("ConvertBttn4"), QStringLiteral("Convert Invoice"));
    EditBttn = toolButton(QStringLiteral("EditBttn"), QStringLiteral("Find"));
    toolbar()->addWidget(RetBttn);
    if (challan)
        SetBttn = toolButton(QStringLiteral("SetBttn"), QStringLiteral("Print Settings"));
    PrintBill << toolButton(QStringLiteral("PrintBill"), QStringLiteral("Print"));
    connectGuarded(CA, &QPushButton::clicked, this, session_.messages, &DispatchWindow::NewAccountClick);
    connectGuarded(CI, &QPushButton::clicked, this, session_.messages, &DispatchWindow::NewItemClick);
    connectGuarded(ConvertBttn4, &QPushButton::clicked, this, session_.messages, &DispatchWindow::ConvertBttn4_Click);
    if (ConvertBttn5)
        connectGuarded(ConvertBttn5, &QPushButton::clicked, this, session_.messages, &DispatchWindow::ConvertBttn5_Click);
    connectGuarded(EditBttn, &QPushButton::clicked, this, session_.messages, &DispatchWindow::EditBttnOpenFind);
    if (SetBttn)
        connectGuarded(SetBttn, &QPushButton::clicked, this, session_.messages, &DispatchWindow::SetBttn_Click);
    connectGuarded(PrintBill[0], &QPushButton::clicked, this, session_.messages, [this] { PrintBill_Click(0); });
}

QWidget* DispatchWindow::buildHeader()
{
    auto* w = new QWidget(this);
    ConvLbl = referenceLabel(QStringLiteral("Converted To:"), w, Qt::AlignRight);
    ConvLbl1 = referenceLabel(QString(), w, Qt::AlignRight);
    if (document_.isChallan())
        ConvLbl2 = referenceLabel(QString(), w, Qt::AlignRight);
    D1 = box(w, Qt::AlignCenter);
    D1Dt = box(w, Qt::AlignCenter);
    JobList = editableList(w);
    QHBoxLayout* serial = serialRowWithTick();
    auto* date = row({TrDate}, true);
    for (QLabel* l : {ConvLbl, ConvLbl1, ConvLbl2})
        if (l)
            date->addWidget(l);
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
    Terms = box(w);
    TExc = lockedBox(w);
    Terms->hide();
    TExc->hide();
    return w;
}

QWidget* DispatchWindow::buildCustomer()
{
    const parts::PartyFrame p = partyFrame(this, QStringLiteral("Customer"), false);
    PartyFrame = p.frame;
    PartyCodeTxt = p.code;
    PartyCodeTxt->setMaxLength(8);
    PartyNameTxt = p.name;
    PartyAddress = p.address;
    PartyTel = p.telephone;
    return PartyFrame;
}

QWidget* DispatchWindow::buildBottom()
{
    const parts::ConveyancePanel c = conveyancePanel(this);
    LocationList = c.location;
    SupplyTime = c.supplyTime;
    Vehicle = c.vehicle;
    Driver = c.driver;
    Desc = c.remarks;
    return c.panel;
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
    b.bind(Terms, QStringLiteral("terms"), HeaderBinder::NoOption);
    b.bindCode(PartyCodeTxt, PartyNameTxt, accounts::LookupClass::Parties, QStringLiteral("partyCode"));
    b.bind(PartyNameTxt, QStringLiteral("partyName"));
    b.bind(PartyAddress, QStringLiteral("partyAddress"));
    b.bind(PartyTel, QStringLiteral("partyTel"));
    b.bind(JobList, QStringLiteral("job"));
    b.bind(LocationList, QStringLiteral("location"));
    b.bind(SupplyTime, QStringLiteral("supplyTime"));
    b.bind(Vehicle, QStringLiteral("vehicle"));
    b.bind(Driver, QStringLiteral("driver"));
    b.bind(Desc, QStringLiteral("remarks"));
    connectGuarded(&b, &HeaderBinder::edited, this, session_.messages, [this](const QString& member) {
        if (member == QLatin1String("partyCode"))
            showParty();
    });
    connectGuarded(D1, &QLineEdit::editingFinished, this, session_.messages, &DispatchWindow::CustomerOrderLookup);
    connectGuarded(&Grid->linesModel(), &ItemLinesModel::linesChanged, this, session_.messages, [this] {
        document_.setModified();
        showTotal();
    });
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

void DispatchWindow::showParty()
{
    PartyNameTxt->setReadOnly(document_.partyNameLocked());
    binder().show({QStringLiteral("partyName"), QStringLiteral("partyAddress"), QStringLiteral("partyTel"),
                   QStringLiteral("terms")});
}

void DispatchWindow::showReferences()
{
    QStringList shown;
    if (document_.isChallan()) {
        ConvLbl1->setText(document_.text(u"gatePassRef"));
        ConvLbl2->setText(document_.text(u"invoiceRef"));
        shown << ConvLbl1->text() << ConvLbl2->text();
    } else {
        ConvLbl1->setText(document_.text(u"invoiceRef"));
        shown << ConvLbl1->text();
    }
    shown.removeAll(QString());
    ConvLbl->setVisible(!shown.isEmpty());
}

void DispatchWindow::showTotal()
{
    TExc->setText(amountBoxText(document_.total()));
}

void DispatchWindow::showDocument()
{
    DocumentWindow::showDocument();
    PartyNameTxt->setReadOnly(document_.partyNameLocked());
    showReferences();
    Grid->linesModel().reset();
    showTotal();
}

void DispatchWindow::collect()
{
    Grid->commitEdit();
    DocumentWindow::collect();
}

void DispatchWindow::NewAccountClick()
{
    session_.open(QStringLiteral("ModifyCustomers"), 12);
}

void DispatchWindow::NewItemClick()
{
    session_.open(QStringLiteral("ModifyInventory"), 22);
}

void DispatchWindow::EditBttnOpenFind()
{
    openFind(findDispatchSpec(type_));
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

void DispatchWindow::ConvertBttn4_Click()
{
    convert(type_.conversions.at(0));
}

void DispatchWindow::ConvertBttn5_Click()
{
    convert(type_.conversions.at(1));
}

// The right, then the cancel tick (refused by the save's own click), then
// what would refuse the conversion after the save: nothing is saved for a
// conversion that cannot follow.
void DispatchWindow::convert(const Conversion& conversion)
{
    if (!session_.guard(conversion.right))
        return;
    if (!CancelOption->isChecked()) {
        if (Outcome refused = conversionRefusal(document_, conversion.targetType)) {
            session_.messages.show(*refused);
            return;
        }
    }
    convertClick(conversion);
}

void DispatchWindow::convertSaved(int afterSaveAction)
{
    const int target = type_.targetAfter(afterSaveAction);
    const qint64 saved = document_.LastSavedTranNo;
    ConvertedDocument made;
    Outcome refused;
    if (target == tran::SaleInvoice) {
        const auto ask = [this](const Failure& question) { return session_.messages.confirm(question.title, question.text); };
        refused = convertIntoSaleInvoice(session_.db, session_.state, saved, document_.kind(), ask, &made);
    } else {
        refused = convertChallanToGatePass(session_.db, session_.state, saved, &made);
    }
    NewTransaction();
    if (refused)
        session_.messages.show(*refused);
    else if (made.tranNo != 0)
        showConverted(made);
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
