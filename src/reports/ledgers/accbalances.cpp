#include "reports/ledgers/accbalances.h"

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

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace kavri::reports {

namespace {

using Form = TrialBalance::Form;
using Command = TrialBalance::Command;

QPushButton* button(const QString& caption, const QString& tip, QWidget* parent)
{
    QPushButton* b = plainButton(caption, parent);
    b->setToolTip(tip);
    return b;
}

QLineEdit* codeBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setMaxLength(8);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

QLineEdit* lockedBox(QWidget* parent, Qt::Alignment align = Qt::AlignLeft)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setAlignment(align | Qt::AlignVCenter);
    return box;
}

QLineEdit* totalBox(QWidget* parent)
{
    QLineEdit* box = lockedBox(parent, Qt::AlignRight);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QComboBox* pickList(QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    return list;
}

QDateEdit* datePicker(QWidget* parent)
{
    auto* picker = new QDateEdit(parent);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    picker->setDateRange(earliestPickerDate(), latestPickerDate());
    return picker;
}

// The id of the entry a list's text names exactly; none for any other text.
std::optional<qint64> chosenId(const QComboBox* list)
{
    const int at = list->findText(list->currentText(), Qt::MatchExactly);
    if (list->currentText().isEmpty() || at < 0)
        return std::nullopt;
    return list->itemData(at).toLongLong();
}

// The width of grid columns from..to, in pixels.
int widthOf(const QList<Column>& columns, int from, int to)
{
    int width = 0;
    for (int i = from; i <= to; ++i)
        width += pixels(columns[i].width);
    return width;
}

} // namespace

AccBalances::AccBalances(shell::Session& session, QWidget* parent)
    : QWidget(parent), session_(session), model_(session.db, session.state),
      six_(TrialBalance::columns(Form::SixColumn), this), two_(TrialBalance::columns(Form::TwoColumn), this)
{
    setWindowTitle(QStringLiteral("Trial Balance"));
    setProperty(WindowHost::FixedFrame, true);
    Title = new QLabel(QStringLiteral("Trial Balance"), this);
    AllOpt = new QRadioButton(QStringLiteral("All Accounts"), this);
    SelectOpt = new QRadioButton(QStringLiteral("Main Account Type"), this);
    RangeOpt = new QRadioButton(QStringLiteral("Range"), this);
    auto* selections = new QButtonGroup(this);
    for (QRadioButton* option : {AllOpt, SelectOpt, RangeOpt})
        selections->addButton(option);
    AllOpt->setChecked(true);
    Acc = pickList(this);
    SubTypeOpt = new QCheckBox(QStringLiteral("Sub Type"), this);
    SubTypeOpt->setEnabled(false);
    SubList = pickList(this);
    CodeFrom = codeBox(this);
    AccFrom = lockedBox(this);
    CodeTo = codeBox(this);
    AccTo = lockedBox(this);
    setCodeBoxesEnabled(false);
    BalDt[0] = datePicker(this);
    BalDt[1] = datePicker(this);
    TrialOpt[0] = new QRadioButton(QStringLiteral("6 Column"), this);
    TrialOpt[1] = new QRadioButton(QStringLiteral("2 Column"), this);
    TrialOpt[1]->setChecked(true);
    auto* forms = new QButtonGroup(this);
    forms->addButton(TrialOpt[0], 0);
    forms->addButton(TrialOpt[1], 1);
    ViewBttn = button(QStringLiteral("Display"), QStringLiteral("View Balances"), this);
    PrintBttn = button(QStringLiteral("Print"), QStringLiteral("Print Balances"), this);
    ExcelBttn = button(QStringLiteral("Excel"), QStringLiteral("Export to Excel"), this);
    DetailGrid = reportGrid(six_, this);
    DetailGrid2 = reportGrid(two_, this);
    LedgerTotals = new QFrame(this);
    LedgerTotals2 = new QFrame(this);
    TtlLbl = new QLabel(QStringLiteral("Totals ") + session.state.CurrencyCode, LedgerTotals);
    OpenBalance = totalBox(LedgerTotals);
    TotalDr = totalBox(LedgerTotals);
    TotalCr = totalBox(LedgerTotals);
    CloseBalance = totalBox(LedgerTotals);
    TDr = totalBox(LedgerTotals2);
    TCr = totalBox(LedgerTotals2);
    fromLookup_ = new accounts::CodeLookup(session.db, session.state.AccountsRst, accounts::LookupClass::AllAccounts,
                                           CodeFrom, AccFrom, this);
    toLookup_ = new accounts::CodeLookup(session.db, session.state.AccountsRst, accounts::LookupClass::AllAccounts,
                                         CodeTo, AccTo, this);
    layOut();
    TrialOpt_Click(1);

    connect(AllOpt, &QRadioButton::clicked, this, &AccBalances::AllOpt_Click);
    connect(SelectOpt, &QRadioButton::clicked, this, &AccBalances::SelectOpt_Click);
    connect(RangeOpt, &QRadioButton::clicked, this, &AccBalances::RangeOpt_Click);
    connect(SubTypeOpt, &QCheckBox::clicked, this, &AccBalances::SubTypeOpt_Click);
    connect(Acc, &QComboBox::activated, this, &AccBalances::Acc_Click);
    connect(forms, &QButtonGroup::idClicked, this, &AccBalances::TrialOpt_Click);
    connect(ViewBttn, &QPushButton::clicked, this, &AccBalances::ViewBttn_Click);
    connect(PrintBttn, &QPushButton::clicked, this, &AccBalances::PrintBttn_Click);
    connect(ExcelBttn, &QPushButton::clicked, this, &AccBalances::ExcelBttn_Click);
    connect(DetailGrid, &QTableView::doubleClicked, this, &AccBalances::DetailGrid_DblClick);
    connect(DetailGrid2, &QTableView::doubleClicked, this, &AccBalances::DetailGrid2_DblClick);

    // Form_Load: the main types, the period, and the item costs recomputed
    // once by the main window.
    loadMainTypes();
    const auto [from, to] = TrialBalance::defaultPeriod(session.state, QDate::currentDate());
    BalDt[0]->setDate(from);
    BalDt[1]->setDate(to);
    session.refresh.requestCosts();
}

AccBalances::~AccBalances() = default;

void AccBalances::layOut()
{
    QFont titleFont = Title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    Title->setFont(titleFont);

    auto* top = new QHBoxLayout;
    top->addWidget(Title);
    top->addStretch();
    auto* forms = new QFrame(this);
    forms->setFrameShape(QFrame::StyledPanel);
    auto* formRow = new QHBoxLayout(forms);
    formRow->setContentsMargins(6, 2, 6, 2);
    formRow->addWidget(TrialOpt[1]);
    formRow->addWidget(TrialOpt[0]);
    top->addWidget(forms);

    auto* selection = new QGridLayout;
    selection->addWidget(AllOpt, 0, 0);
    selection->addWidget(SelectOpt, 1, 0);
    auto* types = new QHBoxLayout;
    Acc->setMinimumWidth(260);
    types->addWidget(Acc, 1);
    types->addWidget(SubTypeOpt);
    SubList->setMinimumWidth(220);
    types->addWidget(SubList, 1);
    selection->addLayout(types, 1, 1);
    selection->addWidget(RangeOpt, 2, 0);
    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("From"), this));
    CodeFrom->setFixedWidth(pixels(1320));
    range->addWidget(CodeFrom);
    range->addWidget(AccFrom, 1);
    range->addWidget(new QLabel(QStringLiteral("To"), this));
    CodeTo->setFixedWidth(pixels(1320));
    range->addWidget(CodeTo);
    range->addWidget(AccTo, 1);
    selection->addLayout(range, 2, 1);
    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("For Period From"), this));
    period->addWidget(BalDt[0]);
    period->addWidget(new QLabel(QStringLiteral("To"), this));
    period->addWidget(BalDt[1]);
    period->addStretch();
    period->addWidget(ViewBttn);
    period->addWidget(PrintBttn);
    period->addWidget(ExcelBttn);
    selection->addLayout(period, 3, 0, 1, 2);
    selection->setColumnStretch(1, 1);

    // The totals stand under their columns.
    const QList<Column>& six = TrialBalance::columns(Form::SixColumn);
    auto* totals = new QHBoxLayout(LedgerTotals);
    totals->setContentsMargins(0, 0, 0, 0);
    totals->setSpacing(0);
    TtlLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TtlLbl->setFixedWidth(widthOf(six, 0, 1) - 6);
    totals->addWidget(TtlLbl);
    totals->addSpacing(6);
    OpenBalance->setFixedWidth(widthOf(six, 2, 3));
    TotalDr->setFixedWidth(widthOf(six, 4, 4));
    TotalCr->setFixedWidth(widthOf(six, 5, 5));
    CloseBalance->setFixedWidth(widthOf(six, 6, 7));
    for (QLineEdit* box : {OpenBalance, TotalDr, TotalCr, CloseBalance})
        totals->addWidget(box);
    totals->addStretch();
    const QList<Column>& two = TrialBalance::columns(Form::TwoColumn);
    auto* totals2 = new QHBoxLayout(LedgerTotals2);
    totals2->setContentsMargins(0, 0, 0, 0);
    totals2->setSpacing(0);
    auto* caption2 = new QLabel(QStringLiteral("Totals"), LedgerTotals2);
    caption2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption2->setFixedWidth(widthOf(two, 0, 1) - 6);
    totals2->addWidget(caption2);
    totals2->addSpacing(6);
    TDr->setFixedWidth(widthOf(two, 2, 2));
    TCr->setFixedWidth(widthOf(two, 3, 3));
    totals2->addWidget(TDr);
    totals2->addWidget(TCr);
    totals2->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(selection);
    layout->addWidget(DetailGrid, 1);
    layout->addWidget(DetailGrid2, 1);
    layout->addWidget(LedgerTotals);
    layout->addWidget(LedgerTotals2);
    resize(pixels(14880), pixels(9525));

    QWidget* order[] = {AllOpt, SelectOpt, Acc, SubTypeOpt, SubList, RangeOpt, CodeFrom, AccFrom, CodeTo, AccTo,
                        BalDt[0], BalDt[1], TrialOpt[1], TrialOpt[0], ViewBttn, DetailGrid, PrintBttn, ExcelBttn,
                        DetailGrid2};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void AccBalances::loadMainTypes()
{
    Acc->clear();
    try {
        const db::RowSet types = model_.mainTypes();
        for (int i = 0; i < types.count(); ++i)
            Acc->addItem(types.value(i, u"MainType").toString(), types.value(i, u"TypeID"));
    } catch (const db::DbError& e) {
        session_.messages.show(Failure{QStringLiteral("Trial Balance"), db::plainWords(e)});
    }
    Acc->setCurrentIndex(-1);
    Acc->clearEditText();
}

