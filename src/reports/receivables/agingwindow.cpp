/*
 * Shows the ageing of receivables or payables in two grids that share one place, one for each
 * bucket scheme, with the options that narrow it. The base window owns the 10-day grid and its
 * totals; this class adds the 30-day pair and shows one or the other as the days-gap option
 * changes. A refresh turns the options into a request, lets the base window read the rows, and
 * gives those same rows to the 30-day grid. The print follows the scheme stored in the list, which
 * AgingGapOptClick() keeps in step with the option.
 */
#include "reports/receivables/agingwindow.h"

#include "platform/core/clock.h"
#include "platform/core/format.h"
#include "platform/ui/messages.h"
#include "reports/common/partypicker.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace kavri::reports {

namespace {

QString titleOf(Side side)
{
    return side == Side::Receivables ? QStringLiteral("Accounts Receivables Aging")
                                     : QStringLiteral("Accounts Payables Aging");
}

ListShape shapeOf(Side side, const QString& currency)
{
    ListShape shape{titleOf(side)};
    shape.layoutArea = QStringLiteral("receivables");
    shape.tips = {QStringLiteral("View Aging"), QStringLiteral("Print Aging")};
    shape.totalsCaption = QStringLiteral("Totals ") + currency;
    shape.currencyCaptions = {{QStringLiteral("TLbl"), QStringLiteral("Totals  ")}};
    // The constructor of AgingWindow runs the first display itself, once its own controls exist.
    shape.displayOnOpen = false;
    return shape;
}

} // namespace

// The list's own columns are the 10-day ones; the member model thirty_ presents the same rows with
// the 30-day columns.
AgingWindow::AgingWindow(shell::Session& session, Side side, QWidget* parent)
    : ListWindow(session, std::make_unique<AgeingList>(session.db, session.state, side),
                 shapeOf(side, session.state.CurrencyCode), parent),
      thirty_(Ageing::columns(side, Ageing::Scheme::ThirtyDays), this)
{
    Title = Label5;
    Grid = DetailGrid;
    TtlLbl = TotLbl;
    // T is numbered from 1: T1 to T4 and T9 are the base window's boxes, T5 to T8 come from
    // addThirtyDays().
    for (int b = 0; b < 4; ++b)
        T[1 + b] = totalBox(Ageing::buckets(Ageing::Scheme::TenDays)[b]);
    T[9] = totalBox(u"BalAmt");
    // Both calls must come before the handlers below: scheme() reads the GapOpt buttons made here,
    // and AgingGapOptClick() shows or hides the grid and strip made by addThirtyDays(), which also
    // copies the text of TtlLbl set above.
    chooseParties(side == Side::Receivables);
    addThirtyDays();
    connect(AllOpt, &QRadioButton::clicked, this, &AgingWindow::AgingPartyOptClick);
    connect(SelectOpt, &QRadioButton::clicked, this, &AgingWindow::AgingPartyOptClick);

    // Form_Load: all parties, the 10-day scheme, the ageing shown.
    AgingPartyOptClick();
    // Null on the payables side, which has no employee choice.
    if (SelectionOpt1)
        SelectionOpt_Click();
    AgingGapOptClick();
    // Last, because refresh() reads the options and writes the total boxes of both schemes.
    runCommand(Command::Display);
}

AgingWindow::~AgingWindow() = default;

