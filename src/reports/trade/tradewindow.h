#pragma once

#include "reports/common/listwindow.h"
#include "reports/trade/tradereport.h"

namespace kavri::reports {

// The eight sale and purchase report windows (SaleReport, SaleReportRegister,
// SaleReportParty, SaleReportItem and their purchase twins): the filter band,
// Display, Print and Excel, the grid with the totals under their columns, the
// shared layouts (SalePurch, SalePurchDetail, SalePurchParty,
// SalePurchItems) and the sheet. The summary and the register open the
// document behind a double-clicked row; the party and item summaries open
// nothing. Each opens on the whole signed-in year, no filter ticked.
class TradeReportWindow : public ListWindow {
    Q_OBJECT
public:
    TradeReportWindow(shell::Session& session, TradeSide side, TradeView view, QWidget* parent = nullptr);

    TradeReport& report() { return static_cast<TradeReport&>(listReport()); }

protected:
    // SalePurchReportInit: the document's number as the side names it, the
    // title and the window's caption of the side.
    void beforePrint(report::Layout& layout) override;
    void afterPrint(report::Report& printed) override;
};

// Adds the eight windows to the catalogue.
void registerTradeWindows(shell::WindowCatalog& catalog);

} // namespace kavri::reports
