#include "documents/sale_invoice/saleinvoicessimple.h"

#include "accounts/codelookup.h"
#include "documents/common/findwindow.h"
#include "documents/common/headerbinder.h"
#include "documents/common/itemgrid.h"
#include "documents/common/voucherprint.h"
#include "documents/sale_invoice/conversion.h"
#include "documents/sale_invoice/findsales.h"
#include "documents/sale_invoice/invoiceprints.h"
#include "documents/sale_invoice/invoicesettings.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "platform/core/format.h"
#include "platform/ui/messages.h"
#include "platform/core/money.h"
#include "platform/ui/windowhost.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace kavri::documents {

namespace {

QLineEdit* box(QWidget* parent, Qt::Alignment align = Qt::AlignLeft)
{
    auto* b = new QLineEdit(parent);
    b->setAlignment(align | Qt::AlignVCenter);
    return b;
}

// A box the program fills: locked and skipped by Tab.
QLineEdit* lockedBox(QWidget* parent, Qt::Alignment align = Qt::AlignRight)
{
    QLineEdit* b = box(parent, align);
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QComboBox* editableList(QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

} // namespace

SaleInvoicesSimple::SaleInvoicesSimple(shell::Session& session, QWidget* parent)
    : DocumentWindow(session, invoice_, documentType(tran::SaleInvoice), parent), invoice_(session.db, session.state)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(245, 245, 245));
    setPalette(p);
    buildToolbar();

    auto* top = new QHBoxLayout;
    top->addWidget(buildHeader(), 1);
    top->addWidget(buildCustomer(), 1);
    Grid = new ItemGrid(invoice_, session.db, session.messages, this, this);
    Grid->setMinimumHeight(150);
    auto* totalsStrip = new QHBoxLayout;
    GrTot = lockedBox(this);
    Disc = lockedBox(this);
    TExc = lockedBox(this);
    totalsStrip->addStretch(3);
    totalsStrip->addWidget(new QLabel(QStringLiteral("Totals "), this));
    totalsStrip->addWidget(GrTot);
    totalsStrip->addWidget(Disc);
    totalsStrip->addWidget(TExc);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(2);
    layout->addWidget(titleBand());
    auto* body = new QVBoxLayout;
    body->setContentsMargins(6, 0, 6, 0);
    body->setSpacing(2);
    body->addLayout(top);
    body->addWidget(Grid, 1);
    body->addLayout(totalsStrip);
    body->addWidget(buildBottom());
    layout->addLayout(body, 1);
    resize(992, 635); // 14880 x 9525 twips

    bindBoxes();
    Grid->setPriceCaption(QStringLiteral("Selling Price ") + session.state.CurrencyCode + QStringLiteral(":"));
    setTabOrder();
    LoadTransactionForm();
}

SaleInvoicesSimple::~SaleInvoicesSimple() = default;

void SaleInvoicesSimple::buildToolbar()
{
    CA = toolButton(QStringLiteral("CA"), QStringLiteral("New Customer"));
    CI = toolButton(QStringLiteral("CI"), QStringLiteral("New Item"));
    for (QPushButton* b : {AddBttn, SaveBttn, CancelBttn, DelBttn})
        toolbar()->addWidget(b);
    ConvertBttn2 = toolButton(QStringLiteral("ConvertBttn2"), QStringLiteral("Convert D.C."));
    ConvertBttn3 = toolButton(QStringLiteral("ConvertBttn3"), QStringLiteral("Convert O.G.P."));
    EditBttn = toolButton(QStringLiteral("EditBttn"), QStringLiteral("Find"));
    toolbar()->addWidget(RetBttn);
    SetBttn = toolButton(QStringLiteral("SetBttn"), QStringLiteral("Print Settings"));
    PrintBill << toolButton(QStringLiteral("PrintBill0"), QStringLiteral("Print"))
              << toolButton(QStringLiteral("PrintBill1"), QStringLiteral("Voucher"));
    connect(CA, &QPushButton::clicked, this, &SaleInvoicesSimple::NewAccountClick);
    connect(CI, &QPushButton::clicked, this, &SaleInvoicesSimple::NewItemClick);
    for (int i = 0; i < PrintBill.size(); ++i)
        connect(PrintBill[i], &QPushButton::clicked, this, [this, i] { PrintBill_Click(i); });
    connect(ConvertBttn2, &QPushButton::clicked, this, &SaleInvoicesSimple::ConvertBttn2_Click);
    connect(ConvertBttn3, &QPushButton::clicked, this, &SaleInvoicesSimple::ConvertBttn3_Click);
    connect(EditBttn, &QPushButton::clicked, this, &SaleInvoicesSimple::EditBttnOpenFind);
    connect(SetBttn, &QPushButton::clicked, this, &SaleInvoicesSimple::SetBttn_Click);
}

