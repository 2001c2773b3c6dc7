#include "documents/cash_voucher/cashvoucher.h"

namespace kavri::documents {

namespace {

MoneyVoucherWording cashWording(int tranType)
{
    const bool receipt = tranType == tran::CashReceipt;
    return {receipt ? QStringLiteral("Cash Rec ") : QStringLiteral("Cash Paid "),
            receipt ? QStringLiteral("Cash Rcvd - Invoices ") : QStringLiteral("Cash Paid - Invoices "),
            receipt ? QStringLiteral("cash received") : QStringLiteral("cash paid"),
            QStringLiteral("Select correct cash account.")};
}

} // namespace

CashVoucher::CashVoucher(db::Db& db, shell::AppState& state, int tranType)
    : MoneyVoucher(db, state, documentType(tranType), cashWording(tranType))
{
}

} // namespace kavri::documents
