/*
 * Builds and refreshes the body shared by the trade document windows. layOut creates the widgets,
 * bindTradeBoxes ties them to members of the document and showDocument fills them; the later two
 * use pointers set by the first. Edits in the boxes and in the lines both end in showTotals, which
 * copies figures the model has worked out, so no amount is calculated here.
 */
#include "documents/common/window/tradewindow.h"

#include "documents/common/window/documentparts.h"
#include "documents/common/window/headerbinder.h"
#include "documents/common/window/itemgrid.h"
#include "platform/ui/messages.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kavri::documents {

using namespace parts;

// The base keeps the same document privately as an ItemDocument; this second reference has the
// narrower type, which gives access to the totals.
TradeWindow::TradeWindow(shell::Session& session, TradeDocument& document, const DocumentType& type, QWidget* parent)
    : PartyWindow(session, document, type, parent), document_(document)
{
}

TradeWindow::~TradeWindow() = default;

void TradeWindow::layOut(const CashRow& cash, PriceCaption price)
{
    // The grid and the three boxes must exist before the call below, which takes them as
    // arguments. C++ leaves the order of evaluating arguments open, so buildHeader, buildParty and
    // buildBottom must not rely on widgets made by one another.
    itemGrid(price);
    GrTot = lockedBox(this);
    Disc = lockedBox(this);
    TExc = lockedBox(this);
    layOutItemDocument(buildHeader(), buildParty(), Grid, totalsStrip(this, {GrTot, Disc, TExc}), buildBottom(cash));
    resize(992, 635); // 14880 x 9525 twips
}

QWidget* TradeWindow::buildParty()
{
    return partyBox(true);
}

QHBoxLayout* TradeWindow::accountRow(QWidget* header)
{
    IncomeCode = box(header, Qt::AlignCenter);
    IncomeCode->setStyleSheet(QStringLiteral("font-weight: bold;"));
    IncomeAcc = lockedBox(header, Qt::AlignLeft);
    auto* account = new QHBoxLayout;
    // The stretch factors share the width one to two between the code and the name.
    account->addWidget(IncomeCode, 1);
    account->addWidget(IncomeAcc, 2);
    return account;
}

QWidget* TradeWindow::buildBottom(const CashRow& cash)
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
    // Discount, Carriage and Received are typed in; the locked boxes between them show results and
    // are written by showTotals.
    Discount = box(w, Qt::AlignRight);
    GTotal = lockedBox(w);
    Carriage = box(w, Qt::AlignRight);
    NetTotal = lockedBox(w);
    NetTotal->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    Received = box(w, Qt::AlignRight);
    Balance = lockedBox(w);
    if (cash.bold) {
        Received->setStyleSheet(QStringLiteral("font-weight: bold;"));
        Balance->setStyleSheet(QStringLiteral("font-weight: bold;"));
    }
    QGroupBox* ttl = amountPanel(w, {{QStringLiteral("Additonal Discount "), Discount},
                                     {QStringLiteral("Gross Total "), GTotal},
                                     {QStringLiteral("Carriage and Freight "), Carriage},
                                     {QStringLiteral("Net Total "), NetTotal},
                                     {cash.caption, Received},
                                     {QStringLiteral("Balance "), Balance}});
    ttl->setObjectName(QStringLiteral("TtlFrame"));
    h->addWidget(left, 1);
    h->addWidget(ttl, 1);
    return w;
}

void TradeWindow::bindTradeBoxes()
{
    HeaderBinder& b = binder();
    b.bind(Terms, QStringLiteral("terms"));
    bindPartyBoxes();
    // The document's side says which accounts are offered and which member takes the code, so one
    // binding serves both sales and purchases.
    b.bindCode(IncomeCode, IncomeAcc, side().accounts, side().accountMember);
    b.bind(LocationList, QStringLiteral("location"));
    b.bind(JobList, QStringLiteral("job"));
    b.bind(EmpList, QStringLiteral("employee"));
    b.bind(Desc, QStringLiteral("remarks"));
    b.bind(Discount, QStringLiteral("discount"));
    b.bind(Carriage, QStringLiteral("carriage"), HeaderBinder::AllowMinus | HeaderBinder::CarriageBox);
    b.bind(Received, QStringLiteral("received"));
    // The binder reports the name of the edited member. "partyCode" refreshes the party's details
    // and the account member its name; "discount" matches neither and goes straight to the totals,
    // which are refreshed after every edit.
    connectGuarded(&b, &HeaderBinder::edited, this, session_.messages, [this](const QString& member) {
        if (member == QLatin1String("partyCode"))
            showParty();
        else if (member == side().accountMember)
            IncomeAcc->setText(document_.accountName());
        showTotals();
    });
    connectGuarded(&Grid->linesModel(), &ItemLinesModel::linesChanged, this, session_.messages, [this] {
        // Line changes arrive from the grid's model and not through the binder, so the document is
        // marked as modified here.
        document_.setModified();
        showTotals();
    });
}

void TradeWindow::showTotals()
{
    const TradeDocument::Totals& t = document_.totals();
    // Two similar names: grossTotal belongs to the strip under the grid, gTotal to the panel of
    // amounts.
    GrTot->setText(amountBoxText(t.grossTotal));
    Disc->setText(amountBoxText(t.discounts));
    TExc->setText(amountBoxText(t.netOfDiscounts));
    GTotal->setText(amountBoxText(t.gTotal));
    NetTotal->setText(amountBoxText(t.netTotal));
    Balance->setText(amountBoxText(t.balance));
    AmtWords->setText(t.words);
}

void TradeWindow::showDocument()
{
    PartyWindow::showDocument();
    IncomeAcc->setText(document_.accountName());
    Grid->linesModel().reset();
    // Called directly instead of through linesChanged, whose handler would also mark the document
    // just shown as modified.
    showTotals();
}

} // namespace kavri::documents