QWidget* SaleInvoicesSimple::buildHeader()
{
    auto* w = new QWidget(this);
    auto* form = new QGridLayout(w);
    form->setContentsMargins(0, 2, 0, 2);
    form->setVerticalSpacing(2);
    auto* serial = new QHBoxLayout;
    serial->addWidget(PrevBttn);
    serial->addWidget(DocNo);
    serial->addWidget(NextBttn);
    serial->addSpacing(20);
    serial->addWidget(CancelOption);
    serial->addStretch();
    InvTypeList = new QComboBox(w);
    InvTypeList->addItems({QStringLiteral("P.O.S. Invoice"), QStringLiteral("Sale Invoice"), QStringLiteral("Service Invoice")});
    ConvLbl = new QLabel(QStringLiteral("Converted To:"), w);
    ConvLbl2 = new QLabel(w);
    for (QLabel* l : {ConvLbl, ConvLbl2})
        l->setStyleSheet(QStringLiteral("color: red;"));
    D1 = box(w, Qt::AlignCenter);
    D1Dt = box(w, Qt::AlignCenter);
    D2 = box(w, Qt::AlignCenter);
    D2Dt = box(w, Qt::AlignCenter);
    Terms = box(w);
    IncomeCode = box(w, Qt::AlignCenter);
    IncomeCode->setStyleSheet(QStringLiteral("font-weight: bold;"));
    IncomeAcc = lockedBox(w, Qt::AlignLeft);
    const auto pair = [w](QWidget* a, const QString& caption, QWidget* b) {
        auto* h = new QHBoxLayout;
        h->addWidget(a);
        h->addWidget(new QLabel(caption, w));
        h->addWidget(b);
        return h;
    };
    auto* type = new QHBoxLayout;
    type->addWidget(InvTypeList);
    type->addWidget(ConvLbl);
    type->addWidget(ConvLbl2);
    type->addStretch();
    auto* income = new QHBoxLayout;
    income->addWidget(IncomeCode, 1);
    income->addWidget(IncomeAcc, 2);
    int row = 0;
    const auto add = [&](const QString& label, QLayout* l) {
        form->addWidget(new QLabel(label, w), row, 0);
        form->addLayout(l, row++, 1);
    };
    const auto addWidget = [&](const QString& label, QWidget* field) {
        form->addWidget(new QLabel(label, w), row, 0);
        form->addWidget(field, row++, 1);
    };
    add(QStringLiteral("Serial No"), serial);
    addWidget(QStringLiteral("Date"), TrDate);
    add(QStringLiteral("Invoice Type"), type);
    add(QStringLiteral("Purchase Order No."), pair(D1, QStringLiteral("Dated "), D1Dt));
    add(QStringLiteral("Delivery Challan No."), pair(D2, QStringLiteral("Dated "), D2Dt));
    addWidget(QStringLiteral("Terms of Payment"), Terms);
    add(QStringLiteral("Income Account"), income);
    return w;
}

