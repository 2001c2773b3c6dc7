#include "documents/quotation_order/orderwindows.h"

#include "accounts/accountlookup.h"
#include "documents/common/window/businesssettings.h"
#include "documents/common/window/documentparts.h"
#include "documents/common/window/headerbinder.h"
#include "documents/common/window/itemgrid.h"
#include "documents/common/window/letterheadsettings.h"
#include "documents/quotation_order/customerorderref.h"
#include "documents/quotation_order/findorders.h"
#include "documents/quotation_order/orderconversions.h"
#include "documents/quotation_order/orderprints.h"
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

namespace {

const DocumentType& typeOf(QuotationOrder::Kind kind)
{
    return documentType(kind == QuotationOrder::Kind::Quotation ? tran::Quotation : tran::SaleOrder);
}

} // namespace

QuotationOrderWindow::QuotationOrderWindow(shell::Session& session, QuotationOrder::Kind kind, QWidget* parent)
    : DocumentWindow(session, document_, typeOf(kind), parent), document_(session.db, session.state, kind)
{
    documentFace(this);
    buildToolbar();
    Grid = new ItemGrid(document_, session.db, session.messages, this, this);
    Grid->setMinimumHeight(150);
    TExc = lockedBox(this);
    TExc->setStyleSheet(QStringLiteral("font-weight: bold;"));
    layOutItemDocument(buildHeader(), buildCustomer(), Grid, totalsStrip(this, {TExc}), buildBottom());
    resize(992, 635); // 14880 x 9525 twips
    bindBoxes();
    Grid->setPriceCaption(QStringLiteral("Selling Price ") + session.state.CurrencyCode + QStringLiteral(":"));
    setTabOrder();
    LoadTransactionForm();
}

QuotationOrderWindow::~QuotationOrderWindow()
{
    releaseModel();
}

void QuotationOrderWindow::buildToolbar()
{
    CA = toolButton(QStringLiteral("CA"), QStringLiteral("New Customer"));
    CI = toolButton(QStringLiteral("CI"), QStringLiteral("New Item"));
    for (QPushButton* b : {AddBttn, SaveBttn, CancelBttn, DelBttn})
        toolbar()->addWidget(b);
    if (isQuotation())
        ConvertBttn = toolButton(QStringLiteral("ConvertBttn"), QStringLiteral("Convert Order"));
    ConvertBttn2 = toolButton(QStringLiteral("ConvertBttn2"), QStringLiteral("Convert D.C."));
    ConvertBttn4 = toolButton(QStringLiteral("ConvertBttn4"), QStringLiteral("Convert Invoice"));
    EditBttn = toolButton(QStringLiteral("EditBttn"), QStringLiteral("Find"));
    toolbar()->addWidget(RetBttn);
    if (isQuotation())
        SetBttn = toolButton(QStringLiteral("SetBttn"), QStringLiteral("Print Settings"));
    PrintBill << toolButton(QStringLiteral("PrintBill"), QStringLiteral("Print"));
    connectGuarded(CA, &QPushButton::clicked, this, session_.messages, &QuotationOrderWindow::NewAccountClick);
    connectGuarded(CI, &QPushButton::clicked, this, session_.messages, &QuotationOrderWindow::NewItemClick);
    if (ConvertBttn)
        connectGuarded(ConvertBttn, &QPushButton::clicked, this, session_.messages, &QuotationOrderWindow::ConvertBttn_Click);
    connectGuarded(ConvertBttn2, &QPushButton::clicked, this, session_.messages, &QuotationOrderWindow::ConvertBttn2_Click);
    connectGuarded(ConvertBttn4, &QPushButton::clicked, this, session_.messages, &QuotationOrderWindow::ConvertBttn4_Click);
    connectGuarded(EditBttn, &QPushButton::clicked, this, session_.messages, &QuotationOrderWindow::EditBttnOpenFind);
    if (SetBttn)
        connectGuarded(SetBttn, &QPushButton::clicked, this, session_.messages, &QuotationOrderWindow::SetBttn_Click);
    connectGuarded(PrintBill[0], &QPushButton::clicked, this, session_.messages, [this] { PrintBill_Click(0); });
}

