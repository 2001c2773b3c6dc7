#pragma once

#include "reports/common/listwindow.h"
#include "reports/receivables/settlements.h"

class QLabel;
class QLineEdit;
class QTableView;

namespace kavri::reports {

// The settlement of each document ("Sale Activity Report - Invoice Wise",
// `SaleActivityReportInvoice`; "Purchase Activity Report - Invoice Wise",
// `PurchaseActivityReportInvoice`): the documents of the year with what
// settled them, and below, for the document of the current row, each row of
// its settlement, whose document a double-click opens. The print
// (SaleActivityInvoice, PurchaseActivityInvoice) is the upper list.
class InvoiceSettlementWindow : public ListWindow {
    Q_OBJECT
public:
    InvoiceSettlementWindow(shell::Session& session, Side side, QWidget* parent = nullptr);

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

    // RefreshDetailOnChange: the rows of the document of the current row.
    void ShowSettlements();
    void DetailGrid2_DblClick() { openRow(session_, DetailGrid2, detail_, LineSide::Ledger); }

    InvoiceSettlement& settlement() { return static_cast<InvoiceSettlement&>(listReport()); }
    ReportTableModel& detailGrid() { return detail_; }

protected:
    // ShowInvoices, then the settlement of the first.
    bool refresh(Command command) override;

private:
    ReportTableModel detail_;
    HeldRows detailRows_;
};

// The settlement per party ("Sale Activity Report - Customer Wise",
// `SaleActivityReportParty`; "Purchase Activity Report - Party Wise",
// `PurchaseActivityReportParty`): one row per customer (per supplier and
// employee of the documents) with its totals; printed through
// SaleActivityParty or PurchaseActivityParty.
class PartySettlementWindow : public ListWindow {
    Q_OBJECT
public:
    PartySettlementWindow(shell::Session& session, Side side, QWidget* parent = nullptr);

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

    PartySettlement& settlement() { return static_cast<PartySettlement&>(listReport()); }
};

} // namespace kavri::reports
