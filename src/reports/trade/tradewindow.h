#pragma once

#include "reports/common/reportwindow.h"
#include "reports/trade/tradereport.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kavri::reports {

// The eight sale and purchase report windows (SaleReport, SaleReportRegister,
// SaleReportParty, SaleReportItem and their purchase twins): the filter band,
// Display, Print and Excel, the grid with the totals under their columns, the
// shared layouts (SalePurch, SalePurchDetail, SalePurchParty,
// SalePurchItems) and the sheet. The summary and the register open the
// document behind a double-clicked row; the party and item summaries open
// nothing. Each opens on the whole signed-in year, no filter ticked.
class TradeReportWindow : public ReportWindow {
    Q_OBJECT
public:
    TradeReportWindow(shell::Session& session, TradeSide side, TradeView view, QWidget* parent = nullptr);

    QLabel* Label5 = nullptr;
    QPushButton* ViewBttn = nullptr;
    QPushButton* PrintBttn = nullptr;
    QPushButton* ExcelBttn = nullptr;
    QTableView* DetailGrid = nullptr;
    QLabel* TotLbl = nullptr;

    void ViewBttn_Click() { runCommand(Command::Display); }
    void PrintBttn_Click() { runCommand(Command::Print); }
    void ExcelBttn_Click() { runCommand(Command::Export); }
    void DetailGrid_DblClick();

    TradeReport& report() { return report_; }
    // The totals box of a summed field (the summary's TEx, which only the
    // sheet shows, is hidden).
    QLineEdit* totalBox(const QString& field) const;

    ReportTableModel& shownGrid() override { return grid_; }
    TotalsStrip* shownTotals() override { return totals_; }
    bool exports() const override { return true; }
    QList<Column> sheetColumns() override { return report_.sheetColumns(); }
    std::optional<report::Report> print(Progress& progress) override;
    std::optional<spreadsheet::Workbook> sheet(Progress& progress) override;

    // The period line of the print and the sheet, on the day given.
    QString periodLine(const QDate& today) const;

protected:
    bool refresh(Command command) override;

private:
    void layOut();

    TradeReport report_;
    ReportTableModel grid_;
    TotalsStrip* totals_ = nullptr;
    QList<std::pair<QString, QLineEdit*>> boxes_;
};

// The start of a shared sale and purchase layout (SalePurchReportInit): the
// business, who prints, the totals' captions in the currency, the title and
// the window's caption of the side, the period line, the document's number
// as the side names it, over the report's print rows.
void SalePurchReportInit(report::Report& report, const shell::AppState& state, const TradeReport& model,
                         const QString& periodLine, db::RowSet rows);

// Adds the eight windows to the catalogue.
void registerTradeWindows(shell::WindowCatalog& catalog);

} // namespace kavri::reports
