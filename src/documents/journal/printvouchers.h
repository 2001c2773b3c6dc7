#pragma once

#include "documents/journal/voucherrange.h"

#include <QDialog>

class QButtonGroup;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kavri::shell {
struct Session;
}

namespace kavri::documents {

// The accounting vouchers of one type of the signed-in year printed in one
// run: all of them, a date range or a range of numbers. Only the types whose
// documents the user may view are offered.
class PrintVouchers : public QDialog {
    Q_OBJECT
public:
    explicit PrintVouchers(shell::Session& session, QWidget* parent = nullptr);

    QButtonGroup* TypeOpt = nullptr;
    QButtonGroup* Selection = nullptr;
    QDateEdit* DateFrom = nullptr;
    QDateEdit* DateTo = nullptr;
    QLineEdit* SerialFrom = nullptr;
    QLineEdit* SerialTo = nullptr;
    QPushButton* PreviewBttn = nullptr;

    // The type chosen; 0 when none may be printed.
    int VoucherType() const;
    void Selection_Click();
    void PreviewBttn_Click();

private:
    VoucherRange range() const;

    shell::Session& session_;
};

} // namespace kavri::documents
