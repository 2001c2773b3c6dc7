#include "documents/sale_invoice/saleinvoicessimple.h"

#include "accounts/codelookup.h"
#include "documents/common/findwindow.h"
#include "documents/common/itemgrid.h"
#include "documents/sale_invoice/conversion.h"
#include "documents/sale_invoice/findsales.h"
#include "documents/sale_invoice/invoiceprints.h"
#include "documents/sale_invoice/invoicesettings.h"
#include "documents/common/voucherprint.h"
#include "platform/ui/windowhost.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/format.h"
#include "platform/ui/messages.h"
#include "platform/ui/money.h"
#include "platform/ui/yeardates.h"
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
#include <QVBoxLayout>

namespace kavri::documents {

namespace {

QLineEdit* box(QWidget* parent, int maxLength = 32767, Qt::Alignment align = Qt::AlignLeft)
{
    auto* b = new QLineEdit(parent);
    b->setMaxLength(maxLength);
    b->setAlignment(align | Qt::AlignVCenter);
    return b;
}

QLineEdit* lockedBox(QWidget* parent, Qt::Alignment align = Qt::AlignRight)
{
    QLineEdit* b = box(parent, 32767, align);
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

void setPlain(QPlainTextEdit* box, const QString& text)
{
    if (box->toPlainText() != text)
        box->setPlainText(text);
}

} // namespace

SaleInvoicesSimple::SaleInvoicesSimple(shell::Session& session, QWidget* parent)
    : DocumentWindow(session, invoice_, Rights{OpenRight, ViewRight}, parent), invoice_(session.db, session.state)
{
    setWindowTitle(QStringLiteral("Sale Invoices"));
    setTitle(QStringLiteral("SALE INVOICES"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(245, 245, 245));
    setPalette(p);
    buildToolbar();

    auto* top = new QHBoxLayout;
    top->addWidget(buildHeader(), 1);
    top->addWidget(buildCustomer(), 1);
    Grid = new ItemGrid(invoice_, session.db, session.messages, this, this);
    Grid->setMinimumHeight(191);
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
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(titleBand());
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 0);
    body->addLayout(top);
    body->addWidget(Grid, 1);
    body->addLayout(totalsStrip);
    body->addWidget(buildBottom());
    layout->addLayout(body, 1);
    resize(992, 635); // 14880 x 9525 twips

    connectBoxes();
    Grid->setPriceCaption(QStringLiteral("Selling Price ") + session.state.CurrencyCode + QStringLiteral(":"));
    setTabOrder(TrDate, PartyCodeTxt);
    setTabOrder(PartyCodeTxt, PartyNameTxt);
    setTabOrder(PartyNameTxt, PartyAddress);
    setTabOrder(PartyAddress, PartyTel);
    setTabOrder(PartyTel, D1);
    setTabOrder(D1, D1Dt);
    setTabOrder(D1Dt, D2);
    setTabOrder(D2, D2Dt);
    setTabOrder(D2Dt, Terms);
    setTabOrder(Terms, IncomeCode);
    setTabOrder(IncomeCode, Grid);
    setTabOrder(Grid, Discount);
    setTabOrder(Discount, Carriage);
    setTabOrder(Carriage, Received);
    setTabOrder(Received, LocationList);
    setTabOrder(LocationList, JobList);
    setTabOrder(JobList, EmpList);
    setTabOrder(EmpList, Desc);
    setTabOrder(Desc, CancelOption);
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
    form->setContentsMargins(0, 4, 0, 4);
    DocNo = box(w, 8, Qt::AlignCenter);
    DocNo->setFocusPolicy(Qt::ClickFocus); // skipped by Tab
    DocNo->setStyleSheet(QStringLiteral("font-size: 12pt; font-weight: bold; color: rgb(0, 0, 192);"));
    DocNo->installEventFilter(this);
    auto* serial = new QHBoxLayout;
    serial->addWidget(PrevBttn);
    serial->addWidget(DocNo);
    serial->addWidget(NextBttn);
    serial->addSpacing(20);
    serial->addWidget(CancelOption);
    serial->addStretch();
    TrDate = new QDateEdit(w);
    TrDate->setCalendarPopup(true);
    TrDate->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    TrDate->setDateRange(earliestPickerDate(), latestPickerDate());
    InvTypeList = new QComboBox(w);
    InvTypeList->addItems({QStringLiteral("P.O.S. Invoice"), QStringLiteral("Sale Invoice"), QStringLiteral("Service Invoice")});
    ConvLbl = new QLabel(QStringLiteral("Converted To:"), w);
    ConvLbl2 = new QLabel(w);
    for (QLabel* l : {ConvLbl, ConvLbl2})
        l->setStyleSheet(QStringLiteral("color: red;"));
    D1 = box(w, 100, Qt::AlignCenter);
    D1Dt = box(w, 100, Qt::AlignCenter);
    D2 = box(w, 100, Qt::AlignCenter);
    D2Dt = box(w, 100, Qt::AlignCenter);
    Terms = box(w, 250);
    IncomeCode = box(w, 8, Qt::AlignCenter);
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
    PartyCodeTxt = box(PartyFrame, 8, Qt::AlignCenter);
    PartyCodeTxt->setStyleSheet(QStringLiteral("font-weight: bold;"));
    PartyBal = lockedBox(PartyFrame);
    PartyBal->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    PartyNameTxt = box(PartyFrame);
    PartyAddress = new QPlainTextEdit(PartyFrame);
    PartyAddress->setFixedHeight(52);
    PartyTel = box(PartyFrame, 100);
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
    LocationList = editableList(w);
    JobList = editableList(w);
    EmpList = editableList(w);
    Desc = new QPlainTextEdit(w);
    Desc->setFixedHeight(52);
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
    right->setLabelAlignment(Qt::AlignRight);
    Discount = box(ttl, 14, Qt::AlignRight);
    GTotal = lockedBox(ttl);
    Carriage = box(ttl, 14, Qt::AlignRight);
    NetTotal = lockedBox(ttl);
    NetTotal->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    Received = box(ttl, 14, Qt::AlignRight);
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

void SaleInvoicesSimple::connectBoxes()
{
    partyLookup_ = new accounts::CodeLookup(session_.db, session_.state.AccountsRst, accounts::LookupClass::Parties,
                                            PartyCodeTxt, PartyNameTxt, this);
    incomeLookup_ = new accounts::CodeLookup(session_.db, session_.state.AccountsRst, accounts::LookupClass::Income,
                                             IncomeCode, IncomeAcc, this);
    connect(partyLookup_, &accounts::CodeLookup::codeChanged, this, [this] {
        if (showing_)
            return;
        invoice_.setPartyCode(PartyCodeTxt->text());
        invoice_.setModified();
        invoice_.ComputeTotals();
        showParty();
        showTotals();
    });
    connect(incomeLookup_, &accounts::CodeLookup::codeChanged, this, [this] {
        if (showing_)
            return;
        invoice_.setIncomeCode(IncomeCode->text());
        invoice_.setModified();
        IncomeAcc->setText(invoice_.incomeName);
    });
    const auto text = [this](QLineEdit* b, QString SaleInvoice::*field) {
        connect(b, &QLineEdit::textEdited, this, [this, field](const QString& t) {
            invoice_.*field = t;
            invoice_.setModified();
        });
    };
    text(DocNo, &SaleInvoice::docNo);
    text(D1, &SaleInvoice::d1);
    text(D1Dt, &SaleInvoice::d1Date);
    text(D2, &SaleInvoice::d2);
    text(D2Dt, &SaleInvoice::d2Date);
    text(Terms, &SaleInvoice::terms);
    text(PartyNameTxt, &SaleInvoice::partyName);
    text(PartyTel, &SaleInvoice::partyTel);
    for (QLineEdit* b : {DocNo, D1, D1Dt, D2, D2Dt, Terms, PartyNameTxt, PartyTel, Discount, Received})
        selectAllOnFocus(b);
    connect(PartyAddress, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_) {
            invoice_.partyAddress = PartyAddress->toPlainText().left(250);
            invoice_.setModified();
        }
    });
    connect(Desc, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_) {
            invoice_.remarks = Desc->toPlainText().left(250);
            invoice_.setModified();
        }
    });
    connect(TrDate, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (!showing_) {
            invoice_.date = d;
            invoice_.setModified();
        }
    });
    connect(InvTypeList, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!showing_) {
            invoice_.invoiceType = i;
            invoice_.setModified();
        }
    });
    const auto listText = [this](QComboBox* c, QString SaleInvoice::*field) {
        connect(c, &QComboBox::currentTextChanged, this, [this, field](const QString& t) {
            if (!showing_) {
                invoice_.*field = t;
                invoice_.setModified();
            }
        });
    };
    listText(LocationList, &SaleInvoice::locationText);
    listText(JobList, &SaleInvoice::jobText);
    listText(EmpList, &SaleInvoice::employeeText);
    for (QLineEdit* b : {Discount, Carriage, Received}) {
        b->installEventFilter(this);
        connect(b, &QLineEdit::textEdited, this, &SaleInvoicesSimple::amountEdited);
    }
    connect(D1, &QLineEdit::editingFinished, this, &SaleInvoicesSimple::CustomerOrderLookup);
    connect(&Grid->linesModel(), &ItemLinesModel::linesChanged, this, [this] {
        invoice_.setModified();
        showTotals();
    });
}

