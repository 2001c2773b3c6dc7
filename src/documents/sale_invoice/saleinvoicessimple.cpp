/*
 * Builds the sale invoice window and connects its boxes to the SaleInvoice it holds. What the user
 * types goes through the binder or a direct edit into the invoice, and showDocument and showTotals
 * bring the invoice's values back to the screen. The base window supplies the shared parts and
 * reaches the sale-specific ones, such as printing, finding and conversion, through the overrides
 * here. The constructor has to build the widgets before it binds them, chains them for Tab and
 * loads the form.
 */
#include "documents/sale_invoice/saleinvoicessimple.h"

#include "accounts/accountlookup.h"
#include "documents/common/window/documentparts.h"
#include "documents/common/window/headerbinder.h"
#include "documents/common/window/itemgrid.h"
#include "documents/common/model/orderlookup.h"
#include "documents/sale_invoice/conversion.h"
#include "documents/sale_invoice/findsales.h"
#include "documents/sale_invoice/invoiceprints.h"
#include "documents/sale_invoice/invoicesettings.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"
#include "shell/appstate.h"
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
#include <QVBoxLayout>

namespace kavri::documents {

using namespace parts;

SaleInvoicesSimple::SaleInvoicesSimple(shell::Session& session, QWidget* parent)
    : TradeWindow(session, invoice_, documentType(tran::SaleInvoice), parent), invoice_(session.db, session.state)
{
    documentFace(this);
    // bindBoxes and setTabOrder use the pointers that buildToolbar and buildHeader fill, so both
    // must come after the building; loading comes last because it needs the bound boxes.
    buildToolbar();
    layOut({QStringLiteral("Amount Received ")}, PriceCaption::Shown);
    bindBoxes();
    setTabOrder();
    LoadTransactionForm();
}

SaleInvoicesSimple::~SaleInvoicesSimple()
{
    // Done in the body because invoice_ is destroyed right after it, while child widgets would
    // otherwise live until the QWidget base is destroyed, with handlers that still refer to the
    // invoice.
    releaseWidgets(this);
}

void SaleInvoicesSimple::buildToolbar()
{
    startToolbar();
    ConvertBttn2 = conversionButton(QStringLiteral("ConvertBttn2"), tran::DeliveryChallan);
    ConvertBttn3 = conversionButton(QStringLiteral("ConvertBttn3"), tran::OutwardGatePass);
    finishToolbar(true, Prints::DocumentAndVoucher);
}

QWidget* SaleInvoicesSimple::buildHeader()
{
    auto* w = new QWidget(this);
    InvTypeList = new QComboBox(w);
    // The order of the items is data: the index chosen is stored as invoiceType, and showDocument
    // selects by the same number. A new kind must not be put between these.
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
    QHBoxLayout* income = accountRow(w);
    Rows(w)
        .add(QStringLiteral("Serial No"), serialRowWithTick())
        .add(QStringLiteral("Date"), TrDate)
        .add(QStringLiteral("Invoice Type"), row({InvTypeList, ConvLbl, ConvLbl2}, true))
        .add(QStringLiteral("Purchase Order No."), pair(w, D1, QStringLiteral("Dated "), D1Dt))
        .add(QStringLiteral("Delivery Challan No."), pair(w, D2, QStringLiteral("Dated "), D2Dt))
        .add(QStringLiteral("Terms of Payment"), Terms)
        .add(QStringLiteral("Income Account"), income);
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
    bindTradeBoxes();
    // activated is emitted for a choice by the user but not for setCurrentIndex, so showing a
    // document does not write the type back as an edit.
    connectGuarded(InvTypeList, &QComboBox::activated, this, session_.messages,
            [this](int i) { invoice_.edit(u"invoiceType", QString::number(i)); });
    // editingFinished comes on Enter or when the box loses focus, so the lookup does not run at
    // each key.
    connectGuarded(D1, &QLineEdit::editingFinished, this, session_.messages, &SaleInvoicesSimple::CustomerOrderLookup);
}

// The order in which Tab visits the boxes, as they stand on the screen: the
// header's column (date, references, income), the customer beside it, then
// the grid under them (Tab from the telephone goes into the grid), amounts,
// lists, remarks, the tick, browsing, the toolbar and the invoice type last.
void SaleInvoicesSimple::setTabOrder()
{
    QList<QWidget*> order = {TrDate, D1, D1Dt, D2, D2Dt, Terms, IncomeCode, PartyCodeTxt, PartyNameTxt, PartyAddress,
                             PartyTel, Grid, Discount, Carriage, Received, LocationList, JobList, EmpList, Desc,
                             CancelOption, PrevBttn, NextBttn, CA, CI, AddBttn, SaveBttn, CancelBttn, DelBttn,
                             ConvertBttn2, ConvertBttn3, EditBttn, RetBttn, SetBttn};
    // The print buttons are a list, so they are appended in a loop; the invoice type has to be
    // added after them to stay last.
    for (QPushButton* b : PrintBill)
        order << b;
    order << InvTypeList;
    setTabChain(order);
}

void SaleInvoicesSimple::CustomerOrderLookup()
{
    // An order number that is not found leaves the typed date as it is.
    const auto ordered = customerOrderDate(session_.db, session_.state.CurrentFYID, D1->text());
    if (!ordered)
        return;
    D1Dt->setText(orderDateText(*ordered));
    // A text set by code is not reported as typed by the user (textEdited), so the field is
    // written here explicitly. It is read back from the box so that both hold the same text.
    invoice_.edit(u"orderDate", D1Dt->text());
}

void SaleInvoicesSimple::showTotals()
{
    TradeWindow::showTotals();
    // The walk-in customer's amount received follows the net total.
    if (invoice_.walkIn() || !Received->hasFocus())
        binder().show({QStringLiteral("received")});
}

void SaleInvoicesSimple::showDocument()
{
    TradeWindow::showDocument();
    // invoiceType gives 0, 1 or 2 whatever the field holds, so the list always has a matching
    // item.
    InvTypeList->setCurrentIndex(invoice_.invoiceType());
    const QString ref = invoice_.text(u"conversionRef");
    ConvLbl2->setText(ref);
    // The caption is hidden when there is no reference; ConvLbl2 is then simply empty.
    ConvLbl->setVisible(!ref.isEmpty());
}

// The challan or gate pass made from the invoice just saved.
Outcome SaleInvoicesSimple::convertSaved(int targetType, ConvertedDocument* made)
{
    return convertSaleInvoice(session_.db, session_.state, invoice_.LastSavedTranNo, targetType, made);
}

void SaleInvoicesSimple::printDocument()
{
    printInvoice(session_, invoice_);
}

FindSpec SaleInvoicesSimple::findSpec() const
{
    return findSalesSpec();
}

void SaleInvoicesSimple::SetBttn_Click()
{
    // With this window as its parent, the dialog cannot outlive it.
    session_.windows.openModal(QStringLiteral("InvoiceSettings"), [this] { return new InvoiceSettings(session_, this); });
}

} // namespace kavri::documents