void AccBalances::setCodeBoxesEnabled(bool enabled)
{
    for (QLineEdit* box : {CodeFrom, CodeTo, AccFrom, AccTo})
        box->setEnabled(enabled);
}

void AccBalances::AllOpt_Click()
{
    Acc->setEnabled(false);
    Acc->setCurrentIndex(-1);
    Acc->clearEditText();
    SubTypeOpt->setChecked(false);
    SubTypeOpt->setEnabled(false);
    SubList->setEnabled(false);
    SubList->setCurrentIndex(-1);
    SubList->clearEditText();
    setCodeBoxesEnabled(false);
}

void AccBalances::RangeOpt_Click()
{
    AllOpt_Click();
    setCodeBoxesEnabled(true);
}

void AccBalances::SelectOpt_Click()
{
    Acc->setEnabled(true);
    SubTypeOpt->setEnabled(true);
    SubList->setEnabled(false);
    setCodeBoxesEnabled(false);
}

void AccBalances::SubTypeOpt_Click()
{
    SubList->setEnabled(SubTypeOpt->isChecked());
}

void AccBalances::Acc_Click()
{
    if (const std::optional<qint64> type = chosenId(Acc)) {
        SubList->clear();
        try {
            const db::RowSet subs = model_.subTypes(*type);
            for (int i = 0; i < subs.count(); ++i)
                SubList->addItem(subs.value(i, u"L2AccName").toString(), subs.value(i, u"Level2ID"));
        } catch (const db::DbError& e) {
            session_.messages.show(Failure{QStringLiteral("Trial Balance"), db::plainWords(e)});
        }
    }
    SubList->setCurrentIndex(-1);
    SubList->clearEditText();
}

