#include "reports/ledgers/accledgers.h"

#include "accounts/codelookup.h"
#include "layouts/layouts.h"
#include "platform/core/format.h"
#include "platform/core/yeardates.h"
#include "platform/db/dberror.h"
#include "platform/report/preview.h"
#include "platform/spreadsheet/saveopen.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"
#include "reports/common/opendocument.h"
#include "reports/common/progressdialog.h"
#include "reports/common/reportexport.h"
#include "reports/common/reportprint.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace kavri::reports {

namespace {

const QString ExportWait = QStringLiteral("Please wait, while data is being exported to Excel ......");

QPushButton* button(const QString& caption, const QString& tip, QWidget* parent)
{
    QPushButton* b = plainButton(caption, parent);
    b->setToolTip(tip);
    return b;
}

QLineEdit* totalBox(QWidget* parent, Qt::Alignment align = Qt::AlignRight)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(align | Qt::AlignVCenter);
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    return box;
}

QDateEdit* datePicker(QWidget* parent)
{
    auto* picker = new QDateEdit(parent);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    picker->setDateRange(earliestPickerDate(), latestPickerDate());
    return picker;
}

} // namespace

AccLedgers::AccLedgers(shell::Session& session, QWidget* parent)
    : QWidget(parent), session_(session), ledger_(session.db, session.state), grid_(AccountLedger::columns(), this)
{
    setWindowTitle(QStringLiteral("Accounts Ledgers"));
    setProperty(WindowHost::FixedFrame, true);
    Label5 = new QLabel(QStringLiteral("Account Ledgers"), this);
    Label1 = new QLabel(QStringLiteral("Select Account"), this);
    ACodeTxt = new QLineEdit(this);
    ACodeTxt->setMaxLength(8);
    ACodeTxt->setAlignment(Qt::AlignCenter);
    QFont bold = ACodeTxt->font();
    bold.setBold(true);
    ACodeTxt->setFont(bold);
    Acc = new QLineEdit(this);
    Acc->setReadOnly(true);
    Acc->setAlignment(Qt::AlignCenter);
    DateOpt = new QCheckBox(QStringLiteral("Period From"), this);
    LedgerDt[0] = datePicker(this);
    LedgerDt[1] = datePicker(this);
    ViewBttn = button(QStringLiteral("Display"), QStringLiteral("View Ledger"), this);
    PrintBttn = button(QStringLiteral("Print"), QStringLiteral("Print Ledger"), this);
    ExcelBttn = button(QStringLiteral("Excel"), QStringLiteral("Export to Excel"), this);
    MultiBttn = button(QStringLiteral("Print Multiple Ledgers"), QString(), this);
    MultiBttn->setEnabled(session.catalog.has(QStringLiteral("PrintLedgers")));
    TranType = new QLabel(this);
    OBLbl1 = new QLabel(this);
    OBLbl2 = new QLabel(this);
    OBLbl3 = new QLabel(this);
    LedgerGrid = reportGrid(grid_, this);
    QFont italic = LedgerGrid->font();
    italic.setItalic(true);
    LedgerGrid->setFont(italic);
    LedgerTotals = new QFrame(this);
    TtlLbl = new QLabel(QStringLiteral("Totals ") + session.state.CurrencyCode, LedgerTotals);
    TotalDr = totalBox(LedgerTotals);
    TotalCr = totalBox(LedgerTotals);
    Balance = totalBox(LedgerTotals);
    Status = totalBox(LedgerTotals, Qt::AlignCenter);
    lookup_ = new accounts::CodeLookup(session.db, session.state.AccountsRst, accounts::LookupClass::AllAccounts,
                                       ACodeTxt, Acc, this);
    layOut();

    connect(ViewBttn, &QPushButton::clicked, this, &AccLedgers::ViewBttn_Click);
    connect(PrintBttn, &QPushButton::clicked, this, &AccLedgers::PrintBttn_Click);
    connect(ExcelBttn, &QPushButton::clicked, this, &AccLedgers::ExcelBttn_Click);
    connect(MultiBttn, &QPushButton::clicked, this, &AccLedgers::MultiBttn_Click);
    connect(DateOpt, &QCheckBox::clicked, this, &AccLedgers::DateOpt_Click);
    connect(LedgerGrid, &QTableView::doubleClicked, this, &AccLedgers::LedgerGrid_DblClick);
    connect(LedgerGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &AccLedgers::showCurrentRow);

    // Form_Load: the period proposed; the pickers follow the check box.
    const auto [from, to] = AccountLedger::defaultPeriod(session.state, QDate::currentDate());
    LedgerDt[0]->setDate(from);
    LedgerDt[1]->setDate(to);
    DateOpt_Click();
    shell::AppState& state = session.state;
    if (state.OpenLedgerRequest) {
        ACodeTxt->setText(state.LedgerAccCode);
        DateOpt->setChecked(false);
        DateOpt_Click();
        ShowLedger();
        state.OpenLedgerRequest = false;
    }
}

AccLedgers::~AccLedgers() = default;

