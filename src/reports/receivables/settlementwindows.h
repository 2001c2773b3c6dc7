#pragma once

#include "reports/common/reportwindow.h"
#include "reports/common/rowsource.h"
#include "reports/receivables/settlements.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kavri::reports {

// The settlement of each document ("Sale Activity Report - Invoice Wise",
// `SaleActivityReportInvoice`; "Purchase Activity Report - Invoice Wise",
// `PurchaseActivityReportInvoice`): the documents of the year with what
// settled them, and below, for the document of the current row, each row of
// its settlement, whose document a double-click opens. The print
// (SaleActivityInvoice, PurchaseActivityInvoice) is the upper list.
class InvoiceSettlementWindow : public ReportWindow {
    Q_OBJECT
public:
    InvoiceSettlementWindow(shell::Session& session, Side side, QWidget* parent = nullptr);

    QLabel* Label5 = nullptr;
    QPushButton* ViewBttn = nullptr;
    QPushButton* PrintBttn = nullptr;
    QTableView* DetailGrid = nullptr;
    TotalsStrip* DetailTotals = nullptr;
    QLabel* MLbl = nullptr;
    QLineEdit* InvTxt = nullptr;
    QLineEdit* RecTxt = nullptr;
    QLineEdit* RetTxt = nullptr;
    QLineEdit* WHTxt = nullptr;
    QLineEdit* AdvTxt = nullptr;
    QLineEdit* DisTxt = nullptr;
    QLineEdit* BalTxt = nullptr;
    QLabel* Label2 = nullptr;
    QTableView* DetailGrid2 = nullptr;
    TotalsStrip* Frame1 = nullptr;
    QLabel* MLbl2 = nullptr;
    QLineEdit* InvTxt2 = nullptr;
    QLineEdit* RecTxt2 = nullptr;
    QLineEdit* RetTxt2 = nullptr;
    QLineEdit* WHTxt2 = nullptr;
    QLineEdit* AdvTxt2 = nullptr;
    QLineEdit* DisTxt2 = nullptr;

    void ViewBttn_Click() { runCommand(Command::Display); }
    void PrintBttn_Click() { runCommand(Command::Print); }
    // RefreshDetailOnChange: the rows of the document of the current row.
    void ShowSettlements();
    void DetailGrid2_DblClick() { openDocumentOfRow(DetailGrid2, detail_, LineSide::Ledger); }

    InvoiceSettlement& settlement() { return model_; }
    ReportTableModel& detailGrid() { return detail_; }
    ReportTableModel& shownGrid() override { return grid_; }
    TotalsStrip* shownTotals() override { return DetailTotals; }
    std::optional<report::Report> print(Progress& progress) override;

protected:
    // ShowInvoices.
    bool refresh(Command command) override;

private:
    InvoiceSettlement model_;
    ReportTableModel grid_;
    ReportTableModel detail_;
    HeldRows detailRows_;
};

// The settlement per party ("Sale Activity Report - Customer Wise",
// `SaleActivityReportParty`; "Purchase Activity Report - Party Wise",
// `PurchaseActivityReportParty`): one row per customer (per supplier and
// employee of the documents) with its totals; printed through
// SaleActivityParty or PurchaseActivityParty.
class PartySettlementWindow : public ReportWindow {
    Q_OBJECT
public:
    PartySettlementWindow(shell::Session& session, Side side, QWidget* parent = nullptr);

    QLabel* Label5 = nullptr;
    QPushButton* ViewBttn = nullptr;
    QPushButton* PrintBttn = nullptr;
    QTableView* DetailGrid = nullptr;
    TotalsStrip* DetailTotals = nullptr;
    QLabel* MLbl = nullptr;
    QLineEdit* InvTxt = nullptr;
    QLineEdit* RecTxt = nullptr;
    QLineEdit* RetTxt = nullptr;
    QLineEdit* WHTxt = nullptr;
    QLineEdit* AdvTxt = nullptr;
    QLineEdit* DisTxt = nullptr;
    QLineEdit* CrTxt = nullptr;
    QLineEdit* BalTxt = nullptr;

    void ViewBttn_Click() { runCommand(Command::Display); }
    void PrintBttn_Click() { runCommand(Command::Print); }

    PartySettlement& settlement() { return model_; }
    ReportTableModel& shownGrid() override { return grid_; }
    TotalsStrip* shownTotals() override { return DetailTotals; }
    std::optional<report::Report> print(Progress& progress) override;

protected:
    // ShowReport.
    bool refresh(Command command) override;

private:
    PartySettlement model_;
    ReportTableModel grid_;
    HeldRows rows_;
};

} // namespace kavri::reports
