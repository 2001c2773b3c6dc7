/*
 * Builds the counter window around invoice_, shows that document in its widgets and sends edits
 * back to it; the sums come from the invoice, and showTotals copies them into the boxes. Bound
 * boxes go through the binder, while the payment mode, the grid and the amount received have
 * connections of their own. A save runs in steps: openTenderPanel freezes FormPic and proposes an
 * amount, Enter or a panel button calls SaveTransaction, then afterSave unfreezes the window or
 * saveRefused returns to the amount. AfterSaveAction carries the choice between saving and
 * printing across those steps.
 */
#include "documents/pos_return/saleinvoicespos.h"

#include "accounts/accountlookup.h"
#include "documents/common/window/documentparts.h"
#include "documents/common/window/headerbinder.h"
#include "documents/common/window/itemgrid.h"
#include "documents/pos_return/findposreturns.h"
#include "documents/pos_return/posreturnprints.h"
#include "platform/core/money.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/editing.h"
#include "platform/ui/messages.h"
#include "shell/session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace kavri::documents {

using namespace parts;

namespace {

// Sizes are written in twips, 15 to a pixel at 96 dpi. The integer division drops the remainder:
// 9855 gives 657, and 970 gives 64.
int px(int twips)
{
    return twips / 15;
}

QFont tenderFont()
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(42);
    f.setBold(true);
    return f;
}

} // namespace

// The base class receives invoice_ before that member is constructed, since bases come first, so
// the base constructor must not use the document. The first real use is in the body below, once
// session, base and invoice_ all exist.
SaleInvoicesPOS::SaleInvoicesPOS(shell::Session& session, QWidget* parent)
    : DocumentWindow(session, invoice_, documentVariant(tran::SaleInvoice, u"0"), parent),
      invoice_(session.db, session.state)
{
    documentFace(this);
    FormPic = new QWidget(this);
    FormPic->setObjectName(QStringLiteral("FormPic"));
    buildToolbar();
    Grid = new ItemGrid(invoice_, session.db, session.messages, this, FormPic);
    Grid->setScanAndGo(true);
    Grid->setMinimumHeight(150);
    Grid->setPriceCaption(QStringLiteral("Selling Price:"));
    GrTot = lockedBox(FormPic);
    Disc = lockedBox(FormPic);
    TExc = lockedBox(FormPic);
    TExc->setStyleSheet(QStringLiteral("font-weight: bold;"));

    auto* body = new QVBoxLayout;
    body->setContentsMargins(6, 0, 6, 0);
    body->setSpacing(2);
    body->addWidget(buildHeader());
    body->addWidget(Grid, 1);
    body->addLayout(totalsStrip(FormPic, {GrTot, Disc, TExc}));
    body->addWidget(buildBottom());
    auto* form = new QVBoxLayout(FormPic);
    form->setContentsMargins(0, 0, 0, 4);
    form->setSpacing(2);
    form->addWidget(titleBand());
    form->addLayout(body, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FormPic);
    // The panel is a child of the window and not of FormPic; otherwise disabling FormPic while the
    // panel is open would disable the panel too.
    BalPic = buildTenderPanel();
    // A counter sale cannot be cancelled here; a cancelled one stays so.
    CancelOption->setParent(FormPic);
    CancelOption->hide();
    resize(992, 635); // 14880 x 9525 twips

    // Binding and tab order need the widgets built above, and loading comes after both so that the
    // first document reaches boxes that are already connected.
    bindBoxes();
    setTabOrder();
    auto* print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    // This context lets Ctrl+P work wherever the focus is inside the window, the tender panel
    // included, without reacting to keys in other windows.
    print->setContext(Qt::WidgetWithChildrenShortcut);
    connectGuarded(print, &QShortcut::activated, this, session_.messages, [this] { PrintBill_Click(0); });
    // The hint shows while the grid (or a cell being typed into) has the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        F4Lbl->setVisible(now && (now == Grid || Grid->isAncestorOf(now)));
    });
    LoadTransactionForm();
    focusFirstLine();
}

SaleInvoicesPOS::~SaleInvoicesPOS()
{
    // The focusChanged connection goes first: widgets being torn down can move the focus, and the
    // handler would then touch F4Lbl and Grid while they are disappearing.
    disconnect(qApp, nullptr, this, nullptr);
    releaseWidgets(this);
}

