/*
 * Supplies the words that make the shared money voucher a cash receipt or a cash payment.
 */
#include "documents/cash_voucher/cashvoucher.h"

namespace kavri::documents {

namespace {

MoneyVoucherWording cashWording(int tranType)
{
    // Each type other than CashReceipt gets the payment wording, so a wrong type goes unnoticed
    // here; documentType() in the constructor throws for one missing from its table.
    const bool receipt = tranType == tran::CashReceipt;
    return {.summaryOpening = receipt ? QStringLiteral("Cash Rec ") : QStringLiteral("Cash Paid "),
            .partyLineOpening = receipt ? QStringLiteral("Cash Rcvd - Invoices ") : QStringLiteral("Cash Paid - Invoices "),
            .moneyWord = receipt ? QStringLiteral("cash received") : QStringLiteral("cash paid"),
            .moneyAccountMissing = QStringLiteral("Select correct cash account."),
            .moneyColumn = receipt ? QStringLiteral(" Cash Received for Amt.") : QStringLiteral("  Cash Paid for Amount")};
}

} // namespace

CashVoucher::CashVoucher(db::Db& db, shell::AppState& state, int tranType)
    : MoneyVoucher(db, state, documentType(tranType), cashWording(tranType))
{
}

} // namespace kavri::documents
