/*
 * Builds the search description of the bank vouchers for either direction. The entries come from
 * the helper shared with the other money vouchers, told to search the bank by "bankName"; the
 * columns are listed here. Receipts and payments show the same eleven columns in the same order.
 */
#include "documents/bank_voucher/findbankvouchers.h"

#include "documents/common/model/documenttypes.h"
#include "documents/common/window/moneyvouchers.h"
#include "platform/core/format.h"

namespace kavri::documents {

FindSpec findBankVoucherSpec(int tranType)
{
    // Any type other than a bank receipt is treated as a payment.
    const bool receipt = tranType == tran::BankReceipt;
    FindSpec s = findSpecOf(documentType(tranType));
    s.entries = moneyVoucherFindEntries(receipt, QStringLiteral("Bank"), QStringLiteral("bankName"), true);
    const auto centre = Qt::AlignCenter, left = Qt::AlignLeft, right = Qt::AlignRight;
    const GridColumn status = statusColumn(QStringLiteral("   Status"), 900);
    // Only two captions depend on the direction: the party is a customer or a vendor, and the
    // amount is received or paid. The field names do not change, so a payment's amount is also
    // read from "received".
    s.columns = {sizedColumn(QStringLiteral("DocNo"), QStringLiteral("Serial No."), 885, centre),
                 sizedColumn(QStringLiteral("TranDate"), QStringLiteral("      Date"), 1095, centre, {}, QStringLiteral("dd-MM-yyyy")),
                 sizedColumn(QStringLiteral("partyName"), receipt ? QStringLiteral("Customer") : QStringLiteral("Vendor"), 2400, left),
                 sizedColumn(QStringLiteral("bankName"), QStringLiteral("Bank Account"), 2000, left),
                 sizedColumn(QStringLiteral("chequeNo"), QStringLiteral("     Cheque No."), 1300, left),
                 sizedColumn(QStringLiteral("chequeDate"), QStringLiteral(" Cheque Dt."), 1100, left),
                 sizedColumn(QStringLiteral("withholdingTax"), QStringLiteral("   W.H. Tax"), 1000, right, fmt::GridAmount),
                 sizedColumn(QStringLiteral("advanceAdjusted"), QStringLiteral("    Adv. Adj."), 1000, right, fmt::GridAmount),
                 sizedColumn(QStringLiteral("discount"), QStringLiteral("   Discount"), 1000, right, fmt::GridAmount),
                 sizedColumn(QStringLiteral("received"), receipt ? QStringLiteral("  Amount Rec.") : QStringLiteral(" Amount Paid"),
                             1300, right, fmt::GridAmount),
                 status};
    return s;
}

} // namespace kavri::documents
