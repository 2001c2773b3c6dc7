/*
 * Shows a trial balance in a six-column or a two-column form, prints it and turns it into a
 * spreadsheet. The option buttons, lists and code boxes are gathered by request into one value,
 * which check tests and refresh passes to the model. One refresh fills the rows and totals of both
 * forms, so switching between them only changes what is visible. The print and the sheet take
 * their rows and totals from the model, not from the grids, and ask form which of the two is
 * shown.
 */
#include "reports/ledgers/accbalances.h"

#include "accounts/codelookup.h"
#include "layouts/layouts.h"
#include "platform/core/clock.h"
#include "platform/core/format.h"
#include "platform/db/dberror.h"
#include "platform/ui/messages.h"
#include "reports/common/filterpanel.h"
#include "reports/common/opendocument.h"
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

} // namespace

// The controls are all made before layOut and TrialOpt_Click use them, and the signals are
// connected only after the starting state is set.
AccBalances::AccBalances(shell::Session& session, QWidget* parent)
    : ReportWindow(session, QStringLiteral("Trial Balance"), parent), model_(session.db, session.state),
      six_(TrialBalance::columns(Form::SixColumn), this), two_(TrialBalance::columns(Form::TwoColumn), this)
{
    Title = titleLabel(QStringLiteral("Trial Balance"));
    AllOpt = new QRadioButton(QStringLiteral("All Accounts"), this);
    SelectOpt = new QRadioButton(QStringLiteral("Main Account Type"), this);
    RangeOpt = new QRadioButton(QStringLiteral("Range"), this);
    // Both sets of radio buttons are made with the same parent, where Qt would by default treat
    // them as one exclusive set. A group for each lets a choice of accounts and a choice of form
    // stay checked together.
    auto* selections = new QButtonGroup(this);
    for (QRadioButton* option : {AllOpt, SelectOpt, RangeOpt})
        selections->addButton(option);
    AllOpt->setChecked(true);
    Acc = choiceList(this);
    SubTypeOpt = new QCheckBox(QStringLiteral("Sub Type"), this);
    SubTypeOpt->setEnabled(false);
    SubList = choiceList(this);
    CodeFrom = codeBox(this);
    AccFrom = lockedBox(this);
    CodeTo = codeBox(this);
    AccTo = lockedBox(this);
    setCodeBoxesEnabled(false);
    auto* period = new FilterPanel(session, {{FilterKind::Period, -1, QStringLiteral("For Period From"), {}}},
                                   FilterPanel::Arrangement::OneRow, this);
    setPanel(period);
    // The date boxes belong to the period panel; BalDt only points at them, 0 for the start of the
    // period and 1 for its end.
    BalDt[0] = period->DateFrom;
    BalDt[1] = period->DateTo;
    TrialOpt[0] = new QRadioButton(QStringLiteral("6 Column"), this);
    TrialOpt[1] = new QRadioButton(QStringLiteral("2 Column"), this);
    TrialOpt[1]->setChecked(true);
    auto* forms = new QButtonGroup(this);
    // The ids repeat the indexes of TrialOpt and arrive as the argument of TrialOpt_Click: 0 for
    // six columns, 1 for two.
    forms->addButton(TrialOpt[0], 0);
    forms->addButton(TrialOpt[1], 1);
    ViewBttn = commandButton(QStringLiteral("Display"), QStringLiteral("View Balances"));
    PrintBttn = commandButton(QStringLiteral("Print"), QStringLiteral("Print Balances"));
    ExcelBttn = commandButton(QStringLiteral("Excel"), QStringLiteral("Export to Excel"));
    DetailGrid = grid(six_);
    DetailGrid2 = grid(two_);
    // The totals stand under their columns.
    TtlLbl = new QLabel(QStringLiteral("Totals ") + session.state.CurrencyCode, this);
    LedgerTotals = new TotalsStrip(TrialBalance::columns(Form::SixColumn), TtlLbl, this);
    // Each total is placed by column numbers: the opening balance at 2 to 3, debits at 4, credits
    // at 5, the closing balance at 6 to 7. trialBalanceWorkbook writes the opening and closing
    // totals to columns 2 and 6, so a change of columns touches both places.
    OpenBalance = LedgerTotals->place(2, 3);
    TotalDr = LedgerTotals->place(4, 4);
    TotalCr = LedgerTotals->place(5, 5);
    CloseBalance = LedgerTotals->place(6, 7);
    LedgerTotals2 = new TotalsStrip(TrialBalance::columns(Form::TwoColumn), new QLabel(QStringLiteral("Totals"), this),
                                    this);
    TDr = LedgerTotals2->place(2, 2);
    TCr = LedgerTotals2->place(3, 3);
    // Joins a code box to the locked name box beside it. request relies on the pair, taking a code
    // as 0 while its name box is empty.
    fromLookup_ = new accounts::CodeLookup(session.db, session.state, accounts::LookupClass::AllAccounts,
                                           CodeFrom, AccFrom, this);
    toLookup_ = new accounts::CodeLookup(session.db, session.state, accounts::LookupClass::AllAccounts,
                                         CodeTo, AccTo, this);
    layOut(period);
    // Checking a button in code sends no click, so the handler is called by hand to hide the
    // six-column grid and its totals.
    TrialOpt_Click(1);

    // These signals come from the user's own actions: setChecked and setCurrentIndex in the
    // handlers below do not set off further handlers.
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

    // Form_Load: the main types, the period from the year's first day, and
    // the item costs recomputed once by the main window.
    loadMainTypes();
    period->setPeriod({session.state.FYStartDate, reportDay(session.state, kavri::today())});
    session.refresh.requestCosts();
}

