/*
 * Builds and drives the window of a money voucher, receipt or payment, whose two modes, settlement
 * of a party's invoices and petty ledger lines, share one header and one bottom. The constructor
 * creates the widgets, binds them to the voucher and loads the form. From then on edits reach the
 * voucher through the binder or a grid's model, and showTotals copies the voucher's figures back
 * into the boxes; nothing is added up here. The picker of pending invoices calls back into the
 * window, which has the voucher fill the row at the grid's cursor.
 */
#include "documents/common/window/moneyvouchers.h"

#include "accounts/accountlookup.h"
#include "documents/common/window/documentparts.h"
#include "documents/common/window/headerbinder.h"
#include "documents/common/window/moneynotes.h"
#include "documents/common/window/pettygrid.h"
#include "documents/common/window/settlementgrid.h"
#include "platform/core/money.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/editing.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"
#include "shell/appstate.h"
#include "shell/rights.h"
#include "shell/session.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri::documents {

using namespace parts;

namespace {

// Numbers of operator rights. This one is tested in the constructor and decides whether the money
// account's balance is visible.
constexpr int CashBankBalancesRight = 242;
// Handed to session_.open together with the window it opens; it is not tested here.
constexpr int ChartOfAccountsRight = 12;

QLabel* caption(const QString& text, QWidget* parent, Qt::Alignment align = Qt::AlignLeft)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

// A style sheet set later replaces this one whole, so a box that wants another colour must repeat
// the bold weight, as PartyBal does.
QLineEdit* balanceBox(QWidget* parent)
{
    QLineEdit* b = lockedBox(parent);
    b->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); font-weight: bold;"));
    b->setFixedWidth(120);
    return b;
}

// A code box: eight digits.
QLineEdit* codeBox(QWidget* parent, const QString& name)
{
    QLineEdit* b = box(parent, Qt::AlignCenter);
    b->setObjectName(name);
    b->setStyleSheet(QStringLiteral("font-weight: bold;"));
    b->setFixedWidth(90);
    return b;
}

// A list that takes the room its row gives it, whatever its entries.
QComboBox* choiceList(QWidget* parent)
{
    QComboBox* c = editableList(parent);
    // The width hint comes from 16 characters and not from the longest entry, so a long job
    // description cannot push the header's columns apart.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(16);
    return c;
}

// A code box beside its name box: the name is shown, never typed, but Tab
// and Enter stop on it as the design orders.
QLineEdit* nameBox(QWidget* parent)
{
    QLineEdit* b = box(parent, Qt::AlignCenter);
    // Read-only and not disabled: a disabled box takes no focus and would drop out of the tab
    // chain.
    b->setReadOnly(true);
    // With Ignored the layout gives the box whatever width is left and disregards its hint; the
    // minimum of 160 keeps it readable.
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    b->setMinimumWidth(160);
    showStartOfText(b); // a long name shows where it begins
    return b;
}

// A caption that does what it says when clicked ("Press F4 to view pending
// invoices."): the mouse's way to what a key opens.
class ClickedCaption : public QObject {
public:
    // The caption is the parent, so the object is deleted with it and the caller need not keep the
    // pointer. Whatever the action captures must live as long as the caption.
    ClickedCaption(QLabel* caption, std::function<void()> action) : QObject(caption), action_(std::move(action))
    {
        caption->setCursor(Qt::PointingHandCursor);
        caption->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The type is tested first because the cast to QMouseEvent holds only for mouse events.
        // Other events return false and go on to the label as usual.
        if (event->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        action_();
        return true;
    }

private:
    std::function<void()> action_;
};

} // namespace

