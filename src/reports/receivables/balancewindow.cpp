/*
 * Shows and prints the balances of one class of accounts: customers, vendors, or cash and banks.
 * The class, given as a Kind, picks the report object and the texts, while the rest of the window
 * is the same for the three. The constructor ties the named controls to those of the base window,
 * sets the period and then runs the first display. After a print is laid out, its title, name
 * column and balance captions are filled in from the texts and the total boxes.
 */
#include "reports/receivables/balancewindow.h"

#include "platform/core/clock.h"
#include "platform/core/format.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QLineEdit>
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
        // Leaves the switch for the return below, which also serves as the result for a value
        // outside the enum.
        break;
    }
    return {"Cash & Bank Balances -- Liquidity Report", "Cash & Banks' Balances", "Cash & Banks Balances",
            "Account Name"};
}

ListShape shapeOf(const shell::AppState& state, Kind kind)
{
    ListShape shape{QString::fromUtf8(textsOf(kind).window)};
    shape.heading = QString::fromUtf8(textsOf(kind).heading);
    shape.layoutArea = QStringLiteral("ledgers");
    shape.layoutName = QStringLiteral("AccBalRptRange");
    shape.totalsCaption = QStringLiteral("Totals ") + state.CurrencyCode;
    shape.tips = {QStringLiteral("View Balances"), QStringLiteral("Print Balances")};
    // Opens the account ledger for the account in the row's AccCode.
    shape.drill = RowTarget::accountLedger(QStringLiteral("AccCode"));
    // The constructor sets the period before it runs the first display itself.
    shape.displayOnOpen = false;
    return shape;
}

} // namespace

BalanceWindow::BalanceWindow(shell::Session& session, Kind kind, QWidget* parent)
    : ListWindow(session, std::make_unique<PartyBalances>(session.db, session.state, kind), shapeOf(session.state, kind),
                 parent)
{
    Title = Label5;
    BalDt[0] = panel()->DateFrom;
    BalDt[1] = panel()->DateTo;
    LedgerTotals = shownTotals();
    TtlLbl = TotLbl;
    // The boxes are looked up by field name, so these must match the fields the report gives its
    // total boxes.
    OpenBalance = totalBox(u"OBalance");
    TotalDr = totalBox(u"Debits");
    TotalCr = totalBox(u"Credits");
    CloseBalance = totalBox(u"CBalance");
    panel()->setPeriod({session.state.FYStartDate, reportDay(session.state, kavri::today())});
    runCommand(Command::Display);
}

QString BalanceWindow::heading() const
{
    // Read from the report rather than from the date boxes.
    const Period& period = static_cast<const PartyBalances&>(listReport()).period();
    return QStringLiteral("From  ") + fmt::date(period.from, fmt::PrintDate) + QStringLiteral("  To  ")
           + fmt::date(period.to, fmt::PrintDate);
}

void BalanceWindow::afterPrint(report::Report& printed)
{
    const Texts texts = textsOf(balances().kind());
    report::Layout& layout = printed.layout;
    layout.title = QString::fromUtf8(texts.printed);
    layout.setCaption(u"ReportLabel", layout.title);
    layout.setCaption(u"Label11", QString::fromUtf8(texts.name));
    // Copied as text from the window's boxes, so the print carries the balances exactly as the
    // screen formats them.
    layout.setCaption(u"OBLbl", OpenBalance->text());
    layout.setCaption(u"CBLbl", CloseBalance->text());
}

} // namespace kavri::reports