QWidget* QuotationOrderWindow::buildHeader()
{
    auto* w = new QWidget(this);
    ConvLbl = referenceLabel(QStringLiteral("Converted To:"), w);
    for (int i = 0; i < (isQuotation() ? 3 : 2); ++i)
        ConvLbls << referenceLabel(QString(), w);
    D1Dt = box(w);
    QHBoxLayout* serial = serialRowWithTick();
    auto* date = row({TrDate, ConvLbl}, false);
    for (QLabel* l : std::as_const(ConvLbls))
        date->addWidget(l);
    date->addStretch();
    Rows rows(w);
    rows.add(QStringLiteral("Serial No"), serial).add(QStringLiteral("Date"), date);
    if (isQuotation()) {
        Subject = box(w);
        Conditions = multiLine(w);
        Conditions->setFixedHeight(58);
        TermsDef = plainButton(QStringLiteral("Set as Default Terms && Conditions"), w);
        auto* terms = new QVBoxLayout;
        terms->setSpacing(2);
        terms->addWidget(Conditions);
        terms->addWidget(TermsDef, 0, Qt::AlignRight);
        connectGuarded(TermsDef, &QPushButton::clicked, this, session_.messages, &QuotationOrderWindow::TermsDef_Click);
        rows.add(QStringLiteral("Valid Till"), D1Dt)
            .add(QStringLiteral("Subject Line"), Subject)
            .add(QStringLiteral("Terms & Conditions"), terms);
    } else {
        D1 = box(w, Qt::AlignCenter);
        JobList = editableList(w);
        rows.add(QStringLiteral("Customer Order Ref."), D1)
            .add(QStringLiteral("Delivery Date"), D1Dt)
            .add(QStringLiteral("Job No & Description"), JobList);
    }
    rows.layout()->setRowStretch(rows.layout()->rowCount(), 1);
    return w;
}

QWidget* QuotationOrderWindow::buildCustomer()
{
    const parts::PartyFrame p = partyFrame(this, QStringLiteral("Customer"));
    PartyFrame = p.frame;
    PartyCodeTxt = p.code;
    PartyCodeTxt->setMaxLength(8);
    PartyBal = p.balance;
    PartyNameTxt = p.name;
    PartyAddress = p.address;
    PartyTel = p.telephone;
    Terms = box(PartyFrame);
    EmpList = editableList(PartyFrame);
    auto* grid = static_cast<QGridLayout*>(PartyFrame->layout());
    const auto add = [&](const QString& caption, QWidget* field) {
        const int r = grid->rowCount();
        grid->addWidget(new QLabel(caption, PartyFrame), r, 0);
        grid->addWidget(field, r, 1, 1, 3);
    };
    if (isQuotation()) {
        PartyContact = box(PartyFrame);
        add(QStringLiteral("Contact Person"), PartyContact);
    }
    add(QStringLiteral("Terms of Payment"), Terms);
    add(QStringLiteral("Employee Reference"), EmpList);
    return PartyFrame;
}

QWidget* QuotationOrderWindow::buildBottom()
{
    auto* w = new QWidget(this);
    Desc = multiLine(w);
    AmtWords = new QLabel(w);
    AmtWords->setWordWrap(true);
    AmtWords->setStyleSheet(QStringLiteral("font-style: italic;"));
    Rows(w).add(QStringLiteral("Remarks"), Desc).add(QStringLiteral("Amount in Words:"), AmtWords);
    return w;
}

