/*
 * Shows one account's ledger in a window and turns the same ledger into a print or a sheet. A
 * refresh hands the controls' code, name and dates to `ledger_.show`, which works out the totals
 * and prepares rows that are read a page at a time. The totals line, the print and the sheet then
 * take their figures from `ledger_` rather than from the controls, so they describe the ledger
 * last shown even if the selection has been changed since.
 */
#include "reports/ledgers/accledgers.h"

#include "accounts/codelookup.h"
#include "layouts/layouts.h"
#include "platform/core/clock.h"
#include "platform/core/format.h"
#include "platform/db/dberror.h"
#include "platform/ui/messages.h"
#include "platform/ui/picklist.h"
#include "reports/common/filterpanel.h"
#include "reports/common/opendocument.h"
#include "reports/common/partypicker.h"
#include "reports/common/reportexport.h"
#include "reports/common/reportprint.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace kavri::reports {

AccLedgers::AccLedgers(shell::Session& session, QWidget* parent)
    : LedgerWindow(session,
                   {QStringLiteral("Accounts Ledgers"), QStringLiteral("Account Ledgers"), AccountLedger::columns(),
                    QStringLiteral("View Ledger"), QStringLiteral("Print Ledger"), QString(),
                    QStringLiteral("PrintLedgers"), QStringLiteral("Totals ") + session.state.CurrencyCode,
                    LineSide::Ledger},
                   parent),
      ledger_(session.db, session.state)
{
    Label5 = Heading;
    // The account, and the period its box turns on.
    auto* selection = new FilterPanel(session,
                                      {{FilterKind::Account, -1, QStringLiteral("Select Account"), {}},
                                       {FilterKind::Period, 3, QStringLiteral("Period From"), {}}},
                                      FilterPanel::Arrangement::OneRow, this);
    setPanel(selection);
    ACodeTxt = selection->ACodeTxt;
    ACodeTxt->setFixedWidth(pixels(1320));
    Acc = selection->Acc;
    // The index 3 is the number given to the Period filter above; the two have to change together.
    DateOpt = selection->SelectionOpt[3];
    LedgerDt[0] = selection->DateFrom;
    LedgerDt[1] = selection->DateTo;
    OBLbl3 = new QLabel(this);
    LedgerGrid = ledgerGrid();
    // The font is copied, changed and set back, because `font()` gives read-only access to the
    // grid's own.
    QFont italic = LedgerGrid->font();
    italic.setItalic(true);
    LedgerGrid->setFont(italic);
    // Places 4 to 7 are the positions of Debit, Credit, Balance and Status in
    // `AccountLedger::columns()`. Reordering those columns means changing these numbers, the
    // widths taken in `layOut` and the cell numbers in `ledgerWorkbook`.
    TotalDr = LedgerTotals->place(4, 4);
    TotalCr = LedgerTotals->place(5, 5);
    Balance = LedgerTotals->place(6, 6);
    Status = LedgerTotals->place(7, 7, Qt::AlignCenter);
    // Has to follow the assignments above, since the layout uses `OBLbl3` and the panel's controls
    // through the members.
    layOut(selection);

    // Form_Load: the period proposed, its pickers off until the box is
    // ticked; a ledger asked for by another window shows its account's year.
    showAsked(ACodeTxt, session.state.LedgerAccCode);
}

AccLedgers::~AccLedgers() = default;

void AccLedgers::layOut(QWidget* selection)
{
    auto* top = new QHBoxLayout;
    top->addWidget(selection, 1);

    // The brought-forward labels stand over the grid's Balance and Status columns.
    const QList<Column>& columns = AccountLedger::columns();
    auto* broughtForward = new QHBoxLayout;
    // Without spacing the label widths add up as the adjoining grid columns do.
    broughtForward->setSpacing(0);
    OBLbl1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    broughtForward->addWidget(OBLbl1);
    OBLbl2->setFixedWidth(pixels(columns[6].width));
    OBLbl2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    broughtForward->addWidget(OBLbl2);
    OBLbl3->setFixedWidth(pixels(columns[7].width));
    OBLbl3->setAlignment(Qt::AlignCenter);
    broughtForward->addWidget(OBLbl3);
    LedgerWindow::layOut(top, {}, broughtForward, {ACodeTxt, Acc, DateOpt, LedgerDt[0], LedgerDt[1]});
}

accounts::CodeLookup& AccLedgers::codeLookup()
{
    return panel()->picker()->lookup();
}

bool AccLedgers::check(Command command)
{
    // The test is on the account's name, not on the code typed. Every command but Print, the
    // export included, gets the wording for viewing.
    return !session_.messages.refused(
        AccountLedger::checkAccount(Acc->text(), command == Command::Print ? AccountLedger::Command::Print
                                                                           : AccountLedger::Command::View),
        ACodeTxt);
}