QWidget* SaleInvoicesSimple::buildCustomer()
{
    PartyFrame = new QGroupBox(QStringLiteral("Customer"), this);
    auto* form = new QGridLayout(PartyFrame);
    form->setVerticalSpacing(2);
    PartyCodeTxt = box(PartyFrame, Qt::AlignCenter);
    PartyCodeTxt->setStyleSheet(QStringLiteral("font-weight: bold;"));
    PartyBal = lockedBox(PartyFrame);
    PartyBal->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    PartyNameTxt = box(PartyFrame);
    PartyAddress = new QPlainTextEdit(PartyFrame);
    PartyAddress->setFixedHeight(44);
    PartyTel = box(PartyFrame);
    form->addWidget(new QLabel(QStringLiteral("Code"), PartyFrame), 0, 0);
    form->addWidget(PartyCodeTxt, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Balance"), PartyFrame), 0, 2);
    form->addWidget(PartyBal, 0, 3);
    form->addWidget(new QLabel(QStringLiteral("Name"), PartyFrame), 1, 0);
    form->addWidget(PartyNameTxt, 1, 1, 1, 3);
    form->addWidget(new QLabel(QStringLiteral("Address"), PartyFrame), 2, 0);
    form->addWidget(PartyAddress, 2, 1, 1, 3);
    form->addWidget(new QLabel(QStringLiteral("Telephone"), PartyFrame), 3, 0);
    form->addWidget(PartyTel, 3, 1, 1, 3);
    return PartyFrame;
}

QWidget* SaleInvoicesSimple::buildBottom()
{
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    auto* left = new QFormLayout;
    left->setVerticalSpacing(2);
    LocationList = editableList(w);
    JobList = editableList(w);
    EmpList = editableList(w);
    Desc = new QPlainTextEdit(w);
    Desc->setFixedHeight(44);
    AmtWords = new QLabel(w);
    AmtWords->setWordWrap(true);
    left->addRow(QStringLiteral("Inventory Location"), LocationList);
    left->addRow(QStringLiteral("Job No && Description"), JobList);
    left->addRow(QStringLiteral("Employee Reference"), EmpList);
    left->addRow(QStringLiteral("Remarks"), Desc);
    left->addRow(QStringLiteral("Amount in Words:"), AmtWords);
    auto* ttl = new QGroupBox(w);
    ttl->setObjectName(QStringLiteral("TtlFrame"));
    auto* right = new QFormLayout(ttl);
    right->setVerticalSpacing(2);
    right->setContentsMargins(6, 2, 6, 2);
    right->setLabelAlignment(Qt::AlignRight);
    Discount = box(ttl, Qt::AlignRight);
    GTotal = lockedBox(ttl);
    Carriage = box(ttl, Qt::AlignRight);
    NetTotal = lockedBox(ttl);
    NetTotal->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    Received = box(ttl, Qt::AlignRight);
    Received->setStyleSheet(QStringLiteral("font-weight: bold;"));
    Balance = lockedBox(ttl);
    Balance->setStyleSheet(QStringLiteral("font-weight: bold;"));
    right->addRow(QStringLiteral("Additonal Discount "), Discount);
    right->addRow(QStringLiteral("Gross Total "), GTotal);
    right->addRow(QStringLiteral("Carriage and Freight "), Carriage);
    right->addRow(QStringLiteral("Net Total "), NetTotal);
    right->addRow(QStringLiteral("Amount Received "), Received);
    right->addRow(QStringLiteral("Balance "), Balance);
    h->addLayout(left, 1);
    h->addWidget(ttl, 1);
    return w;
}

// Every header box shows and edits the field its type describes; the code
// boxes keep their pick lists.
void SaleInvoicesSimple::bindBoxes()
{
    HeaderBinder& b = binder();
    b.bind(D1, QStringLiteral("orderNo"));
    b.bind(D1Dt, QStringLiteral("orderDate"));
    b.bind(D2, QStringLiteral("challanNo"));
    b.bind(D2Dt, QStringLiteral("challanDate"));
    b.bind(Terms, QStringLiteral("terms"));
    b.bind(PartyCodeTxt, QStringLiteral("partyCode"), HeaderBinder::NoOption);
    b.bind(IncomeCode, QStringLiteral("incomeCode"), HeaderBinder::NoOption);
    b.bind(PartyNameTxt, QStringLiteral("partyName"));
    b.bind(PartyAddress, QStringLiteral("partyAddress"));
    b.bind(PartyTel, QStringLiteral("partyTel"));
    b.bind(LocationList, QStringLiteral("location"));
    b.bind(JobList, QStringLiteral("job"));
    b.bind(EmpList, QStringLiteral("employee"));
    b.bind(Desc, QStringLiteral("remarks"));
    b.bind(Discount, QStringLiteral("discount"));
    b.bind(Carriage, QStringLiteral("carriage"), HeaderBinder::AllowMinus);
    b.bind(Received, QStringLiteral("received"));
    connect(&b, &HeaderBinder::edited, this, [this](const QString& member) {
        if (member == QLatin1String("partyCode"))
            showParty();
        else if (member == QLatin1String("incomeCode"))
            IncomeAcc->setText(invoice_.incomeName);
        showTotals();
    });
    partyLookup_ = new accounts::CodeLookup(session_.db, session_.state.AccountsRst, accounts::LookupClass::Parties,
                                            PartyCodeTxt, PartyNameTxt, this);
    incomeLookup_ = new accounts::CodeLookup(session_.db, session_.state.AccountsRst, accounts::LookupClass::Income,
                                             IncomeCode, IncomeAcc, this);
    // A code picked from the list or emptied by the lookup reaches the model too.
    connect(partyLookup_, &accounts::CodeLookup::codeChanged, this, [this] {
        if (PartyCodeTxt->text() == invoice_.partyCode())
            return;
        invoice_.setPartyCode(PartyCodeTxt->text());
        showParty();
        showTotals();
    });
    connect(incomeLookup_, &accounts::CodeLookup::codeChanged, this, [this] {
        if (IncomeCode->text() != invoice_.text(u"incomeCode"))
            invoice_.setIncomeCode(IncomeCode->text());
        IncomeAcc->setText(invoice_.incomeName);
    });
    connect(InvTypeList, &QComboBox::activated, this,
            [this](int i) { invoice_.edit(u"invoiceType", QString::number(i)); });
    Carriage->installEventFilter(this);
    connect(D1, &QLineEdit::editingFinished, this, &SaleInvoicesSimple::CustomerOrderLookup);
    connect(&Grid->linesModel(), &ItemLinesModel::linesChanged, this, [this] {
        invoice_.setModified();
        showTotals();
    });
}

// The order in which Tab visits the boxes: header, customer, references,
// income, grid, amounts, lists, remarks, the tick, browsing, the toolbar and
// the invoice type last.
void SaleInvoicesSimple::setTabOrder()
{
    QList<QWidget*> order = {TrDate, PartyCodeTxt, PartyNameTxt, PartyAddress, PartyTel, D1, D1Dt, D2, D2Dt, Terms,
                             IncomeCode, Grid, Discount, Carriage, Received, LocationList, JobList, EmpList, Desc,
                             CancelOption, PrevBttn, NextBttn, CA, CI, AddBttn, SaveBttn, CancelBttn, DelBttn,
                             ConvertBttn2, ConvertBttn3, EditBttn, RetBttn, SetBttn};
    for (QPushButton* b : PrintBill)
        order << b;
    order << InvTypeList;
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

bool SaleInvoicesSimple::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Carriage && event->type() == QEvent::FocusIn) {
        bool ok = false;
        const double v = parseAmount(Carriage->text(), &ok);
        if (ok) {
            const QSignalBlocker block(Carriage);
            Carriage->setText(fmt::number(v, QStringLiteral("#0.00")));
        }
        QTimer::singleShot(0, Carriage, [this] { Carriage->selectAll(); });
    } else if (watched == Carriage && event->type() == QEvent::FocusOut) {
        CarriageLostFocus();
    }
    return QWidget::eventFilter(watched, event);
}

