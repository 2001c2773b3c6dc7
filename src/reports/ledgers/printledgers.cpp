/*
 * Lets the user choose accounts and dates and turns the choice into a printed report of many
 * ledgers. The constructor builds the controls, reads the main types and starts a short timer,
 * after which the choices take the place of the waiting labels. The click handlers enable the
 * boxes that belong to the chosen option, and request() gathers the controls into one value.
 * print() has that value checked, then accountLedgersPrint loads the layout and LedgerReportInit
 * fills it. The report draws its rows from the dialog's own model_, so the dialog must outlive the
 * reading of the report's batches.
 */
#include "reports/ledgers/printledgers.h"

#include "accounts/codelookup.h"
#include "layouts/layouts.h"
#include "platform/core/clock.h"
#include "platform/db/dberror.h"
#include "platform/ui/messages.h"
#include "reports/common/filters.h"
#include "reports/common/reportwindow.h"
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
#include <QTimer>
#include <QVBoxLayout>

namespace kavri::reports {

PrintLedgers::PrintLedgers(shell::Session& session, QWidget* parent)
    : PrintDialog(session, QStringLiteral("Print Accounts Ledgers"), parent), model_(session.db, session.state)
{
    WaitLbl = new QLabel(QStringLiteral("Updating Ledgers, Please Wait ......"), this);
    WaitLbl2 = new QLabel(QStringLiteral("(This may take a few minutes.)"), this);
    LFrame = new QFrame(this);
    // Each button's id in the group equals its index in LedgerOpt, so LedgerOpt_Click receives 0,
    // 1 or 2 and can test the number directly.
    auto* choices = new QButtonGroup(this);
    const QString captions[] = {QStringLiteral("All Accounts"), QStringLiteral("Main Account Type"), QStringLiteral("Range")};
    for (int i = 0; i < 3; ++i) {
        LedgerOpt[i] = new QRadioButton(captions[i], LFrame);
        choices->addButton(LedgerOpt[i], i);
    }
    MainList = choiceList(LFrame);
    SubTypeOpt = new QCheckBox(QStringLiteral("Sub Type"), LFrame);
    SubList = choiceList(LFrame);
    CodeFrom = codeBox(LFrame);
    AccFrom = lockedBox(LFrame);
    CodeTo = codeBox(LFrame);
    AccTo = lockedBox(LFrame);
    PeriodOpt = new QCheckBox(QStringLiteral("For Period From"), LFrame);
    LedgerDt[0] = datePicker(LFrame);
    LedgerDt[1] = datePicker(LFrame);
    NewPageOpt = new QCheckBox(QStringLiteral("Start Printing of Every Ledger on New Page"), LFrame);
    PrintBttn = new QPushButton(QStringLiteral("Print"), LFrame);
    PrintBttn->setToolTip(QStringLiteral("Print Ledger"));
    // Both lookups take the boxes as they are built, so they come after CodeFrom to AccTo.
    // request() later depends on the name boxes: an empty one means that its code names no
    // account.
    fromLookup_ = new accounts::CodeLookup(session.db, session.state, accounts::LookupClass::AllAccounts,
                                           CodeFrom, AccFrom, this);
    toLookup_ = new accounts::CodeLookup(session.db, session.state, accounts::LookupClass::AllAccounts,
                                         CodeTo, AccTo, this);
    layOut();

    // These signals come from the user's own clicks and not from setChecked or setCurrentIndex.
    // Code that changes a control therefore has to call the handler itself, as the end of this
    // constructor does.
    connect(choices, &QButtonGroup::idClicked, this, &PrintLedgers::LedgerOpt_Click);
    connect(MainList, &QComboBox::activated, this, &PrintLedgers::MainList_Click);
    connect(SubTypeOpt, &QCheckBox::clicked, this, &PrintLedgers::SubTypeOpt_Click);
    connect(PeriodOpt, &QCheckBox::clicked, this, &PrintLedgers::PeriodOpt_Click);
    connect(PrintBttn, &QPushButton::clicked, this, &PrintLedgers::PrintBttn_Click);

    // Form_Load: the main types, the period proposed, "All Accounts"; the
    // choices wait for the balance update.
    try {
        // A failed read is shown and the dialog still opens, with the main types it could not read
        // left out; all accounts or a range of codes can still be chosen.
        const db::RowSet types = TrialBalance(session.db, session.state).mainTypes();
        for (int i = 0; i < types.count(); ++i)
            MainList->addItem(types.value(i, u"MainType").toString(), types.value(i, u"TypeID"));
    } catch (const db::DbError& e) {
        session.messages.show(Failure{windowTitle(), db::plainWords(e)});
    }
    const Period proposed = proposedPeriod(session.state, kavri::today());
    LedgerDt[0]->setDate(proposed.from);
    LedgerDt[1]->setDate(proposed.to);
    LedgerOpt[0]->setChecked(true);
    // setChecked does not emit idClicked, so the handler runs by hand to disable the boxes of the
    // other options. It also unselects any main type that Qt made current while the list was
    // filled.
    LedgerOpt_Click(0);
    PeriodOpt_Click();
    LFrame->hide();
    // The delay of 200 ms lets the event loop paint the waiting labels before Timer1_Timer swaps
    // them for the frame.
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, &PrintLedgers::Timer1_Timer);
    Timer1->start();
}

