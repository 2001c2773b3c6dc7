/*
 * Fits the general list window to the sale and purchase reports. The constructor turns a
 * TradeReport into the ListShape that ListWindow is built from; beforePrint and afterPrint then
 * adjust the shared print layouts to the side, and registerTradeWindows enters a factory for each
 * pairing of side and view in the catalogue.
 */
#include "reports/trade/tradewindow.h"

#include "shell/session.h"

#include <QLabel>

namespace kavri::reports {

namespace {

// The captions that the layouts follow with the currency code.
QList<std::pair<QString, QString>> currencyCaptions(TradeView view)
{
    // The same label means different things in different layouts: Label4 is the gross total of the
    // summary and party views but the maximum rate of the item view, so captions have to be chosen
    // by view. Item leaves the switch for the list below it.
    switch (view) {
    case TradeView::Summary:
        return {{"Label4", "-- Gross Total  "}, {"TLbl", "Net Total  "}};
    case TradeView::Register:
        return {{"Label11", "-- Gross Total  "}, {"TLbl", "Net Total  "}};
    case TradeView::Party:
        return {{"Label4", "Gross Total  "}, {"TLbl", "Net Total  "}};
    case TradeView::Item:
        break;
    }
    return {{"Label2", "Amount "},    {"Label3", "Min. Rate "},    {"Label4", "Max. Rate "},
            {"Label5", "Avg. Rate "}, {"Label8", "Gross Total  "}, {"TLbl", "Grand Total  "}};
}

ListShape shapeOf(const TradeReport& model)
{
    ListShape shape{model.caption()};
    shape.layoutArea = QStringLiteral("sale_reports");
    shape.layoutName = model.layoutName();
    shape.sheetTitle = model.sheetTitle();
    // Only in these two views does a row lead to a document; the others leave drill at its
    // default.
    if (model.view() == TradeView::Summary || model.view() == TradeView::Register)
        shape.drill = LineSide::Document;
    shape.tips = {QStringLiteral("Display"), QStringLiteral("Print"), QStringLiteral("Export to Excel")};
    shape.buttons = ButtonsArrangement::Row;
    shape.currencyCaptions = currencyCaptions(model.view());
    return shape;
}

// The field that names the document in the print's first column, and the
// one hidden in its place: the sale side prints its own number, the purchase
// side the vendor's.
std::pair<QString, QString> printedNumber(const TradeReport& model)
{
    const bool sale = model.side().side == TradeSide::Sale;
    if (model.view() == TradeView::Summary)
        return sale ? std::pair{QStringLiteral("TranRefShort"), QStringLiteral("D1")}
                    : std::pair{QStringLiteral("D1"), QStringLiteral("TranRefShort")};
    return sale ? std::pair{QStringLiteral("Text1"), QStringLiteral("Text6")}
                : std::pair{QStringLiteral("Text6"), QStringLiteral("Text1")};
}

} // namespace

// Two reports are made: ListWindow takes over the first, and the second is a temporary that only
// shapeOf reads. The static_cast in report() relies on the first being a TradeReport.
TradeReportWindow::TradeReportWindow(shell::Session& session, TradeSide side, TradeView view, QWidget* parent)
    : ListWindow(session, std::make_unique<TradeReport>(session.db, session.state, side, view),
                 shapeOf(TradeReport(session.db, session.state, side, view)), parent)
{
    // This is the name registerTradeWindows enters in the catalogue, so both must come from
    // windowName.
    setObjectName(TradeReport::windowName(side, view));
    Label5->setStyleSheet(QStringLiteral("color: grey"));
}

void TradeReportWindow::beforePrint(report::Layout& layout)
{
    // printedNumber treats each view other than the summary as the register, so the party and item
    // views must be kept away from it.
    if (report().view() != TradeView::Party && report().view() != TradeView::Item) {
        const auto [shown, hidden] = printedNumber(report());
        // Both fields are set at each print, so the result does not depend on which one the layout
        // shows to begin with.
        layout.setVisible(hidden, false);
        layout.setVisible(shown, true);
    }
}

void TradeReportWindow::afterPrint(report::Report& printed)
{
    printed.layout.title = report().side().report;
    printed.layout.setCaption(u"ReportLabel", report().printTitle());
}

void registerTradeWindows(shell::WindowCatalog& catalog)
{
    // Two sides by four views give eight entries. side and view are captured by value because the
    // factory runs after the loops have ended; the window gets no parent, so its caller has to own
    // it.
    for (TradeSide side : {TradeSide::Sale, TradeSide::Purchase})
        for (TradeView view : {TradeView::Summary, TradeView::Register, TradeView::Party, TradeView::Item})
            registerReport(catalog, TradeReport::windowName(side, view),
                           [side, view](shell::Session& s) { return new TradeReportWindow(s, side, view); });
}

} // namespace kavri::reports
