/*
 * Builds one window class for both quotations and sale orders, with the kind given to the
 * constructor deciding which boxes, buttons and bindings it gets. The overrides make the parts,
 * bind them to the model's named fields and chain them for the Tab key; a part made for one kind
 * only has to be bound and chained under the same condition. Conversions run in two steps:
 * askBeforeConversion() collects a missing customer order reference into customerOrderRef_, and
 * convertSaved() uses it on the last saved document and clears it.
 */
#include "documents/quotation_order/orderwindows.h"

#include "documents/common/window/documentparts.h"
#include "documents/common/window/headerbinder.h"
#include "documents/common/window/itemgrid.h"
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

QuotationOrderWindow::QuotationOrderWindow(shell::Session& session, QuotationOrder::Kind kind, QWidget* parent)
    : GoodsWindow(session, document_, QuotationOrder::typeOf(kind), parent), document_(session.db, session.state, kind)
{
    // The base class was handed document_ before that member was constructed, so building starts
    // only here, with the model ready. Virtual calls made from this constructor reach the
    // overrides of this class, not those of Quotations or SaleOrders; an override added there
    // would not take part.
    build();
}

QuotationOrderWindow::~QuotationOrderWindow()
{
    // Widgets are released here because document_ is destroyed as soon as this body ends, while Qt
    // deletes child widgets later, in the base destructor.
    releaseWidgets(this);
}

void QuotationOrderWindow::buildToolbar()
{
    startToolbar();
    // Only a quotation can become a sale order, so a sale order window makes no ConvertBttn and
    // setTabOrder() tests for it.
    if (isQuotation())
        ConvertBttn = conversionButton(QStringLiteral("ConvertBttn"), tran::SaleOrder);
    ConvertBttn2 = conversionButton(QStringLiteral("ConvertBttn2"), tran::DeliveryChallan);
    ConvertBttn4 = conversionButton(QStringLiteral("ConvertBttn4"), tran::SaleInvoice);
    // Only the quotation has print settings to offer; setTabOrder() tests SetBttn for the same
    // reason.
    if (isQuotation())
        finishToolbar({QStringLiteral("QuoteSettings"), quotationLetterhead(), QStringLiteral("Quotation Settings")},
                      Prints::Document);
    else
        finishToolbar(false, Prints::Document);
}