// The direction changes the wording only: the party is searched in partyName and the amount in
// received for payments too. The cheque number stands between the money account and the amounts,
// so the list has 9 entries with a cheque and 8 without.
QList<FindEntry> moneyVoucherFindEntries(bool receipt, const QString& moneyCaption, const QString& moneyName,
                                         bool withCheque)
{
    using K = FindEntry::Kind;
    QList<FindEntry> entries = {
        {QStringLiteral("Serial No."), QStringLiteral("DocNo"), K::Number, QStringLiteral("Give serial no. to find.")},
        {QStringLiteral("Date"), QStringLiteral("TranDate"), K::Date, {}},
        {receipt ? QStringLiteral("Customer Name") : QStringLiteral("Vendor Name"), QStringLiteral("partyName"), K::Contains,
         receipt ? QStringLiteral("Give customer name to find.") : QStringLiteral("Give vendor name to find.")},
        {moneyCaption, moneyName, K::Contains, QStringLiteral("Give cash or bank name to find.")},
    };
    if (withCheque)
        entries.append({QStringLiteral("Cheque No."), QStringLiteral("chequeNo"), K::Contains,
                        QStringLiteral("Give cheque no. to find.")});
    entries << FindEntry{QStringLiteral("With-holding Tax"), QStringLiteral("withholdingTax"), K::Number,
                         QStringLiteral("Give with-holding tax amount to find.")}
            << FindEntry{QStringLiteral("Sales Tax"), QStringLiteral("salesTax"), K::Number,
                         QStringLiteral("Give sales tax amount to find.")}
            << FindEntry{QStringLiteral("Discount"), QStringLiteral("discount"), K::Number,
                         QStringLiteral("Give discount amount to find.")}
            << FindEntry{receipt ? QStringLiteral("Amount Received") : QStringLiteral("Amount Paid"),
                         QStringLiteral("received"), K::Number,
                         receipt ? QStringLiteral("Give amount received to find.")
                                 : QStringLiteral("Give amount paid to find.")};
    return entries;
}

// Bases are initialised before members, so voucher is still set when DocumentWindow takes the
// reference; the later move into voucher_ changes the owner and not the object's address. A null
// voucher is not allowed, as it is dereferenced at once.
MoneyVouchers::MoneyVouchers(shell::Session& session, std::unique_ptr<MoneyVoucher> voucher, MoneyWindowFace face,
                             QWidget* parent)
    : DocumentWindow(session, *voucher, voucher->type(), parent), voucher_(std::move(voucher)), face_(std::move(face))
{
    setObjectName(type_.window);
    documentFace(this);
    buildToolbar();
    auto* body = new QVBoxLayout;
    body->setContentsMargins(6, 0, 6, 0);
    body->setSpacing(2);
    body->addWidget(buildHeader());
    // The order of the pages matters: 0 is settlement and 1 is petty, the same numbers as the ids
    // of the mode buttons and the index showDocument sets.
    Panels = new QStackedWidget(this);
    Panels->addWidget(buildSettlement());
    Panels->addWidget(buildPetty());
    body->addWidget(Panels, 1);
    body->addWidget(buildBottom());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(2);
    layout->addWidget(titleBand());
    layout->addLayout(body, 1);
    // Comes after buildHeader, because the height depends on whether ChqNo was created.
    resize(sizeHint());

    // An operator without the right to see cash and bank balances sees the party's only.
    const bool balances = session.rights.allowed(CashBankBalancesRight);
    // The two widgets are hidden, not left out, so the code that fills CBBalance needs no test of
    // the right.
    BalLbl1->setVisible(balances);
    CBBalance->setVisible(balances);
    bindBoxes();
    setTabOrder();
    // Loading waits until all boxes exist and are bound, since showDocument writes to the widgets
    // of both panels without null tests.
    LoadTransactionForm();
    TrDate->setFocus();
}

// The grids read the voucher: they go before it does.
MoneyVouchers::~MoneyVouchers()
{
    // Left to Qt, the child widgets would be deleted in the QWidget destructor, which runs after
    // voucher_ is already gone.
    releaseWidgets(this);
}

// The designed size, 14880 x 9525 twips, and a row more for a cheque.
QSize MoneyVouchers::sizeHint() const
{
    // A pixel is 15 twips: 14880 / 15 = 992 and 9525 / 15 = 635, with 30 pixels added for the
    // cheque row. ChqNo is null before buildHeader has run, so an earlier call gives the lower
    // height.
    return {992, ChqNo ? 665 : 635};
}

