#pragma once

#include "reports/common/printdialog.h"
#include "reports/ledgers/manyledgers.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace kavri::accounts {
class CodeLookup;
}

namespace kavri::reports {

// The window "Print Accounts Ledgers" (`PrintLedgers`): it shows its
// waiting labels as it opens, then offers its choices: all accounts, a main
// type or a sub type, or a range of codes; the year or a period; every
// ledger on a new page or not. Print stores the running balances of the
// accounts it prints as its own working rows and previews AccLedgerMulti
// over them, read a page at a time.
class PrintLedgers : public PrintDialog {
    Q_OBJECT
public:
    explicit PrintLedgers(shell::Session& session, QWidget* parent = nullptr);
    ~PrintLedgers() override;

    QLabel* WaitLbl = nullptr;
    QLabel* WaitLbl2 = nullptr;
    QFrame* LFrame = nullptr;
    QRadioButton* LedgerOpt[3] = {}; // "All Accounts", "Main Account Type", "Range"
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
    QTimer* Timer1 = nullptr;

    // The waiting labels give way to the choices, once, shortly after the
    // window opens.
    void Timer1_Timer();
    void LedgerOpt_Click(int index);
    void MainList_Click();
    void SubTypeOpt_Click();
    void PeriodOpt_Click();
    void PrintBttn_Click() { preview(PrintBttn); }

    bool updated() const { return updated_; }
    ManyLedgers::Request request() const;
    ManyLedgers& model() { return model_; }
    // The selection checked, the working rows of its accounts stored, its
    // ledgers laid out from them a page at a time.
    std::optional<report::Report> print() override;

private:
    void layOut();
    void clearList(QComboBox* list);

    ManyLedgers model_;
    bool updated_ = false;
    accounts::CodeLookup* fromLookup_ = nullptr;
    accounts::CodeLookup* toLookup_ = nullptr;
};

// The start of the printed ledgers of many accounts (LedgerReportInit): the
// business, the captions in the currency, the period line of every account,
// the brought-forward line only with a period, a new page per account when
// asked, who prints it, over the working rows of the request, stored a
// part at a time as the pages reach them and read a page at a time (the
// ledgers outlive the print).
void LedgerReportInit(report::Report& report, const shell::AppState& state, const ManyLedgers::Request& request,
                      bool newPage, const QDate& today, ManyLedgers& ledgers);

// The printed ledgers of many accounts over the working rows of the request,
// stored as the print reads them, so that lines saved by another counter
// since the window opened print their balances too. Throws db::DbError and
// report::LayoutError.
report::Report accountLedgersPrint(const shell::AppState& state, ManyLedgers& ledgers,
                                   const ManyLedgers::Request& request, bool newPage, const QDate& today);

} // namespace kavri::reports
