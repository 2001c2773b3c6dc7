#pragma once

#include "shell/businessmodels.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kavri {
class Messages;
}

namespace kavri::shell {

// The business details: name, address, telephones, fax, e-mail, website,
// tax numbers and what the business deals in.
class CompanyInfo : public QDialog {
    Q_OBJECT
public:
    CompanyInfo(db::Db& db, AppState& state, Messages& messages, QWidget* parent = nullptr);

    QLineEdit* Info[9] = {};
    QPushButton* SaveBttn = nullptr;
    QPushButton* CancelBttn = nullptr;

    void SaveBttn_Click();

private:
    void layOut();

    CompanyInfoModel model_;
    Messages& messages_;
};

} // namespace kavri::shell
