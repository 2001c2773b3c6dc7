#pragma once

#include "documents/common/model/moneyvoucher.h"

namespace kavri::documents {

// A cash receipt (document type 39: money from a customer into a cash
// account) or a cash payment (type 29: money to a vendor out of one), in
// settlement or petty mode. Everything but the words of its postings is the
// money voucher's.
class CashVoucher : public MoneyVoucher {
public:
    CashVoucher(db::Db& db, shell::AppState& state, int tranType);
};

} // namespace kavri::documents