void SaleInvoicesPOS::buildToolbar()
{
    CI = toolButton(QStringLiteral("CI"), QStringLiteral("New Item"));
    for (QPushButton* b : {AddBttn, SaveBttn, CancelBttn, DelBttn})
        toolbar()->addWidget(b);
    EditBttn = toolButton(QStringLiteral("EditBttn"), QStringLiteral("Find"));
    toolbar()->addWidget(RetBttn);
    PrintBill << toolButton(QStringLiteral("PrintBill"), QStringLiteral("Print"));
    connectGuarded(PrintBill[0], &QPushButton::clicked, this, session_.messages, [this] { PrintBill_Click(0); });
    connectGuarded(CI, &QPushButton::clicked, this, session_.messages, &SaleInvoicesPOS::NewItemClick);
    connectGuarded(EditBttn, &QPushButton::clicked, this, session_.messages, &SaleInvoicesPOS::EditBttnOpenFind);
}

QWidget* SaleInvoicesPOS::buildHeader()
{
    auto* w = new QWidget(FormPic);
    DocNo->setParent(w);
    DocNo->setReadOnly(true); // the number proposed, or the one the invoice was saved with
    DocNo->setMaxLength(8);
    PartyCodeTxt = box(w, Qt::AlignCenter);
    PartyCodeTxt->setStyleSheet(QStringLiteral("font-weight: bold;"));
    PartyCodeTxt->setFixedWidth(90);
    PartyNameTxt = box(w, Qt::AlignCenter);
    selectAllOnFocus(PartyCodeTxt);
    selectAllOnFocus(PartyNameTxt);
    EmpList = editableList(w);
    LocationList = editableList(w);
    F4Lbl = new QLabel(QStringLiteral("Press F4 to view items' list."), w);
    F4Lbl->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); font-size: 12pt; font-weight: bold; font-style: italic;"));
    F4Lbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The hint keeps its place in the layout while hidden, so the header does not shift each time
    // the focus enters or leaves the grid.
    QSizePolicy keep = F4Lbl->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    F4Lbl->setSizePolicy(keep);
    F4Lbl->hide();
    const auto caption = [w](const char* text) { return new QLabel(QString::fromUtf8(text), w); };
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 2, 0, 2);
    grid->setVerticalSpacing(2);
    auto* serial = row({PrevBttn, DocNo, NextBttn});
    grid->addWidget(caption("Serial No"), 0, 0);
    grid->addLayout(serial, 0, 1);
    grid->addWidget(caption("Date"), 0, 2);
    grid->addWidget(TrDate, 0, 3);
    grid->addWidget(caption("Customer"), 0, 4);
    grid->addLayout(row({PartyCodeTxt, PartyNameTxt}), 0, 5);
    grid->addWidget(caption("Employee Reference "), 1, 0);
    grid->addWidget(EmpList, 1, 1);
    grid->addWidget(caption("Inventory Location "), 1, 2);
    grid->addWidget(LocationList, 1, 3);
    grid->addWidget(F4Lbl, 1, 4, 1, 2);
    // Column 5 holds the customer's code and name. The code box has a fixed width, so extra window
    // width goes to the name.
    grid->setColumnStretch(5, 1);
    return w;
}

QWidget* SaleInvoicesPOS::buildBottom()
{
    auto* w = new QWidget(FormPic);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    auto* payment = new QGroupBox(w);
    payment->setObjectName(QStringLiteral("Picture1"));
    PayMode = new QComboBox(payment);
    PayMode->addItems(PosInvoice::payModes());
    ACodeTxt = box(payment, Qt::AlignCenter);
    ACodeTxt->setStyleSheet(QStringLiteral("font-weight: bold;"));
    ACodeTxt->setFixedWidth(90);
    Acc = lockedBox(payment, Qt::AlignLeft);
    auto* debit = new QHBoxLayout;
    debit->addWidget(ACodeTxt);
    debit->addWidget(Acc, 1);
    Rows(payment).add(QStringLiteral("Payment Mode"), PayMode).add(QStringLiteral("Debit Account"), debit);
    auto* remarks = new QWidget(w);
    Desc = multiLine(remarks);
    AmtWords = new QLabel(remarks);
    AmtWords->setWordWrap(true);
    AmtWords->setStyleSheet(QStringLiteral("font-weight: bold;"));
    Rows(remarks).add(QStringLiteral("Remarks"), Desc).add(QString(), AmtWords);
    Discount = box(w, Qt::AlignRight);
    GTotal = lockedBox(w);
    Carriage = box(w, Qt::AlignRight);
    NetTotal = lockedBox(w);
    NetTotal->setStyleSheet(QStringLiteral("font-weight: bold;"));
    QGroupBox* ttl = amountPanel(w, {{QStringLiteral("Additonal Discount "), Discount},
                                     {QStringLiteral("Gross Total "), GTotal},
                                     {QStringLiteral("Carriage and Freight "), Carriage},
                                     {QStringLiteral("Net Total "), NetTotal}});
    ttl->setObjectName(QStringLiteral("TtlFrame"));
    h->addWidget(payment, 3);
    h->addWidget(remarks, 3);
    h->addWidget(ttl, 2);
    return w;
}