bool SaleInvoicesSimple::eventFilter(QObject* watched, QEvent* event)
{
    auto* b = qobject_cast<QLineEdit*>(watched);
    if (!b)
        return DocumentWindow::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        if (typed.isEmpty() || key->key() == Qt::Key_Backspace || key->modifiers() & Qt::ControlModifier)
            return false;
        if (b == DocNo) // digits only, 8 at most
            return !(typed[0].isDigit() && b->text().size() <= 8);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return false;
        if (leadingNumber(b->text()) >= 9999999)
            return true; // only Backspace
        const QChar c = typed[0];
        const bool accepted = (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                              || (c == QLatin1Char('.') && !b->text().contains(QLatin1Char('.')))
                              || (b == Carriage && c == QLatin1Char('-'));
        return !accepted;
    }
    if (b == Carriage && event->type() == QEvent::FocusIn && isNumeric(b->text())) {
        b->setText(fmt::number(parseAmount(b->text()), QStringLiteral("#0.00")));
        QMetaObject::invokeMethod(b, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (b == Carriage && event->type() == QEvent::FocusOut) {
        CarriageLostFocus();
    } else if ((b == Discount || b == Received) && event->type() == QEvent::FocusOut && isNumeric(b->text())) {
        b->setText(fmt::number(parseAmount(b->text()), fmt::BoxAmount));
    }
    return DocumentWindow::eventFilter(watched, event);
}

void SaleInvoicesSimple::amountEdited()
{
    invoice_.discountText = Discount->text();
    invoice_.carriageText = Carriage->text();
    invoice_.receivedText = Received->text();
    invoice_.setModified();
    invoice_.ComputeTotals();
    showTotals();
}

void SaleInvoicesSimple::CarriageLostFocus()
{
    if (!isNumeric(Carriage->text())) {
        Carriage->setText(QStringLiteral("0.00"));
        amountEdited();
        session_.messages.information(QStringLiteral("Numeric Carriage"), QStringLiteral("Carriage must be a numeric figure."));
        return;
    }
    Carriage->setText(fmt::number(parseAmount(Carriage->text()), QStringLiteral("#0.00; (#0.00)")));
}

void SaleInvoicesSimple::CustomerOrderLookup()
{
    if (D1->text().isEmpty())
        return;
    const auto orders = session_.db.rows(
        QStringLiteral("SELECT TranDate FROM Transactions WHERE %1 AND TranType = 93 AND FYID = ? AND COALESCE(Cancel, 0) = 0 "
                       "ORDER BY TranNo")
            .arg(db::sql::textEquals(QStringLiteral("D1"))),
        {D1->text(), session_.state.CurrentFYID});
    if (orders.isEmpty())
        return;
    D1Dt->setText(QLocale().toString(db::sql::dateFrom(orders.value(u"TranDate")), QLocale::ShortFormat));
    invoice_.d1Date = D1Dt->text();
}

void SaleInvoicesSimple::fillList(QComboBox* box, const db::RowSet& rows, const QString& column)
{
    const QSignalBlocker block(box);
    box->clear();
    for (int i = 0; i < rows.count(); ++i)
        box->addItem(rows.value(i, column).toString());
}

void SaleInvoicesSimple::showParty()
{
    const QSignalBlocker a(PartyNameTxt), c(PartyTel), d(EmpList), e(Terms);
    PartyNameTxt->setText(invoice_.partyName);
    PartyNameTxt->setReadOnly(invoice_.partyNameLocked());
    setPlain(PartyAddress, invoice_.partyAddress);
    PartyTel->setText(invoice_.partyTel);
    Terms->setText(invoice_.terms);
    EmpList->setCurrentText(invoice_.employeeText);
    PartyBal->setText(invoice_.partyBalanceShown);
}

void SaleInvoicesSimple::showTotals()
{
    const auto& t = invoice_.totals();
    GrTot->setText(t.grossTotal);
    Disc->setText(t.discounts);
    TExc->setText(t.netOfDiscounts);
    GTotal->setText(t.gTotal);
    NetTotal->setText(t.netTotal);
    Balance->setText(t.balance);
    AmtWords->setText(t.words);
    // The walk-in customer's amount received follows the net total.
    const bool walkIn = invoice_.partyCode == QLatin1String("12001001");
    if ((walkIn || !Received->hasFocus()) && Received->text() != invoice_.receivedText)
        Received->setText(invoice_.receivedText);
    if (!Discount->hasFocus())
        Discount->setText(invoice_.discountText);
    if (!Carriage->hasFocus())
        Carriage->setText(invoice_.carriageText);
}

void SaleInvoicesSimple::showDocument()
{
    showing_ = true;
    const SaleInvoice& m = invoice_;
    fillList(LocationList, m.locations(), QStringLiteral("LocationName"));
    fillList(JobList, m.jobs(), QStringLiteral("Job"));
    fillList(EmpList, m.employees(), QStringLiteral("EmpName"));
    DocNo->setText(m.docNo);
    TrDate->setDate(m.date);
    InvTypeList->setCurrentIndex(m.invoiceType);
    D1->setText(m.d1);
    D1Dt->setText(m.d1Date);
    D2->setText(m.d2);
    D2Dt->setText(m.d2Date);
    IncomeCode->setText(m.incomeCode);
    IncomeAcc->setText(m.incomeName);
    PartyCodeTxt->setText(m.partyCode);
    showParty();
    LocationList->setCurrentText(m.locationText);
    JobList->setCurrentText(m.jobText);
    setPlain(Desc, m.remarks);
    ConvLbl2->setText(m.conversionRef);
    ConvLbl->setVisible(!m.conversionRef.isEmpty());
    CancelOption->setChecked(m.cancelled);
    CancelOption->setStyleSheet(m.cancelled ? QStringLiteral("color: rgb(255, 0, 0); font-weight: bold;")
                                            : QStringLiteral("color: rgb(64, 64, 64);"));
    Discount->setText(m.discountText);
    Carriage->setText(m.carriageText);
    Received->setText(m.receivedText);
    Grid->linesModel().reset();
    showTotals();
    showing_ = false;
}

void SaleInvoicesSimple::collect()
{
    Grid->commitEdit();
    invoice_.docNo = DocNo->text();
    invoice_.date = TrDate->date();
    invoice_.locationText = LocationList->currentText();
    invoice_.jobText = JobList->currentText();
    invoice_.employeeText = EmpList->currentText();
    invoice_.discountText = Discount->text();
    invoice_.carriageText = Carriage->text();
    invoice_.receivedText = Received->text();
    invoice_.ComputeTotals();
    showTotals();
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

} // namespace kavri::documents

namespace kavri::documents {

void SaleInvoicesSimple::convertClick(int afterSave, int right)
{
    if (!session_.guard(right))
        return;
    if (CancelOption->isChecked()) {
        session_.messages.information(QStringLiteral("Cannot Save"),
                                      QStringLiteral("This sale invoice is cancelled. A cancelled sale invoice cannot be converted."));
        return;
    }
    AfterSaveAction = afterSave;
    SaveTransaction();
}

void SaleInvoicesSimple::ConvertBttn2_Click()
{
    convertClick(4, 90);
}

void SaleInvoicesSimple::ConvertBttn3_Click()
{
    convertClick(5, 156);
}

void SaleInvoicesSimple::convert(DispatchDocument::Kind kind)
{
    qint64 target = 0;
    const Outcome refused = convertSaleInvoice(session_.db, session_.state, invoice_.LastSavedTranNo, kind, &target);
    NewTransaction();
    if (refused) {
        session_.messages.show(*refused);
        return;
    }
    const bool challan = kind == DispatchDocument::Kind::DeliveryChallan;
    openDocument(session_, challan ? QStringLiteral("DeliveryChallans") : QStringLiteral("GatePassesOut"),
                 challan ? 92 : 158, target);
}

void SaleInvoicesSimple::afterSave()
{
    switch (AfterSaveAction) {
    case 1: // the invoice in its layout, then a new one
        printInvoice(session_, invoice_);
        NewTransaction();
        break;
    case 2: // the accounting voucher of the invoice just saved
        printVoucher(session_, SaleInvoice::Type, {invoice_.PrintTranNo});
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
    session_.windows.openModal(QStringLiteral("FindSalesSimple"),
                               [this] { return new FindWindow(session_, findSalesSpec(), this); });
}

void SaleInvoicesSimple::SetBttn_Click()
{
    session_.windows.openModal(QStringLiteral("InvoiceSettings"), [this] { return new InvoiceSettings(session_, this); });
}

} // namespace kavri::documents