bool AccLedgers::refresh(Command)
{
    // The controls are read when the function passed here is called. Text that is not a number
    // gives code 0, and the two dates are ignored by `show` while the box is unticked. Each `show`
    // discards the previous rows object, so the pointer returned must not be used after the next
    // one.
    showLedger(codeLookup(), [this] {
        ledger_.show({ACodeTxt->text().toLongLong(), Acc->text(), DateOpt->isChecked(), LedgerDt[0]->date(),
                      LedgerDt[1]->date()});
        return &ledger_.rows();
    });
    return true;
}

void AccLedgers::showTotals()
{
    // Until a ledger has been shown every field is blank. Balances are signed, debit positive, and
    // appear as an amount plus a side: 200 brought forward, 100 debit and 450 credit close at
    // -150, shown as 150 and Credit. A ledger without lines has no closing side, even when a
    // balance was brought forward.
    const bool shown = ledger_.shown();
    OBLbl1->setText(shown ? ledger_.broughtForwardCaption() : QString());
    OBLbl2->setText(shown ? ledger_.broughtForwardAmount() : QString());
    OBLbl3->setText(shown ? ledger_.broughtForwardSide() : QString());
    TotalDr->setText(shown ? AccountLedger::amountText(ledger_.totalDebit()) : QString());
    TotalCr->setText(shown ? AccountLedger::amountText(ledger_.totalCredit()) : QString());
    Balance->setText(shown ? AccountLedger::amountText(std::fabs(ledger_.closingBalance())) : QString());
    Status->setText(shown ? ledger_.closingSide() : QString());
}

QString AccLedgers::ledgerName() const
{
    return Acc->text();
}

std::optional<report::Report> AccLedgers::ledgerReport(const QDate& today, Progress&)
{
    report::Report print = layouts::load(QStringLiteral("ledgers"), QStringLiteral("AccLedger"));
    // The batches draw on the ledger's own rows, so the print depends on `ledger_` keeping them
    // until it is laid out.
    LedgerReportInit(print, session_.state, ledger_, today, printBatches(ledger_.rows()));
    return print;
}

// The sheet of the ledger: the account and the period in blue, the headings
// in row 4, the brought-forward line in row 5, the lines from row 6, and
// after one empty row the totals as the window shows them.
std::optional<spreadsheet::Workbook> AccLedgers::ledgerWorkbook(const QDate& today, Progress& progress)
{
    const QList<Column>& columns = AccountLedger::columns();
    // Both functions capture by reference, so `reportSheet` has to call them before this method
    // returns.
    const auto totals = [&](spreadsheet::Workbook& book, int row) {
        writeTotals(book, columns, row, TtlLbl->text(),
                    {{QStringLiteral("Debit"), ledger_.totalDebit()}, {QStringLiteral("Credit"), ledger_.totalCredit()},
                     {QStringLiteral("Balance"), std::fabs(ledger_.closingBalance())}});
        book.set(row, 7, ledger_.closingSide(), boldStyle());
    };
    const auto broughtForward = [&](spreadsheet::Workbook& book, int row) {
        // What counts is whether earlier lines exist, not their balance: 500 debit and 500 credit
        // before the period still give a line, with 0.
        if (!ledger_.broughtForwardShown())
            return;
        book.set(row, 3, ledger_.broughtForwardCaption());
        book.set(row, 6, std::fabs(ledger_.broughtForward()),
                 spreadsheet::CellStyle().withFormat(columns[6].sheetFormat()));
        book.set(row, 7, ledger_.broughtForwardSide());
    };
    return reportSheet(ledger_.request().accName, ledger_.sheetPeriodLine(today), columns, ledger_.rows(), progress,
                       totals, broughtForward);
}

void LedgerReportInit(report::Report& report, const shell::AppState& state, const AccountLedger& ledger,
                      const QDate& today, report::RowBatches rows)
{
    report::Layout& layout = report.layout;
    startPrint(layout, state, AccountLedger::columns(),
               {{QStringLiteral("Lbl1"), QStringLiteral("Debit ")},
                {QStringLiteral("Lbl2"), QStringLiteral("Credit ")},
                {QStringLiteral("Lbl3"), QStringLiteral("Balance ")}});
    layout.setCaption(u"LedgerCode", QString::number(ledger.request().accCode));
    layout.setCaption(u"LedgerAcc", ledger.request().accName);
    // Without a chosen period the line names today, held to the year's end, or the last listed
    // line's date if later: with today 10 May and a last line on 12 May it says 12 May.
    layout.setCaption(u"LedgerDate", ledger.printPeriodLine(today));
    layout.setCaption(u"Bal1", ledger.broughtForwardCaption());
    // The caption and the side come back empty by themselves when nothing is brought forward, but
    // the amount would print as a zero, hence the test.
    layout.setCaption(u"Bal2", ledger.broughtForwardShown()
                                   ? fmt::number(std::fabs(ledger.broughtForward()), QStringLiteral("#,##0.00"))
                                   : QString());
    layout.setCaption(u"Bal3", ledger.broughtForwardSide());
    layout.setCaption(u"Total1", fmt::number(std::fabs(ledger.closingBalance()), QStringLiteral("#,##0.00")));
    layout.setCaption(u"Total2", ledger.closingSide());
    report.batches = std::move(rows);
}

} // namespace kavri::reports