// The grey panel over the grid: what the customer hands over and the change,
// in large figures.
QFrame* SaleInvoicesPOS::buildTenderPanel()
{
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("BalPic"));
    panel->setAutoFillBackground(true);
    QPalette grey = panel->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    panel->setPalette(grey);
    // This makes 657 by 259 pixels: 9855 / 15, and 3375 / 15 = 225 plus 34.
    panel->setFixedSize(px(9855), px(3375) + 34);
    const auto label = [panel](const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), panel);
        l->setFont(tenderFont());
        l->setStyleSheet(QStringLiteral("color: rgb(255, 255, 128);"));
        return l;
    };
    Received = new QLineEdit(panel);
    Balance = new QLineEdit(panel);
    for (QLineEdit* b : {Received, Balance}) {
        b->setFont(tenderFont());
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        b->setFixedSize(px(4815), px(960));
    }
    lockBox(Balance);
    Balance->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));
    acceptDecimalKeysOnly(Received);
    numberBox(Received, session_.messages, {QStringLiteral("Received"), std::nullopt, true});
    selectAllOnFocus(Received);
    // The filter gives Enter and Escape their meaning in this box and tidies the amount when the
    // focus leaves; see eventFilter.
    Received->installEventFilter(this);
    TenderSave = plainButton(QStringLiteral("Save (Ctrl+S)"), panel);
    TenderPrint = plainButton(QStringLiteral("Print"), panel);
    TenderCancel = plainButton(QStringLiteral("Cancel"), panel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {TenderSave, TenderPrint, TenderCancel}) {
        // Without a focus policy a click leaves the cursor in Received, so Enter and Escape still
        // reach its event filter afterwards.
        b->setFocusPolicy(Qt::NoFocus); // the keys are Enter and Escape
        buttons->addWidget(b);
    }
    auto* grid = new QGridLayout(panel);
    grid->addWidget(label("Received"), 0, 0);
    grid->addWidget(Received, 0, 1);
    grid->addWidget(label("Balance"), 1, 0);
    grid->addWidget(Balance, 1, 1);
    grid->addLayout(buttons, 2, 0, 1, 2);
    connectGuarded(TenderSave, &QPushButton::clicked, this, session_.messages, [this] {
        // The action is set before the save because the panel may have been opened by Print; this
        // button means saving alone, whatever opened the panel. Enter, by contrast, keeps the
        // action already chosen.
        AfterSaveAction = 0;
        SaveTransaction();
    });
    connectGuarded(TenderPrint, &QPushButton::clicked, this, session_.messages, [this] {
        AfterSaveAction = 1;
        SaveTransaction();
    });
    connect(TenderCancel, &QPushButton::clicked, this, &SaleInvoicesPOS::closeTenderPanel);
    // textEdited fires for typing and not for setText, so amounts put into the box by code do not
    // come back through here. Code that changes the box must therefore keep the invoice's tendered
    // amount in step itself, as openTenderPanel does.
    connectGuarded(Received, &QLineEdit::textEdited, this, session_.messages, [this](const QString& text) {
        invoice_.setTendered(parseAmount(text));
        Balance->setText(amountBoxText(invoice_.change()));
    });
    panel->hide();
    return panel;
}