void AccLedgers::layOut()
{
    QFont titleFont = Label5->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    Label5->setFont(titleFont);

    auto* selection = new QHBoxLayout;
    selection->addWidget(Label1);
    ACodeTxt->setFixedWidth(pixels(1320));
    selection->addWidget(ACodeTxt);
    selection->addWidget(Acc, 1);
    selection->addSpacing(12);
    selection->addWidget(DateOpt);
    selection->addWidget(LedgerDt[0]);
    selection->addWidget(new QLabel(QStringLiteral("To"), this));
    selection->addWidget(LedgerDt[1]);
    selection->addWidget(ViewBttn);

    // The brought-forward labels stand over the grid's Balance and Status columns.
    const QList<Column>& columns = AccountLedger::columns();
    int beforeBalance = 0;
    for (int i = 0; i < 6; ++i)
        beforeBalance += pixels(columns[i].width);
    auto* above = new QHBoxLayout;
    above->setSpacing(0);
    above->addWidget(TranType, 1);
    OBLbl1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    above->addWidget(OBLbl1);
    OBLbl2->setFixedWidth(pixels(columns[6].width));
    OBLbl2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    above->addWidget(OBLbl2);
    OBLbl3->setFixedWidth(pixels(columns[7].width));
    OBLbl3->setAlignment(Qt::AlignCenter);
    above->addWidget(OBLbl3);
    above->addSpacing(LedgerGrid->verticalScrollBar()->sizeHint().width() + 2);

    // The totals stand under their columns.
    auto* totals = new QHBoxLayout(LedgerTotals);
    totals->setContentsMargins(0, 0, 0, 0);
    totals->setSpacing(0);
    TtlLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TtlLbl->setFixedWidth(beforeBalance - pixels(columns[4].width) - pixels(columns[5].width) - 6);
    totals->addWidget(TtlLbl);
    totals->addSpacing(6);
    for (auto [box, column] : {std::pair{TotalDr, 4}, {TotalCr, 5}, {Balance, 6}, {Status, 7}}) {
        box->setFixedWidth(pixels(columns[column].width));
        totals->addWidget(box);
    }
    totals->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PrintBttn);
    buttons->addWidget(ExcelBttn);
    buttons->addStretch();
    buttons->addWidget(MultiBttn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label5);
    layout->addLayout(selection);
    layout->addLayout(above);
    layout->addWidget(LedgerGrid, 1);
    layout->addWidget(LedgerTotals);
    layout->addLayout(buttons);
    resize(pixels(14880), pixels(9525));

    setTabOrder(ACodeTxt, Acc);
    setTabOrder(Acc, DateOpt);
    setTabOrder(DateOpt, LedgerDt[0]);
    setTabOrder(LedgerDt[0], LedgerDt[1]);
    setTabOrder(LedgerDt[1], ViewBttn);
    setTabOrder(ViewBttn, LedgerGrid);
    setTabOrder(LedgerGrid, PrintBttn);
    setTabOrder(PrintBttn, ExcelBttn);
    setTabOrder(ExcelBttn, MultiBttn);
}

void AccLedgers::DateOpt_Click()
{
    LedgerDt[0]->setEnabled(DateOpt->isChecked());
    LedgerDt[1]->setEnabled(DateOpt->isChecked());
}

bool AccLedgers::ShowLedger()
{
    lookup_->list()->hide();
    grid_.setSource(nullptr);
    try {
        ledger_.show({ACodeTxt->text().toLongLong(), Acc->text(), DateOpt->isChecked(), LedgerDt[0]->date(),
                      LedgerDt[1]->date()});
    } catch (const db::DbError& e) {
        session_.messages.show(Failure{QStringLiteral("Accounts Ledgers"), db::plainWords(e)});
        showTotals();
        return false;
    }
    grid_.setSource(&ledger_.rows());
    showTotals();
    TranType->clear();
    return true;
}

void AccLedgers::showTotals()
{
    const bool shown = ledger_.shown();
    OBLbl1->setText(shown ? ledger_.broughtForwardCaption() : QString());
    OBLbl2->setText(shown ? ledger_.broughtForwardAmount() : QString());
    OBLbl3->setText(shown ? ledger_.broughtForwardSide() : QString());
    TotalDr->setText(shown ? AccountLedger::amountText(ledger_.totalDebit()) : QString());
    TotalCr->setText(shown ? AccountLedger::amountText(ledger_.totalCredit()) : QString());
    Balance->setText(shown ? AccountLedger::amountText(std::fabs(ledger_.closingBalance())) : QString());
    Status->setText(shown ? ledger_.closingSide() : QString());
}

void AccLedgers::showCurrentRow()
{
    const QModelIndex current = LedgerGrid->currentIndex();
    TranType->setText(current.isValid() ? grid_.value(current.row(), u"TranRefLong").toString() : QString());
}

void AccLedgers::ViewBttn_Click()
{
    if (session_.messages.refused(AccountLedger::checkAccount(Acc->text(), AccountLedger::Command::View), ACodeTxt))
        return;
    ShowLedger();
}

