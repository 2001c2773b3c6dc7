#pragma once

#include "reports/common/ledgerwindow.h"
#include "reports/ledgers/accountledger.h"

#include <QDate>

#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;

namespace kavri::accounts {
class CodeLookup;
}

namespace kavri::reports {

// The account ledger window ("Accounts Ledgers"): the ledger of the account
// whose code is typed or picked, for the year or a period, with its print
// (AccLedger), its export and the document behind each line. Another window
// opens it on an account through OpenLedger.
class AccLedgers : public LedgerWindow {
    Q_OBJECT
public:
    explicit AccLedgers(shell::Session& session, QWidget* parent = nullptr);
    ~AccLedgers() override;

    QLabel* Label5 = nullptr;
    QLineEdit* ACodeTxt = nullptr;
    QLineEdit* Acc = nullptr;
    QCheckBox* DateOpt = nullptr;
    QDateEdit* LedgerDt[2] = {};
    QLabel* OBLbl3 = nullptr;
    QTableView* LedgerGrid = nullptr;
    QLineEdit* TotalDr = nullptr;
    QLineEdit* TotalCr = nullptr;
    QLineEdit* Balance = nullptr;
    QLineEdit* Status = nullptr;

    void LedgerGrid_DblClick() { openLine(); }

    AccountLedger& ledger() { return ledger_; }
    accounts::CodeLookup& codeLookup();

    std::optional<report::Report> ledgerReport(const QDate& today, Progress& progress) override;
    std::optional<spreadsheet::Workbook> ledgerWorkbook(const QDate& today, Progress& progress) override;

protected:
    // Display and Excel ask for an account, Print in its own words.
    bool check(Command command) override;
    // ShowLedger: the ledger of the code, mode and dates shown.
    bool refresh(Command command) override;
    QString ledgerName() const override;
    void showTotals() override;

private:
    void layOut(QWidget* selection);

    AccountLedger ledger_;
};

// The start of the printed ledger (LedgerReportInit): the business, the
// account, the period line, the captions in the currency, the brought-forward
// line and the closing balance as the window shows them, and who prints it,
// over the ledger's rows (the window's, read a page at a time as the print is
// laid out).
void LedgerReportInit(report::Report& report, const shell::AppState& state, const AccountLedger& ledger,
                      const QDate& today, report::RowBatches rows);

} // namespace kavri::reports
