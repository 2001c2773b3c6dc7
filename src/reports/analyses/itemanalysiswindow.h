#pragma once

#include "reports/analyses/itemanalysis.h"
#include "reports/common/reportwindow.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kavri::reports {

// The item analysis windows: "Item Sale Analysis" (`InventorySaleAnalysis`),
// "Item Purchase Analysis" (`InventoryPurchAnalysis`) and "Services
// Analysis" (`ServicesAnalysis`). An item chosen in the item picker, the
// filters, the lines with their totals, the document of a line on a
// double-click, the print (PurchSaleAnalysis) and, but for services, the
// stock ledger and stock balance windows. The grid stays empty until
// Display or Print.
class ItemAnalysisWindow : public ReportWindow {
    Q_OBJECT
public:
    ItemAnalysisWindow(shell::Session& session, AnalysisKind kind, QWidget* parent = nullptr);

    QLabel* Label5 = nullptr;
    QLineEdit* ICode = nullptr;
    QLineEdit* IName = nullptr;
    QPushButton* ViewBttn = nullptr;
    QPushButton* PrintBttn = nullptr;
    QPushButton* LedgerBttn = nullptr; // none for services
    QPushButton* TrialBttn = nullptr;
    QTableView* DetailGrid = nullptr;
    QLabel* TotLbl = nullptr;
    QLineEdit* QTtl = nullptr;
    QLineEdit* GTtl = nullptr;
    QLineEdit* DTtl = nullptr;
    QLineEdit* ExTtl = nullptr;

    ItemAnalysis& analysis() { return analysis_; }
    ReportTableModel& shownGrid() override { return grid_; }
    TotalsStrip* shownTotals() override { return totals_; }
    std::optional<report::Report> print(Progress& progress) override;

protected:
    // The item first, then the filters.
    bool check(Command command) override;
    // ShowAnalysis and ShowTotals.
    bool refresh(Command command) override;

private:
    void layOut(QWidget* panel);
    void openStockWindow(const QString& window);

    ItemAnalysis analysis_;
    ReportTableModel grid_;
    TotalsStrip* totals_ = nullptr;
};

} // namespace kavri::reports
