/*
 * Sets up the journal window on top of ListWindow: shapeOf describes its layout and captions, the
 * constructor hands that shape and a new JournalReport to the base class, and the window's own
 * members then point at widgets the base has built. After a print, afterPrint copies the period
 * and the totals from the report into the printed layout.
 */
#include "reports/ledgers/dailyjournal.h"

#include "platform/core/format.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QLabel>

namespace kavri::reports {

namespace {

ListShape shapeOf(const shell::AppState& state)
{
    ListShape shape{QStringLiteral("Journal Report")};
    shape.layoutArea = QStringLiteral("ledgers");
    shape.layoutName = QStringLiteral("GJ");
    shape.drill = LineSide::Ledger;
    shape.totalsCaption = QStringLiteral("Totals ") + state.CurrencyCode;
    shape.tips = {QStringLiteral("View Balances"), QStringLiteral("Print Balances")};
    shape.filters = FilterPanel::Arrangement::OneRow;
    shape.buttons = ButtonsArrangement::Inline;
    shape.currencyCaptions = {{QStringLiteral("Lbl1"), QStringLiteral("Debit ")},
                              {QStringLiteral("Lbl2"), QStringLiteral("Credit ")}};
    shape.currentRowField = QStringLiteral("TranRefLong");
    shape.displayOnOpen = false;
    return shape;
}

} // namespace

DailyJournal::DailyJournal(shell::Session& session, QWidget* parent)
    : ListWindow(session, std::make_unique<JournalReport>(session.db, session.state), shapeOf(session.state), parent)
{
    // These are second names for widgets of the base class, not new ones; only TotalsNote is
    // created here, with the window as its Qt parent, which deletes it.
    Title = Label5;
    LedgerDt[0] = panel()->DateFrom;
    LedgerDt[1] = panel()->DateTo;
    TranType = CurrentRow;
    GJGrid = DetailGrid;
    TtlLbl = TotLbl;
    TotalDr = totalBox(u"Debit");
    TotalCr = totalBox(u"Credit");
    TotalsNote = new QLabel(JournalReport::TotalsNote, this);
    addBelow({TotalsNote});
    // Form_Load: the period proposed by the panel; nothing pending.
    session.state.OpenTranPending = false;
}

QString DailyJournal::printWait() const
{
    return QStringLiteral("Please wait, while the journal is being prepared ......");
}

void DailyJournal::afterPrint(report::Report& printed)
{
    report::Layout& layout = printed.layout;
    layout.setCaption(u"LedgerDate", periodLine(journal().period()));
    // Printed totals group the thousands, so 12345.5 reads 12,345.50; on screen they go through
    // JournalReport::totalText with its own format.
    layout.setCaption(u"TotalDr", fmt::number(journal().totalDebit(), QStringLiteral("#,##0.00")));
    layout.setCaption(u"TotalCr", fmt::number(journal().totalCredit(), QStringLiteral("#,##0.00")));
    layout.setCaption(u"CancelNote", JournalReport::TotalsNote);
}

} // namespace kavri::reports