TrialBalance::Form AccBalances::form() const
{
    return TrialOpt[0]->isChecked() ? Form::SixColumn : Form::TwoColumn;
}

void AccBalances::TrialOpt_Click(int index)
{
    if (index != 0 && index != 1)
        return;
    const bool six = index == 0;
    DetailGrid->setVisible(six);
    LedgerTotals->setVisible(six);
    DetailGrid2->setVisible(!six);
    LedgerTotals2->setVisible(!six);
}

TrialBalance::Request AccBalances::request() const
{
    TrialBalance::Request r;
    if (SelectOpt->isChecked())
        r.selection = SubTypeOpt->isChecked() ? TrialBalance::Selection::SubType : TrialBalance::Selection::MainType;
    else if (RangeOpt->isChecked())
        r.selection = TrialBalance::Selection::Range;
    r.mainType = chosenId(Acc);
    r.subType = chosenId(SubList);
    r.codeFrom = AccFrom->text().isEmpty() ? 0 : CodeFrom->text().toLongLong();
    r.codeTo = AccTo->text().isEmpty() ? 0 : CodeTo->text().toLongLong();
    r.from = BalDt[0]->date();
    r.to = BalDt[1]->date();
    return r;
}

void AccBalances::setButtonsEnabled(bool enabled)
{
    for (QPushButton* b : {ViewBttn, PrintBttn, ExcelBttn})
        b->setEnabled(enabled);
}