PrintLedgers::~PrintLedgers() = default;

void PrintLedgers::layOut()
{
    auto* grid = new QGridLayout(LFrame);
    grid->addWidget(LedgerOpt[0], 0, 0);
    grid->addWidget(LedgerOpt[1], 1, 0);
    auto* types = new QHBoxLayout;
    MainList->setMinimumWidth(pixels(3600));
    types->addWidget(MainList, 1);
    types->addWidget(SubTypeOpt);
    SubList->setMinimumWidth(pixels(2880));
    types->addWidget(SubList, 1);
    grid->addLayout(types, 1, 1);
    grid->addWidget(LedgerOpt[2], 2, 0);
    auto* range = new QHBoxLayout;
    for (QLineEdit* code : {CodeFrom, CodeTo})
        code->setFixedWidth(pixels(1320));
    range->addWidget(CodeFrom);
    range->addWidget(AccFrom, 1);
    range->addWidget(new QLabel(QStringLiteral("To"), LFrame));
    range->addWidget(CodeTo);
    range->addWidget(AccTo, 1);
    grid->addLayout(range, 2, 1);
    auto* dates = new QHBoxLayout;
    dates->addWidget(PeriodOpt);
    dates->addWidget(LedgerDt[0]);
    dates->addWidget(new QLabel(QStringLiteral("To"), LFrame));
    dates->addWidget(LedgerDt[1]);
    dates->addStretch();
    grid->addLayout(dates, 3, 0, 1, 2);
    auto* last = new QHBoxLayout;
    last->addWidget(NewPageOpt);
    last->addStretch();
    last->addWidget(PrintBttn);
    grid->addLayout(last, 4, 0, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(WaitLbl, 0, Qt::AlignHCenter);
    layout->addWidget(WaitLbl2, 0, Qt::AlignHCenter);
    layout->addWidget(LFrame);
    resize(pixels(9000), sizeHint().height());

    // Without this the Tab key would follow the order of creation, where the three option buttons
    // come before the lists and boxes that belong to them. setTabOrder links two widgets at a
    // time, so the loop starts at 1 and joins each widget to the one before it.
    QWidget* order[] = {LedgerOpt[0], LedgerOpt[1], MainList, SubTypeOpt, SubList, LedgerOpt[2], CodeFrom, AccFrom,
                        CodeTo, AccTo, PeriodOpt, LedgerDt[0], LedgerDt[1], NewPageOpt, PrintBttn};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Runs from the timer or straight from print(), whichever comes first. Stopping the timer leaves
// no later timeout after a direct call, and updated_ makes a second call do nothing, so the focus
// is not moved again.
void PrintLedgers::Timer1_Timer()
{
    Timer1->stop();
    if (updated_)
        return;
    updated_ = true;
    WaitLbl->hide();
    WaitLbl2->hide();
    LFrame->show();
    // The focus is set after the frame is shown, since a button in a hidden frame cannot take it
    // yet.
    LedgerOpt[0]->setFocus();
}

// Removes the choice but keeps the entries: the main types are read just once, in the constructor,
// and must still be there when their option is chosen again.
void PrintLedgers::clearList(QComboBox* list)
{
    list->setCurrentIndex(-1);
    list->clearEditText();
}

void PrintLedgers::LedgerOpt_Click(int index)
{
    const bool types = index == 1;
    MainList->setEnabled(types);
    SubTypeOpt->setEnabled(types);
    SubList->setEnabled(false);
    // Setting the tick by code does not run SubTypeOpt_Click, which is why SubList is disabled
    // separately above.
    if (!types) {
        clearList(MainList);
        SubTypeOpt->setChecked(false);
        clearList(SubList);
    }
    // The range boxes are disabled but not emptied, so request() may still carry codes under
    // another option; its selection field tells which option was chosen.
    for (QLineEdit* box : {CodeFrom, AccFrom, CodeTo, AccTo})
        box->setEnabled(index == 2);
}

void PrintLedgers::MainList_Click()
{
    if (const std::optional<qint64> type = chosenId(MainList)) {
        // The old entries go before the query runs, so a failed read leaves no sub types of
        // another main type to choose from.
        SubList->clear();
        try {
            const db::RowSet subs = TrialBalance(session_.db, session_.state).subTypes(*type);
            for (int i = 0; i < subs.count(); ++i)
                SubList->addItem(subs.value(i, u"L2AccName").toString(), subs.value(i, u"Level2ID"));
        } catch (const db::DbError& e) {
            session_.messages.show(Failure{windowTitle(), db::plainWords(e)});
        }
    }
    // Qt may make the first entry current when an empty list is filled. Clearing it here means
    // that a sub type is chosen by the user and not by default.
    clearList(SubList);
}

void PrintLedgers::SubTypeOpt_Click()
{
    SubList->setEnabled(SubTypeOpt->isChecked());
}

void PrintLedgers::PeriodOpt_Click()
{
    LedgerDt[0]->setEnabled(PeriodOpt->isChecked());
    LedgerDt[1]->setEnabled(PeriodOpt->isChecked());
}

// Copies the controls as they stand, without judging them; ManyLedgers::check does that. All
// Accounts needs no branch because it is the default of Request::selection.
ManyLedgers::Request PrintLedgers::request() const
{
    ManyLedgers::Request r;
    if (LedgerOpt[1]->isChecked())
        r.selection = SubTypeOpt->isChecked() ? ManyLedgers::Selection::SubType : ManyLedgers::Selection::MainType;
    else if (LedgerOpt[2]->isChecked())
        r.selection = ManyLedgers::Selection::Range;
    r.mainType = chosenId(MainList);
    r.subType = chosenId(SubList);
    // A code counts only while its name box is filled. With "1205" typed and AccFrom empty,
    // codeFrom is 0 and not 1205; text that is no number gives 0 as well.
    r.codeFrom = AccFrom->text().isEmpty() ? 0 : CodeFrom->text().toLongLong();
    r.codeTo = AccTo->text().isEmpty() ? 0 : CodeTo->text().toLongLong();
    r.period = PeriodOpt->isChecked();
    // Both dates are copied even while their pickers are disabled, because a request without a
    // period still uses the first one.
    r.from = LedgerDt[0]->date();
    r.to = LedgerDt[1]->date();
    return r;
}

std::optional<report::Report> PrintLedgers::print()
{
    const ManyLedgers::Request r = request();
    if (const auto refusal = ManyLedgers::check(r)) {
        // The array is indexed by the number of the refused control, so its order must follow the
        // enumerators of TrialBalance::Control. A new enumerator needs its widget here, or the
        // index runs past the end.
        QWidget* focus[] = {MainList, SubList, CodeFrom, CodeTo};
        session_.messages.refused(refusal->failure, focus[int(refusal->control)]);
        return std::nullopt;
    }
    // A print asked for before the timer has fired brings up the choices first.
    if (!updated_)
        Timer1_Timer();
    // Covers loading the layout and setting up the report, which includes the query for the last
    // date. The working rows are stored later, as the batches are read.
    try {
        return accountLedgersPrint(session_.state, model_, r, NewPageOpt->isChecked(), kavri::today());
    } catch (const db::DbError& e) {
        session_.messages.show(Failure{windowTitle(), db::plainWords(e)});
    }
    return std::nullopt;
}

report::Report accountLedgersPrint(const shell::AppState& state, ManyLedgers& ledgers,
                                   const ManyLedgers::Request& request, bool newPage, const QDate& today)
{
    report::Report print = layouts::load(QStringLiteral("ledgers"), QStringLiteral("AccLedgerMulti"));
    LedgerReportInit(print, state, request, newPage, today, ledgers);
    return print;
}

void LedgerReportInit(report::Report& report, const shell::AppState& state, const ManyLedgers::Request& request,
                      bool newPage, const QDate& today, ManyLedgers& ledgers)
{
    report::Layout& layout = report.layout;
    startPrint(layout, state, ManyLedgers::columns(),
               {{QStringLiteral("Lbl1"), QStringLiteral("Debit ")},
                {QStringLiteral("Lbl2"), QStringLiteral("Credit ")},
                {QStringLiteral("Lbl3"), QStringLiteral("Balance ")}});
    // The last date is queried from the book because no batch has run yet at this point and the
    // working rows of this print do not exist.
    layout.setCaption(u"DateLbl", ManyLedgers::periodLine(request, state, today, ledgers.lastDate(request)));
    for (const char16_t* broughtForward : {u"BBF1", u"BBF2", u"BBF3"})
        layout.setVisible(broughtForward, request.period);
    layout.section(u"Section3").pageBreakAfter = newPage;
    report.batches = ledgers.printBatches(request);
    // Rows arrive in code order, so the rows of one account stand together and a change of AccCode
    // starts the next ledger.
    report.groupKeys = QStringList{QStringLiteral("AccCode")};
    // Serial is null on the single row of an account without lines, which tells a row with only a
    // heading from one that carries a ledger line.
    report.detailColumn = QStringLiteral("Serial");
}

} // namespace kavri::reports