void MoneyVouchers::buildToolbar()
{
    CA = toolButton(QStringLiteral("CA"), QStringLiteral("New Account"));
    // These buttons belong to the base class and are only placed here, as is RetBttn below; CA and
    // EditBttn are this window's own.
    for (QPushButton* b : {AddBttn, SaveBttn, CancelBttn, DelBttn})
        toolbar()->addWidget(b);
    EditBttn = toolButton(QStringLiteral("EditBttn"), QStringLiteral("Find"));
    toolbar()->addWidget(RetBttn);
    addPrintButtons();
    connectGuarded(CA, &QPushButton::clicked, this, session_.messages, &MoneyVouchers::NewAccountClick);
    connectGuarded(EditBttn, &QPushButton::clicked, this, session_.messages, &MoneyVouchers::EditBttnOpenFind);
}

QWidget* MoneyVouchers::buildHeader()
{
    auto* w = new QWidget(this);
    const bool receipt = voucher_->receipt();
    JobList = choiceList(w);
    EmpList = choiceList(w);
    RecOpt << new QRadioButton(receipt ? QStringLiteral("Receipt From Customer") : QStringLiteral("Payment To Vendor"), w)
           << new QRadioButton(receipt ? QStringLiteral("Petty Receipt") : QStringLiteral("Petty Payment"), w);
    auto* modes = new QButtonGroup(w);
    // The position in RecOpt becomes the button's id in the group, and VoucherModeClick receives
    // that id as its index: 0 for settlement, 1 for petty.
    for (int i = 0; i < RecOpt.size(); ++i) {
        RecOpt[i]->setObjectName(QStringLiteral("RecOpt%1").arg(i));
        modes->addButton(RecOpt[i], i);
    }
    // idClicked is sent for a click and not for setChecked, so showDocument can tick a mode
    // without running VoucherModeClick.
    connectGuarded(modes, &QButtonGroup::idClicked, this, session_.messages, &MoneyVouchers::VoucherModeClick);
    BankCode = codeBox(w, QStringLiteral("BankCode"));
    BankAcc = nameBox(w);
    BalLbl1 = caption(QStringLiteral("Balance "), w, Qt::AlignRight);
    CBBalance = balanceBox(w);

    QHBoxLayout* serial = serialRowWithTick();
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 4, 0, 2);
    grid->setVerticalSpacing(3);
    grid->addWidget(caption(QStringLiteral("Serial No"), w), 0, 0);
    grid->addLayout(serial, 0, 1);
    grid->addWidget(caption(QStringLiteral("Date"), w, Qt::AlignRight), 0, 2);
    TrDate->setFixedWidth(130);
    grid->addWidget(TrDate, 0, 3, Qt::AlignLeft);
    grid->addWidget(caption(QStringLiteral("Job No & Description"), w), 1, 0);
    grid->addWidget(JobList, 1, 1);
    grid->addWidget(caption(QStringLiteral("Employee Reference"), w, Qt::AlignRight), 1, 2);
    grid->addWidget(EmpList, 1, 3, 1, 3);
    grid->addLayout(row({RecOpt[0], RecOpt[1]}, true), 2, 0, 1, 2);
    grid->addWidget(caption(face_.moneyCaption, w, Qt::AlignRight), 2, 2);
    auto* money = new QHBoxLayout;
    money->addWidget(BankCode);
    money->addWidget(BankAcc, 1);
    grid->addLayout(money, 2, 3);
    grid->addWidget(BalLbl1, 2, 4);
    grid->addWidget(CBBalance, 2, 5);
    // Without cheque fields there is no layout and row 3 of the grid stays unused; otherwise the
    // cheque line runs across all six columns.
    if (QLayout* cheque = buildCheque(w))
        grid->addLayout(cheque, 3, 0, 1, 6);
    // Spare width is shared 2 : 3 : 1 by the columns that hold boxes; the caption columns keep the
    // width of their text.
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 3);
    grid->setColumnStretch(5, 1);
    return w;
}