bool AccBalances::runCommand(Command command)
{
    const TrialBalance::Request r = request();
    if (const auto refusal = TrialBalance::check(r, command)) {
        QWidget* focus[] = {Acc, SubList, CodeFrom, CodeTo};
        session_.messages.refused(refusal->failure, focus[int(refusal->control)]);
        return false;
    }
    setButtonsEnabled(false);
    bool shown = false;
    if (!session_.messages.refused(model_.updateClosingStock(r), BalDt[1])) {
        six_.setSource(nullptr);
        two_.setSource(nullptr);
        try {
            model_.refresh(r);
            shown = true;
        } catch (const db::DbError& e) {
            session_.messages.show(Failure{QStringLiteral("Trial Balance"), db::plainWords(e)});
        }
        sixRows_ = HeldRows(model_.sixColumnRows());
        twoRows_ = HeldRows(model_.twoColumnRows());
        six_.setSource(&sixRows_);
        two_.setSource(&twoRows_);
        showTotals();
    }
    setButtonsEnabled(true);
    return shown;
}

void AccBalances::showTotals()
{
    OpenBalance->setText(TrialBalance::balanceText(model_.openingTotal()));
    TotalDr->setText(TrialBalance::amountText(model_.debitTotal()));
    TotalCr->setText(TrialBalance::amountText(model_.creditTotal()));
    CloseBalance->setText(TrialBalance::balanceText(model_.closingTotal()));
    TDr->setText(TrialBalance::amountText(model_.twoColumnDebit()));
    TCr->setText(TrialBalance::amountText(model_.twoColumnCredit()));
}

void AccBalances::ViewBttn_Click()
{
    runCommand(Command::Display);
}

void AccBalances::PrintBttn_Click()
{
    if (!runCommand(Command::Print))
        return;
    try {
        report::showPreview(session_.windows, trialBalanceReport(), session_.messages);
    } catch (const db::DbError& e) {
        session_.messages.show(Failure{QStringLiteral("Trial Balance"), db::plainWords(e)});
    }
}

