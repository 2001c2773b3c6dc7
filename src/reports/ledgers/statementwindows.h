#pragma once

#include "reports/common/printdialog.h"
#include "reports/ledgers/statements.h"

class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kavri::reports {

// The balance sheet window ("Balance Sheet"): to date or on a date, and
// View, which builds the statement and previews BalSheet.
class BalanceSheet : public PrintDialog {
    Q_OBJECT
public:
    explicit BalanceSheet(shell::Session& session, QWidget* parent = nullptr);

    QLabel* Title = nullptr;
    QRadioButton* Period[2] = {}; // "&To date", "On &Date"
    QDateEdit* DateOn = nullptr;
    QPushButton* PreviewBttn = nullptr;

    void Period_Click(int index);
    void PreviewBttn_Click() { preview(PreviewBttn); }

    BalanceSheetModel::Request request() const;
    BalanceSheetModel& model() { return model_; }
    std::optional<report::Report> print() override;

private:
    BalanceSheetModel model_;
};

// The income statement window ("Income Statement"): to date, up to a date
// or for a period, and View, which builds the statement and previews
// IncStatement.
class IncomeStatement : public PrintDialog {
    Q_OBJECT
public:
    explicit IncomeStatement(shell::Session& session, QWidget* parent = nullptr);

    QLabel* Title = nullptr;
    QRadioButton* Period[3] = {}; // "To &date", "&Upto", "For Period &From"
    QDateEdit* DateUpto = nullptr;
    QDateEdit* DateFrom = nullptr;
    QDateEdit* DateTo = nullptr;
    QPushButton* PreviewBttn = nullptr;

    void Period_Click(int index);
    void PreviewBttn_Click() { preview(PreviewBttn); }

    IncomeStatementModel::Request request() const;
    IncomeStatementModel& model() { return model_; }
    std::optional<report::Report> print() override;

private:
    IncomeStatementModel model_;
};

} // namespace kavri::reports