AccBalances::~AccBalances() = default;

void AccBalances::layOut(QWidget* period)
{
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
    auto* dates = new QHBoxLayout;
    dates->addWidget(period);
    dates->addStretch();
    dates->addWidget(ViewBttn);
    dates->addWidget(PrintBttn);
    dates->addWidget(ExcelBttn);
    selection->addLayout(dates, 3, 0, 1, 2);
    selection->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(selection);
    // Both grids and both totals strips share this column. A hidden widget takes no room in a
    // layout, so the visible pair fills the space.
    layout->addWidget(DetailGrid, 1);
    layout->addWidget(DetailGrid2, 1);
    layout->addWidget(LedgerTotals);
    layout->addWidget(LedgerTotals2);
    resize(pixels(14880), pixels(9525));

    QWidget* order[] = {AllOpt, SelectOpt, Acc, SubTypeOpt, SubList, RangeOpt, CodeFrom, AccFrom, CodeTo, AccTo,
                        BalDt[0], BalDt[1], TrialOpt[1], TrialOpt[0], ViewBttn, DetailGrid, PrintBttn, ExcelBttn,
                        DetailGrid2};
    // Links each control to the one before it, 18 links for the 19 controls. Both grids are in the
    // chain, and Tab passes over the one that is hidden.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void AccBalances::loadMainTypes()
{
    Acc->clear();
    try {
        const db::RowSet types = model_.mainTypes();
        // The TypeID is stored as item data beside the visible name, so the choice can go to the
        // model as an id instead of a text.
        for (int i = 0; i < types.count(); ++i)
            Acc->addItem(types.value(i, u"MainType").toString(), types.value(i, u"TypeID"));
    } catch (const db::DbError& e) {
        session_.messages.show(Failure{QStringLiteral("Trial Balance"), db::plainWords(e)});
    }
    // A combo box selects the first item added to it when it was empty. Clearing the choice
    // afterwards, also when the read failed, leaves no main type chosen until the user picks one.
    Acc->setCurrentIndex(-1);
    Acc->clearEditText();
}

void AccBalances::setCodeBoxesEnabled(bool enabled)
{
    for (QLineEdit* box : {CodeFrom, CodeTo, AccFrom, AccTo})
        box->setEnabled(enabled);
}

// Drops the main and sub type choices and closes the code boxes, which keep their text. It does
// not touch the three option buttons themselves, so RangeOpt_Click can reuse it.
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
    // Must follow the reset, which has just disabled these boxes.
    setCodeBoxesEnabled(true);
}

