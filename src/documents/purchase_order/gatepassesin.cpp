#include "documents/purchase_order/gatepassesin.h"

#include "accounts/accountlookup.h"
#include "documents/common/window/businesssettings.h"
#include "documents/common/window/documentparts.h"
#include "documents/common/window/headerbinder.h"
#include "documents/common/window/itemgrid.h"
#include "documents/common/window/letterheadsettings.h"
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
    : DocumentWindow(session, document_, documentType(tran::InwardGatePass), parent),
      document_(session.db, session.state)
{
    documentFace(this);
    buildToolbar();
    Grid = new ItemGrid(document_, session.db, session.messages, this, this);
    Grid->setMinimumHeight(150);
    // The document's prices are kept but not shown: no totals under the grid.
    layOutItemDocument(buildHeader(), buildVendor(), Grid, new QHBoxLayout, buildBottom());
    resize(992, 635); // 14880 x 9525 twips
    bindBoxes();
    Grid->setPriceCaption(QStringLiteral("Purchase Price ") + session.state.CurrencyCode + QStringLiteral(":"));
    setTabOrder();
    LoadTransactionForm();
}

GatePassesIn::~GatePassesIn()
{
    releaseModel();
}

void GatePassesIn::buildToolbar()
{
    CA = toolButton(QStringLiteral("CA"), QStringLiteral("New Vendor"));
    CI = toolButton(QStringLiteral("CI"), QStringLiteral("New Item"));
    for (QPushButton* b : {AddBttn, SaveBttn, CancelBttn, DelBttn})
        toolbar()->addWidget(b);
    ConvertBttn4 = toolButton(QStringLiteral("ConvertBttn4"), QStringLiteral("Convert Purchase"));
    EditBttn = toolButton(QStringLiteral("EditBttn"), QStringLiteral("Find"));
    toolbar()->addWidget(RetBttn);
    PrintBill << toolButton(QStringLiteral("PrintBill"), QStringLiteral("Print"));
    connectGuarded(CA, &QPushButton::clicked, this, session_.messages, &GatePassesIn::NewAccountClick);
    connectGuarded(CI, &QPushButton::clicked, this, session_.messages, &GatePassesIn::NewItemClick);
    connectGuarded(ConvertBttn4, &QPushButton::clicked, this, session_.messages, &GatePassesIn::ConvertBttn4_Click);
    connectGuarded(EditBttn, &QPushButton::clicked, this, session_.messages, &GatePassesIn::EditBttnOpenFind);
    connectGuarded(PrintBill[0], &QPushButton::clicked, this, session_.messages, [this] { PrintBill_Click(0); });
}

QWidget* GatePassesIn::buildHeader()
{
    auto* w = new QWidget(this);
    ConvLbl = referenceLabel(QStringLiteral("Converted To:"), w, Qt::AlignRight);
    ConvLbl1 = referenceLabel(QString(), w, Qt::AlignRight);
    D1 = box(w, Qt::AlignCenter);
    D1Dt = box(w, Qt::AlignCenter);
    D2 = box(w, Qt::AlignCenter);
    D2Dt = box(w, Qt::AlignCenter);
    JobList = editableList(w);
    QHBoxLayout* serial = serialRowWithTick();
    auto* date = row({TrDate, ConvLbl, ConvLbl1}, true);
    Rows rows(w);
    rows.add(QStringLiteral("Serial No"), serial)
        .add(QStringLiteral("Date"), date)
        .add(QStringLiteral("Purchase Order No."), pair(w, D2, QStringLiteral("Dated "), D2Dt))
        .add(QStringLiteral("Delivery Challan No."), pair(w, D1, QStringLiteral("Dated "), D1Dt))
        .add(QStringLiteral("Job No & Description"), JobList);
    rows.layout()->setRowStretch(rows.layout()->rowCount(), 1);
    // Kept out of sight: the vendor's terms and the document's total.
    Terms = box(w);
    TExc = lockedBox(w);
    Terms->hide();
    TExc->hide();
    return w;
}

QWidget* GatePassesIn::buildVendor()
{
    const parts::PartyFrame p = partyFrame(this, QStringLiteral("Vendor"), false);
    PartyFrame = p.frame;
    PartyCodeTxt = p.code;
    PartyCodeTxt->setMaxLength(8);
    PartyNameTxt = p.name;
    PartyNameTxt->setReadOnly(true);
    PartyAddress = p.address;
    PartyTel = p.telephone;
    return PartyFrame;
}