void SaleInvoicesSimple::CarriageLostFocus()
{
    if (!isNumeric(Carriage->text())) {
        invoice_.edit(u"carriage", 0.0);
        binder().show();
        showTotals();
        session_.messages.information(QStringLiteral("Numeric Carriage"), QStringLiteral("Carriage must be a numeric figure."));
        return;
    }
    Carriage->setText(fmt::number(invoice_.amount(u"carriage"), QStringLiteral("#0.00; (#0.00)")));
}

void SaleInvoicesSimple::CustomerOrderLookup()
{
    if (D1->text().isEmpty())
        return;
    const auto orders = session_.db.rows(
        QStringLiteral("SELECT TranDate FROM Transactions WHERE %1 AND TranType = ? AND FYID = ? AND COALESCE(Cancel, 0) = 0 "
                       "ORDER BY TranNo")
            .arg(db::sql::textEquals(QStringLiteral("D1"))),
        {D1->text(), tran::SaleOrder, session_.state.CurrentFYID});
    if (orders.isEmpty())
        return;
    D1Dt->setText(QLocale().toString(db::sql::dateFrom(orders.value(u"TranDate")), QLocale::ShortFormat));
    invoice_.edit(u"orderDate", D1Dt->text());
}

void SaleInvoicesSimple::showParty()
{
    PartyNameTxt->setReadOnly(invoice_.partyNameLocked());
    PartyBal->setText(invoice_.partyBalanceShown);
    binder().show({QStringLiteral("partyName"), QStringLiteral("partyAddress"), QStringLiteral("partyTel"),
                   QStringLiteral("terms"), QStringLiteral("employee")});
}

void SaleInvoicesSimple::showTotals()
{
    const auto& t = invoice_.totals();
    GrTot->setText(amountBoxText(t.grossTotal));
    Disc->setText(amountBoxText(t.discounts));
    TExc->setText(amountBoxText(t.netOfDiscounts));
    GTotal->setText(amountBoxText(t.gTotal));
    NetTotal->setText(amountBoxText(t.netTotal));
    Balance->setText(amountBoxText(t.balance));
    AmtWords->setText(t.words);
    // The walk-in customer's amount received follows the net total.
    if (invoice_.walkIn() || !Received->hasFocus())
        binder().show({QStringLiteral("received")});
}