QWidget* QuotationOrderWindow::buildHeader()
{
    auto* w = new QWidget(this);
    // The reference labels are made first because the date row below takes them in.
    makeReferenceLabels(w);
    D1Dt = box(w);
    QHBoxLayout* serial = serialRowWithTick();
    auto* date = row({TrDate, ConvLbl}, false);
    for (QLabel* l : std::as_const(ConvLbls))
        date->addWidget(l);
    // The stretch is added after the last reference label, which keeps the date and its labels
    // together at the left.
    date->addStretch();
    Rows rows(w);
    rows.add(QStringLiteral("Serial No"), serial).add(QStringLiteral("Date"), date);
    if (isQuotation()) {
        Subject = box(w);
        QVBoxLayout* terms = termsAndConditions(w);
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
    // The row past the last one is empty and takes the spare height, so the boxes do not spread
    // apart.
    rows.layout()->setRowStretch(rows.layout()->rowCount(), 1);
    return w;
}

QWidget* QuotationOrderWindow::buildParty()
{
    partyBox(true);
    Terms = box(PartyFrame);
    EmpList = editableList(PartyFrame);
    // The cast is unchecked: partyBox() must have given PartyFrame a grid layout, and replacing it
    // with another kind would break the rows added below.
    auto* grid = static_cast<QGridLayout*>(PartyFrame->layout());
    const auto add = [&](const QString& caption, QWidget* field) {
        // rowCount() is read afresh on each call and names the next free row, so the extra boxes
        // go below those already in the frame in the order of the calls. The field spans columns 1
        // to 3.
        const int r = grid->rowCount();
        grid->addWidget(new QLabel(caption, PartyFrame), r, 0);
        grid->addWidget(field, r, 1, 1, 3);
    };
    // The contact person exists for quotations only; a sale order's frame starts its extra rows
    // with the terms.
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
    // D1Dt is one box with two meanings: it edits validTill on a quotation and deliveryDate on a
    // sale order. Binding a box of the other kind here would use a widget that buildHeader() or
    // buildParty() did not make.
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
    b.bind(Terms, QStringLiteral("terms"));
    b.bind(EmpList, QStringLiteral("employee"));
    b.bind(Desc, QStringLiteral("remarks"));
    bindGoodsBoxes();
}

// Tab visits the date, the customer, the document's references, the grid,
// the remarks, the tick, browsing and the toolbar.
void QuotationOrderWindow::setTabOrder()
{
    QList<QWidget*> order = {TrDate, PartyCodeTxt, PartyNameTxt, PartyAddress, PartyTel};
    // Optional widgets are added only when they were made, so the chain holds no null entries for
    // the kind that lacks them.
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

FindSpec QuotationOrderWindow::findSpec() const
{
    return findOrdersSpec(type_);
}

void QuotationOrderWindow::printDocument()
{
    printQuotationOrder(session_, document_);
}

// Conversions ---------------------------------------------------------------------------------

// A sale order made from a quotation needs the customer's order reference.
bool QuotationOrderWindow::askBeforeConversion(const Conversion& conversion)
{
    // The tests run from left to right, and the dialog opens only when the first two fail. A
    // delivery challan passes at once; a sale order from a source ticked as cancelled passes
    // without the question; otherwise the answer decides.
    return conversion.targetType != tran::SaleOrder || CancelOption->isChecked() || askCustomerOrderRef();
}

// The customer's order reference of the sale order a quotation becomes;
// false when the question is closed or the reference would be refused.
bool QuotationOrderWindow::askCustomerOrderRef()
{
    QString typed;
    const int answer = session_.windows.openModal(QStringLiteral("CustomerOrderRef"), [this, &typed] {
        auto* dialog = new CustomerOrderRef(this);
        // The text is copied at the moment of acceptance, so it does not matter whether the dialog
        // still exists once openModal() returns. Capturing `typed` by reference relies on the call
        // being modal, as the variable lives only in this function.
        connect(dialog, &QDialog::accepted, dialog, [dialog, &typed] { typed = dialog->D1->text(); });
        return dialog;
    });
    if (answer != QDialog::Accepted)
        return false;
    if (session_.messages.refused(QuotationOrder::checkCustomerOrderRef(typed)))
        return false;
    // Stored only after the check has passed, so a closed dialog or a refused reference leaves the
    // member as it was.
    customerOrderRef_ = typed;
    return true;
}

Outcome QuotationOrderWindow::convertSaved(int targetType, ConvertedDocument* made)
{
    ConversionInput input;
    input.customerOrderRef = customerOrderRef_;
    // The question about the target's save comes up inside the conversion, so it is passed in as a
    // function that asks through this window's messages.
    input.answer = [this](const Failure& question) { return parts::askBeforeSave(session_.messages, question); };
    // The document's own kind goes along so that the source is opened as the type it was saved as.
    const Outcome refused = convertQuotationOrder(session_.db, session_.state, document_.LastSavedTranNo,
                                                  document_.kind(), targetType, input, made);
    // Cleared whether the conversion succeeded or was refused, so one order's reference cannot end
    // up on the next.
    customerOrderRef_.clear();
    return refused;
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
    // The two kinds are registered as separate windows, each creating the subclass that fixes its
    // kind.
    registerDocumentWindow(catalog, documentType(tran::Quotation), [](shell::Session& s) { return new Quotations(s); });
    registerDocumentWindow(catalog, documentType(tran::SaleOrder), [](shell::Session& s) { return new SaleOrders(s); });
}

} // namespace kavri::documents
