#pragma once

#include "reports/common/ledgerwindow.h"
#include "reports/stock/itemledger.h"

#include <QDate>

#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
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
class InventoryLedgers : public LedgerWindow {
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
    QTableView* DetailGrid = nullptr;
    QLineEdit* TotalIn = nullptr;
    QLineEdit* TotalOut = nullptr;
    QLineEdit* Balance = nullptr;

    void LocationOpt_Click();
    void DetailGrid_DblClick() { openLine(); }

    ItemLedger& ledger() { return ledger_; }
    accounts::CodeLookup& codeLookup() { return *lookup_; }

    std::optional<report::Report> ledgerReport(const QDate& today, Progress& progress) override;
    std::optional<spreadsheet::Workbook> ledgerWorkbook(const QDate& today, Progress& progress) override;

protected:
    bool check(Command command) override;
    // ShowItemLedger: the ledger of the item, location and dates shown.
    bool refresh(Command command) override;
    QString ledgerName() const override;
    void showTotals() override;

private:
    void layOut(QWidget* period);
    // The item's code as the catalogue keeps it, or empty.
    QString itemCode() const;

    ItemLedger ledger_;
    accounts::CodeLookup* lookup_ = nullptr;
};

} // namespace kavri::reports
