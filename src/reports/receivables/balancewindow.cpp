#include "reports/receivables/balancewindow.h"

#include "platform/core/clock.h"
#include "platform/core/format.h"
#include "reports/common/filterpanel.h"
#include "reports/common/opendocument.h"
#include "reports/ledgers/trialbalance.h"
#include "reports/common/reportlayout.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace kavri::reports {

namespace {

using Kind = PartyBalances::Kind;

struct Texts {
    const char* window;  // the window's caption
    const char* heading; // its heading label
    const char* printed; // the print's title
    const char* name;    // the print's name column
};

Texts textsOf(Kind kind)
{
    switch (kind) {
    case Kind::Customers:
        return {"Customer Balances", "Customers' Balances", "Customers' Balances", "Customer Name"};
    case Kind::Vendors:
        return {"Vendor Balances", "Vendors' Balances", "Vendors' Balances", "Vendor Name"};
    case Kind::Cash:
        break;
    }
    return {"Cash & Bank Balances -- Liquidity Report", "Cash & Banks' Balances", "Cash & Banks Balances",
            "Account Name"};
}

} // namespace

BalanceWindow::BalanceWindow(shell::Session& session, Kind kind, QWidget* parent)
    : ReportWindow(session, QString::fromUtf8(textsOf(kind).window), parent), model_(session.db, session.state, kind),
      grid_(PartyBalances::columns(), this)
{
    Title = titleLabel(QString::fromUtf8(textsOf(kind).heading));
    auto* panel = new FilterPanel(session, PartyBalances::filters(kind), FilterPanel::Arrangement::Rows, this);
    setPanel(panel);
    BalDt[0] = panel->DateFrom;
    BalDt[1] = panel->DateTo;
    panel->setPeriod({session.state.FYStartDate, reportDay(session.state, kavri::today())});
    ViewBttn = commandButton(QStringLiteral("Display"), QStringLiteral("View Balances"));
    PrintBttn = commandButton(QStringLiteral("Print"), QStringLiteral("Print Balances"));
    DetailGrid = grid(grid_);
    TtlLbl = new QLabel(QStringLiteral("Totals ") + session.state.CurrencyCode, this);
    LedgerTotals = new TotalsStrip(PartyBalances::columns(), TtlLbl, this);
    OpenBalance = LedgerTotals->place(2, 3);
    TotalDr = LedgerTotals->place(4, 4);
    TotalCr = LedgerTotals->place(5, 5);
    CloseBalance = LedgerTotals->place(6, 7);
    layOutReport(this, Title, panel, {ViewBttn, PrintBttn}, {DetailGrid, LedgerTotals});
    connect(ViewBttn, &QPushButton::clicked, this, &BalanceWindow::ViewBttn_Click);
    connect(PrintBttn, &QPushButton::clicked, this, &BalanceWindow::PrintBttn_Click);
    connect(DetailGrid, &QTableView::doubleClicked, this, &BalanceWindow::DetailGrid_DblClick);
    runCommand(Command::Display);
}

bool BalanceWindow::refresh(Command)
{
    grid_.setSource(nullptr);
    model_.show(panel()->period(), panel()->conditions());
    rows_ = HeldRows(model_.rows());
    grid_.setSource(&rows_);
    OpenBalance->setText(TrialBalance::balanceText(model_.openingTotal()));
    TotalDr->setText(TrialBalance::amountText(model_.debitTotal()));
    TotalCr->setText(TrialBalance::amountText(model_.creditTotal()));
    CloseBalance->setText(TrialBalance::balanceText(model_.closingTotal()));
    return true;
}

void BalanceWindow::DetailGrid_DblClick()
{
    const QModelIndex current = DetailGrid->currentIndex();
    if (current.isValid())
        OpenLedger(session_, grid_.value(current.row(), u"AccCode").toString());
}

std::optional<report::Report> BalanceWindow::print(Progress&)
{
    const Texts texts = textsOf(model_.kind());
    const Period& period = model_.period();
    report::Report printed =
        startedPrint(QStringLiteral("AccBalRptRange"), session_.state, PartyBalances::columns(), model_.rows(),
                     QStringLiteral("From  ") + fmt::date(period.from, fmt::PrintDate) + QStringLiteral("  To  ")
                         + fmt::date(period.to, fmt::PrintDate),
                     {}, QStringLiteral("ledgers"));
    report::Layout& layout = printed.layout;
    layout.title = QString::fromUtf8(texts.printed);
    layout.setCaption(u"ReportLabel", layout.title);
    layout.setCaption(u"Label11", QString::fromUtf8(texts.name));
    layout.setCaption(u"OBLbl", OpenBalance->text());
    layout.setCaption(u"CBLbl", CloseBalance->text());
    return printed;
}

} // namespace kavri::reports
