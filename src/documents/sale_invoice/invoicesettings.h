#pragma once

#include "platform/core/failure.h"

#include <QDialog>

#include <optional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
struct Session;
}

namespace kavri::documents {

// The print format of sale invoices: paper size, discount columns and the
// business's own letterhead, as one code (1 to 4, 6, 7; 10 more on the own
// letterhead), with the top margin of letterhead prints.
struct InvoicePrintChoice {
    int size = 0;     // 1 A4, 3 A5 landscape, 4 A5 portrait, 2 80 mm; 0 none
    int discount = 0; // 1 print the discount column, 2 do not; 0 none
    bool letterhead = false;

    static InvoicePrintChoice fromCode(int code);
    // The code of the choice, or nothing when the choice is incomplete.
    std::optional<int> code() const;
};

// Checks and stores the settings; on success the state takes them at once.
Outcome saveInvoiceSettings(db::Db& db, shell::AppState& state, const InvoicePrintChoice& choice,
                            const QString& margin);

// The sale invoice print settings window.
class InvoiceSettings : public QDialog {
    Q_OBJECT
public:
    explicit InvoiceSettings(shell::Session& session, QWidget* parent = nullptr);

    QList<QRadioButton*> InvSize; // by index 1 to 4
    QList<QRadioButton*> InvType; // by index 1 and 2
    QCheckBox* HeadCheck = nullptr;
    QLabel* MarginLbl = nullptr;
    QLineEdit* TM = nullptr;

    void HeadCheck_Click();
    void SaveBttn_Click();

private:
    InvoicePrintChoice choice() const;
    shell::Session& session_;
    QButtonGroup* sizes_ = nullptr;
    QButtonGroup* discounts_ = nullptr;
};

} // namespace kavri::documents