// Every box shows and edits the field its type describes; the debit account
// keeps its pick list of the cash and bank accounts.
void SaleInvoicesPOS::bindBoxes()
{
    HeaderBinder& b = binder();
    b.bind(PartyCodeTxt, QStringLiteral("partyCode"));
    b.bind(PartyNameTxt, QStringLiteral("partyName"));
    b.bind(EmpList, QStringLiteral("employee"));
    b.bind(LocationList, QStringLiteral("location"));
    b.bindCode(ACodeTxt, Acc, accounts::LookupClass::CashAndBanks, QStringLiteral("debitCode"));
    b.bind(Desc, QStringLiteral("remarks"));
    b.bind(Discount, QStringLiteral("discount"));
    b.bind(Carriage, QStringLiteral("carriage"), HeaderBinder::AllowMinus | HeaderBinder::CarriageBox);
    // A new customer code can change the name and whether it may be typed, so showParty refreshes
    // those boxes; a new debit code needs its account name shown. Totals are refreshed after any
    // bound edit, whichever field it was.
    connectGuarded(&b, &HeaderBinder::edited, this, session_.messages, [this](const QString& member) {
        if (member == QLatin1String("partyCode"))
            showParty();
        else if (member == QLatin1String("debitCode"))
            Acc->setText(invoice_.debitName);
        showTotals();
    });
    // activated fires on the user's choice alone, so setCurrentIndex in showDocument does not
    // count as an edit. The list position itself is stored as the payment mode, so the order of
    // PosInvoice::payModes() must not be changed without regard to saved invoices.
    connectGuarded(PayMode, &QComboBox::activated, this, session_.messages, [this](int i) { invoice_.edit(u"payMode", QString::number(i)); });
    // Line edits happen in the grid's model and bypass the binder, so the document is marked as
    // modified here before the totals are shown again.
    connectGuarded(&Grid->linesModel(), &ItemLinesModel::linesChanged, this, session_.messages, [this] {
        invoice_.setModified();
        showTotals();
    });
    PartyCodeTxt->installEventFilter(this);
}

// The cashier's stops come first: the grid, the payment mode, Save and
// Print; the other boxes follow for the keyboard alone.
void SaleInvoicesPOS::setTabOrder()
{
    const QList<QWidget*> order = {Grid,      PayMode,  SaveBttn, PrintBill[0], PartyCodeTxt, PartyNameTxt, ACodeTxt,
                                   Discount,  Carriage, Desc,     EmpList,      LocationList, TrDate,       PrevBttn,
                                   NextBttn,  CI,       AddBttn,  CancelBttn,   DelBttn,      EditBttn,     RetBttn};
    setTabChain(order);
}

// Puts the cursor in the item code of the first row, so that the cashier can scan at once; it runs
// when the window opens and again after a save.
void SaleInvoicesPOS::focusFirstLine()
{
    Grid->setCurrentIndex(Grid->linesModel().index(0, ItemDocument::ItemCodeCol));
    Grid->setFocus();
}

// Shows three boxes again instead of the whole document, which leaves the grid and the other boxes
// as they are. Whether the name may be typed is decided by the invoice for the customer now
// chosen.
void SaleInvoicesPOS::showParty()
{
    PartyNameTxt->setReadOnly(invoice_.partyNameLocked());
    binder().show({QStringLiteral("partyCode"), QStringLiteral("partyName"), QStringLiteral("employee")});
}

// Calculates nothing itself, so any new figure belongs in the invoice's totals. The change is
// refreshed here as well as while typing the amount, because it also moves when lines, discount or
// carriage alter the net total.
void SaleInvoicesPOS::showTotals()
{
    const auto& t = invoice_.totals();
    GrTot->setText(amountBoxText(t.grossTotal));
    Disc->setText(amountBoxText(t.discounts));
    TExc->setText(amountBoxText(t.netOfDiscounts));
    GTotal->setText(amountBoxText(t.gTotal));
    NetTotal->setText(amountBoxText(t.netTotal));
    AmtWords->setText(t.words);
    Balance->setText(amountBoxText(invoice_.change()));
}

// The base class shows its part first; what follows are the widgets that are not plain bound
// boxes: the payment mode, the account name, the name's lock, the amount received and the grid.
// Any new unbound widget has to be added here, or it would keep showing the previous document.
void SaleInvoicesPOS::showDocument()
{
    DocumentWindow::showDocument();
    PayMode->setCurrentIndex(invoice_.payMode());
    Acc->setText(invoice_.debitName);
    PartyNameTxt->setReadOnly(invoice_.partyNameLocked());
    Received->setText(amountBoxText(invoice_.tendered()));
    Grid->linesModel().reset();
    showTotals();
}

// The cell being typed into is committed first, or its last value would be left out of what is
// collected. Received is not bound to the invoice, so its text is read separately at the end.
void SaleInvoicesPOS::collect()
{
    Grid->commitEdit();
    DocumentWindow::collect();
    invoice_.setTendered(parseAmount(Received->text()));
}

// The invoice settles the code first; the customer boxes and the totals are then shown from its
// result, so the order of these calls matters.
void SaleInvoicesPOS::PartyCodeLostFocus()
{
    invoice_.PartyCodeLostFocus();
    showParty();
    showTotals();
}

