#pragma once

#include "shell/businessmodels.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kavri {
class Messages;
}

namespace kavri::shell {

// The business's country and currency: choosing a country offers its
// currency name and code, which may still be edited before saving.
class CurrencySettings : public QDialog {
    Q_OBJECT
public:
    CurrencySettings(db::Db& db, AppState& state, Messages& messages, QWidget* parent = nullptr);

    QComboBox* CountryList = nullptr;
    QLineEdit* CName = nullptr;
    QLineEdit* CSymbol = nullptr;
    QPushButton* SaveBttn = nullptr;
    QPushButton* CancelBttn = nullptr;

    void CountryList_Change();
    void SaveBttn_Click();

private:
    void layOut();
    void load();

    CurrencyModel model_;
    Messages& messages_;
    db::RowSet CY;
};

} // namespace kavri::shell