// The cheque's number, drawee bank and date, as far as the type keeps them;
// none for a voucher without a cheque.
QLayout* MoneyVouchers::buildCheque(QWidget* parent)
{
    // Makes a box only for a field the type has. The members stay null otherwise, and sizeHint,
    // bindBoxes and setTabOrder test for that, as new code using them must.
    const auto chequeBox = [&](const char* member, const char* name) -> QLineEdit* {
        if (!type_.field(QString::fromLatin1(member)))
            return nullptr;
        QLineEdit* b = box(parent);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    ChqNo = chequeBox("chequeNo", "ChqNo");
    ChqBank = chequeBox("drawnOn", "ChqBank");
    ChqDt = chequeBox("chequeDate", "ChqDt");
    // No widget has been created at this point if all three are null, so returning leaves nothing
    // behind on the parent.
    if (!ChqNo && !ChqBank && !ChqDt)
        return nullptr;
    auto* line = new QHBoxLayout;
    const QList<std::pair<QLineEdit*, QString>> boxes = {{ChqNo, QStringLiteral("chequeNo")},
                                                         {ChqBank, QStringLiteral("drawnOn")},
                                                         {ChqDt, QStringLiteral("chequeDate")}};
    for (const auto& [b, member] : boxes) {
        if (!b)
            continue;
        line->addWidget(caption(type_.field(member)->caption, parent, Qt::AlignRight));
        // b is not null here, so for a type without a drawee bank the test is false and the box
        // gets its fixed width.
        if (b == ChqBank)
            line->addWidget(b, 1);
        else
            line->addWidget(b);
        if (b != ChqBank)
            b->setFixedWidth(150);
    }
    // The bank box otherwise takes the spare width; without it the stretch does, which keeps the
    // fixed boxes together at the left.
    if (!ChqBank)
        line->addStretch();
    return line;
}

QWidget* MoneyVouchers::buildSettlement()
{
    const bool receipt = voucher_->receipt();
    // Made without a parent, because the stacked widget takes ownership when the constructor adds
    // the page. The same goes for the petty page.
    auto* w = new QWidget;
    PartyFrame = w;
    w->setObjectName(QStringLiteral("PartyFrame"));
    Label3 = caption(receipt ? QStringLiteral("Received From ") : QStringLiteral("Paid To "), w);
    PartyCode = codeBox(w, QStringLiteral("PartyCode"));
    PartyAcc = nameBox(w);
    PartyBal = balanceBox(w);
    PartyBal->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    TrLbl2 = caption(receipt ? QStringLiteral("Detail of Sale Invoices Against Which Amount has been Received")
                             : QStringLiteral("Detail of Purchase Invoices Against Which Amount has been Paid"),
                     w);
    TrLbl2->setStyleSheet(QStringLiteral("font-weight: bold;"));
    F4Lbl = caption(QStringLiteral("Press F4 to view pending invoices."), w, Qt::AlignRight);
    F4Lbl->setStyleSheet(QStringLiteral("color: red; font-weight: bold; font-style: italic;"));
    F4Lbl->hide();
    // The grid works on the voucher's own table, so what is typed there needs no copying back.
    AgingGrid = new SettlementGrid(voucher_->settlementTable(), session_.messages, w);
    AgingGrid->setMinimumHeight(150);

    AdvTxt = box(w, Qt::AlignRight);
    AdvTxt->setObjectName(QStringLiteral("AdvTxt"));
    AdvTxt->setStyleSheet(QStringLiteral("font-weight: bold;"));
    AdvTtl = lockedBox(w);
    Amt = lockedBox(w);
    WHTax = lockedBox(w);
    AdvAdj = lockedBox(w);
    Disc = lockedBox(w);
    Amt2Party = lockedBox(w);
    Amt2Party->setStyleSheet(QStringLiteral("font-weight: bold;"));
    using Col = SettlementLines::Column;
    // Two strips tie the boxes to columns of the grid: the advance and its total stand in the
    // discount and total columns, and the sums of the lines below them. A box moved to another
    // column needs its Col changed here.
    auto* advance = new ColumnStrip(AgingGrid, w);
    advance->before(caption(QStringLiteral("Prepayment / Advance "), advance, Qt::AlignRight), Col::DiscountCol);
    advance->under(AdvTxt, Col::DiscountCol);
    advance->under(AdvTtl, Col::TotalCol);
    auto* totals = new ColumnStrip(AgingGrid, w);
    totals->before(caption(QStringLiteral("Totals "), totals, Qt::AlignRight), Col::CashCol);
    totals->under(Amt, Col::CashCol);
    totals->under(WHTax, Col::TaxCol);
    totals->under(AdvAdj, Col::AdvanceCol);
    totals->under(Disc, Col::DiscountCol);
    totals->under(Amt2Party, Col::TotalCol);

    auto* party = new QHBoxLayout;
    party->addWidget(Label3);
    party->addWidget(PartyCode);
    party->addWidget(PartyAcc, 1);
    party->addWidget(caption(QStringLiteral("Balance "), w, Qt::AlignRight));
    party->addWidget(PartyBal);
    auto* heading = new QHBoxLayout;
    heading->addWidget(TrLbl2, 1);
    heading->addWidget(F4Lbl);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    v->addLayout(party);
    v->addLayout(heading);
    v->addWidget(AgingGrid, 1);
    v->addWidget(advance);
    v->addWidget(totals);
    connectGuarded(AgingGrid, &SettlementGrid::pendingRequested, this, session_.messages, &MoneyVouchers::PickPendingDocument);
    // The hint shows only while the focus is inside the grid, which is where F4 works.
    connect(AgingGrid, &LinesGrid::focusWithinChanged, F4Lbl, &QWidget::setVisible);
    // The caption's action is a plain function call and not a guarded connection, so it brings its
    // own guard to report a failure.
    new ClickedCaption(F4Lbl, [this] { guarded(session_.messages, [this] { PickPendingDocument(); }); });
    connectGuarded(&AgingGrid->linesModel(), &LineTableModel::linesChanged, this, session_.messages, &MoneyVouchers::showTotals);
    return w;
}

QWidget* MoneyVouchers::buildPetty()
{
    auto* w = new QWidget;
    PettyFrame = w;
    w->setObjectName(QStringLiteral("PettyFrame"));
    Grid = new PettyGrid(voucher_->pettyTable(), session_.db, session_.messages, this, w);
    TAmt = lockedBox(w);
    auto* totals = new ColumnStrip(Grid, w);
    totals->before(caption(QStringLiteral("Totals"), totals, Qt::AlignRight), PettyLines::AmountCol);
    totals->under(TAmt, PettyLines::AmountCol);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    v->addWidget(Grid, 1);
    v->addWidget(totals);
    // Both grids end in the same showTotals, so a changed line in either brings the boxes and the
    // amount in words up to date.
    connectGuarded(&Grid->linesModel(), &LineTableModel::linesChanged, this, session_.messages, &MoneyVouchers::showTotals);
    return w;
}

QWidget* MoneyVouchers::buildBottom()
{
    // The words and the remarks belong to both modes, so they lie outside the stacked panels and
    // stay visible when the mode changes.
    auto* w = new QWidget(this);
    AmtWords = new QLabel(w);
    AmtWords->setWordWrap(true);
    AmtWords->setStyleSheet(QStringLiteral("font-weight: bold;"));
    Desc = box(w);
    Desc->setObjectName(QStringLiteral("Desc"));
    Rows(w).add(QStringLiteral("Amount in Words:"), AmtWords).add(QStringLiteral("Remarks"), Desc);
    return w;
}

void MoneyVouchers::bindBoxes()
{
    HeaderBinder& b = binder();
    // The voucher names the members for the money account, since they differ between cash and
    // bank; those of the party are fixed.
    b.bindCode(BankCode, BankAcc, face_.moneyAccounts, voucher_->moneyCodeMember());
    b.bind(BankAcc, voucher_->moneyNameMember(), HeaderBinder::NoOption);
    b.bindCode(PartyCode, PartyAcc, accounts::LookupClass::Parties, QStringLiteral("partyCode"));
    b.bind(PartyAcc, QStringLiteral("partyName"), HeaderBinder::NoOption);
    b.bind(JobList, QStringLiteral("job"));
    b.bind(EmpList, QStringLiteral("employee"));
    b.bind(AdvTxt, QStringLiteral("advance"));
    b.bind(Desc, QStringLiteral("remarks"));
    // The binder is given only boxes that exist; each of the three cheque fields may be missing by
    // itself.
    if (ChqNo)
        b.bind(ChqNo, QStringLiteral("chequeNo"));
    if (ChqBank)
        b.bind(ChqBank, QStringLiteral("drawnOn"));
    if (ChqDt)
        b.bind(ChqDt, QStringLiteral("chequeDate"));
    // Only what hangs on the edited member is shown again, not the whole document. The balances
    // are not bound to a member and have to be set by hand here and in showDocument.
    connectGuarded(&b, &HeaderBinder::edited, this, session_.messages, [this](const QString& member) {
        if (member == QLatin1String("partyCode")) {
            PartyBal->setText(voucher_->partyBalanceShown);
            // The employee is shown again along with the name, so the list follows the voucher if
            // a new party has changed it there.
            binder().show({QStringLiteral("partyName"), QStringLiteral("employee")});
        } else if (member == voucher_->moneyCodeMember()) {
            CBBalance->setText(voucher_->moneyBalanceShown);
            binder().show({voucher_->moneyNameMember()});
        }
        // Runs for every edited member, because the advance is one of them and enters the totals.
        showTotals();
    });
    // The advance box left empty reads 0.00; a text that is no number stays
    // as typed, refused by the editing contract.
    connectGuarded(AdvTxt, &QLineEdit::editingFinished, this, session_.messages, [this] {
        if (AdvTxt->text().trimmed().isEmpty())
            AdvTxt->setText(amountBoxText(0));
    });
}

// Tab runs over the header, the mode, the money account, the cheque and the
// party, the grid of the mode shown, the remarks and the tick, browsing, the
// toolbar; the advance comes after the settlement grid or last of all.
void MoneyVouchers::setTabOrder()
{
    QList<QWidget*> order = {TrDate, JobList, EmpList, RecOpt[0], RecOpt[1], BankCode, BankAcc};
    // Boxes the type does not have are null and must not get into the chain.
    for (QWidget* cheque : {ChqNo, ChqBank, ChqDt})
        if (cheque)
            order << cheque;
    // One chain holds both panels. The widgets of the panel not shown are hidden and cannot take
    // the focus, so the chain needs no rebuilding when the mode changes.
    order << PartyCode << PartyAcc << AgingGrid;
    if (face_.advanceAfterGrid)
        order << AdvTxt;
    order << Grid << Desc << CancelOption << PrevBttn << NextBttn << CA << AddBttn << SaveBttn << CancelBttn << DelBttn
          << EditBttn << RetBttn;
    for (QPushButton* p : PrintBill)
        order << p;
    // The opposite of the test above, so AdvTxt is in the chain exactly once.
    if (!face_.advanceAfterGrid)
        order << AdvTxt;
    setTabChain(order);
}

// Fills the boxes of both modes whichever is shown. It reads the voucher and writes only to
// display boxes that are not bound, so it can answer linesChanged without causing a further
// change.
void MoneyVouchers::showTotals()
{
    const auto& t = voucher_->totals();
    AdvTtl->setText(amountBoxText(t.advance));
    Amt->setText(amountBoxText(t.cash));
    WHTax->setText(amountBoxText(t.tax));
    AdvAdj->setText(amountBoxText(t.advanceAdjusted));
    Disc->setText(amountBoxText(t.discount));
    Amt2Party->setText(amountBoxText(t.toParty));
    TAmt->setText(amountBoxText(t.pettyTotal));
    AmtWords->setText(voucher_->shownWords());
}

void MoneyVouchers::TotalValue2()
{
    // The voucher calculates first; showTotals alone would show the figures as they last stood.
    voucher_->TotalValue2();
    showTotals();
}

void MoneyVouchers::showDocument()
{
    DocumentWindow::showDocument();
    const int mode = voucher_->pettyMode() ? 1 : 0;
    // Ticking the button sends no idClicked, so the panel has to be turned separately on the next
    // line.
    RecOpt[mode]->setChecked(true);
    Panels->setCurrentIndex(mode);
    // Both models are reset, the hidden one as well, because a later switch of the mode only turns
    // the page and does not reload the rows.
    AgingGrid->linesModel().reset();
    Grid->linesModel().reset();
    PartyBal->setText(voucher_->partyBalanceShown);
    CBBalance->setText(voucher_->moneyBalanceShown);
    showTotals();
}

void MoneyVouchers::collect()
{
    // Text in an open cell editor is not yet in the voucher. It is committed before the base class
    // collects, or the cell being typed would be missing.
    AgingGrid->commitEdit();
    Grid->commitEdit();
    DocumentWindow::collect();
}

// The mode shown and saved; the rows of the other mode stay for a switch back.
void MoneyVouchers::VoucherModeClick(int index)
{
    // The mode goes to the voucher before showTotals asks it for the figures and the words.
    voucher_->setPettyMode(index == 1);
    Panels->setCurrentIndex(index);
    showTotals();
}

void MoneyVouchers::NewAccountClick()
{
    session_.open(QStringLiteral("ModifyAccounts"), ChartOfAccountsRight);
}

void MoneyVouchers::EditBttnOpenFind()
{
    // The find window is described anew at each click. face_.findSpec must be set, as calling an
    // empty std::function throws.
    openFind(face_.findSpec(type_.tranType));
}

void MoneyVouchers::PickPendingDocument()
{
    // The name is tested and not the code: it cannot be typed, so a text there comes from the
    // voucher and not from a half-entered code.
    if (PartyAcc->text().isEmpty()) {
        const bool receipt = voucher_->receipt();
        session_.messages.information(receipt ? QStringLiteral("Select Customer") : QStringLiteral("Select Vendor"),
                                      receipt ? QStringLiteral("Select correct customer to view pending invoices.")
                                              : QStringLiteral("Select correct vendor to view pending invoices."));
        return;
    }
    // Set before the window is opened, so the type is already in the shared state when
    // PendingDocuments is constructed.
    session_.state.PrintTranType = type_.tranType;
    // The pending invoices are read as their window opens: a refusal of the
    // book is an opening refused.
    guarded(session_.messages, [this] {
        // The window is constructed inside the guard, so an error thrown there is reported under
        // openingTitle. It gets this window as its SettlementCaller, and through that asks for the
        // party, tests settlesAlready and hands over the pick.
        session_.windows.openModal(pendingWindowName(voucher_->side()),
                                   [this] { return new PendingDocuments(session_, *this, this); });
    }, openingTitle());
}

QString MoneyVouchers::partyCodeText() const
{
    return PartyCode->text();
}

QString MoneyVouchers::partyNameText() const
{
    return PartyAcc->text();
}

// The picked document goes into the row at the grid's cursor, whatever it held.
void MoneyVouchers::pickDocument(const db::RowSet& open, int openRow)
{
    const int row = AgingGrid->cursorRow();
    voucher_->pickDocument(row, open, openRow);
    // The voucher's row was changed behind the model's back, so the model is told to show it
    // again; the totals are then calculated anew.
    AgingGrid->linesModel().rowChanged(row);
    TotalValue2();
}

bool MoneyVouchers::settlesAlready(const db::RowSet& open, int openRow) const
{
    // The cursor's row is passed along because it is the one pickDocument would overwrite.
    return voucher_->settlement.settles(open, openRow, AgingGrid->cursorRow());
}

void MoneyVouchers::printDocument()
{
    // The note is made from the saved voucher by its number and not from the boxes; the mode picks
    // the settlement or the petty layout.
    printNote(session_, type_.tranType, voucher_->PrintTranNo, voucher_->pettyMode());
}

// A document of another party: the grid shows the first row that names it.
void MoneyVouchers::saveRefused(const Failure& refusal)
{
    const int other = voucher_->otherPartyRow();
    // The refusal is recognised by its wording, so a change to that message must be made here too.
    // Other refusals, petty mode and a voucher without such a row leave the cursor where it is.
    if (voucher_->pettyMode() || other < 0 || !refusal.text.contains(QLatin1String(" does not belong to ")))
        return;
    // The search goes by key because several rows may name the same document: if row 4 is reported
    // and row 1 has the same key, the cursor goes to row 1.
    const QString key = voucher_->settlement.row(other).key;
    for (int i : voucher_->settlement.keptRows()) {
        if (voucher_->settlement.row(i).key == key) {
            AgingGrid->setFocus();
            AgingGrid->setCurrentIndex(AgingGrid->linesModel().index(i, SettlementLines::InvoiceNoCol));
            return;
        }
    }
}

} // namespace kavri::documents
