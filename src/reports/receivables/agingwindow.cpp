#include "reports/receivables/agingwindow.h"

#include "platform/core/clock.h"
#include "platform/core/format.h"
#include "platform/ui/messages.h"
#include "reports/common/partypicker.h"
#include "reports/common/reportlayout.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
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

} // namespace

AgingWindow::AgingWindow(shell::Session& session, Side side, QWidget* parent)
    : ReportWindow(session, titleOf(side), parent), model_(session.db, session.state, side),
      grids_{ReportTableModel(Ageing::columns(side, Ageing::Scheme::TenDays)),
             ReportTableModel(Ageing::columns(side, Ageing::Scheme::ThirtyDays))}
{
    const bool receivables = side == Side::Receivables;
    Title = titleLabel(titleOf(side));
    auto* filters = new QWidget(this);
    auto* rows = new QGridLayout(filters);
    rows->setContentsMargins(0, 0, 0, 0);
    AllOpt = new QRadioButton(receivables ? QStringLiteral("All Customers") : QStringLiteral("All Vendors"), filters);
    SelectOpt = new QRadioButton(receivables ? QStringLiteral("Select Customer") : QStringLiteral("Select Vendor"), filters);
    // Each pair of options in a group of its own: checking a days gap
    // never unchecks the party option.
    auto* parties = new QButtonGroup(this);
    parties->addButton(AllOpt);
    parties->addButton(SelectOpt);
    AllOpt->setChecked(true);
    picker_ = std::make_unique<PartyPicker>(session, accounts::LookupClass::Parties, filters);
    ACodeTxt = picker_->ACodeTxt;
    Acc = picker_->Acc;
    ACodeTxt->setFixedWidth(pixels(1680));
    Acc->setMinimumWidth(pixels(4815));
    rows->addWidget(AllOpt, 0, 0);
    rows->addWidget(SelectOpt, 0, 1);
    rows->addWidget(ACodeTxt, 0, 2);
    rows->addWidget(Acc, 0, 3);
    if (receivables) {
        SelectionOpt1 = new QCheckBox(QStringLiteral("Employee"), filters);
        EmployeeList = choiceList(filters);
        EmployeeList->setObjectName(QStringLiteral("EmployeeList"));
        const db::RowSet employees = choiceRows(session.db, FilterKind::Employee);
        for (int i = 0; i < employees.count(); ++i)
            EmployeeList->addItem(employees.value(i, u"Shown").toString(), employees.value(i, u"Kept"));
        EmployeeList->setCurrentIndex(-1);
        rows->addWidget(SelectionOpt1, 1, 1);
        rows->addWidget(EmployeeList, 1, 2, 1, 2);
        connect(SelectionOpt1, &QCheckBox::clicked, this, &AgingWindow::SelectionOpt_Click);
    }
    auto* gaps = new QButtonGroup(this);
    GapOpt[0] = new QRadioButton(QStringLiteral("Days Gap (0-10, 11-20, 21-30 and Above 30 Days)"), filters);
    GapOpt[1] = new QRadioButton(QStringLiteral("Days Gap (0-30, 31-60, 61-90 and Above 90 Days)"), filters);
    GapOpt[0]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        gaps->addButton(GapOpt[i], i);
        rows->addWidget(GapOpt[i], 2 + i, 0, 1, 4);
        connect(GapOpt[i], &QRadioButton::clicked, this, &AgingWindow::AgingGapOptClick);
    }
    rows->setColumnStretch(3, 1);
    ViewBttn = commandButton(QStringLiteral("Display"), QStringLiteral("View Aging"));
    PrintBttn = commandButton(QStringLiteral("Print"), QStringLiteral("Print Aging"));
    Grid = grid(grids_[0]);
    Grid30 = grid(grids_[1]);
    TtlLbl = new QLabel(QStringLiteral("Totals ") + session.state.CurrencyCode, this);
    for (int s = 0; s < 2; ++s) {
        strips_[s] = new TotalsStrip(grids_[s].reportColumns(), s == 0 ? TtlLbl : new QLabel(TtlLbl->text(), this), this);
        for (int b = 0; b < 4; ++b)
            T[1 + 4 * s + b] = strips_[s]->place(6 + b, 6 + b);
        (s == 0 ? T[9] : T9Thirty) = strips_[s]->place(10, 10);
    }
    layOutReport(this, Title, filters, {ViewBttn, PrintBttn}, {Grid, Grid30, strips_[0], strips_[1]});
    connect(AllOpt, &QRadioButton::clicked, this, &AgingWindow::AgingPartyOptClick);
    connect(SelectOpt, &QRadioButton::clicked, this, &AgingWindow::AgingPartyOptClick);
    connect(ViewBttn, &QPushButton::clicked, this, &AgingWindow::ViewBttn_Click);
    connect(PrintBttn, &QPushButton::clicked, this, &AgingWindow::PrintBttn_Click);

    // Form_Load: all parties, the 10-day scheme, the ageing shown.
    AgingPartyOptClick();
    if (SelectionOpt1)
        SelectionOpt_Click();
    AgingGapOptClick();
    runCommand(Command::Display);
}

