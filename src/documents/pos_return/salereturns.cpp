#include "documents/pos_return/salereturns.h"

#include "accounts/accountlookup.h"
#include "documents/common/documentparts.h"
#include "documents/common/headerbinder.h"
#include "documents/common/itemgrid.h"
#include "documents/pos_return/findposreturns.h"
#include "documents/pos_return/posreturnprints.h"
#include "platform/core/yeardates.h"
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

SaleReturns::SaleReturns(shell::Session& session, QWidget* parent)
    : DocumentWindow(session, return_, documentType(tran::SaleReturn), parent), return_(session.db, session.state)
{
    documentFace(this);
    buildToolbar();
    Grid = new ItemGrid(return_, session.db, session.messages, this, this);
    Grid->setMinimumHeight(150);
    GrTot = lockedBox(this);
    Disc = lockedBox(this);
    TExc = lockedBox(this);
    layOutItemDocument(buildHeader(), buildCustomer(), Grid, totalsStrip(this, {GrTot, Disc, TExc}), buildBottom());
    resize(992, 635); // 14880 x 9525 twips
    bindBoxes();
    setTabOrder();
    LoadTransactionForm();
}

SaleReturns::~SaleReturns()
{
    releaseModel();
}

void SaleReturns::buildToolbar()
{
    CA = toolButton(QStringLiteral("CA"), QStringLiteral("New Customer"));
    CI = toolButton(QStringLiteral("CI"), QStringLiteral("New Item"));
    for (QPushButton* b : {AddBttn, SaveBttn, CancelBttn, DelBttn})
        toolbar()->addWidget(b);
    EditBttn = toolButton(QStringLiteral("EditBttn"), QStringLiteral("Find"));
    toolbar()->addWidget(RetBttn);
    addPrintButtons();
    connect(CA, &QPushButton::clicked, this, &SaleReturns::NewAccountClick);
    connect(CI, &QPushButton::clicked, this, &SaleReturns::NewItemClick);
    connect(EditBttn, &QPushButton::clicked, this, &SaleReturns::EditBttnOpenFind);
}

QWidget* SaleReturns::buildHeader()
{
    auto* w = new QWidget(this);
    D1 = box(w, Qt::AlignCenter);
    D1Dt = new QDateEdit(w);
    D1Dt->setCalendarPopup(true);
    D1Dt->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    D1Dt->setDateRange(earliestPickerDate(), latestPickerDate());
    NoteType = new QComboBox(w);
    NoteType->addItems(SaleReturn::noteTypes());
    Terms = box(w);
    IncomeCode = box(w, Qt::AlignCenter);
    IncomeCode->setStyleSheet(QStringLiteral("font-weight: bold;"));
    IncomeAcc = lockedBox(w, Qt::AlignLeft);
    auto* serial = row({PrevBttn, DocNo, NextBttn});
    serial->addSpacing(20);
    serial->addWidget(CancelOption);
    serial->addStretch();
    auto* income = new QHBoxLayout;
    income->addWidget(IncomeCode, 1);
    income->addWidget(IncomeAcc, 2);
    Rows(w)
        .add(QStringLiteral("Serial No"), serial)
        .add(QStringLiteral("Date"), TrDate)
        .add(QStringLiteral("Sale Invoice No."), pair(w, D1, QStringLiteral("Dated "), D1Dt))
        .add(QStringLiteral("Nature of Credit Note"), NoteType)
        .add(QStringLiteral("Terms of Payment"), Terms)
        .add(QStringLiteral("Income Account"), income);
    return w;
}

QWidget* SaleReturns::buildCustomer()
{
    const parts::PartyFrame p = partyFrame(this, QStringLiteral("Customer"));
    PartyFrame = p.frame;
    PartyCodeTxt = p.code;
    PartyBal = p.balance;
    PartyNameTxt = p.name;
    PartyAddress = p.address;
    PartyTel = p.telephone;
    return PartyFrame;
}

QWidget* SaleReturns::buildBottom()
{
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    auto* left = new QWidget(w);
    LocationList = editableList(left);
    JobList = editableList(left);
    EmpList = editableList(left);
    Desc = multiLine(left);
    AmtWords = new QLabel(left);
    AmtWords->setWordWrap(true);
    Rows(left)
        .add(QStringLiteral("Inventory Location"), LocationList)
        .add(QStringLiteral("Job No & Description"), JobList)
        .add(QStringLiteral("Employee Reference"), EmpList)
        .add(QStringLiteral("Remarks"), Desc)
        .add(QStringLiteral("Amount in Words:"), AmtWords);
    Discount = box(w, Qt::AlignRight);
    GTotal = lockedBox(w);
    Carriage = box(w, Qt::AlignRight);
    NetTotal = lockedBox(w);
    NetTotal->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    Received = box(w, Qt::AlignRight);
    Balance = lockedBox(w);
    QGroupBox* ttl = amountPanel(w, {{QStringLiteral("Additonal Discount "), Discount},
                                     {QStringLiteral("Gross Total "), GTotal},
                                     {QStringLiteral("Carriage and Freight "), Carriage},
                                     {QStringLiteral("Net Total "), NetTotal},
                                     {QStringLiteral("Amount Received "), Received},
                                     {QStringLiteral("Balance "), Balance}});
    ttl->setObjectName(QStringLiteral("TtlFrame"));
    h->addWidget(left, 1);
    h->addWidget(ttl, 1);
    return w;
}

