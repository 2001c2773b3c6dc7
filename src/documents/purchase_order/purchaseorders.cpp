#include "documents/purchase_order/purchaseorders.h"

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

PurchaseOrders::PurchaseOrders(shell::Session& session, QWidget* parent)
    : DocumentWindow(session, document_, documentType(tran::PurchaseOrder), parent),
      document_(session.db, session.state)
{
    documentFace(this);
    buildToolbar();
    Grid = new ItemGrid(document_, session.db, session.messages, this, this);
    Grid->setMinimumHeight(150);
    TExc = lockedBox(this);
    TExc->setStyleSheet(QStringLiteral("font-weight: bold;"));
    layOutItemDocument(buildHeader(), buildVendor(), Grid, totalsStrip(this, {TExc}), buildBottom());
    resize(992, 635); // 14880 x 9525 twips
    bindBoxes();
    Grid->setPriceCaption(QStringLiteral("Purchase Price ") + session.state.CurrencyCode + QStringLiteral(":"));
    setTabOrder();
    LoadTransactionForm();
}

PurchaseOrders::~PurchaseOrders()
{
    releaseModel();
}

void PurchaseOrders::buildToolbar()
{
    CA = toolButton(QStringLiteral("CA"), QStringLiteral("New Vendor"));
    CI = toolButton(QStringLiteral("CI"), QStringLiteral("New Item"));
    for (QPushButton* b : {AddBttn, SaveBttn, CancelBttn, DelBttn})
        toolbar()->addWidget(b);
    ConvertBttn2 = toolButton(QStringLiteral("ConvertBttn2"), QStringLiteral("Convert I.G.P."));
    ConvertBttn3 = toolButton(QStringLiteral("ConvertBttn3"), QStringLiteral("Convert Purchase"));
    EditBttn = toolButton(QStringLiteral("EditBttn"), QStringLiteral("Find"));
    toolbar()->addWidget(RetBttn);
    SetBttn = toolButton(QStringLiteral("SetBttn"), QStringLiteral("Print Settings"));
    PrintBill << toolButton(QStringLiteral("PrintBill"), QStringLiteral("Print"));
    connectGuarded(CA, &QPushButton::clicked, this, session_.messages, &PurchaseOrders::NewAccountClick);
    connectGuarded(CI, &QPushButton::clicked, this, session_.messages, &PurchaseOrders::NewItemClick);
    connectGuarded(ConvertBttn2, &QPushButton::clicked, this, session_.messages, &PurchaseOrders::ConvertBttn2_Click);
    connectGuarded(ConvertBttn3, &QPushButton::clicked, this, session_.messages, &PurchaseOrders::ConvertBttn3_Click);
    connectGuarded(EditBttn, &QPushButton::clicked, this, session_.messages, &PurchaseOrders::EditBttnOpenFind);
    connectGuarded(SetBttn, &QPushButton::clicked, this, session_.messages, &PurchaseOrders::SetBttn_Click);
    connectGuarded(PrintBill[0], &QPushButton::clicked, this, session_.messages, [this] { PrintBill_Click(0); });
}

QWidget* PurchaseOrders::buildHeader()
{
    auto* w = new QWidget(this);
    ConvLbl = referenceLabel(QStringLiteral("Converted To:"), w, Qt::AlignRight);
    ConvLbl1 = referenceLabel(QString(), w, Qt::AlignRight);
    ConvLbl2 = referenceLabel(QString(), w, Qt::AlignRight);
    D1Dt = box(w, Qt::AlignCenter);
    Terms = box(w);
    JobList = editableList(w);
    EmpList = editableList(w);
    QHBoxLayout* serial = serialRowWithTick();
    auto* date = row({TrDate}, true);
    for (QLabel* l : {ConvLbl, ConvLbl1, ConvLbl2})
        date->addWidget(l);
    Rows rows(w);
    rows.add(QStringLiteral("Serial No"), serial)
        .add(QStringLiteral("Date"), date)
        .add(QStringLiteral("Date to be Delivered"), D1Dt)
        .add(QStringLiteral("Terms of Payment"), Terms)
        .add(QStringLiteral("Job No & Description"), JobList)
        .add(QStringLiteral("Employee Reference"), EmpList);
    rows.layout()->setRowStretch(rows.layout()->rowCount(), 1);
    return w;
}

QWidget* PurchaseOrders::buildVendor()
{
    const parts::PartyFrame p = partyFrame(this, QStringLiteral("Vendor"));
    PartyFrame = p.frame;
    PartyCodeTxt = p.code;
    PartyCodeTxt->setMaxLength(8);
    PartyBal = p.balance;
    PartyNameTxt = p.name;
    PartyNameTxt->setReadOnly(true);
    PartyAddress = p.address;
    PartyTel = p.telephone;
    return PartyFrame;
}

