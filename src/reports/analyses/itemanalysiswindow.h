#pragma once

#include "reports/analyses/itemanalysis.h"
#include "reports/common/listwindow.h"

namespace kavri::reports {

// The item analysis windows: "Item Sale Analysis" (`InventorySaleAnalysis`),
// "Item Purchase Analysis" (`InventoryPurchAnalysis`) and "Services
// Analysis" (`ServicesAnalysis`). An item chosen in the item picker, the
// filters, the lines with their totals, the document of a line on a
// double-click, the print (PurchSaleAnalysis) and, but for services, the
// stock ledger and stock balance windows. The grid stays empty until
// Display or Print.
class ItemAnalysisWindow : public ListWindow {
    Q_OBJECT
public:
    ItemAnalysisWindow(shell::Session& session, AnalysisKind kind, QWidget* parent = nullptr);

    QLineEdit* ICode = nullptr;
    QLineEdit* IName = nullptr;
    QPushButton* LedgerBttn = nullptr; // none for services
    QPushButton* TrialBttn = nullptr;
    QLineEdit* QTtl = nullptr;
    QLineEdit* GTtl = nullptr;
    QLineEdit* DTtl = nullptr;
    QLineEdit* ExTtl = nullptr;

    ItemAnalysis& analysis() { return static_cast<ItemAnalysis&>(listReport()); }

protected:
    // The item first, then the filters.
    bool check(Command command) override;
    // ShowAnalysis and ShowTotals, of the item typed.
    bool refresh(Command command) override;
    // The first column: the vendor's invoice number of a purchase, else the
    // document's reference; the titles name the item.
    void beforePrint(report::Layout& layout) override;
    void afterPrint(report::Report& printed) override;

private:
    void pickItem(AnalysisKind kind);
    void openStockWindow(const QString& window);
};

} // namespace kavri::reports