AgingWindow::~AgingWindow() = default;

Ageing::Scheme AgingWindow::scheme() const
{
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
    const bool thirty = scheme() == Ageing::Scheme::ThirtyDays;
    Grid->setVisible(!thirty);
    strips_[0]->setVisible(!thirty);
    Grid30->setVisible(thirty);
    strips_[1]->setVisible(thirty);
}

ReportTableModel& AgingWindow::shownGrid()
{
    return grids_[scheme() == Ageing::Scheme::ThirtyDays];
}

TotalsStrip* AgingWindow::shownTotals()
{
    return strips_[scheme() == Ageing::Scheme::ThirtyDays];
}

bool AgingWindow::check(Command command)
{
    const bool print = command == Command::Print;
    const bool receivables = model_.side() == Side::Receivables;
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
    return true;
}

bool AgingWindow::refresh(Command)
{
    Ageing::Request request;
    if (SelectOpt->isChecked())
        request.party = picker_->code();
    if (SelectionOpt1 && SelectionOpt1->isChecked())
        request.employee = chosenId(EmployeeList);
    // The days count to today, also outside the signed-in year.
    request.day = kavri::today();
    for (ReportTableModel& g : grids_)
        g.setSource(nullptr);
    model_.show(request);
    rows_ = HeldRows(model_.rows());
    for (ReportTableModel& g : grids_)
        g.setSource(&rows_);
    const QStringList fields = Ageing::buckets(Ageing::Scheme::TenDays) + Ageing::buckets(Ageing::Scheme::ThirtyDays);
    for (int i = 0; i < fields.size(); ++i)
        T[1 + i]->setText(fmt::number(model_.total(fields[i]), QStringLiteral("0.00")));
    T[9]->setText(fmt::number(model_.total(u"BalAmt"), QStringLiteral("0.00")));
    T9Thirty->setText(T[9]->text());
    return true;
}

std::optional<report::Report> AgingWindow::print(Progress& progress)
{
    const Ageing::Scheme s = scheme();
    const bool thirty = s == Ageing::Scheme::ThirtyDays;
    const QList<Column>& columns = grids_[thirty].reportColumns();
    db::RowSet rows = printRows(columns, rows_, progress);
    if (!rows.isOpen())
        return std::nullopt;
    // The invoice number: the document's, or the vendor's own.
    const auto invoiceNumber = [this](report::Layout& layout) {
        if (model_.side() == Side::Payables)
            layout.control(u"InvNo").column = QStringLiteral("VendorInvNo");
    };
    report::Report printed = startedPrint(thirty ? QStringLiteral("AgingReport30") : QStringLiteral("AgingReport10"),
                                          session_.state, columns, std::move(rows), {}, invoiceNumber);
    report::Layout& layout = printed.layout;
    layout.title = windowTitle();
    layout.setCaption(u"ReportLabel", windowTitle());
    layout.setCaption(u"TLbl", QStringLiteral("Totals  ") + session_.state.CurrencyCode);
    for (int b = 0; b < 4; ++b)
        layout.setCaption(QStringLiteral("T%1").arg(b + 1),
                          fmt::number(model_.total(Ageing::buckets(s)[b]), QStringLiteral("#,##0.00; (#,##0.00)")));
    return printed;
}

} // namespace kavri::reports