// Enter and Escape return true, which stops the line edit and the window from handling them a
// second time. The FocusOut branches fall through to the base class, so the boxes still receive
// the event and finish their own focus handling.
bool SaleInvoicesPOS::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PartyCodeTxt && event->type() == QEvent::FocusOut) {
        guarded(session_.messages, [this] { PartyCodeLostFocus(); });
    } else if (watched == Received && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            guarded(session_.messages, [this] { SaveTransaction(); });
            return true;
        }
        if (key == Qt::Key_Escape) {
            closeTenderPanel();
            return true;
        }
    } else if (watched == Received && event->type() == QEvent::FocusOut) {
        // This rewrites the text alone in the usual amount format; the invoice already took the
        // value while it was typed.
        Received->setText(amountBoxText(parseAmount(Received->text())));
    }
    return DocumentWindow::eventFilter(watched, event);
}

// The tender panel ------------------------------------------------------------------------------

// Save (and Ctrl+S) opens the tender panel; in the open panel, whose Save
// button shows Ctrl+S, the key saves as Enter does.
void SaleInvoicesPOS::SaveBttn_Click()
{
    // The action is set before the panel is tested, so Ctrl+S in a panel opened by Ctrl+P saves
    // without printing.
    AfterSaveAction = 0;
    if (BalPic->isVisible()) {
        SaveTransaction();
        return;
    }
    openTenderPanel();
}

// Unlike Save, this never saves directly: with the panel already open it switches the action to
// printing and puts the cursor back in Received, and Enter then saves and prints.
void SaleInvoicesPOS::PrintBill_Click(int)
{
    AfterSaveAction = 1;
    openTenderPanel();
}

// Over the grid, the rest of the window frozen; pressing the other shortcut
// while it is open only changes what follows the save. A box of the window
// that holds no number is refused first: the frozen window could not take
// the cursor back.
void SaleInvoicesPOS::openTenderPanel()
{
    if (!BalPic->isVisible()) {
        if (refuseUnreadNumbers(this))
            return;
        // Commits the open cell before the net total is read, so that a quantity still being typed
        // counts in the proposed amount.
        Grid->commitEdit();
        // A tendered amount of zero stands for none given yet. With a net total of 1250 the box
        // then opens at 1250, and an exact payment needs just Enter; a nonzero amount is kept as
        // it is.
        if (invoice_.tendered() == 0.0) {
            invoice_.setTendered(invoice_.totals().netTotal);
            Received->setText(amountBoxText(invoice_.tendered()));
        }
        showTotals();
        // Grid lies inside FormPic while the panel belongs to the window, so the grid's corner is
        // first mapped to window coordinates. With the grid's centre at (496, 300), the 657 by 259
        // panel goes to (168, 171).
        const QRect grid(Grid->mapTo(this, QPoint(0, 0)), Grid->size());
        BalPic->move(grid.center() - QPoint(BalPic->width() / 2, BalPic->height() / 2));
        FormPic->setEnabled(false);
        BalPic->raise();
        BalPic->show();
    }
    // Focus is set last because disabling FormPic takes it away from the grid. Selecting the text
    // lets the first digit typed replace the proposed amount.
    Received->setFocus();
    Received->selectAll();
}

// Leaves the invoice as it is, amount received included. FormPic has to be enabled before the
// focus moves, since a disabled grid cannot take it.
void SaleInvoicesPOS::closeTenderPanel()
{
    BalPic->hide();
    FormPic->setEnabled(true);
    Grid->setFocus();
}

// The panel stays open and FormPic stays frozen, so the cashier can correct the amount and press
// Enter again, or press Escape to return to the lines.
void SaleInvoicesPOS::saveRefused(const Failure&)
{
    Received->setFocus();
    Received->selectAll();
}

// After the posting the panel closes; the receipt, when asked for, prints
// before the next sale starts.
void SaleInvoicesPOS::afterSave()
{
    // The window is unfrozen before the base class carries on, so the boxes of the next sale are
    // usable. closeTenderPanel is not called because the focus should end on the first line, set
    // last.
    BalPic->hide();
    FormPic->setEnabled(true);
    DocumentWindow::afterSave();
    focusFirstLine();
}

void SaleInvoicesPOS::printDocument()
{
    // Prints from invoice_ itself, so it must run while that still holds the saved sale.
    printTillReceipt(session_, invoice_);
}

// Toolbar ---------------------------------------------------------------------------------------

void SaleInvoicesPOS::EditBttnOpenFind()
{
    openFind(findSalesPOSSpec());
}

void SaleInvoicesPOS::NewItemClick()
{
    session_.open(QStringLiteral("ModifyInventory"), 22);
}

} // namespace kavri::documents