QWidget* GatePassesIn::buildBottom()
{
    const parts::ConveyancePanel c = conveyancePanel(this);
    LocationList = c.location;
    SupplyTime = c.supplyTime;
    Vehicle = c.vehicle;
    Driver = c.driver;
    Desc = c.remarks;
    return c.panel;
}

void GatePassesIn::bindBoxes()
{
    HeaderBinder& b = binder();
    b.bind(D1, QStringLiteral("challanNo"));
    b.bind(D1Dt, QStringLiteral("challanDate"));
    b.bind(D2, QStringLiteral("orderNo"));
    b.bind(D2Dt, QStringLiteral("orderDate"));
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
    connectGuarded(D2, &QLineEdit::editingFinished, this, session_.messages, &GatePassesIn::PurchaseOrderLookup);
    connectGuarded(&Grid->linesModel(), &ItemLinesModel::linesChanged, this, session_.messages, [this] {
        document_.setModified();
        TExc->setText(amountBoxText(document_.total()));
    });
}

// Tab visits the date, the vendor, our order and the vendor's challan, the
// job, the grid, the location and transport, the remarks, the tick,
// browsing and the toolbar.
void GatePassesIn::setTabOrder()
{
    setTabChain({TrDate, PartyCodeTxt, PartyNameTxt, PartyAddress, PartyTel, D2, D2Dt, D1, D1Dt, JobList, Grid,
                 LocationList, SupplyTime, Vehicle, Driver, Desc, CancelOption, PrevBttn, NextBttn, CA, CI, AddBttn,
                 SaveBttn, CancelBttn, DelBttn, ConvertBttn4, EditBttn, RetBttn, PrintBill[0]});
}

void GatePassesIn::PurchaseOrderLookup()
{
    if (document_.lookUpOrderDate())
        binder().show({QStringLiteral("orderDate")});
}

void GatePassesIn::showParty()
{
    binder().show({QStringLiteral("partyName"), QStringLiteral("partyAddress"), QStringLiteral("partyTel"),
                   QStringLiteral("terms")});
}

void GatePassesIn::showDocument()
{
    DocumentWindow::showDocument();
    ConvLbl1->setText(document_.text(u"billRef"));
    ConvLbl->setVisible(!ConvLbl1->text().isEmpty());
    Grid->linesModel().reset();
    TExc->setText(amountBoxText(document_.total()));
}

void GatePassesIn::collect()
{
    Grid->commitEdit();
    DocumentWindow::collect();
}

void GatePassesIn::NewAccountClick()
{
    session_.open(QStringLiteral("ModifySuppliers"), 12);
}

void GatePassesIn::NewItemClick()
{
    session_.open(QStringLiteral("ModifyInventory"), 22);
}

void GatePassesIn::EditBttnOpenFind()
{
    openFind(findInwardGatePassesSpec());
}

void GatePassesIn::printDocument()
{
    printInwardGatePass(session_, document_);
}

void GatePassesIn::ConvertBttn4_Click()
{
    const Conversion& conversion = type_.conversionInto(tran::PurchaseBill);
    if (!mayConvert(session_, document_, CancelOption->isChecked(), conversion))
        return;
    if (!CancelOption->isChecked()) { // a cancelled gate pass is refused by the save itself
        const std::optional<QString> vendorInvoiceNo = askVendorInvoiceNo(session_);
        if (!vendorInvoiceNo)
            return;
        vendorInvoiceNo_ = *vendorInvoiceNo;
    }
    convertClick(conversion);
}

void GatePassesIn::convertSaved(int afterSaveAction)
{
    ConvertedDocument made;
    const Outcome refused = convertPurchaseDocument(session_.db, session_.state, tran::InwardGatePass,
                                                    document_.LastSavedTranNo, type_.targetAfter(afterSaveAction), &made,
                                                    vendorInvoiceNo_);
    NewTransaction();
    if (refused)
        session_.messages.show(*refused);
    else if (made.tranNo != 0)
        showConverted(made);
}

} // namespace kavri::documents
