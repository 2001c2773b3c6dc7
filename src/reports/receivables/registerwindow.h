#pragma once

#include "reports/common/listwindow.h"
#include "reports/receivables/registers.h"

class QLineEdit;

namespace kavri::reports {

// The registers of money received and paid ("Receovery / Receipt Report",
// `ReceiptReport`; "Payment Report", `PaymentReport`): the party's type, the
// party, the employee and the period, the vouchers and their totals, the
// print (RecReport, PayReport) and the voucher behind a row.
class RegisterWindow : public ListWindow {
    Q_OBJECT
public:
    RegisterWindow(shell::Session& session, MoneyRegister::Kind kind, QWidget* parent = nullptr);

    QLineEdit* TRec = nullptr;
    QLineEdit* TWH = nullptr;
    QLineEdit* TAdv = nullptr;
    QLineEdit* TDis = nullptr;
};

} // namespace kavri::reports
