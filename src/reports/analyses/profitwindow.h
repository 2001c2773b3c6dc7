#pragma once

#include "reports/analyses/profits.h"
#include "reports/common/listwindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kavri::reports {

// The profit windows: "Invoice-Wise Profits" (`InvoiceProfit`), "Item-Wise
// Profits" (`ItemSaleProfit`, with its item scope and brand) and "Party-Wise
// Profits" (`PartyProfit`). Opening one asks for the weighted-average costs
// to be recomputed (CostTimer). The grid stays empty until Display or Print.
class ProfitWindow : public ListWindow {
    Q_OBJECT
public:
    ProfitWindow(shell::Session& session, ProfitKind kind, QWidget* parent = nullptr);

    QLabel* Label2 = nullptr;
    // The item scope and brand of the item-wise window; null in the others.
    QRadioButton* AllOpt = nullptr;
    QRadioButton* SelectOpt = nullptr;
    QComboBox* Cat = nullptr;
    QCheckBox* SubTypeOpt = nullptr;
    QComboBox* SubList = nullptr;
    QCheckBox* SelectSub = nullptr;
    QComboBox* SubCat = nullptr;
    QLineEdit* STtl = nullptr;
    QLineEdit* CTtl = nullptr;
    QLineEdit* pTtl = nullptr;

    ProfitReport& profits() { return static_cast<ProfitReport&>(listReport()); }

    // The scope's controls follow the options and boxes; choosing a
    // category fills its sub-categories.
    void scopeChanged();
    void Cat_Click();

protected:
    bool check(Command command) override;
    // ShowProfit and ShowTotals, in the scope chosen.
    bool refresh(Command command) override;

private:
    QWidget* scopeBand();
    ItemScope scope() const;
};

} // namespace kavri::reports
