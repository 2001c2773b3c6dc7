/*
 * Two windows that turn a choice of dates into a printed statement. The checked radio button
 * decides which date pickers are enabled, request() reads the controls into the model's request,
 * and print() has the model build the statement before a shared helper puts its heading and rows
 * into the named layout. Each window owns one model and builds it anew at every print(), so the
 * heading and rows must be read after a build that was not refused. Both windows share the same
 * arrangement of title, options and View button.
 */
#include "reports/ledgers/statementwindows.h"

#include "layouts/layouts.h"
#include "platform/core/clock.h"
#include "platform/ui/messages.h"
#include "reports/common/filters.h"
#include "reports/common/reportprint.h"
#include "reports/common/reportwindow.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kavri::reports {

namespace {

// The print of a statement: the business, the heading line, the amounts'
// caption in the currency and who prints it, over the statement's rows.
report::Report statementPrint(const shell::AppState& state, const QString& layout, const QString& dateField,
                              const QString& dateLine, const db::RowSet& rows)
{
    // The layout has to be loaded first, as the headings and captions are written into the loaded
    // copy and not into the model's rows.
    report::Report print = layouts::load(QStringLiteral("ledgers"), layout);
    reportHeadings(print.layout, state);
    print.layout.setCaption(dateField, dateLine);
    // The caption names the currency of the signed-in state: a CurrencyCode of USD gives "Amount
    // USD".
    print.layout.setCaption(u"Ttl", QStringLiteral("Amount ") + state.CurrencyCode);
    print.data = rows;
    return print;
}

// The title over the options, the View button under them.
void layOut(QDialog* window, QLabel* title, QGridLayout* options, QPushButton* view)
{
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addLayout(options);
    layout->addWidget(view, 0, Qt::AlignRight);
    // SetFixedSize holds the window at the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The id given here is what idClicked passes to Period_Click, so it has to equal the button's
// index in Period.
QRadioButton* option(const QString& caption, QButtonGroup* group, int id, QWidget* parent)
{
    auto* b = new QRadioButton(caption, parent);
    group->addButton(b, id);
    return b;
}

} // namespace

BalanceSheet::BalanceSheet(shell::Session& session, QWidget* parent)
    : PrintDialog(session, QStringLiteral("Balance Sheet"), parent), model_(session.db, session.state)
{
    Title = titleLabel(QStringLiteral("Balance Sheet"));
    auto* periods = new QButtonGroup(this);
    Period[0] = option(QStringLiteral("&To date"), periods, 0, this);
    Period[1] = option(QStringLiteral("On &Date"), periods, 1, this);
    DateOn = datePicker(this);
    PreviewBttn = new QPushButton(QStringLiteral("View"), this);
    PreviewBttn->setToolTip(QStringLiteral("Preview Balance Sheet"));
    auto* options = new QGridLayout;
    options->addWidget(Period[0], 0, 0);
    options->addWidget(Period[1], 1, 0);
    options->addWidget(DateOn, 1, 1);
    layOut(this, Title, options, PreviewBttn);

    connect(periods, &QButtonGroup::idClicked, this, &BalanceSheet::Period_Click);
    connect(PreviewBttn, &QPushButton::clicked, this, &BalanceSheet::PreviewBttn_Click);

    // Form_Load: today inside the year, else the year's last day.
    DateOn->setDate(reportDay(session.state, kavri::today()));
    // setChecked does not raise idClicked, which answers clicks only, so Period_Click is called by
    // hand to bring DateOn into its disabled starting state.
    Period[0]->setChecked(true);
    Period_Click(0);
}

void BalanceSheet::Period_Click(int index)
{
    // A disabled picker keeps its date, so going back to "On &Date" finds the day chosen before.
    DateOn->setEnabled(index == 1);
}

BalanceSheetModel::Request BalanceSheet::request() const
{
    // The date is sent with either period; the model works out its own cut-off for ToDate.
    return {Period[1]->isChecked() ? BalanceSheetModel::Period::OnDate : BalanceSheetModel::Period::ToDate,
            DateOn->date()};
}

std::optional<report::Report> BalanceSheet::print()
{
    // The model is built before dateLine() and rows() are read below; on a refusal they are not
    // used and the caller gets no report.
    if (session_.messages.refused(model_.build(request(), kavri::today()), PreviewBttn))
        return std::nullopt;
    return statementPrint(session_.state, QStringLiteral("BalSheet"), QStringLiteral("BSDate"), model_.dateLine(),
                          model_.rows());
}

// The same pattern as the balance sheet, with three periods and a picker for each of their dates.
IncomeStatement::IncomeStatement(shell::Session& session, QWidget* parent)
    : PrintDialog(session, QStringLiteral("Income Statement"), parent), model_(session.db, session.state)
{
    Title = titleLabel(QStringLiteral("Income Statement"));
    auto* periods = new QButtonGroup(this);
    Period[0] = option(QStringLiteral("To &date"), periods, 0, this);
    Period[1] = option(QStringLiteral("&Upto"), periods, 1, this);
    Period[2] = option(QStringLiteral("For Period &From"), periods, 2, this);
    DateUpto = datePicker(this);
    DateFrom = datePicker(this);
    DateTo = datePicker(this);
    PreviewBttn = new QPushButton(QStringLiteral("View"), this);
    PreviewBttn->setToolTip(QStringLiteral("Preview Income Statement"));
    auto* options = new QGridLayout;
    options->addWidget(Period[0], 0, 0);
    options->addWidget(Period[1], 1, 0);
    options->addWidget(DateUpto, 1, 1);
    options->addWidget(Period[2], 2, 0);
    options->addWidget(DateFrom, 2, 1);
    options->addWidget(new QLabel(QStringLiteral("To"), this), 2, 2);
    options->addWidget(DateTo, 2, 3);
    layOut(this, Title, options, PreviewBttn);

    connect(periods, &QButtonGroup::idClicked, this, &IncomeStatement::Period_Click);
    connect(PreviewBttn, &QPushButton::clicked, this, &IncomeStatement::PreviewBttn_Click);

    // Form_Load: today in all three inside the year, else the whole year.
    const reports::Period proposed = proposedPeriod(session.state, kavri::today());
    // Both "&Upto" and the period's end take the last day of the proposal, so outside the year
    // they start on the year's last day while DateFrom starts on its first.
    DateUpto->setDate(proposed.to);
    DateFrom->setDate(proposed.from);
    DateTo->setDate(proposed.to);
    Period[0]->setChecked(true);
    Period_Click(0);
}

void IncomeStatement::Period_Click(int index)
{
    // Index 0 matches neither test and leaves all three pickers disabled; index 2 opens both ends
    // of the period together.
    DateUpto->setEnabled(index == 1);
    DateFrom->setEnabled(index == 2);
    DateTo->setEnabled(index == 2);
}

IncomeStatementModel::Request IncomeStatement::request() const
{
    IncomeStatementModel::Request r;
    // ToDate is the fallback, so a request always carries a valid period even if no button is
    // checked.
    r.period = Period[1]->isChecked()   ? IncomeStatementModel::Period::Upto
               : Period[2]->isChecked() ? IncomeStatementModel::Period::FromTo
                                        : IncomeStatementModel::Period::ToDate;
    // All three dates are filled in whatever the period; the period tells the model which of them
    // count.
    r.upto = DateUpto->date();
    r.from = DateFrom->date();
    r.to = DateTo->date();
    return r;
}

std::optional<report::Report> IncomeStatement::print()
{
    // As in the balance sheet, the build comes first and a refusal ends without a report.
    if (session_.messages.refused(model_.build(request(), kavri::today()), PreviewBttn))
        return std::nullopt;
    return statementPrint(session_.state, QStringLiteral("IncStatement"), QStringLiteral("PLSDate"), model_.dateLine(),
                          model_.rows());
}

} // namespace kavri::reports
