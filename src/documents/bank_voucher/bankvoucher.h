#pragma once

#include "documents/common/model/moneyvoucher.h"

namespace kavri::documents {

// A bank receipt (document type 38: money from a customer into a bank
// account, by cheque) or a bank payment (type 28: money to a vendor out of
// one), in settlement or petty mode, with the cheque's number and date (and,
// on receipts, the bank it is drawn on). The money account is a bank: an
// account of main type 110. A payment's typed bill number may end in * or %.
// Everything else is the money voucher's.
class BankVoucher : public MoneyVoucher {
public:
    static constexpr int BanksMainType = 110;

    BankVoucher(db::Db& db, shell::AppState& state, int tranType);
};

} // namespace kavri::documents