// Every header box shows and edits the field its type describes; the code
// boxes keep their pick lists.
void SaleReturns::bindBoxes()
{
    HeaderBinder& b = binder();
    b.bind(D1, QStringLiteral("invoiceNo"));
    b.bind(D1Dt, QStringLiteral("invoiceDate"));
    b.bind(Terms, QStringLiteral("terms"));
    b.bindCode(PartyCodeTxt, PartyNameTxt, accounts::LookupClass::Parties, QStringLiteral("partyCode"));
    b.bindCode(IncomeCode, IncomeAcc, accounts::LookupClass::Income, QStringLiteral("incomeCode"));
    b.bind(PartyNameTxt, QStringLiteral("partyName"));
    b.bind(PartyAddress, QStringLiteral("partyAddress"));
    b.bind(PartyTel, QStringLiteral("partyTel"));
    b.bind(LocationList, QStringLiteral("location"));
    b.bind(JobList, QStringLiteral("job"));
    b.bind(EmpList, QStringLiteral("employee"));
    b.bind(Desc, QStringLiteral("remarks"));
    b.bind(Discount, QStringLiteral("discount"));
    b.bind(Carriage, QStringLiteral("carriage"), HeaderBinder::AllowMinus | HeaderBinder::CarriageBox);
    b.bind(Received, QStringLiteral("received"));
    connect(&b, &HeaderBinder::edited, this, [this](const QString& member) {
        if (member == QLatin1String("partyCode"))
            showParty();
        else if (member == QLatin1String("incomeCode"))
            IncomeAcc->setText(return_.incomeName);
        showTotals();
    });
    connect(NoteType, &QComboBox::activated, this, [this](int i) { return_.edit(u"noteType", QString::number(i)); });
    connect(D1, &QLineEdit::editingFinished, this, &SaleReturns::ReturnSourceLookup);
    connect(&Grid->linesModel(), &ItemLinesModel::linesChanged, this, [this] {
        return_.setModified();
        showTotals();
    });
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
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void SaleReturns::ReturnSourceLookup()
{
    if (return_.ReturnSourceLookup())
        binder().show({QStringLiteral("invoiceDate")});
}

void SaleReturns::showParty()
{
    PartyNameTxt->setReadOnly(return_.partyNameLocked());
    PartyBal->setText(return_.partyBalanceShown);
    binder().show({QStringLiteral("partyName"), QStringLiteral("partyAddress"), QStringLiteral("partyTel"),
                   QStringLiteral("terms"), QStringLiteral("employee")});
}

void SaleReturns::showTotals()
{
    const auto& t = return_.totals();
    GrTot->setText(amountBoxText(t.grossTotal));
    Disc->setText(amountBoxText(t.discounts));
    TExc->setText(amountBoxText(t.netOfDiscounts));
    GTotal->setText(amountBoxText(t.gTotal));
    NetTotal->setText(amountBoxText(t.netTotal));
    Balance->setText(amountBoxText(t.balance));
    AmtWords->setText(t.words);
    // The walk-in customer is paid back the whole net total.
    if (return_.walkIn() || !Received->hasFocus())
        binder().show({QStringLiteral("received")});
}

void SaleReturns::showDocument()
{
    DocumentWindow::showDocument();
    NoteType->setCurrentIndex(return_.noteType());
    IncomeAcc->setText(return_.incomeName);
    PartyNameTxt->setReadOnly(return_.partyNameLocked());
    PartyBal->setText(return_.partyBalanceShown);
    Grid->linesModel().reset();
    showTotals();
}

void SaleReturns::collect()
{
    Grid->commitEdit();
    DocumentWindow::collect();
}

void SaleReturns::printDocument()
{
    printCreditNote(session_, return_);
}

void SaleReturns::EditBttnOpenFind()
{
    openFind(findSReturnsSpec());
}

void SaleReturns::NewAccountClick()
{
    session_.open(QStringLiteral("ModifyCustomers"), 12);
}

void SaleReturns::NewItemClick()
{
    session_.open(QStringLiteral("ModifyInventory"), 22);
}

} // namespace kavri::documents