void AccLedgers::PrintBttn_Click()
{
    if (session_.messages.refused(AccountLedger::checkAccount(Acc->text(), AccountLedger::Command::Print), ACodeTxt))
        return;
    if (!ShowLedger())
        return;
    std::optional<report::Report> print;
    try {
        ProgressDialog progress(QStringLiteral("Please wait, while the ledger is being prepared ......"), this);
        print = ledgerReport(QDate::currentDate(), progress);
    } catch (const db::DbError& e) {
        session_.messages.show(Failure{QStringLiteral("Accounts Ledgers"), db::plainWords(e)});
    }
    if (print)
        report::showPreview(session_.windows, *print, session_.messages);
}

void AccLedgers::ExcelBttn_Click()
{
    if (session_.messages.refused(AccountLedger::checkAccount(Acc->text(), AccountLedger::Command::View), ACodeTxt))
        return;
    if (!ShowLedger())
        return;
    std::optional<spreadsheet::Workbook> book;
    try {
        ProgressDialog progress(ExportWait, this);
        book = ledgerWorkbook(QDate::currentDate(), progress);
    } catch (const db::DbError& e) {
        session_.messages.show(Failure{QStringLiteral("Accounts Ledgers"), db::plainWords(e)});
    }
    if (book)
        spreadsheet::saveAndOpen(*book, Acc->text() + QStringLiteral(".xlsx"), session_.messages, this);
}

void AccLedgers::MultiBttn_Click()
{
    session_.open(QStringLiteral("PrintLedgers"));
}

void AccLedgers::LedgerGrid_DblClick()
{
    const QModelIndex current = LedgerGrid->currentIndex();
    if (!current.isValid())
        return;
    OpenDocumentFromReport(session_, grid_.value(current.row(), u"TranNo").toLongLong(),
                           grid_.value(current.row(), u"TranType").toInt(), LineSide::Ledger);
}

std::optional<report::Report> AccLedgers::ledgerReport(const QDate& today, Progress& progress)
{
    const db::RowSet rows = ledger_.rows().all(progress);
    if (!rows.isOpen())
        return std::nullopt;
    report::Report print = layouts::load(QStringLiteral("ledgers"), QStringLiteral("AccLedger"));
    LedgerReportInit(print, session_.state, ledger_, today, rows);
    return print;
}

// The sheet of the ledger: the account and the period in blue, the headings
// in row 4, the brought-forward line in row 5, the lines from row 6, and
// after one empty row the totals as the window shows them.
std::optional<spreadsheet::Workbook> AccLedgers::ledgerWorkbook(const QDate& today, Progress& progress)
{
    spreadsheet::Workbook book;
    book.set(u"A1", ledger_.request().accName, titleStyle());
    book.set(u"A2", ledger_.sheetPeriodLine(today), titleStyle());
    const auto written = writeColumns(book, AccountLedger::columns(), 3, 5, ledger_.rows(), progress);
    if (!written)
        return std::nullopt;
    if (ledger_.broughtForwardShown()) {
        book.set(u"D5", ledger_.broughtForwardCaption());
        book.set(u"G5", std::fabs(ledger_.broughtForward()));
        book.set(u"H5", ledger_.broughtForwardSide());
    }
    if (*written > 0) {
        const int totals = 5 + *written + 1;
        book.set(totals, 4, ledger_.totalDebit(), boldStyle());
        book.set(totals, 5, ledger_.totalCredit(), boldStyle());
        book.set(totals, 6, std::fabs(ledger_.closingBalance()), boldStyle());
        book.set(totals, 7, ledger_.closingSide(), boldStyle());
    }
    return book;
}

void LedgerReportInit(report::Report& report, const shell::AppState& state, const AccountLedger& ledger,
                      const QDate& today, const db::RowSet& rows)
{
    report::Layout& layout = report.layout;
    reportHeadings(layout, state);
    bindColumns(layout, AccountLedger::columns());
    layout.setCaption(u"LedgerCode", QString::number(ledger.request().accCode));
    layout.setCaption(u"LedgerAcc", ledger.request().accName);
    layout.setCaption(u"LedgerDate", ledger.printPeriodLine(today));
    layout.setCaption(u"Lbl1", QStringLiteral("Debit ") + state.CurrencyCode);
    layout.setCaption(u"Lbl2", QStringLiteral("Credit ") + state.CurrencyCode);
    layout.setCaption(u"Lbl3", QStringLiteral("Balance ") + state.CurrencyCode);
    layout.setCaption(u"Bal1", ledger.broughtForwardCaption());
    layout.setCaption(u"Bal2", ledger.broughtForwardShown()
                                   ? fmt::number(std::fabs(ledger.broughtForward()), QStringLiteral("#,##0.00"))
                                   : QString());
    layout.setCaption(u"Bal3", ledger.broughtForwardSide());
    layout.setCaption(u"Total1", fmt::number(std::fabs(ledger.closingBalance()), QStringLiteral("#,##0.00")));
    layout.setCaption(u"Total2", ledger.closingSide());
    report.data = rows;
}

} // namespace kavri::reports
