/*
 * Supplies the wording and options that make a money voucher a bank voucher. The constructor looks
 * up the document type and passes it on with the matching wording; the behaviour itself stays in
 * MoneyVoucher.
 */
#include "documents/bank_voucher/bankvoucher.h"

namespace kavri::documents {

namespace {

MoneyVoucherWording bankWording(int tranType)
{
    // Any type other than a bank receipt gets the payment wording, and with it the bill patterns.
    const bool receipt = tranType == tran::BankReceipt;
    return {.summaryOpening = receipt ? QStringLiteral("Chq Rec ") : QStringLiteral("Chq Paid "),
            .partyLineOpening = receipt ? QStringLiteral("Cheque Rcvd - Invoices ") : QStringLiteral("Cheque Paid - Invoices "),
            .moneyWord = receipt ? QStringLiteral("cheque received") : QStringLiteral("cheque paid"),
            .moneyAccountMissing = QStringLiteral("Select correct bank account."),
            .moneyColumn = receipt ? QStringLiteral("Cheque Received for Amt.") : QStringLiteral(" Cheque Paid for Amount"),
            .moneyMainType = BankVoucher::BanksMainType,
            .billPatterns = !receipt};
}

} // namespace

BankVoucher::BankVoucher(db::Db& db, shell::AppState& state, int tranType)
    : MoneyVoucher(db, state, documentType(tranType), bankWording(tranType))
{
}

} // namespace kavri::documents