void SaleInvoicesSimple::showDocument()
{
    DocumentWindow::showDocument();
    InvTypeList->setCurrentIndex(invoice_.invoiceType());
    IncomeAcc->setText(invoice_.incomeName);
    PartyNameTxt->setReadOnly(invoice_.partyNameLocked());
    PartyBal->setText(invoice_.partyBalanceShown);
    const QString ref = invoice_.text(u"conversionRef");
    ConvLbl2->setText(ref);
    ConvLbl->setVisible(!ref.isEmpty());
    Grid->linesModel().reset();
    showTotals();
}

void SaleInvoicesSimple::collect()
{
    Grid->commitEdit();
    DocumentWindow::collect();
}

Outcome SaleInvoicesSimple::validate()
{
    const Outcome refused = invoice_.validate();
    if (refused && refused->text.startsWith(QLatin1String("This Serial No. already exists")))
        DocNo->setFocus();
    return refused;
}

std::optional<Failure> SaleInvoicesSimple::question()
{
    if (const auto q = invoice_.creditLimitQuestion())
        return Failure{QStringLiteral("Credit Limit Increase"), *q};
    return std::nullopt;
}

QList<QPushButton*> SaleInvoicesSimple::lockedWhilePosted() const
{
    return QList<QPushButton*>{CA, CI, AddBttn, SaveBttn, CancelBttn, DelBttn, ConvertBttn2, ConvertBttn3, EditBttn,
                               RetBttn, SetBttn}
           + PrintBill;
}

void SaleInvoicesSimple::PrintBill_Click(int index)
{
    if (index == 0)
        AfterSaveAction = 1;
    else if (index == 1)
        AfterSaveAction = 2;
    SaveTransaction();
}

void SaleInvoicesSimple::NewAccountClick()
{
    session_.open(QStringLiteral("ModifyCustomers"), 12);
}

void SaleInvoicesSimple::NewItemClick()
{
    session_.open(QStringLiteral("ModifyInventory"), 22);
}

// Conversions ---------------------------------------------------------------------------------

void SaleInvoicesSimple::convertClick(const Conversion& conversion)
{
    if (!session_.guard(conversion.right))
        return;
    if (CancelOption->isChecked()) {
        session_.messages.information(QStringLiteral("Cannot Save"),
                                      QStringLiteral("This sale invoice is cancelled. A cancelled sale invoice cannot be converted."));
        return;
    }
    AfterSaveAction = conversion.afterSaveAction;
    SaveTransaction();
}

void SaleInvoicesSimple::ConvertBttn2_Click()
{
    convertClick(type_.conversions.at(0));
}

void SaleInvoicesSimple::ConvertBttn3_Click()
{
    convertClick(type_.conversions.at(1));
}

void SaleInvoicesSimple::convert(DispatchDocument::Kind kind)
{
    ConvertedDocument made;
    const Outcome refused = convertSaleInvoice(session_.db, session_.state, invoice_.LastSavedTranNo, kind, &made);
    NewTransaction();
    if (refused) {
        session_.messages.show(*refused);
        return;
    }
    const DocumentType& target = documentType(made.tranType);
    if (!openDocument(session_, target.window, target.viewRight, made.tranNo))
        session_.messages.information(QStringLiteral("Sale Invoice Converted"),
                                      QStringLiteral("The sale invoice was saved and converted into %1 No. %2.")
                                          .arg(kind == DispatchDocument::Kind::DeliveryChallan
                                                   ? QStringLiteral("delivery challan")
                                                   : QStringLiteral("outward gate pass"),
                                               made.docNo));
}

void SaleInvoicesSimple::afterSave()
{
    switch (AfterSaveAction) {
    case 1: // the invoice in its layout, then a new one
        printInvoice(session_, invoice_);
        NewTransaction();
        break;
    case 2: // the accounting voucher of the invoice just saved
        printVoucher(session_, tran::SaleInvoice, {invoice_.PrintTranNo});
        NewTransaction();
        break;
    case 4: convert(DispatchDocument::Kind::DeliveryChallan); break;
    case 5: convert(DispatchDocument::Kind::OutwardGatePass); break;
    default: NewTransaction(); break;
    }
}

void SaleInvoicesSimple::EditBttnOpenFind()
{
    // The unsaved-changes question comes when the find window opens an invoice.
    session_.windows.openModal(type_.findWindow, [this] { return new FindWindow(session_, findSalesSpec(), this); });
}

void SaleInvoicesSimple::SetBttn_Click()
{
    session_.windows.openModal(QStringLiteral("InvoiceSettings"), [this] { return new InvoiceSettings(session_, this); });
}

} // namespace kavri::documents
