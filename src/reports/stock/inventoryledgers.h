#pragma once

#include "reports/common/reportwindow.h"
#include "reports/stock/itemledger.h"

#include <QDate>

#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kavri::accounts {
class CodeLookup;
}

namespace kavri::reports {

// The stock ledger window ("Inventory Ledgers"): the ledger of the item whose
// code is typed or picked (services may be typed, the list offers none), at
// every location or at one, for the year or a period, with its print
// (StockBinRpt), its export and the document behind each line. The stock
// balances window opens it on an item through OpenItemLedger; opening it
// from anywhere checks the right to view stock ledgers.
class InventoryLedgers : public ReportWindow {
    Q_OBJECT
public:
    explicit InventoryLedgers(shell::Session& session, QWidget* parent = nullptr);
    ~InventoryLedgers() override;

    QLabel* Title = nullptr;
    QLineEdit* ICode = nullptr;
    QLineEdit* IName = nullptr;
    QCheckBox* LocationOpt = nullptr;
    QComboBox* LocationList = nullptr;
    QCheckBox* DateOpt = nullptr;
    QDateEdit* LedgerDt[2] = {};
    QPushButton* ViewBttn = nullptr;
    QPushButton* PrintBttn = nullptr;
    QPushButton* ExcelBttn = nullptr;
    QPushButton* MultiBttn = nullptr;
    QLabel* TranType = nullptr;
    QLabel* OBLbl1 = nullptr;
    QLabel* OBLbl2 = nullptr;
    QTableView* DetailGrid = nullptr;
    TotalsStrip* LedgerTotals = nullptr;
    QLabel* TtlLbl = nullptr;
    QLineEdit* TotalIn = nullptr;
    QLineEdit* TotalOut = nullptr;
    QLineEdit* Balance = nullptr;

    void ViewBttn_Click() { runCommand(Command::Display); }
    void PrintBttn_Click() { runCommand(Command::Print); }
    void ExcelBttn_Click() { runCommand(Command::Export); }
    void MultiBttn_Click();
    void LocationOpt_Click();
    void DetailGrid_DblClick();

    ItemLedger& ledger() { return ledger_; }
    ReportTableModel& gridModel() { return grid_; }
    accounts::CodeLookup& codeLookup() { return *lookup_; }

    ReportTableModel& shownGrid() override { return grid_; }
    TotalsStrip* shownTotals() override { return LedgerTotals; }
    bool exports() const override { return true; }
    std::optional<report::Report> print(Progress& progress) override;
    std::optional<spreadsheet::Workbook> sheet(Progress& progress) override;

    // The print and the sheet of the ledger shown, for `today`; nothing when
    // progress was cancelled. Throw db::DbError (and the print
    // report::LayoutError).
    std::optional<report::Report> ledgerReport(const QDate& today, Progress& progress);
    std::optional<spreadsheet::Workbook> ledgerWorkbook(const QDate& today, Progress& progress);

protected:
    bool check(Command command) override;
    // ShowItemLedger: the ledger of the item, location and dates shown.
    bool refresh(Command command) override;
    QString sheetName() const override;
    QString printWait() const override;

private:
    void layOut(QWidget* period);
    void showTotals();
    // The item's code as the catalogue keeps it, or empty.
    QString itemCode() const;

    ItemLedger ledger_;
    ReportTableModel grid_;
    accounts::CodeLookup* lookup_ = nullptr;
};

// The locations of a stock list (`LocationList`), by name, each keeping its
// id; a failure to read them is shown under the window's title.
void fillLocations(shell::Session& session, QComboBox* list);

// The kept code of the entry a list's text names exactly (a category's or a
// sub-category's); none for any other text.
std::optional<QString> chosenCode(const QComboBox* list);
// A list's entries from rows of its shown text and kept value (`Shown`,
// `Kept`), none of them chosen.
void fillChoices(QComboBox* list, const db::RowSet& rows);

// The ledger of an item, asked for from the stock balances (OpenLedger):
// after the right to view stock ledgers, the stock ledger window closes if it
// is open and opens again on that item, for the whole year at every location.
void OpenItemLedger(shell::Session& session, const QString& itemCode);

} // namespace kavri::reports