// The parties (all or one), the employee of the receivables, the schemes.
void AgingWindow::chooseParties(bool receivables)
{
    auto* rows = new QGridLayout;
    AllOpt = new QRadioButton(receivables ? QStringLiteral("All Customers") : QStringLiteral("All Vendors"), this);
    SelectOpt = new QRadioButton(receivables ? QStringLiteral("Select Customer") : QStringLiteral("Select Vendor"), this);
    // Each pair of options in a group of its own: checking a days gap
    // never unchecks the party option.
    auto* parties = new QButtonGroup(this);
    parties->addButton(AllOpt);
    parties->addButton(SelectOpt);
    AllOpt->setChecked(true);
    // The picker owns the logic of the code and name boxes; ACodeTxt and Acc are just pointers to
    // its widgets, placed in this window's grid.
    picker_ = std::make_unique<PartyPicker>(session_, accounts::LookupClass::Parties, this);
    ACodeTxt = picker_->ACodeTxt;
    Acc = picker_->Acc;
    ACodeTxt->setFixedWidth(pixels(1680));
    Acc->setMinimumWidth(pixels(4815));
    rows->addWidget(AllOpt, 0, 0);
    rows->addWidget(SelectOpt, 0, 1);
    rows->addWidget(ACodeTxt, 0, 2);
    rows->addWidget(Acc, 0, 3);
    // SelectionOpt1 and EmployeeList are created together or not at all, so a test of
    // SelectionOpt1 for null also guards EmployeeList elsewhere in the class.
    if (receivables) {
        SelectionOpt1 = new QCheckBox(QStringLiteral("Employee"), this);
        EmployeeList = choiceList(this);
        EmployeeList->setObjectName(QStringLiteral("EmployeeList"));
        fillChoices(session_, EmployeeList, FilterKind::Employee);
        rows->addWidget(SelectionOpt1, 1, 1);
        rows->addWidget(EmployeeList, 1, 2, 1, 2);
        connect(SelectionOpt1, &QCheckBox::clicked, this, &AgingWindow::SelectionOpt_Click);
    }
    auto* gaps = new QButtonGroup(this);
    GapOpt[0] = new QRadioButton(QStringLiteral("Days Gap (0-10, 11-20, 21-30 and Above 30 Days)"), this);
    GapOpt[1] = new QRadioButton(QStringLiteral("Days Gap (0-30, 31-60, 61-90 and Above 90 Days)"), this);
    GapOpt[0]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        gaps->addButton(GapOpt[i], i);
        rows->addWidget(GapOpt[i], 2 + i, 0, 1, 4);
        connect(GapOpt[i], &QRadioButton::clicked, this, &AgingWindow::AgingGapOptClick);
    }
    // Spare width goes to the column of the party's name.
    rows->setColumnStretch(3, 1);
    addAboveFilters(rows);
}

// The 30-day grid and its totals, in the 10-day grid's place when chosen.
void AgingWindow::addThirtyDays()
{
    Grid30 = grid(thirty_);
    thirtyTotals_ = new TotalsStrip(thirty_.reportColumns(), new QLabel(TtlLbl->text(), this), this);
    // The 30-day columns have the same layout as the 10-day ones, so the buckets stand at 6 to 9
    // and the balance at 10 here too.
    for (int b = 0; b < 4; ++b)
        T[5 + b] = thirtyTotals_->place(6 + b, 6 + b);
    T9Thirty = thirtyTotals_->place(10, 10);
    addBelow({Grid30, thirtyTotals_});
    // The cast relies on the window's layout being a box layout. The stretch lets the 30-day grid
    // take the free height when it is visible.
    static_cast<QBoxLayout*>(layout())->setStretchFactor(Grid30, 1);
}

Ageing::Scheme AgingWindow::scheme() const
{
    // The button is the source of the scheme; the list holds a copy for the print.
    return GapOpt[1]->isChecked() ? Ageing::Scheme::ThirtyDays : Ageing::Scheme::TenDays;
}

void AgingWindow::AgingPartyOptClick()
{
    picker_->setEnabled(SelectOpt->isChecked());
}

void AgingWindow::SelectionOpt_Click()
{
    EmployeeList->setEnabled(SelectionOpt1->isChecked());
}

void AgingWindow::AgingGapOptClick()
{
    // No query is run: the rows and totals of both schemes are already loaded, so the switch is a
    // matter of visibility. The base version of shownTotals() is named explicitly because the
    // override returns the 30-day strip when that scheme is chosen, and the 10-day strip would
    // then never be hidden.
    const bool thirty = scheme() == Ageing::Scheme::ThirtyDays;
    list().setScheme(scheme());
    Grid->setVisible(!thirty);
    ListWindow::shownTotals()->setVisible(!thirty);
    Grid30->setVisible(thirty);
    thirtyTotals_->setVisible(thirty);
}

