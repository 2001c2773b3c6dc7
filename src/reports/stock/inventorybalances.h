#pragma once

#include "reports/common/reportwindow.h"
#include "reports/common/rowsource.h"
#include "reports/stock/stockbalances.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace kavri::accounts {
class CodeLookup;
}

namespace kavri::reports {

// The stock balances window ("Inventory Balances", `InventoryBalances`):
// the selection of items (all, one category or sub-category, a range of
// codes), a brand and a location, the period, and the commands: Display,
// "Print Quantities", "Print Values" and Excel, each checking the selection
// and refreshing the grid before it prints or exports what the grid shows. A
// double-click on a row opens that item's stock ledger.
class InventoryBalances : public ReportWindow {
    Q_OBJECT
public:
    explicit InventoryBalances(shell::Session& session, QWidget* parent = nullptr);
    ~InventoryBalances() override;

    QLabel* Title = nullptr;
    QRadioButton* AllOpt = nullptr;
    QRadioButton* SelectOpt = nullptr;
    QComboBox* Cat = nullptr;
    QCheckBox* SubTypeOpt = nullptr;
    QComboBox* SubList = nullptr;
    QRadioButton* RangeOpt = nullptr;
    QLineEdit* CodeFrom = nullptr;
    QLineEdit* AccFrom = nullptr;
    QLineEdit* CodeTo = nullptr;
    QLineEdit* AccTo = nullptr;
    QDateEdit* BalDt[2] = {};
    QCheckBox* SelectSub = nullptr;
    QComboBox* SubCat = nullptr;
    QCheckBox* LocationOpt = nullptr;
    QComboBox* LocationList = nullptr;
    QPushButton* ViewBttn = nullptr;
    QPushButton* PrintBttn[2] = {}; // "Print Quantities", "Print Values"
    QPushButton* ExcelBttn = nullptr;
    QTableView* DetailGrid = nullptr;
    TotalsStrip* BalanceTotals = nullptr;
    QLabel* TtlLbl = nullptr;
    QLineEdit* InvValLbl = nullptr;

    void AllOpt_Click();
    void SelectOpt_Click();
    void RangeOpt_Click();
    void Cat_Click();
    void ViewBttn_Click() { runCommand(Command::Display); }
    void PrintBttn_Click(int index);
    void ExcelBttn_Click() { runCommand(Command::Export); }
    void DetailGrid_DblClick();

    StockBalances& balances() { return model_; }
    ReportTableModel& gridModel() { return grid_; }
    // The selection, brand, location and period the controls hold.
    StockBalances::Request request() const;

    ReportTableModel& shownGrid() override { return grid_; }
    TotalsStrip* shownTotals() override { return BalanceTotals; }
    bool exports() const override { return true; }
    // The print of the last print button pressed (values until one is).
    std::optional<report::Report> print(Progress& progress) override;
    std::optional<spreadsheet::Workbook> sheet(Progress& progress) override;

    // The print (quantities or values) and the sheet of what the grid shows.
    // Throw report::LayoutError (the print) and db::DbError.
    report::Report balancesReport(bool values) const;
    std::optional<spreadsheet::Workbook> balancesWorkbook(Progress& progress);

protected:
    bool check(Command command) override;
    // ShowStockBalances and ShowTotals.
    bool refresh(Command command) override;
    QString sheetName() const override { return QStringLiteral("Inventory Balances.xlsx"); }

private:
    void layOut(QWidget* period);
    void setCodeBoxesEnabled(bool enabled);
    QString itemCode(const accounts::CodeLookup& lookup) const;

    StockBalances model_;
    ReportTableModel grid_;
    HeldRows rows_;
    accounts::CodeLookup* fromLookup_ = nullptr;
    accounts::CodeLookup* toLookup_ = nullptr;
    bool printValues_ = true;
};

} // namespace kavri::reports
