#pragma once

#include "documents/journal/yearimport.h"

#include <QDialog>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kavri::shell {
struct Session;
}

namespace kavri::documents {

class ItemGrid;
class LinesGrid;
class PettyGrid;

// Carrying another year's balances into the signed-in year's opening
// voucher: the accounts (OpeningFYAcc) or the stock (OpeningFYInv).
class YearImportDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Accounts, Stock };
    YearImportDialog(shell::Session& session, Kind kind, QWidget* parent = nullptr);

    QComboBox* FinYearList = nullptr;
    QPushButton* ImportBttn = nullptr;

    void ImportBttn_Click();

private:
    shell::Session& session_;
    Kind kind_;
    YearImport import_;
};

} // namespace kavri::documents