// Every header box shows and edits the field its type describes.
void QuotationOrderWindow::bindBoxes()
{
    HeaderBinder& b = binder();
    if (isQuotation()) {
        b.bind(D1Dt, QStringLiteral("validTill"));
        b.bind(Subject, QStringLiteral("subject"));
        b.bind(Conditions, QStringLiteral("conditions"));
        b.bind(PartyContact, QStringLiteral("contact"));
    } else {
        b.bind(D1, QStringLiteral("orderNo"));
        b.bind(D1Dt, QStringLiteral("deliveryDate"));
        b.bind(JobList, QStringLiteral("job"));
    }
    b.bindCode(PartyCodeTxt, PartyNameTxt, accounts::LookupClass::Parties, QStringLiteral("partyCode"));
    b.bind(PartyNameTxt, QStringLiteral("partyName"));
    b.bind(PartyAddress, QStringLiteral("partyAddress"));
    b.bind(PartyTel, QStringLiteral("partyTel"));
    b.bind(Terms, QStringLiteral("terms"));
    b.bind(EmpList, QStringLiteral("employee"));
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

// Tab visits the date, the customer, the document's references, the grid,
// the remarks, the tick, browsing and the toolbar.
void QuotationOrderWindow::setTabOrder()
{
    QList<QWidget*> order = {TrDate, PartyCodeTxt, PartyNameTxt, PartyAddress, PartyTel};
    if (PartyContact)
        order << PartyContact;
    order << Terms << EmpList;
    if (isQuotation())
        order << D1Dt << Subject << Conditions << TermsDef;
    else
        order << D1 << D1Dt << JobList;
    order << Grid << Desc << CancelOption << PrevBttn << NextBttn << CA << CI << AddBttn << SaveBttn << CancelBttn
          << DelBttn;
    if (ConvertBttn)
        order << ConvertBttn;
    order << ConvertBttn2 << ConvertBttn4 << EditBttn << RetBttn;
    if (SetBttn)
        order << SetBttn;
    order << PrintBill[0];
    setTabChain(order);
}

void QuotationOrderWindow::showParty()
{
    PartyNameTxt->setReadOnly(document_.partyNameLocked());
    PartyBal->setText(document_.partyBalanceShown);
    QStringList shown = {QStringLiteral("partyName"), QStringLiteral("partyAddress"), QStringLiteral("partyTel"),
                         QStringLiteral("terms"), QStringLiteral("employee")};
    if (isQuotation())
        shown << QStringLiteral("contact");
    binder().show(shown);
}

void QuotationOrderWindow::showReferences()
{
    const QStringList members = isQuotation()
                                    ? QStringList{QStringLiteral("orderRef"), QStringLiteral("challanRef"),
                                                  QStringLiteral("invoiceRef")}
                                    : QStringList{QStringLiteral("challanRef"), QStringLiteral("invoiceRef")};
    bool any = false;
    for (int i = 0; i < members.size(); ++i) {
        ConvLbls[i]->setText(document_.text(members[i]));
        any = any || !ConvLbls[i]->text().isEmpty();
    }
    ConvLbl->setVisible(any);
}

void QuotationOrderWindow::showTotal()
{
    TExc->setText(amountBoxText(document_.total()));
    AmtWords->setText(document_.wordsShown());
}

void QuotationOrderWindow::showDocument()
{
    DocumentWindow::showDocument();
    PartyNameTxt->setReadOnly(document_.partyNameLocked());
    PartyBal->setText(document_.partyBalanceShown);
    showReferences();
    Grid->linesModel().reset();
    showTotal();
}

void QuotationOrderWindow::collect()
{
    Grid->commitEdit();
    DocumentWindow::collect();
}

void QuotationOrderWindow::NewAccountClick()
{
    session_.open(QStringLiteral("ModifyCustomers"), 12);
}

void QuotationOrderWindow::NewItemClick()
{
    session_.open(QStringLiteral("ModifyInventory"), 22);
}

void QuotationOrderWindow::EditBttnOpenFind()
{
    openFind(findOrdersSpec(type_));
}

void QuotationOrderWindow::printDocument()
{
    printQuotationOrder(session_, document_);
}

void QuotationOrderWindow::SetBttn_Click()
{
    if (!mayEditBusinessSettings(session_))
        return;
    session_.windows.openModal(QStringLiteral("QuoteSettings"), [this] {
        return new LetterheadSettings(session_, quotationLetterhead(), QStringLiteral("Quotation Settings"), this);
    });
}

// The conditions shown become those every new quotation starts with.
void QuotationOrderWindow::TermsDef_Click()
{
    if (!mayEditBusinessSettings(session_))
        return;
    session_.messages.refused(document_.saveDefaultConditions());
}

// Conversions ---------------------------------------------------------------------------------

void QuotationOrderWindow::ConvertBttn_Click()
{
    convert(type_.conversionInto(tran::SaleOrder));
}

void QuotationOrderWindow::ConvertBttn2_Click()
{
    convert(type_.conversionInto(tran::DeliveryChallan));
}

void QuotationOrderWindow::ConvertBttn4_Click()
{
    convert(type_.conversionInto(tran::SaleInvoice));
}

// The right, then the cancel tick (refused by the save's own click), then
// what would refuse the conversion after the save, and for a sale order the
// customer's order reference it needs: nothing is saved for a conversion
// that cannot follow.
void QuotationOrderWindow::convert(const Conversion& conversion)
{
    if (!session_.guard(conversion.right))
        return;
    if (!CancelOption->isChecked()) {
        if (session_.messages.refused(conversionRefusal(document_, conversion.targetType)))
            return;
        if (conversion.targetType == tran::SaleOrder && !askCustomerOrderRef())
            return;
    }
    convertClick(conversion);
}

// The customer's order reference of the sale order a quotation becomes;
// false when the question is closed or the reference would be refused.
bool QuotationOrderWindow::askCustomerOrderRef()
{
    QString typed;
    const int answer = session_.windows.openModal(QStringLiteral("CustomerOrderRef"), [this, &typed] {
        auto* dialog = new CustomerOrderRef(this);
        connect(dialog, &QDialog::accepted, dialog, [dialog, &typed] { typed = dialog->D1->text(); });
        return dialog;
    });
    if (answer != QDialog::Accepted)
        return false;
    if (session_.messages.refused(QuotationOrder::checkCustomerOrderRef(typed)))
        return false;
    customerOrderRef_ = typed;
    return true;
}

void QuotationOrderWindow::convertSaved(int afterSaveAction)
{
    const int target = type_.targetAfter(afterSaveAction);
    ConversionInput input;
    input.customerOrderRef = customerOrderRef_;
    input.answer = [this](const Failure& question) { return session_.messages.confirm(question.title, question.text); };
    ConvertedDocument made;
    const Outcome refused = convertQuotationOrder(session_.db, session_.state, document_.LastSavedTranNo,
                                                  document_.kind(), target, input, &made);
    customerOrderRef_.clear();
    NewTransaction();
    if (refused)
        session_.messages.show(*refused);
    else if (made.tranNo != 0)
        showConverted(made);
}

Quotations::Quotations(shell::Session& session, QWidget* parent)
    : QuotationOrderWindow(session, QuotationOrder::Kind::Quotation, parent)
{
}

SaleOrders::SaleOrders(shell::Session& session, QWidget* parent)
    : QuotationOrderWindow(session, QuotationOrder::Kind::SaleOrder, parent)
{
}

void registerQuotationOrderWindows(shell::WindowCatalog& catalog)
{
    registerDocumentWindow(catalog, documentType(tran::Quotation), [](shell::Session& s) { return new Quotations(s); });
    registerDocumentWindow(catalog, documentType(tran::SaleOrder), [](shell::Session& s) { return new SaleOrders(s); });
}

} // namespace kavri::documents