void AccBalances::ExcelBttn_Click()
{
    if (!runCommand(Command::Excel))
        return;
    std::optional<spreadsheet::Workbook> book;
    {
        ProgressDialog progress(QStringLiteral("Please wait, while data is being exported to Excel ......"), this);
        book = trialBalanceWorkbook(progress);
    }
    if (book)
        spreadsheet::saveAndOpen(*book, QStringLiteral("Trial Balance.xlsx"), session_.messages, this);
}

void AccBalances::openLedgerOf(QTableView* grid, ReportTableModel& model)
{
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid())
        return;
    const QString code = model.value(current.row(), u"AccCode").toString();
    OpenLedger(session_, code);
}

void AccBalances::DetailGrid_DblClick()
{
    openLedgerOf(DetailGrid, six_);
}

void AccBalances::DetailGrid2_DblClick()
{
    openLedgerOf(DetailGrid2, two_);
}

report::Report AccBalances::trialBalanceReport() const
{
    const Form f = form();
    report::Report print =
        layouts::load(QStringLiteral("ledgers"), TrialBalance::printLayout(f, model_.printsGrouped()));
    PeriodReportInit(print, session_.state, model_, f);
    return print;
}

// The sheet of the form shown: the title and the period in blue, the
// headings in row 4, the accounts from row 5, and after one empty row the
// totals: amounts as the numbers the window shows, the opening and closing
// totals as their texts.
std::optional<spreadsheet::Workbook> AccBalances::trialBalanceWorkbook(Progress& progress)
{
    const Form f = form();
    spreadsheet::Workbook book;
    book.set(u"A1", QStringLiteral("Trial Balance"), titleStyle());
    const TrialBalance::Request& r = model_.request();
    book.set(u"A2",
             f == Form::SixColumn
                 ? QStringLiteral("From ") + fmt::date(r.from, fmt::PrintDate) + QStringLiteral(" To ")
                       + fmt::date(r.to, fmt::PrintDate)
                 : QStringLiteral("As On ") + fmt::date(r.to, fmt::PrintDate),
             titleStyle());
    HeldRows rows(model_.rows(f));
    const auto written = writeColumns(book, TrialBalance::columns(f), 3, 4, rows, progress);
    if (!written)
        return std::nullopt;
    if (*written > 0) {
        const int totals = 4 + *written + 1;
        if (f == Form::SixColumn) {
            book.set(totals, 2, TrialBalance::balanceText(model_.openingTotal()), boldStyle());
            book.set(totals, 4, model_.debitTotal(), boldStyle());
            book.set(totals, 5, model_.creditTotal(), boldStyle());
            book.set(totals, 6, TrialBalance::balanceText(model_.closingTotal()), boldStyle());
        } else {
            book.set(totals, 2, model_.twoColumnDebit(), boldStyle());
            book.set(totals, 3, model_.twoColumnCredit(), boldStyle());
        }
    }
    return book;
}

void PeriodReportInit(report::Report& report, const shell::AppState& state, const TrialBalance& model, Form form)
{
    report::Layout& layout = report.layout;
    reportHeadings(layout, state);
    bindColumns(layout, TrialBalance::columns(form));
    const TrialBalance::Request& r = model.request();
    if (model.printsGrouped() && r.selection != TrialBalance::Selection::All)
        layout.setCaption(u"ReportLabel", QStringLiteral("Accounts Balances"));
    layout.setCaption(u"ReportDate", QStringLiteral("From  ") + fmt::date(r.from, fmt::PrintDate)
                                         + QStringLiteral("  To  ") + fmt::date(r.to, fmt::PrintDate));
    if (form == Form::SixColumn) {
        layout.setCaption(u"OBLbl", TrialBalance::balanceText(model.openingTotal()));
        layout.setCaption(u"CBLbl", TrialBalance::balanceText(model.closingTotal()));
    }
    report.data = model.printRows(form);
}

} // namespace kavri::reports