// Opens the main type list and the sub type check box; the code boxes are closed but not emptied.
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

// Refills the sub types for the main type just picked. The list is cleared before the read, so a
// failed read leaves it empty instead of showing the sub types of another main type.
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
    // Runs in each case: adding items has selected the first one, and a sub type must be the
    // user's own choice. When no main type id was found, the items stay and only the choice goes.
    SubList->setCurrentIndex(-1);
    SubList->clearEditText();
}

TrialBalance::Form AccBalances::form() const
{
    return TrialOpt[0]->isChecked() ? Form::SixColumn : Form::TwoColumn;
}

// A grid and its totals strip switch together, and nothing is read again, because refresh has
// filled both forms. An index other than 0 or 1 changes nothing.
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

// With AllOpt checked neither branch runs and the selection keeps the default of Request. The
// other fields are filled whatever the selection is, so a code range entered earlier still travels
// along after a switch to a main type.
TrialBalance::Request AccBalances::request() const
{
    TrialBalance::Request r;
    if (SelectOpt->isChecked())
        r.selection = SubTypeOpt->isChecked() ? TrialBalance::Selection::SubType : TrialBalance::Selection::MainType;
    else if (RangeOpt->isChecked())
        r.selection = TrialBalance::Selection::Range;
    r.mainType = chosenId(Acc);
    r.subType = chosenId(SubList);
    // A code counts only while the name box beside it is filled: 1010 with an empty AccFrom gives
    // 0, with a name it gives 1010. Text that is not a number gives 0 as well.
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

// Tests the current choices against the command before the model is asked for figures; a command
// other than print or export is treated as display.
bool AccBalances::check(Command command)
{
    const TrialBalance::Command asked = command == Command::Print    ? TrialBalance::Command::Print
                                        : command == Command::Export ? TrialBalance::Command::Excel
                                                                     : TrialBalance::Command::Display;
    if (const auto refusal = TrialBalance::check(request(), asked)) {
        // The refusal's control value is the index into this array, so the order must follow that
        // enumeration: 0 is Acc, 1 is SubList, 2 and 3 are the code boxes. A further control needs
        // an entry here, or the index would run past the end.
        QWidget* focus[] = {Acc, SubList, CodeFrom, CodeTo};
        session_.messages.refused(refusal->failure, focus[int(refusal->control)]);
        return false;
    }
    return true;
}

// Returns true only if the model took the request without a refusal and without a database error.
// The choices are read once at the start, and the command buttons stay off while the model works.
bool AccBalances::refresh(Command)
{
    const TrialBalance::Request r = request();
    setButtonsEnabled(false);
    bool shown = false;
    // The table models and the row sources returned by the function go in the same order: six_
    // with sixRows_, two_ with twoRows_.
    reload({&six_, &two_}, [&] {
        try {
            shown = !session_.messages.refused(model_.refresh(r), BalDt[1]);
        } catch (const db::DbError& e) {
            showFailure(e);
        }
        // Reached after a refusal or a database error too, so the grids take whatever rows the
        // model then holds. The rows are kept in members because pointers to them leave this
        // function; locals would be gone by the next read.
        sixRows_ = HeldRows(model_.sixColumnRows());
        twoRows_ = HeldRows(model_.twoColumnRows());
        return QList<RowSource*>{&sixRows_, &twoRows_};
    });
    // Comes after reload, since the totals are read from the model that was just refreshed.
    showTotals();
    setButtonsEnabled(true);
    return shown;
}

void AccBalances::showTotals()
{
    // Fills both strips, the hidden one included, so TrialOpt_Click has no totals to work out.
    OpenBalance->setText(TrialBalance::balanceText(model_.openingTotal()));
    TotalDr->setText(TrialBalance::amountText(model_.debitTotal()));
    TotalCr->setText(TrialBalance::amountText(model_.creditTotal()));
    CloseBalance->setText(TrialBalance::balanceText(model_.closingTotal()));
    TDr->setText(TrialBalance::amountText(model_.twoColumnDebit()));
    TCr->setText(TrialBalance::amountText(model_.twoColumnCredit()));
}

TotalsStrip* AccBalances::shownTotals()
{
    return form() == Form::SixColumn ? LedgerTotals : LedgerTotals2;
}

std::optional<report::Report> AccBalances::print(Progress&)
{
    return trialBalanceReport();
}

std::optional<spreadsheet::Workbook> AccBalances::sheet(Progress& progress)
{
    return trialBalanceWorkbook(progress);
}

void AccBalances::DetailGrid_DblClick()
{
    // The AccCode of the row picks the ledger to open. The grid must be passed with its own table
    // model, six_ here and two_ for the other grid.
    openRow(session_, DetailGrid, six_, RowTarget::accountLedger(QStringLiteral("AccCode")));
}

void AccBalances::DetailGrid2_DblClick()
{
    openRow(session_, DetailGrid2, two_, RowTarget::accountLedger(QStringLiteral("AccCode")));
}

report::Report AccBalances::trialBalanceReport() const
{
    // Read once and used for the layout, the columns and the rows, so that the three agree.
    // Whether the print is grouped comes from the model, not from the controls.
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
    const QList<Column>& columns = TrialBalance::columns(f);
    HeldRows rows(model_.rows(f));
    return reportSheet(QStringLiteral("Trial Balance"), model_.periodLine(QStringLiteral(" ")), columns, rows, progress,
                       [&](spreadsheet::Workbook& book, int row) {
                           // The caption is that of the strip on screen, so the six-column sheet
                           // carries the currency code and the two-column sheet only the word
                           // Totals.
                           const QString caption = shownTotals()->caption()->text();
                           if (f == Form::SixColumn) {
                               writeTotals(book, columns, row, caption,
                                           {{QStringLiteral("Debits"), model_.debitTotal()},
                                            {QStringLiteral("Credits"), model_.creditTotal()}});
                               // Goes into the same row as the debit and credit totals. The
                               // two-column form has no opening or closing total, so its branch
                               // ends with writeTotals.
                               book.set(row, 2, TrialBalance::balanceText(model_.openingTotal()), boldStyle());
                               book.set(row, 6, TrialBalance::balanceText(model_.closingTotal()), boldStyle());
                           } else {
                               writeTotals(book, columns, row, caption,
                                           {{QStringLiteral("Debits"), model_.twoColumnDebit()},
                                            {QStringLiteral("Credits"), model_.twoColumnCredit()}});
                           }
                       });
}

// Completes a loaded layout with headings, totals and rows. The form must be the one the layout
// was loaded for. The selection is read from the request held by the model, so the heading fits
// the printed rows even if the controls have been changed since.
void PeriodReportInit(report::Report& report, const shell::AppState& state, const TrialBalance& model, Form form)
{
    report::Layout& layout = report.layout;
    startPrint(layout, state, TrialBalance::columns(form));
    const TrialBalance::Request& r = model.request();
    // Only a grouped print of part of the accounts gets this heading; a grouped print of all
    // accounts, or one without groups, keeps the heading it has.
    if (model.printsGrouped() && r.selection != TrialBalance::Selection::All)
        layout.setCaption(u"ReportLabel", QStringLiteral("Accounts Balances"));
    layout.setCaption(u"ReportDate", model.periodLine(QStringLiteral("  ")));
    // These two totals enter the print as finished texts in captions, apart from the data rows.
    if (form == Form::SixColumn) {
        layout.setCaption(u"OBLbl", TrialBalance::balanceText(model.openingTotal()));
        layout.setCaption(u"CBLbl", TrialBalance::balanceText(model.closingTotal()));
    }
    report.data = model.printRows(form);
}

} // namespace kavri::reports
