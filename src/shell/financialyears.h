#pragma once

#include "shell/financialyearsmodel.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kavri {
class Binder;
class DataSource;
class ListWindowState;
class Messages;
} // namespace kavri

namespace kavri::shell {

// The financial years: add a year, change the first and last day of one.
// Saving writes the year with its two vouchers at once.
class FinancialYears : public QDialog {
    Q_OBJECT
public:
    FinancialYears(db::Db& db, const AppState& state, Messages& messages, QWidget* parent = nullptr);

    QListWidget* FYList = nullptr;
    QDateEdit* FYDate[2] = {};
    QLineEdit* FYAbbreviation = nullptr;
    QLineEdit* FID = nullptr;
    QPushButton* AddBttn = nullptr;
    QPushButton* SaveBttn = nullptr;
    QPushButton* CancelBttn = nullptr;

    void AddBttn_Click();
    void SaveBttn_Click();
    void CancelBttn_Click();
    bool addingYear() const;

private:
    void layOut();
    QDateEdit* datePicker();

    FinancialYearsModel model_;
    Messages& messages_;
    DataSource* FY = nullptr;
    Binder* binder_ = nullptr;
    ListWindowState* list_ = nullptr;
};

} // namespace kavri::shell
