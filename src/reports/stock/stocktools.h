#pragma once

#include "platform/db/rowset.h"
#include "reports/common/reportgrid.h"
#include "reports/common/rowsource.h"
#include "reports/stock/manyitemledgers.h"

#include <QDate>
#include <QDialog>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace kavri::accounts {
class CodeLookup;
}

namespace kavri::report {
struct Report;
}

namespace kavri::shell {
struct AppState;
class WindowCatalog;
struct Session;
}

namespace kavri::reports {

// Product serial tracking ("Product Serial Tracking", `ProductSerial`): the
// item lines of the year whose serial numbers hold the typed text, how many
// there are, the days passed since the current row's document, and that
// document opened by a double-click.
class ProductSerial : public QWidget {
    Q_OBJECT
public:
    explicit ProductSerial(shell::Session& session, QWidget* parent = nullptr);

    QLineEdit* SerialTxt = nullptr;
    QPushButton* TrackBttn = nullptr;
    QLabel* TranLbl5 = nullptr; // the count of rows found
    QLabel* TranLbl6 = nullptr; // the days passed
    QTableView* DetailGrid = nullptr;

    void TrackBttn_Click();
    void DetailGrid_DblClick();
    ReportTableModel& gridModel() { return grid_; }

private:
    void showDays();

    shell::Session& session_;
    ReportTableModel grid_;
    HeldRows rows_;
};

// Printing many item ledgers ("Print Inventory Ledgers", `PrintBins`): it
// shows its wait labels as it opens, then offers the selection (all items,
// a category or sub-category, a range of codes), the period and a new page
// for every ledger, and prints them (StockBinRptMulti) from the running
// quantities the print stores as its own working rows, a page at a time.
class PrintBins : public QDialog {
    Q_OBJECT
public:
    explicit PrintBins(shell::Session& session, QWidget* parent = nullptr);

    QLabel* WaitLbl = nullptr;
    QLabel* WaitLbl2 = nullptr;
    QFrame* LFrame = nullptr;
    QRadioButton* LedgerOpt[3] = {}; // "All Inventory Items", "Inventory Category", "Range"
    QComboBox* MainList = nullptr;
    QCheckBox* SubTypeOpt = nullptr;
    QComboBox* SubList = nullptr;
    QLineEdit* CodeFrom = nullptr;
    QLineEdit* AccFrom = nullptr;
    QLineEdit* CodeTo = nullptr;
    QLineEdit* AccTo = nullptr;
    QCheckBox* PeriodOpt = nullptr;
    QDateEdit* LedgerDt[2] = {};
    QCheckBox* NewPageOpt = nullptr;
    QPushButton* PrintBttn = nullptr;

    // Timer1: the wait labels give way to the selection.
    void Timer1_Timer();
    void LedgerOpt_Click(int index);
    void MainList_Click();
    void PrintBttn_Click();

    ManyItemLedgers::Request request() const;
    // The print of the selection (StockBinRptMulti); nothing when the
    // selection is refused (its refusal shown). Throws db::DbError and
    // report::LayoutError.
    std::optional<report::Report> ledgersReport(const QDate& today);
    bool stored() const { return stored_; }
    ManyItemLedgers& model() { return model_; }

private:
    void layOut();
    QString itemCode(const accounts::CodeLookup& lookup) const;

    shell::Session& session_;
    ManyItemLedgers model_;
    accounts::CodeLookup* fromLookup_ = nullptr;
    accounts::CodeLookup* toLookup_ = nullptr;
    bool stored_ = false;
};

// The print of many item ledgers (StockBinRptMulti): the business, the
// period line, the brought-forward lines only with a period, a new page per
// item when asked, over the working rows of the request, stored now and read
// a page at a time (the ledgers outlive the print). Throws db::DbError and
// report::LayoutError.
report::Report itemLedgersPrint(const shell::AppState& state, ManyItemLedgers& ledgers,
                                const ManyItemLedgers::Request& request, bool newPage, const QDate& today);

// The windows of the stock ledgers and balances: the two report windows
// join the catalogue of reports; product-serial tracking and the print of
// many ledgers join the program's windows.
void registerStockWindows(shell::WindowCatalog& catalog);
void registerStockTools(shell::WindowCatalog& catalog);

} // namespace kavri::reports