QWidget* PurchaseOrders::buildBottom()
{
    auto* w = new QWidget(this);
    AmtWords = new QLabel(w);
    AmtWords->setWordWrap(true);
    AmtWords->setStyleSheet(QStringLiteral("font-weight: bold;"));
    Conditions = multiLine(w);
    Conditions->setFixedHeight(58);
    TermsDef = plainButton(QStringLiteral("Set as Default Terms && Conditions"), w);
    Desc = multiLine(w);
    Desc->setFixedHeight(58);
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 2, 0, 2);
    grid->setVerticalSpacing(2);
    grid->addWidget(new QLabel(QStringLiteral("Amount in Words:"), w), 0, 0);
    grid->addWidget(AmtWords, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Terms & Conditions"), w), 1, 0, Qt::AlignTop);
    auto* terms = new QVBoxLayout;
    terms->setSpacing(2);
    terms->addWidget(Conditions);
    terms->addWidget(TermsDef, 0, Qt::AlignRight);
    grid->addLayout(terms, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Remarks"), w), 1, 2, Qt::AlignTop);
    grid->addWidget(Desc, 1, 3, Qt::AlignTop);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    connectGuarded(TermsDef, &QPushButton::clicked, this, session_.messages, &PurchaseOrders::TermsDef_Click);
    return w;
}

// Every header box shows and edits the field its type describes.
void PurchaseOrders::bindBoxes()
{
    HeaderBinder& b = binder();
    b.bind(D1Dt, QStringLiteral("deliveryDate"));
    b.bind(Terms, QStringLiteral("terms"));
    b.bind(JobList, QStringLiteral("job"));
    b.bind(EmpList, QStringLiteral("employee"));
    b.bindCode(PartyCodeTxt, PartyNameTxt, accounts::LookupClass::Parties, QStringLiteral("partyCode"));
    b.bind(PartyNameTxt, QStringLiteral("partyName"));
    b.bind(PartyAddress, QStringLiteral("partyAddress"));
    b.bind(PartyTel, QStringLiteral("partyTel"));
    b.bind(Conditions, QStringLiteral("conditions"));
    b.bind(Desc, QStringLiteral("remarks"));
    connectGuarded(&b, &HeaderBinder::edited, this, session_.messages, [this](const QString& member) {
        if (member == QLatin1String("partyCode"))
            showParty();
    });
    connectGuarded(&Grid->linesModel(), &ItemLinesModel::linesChanged, this, session_.messages, [this] {
        document_.setModified();
        showTotal();
    });
}

// Tab visits the header, the terms and remarks, the tick, browsing, the
// toolbar, then the vendor frame (the name before the code) and the grid.
void PurchaseOrders::setTabOrder()
{
    setTabChain({TrDate, D1Dt, Terms, JobList, EmpList, Conditions, TermsDef, Desc, CancelOption, PrevBttn, NextBttn,
                 CA, CI, AddBttn, SaveBttn, CancelBttn, DelBttn, ConvertBttn2, ConvertBttn3, EditBttn, RetBttn,
                 SetBttn, PrintBill[0], PartyNameTxt, PartyCodeTxt, PartyAddress, PartyTel, Grid});
}

void PurchaseOrders::showParty()
{
    PartyBal->setText(document_.partyBalanceShown);
    binder().show({QStringLiteral("partyName"), QStringLiteral("partyAddress"), QStringLiteral("partyTel"),
                   QStringLiteral("terms")});
}

void PurchaseOrders::showReferences()
{
    ConvLbl1->setText(document_.text(u"gatePassRef"));
    ConvLbl2->setText(document_.text(u"billRef"));
    ConvLbl->setVisible(!ConvLbl1->text().isEmpty() || !ConvLbl2->text().isEmpty());
}

void PurchaseOrders::showTotal()
{
    TExc->setText(amountBoxText(document_.total()));
    AmtWords->setText(document_.wordsShown());
}

void PurchaseOrders::showDocument()
{
    DocumentWindow::showDocument();
    PartyBal->setText(document_.partyBalanceShown);
    showReferences();
    Grid->linesModel().reset();
    showTotal();
}

void PurchaseOrders::collect()
{
    Grid->commitEdit();
    DocumentWindow::collect();
}

void PurchaseOrders::NewAccountClick()
{
    session_.open(QStringLiteral("ModifySuppliers"), 12);
}

void PurchaseOrders::NewItemClick()
{
    session_.open(QStringLiteral("ModifyInventory"), 22);
}

void PurchaseOrders::EditBttnOpenFind()
{
    openFind(findPurchaseOrdersSpec());
}

void PurchaseOrders::printDocument()
{
    printPurchaseOrder(session_, document_);
}

void PurchaseOrders::SetBttn_Click()
{
    if (!mayEditBusinessSettings(session_))
        return;
    session_.windows.openModal(QStringLiteral("POSettings"), [this] {
        return new LetterheadSettings(session_, purchaseOrderLetterhead(), QStringLiteral("Purchase Order Settings"), this);
    });
}

// The conditions shown become those every new order starts with.
void PurchaseOrders::TermsDef_Click()
{
    if (!mayEditBusinessSettings(session_))
        return;
    session_.messages.refused(document_.saveDefaultConditions());
}

void PurchaseOrders::ConvertBttn2_Click()
{
    convert(tran::InwardGatePass);
}

void PurchaseOrders::ConvertBttn3_Click()
{
    convert(tran::PurchaseBill);
}

void PurchaseOrders::convert(int targetType)
{
    const Conversion& conversion = type_.conversionInto(targetType);
    if (!mayConvert(session_, document_, CancelOption->isChecked(), conversion))
        return;
    if (targetType == tran::PurchaseBill && !CancelOption->isChecked()) { // a cancelled order: the save refuses it
        const std::optional<QString> vendorInvoiceNo = askVendorInvoiceNo(session_);
        if (!vendorInvoiceNo)
            return;
        vendorInvoiceNo_ = *vendorInvoiceNo;
    }
    convertClick(conversion);
}

void PurchaseOrders::convertSaved(int afterSaveAction)
{
    ConvertedDocument made;
    const Outcome refused = convertPurchaseDocument(session_.db, session_.state, tran::PurchaseOrder,
                                                    document_.LastSavedTranNo, type_.targetAfter(afterSaveAction), &made,
                                                    vendorInvoiceNo_);
    NewTransaction();
    if (refused)
        session_.messages.show(*refused);
    else if (made.tranNo != 0)
        showConverted(made);
}

} // namespace kavri::documents