ReportTableModel& AgingWindow::shownGrid()
{
    // Follows the option, so callers of the base interface get the grid that is visible.
    return scheme() == Ageing::Scheme::ThirtyDays ? thirty_ : ListWindow::shownGrid();
}

TotalsStrip* AgingWindow::shownTotals()
{
    return scheme() == Ageing::Scheme::ThirtyDays ? thirtyTotals_ : ListWindow::shownTotals();
}

bool AgingWindow::check(Command command)
{
    const bool print = command == Command::Print;
    const bool receivables = ageing().side() == Side::Receivables;
    // The party is tested before the employee, and each just when its option is on; print and view
    // differ in wording alone. refresh() takes the picker's code without repeating this test.
    if (SelectOpt->isChecked() && !picker_->chosen()) {
        const QString party = receivables ? QStringLiteral("customer") : QStringLiteral("vendor");
        return !session_.messages.refused(
            Failure{receivables ? QStringLiteral("Select Customer") : QStringLiteral("Select Vendor"),
                    QStringLiteral("Select a valid %1 to %2 aging.").arg(party, print ? QStringLiteral("print") : QStringLiteral("view"))},
            ACodeTxt);
    }
    if (SelectionOpt1 && SelectionOpt1->isChecked() && !chosenId(EmployeeList))
        return !session_.messages.refused(
            Failure{QStringLiteral("Select Employee"), print ? QStringLiteral("Select a valid employee to print report")
                                                             : QStringLiteral("Select a valid employee to view report")},
            EmployeeList);
    return ListWindow::check(command);
}

bool AgingWindow::refresh(Command command)
{
    // A party or employee left unset adds no condition to the query, so a code still in a disabled
    // box has no effect.
    Ageing::Request request;
    if (SelectOpt->isChecked())
        request.party = picker_->code();
    if (SelectionOpt1 && SelectionOpt1->isChecked())
        request.employee = chosenId(EmployeeList);
    // The days count to today, also outside the signed-in year.
    request.day = kavri::today();
    // Must precede the base refresh, since AgeingList::read() uses the stored request.
    list().setRequest(request);
    bool shown = false;
    // The base refresh runs inside the reload of the 30-day model, so that this model takes up the
    // rows just read instead of querying again. The result of the base refresh is carried out
    // through shown.
    thirty_.reload([&] {
        shown = ListWindow::refresh(command);
        return &list().rows();
    });
    const QStringList& buckets = Ageing::buckets(Ageing::Scheme::ThirtyDays);
    // AgeingList::totalBoxes() names the 10-day boxes alone, so the 30-day ones are filled here.
    // The total of the balances is the same in both schemes and is copied from T9.
    for (int b = 0; b < 4; ++b)
        T[5 + b]->setText(list().totalText(buckets[b]));
    T9Thirty->setText(T[9]->text());
    return shown;
}

QString AgingWindow::layoutName() const
{
    return list().scheme() == Ageing::Scheme::ThirtyDays ? QStringLiteral("AgingReport30")
                                                          : QStringLiteral("AgingReport10");
}

void AgingWindow::beforePrint(report::Layout& layout)
{
    // The invoice number: the document's, or the vendor's own.
    if (ageing().side() == Side::Payables)
        layout.control(u"InvNo").column = QStringLiteral("VendorInvNo");
}

// The print has four bucket captions, T1 to T4, for either scheme: with 30 days chosen, T1 holds
// the total of 030Days, which the window shows in T5.
void AgingWindow::afterPrint(report::Report& printed)
{
    report::Layout& layout = printed.layout;
    layout.title = windowTitle();
    layout.setCaption(u"ReportLabel", windowTitle());
    const QStringList& buckets = Ageing::buckets(list().scheme());
    for (int b = 0; b < 4; ++b)
        layout.setCaption(QStringLiteral("T%1").arg(b + 1),
                          fmt::number(ageing().total(buckets[b]), QStringLiteral("#,##0.00; (#,##0.00)")));
}

} // namespace kavri::reports
